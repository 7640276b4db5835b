// The library's application profile: its application object.

#include "base/SimulatorProfile.h"

#include "base/SimulatorApp.h"

platform::AppProfile& SimulatorProfile() { return SimulatorApp(); }
