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
    // The frame belongs to the caller and is not yet the scene's root; ReadNewWorld installs it
    // after a successful read.
    auto world = std::make_unique<D3DFrame>(scene, nullptr);
    world->Name.AssignWide(L"World");
    return world;
}

}  // namespace

// Each row gives the key of the text form first and the XML element second, so one table serves
// reading and writing of both forms. It is built on the first call and shared by all scenes.
const SettingsTable<D3DScene>& D3DScene::Settings() {
    static const SettingRow rows[] = {
        LegacySetting<&D3DScene::BackgroundColor>("SceneBackgroundColor", L"BackgroundColor"),
        LegacySetting<&D3DScene::RenderQuality>("SceneRenderQuality", L"RenderQuality"),
    };
    static const SettingsTable<D3DScene> table(rows);
    return table;
}

// Kept apart from the other settings because these rows are written only while fog is on, and
// because reading one of them from text switches fog on.
const SettingsTable<D3DScene>& D3DScene::FogSettings() {
    static const SettingRow rows[] = {
        LegacySetting<&D3DScene::FoggingColor>("FoggingColor", L"Color"),
        LegacySetting<&D3DScene::FogParamStart>("FogParamStart", L"Start"),
        LegacySetting<&D3DScene::FogParamEnd>("FogParamEnd", L"End"),
    };
    static const SettingsTable<D3DScene> table(rows);
    return table;
}

// Written after the fog rows in both forms. The transition time names an XML element but no text
// key.
const SettingsTable<D3DScene>& D3DScene::LastSettings() {
    static const SettingRow rows[] = {
        LegacySetting<&D3DScene::FrameScale>("FrameScale", L"FrameScale", 3.5),
        {.value = SettingField<&D3DScene::CameraTransitionTime>,
         .xmlName = L"CameraTransitionTime",
         // Kept between 0 and 10 seconds.
         .store = SettingStore([](D3DScene& scene, double seconds) {
             // A stored time outside the range is pulled to its end rather than refused: 12
             // becomes 10 and -1 becomes 0.
             float time = static_cast<float>(seconds);
             if (time > 10.0f) time = 10.0f;
             if (time < 0.0f) time = 0.0f;
             scene.CameraTransitionTime = time;
         })},
    };
    static const SettingsTable<D3DScene> table(rows);
    return table;
}

// Writing can change the scene: ShortenPath works on BackgroundImageName itself, so the shortened
// name stays after the call. Without a root the result is 0, although the settings lines are
// already in the output.
int D3DScene::WriteText(LegacyTextWriter& out, double version) {
    WriteLegacySettings(out, Settings(), *this, version);
    if (ApplyBackgroundImage == 1) {
        ShortenPath(BackgroundImageName, kBitmapFolder);
        out.WriteLine("SceneBackgroundImage\t\"" +
                      platform::WideToUtf8(BackgroundImageName.GetString() ? BackgroundImageName.GetString() : L"") +
                      "\"");
    }
    // Fog lines must stay out while fog is off, because ReadSetting takes any such line as the
    // sign to switch it on.
    if (EnableFogging == 1) WriteLegacySettings(out, FogSettings(), *this, version);
    WriteLegacySettings(out, LastSettings(), *this, version);
    return Root ? Root->WriteText(out, version) : 0;
}

// Offers the line to the three tables in turn. A table passes it on only with NotMine; a line that
// it recognises but cannot read ends the search with that result.
int D3DScene::ReadSetting(const std::string& line) {
    if (FirstLegacyWord(line.c_str()) == "SceneBackgroundImage") {
        // The text form does not take the image: it is switched off.
        ApplyBackgroundImage = 0;
        return kLegacyKeyRead;
    }
    SettingLineResult read = ReadLegacySetting(Settings(), *this, line);
    if (read == SettingLineResult::NotMine) {
        read = ReadLegacySetting(FogSettings(), *this, line);
        if (read == SettingLineResult::Read) EnableFogging = 1;
    }
    if (read == SettingLineResult::NotMine) read = ReadLegacySetting(LastSettings(), *this, line);
    return LegacyKeyResultOf(read);
}

// Settings are stored as their lines are read, so they stay changed even when the input ends
// before "D3DFrame" or the tree fails to read. One empty line at the start is skipped.
int D3DScene::ReadText(LegacyTextReader& in, double version) {
    std::string line;
    if (!in.ReadLine(line)) return 0;
    if (line.empty() && !in.ReadLine(line)) return 0;
    // The settings, in any order, up to the root frame's keyword line; a
    // line that is none is passed over and named.
    while (line != "D3DFrame") {
        if (ReadSetting(line) == kLegacyKeyStop)
            NoteLegacyText(L"The line \"" + platform::Utf8ToWide(line) +
                           L"\" of the scene, where a setting or \"D3DFrame\" was due, was passed over");
        if (!in.ReadLine(line)) return 0;
    }
    // The keyword line is already consumed, so the frame starts reading at the line after it.
    return ReadNewWorld([&](D3DFrame& world) { return world.ReadText(in, version); });
}

// Shared end of both readers. The callback fills a detached frame and returns 0 on failure, in
// which case the root stays as it was.
int D3DScene::ReadNewWorld(const std::function<int(D3DFrame& world)>& read) {
    // The new tree is read apart; the old one stays until it has been read
    // whole.
    D3DBasicObject* oldActive = ActiveCamera;
    std::unique_ptr<D3DFrame> world = NewWorld(this);
    if (!read(*world)) {
        // Reading may have made a camera of the new tree active. That tree is destroyed first, and
        // only then is the old camera put back, so no pointer to a destroyed camera remains.
        world.reset();
        ActiveCamera = oldActive;
        return 0;
    }
    Cameras.RemoveAll();
    // release() gives up ownership in the same step that hands the frame to the scene as its root.
    ReplaceRoot(world.release());
    DeleteGeometryFiles();
    // The cameras of the new tree join the camera list.
    Root->UpdateObject();
    return 1;
}

// Without a root the settings alone count as a complete result and 1 is returned, whereas
// WriteText returns 0 in that case.
int D3DScene::WriteXML(MyString& out, int& depth) {
    Settings().WriteXml(*this, out, depth);
    if (ApplyBackgroundImage == 1) {
        ShortenPath(BackgroundImageName, kBitmapFolder);
        // An empty name writes no element. ReadXML derives the apply flag from the name, so such a
        // scene reads back with the image off.
        if (!BackgroundImageName.IsEmpty())
            AppendXmlElement(out, L"SceneBackgroundImage", BackgroundImageName.GetString(), depth, 0, 1);
    }
    if (EnableFogging != 0) {
        AppendXmlStartTag(out, L"Fogging", depth);
        FogSettings().WriteXml(*this, out, depth);
        AppendXmlEndTag(out, L"Fogging", depth);
    }
    LastSettings().WriteXml(*this, out, depth);
    if (!Root) return 1;
    AppendXmlStartTag(out, L"MainFrame", depth);
    int result = Root->WriteXMLTree(out, depth);
    AppendXmlEndTag(out, L"MainFrame", depth);
    return result;
}

// The settings are stored before the tree is read, so a failing tree leaves the old root with the
// new settings. A null section changes nothing.
int D3DScene::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    Settings().ReadXml(*this, section);
    // Emptied first so that a name from before the read cannot switch the image on when the
    // element is missing.
    BackgroundImageName.Empty();
    GetXmlChildString(section, L"SceneBackgroundImage", BackgroundImageName);
    ApplyBackgroundImage = BackgroundImageName.IsEmpty() ? 0 : 1;
    if (const XMLSection* fogging = section->FindSection(L"Fogging")) {
        EnableFogging = 1;
        FogSettings().ReadXml(*this, fogging);
    } else {
        // A missing element means fog off here, unlike the text form, where missing fog lines
        // leave the flag alone.
        EnableFogging = 0;
    }
    LastSettings().ReadXml(*this, section);

    const XMLSection* frame = nullptr;
    // When "MainFrame" exists, its "Frame" alone counts; a frame directly in the section is looked
    // up only without it.
    if (const XMLSection* main = section->FindSection(L"MainFrame"))
        frame = main->FindSection(L"Frame");
    else
        frame = section->FindSection(L"Frame");
    // No frame at all counts as a successful read and leaves the scene with an empty "World" as
    // its root.
    return ReadNewWorld([&](D3DFrame& world) { return !frame || world.ReadXML(frame); });
}
