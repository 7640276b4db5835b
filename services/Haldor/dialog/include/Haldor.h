// The units editor library: the editor of the table of domains, quantities
// and units that the simulator reads from "QuantitiesAndUnits.ini".
#pragma once

#include "platform/export.h"

// Shows the domains, quantities and units editor modally, without a parent
// window, on the calling thread: 1 when it was left through File > Exit,
// else 0 (Escape, the close box).
VELTRA_C_EXPORT int ShowQuantitiesUnitDialog(void);
