// The scene settings dialog of a GL plot.

#include "animation/GLGeneralPropertiesDialog.h"

#include "platform/winapi.h"

CGLGeneralPropertiesDialog::CGLGeneralPropertiesDialog(Model* model, GLPlot* plot, CWnd* parent)
    : CDialog(static_cast<UINT>(0), parent), model(model), plot(plot) {}

INT_PTR CGLGeneralPropertiesDialog::DoModal() { return IDCANCEL; }
