// The units editor library: the editor of the table of domains, quantities
// and units that the simulator reads from "QuantitiesAndUnits.ini".
#pragma once

#include "platform/export.h"

// Shows the domains, quantities and units editor modally; 1 when it was
// closed with OK, else 0. The editor is not part of this build yet: the call
// shows nothing and answers 0.
VELTRA_C_EXPORT int ShowQuantitiesUnitDialog(void);
