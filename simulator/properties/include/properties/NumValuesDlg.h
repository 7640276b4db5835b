// The numerical values window: the values of every curve of a graph plot
// at one X position, shown as a cross in the plot's window. It looks its
// plot up again by manager handle and plot id for every update, so a
// deleted plot or manager makes updates do nothing.
#pragma once

#include "foundation/Geometry.h"
#include "platform/export.h"
#include "platform/types.h"
#include "plot/NumValuesWindow.h"

class CWnd;
class Model;

class VELTRA_EXPORT CNumValuesDlg : public NumValuesWindow {
public:
    CNumValuesDlg(int plotManager, int plotId, HWND plotWindow, CWnd* parent);
    ~CNumValuesDlg() override;
    CNumValuesDlg(const CNumValuesDlg&) = delete;
    CNumValuesDlg& operator=(const CNumValuesDlg&) = delete;

    // Makes the (hidden) window, captioned "Numerical Values"; false when
    // it could not be made.
    bool Create();
    void SetModel(Model* value) { model = value; }
    Model* GetModel() const { return model; }

    GraphPlot* GetGraphPlot() override;
    // Removes the cross where it was and draws it at the point (show 1).
    void DrawCross(CDC* dc, const MyPoint& point, int show) override;
    void ScrollTo(int position) override;
    HWND GetWindow() const override { return window; }
    HWND GetPlotWindow() const override { return plotWindow; }
    // Removes the cross and destroys the window.
    void DestroyWindow() override;

    int GetPosition() const { return position; }
    bool HasCross() const { return crossShown; }
    const MyPoint& GetCrossPoint() const { return crossPoint; }

private:
    void InvertCross(CDC* dc);

    int plotManager;
    int plotId;
    HWND plotWindow;
    HWND window = nullptr;
    Model* model = nullptr;
    int position = 0;
    bool crossShown = false;
    MyPoint crossPoint;
    MyRect crossArea;
};
