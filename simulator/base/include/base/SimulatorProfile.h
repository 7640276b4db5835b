// The simulator library's application profile (its application object,
// base/SimulatorApp.h): its settings under the
// current user's key "Software\Veltra\version 4.6", by section and entry.
#pragma once

#include "platform/export.h"
#include "platform/profile.h"

VELTRA_EXPORT platform::AppProfile& SimulatorProfile();
