// The GL plot's stored forms: the settings text, the XML section (the base
// part, the frame-rate limit and the scene's plot form), the default
// settings, and the names of files and variables its scene refers to.
#include <ostream>

#include "foundation/XMLFunctions.h"
#include "plot/PlotText.h"
#include "scene/GLBasicObject.h"
#include "scene/GLManager.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"

void GLPlot::ReadDefaultSettings() {
    Plot::ReadDefaultSettings();
    if (scene) scene->LoadSettings();
}

void GLPlot::WriteDefaultSettings() {
    Plot::WriteDefaultSettings();
    if (scene) scene->SaveSettings();
}

int GLPlot::WriteSettingsText(std::ostream& out, double version) {
    WritePlotLine(out, "GLPlot");
    Plot::WriteSettingsText(out, version);
    return 0;
}

int GLPlot::ReadSettingsText(std::istream& in, double version) {
    Plot::ReadSettingsText(in, version);
    return 0;
}

int GLPlot::WriteXML(MyString& out, int& depth) {
    if (!Plot::WriteXML(out, depth)) return 0;
    if (!scene) return 0;
    // The stored scene names the camera that was shown.
    if (GLCamera* shown = glManager->GetActiveCameraOfWindow(windowIndex, sceneIndex)) scene->SetActiveCamera(shown);
    if (maxFPS != 0) AppendXmlIntElement(out, L"MaxFPS", static_cast<int>(maxFPS), depth);
    return scene->WriteXML(out, depth);
}

int GLPlot::ReadXML(XMLSection* section, double version) {
    if (!Plot::ReadXML(section, version) || !scene) return 0;
    maxFPS = 0;
    int skip = 0;
    GetXmlChildInt(section, L"SkipNFrames", skip);
    if (skip > 0) maxFPS = static_cast<unsigned int>(25.0 / skip);
    int fps = 0;
    GetXmlChildInt(section, L"MaxFPS", fps);
    if (fps > 0) maxFPS = static_cast<unsigned int>(fps);
    // The scene's read binds every named value to the plot manager.
    if (!scene->ReadXML(nullptr, section)) return 0;
    RebindVariables();
    ShowSceneCameras();
    return 1;
}

void GLPlot::GetSceneFilePath(MyString& out) const {
    if (scene) out.Assign(scene->GetFilePath());
    else out.AssignWide(L"");
}

void GLPlot::SetBuildText(const wchar_t* buildText) {
    if (scene) scene->SetVersionText(buildText);
}

void GLPlot::ModelFileRenamed(const wchar_t* newFile, const wchar_t* oldFile) {
    if (scene) scene->SetFilePath(MyString(newFile ? newFile : L""));
    Plot::ModelFileRenamed(newFile, oldFile);
}

void GLPlot::CollectReferencedFiles(MyArray<MyString*>& files) {
    if (scene) scene->CollectFileNames(files);
}

void GLPlot::CollectVariableNames(MyArray<MyString*>& names) {
    if (scene) scene->CollectVariableNames(names);
}

void GLPlot::RenameVariables(const wchar_t* oldFolder, const wchar_t* newFolder) {
    Plot::RenameVariables(oldFolder, newFolder);
    if (!scene) return;
    if (GLBasicObject* root = scene->GetRootFrame())
        root->RenameVariables(MyString(oldFolder ? oldFolder : L""), MyString(newFolder ? newFolder : L""));
}
