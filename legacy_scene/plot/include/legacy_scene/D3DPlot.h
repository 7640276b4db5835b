// The plot kind of the older 3D scene (type code 1, type word "D3DPlot"): a
// plot that owns a D3DScene, keeps the scene's variable-bound values in step
// with the plot manager's logged runs and stores the scene with its own
// settings. It draws nothing: every path that would show it (redraw,
// playback, newest point, next camera) updates values and objects only.
//
// Values and AnimatedObjects are non-owning lists rebuilt from the scene
// (after reading, and by OnNewRun); they are valid until the tree is edited,
// and the scene's editor calls OnNewRun after each change.
//
// Text form, among the plot manager's settings lines: "D3DPlot", the plot's
// own settings ("UseWindowsDefaultColors", "BGColor"), then the scene's
// settings block and root frame block at the version given. XML form: the
// "BasePlot" element, then the scene's elements in the same section.
// A scene that fails to read leaves the plot's scene and lists as they
// were: it is read into a new scene that takes the old one's place only
// when it was read whole.
//
// The plot manager creates it from its kinds table once
// RegisterD3DPlotKind has run.
//
// No lock: callers (the plot manager, the scene editor) hold the model's
// simulation lock.
#pragma once

#include <memory>

#include "legacy_scene/D3DBasicObject.h"
#include "plot/Plot.h"

class D3DScene;

class D3DPlot : public Plot {
public:
    // Type code 1, UseWindowsDefaultColors 0; the scene with the manager,
    // default settings and no root.
    explicit D3DPlot(PlotManager* manager);
    ~D3DPlot() override;

    // Rebuilds and rebinds the lists, then every value takes the newest
    // point and every animated object is updated by force.
    void OnNewRun() override;
    // The window of the plot and of the scene.
    void SetWindowHandle(HWND window) override;
    // Draw when a window is set (1), else 0; draws nothing either way.
    int DrawToWindow(int flag) override;
    // The sample of the run on every value: 1 when one of them changed,
    // then every animated object is updated.
    int SetPlaybackPosition(int run, int sample) override;
    // The newest point on every value, every animated object updated; 0.
    int DrawLastPoints(int count, CDC* dc) override;
    int DrawLastPoint(CDC* dc) override;
    void Draw(CDC* dc, CDC* attribDC, int flag) override;
    // As DrawLastPoints, without drawing.
    void RecalculateAxisRanges() override;
    // The scene read its defaults when it was made.
    void ReadDefaultSettings() override {}
    void WriteDefaultSettings() override;
    int WriteSettingsText(std::ostream& out, double version) override;
    int ReadSettingsText(std::istream& in, double version) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(XMLSection* section, double version) override;
    void ModelFileRenamed(const wchar_t* newFile, const wchar_t* oldFile) override;
    // The file names the scene uses (new copies owned by the caller).
    void CollectReferencedFiles(MyArray<MyString*>& files) override;
    // Renames the scene's variables; they bind under the new name at the
    // next OnNewRun.
    void RenameVariables(const wchar_t* oldFolder, const wchar_t* newFolder) override;

    // SetRectCoordinates with the four numbers and 0.
    virtual int SetWindowRectValues(double x0, double y0, double x1, double y1);
    // SetRect(rect, 0), then the scene's rectangle.
    virtual void SetWindowRect(const MyRect& rect);
    // No visible effect on this kind.
    void NextCamera();

    D3DScene* GetScene() const { return Scene.get(); }
    const D3DValueList& GetValues() const { return Values; }
    const D3DObjectList& GetAnimatedObjects() const { return AnimatedObjects; }
    // Empties both lists, collects them from the scene and binds every
    // value to the plot manager (the values keep their numbers): after an
    // edit that may have replaced values the lists pointed at.
    void RebuildAndRebind();

private:
    void UpdateAnimatedObjects(int force);
    // A new scene carrying the present one's window, rectangle, file names
    // and version, for a read that may fail.
    std::unique_ptr<D3DScene> NewSceneForReading(double version) const;
    // Puts a scene read whole in place of the present one.
    void ReplaceScene(std::unique_ptr<D3DScene> scene);

    std::unique_ptr<D3DScene> Scene;
    D3DValueList Values;            // not owned
    D3DObjectList AnimatedObjects;  // not owned
};

// Enters the kind into the plot manager's kinds table (type code 1).
void RegisterD3DPlotKind();
