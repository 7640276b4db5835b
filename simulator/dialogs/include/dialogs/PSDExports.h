// The simulator library's C interface to a model's power-spectral-density
// transfers (dialogs/PSDAnalysis.h), which the host reads in place to
// linearise each transfer and bind its linear-system model to.
#pragma once

#include "platform/export.h"

struct PSDObject;

// The n-th transfer of the model at the index (its analysis made when it
// has none); null for an unknown model or an n outside the transfers. It
// stays valid until the next rebuild, delete or read of the analysis.
VELTRA_C_EXPORT PSDObject* GetNthPSDStruct(int modelIndex, int n);
// Binds the linear-system model at linearSystemModelIndex to the n-th
// transfer (the one bound before drops its Bode plot). Nothing for an
// unknown model, a model that is no linear-system model or an n outside the
// transfers.
VELTRA_C_EXPORT void SetLinearSystemModelForNthPSD(int modelIndex, int linearSystemModelIndex, int n);
