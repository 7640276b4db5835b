// The 3D animation plots of a model: creating a GL plot (bringing back one
// closed with its state kept), closing 3D plots, drawing, the mouse and
// camera requests, and the model thread's handlers of the plot and 3D
// messages.

#include <algorithm>
#include <sstream>

#include "base/SimulatorLanguage.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/PlotPictures.h"

namespace {

// The program's version number handed to the plots' text writers.
constexpr double kAnimationPlotVersion = kPlotXmlVersion;

PlotManager* AnimationManagerOf(const Model& model) { return GetPlotManager(model.GetPlotManagerIndex()); }

}  // namespace

// ---- Creating and closing ----

int Model::CreateGLPlot(int panelId) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = AnimationManagerOf(*this);
    if (!manager) return -1;
    Plot* plot = nullptr;
    if (panelId < 0) {
        PlotPanel* panel = manager->GetPlotPanelById(manager->CreatePlotPanelWithPlot(kGLPlotType));
        plot = panel ? panel->GetNthPlotOfType(0, kAnyPlotType, 0) : nullptr;
        if (plot && !plot->AsGLPlot()) plot = nullptr;
    } else {
        plot = manager->CreateGLPlot(panelId);
    }
    if (!plot) return -1;
    const MyString experiment = GetExperimentFileName();
    plot->ModelFileRenamed(experiment.GetString() ? experiment.GetString() : L"", L"");
    const int plotId = plot->GetPlotId();
    if (plotId >= 0) SetExperimentDirty();
    PlotManagerDrawPlot(GetPlotManagerIndex(), plotId);
    std::lock_guard<std::mutex> guard(animationMutex);
    if (!closedAnimation[0].IsEmpty() || !closedAnimation[1].IsEmpty() || !closedAnimation[3].IsEmpty()) {
        const int answer = MessageBox(
            nullptr,
            SimulatorMessage(L"FoundClosedAnimation",
                             L"Veltra found a closed 3D Animation Plot.\nDo you want to re-open the plot?\n(No will "
                             L"remove the closed Plot althogether)")
                .c_str(),
            SimulatorMessage(L"IDS_VELTRA_QUESTION", L"Veltra Question").c_str(), MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            for (MyString& text : closedAnimation) text.Empty();
        }
        PlotManagerModelFileRenamed(GetPlotManagerIndex(), experiment, experiment);
        if (answer == IDYES && !closedAnimation[3].IsEmpty()) {
            XMLDocument document;
            if (document.LoadString(closedAnimation[3].GetString()))
                if (XMLSection* section = document.FindSection(L"Plot")) plot->ReadXML(section, kPlotXmlVersion);
        }
        for (MyString& text : closedAnimation) text.Empty();
    }
    // A plot read back takes the id it was stored with.
    return plot->GetPlotId();
}

void Model::CloseD3DPlot(int plotId, int keep) {
    {
        SimulationLock lock;
        if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
        PlotManager* manager = AnimationManagerOf(*this);
        Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
        if (plot && plot->GetTypeCode() == kD3DPlotType) {
            std::lock_guard<std::mutex> guard(animationMutex);
            auto kept = std::find(plotsNotKept.begin(), plotsNotKept.end(), plotId);
            if (keep && kept == plotsNotKept.end()) {
                closedAnimation[0] = WritePlotSettingsToString(plot);
            } else {
                if (kept != plotsNotKept.end()) plotsNotKept.erase(kept);
                closedAnimation[0].Empty();
            }
            closedAnimation[1].Empty();
            RemovePlotWindowEntry(plotId);
            PlotManagerClearD3DPlot(GetPlotManagerIndex(), plotId);
            return;
        }
    }
    CloseGLPlot(plotId, keep);
}

void Model::CloseGLPlot(int plotId, int keep) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    PlotManager* manager = AnimationManagerOf(*this);
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (plot && !plot->AsGLPlot()) plot = nullptr;
    RemovePlotWindowEntry(plotId);
    {
        std::lock_guard<std::mutex> guard(animationMutex);
        auto kept = std::find(plotsNotKept.begin(), plotsNotKept.end(), plotId);
        if (keep && kept == plotsNotKept.end()) {
            MyString xml;
            if (plot) {
                int depth = 0;
                AppendXmlStartTag(xml, L"Plot", depth);
                AppendXmlElement(xml, L"PlotType", L"D3DPlot", depth, 0, 1);
                plot->WriteXML(xml, depth);
                AppendXmlEndTag(xml, L"Plot", depth);
            }
            closedAnimation[3] = xml;
        } else {
            if (kept != plotsNotKept.end()) plotsNotKept.erase(kept);
            closedAnimation[2].Empty();
            closedAnimation[3].Empty();
        }
    }
    DropReplayClockTimes();
    // The plot goes on the model thread, where its scene is drawn.
    PostWithRetries(ModelMessageId(ModelMessage::GLClearPlot), static_cast<WPARAM>(plotId), 0, 0);
}

int Model::HasClosedAnimation() const {
    std::lock_guard<std::mutex> guard(animationMutex);
    return !closedAnimation[0].IsEmpty() || !closedAnimation[1].IsEmpty() || !closedAnimation[3].IsEmpty();
}

MyString Model::WritePlotSettingsToString(Plot* plot) {
    if (!plot) return MyString();
    // The writers take a stream: the text never passes through a file.
    std::ostringstream out;
    if (!plot->WriteSettingsText(out, kAnimationPlotVersion)) return MyString();
    return MyString(platform::Utf8ToWide(out.str()).c_str());
}

// ---- Drawing, the mouse and cameras ----

void Model::DrawD3DPlot(int plotId) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    PlotManagerDrawPlot(GetPlotManagerIndex(), plotId);
}

void Model::D3DPlotLeftMouseMove(int plotId, int dx, int dy) {
    {
        SimulationLock lock;
        if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
        // One move in flight: a move while one is pending is dropped.
        if (replayStepHandshake.load() == 1) return;
        {
            std::lock_guard<std::mutex> guard(animationMutex);
            mouseRequest = MouseRequest{plotId, dx, dy, 0, 0};
        }
        replayStepHandshake.store(1);
        PostWithRetries(ModelMessageId(ModelMessage::GLLeftMouseMove), 0, 0, 0);
    }
    for (int i = 0; i < 200 && replayStepHandshake.load() == 1; ++i) Sleep(0);
    replayStepHandshake.store(0);
}

void Model::D3DPlotMoveScene(int, int, int, int, int) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    // The move goes to the open 3D plot dialog of the model thread; without
    // one there is no scene to move.
}

void Model::D3DPlotPick(int, int, int) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    // The pick goes to the open 3D plot dialog of the model thread; without
    // one there is nobody to tell.
}

void Model::D3DPlotNextCamera(int plotId) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PlotGLPlotNextCamera(GetPlotManagerIndex(), plotId);
}

void Model::ActivateD3DPlot(int, int) {
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
}

// ---- The model thread's plot and 3D messages ----

void Model::OnDrawPoint(WPARAM wParam, LPARAM lParam) {
    if (drawPointBusy.exchange(1)) return;
    SimulationLock lock;
    if (lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw))
        if (PlotManager* manager = AnimationManagerOf(*this))
            manager->SetPlaybackPosition(static_cast<int>(wParam), static_cast<int>(lParam));
    drawPointBusy.store(0);
}

void Model::OnCreatePNGFromGLPlot(WPARAM wParam, LPARAM) {
    const PendingImageRequest request = GetPendingImageRequest();
    {
        SimulationLock lock;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
        PlotManagerWriteBitmap(GetPlotManagerIndex(), -1, static_cast<int>(wParam),
                               request.fileName.IsEmpty() ? nullptr : request.fileName.GetString(), request.width,
                               request.height, request.resolution);
    }
    Sleep(400);
}

void Model::OnGLClearPlot(WPARAM wParam, LPARAM) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PlotManagerClearGLPlot(GetPlotManagerIndex(), static_cast<int>(wParam));
}

void Model::OnGLLeftMouseMove(WPARAM, LPARAM) {
    // The move turns the view through the 3D plot dialog that shows the
    // plot; without one nothing moves, and the poster's wait ends.
    SimulationLock lock;
    TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock);
    replayStepHandshake.store(0);
}

void Model::OnGLLeftMouseDownMove(WPARAM, LPARAM) {
    SimulationLock lock;
    TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock);
    replayStepHandshake.store(0);
    pendingMouse.store(0);
}
