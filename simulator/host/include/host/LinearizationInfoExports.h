// The simulator library's C interface to the frequency-response records
// (dialogs/LinearizationInfoObject.h), which the host reads in place at the
// offsets given there to linearise a model and show the result.
#pragma once

#include "platform/export.h"

class LinearizationInfoObject;

// The record in a slot of the library's table; null outside the table or
// for an empty slot.
VELTRA_C_EXPORT LinearizationInfoObject* GetLinearizationInfo(int tableIndex);
// The n-th record of a model, counted in slot order; null when the model
// has fewer.
VELTRA_C_EXPORT LinearizationInfoObject* GetNthLinearizationInfoWithModel(int n, int modelIndex);
