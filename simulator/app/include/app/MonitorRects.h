// Window places relative to the monitors.
#pragma once

#include "foundation/Geometry.h"
#include "platform/export.h"

// The primary monitor's rectangle as fractions of the virtual screen (1.0 the
// whole width or height); 1, or 0 when no monitor can be read.
VELTRA_EXPORT int GetPrimaryMonitorRect(MyRect* rect);
