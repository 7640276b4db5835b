// The GL plot dialog (template 3002) of a 3D animation plot: bound to the
// plot it shows and to its model. A hidden one serves a model as its
// scene-move handler, for plots whose dialog is not open.
//
// This holds what the model calls: binding a plot, the mouse-driven move of
// the selection (with the dialog's move setting), the refresh of its values,
// and the pick and scene-move requests it posts to its own window. The
// dialog's controls, bindings, object commands and scenery files are still
// to come; until then its window has no controls.
#pragma once

#include "animation/ScenePlotDialog.h"

class Model;
class Plot;

class VELTRA_EXPORT CGLPlotDialog : public CScenePlotDialog {
public:
    enum { IDD = 3002 };

    explicit CGLPlotDialog(Model* model, CWnd* parent = nullptr);

    void SetPlot(Plot* plot, Model* model);
    Plot* GetPlot() const { return plot; }
    Model* GetModel() const { return model; }
    // Moves the selection with the mouse: the plot's 3D mouse move with the
    // two values and the dialog's move setting.
    void MoveSelectionWithMouse(int first, int second);
    // Shows the plot's values afresh.
    void RefreshControls();
    // With a plot: posts "Move3DObjectNew" with the point plus the offset
    // the dialog keeps.
    void PostMove3DObjectNew(int plotId, int x, int y, int flag1, int flag2);

    // The move setting handed to the plot's mouse moves (0 or 1).
    int GetMoveSetting() const { return moveSetting; }
    void SetMoveSetting(int value) { moveSetting = value; }
    void SetMoveOffset(int x, int y) {
        offsetX = x;
        offsetY = y;
    }

protected:
    DECLARE_MESSAGE_MAP()

private:
    Model* model;
    Plot* plot = nullptr;
    int moveSetting = 0;
    int offsetX = 0, offsetY = 0;
};
