// A plot window as a plot panel window holds it: a plot manager of the
// table with one panel, the window showing that panel, and an owner whose
// callback records every call it gets (and draws the panel when asked to).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/SimulatorPlotPanelCallback.h"
#include "plot/VariableData.h"
#include "plot/wxPlotWindow.h"

// Writes each call as a line of its name and arguments.
class RecordingCallback : public SimulatorPlotPanelCallback {
public:
    // The callback keeps the manager's handle instead of a pointer and looks the manager up at
    // each draw, so a draw request after the manager is cleared finds nothing to draw.
    explicit RecordingCallback(int managerHandle) : handle(managerHandle) {}

    void PlotWindowChanged(SimulatorPlotPanel*, MyArray<int>*) override { Note("PlotWindowChanged"); }
    // The counter goes up before the lookups, so draws counts requests, including those for which
    // no manager or panel is found. Draw requests leave no line in the log, which keeps expected
    // logs free of repaints.
    void DrawPlotPanel(int panelId) override {
        ++draws;
        if (PlotManager* manager = GetPlotManager(handle))
            if (PlotPanel* panel = manager->GetPlotPanelById(panelId)) panel->Draw();
    }
    void ActivateFromClickedPoint(int plotId, int x, int y) override { Note("Activate", {plotId, x, y}); }
    void ForwardMouseMessage(int plotId, int x, int y, int control, int shift) override {
        Note("Forward", {plotId, x, y, control, shift});
    }
    void ShowPlotValuesAt(int plotId, int x, int y) override { Note("ShowValues", {plotId, x, y}); }
    void D3DPlotMouseDownMove(int plotId, int x, int y, int control, int shift) override {
        Note("DownMove", {plotId, x, y, control, shift});
    }
    void D3DPlotMouseMove(int plotId, int x, int y, int control, int shift) override {
        Note("Move", {plotId, x, y, control, shift});
    }
    void PlotClick(int plotId, int dx, int dy) override { Note("PlotClick", {plotId, dx, dy}); }
    void SetPlotRange(int panelId, int plotId, int x, int y, int dx, int dy) override {
        Note("SetPlotRange", {panelId, plotId, x, y, dx, dy});
    }
    void ZoomInArea(MyRect* rect, int plotId) override {
        // The plot id is written first although it is the second parameter, and the casts drop any
        // fraction of the corners.
        Note("ZoomInArea", {plotId, static_cast<int>(rect->left), static_cast<int>(rect->top),
                            static_cast<int>(rect->right), static_cast<int>(rect->bottom)});
    }
    void OpenDroppedFile(const wchar_t* name) override { files.emplace_back(name); }

    // The name is followed by the values, each after one space: Note("Move", {3, 10, 20, 0, 1})
    // adds "Move 3 10 20 0 1". Without values the line is the bare name.
    void Note(const char* name, std::initializer_list<int> values = {}) {
        std::string line = name;
        for (int v : values) line += " " + std::to_string(v);
        log.push_back(line);
    }

    int handle;
    int draws = 0;
    std::vector<std::string> log;
    std::vector<std::wstring> files;
};

// A top-level owner of the given size with the plot window filling it.
struct PlotWindowFixture {
    // The manager, its panel and the variables come first, then the owner window, then the plot
    // window as its child. The plot window is given its manager here but no panel id; that waits
    // for Show.
    explicit PlotWindowFixture(int width = 400, int height = 300) {
        handle = CreatePlotManager();
        manager = GetPlotManager(handle);
        panelId = manager->CreatePlotPanel();
        panel = manager->GetPlotPanelById(panelId);
        const wchar_t* names[] = {L"t", L"a", L"b"};
        for (int k = 0; k < 3; ++k) {
            VariableData* v = manager->RegisterVariable(names[k], nullptr, 1.0);
            v->StartNewRun();
            // Each variable gets one run of 40 values. t rises from 0 to 9.75 in steps of 0.25; a
            // is a sawtooth from -3 to 5 and b one from -3 to 13, so the curves differ in range.
            for (int i = 0; i < 40; ++i) v->AddValue(k == 0 ? i * 0.25 : (i % 9) * k - 3.0);
        }
        owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr);
        callback = new RecordingCallback(handle);
        // The second argument hands the callback to the owner, so the fixture keeps a plain
        // pointer for reading the log and must not delete it.
        owner.SetCallback(callback, true);
        window = new wxPlotWindow(&owner, wxPlotWindow::kWindowId, RECT{0, 0, width, height}, WS_VISIBLE);
        window->SetOwner(&owner);
        window->SetPlotManager(handle);
    }
    // The child window goes before its owner, and the manager last, because the windows and the
    // callback refer to it by handle until then.
    ~PlotWindowFixture() {
        delete window;
        owner.DestroyWindow();
        ClearPlotManager(handle);
    }
    PlotWindowFixture(const PlotWindowFixture&) = delete;
    PlotWindowFixture& operator=(const PlotWindowFixture&) = delete;

    // Plots each named variable against t on the fixture's panel. The names are expected to be
    // among t, a and b, which the constructor filled with values.
    GraphPlot* Graph(std::initializer_list<const wchar_t*> names) {
        GraphPlot* plot = manager->CreateGraphPlot(panelId);
        for (const wchar_t* name : names) {
            int id = plot->AddCurve();
            plot->SetYVariable(id, name, nullptr, 1.0);
            plot->SetXVariable(id, L"t", nullptr, 1.0);
        }
        return plot;
    }
    // Shows the panel in the window at the window's size and draws it once.
    void Show() {
        window->SetPlotPanelId(panelId);
        RECT client;
        window->GetClientRect(&client);
        // The size message is sent by hand with the client size, so the layout is done before the
        // axis ranges are recalculated and the panel is drawn.
        window->SendMessage(WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
        manager->RecalculateAxisRanges();
        window->Redraw();
        // Drops what the set-up steps caused, so a test's log starts with its own input. The draw
        // counter and the file list are left as they are.
        callback->log.clear();
    }

    // Both coordinates are packed into 16 bits each, as mouse messages carry them. SendMessage
    // returns after the window has handled the message, so the log can be read at once.
    LRESULT Send(UINT message, int x, int y, WPARAM flags = 0) {
        return window->SendMessage(message, flags, MAKELPARAM(x, y));
    }

    int handle;
    // This pointer and panel belong to the manager table's entry for the handle and are not to be
    // used after ClearPlotManager.
    PlotManager* manager;
    int panelId;
    PlotPanel* panel;
    SimulatorPlotPanel owner;
    RecordingCallback* callback;  // owned by the owner
    wxPlotWindow* window;
};

// The middle of a plot's rectangle.
inline POINT Middle(const Plot* plot) {
    const MyRect& r = plot->GetRect();
    // The casts cut halves off: edges 0 and 401 give 200.
    return POINT{static_cast<LONG>((r.left + r.right) / 2), static_cast<LONG>((r.top + r.bottom) / 2)};
}
