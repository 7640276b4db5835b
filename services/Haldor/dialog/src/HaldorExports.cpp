// The units editor library's export.

#include "Haldor.h"

#include "haldor/QuantsUnitsDialog.h"

int ShowQuantitiesUnitDialog(void) {
    CQuantsUnitsDialog dialog(nullptr);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
