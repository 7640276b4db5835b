// The scene's text form (settings block and root block) and XML form.
#include <memory>
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"

namespace {

// A fresh root frame "World" without parent.
std::unique_ptr<D3DFrame> NewWorld(D3DScene* scene) {
    auto world = std::make_unique<D3DFrame>(scene, nullptr);
    world->Name.AssignWide(L"World");
    return world;
}

}  // namespace

int D3DScene::WriteText(LegacyTextWriter& out, double version) {
    out.WriteLine("SceneBackgroundColor\t" + std::to_string(BackgroundColor));
    out.WriteLine("SceneRenderQuality\t" + std::to_string(RenderQuality));
    if (ApplyBackgroundImage == 1) {
        ShortenPath(BackgroundImageName, kBitmapFolder);
        out.WriteLine("SceneBackgroundImage\t\"" +
                      platform::WideToUtf8(BackgroundImageName.GetString() ? BackgroundImageName.GetString() : L"") +
                      "\"");
    }
    if (EnableFogging == 1) {
        out.WriteLine("FoggingColor\t" + std::to_string(FoggingColor));
        out.WriteKeyFloat("FogParamStart", FogParamStart);
        out.WriteKeyFloat("FogParamEnd", FogParamEnd);
    }
    if (version >= 3.5) out.WriteKeyFloat("FrameScale", FrameScale);
    return Root ? Root->WriteText(out, version) : 0;
}

int D3DScene::ReadSetting(const std::string& line) {
    std::string word = FirstLegacyWord(line.c_str());
    if (word == "SceneBackgroundColor") return ScanLegacyKeyUnsigned(line, BackgroundColor);
    if (word == "SceneRenderQuality") return ScanLegacyKeyUnsigned(line, RenderQuality);
    if (word == "SceneBackgroundImage") {
        // The text form does not take the image: it is switched off.
        ApplyBackgroundImage = 0;
        return 0;
    }
    if (word == "FoggingColor" || word == "FogParamStart" || word == "FogParamEnd") {
        int read = word == "FoggingColor"    ? ScanLegacyKeyUnsigned(line, FoggingColor)
                   : word == "FogParamStart" ? ScanLegacyKeyFloat(line, FogParamStart)
                                             : ScanLegacyKeyFloat(line, FogParamEnd);
        if (read) EnableFogging = 1;
        return read;
    }
    if (word == "FrameScale") return ScanLegacyKeyFloat(line, FrameScale);
    return 0;
}

int D3DScene::ReadText(LegacyTextReader& in, double version) {
    std::string line;
    if (!in.ReadLine(line)) return 0;
    if (line.empty() && !in.ReadLine(line)) return 0;
    while (ReadSetting(line))
        if (!in.ReadLine(line)) return 0;
    while (line != "D3DFrame") {
        ReadSetting(line);
        if (!in.ReadLine(line)) return 0;
    }
    // The new tree is read apart; the old one stays until it has been read
    // whole.
    D3DBasicObject* oldActive = ActiveCamera;
    std::unique_ptr<D3DFrame> world = NewWorld(this);
    if (!world->ReadText(in, version)) {
        world.reset();
        ActiveCamera = oldActive;
        return 0;
    }
    Cameras.RemoveAll();
    ReplaceRoot(world.release());
    DeleteGeometryFiles();
    // The cameras of the new tree join the camera list.
    Root->UpdateObject();
    return 1;
}

int D3DScene::WriteXML(MyString& out, int& depth) {
    AppendXmlUnsignedElement(out, L"BackgroundColor", BackgroundColor, depth);
    AppendXmlUnsignedElement(out, L"RenderQuality", RenderQuality, depth);
    if (ApplyBackgroundImage == 1) {
        ShortenPath(BackgroundImageName, kBitmapFolder);
        if (!BackgroundImageName.IsEmpty())
            AppendXmlElement(out, L"SceneBackgroundImage", BackgroundImageName.GetString(), depth, 0, 1);
    }
    if (EnableFogging != 0) {
        AppendXmlStartTag(out, L"Fogging", depth);
        AppendXmlUnsignedElement(out, L"Color", FoggingColor, depth);
        AppendXmlFloatElement(out, L"Start", FogParamStart, depth);
        AppendXmlFloatElement(out, L"End", FogParamEnd, depth);
        AppendXmlEndTag(out, L"Fogging", depth);
    }
    AppendXmlFloatElement(out, L"FrameScale", FrameScale, depth);
    AppendXmlFloatElement(out, L"CameraTransitionTime", CameraTransitionTime, depth);
    if (!Root) return 1;
    AppendXmlStartTag(out, L"MainFrame", depth);
    int result = Root->WriteXMLTree(out, depth);
    AppendXmlEndTag(out, L"MainFrame", depth);
    return result;
}

int D3DScene::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    GetXmlChildUnsigned(section, L"BackgroundColor", BackgroundColor);
    GetXmlChildUnsigned(section, L"RenderQuality", RenderQuality);
    BackgroundImageName.Empty();
    GetXmlChildString(section, L"SceneBackgroundImage", BackgroundImageName);
    ApplyBackgroundImage = BackgroundImageName.IsEmpty() ? 0 : 1;
    if (const XMLSection* fogging = section->FindSection(L"Fogging")) {
        EnableFogging = 1;
        GetXmlChildUnsigned(fogging, L"Color", FoggingColor);
        GetXmlChildFloat(fogging, L"Start", FogParamStart);
        GetXmlChildFloat(fogging, L"End", FogParamEnd);
    } else {
        EnableFogging = 0;
    }
    GetXmlChildFloat(section, L"FrameScale", FrameScale);
    GetXmlChildFloat(section, L"CameraTransitionTime", CameraTransitionTime);
    if (CameraTransitionTime > 10.0f) CameraTransitionTime = 10.0f;
    if (CameraTransitionTime < 0.0f) CameraTransitionTime = 0.0f;

    const XMLSection* frame = nullptr;
    if (const XMLSection* main = section->FindSection(L"MainFrame"))
        frame = main->FindSection(L"Frame");
    else
        frame = section->FindSection(L"Frame");
    D3DBasicObject* oldActive = ActiveCamera;
    std::unique_ptr<D3DFrame> world = NewWorld(this);
    if (frame && !world->ReadXML(frame)) {
        world.reset();
        ActiveCamera = oldActive;
        return 0;
    }
    Cameras.RemoveAll();
    ReplaceRoot(world.release());
    DeleteGeometryFiles();
    Root->UpdateObject();
    return 1;
}
