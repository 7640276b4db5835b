// The process-wide tables of simulators and integration methods behind the
// engine's C interface, and the library's own access to a simulator by
// index (the model thread, experiments, scripting).
//
// One mutex guards both tables for creation, deletion and lookup of slots;
// the objects themselves are used without it by the thread that runs them.
#pragma once

#include <mutex>

#include "platform/export.h"

class IntMethodContainer;
class Simulator;

// The lock of both tables (see above).
std::recursive_mutex& EngineTableMutex();

// The simulator of an index, null for an index out of range or a cleared
// slot.
Simulator* GetSimulatorByIndex(int index);
// The container of a method index, null when invalid or cleared.
IntMethodContainer* GetMethodContainerByIndex(int index);

// Model-thread operations by simulator index; each answers 0 (or does
// nothing) for an invalid index. They are visible outside the library so
// that a stand-in of the model thread (the test host) can step a simulator.
VELTRA_C_EXPORT int CalculateSimulatorOnce(int index, int dynamicPartOnly);
VELTRA_C_EXPORT int CalculateDiscreteSystemOnce(int index, int discreteIndex);
// 1 while the run goes on, 2 when it finished, 0 after an error or a stop.
VELTRA_C_EXPORT int SimulatorStep(int index);
VELTRA_C_EXPORT int SimulatorRunSucceeded(int index);
VELTRA_C_EXPORT int SimulatorReleaseTableFiles(int index);
VELTRA_C_EXPORT void RequestSimulatorStop(int index);
VELTRA_C_EXPORT double GetSimulatorCurrentTime(int index);
VELTRA_C_EXPORT double GetSimulatorStartTime(int index);
VELTRA_C_EXPORT int SetSimulatorMultipleRunMode(int index, int mode);
// The first method of the table that belongs to the simulator and supports
// constraints (or dependent states) becomes current, unless the current one
// already does.
void SelectCapableIntegrationMethod(int index, int constraints);
