// The two tables themselves; used under EngineTableMutex().
#pragma once

#include "foundation/MyArray.h"

class IntMethodContainer;
class Simulator;

MyArray<Simulator*>& SimulatorTable();
MyArray<IntMethodContainer*>& MethodTable();
