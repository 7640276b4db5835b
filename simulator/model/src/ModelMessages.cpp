// The registered message names and their ids.

#include "model/ModelMessages.h"

#include <mutex>

#include "platform/messages.h"

namespace {

// Gives each ModelMessage value a window message id by registering a fixed name with Windows and
// storing the result in a table indexed by the enum value. A name's position here must match its
// enum value, or messages go out under another name. ModelMessageId registers on demand, while
// ModelMessageIdVariable only hands out a slot of the table and so relies on an earlier
// registration for a usable id.
const wchar_t* const kNames[kModelMessageCount] = {
    L"KillThreadMessage",
    L"StartSimulation",
    L"ContinueSimulation",
    L"StartMultipleRunSimulation",
    L"StartReadDataFile",
    L"CalcModelOnce",
    L"InitializeCoSimulation",
    L"StartMatlab",
    L"AttempRealtimeSimulation",
    L"SingleStep",
    L"ReplaySimulation",
    L"ReplayRealTimeSimulation",
    L"ReplayRTStopButton",
    L"ReplayRTLeftButton",
    L"ReplayRTRightButton",
    L"ReplayRTStepBackwardButton",
    L"ReplayRTStepForwardButton",
    L"DrawPoint",
    L"PlotManagerDraw",
    L"CreatePNGFromGLPlot",
    L"RegisterGLWindowHandle",
    L"GLClearPlot",
    L"GLLeftMousMove",
    L"GLLeftMousDownMove",
    L"GLSetBounds",
    L"OpenParameterEditorDialog",
    L"VariablesDialog",
    L"PlotSpecsDialog",
    L"D3DPlotSpecsDialog",
    L"GLPlotSpecsDialog",
    L"AnimationPlaybackDialog",
    L"CreateAnimationVideo",
    L"RayTraceScenery",
    L"DrawGLPlot",
    L"CloseParameterEditorDialog",
    L"CloseVariablesDialog",
    L"ClosePlotSpecsDialog",
    L"CloseD3DPlotSpecsDialog",
    L"CloseGLPlotSpecsDialog",
    L"CloseAnimationPlaybackDialog",
    L"LogVeltraMessage",
    L"NotifyParametersChanged",
    L"ProgressIndicator",
    L"UpdateDialog",
    L"FinishedGettingMatrixFromMatlab",
};

// Written once under the once-flag, before any reader can see an id: every
// reader calls RegisterModelMessages first, or runs on a thread started after
// its thread object had called it.
UINT g_ids[kModelMessageCount] = {};
std::once_flag g_registered;

}  // namespace

const wchar_t* ModelMessageName(ModelMessage message) {
    int i = static_cast<int>(message);
    return i >= 0 && i < kModelMessageCount ? kNames[i] : L"";
}

// Concurrent first callers wait in call_once until the whole table is filled. A name Windows fails
// to register keeps id 0, because the once-flag allows no second attempt.
void RegisterModelMessages() {
    std::call_once(g_registered, [] {
        for (int i = 0; i < kModelMessageCount; ++i) g_ids[i] = ::RegisterWindowMessageW(kNames[i]);
    });
}

UINT ModelMessageId(ModelMessage message) {
    RegisterModelMessages();
    int i = static_cast<int>(message);
    return i >= 0 && i < kModelMessageCount ? g_ids[i] : 0;
}

// The reference is to the table slot itself, so one taken before registration shows the id
// afterwards. The static zero keeps it valid for an out-of-range message.
const UINT& ModelMessageIdVariable(ModelMessage message) {
    static const UINT kNone = 0;
    int i = static_cast<int>(message);
    return i >= 0 && i < kModelMessageCount ? g_ids[i] : kNone;
}
