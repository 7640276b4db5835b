// The scene settings dialog of a legacy plot.

#include "legacy_animation/D3DGeneralPropertiesDialog.h"

#include "platform/winapi.h"

CD3DGeneralPropertiesDialog::CD3DGeneralPropertiesDialog(Model* model, D3DPlot* plot, CWnd* parent)
    : CDialog(static_cast<UINT>(0), parent), model(model), plot(plot) {}

INT_PTR CD3DGeneralPropertiesDialog::DoModal() { return IDCANCEL; }
