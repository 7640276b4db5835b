// The message callback through which every simulator reports.
//
// One callback serves the whole process: setting it for one simulator sets
// it for all, and each simulator passes its own context (the model index).
// Kinds: 0 log, 1 error, 2 warning. The callback runs on the thread that
// reports. Until one is set, ShowSimulatorMessage shows errors and warnings
// in a message box through the platform (which never waits without a person)
// and ignores log texts.
#pragma once

enum SimulatorMessageKind {
    kSimulatorLog = 0,
    kSimulatorError = 1,
    kSimulatorWarning = 2,
};

using SimulatorMessageCallback = int (*)(int context, int kind, const wchar_t* text);

// The default callback.
int ShowSimulatorMessage(int context, int kind, const wchar_t* text);

// The process-wide callback; setting null restores the default.
SimulatorMessageCallback GetSimulatorMessageCallback();
void SetSimulatorMessageCallback(SimulatorMessageCallback callback);
