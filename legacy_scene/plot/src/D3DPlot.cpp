// The plot kind of the older 3D scene: binding, replay and persistence.
#include "legacy_scene/D3DPlot.h"

#include <istream>
#include <ostream>

#include "legacy_scene/D3DScene.h"
#include "legacy_scene/LegacyText.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/PlotText.h"

// Keeps a scene and two lists of raw pointers into its tree in step with the manager's runs. A new
// run rebuilds the lists, binds the variables and forces an update; playback and newest-point
// calls then walk those same lists without rebuilding them. Reading fills a separate scene and
// swaps it in only on success, after which the lists are collected again.
D3DPlot::D3DPlot(PlotManager* manager) : Plot(manager), Scene(std::make_unique<D3DScene>(manager)) {
    typeCode = kD3DPlotType;
    useWindowsDefaultColors = 0;
}

D3DPlot::~D3DPlot() {
    // The lists point into the scene's tree, so they are emptied before the scene that owns those
    // objects goes.
    Values.RemoveAll();
    AnimatedObjects.RemoveAll();
    Scene.reset();
}

void D3DPlot::RebuildAndRebind() {
    Values.RemoveAll();
    AnimatedObjects.RemoveAll();
    Scene->CollectVariables(Values, AnimatedObjects);
    // Values may hold entries that are not variables; IsVariable guards the static_cast, and those
    // entries are left unbound.
    for (int i = 0; i < Values.GetCount(); ++i)
        if (Values[i]->IsVariable()) static_cast<D3DVariable*>(Values[i])->Rebind(manager);
}

void D3DPlot::UpdateAnimatedObjects(int force) {
    for (int i = 0; i < AnimatedObjects.GetCount(); ++i) AnimatedObjects[i]->UpdateFromVariables(force);
}

void D3DPlot::OnNewRun() {
    RebuildAndRebind();
    for (int i = 0; i < Values.GetCount(); ++i) Values[i]->UpdateToLastPoint();
    UpdateAnimatedObjects(1);
}

void D3DPlot::SetWindowHandle(HWND window) {
    windowHandle = window;
    Scene->SetWindowHandle(window);
}

int D3DPlot::DrawToWindow(int flag) {
    if (!windowHandle) return 0;
    Draw(nullptr, nullptr, flag);
    return 1;
}

int D3DPlot::SetPlaybackPosition(int run, int sample) {
    int changed = 0;
    // The loop does not stop at the first change, because every value has to take the sample. With
    // run 1, sample 3, where that run has only samples 0 to 2, no value reports 1 and the result
    // is 0.
    for (int i = 0; i < Values.GetCount(); ++i)
        if (Values[i]->UpdateAtIndex(run, sample) == 1) changed = 1;
    UpdateAnimatedObjects(0);
    Draw(nullptr, nullptr, 0);
    return changed;
}

int D3DPlot::DrawLastPoints(int, CDC*) {
    RecalculateAxisRanges();
    Draw(nullptr, nullptr, 0);
    return 0;
}

int D3DPlot::DrawLastPoint(CDC* dc) { return DrawLastPoints(1, dc); }

void D3DPlot::Draw(CDC*, CDC*, int) {}

void D3DPlot::RecalculateAxisRanges() {
    for (int i = 0; i < Values.GetCount(); ++i) Values[i]->UpdateToLastPoint();
    UpdateAnimatedObjects(0);
}

void D3DPlot::WriteDefaultSettings() { Scene->SaveDefaults(); }

int D3DPlot::WriteSettingsText(std::ostream& out, double version) {
    // The manager consumes this type word to choose the kind, so ReadSettingsText starts at the
    // line after it.
    WritePlotLine(out, "D3DPlot");
    if (!Plot::WriteSettingsText(out, version)) return 0;
    LegacyTextWriter scene;
    int result = Scene->WriteText(scene, version);
    out << scene.GetText();
    out.flush();
    return result;
}

std::unique_ptr<D3DScene> D3DPlot::NewSceneForReading(double version) const {
    auto scene = std::make_unique<D3DScene>(manager);
    scene->SetVersion(version);
    // A fresh scene knows only the manager; without these copies a successful read would lose the
    // window, rectangle and file names.
    scene->SetWindowHandle(Scene->GetWindowHandle());
    scene->SetWindowRect(Scene->GetWindowRect());
    scene->SetModelFileName(Scene->GetModelFileName());
    scene->SetModuleFileName(Scene->GetModuleFileName());
    return scene;
}

void D3DPlot::ReplaceScene(std::unique_ptr<D3DScene> scene) {
    // The lists point into the old tree.
    Values.RemoveAll();
    AnimatedObjects.RemoveAll();
    Scene = std::move(scene);
    // This binds but does not update: values show the logged data only after the next OnNewRun,
    // playback or newest-point call.
    RebuildAndRebind();
}

int D3DPlot::ReadSettingsText(std::istream& in, double version) {
    if (!Plot::ReadSettingsText(in, version)) return 0;
    std::unique_ptr<D3DScene> scene = NewSceneForReading(Scene->GetVersion());
    // The scene shares the stream with the plots stored after it, so reading has to end at the
    // scene's own last line.
    LegacyTextReader reader(in);
    if (!scene->ReadText(reader, version)) return 0;
    ReplaceScene(std::move(scene));
    return 1;
}

int D3DPlot::WriteXML(MyString& out, int& depth) {
    if (!Plot::WriteXML(out, depth)) return 0;
    return Scene->WriteXML(out, depth);
}

int D3DPlot::ReadXML(XMLSection* section, double version) {
    if (!Plot::ReadXML(section, version)) return 0;
    std::unique_ptr<D3DScene> scene = NewSceneForReading(Scene->GetVersion());
    if (!scene->ReadXML(section)) return 0;
    ReplaceScene(std::move(scene));
    return 1;
}

void D3DPlot::ModelFileRenamed(const wchar_t* newFile, const wchar_t* oldFile) {
    // A null name is stored in the scene as an empty one, while the base class gets the pointers
    // unchanged.
    MyString name;
    name.AssignWide(newFile ? newFile : L"");
    Scene->SetModelFileName(name);
    Plot::ModelFileRenamed(newFile, oldFile);
}

void D3DPlot::CollectReferencedFiles(MyArray<MyString*>& files) { Scene->CollectFileNames(files); }

void D3DPlot::RenameVariables(const wchar_t* oldFolder, const wchar_t* newFolder) {
    MyString from, to;
    from.AssignWide(oldFolder ? oldFolder : L"");
    to.AssignWide(newFolder ? newFolder : L"");
    Scene->RenameVariables(from, to);
}

int D3DPlot::SetWindowRectValues(double x0, double y0, double x1, double y1) {
    return SetRectCoordinates(x0, y0, x1, y1, 0);
}

void D3DPlot::SetWindowRect(const MyRect& rect) {
    SetRect(rect, 0);
    Scene->SetWindowRect(rect);
}

void D3DPlot::NextCamera() {
    Scene->NextCamera();
    Draw(nullptr, nullptr, 0);
}

void RegisterD3DPlotKind() {
    // The table key and the typeCode set in the constructor are the same constant and have to stay
    // equal.
    RegisterPlotKind(kD3DPlotType, [](PlotManager* manager) -> Plot* { return new D3DPlot(manager); });
}
