// A small plot kind of the tests: counts its calls and draws a fixed
// picture (background, a diagonal and a disc) so that drawing into windows
// can be checked.
#pragma once

#include "platform/dc.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotKinds.h"

class TestPlot : public Plot {
public:
    explicit TestPlot(PlotManager* manager, int code = kD3DPlotType) : Plot(manager) { typeCode = code; }

    int DrawLastPoints(int count, CDC*) override {
        lastPointsDrawn += count;
        return 1;
    }
    int DrawLastPoint(CDC*) override { return 1; }
    double GetRelativeHeight() override { return relativeHeight; }
    int DrawToWindow(int flag) override {
        ++windowDraws;
        return Plot::DrawToWindow(flag);
    }
    int ToggleCurveDistribution(int) override {
        ++toggles;
        return toggleResult;
    }
    void Draw(CDC* dc, CDC* attribDC, int flag) override {
        Plot::Draw(dc, attribDC, flag);
        if (!visible || rect.Width() == 0) return;
        RECT r;
        rect.ToRECT(r);
        CPen pen(PS_SOLID, 3, RGB(200, 0, 0));
        CPen* oldPen = dc->SelectObject(&pen);
        dc->MoveTo(r.left + 4, r.top + 4);
        dc->LineTo(r.right - 4, r.bottom - 4);
        dc->SelectObject(oldPen);
        CBrush brush(RGB(0, 90, 200));
        CBrush* oldBrush = dc->SelectObject(&brush);
        int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        dc->Ellipse(cx - 12, cy - 12, cx + 12, cy + 12);
        dc->SelectObject(oldBrush);
    }

    int windowDraws = 0;
    int lastPointsDrawn = 0;
    int toggles = 0;
    int toggleResult = 1;
    double relativeHeight = 1.0;
};

// The test kind as a 3D animation plot: it answers AsGLPlot and keeps its
// redraw flag.
class TestGLPlot : public TestPlot {
public:
    explicit TestGLPlot(PlotManager* manager) : TestPlot(manager, kGLPlotType) {}
    Plot* AsGLPlot() override { return this; }
    void SetAutoRedraw(int value) override { autoRedraw = value; }
    int GetAutoRedraw() override { return autoRedraw; }
    int autoRedraw = 0;
};

// Registers the test kind for the 3D codes 1 and 2 (which no library of
// the plot folder provides) while it lives.
class TestKindRegistration {
public:
    TestKindRegistration() {
        RegisterPlotKind(kD3DPlotType, [](PlotManager* m) -> Plot* { return new TestPlot(m, kD3DPlotType); });
        RegisterPlotKind(kGLPlotType, [](PlotManager* m) -> Plot* { return new TestPlot(m, kGLPlotType); });
    }
    ~TestKindRegistration() {
        RegisterPlotKind(kD3DPlotType, nullptr);
        RegisterPlotKind(kGLPlotType, nullptr);
    }
};

// A frameless top-level window of the given client size that paints
// nothing itself: the plots draw into it.
class TestWindow {
public:
    TestWindow(int width, int height) {
        WNDCLASSW cls{};
        cls.lpfnWndProc = DefWindowProcW;
        cls.lpszClassName = L"PlotPanelTestWindow";
        RegisterClassW(&cls);
        handle = CreateWindowExW(0, L"PlotPanelTestWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                 nullptr, nullptr, nullptr);
    }
    ~TestWindow() {
        if (IsWindow(handle)) DestroyWindow(handle);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND handle;
};
