// The scripting methods of the model's tool settings, the host's window
// size, linearisation, submodel implementations and the process's memory
// use. Window sizes, linearisation and implementations belong to the host
// editor: these methods pass the request on and answer what it replies.
#pragma once

#include "scripting/XRLveltraLibrary.h"

// The settings of the keys asked for (all for an empty or missing list).
QORM_METHOD(qormQuerySettings)
// Settings "model.<group>.<name>" applied, then the host told.
QORM_METHOD(qormSetSettings)
QORM_METHOD(qormSetWindowSize)
QORM_METHOD(qormGetWindowSize)
// The whole call goes to the host; its reply is the answer.
QORM_METHOD(qormLinearizeModel)
QORM_METHOD(qormQueryImplementations)
QORM_METHOD(qormGetImplementations)
QORM_METHOD(qormSetImplementations)
QORM_METHOD(qormChangeImplementations)
// The process's working set and its peak and the system's available memory
// in mebibytes, and the counts of windows and drawing objects.
QORM_METHOD(qormMemoryUsage)
