// The simulator library's own resources. A dialog of the library finds its
// template here rather than by the module of its class object, which a
// program using the class may hold a copy of.
#pragma once

#include "platform/dlgres.h"
#include "platform/export.h"

// The module of this library's resources (menus are loaded from it).
VELTRA_EXPORT HINSTANCE SimulatorResourceModule();
// The dialog template of an id among this library's resources; null when
// the library has none of that id.
VELTRA_EXPORT const platform::DialogTemplate* SimulatorDialogTemplate(UINT id);

// The file version of the simulator library's own module (major, minor,
// build, revision); false when it cannot be read.
VELTRA_EXPORT bool SimulatorModuleVersion(int version[4]);
