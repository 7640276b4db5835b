// What the simulator library uses of the shared GUI library ("Faskel"): the
// entry names and the by-name loader that every user of the library shares.
#pragma once

#include "shared_gui/SharedGuiLibrary.h"
