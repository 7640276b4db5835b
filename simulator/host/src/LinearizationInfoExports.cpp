// The frequency-response record exports.

#include "host/LinearizationInfoExports.h"

#include "dialogs/LinearizationInfoObject.h"

LinearizationInfoObject* GetLinearizationInfo(int tableIndex) { return FindLinearizationInfo(tableIndex); }

LinearizationInfoObject* GetNthLinearizationInfoWithModel(int n, int modelIndex) {
    return FindNthLinearizationInfoOfModel(n, modelIndex);
}
