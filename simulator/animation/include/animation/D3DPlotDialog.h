// The legacy 3D plot dialog (template 152) of a D3D plot. This holds what
// the model calls: the pick and scene-move requests it posts to its own
// window; the dialog's pages are still to come.
#pragma once

#include "animation/ScenePlotDialog.h"

class Model;
class Plot;

class VELTRA_EXPORT CD3DPlotDialog : public CScenePlotDialog {
public:
    enum { IDD = 152 };

    explicit CD3DPlotDialog(Model* model, CWnd* parent = nullptr);

    void SetPlot(Plot* value) { plot = value; }
    Plot* GetPlot() const { return plot; }
    Model* GetModel() const { return model; }
    // With a scene shown: posts "Move3DObject".
    void PostMove3DObject(int plotId, int x, int y, int flag1, int flag2);

protected:
    DECLARE_MESSAGE_MAP()

private:
    Model* model;
    Plot* plot = nullptr;
};
