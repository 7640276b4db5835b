// The registered window messages of the simulator library.
//
// Model threads, their posters, the host's notify window and the model's
// dialogs talk through 45 registered messages. A name is registered when it
// is first needed (the first model, the first id getter), never when the
// library is loaded: the name table lives in the runtime folder, which the
// process may choose after loading. Since an id depends only on the name,
// every part of the library, the host and every other process of the user
// get the same id for a name. A name whose registration failed has id 0 and
// matches no message.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

enum class ModelMessage : int {
    KillThread,                 // "KillThreadMessage"
    StartSimulation,
    ContinueSimulation,
    StartMultipleRunSimulation,
    StartReadDataFile,
    CalcModelOnce,
    InitializeCoSimulation,
    StartMatlab,
    AttemptRealtimeSimulation,  // "AttempRealtimeSimulation"
    SingleStep,
    ReplaySimulation,
    ReplayRealTimeSimulation,
    ReplayRTStopButton,
    ReplayRTLeftButton,
    ReplayRTRightButton,
    ReplayRTStepBackwardButton,
    ReplayRTStepForwardButton,
    DrawPoint,
    PlotManagerDraw,
    CreatePNGFromGLPlot,
    RegisterGLWindowHandle,
    GLClearPlot,
    GLLeftMouseMove,            // "GLLeftMousMove"
    GLLeftMouseDownMove,        // "GLLeftMousDownMove"
    GLSetBounds,
    OpenParameterEditorDialog,
    VariablesDialog,
    PlotSpecsDialog,
    D3DPlotSpecsDialog,
    GLPlotSpecsDialog,
    AnimationPlaybackDialog,
    CreateAnimationVideo,
    RayTraceScenery,
    DrawGLPlot,
    CloseParameterEditorDialog,
    CloseVariablesDialog,
    ClosePlotSpecsDialog,
    CloseD3DPlotSpecsDialog,
    CloseGLPlotSpecsDialog,
    CloseAnimationPlaybackDialog,
    LogVeltraMessage,
    NotifyParametersChanged,
    ProgressIndicator,
    UpdateDialog,
    FinishedGettingMatrixFromMatlab,
    Count
};

constexpr int kModelMessageCount = static_cast<int>(ModelMessage::Count);

// The registered name of a message, letter for letter.
VELTRA_EXPORT const wchar_t* ModelMessageName(ModelMessage message);

// Registers all names once (later calls return at once).
VELTRA_EXPORT void RegisterModelMessages();

// The id of a message, registering the names first when needed.
VELTRA_EXPORT UINT ModelMessageId(ModelMessage message);

// The variable holding a message's id, for the thread message maps (which
// read it when a message is dispatched). It holds 0 until
// RegisterModelMessages has run; every thread object of the library
// registers the names when it is constructed.
VELTRA_EXPORT const UINT& ModelMessageIdVariable(ModelMessage message);
