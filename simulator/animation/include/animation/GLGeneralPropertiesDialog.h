// The scene settings dialog of a GL plot (background, frame rate, lights,
// fog, camera movement), run modally from the GL plot dialog, which holds the
// model's simulation lock for the whole run.
//
// Until its pages are built the dialog shows nothing: DoModal answers
// Cancel and the scene is left as it is.
#pragma once

#include "platform/dialog.h"
#include "platform/export.h"

class GLPlot;
class Model;

class VELTRA_EXPORT CGLGeneralPropertiesDialog : public CDialog {
public:
    CGLGeneralPropertiesDialog(Model* model, GLPlot* plot, CWnd* parent);

    INT_PTR DoModal() override;

    Model* GetModel() const { return model; }
    GLPlot* GetPlot() const { return plot; }

private:
    Model* model;
    GLPlot* plot;
};
