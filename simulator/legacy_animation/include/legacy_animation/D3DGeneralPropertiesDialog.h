// The scene settings dialog of a legacy plot (render and texture quality,
// background, fog, frame scale, camera transition, object movement), run
// modally from the legacy 3D plot dialog, which holds the model's
// simulation lock for the whole run.
//
// Until its pages are built the dialog shows nothing: DoModal answers
// Cancel and the scene is left as it is.
#pragma once

#include "platform/dialog.h"
#include "platform/export.h"

class D3DPlot;
class Model;

class VELTRA_EXPORT CD3DGeneralPropertiesDialog : public CDialog {
public:
    CD3DGeneralPropertiesDialog(Model* model, D3DPlot* plot, CWnd* parent);

    INT_PTR DoModal() override;

    Model* GetModel() const { return model; }
    D3DPlot* GetPlot() const { return plot; }

private:
    Model* model;
    D3DPlot* plot;
};
