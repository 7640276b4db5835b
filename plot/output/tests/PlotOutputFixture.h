// The fixture of the picture, clipboard and print tests: a plot manager in
// the table with logged data, graph plots in a window of the size asked
// for, and plot kinds that record the scale factors they draw with or
// stand for an OpenGL plot.
#pragma once

#include <initializer_list>

#include "testing/plot/TestPlotKind.h"
#include "platform/image.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/VariableData.h"

// A graph plot that remembers the scale factors and the printing flag of
// its last drawing.
class ScaleProbePlot : public GraphPlot {
public:
    explicit ScaleProbePlot(PlotManager* manager) : GraphPlot(manager) {}
    void Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) override {
        if (dc && dc->IsPrinting()) {
            seenFontScale = fontScale;
            seenLineScale = lineScale;
            ++printingDraws;
        }
        GraphPlot::Draw(dc, referenceDC, recalculateLayout);
    }
    double seenFontScale = 0, seenLineScale = 0;
    int printingDraws = 0; // draws into a DC that prints (the pictures)
};

// Stands for an OpenGL plot: its scene is one colour.
class SceneStandIn : public TestPlot {
public:
    explicit SceneStandIn(PlotManager* manager, COLORREF scene)
        : TestPlot(manager, kGLPlotType), scene_(scene) {}
    int RenderToImage(platform::Image& image) override {
        ++renders;
        lastSize = {image.Width(), image.Height()};
        return image.Create(image.Width(), image.Height(), scene_) ? 1 : 0;
    }
    int renders = 0;
    SIZE lastSize{0, 0};

private:
    COLORREF scene_;
};

struct PlotOutputFixture {
    int handle;
    PlotManager* manager;
    TestWindow window;

    PlotOutputFixture(int width = 300, int height = 200) : window(width, height) {
        handle = CreatePlotManager();
        manager = GetPlotManager(handle);
        const wchar_t* names[] = {L"t", L"a", L"b"};
        for (int k = 0; k < 3; ++k) {
            VariableData* v = manager->RegisterVariable(names[k], nullptr, 1.0);
            v->StartNewRun();
            for (int i = 0; i < 40; ++i)
                v->AddValue(k == 0 ? i * 0.25 : (i % 7) * k);
        }
    }
    ~PlotOutputFixture() { ClearPlotManager(handle); }
    PlotOutputFixture(const PlotOutputFixture&) = delete;
    PlotOutputFixture& operator=(const PlotOutputFixture&) = delete;

    // Curves of the names over "t"; the plot spans the window.
    GraphPlot* Curves(GraphPlot* plot, std::initializer_list<const wchar_t*> names) {
        for (const wchar_t* name : names) {
            int id = plot->AddCurve();
            plot->SetYVariable(id, name, nullptr, 1.0);
            plot->SetXVariable(id, L"t", nullptr, 1.0);
        }
        plot->RecalculateAxisRanges();
        return plot;
    }
    // A graph plot alone in the window.
    GraphPlot* Single(std::initializer_list<const wchar_t*> names = {L"a"}) {
        GraphPlot* plot = Curves(manager->CreateGraphPlot(-1), names);
        Place(plot);
        return plot;
    }
    void Place(Plot* plot) {
        RECT client;
        GetClientRect(window.handle, &client);
        plot->SetRect(MyRect(client), 0);
        plot->SetWindowHandle(window.handle);
    }
    // A panel over the whole window.
    PlotPanel* Panel() {
        PlotPanel* panel = manager->GetPlotPanelById(manager->CreatePlotPanel());
        RECT client;
        GetClientRect(window.handle, &client);
        panel->SetWindowHandle(window.handle);
        panel->SetRect(MyRect(client));
        return panel;
    }
    GraphPlot* InPanel(PlotPanel* panel, std::initializer_list<const wchar_t*> names) {
        GraphPlot* plot = Curves(manager->CreateGraphPlot(panel->GetPlotPanelId()), names);
        panel->SetWindowHandle(window.handle);
        MyRect rect;
        panel->GetRect(rect);
        panel->SetRect(rect);
        return plot;
    }
};
