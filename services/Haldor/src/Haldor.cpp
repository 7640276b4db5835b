// The units editor library's export.

#include "Haldor.h"

int ShowQuantitiesUnitDialog(void) { return 0; }
