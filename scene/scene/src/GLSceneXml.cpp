// The scene's XML forms: the plot form, which nests the object tree in the
// objects' older form, and the tree form, which nests it in their current
// form; the version of the file being read; relative file names.
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "scene/GLBasicObject.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"
#include "scene/GLShapeLimits.h"
#include "scene/SceneFilePaths.h"

namespace {

// Render quality as stored: wireframe, and solid lit Gouraud-shaded.
constexpr int kWireframeQuality = 64;
constexpr int kSolidQuality = 137;

// "GridNrSquares" when present, bounded above as the grid plane draws it.
void ReadSceneGridSquares(const XMLSection* section, int& count) {
    // A missing element leaves the count as it was. Only the upper bound is applied, so a value at
    // or below kMaxGridSquares is stored as read.
    int read = count;
    if (GetXmlChildInt(section, L"GridNrSquares", read)) count = read > kMaxGridSquares ? kMaxGridSquares : read;
}

// One channel as a byte: the value times 255, truncated toward zero, its low
// eight bits. A value that is not a finite number gives 0.
unsigned int ChannelByte(double value) {
    // 1.0 gives 255 and 0.5 gives 127 (127.5 truncated). Values outside 0 to 1 wrap instead of
    // being clamped: 2.0 scales to 510, whose low eight bits are 254, and -1.0 scales to -255,
    // which gives 1.
    const double scaled = value * 255.0;
    // The size limit lies just under the range of int64_t. Converting a larger double would be
    // undefined, so such values give 0 like the non-finite ones.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18) return 0;
    return static_cast<unsigned int>(static_cast<int64_t>(scaled) & 0xFF);
}

// 0xFFRRGGBB.
unsigned int ColorNumber(const GLCOLOR& color) {
    return 0xFF000000u | ChannelByte(color.red) << 16 | ChannelByte(color.green) << 8 | ChannelByte(color.blue);
}

void WriteColorElement(MyString& out, const wchar_t* name, const GLCOLOR& color, int depth) {
    AppendXmlUnsignedElement(out, name, ColorNumber(color), depth);
}

// Reads a colour number over the colour's present one; the alpha stays.
void ReadColorElement(const XMLSection* section, const wchar_t* name, GLColor& color) {
    // The early return matters for precision: a colour whose element is absent keeps its exact
    // doubles. Writing the number back would round it to steps of 1/255, so that 0.5 became
    // 127/255.
    unsigned int number = ColorNumber(color);
    if (!GetXmlChildUnsigned(section, name, number)) return;
    color.Set(((number >> 16) & 0xFF) / 255.0, ((number >> 8) & 0xFF) / 255.0, (number & 0xFF) / 255.0,
              color.alpha);
}

bool IsTrimmed(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

}  // namespace

// Stores the text without blanks at either end, which is the form GetVersion parses. A null
// pointer counts as empty text.
void GLScene::SetVersionText(const wchar_t* text) {
    std::wstring value = text ? text : L"";
    size_t first = 0;
    while (first < value.size() && IsTrimmed(value[first]))
        ++first;
    size_t last = value.size();
    // The bound on first stops the two scans from crossing, so text made only of blanks ends with
    // first equal to last and is stored as empty.
    while (last > first && IsTrimmed(value[last - 1]))
        --last;
    versionText.AssignWide(value.substr(first, last - first).c_str());
}

// Succeeds when at least three numbers are found; the build is optional. "3.5.2" gives 3, 5, 2 and
// build 0 and returns true. "3.5" still sets major and minor but returns false, so the outputs can
// be partly filled on failure.
bool GLScene::GetVersion(int& major, int& minor, int& release, int& build) const {
    major = minor = release = build = 0;
    if (versionText.IsEmpty()) return false;
    int numbers[4] = {0, 0, 0, 0};
    const int converted = std::swscanf(versionText.GetString(), L"%d.%d.%d.%d", &numbers[0], &numbers[1],
                                       &numbers[2], &numbers[3]);
    // Only the numbers that were converted are taken.
    int* outs[4] = {&major, &minor, &release, &build};
    // swscanf returns a negative count when the text ends before a first conversion; the loop then
    // does nothing and all four outputs stay 0.
    for (int i = 0; i < converted && i < 4; ++i)
        *outs[i] = numbers[i];
    return converted >= 3;
}

// ---- The plot form ----

// "ShowGrid", then the grid's settings that differ from their defaults while
// the grid is shown; the same in both forms. The grid's squares are bounded
// when read.
const SettingsTable<GLScene>& GLScene::GridKeys() {
    static const auto shown = SettingIf([](const GLScene& scene) { return scene.showGrid != 0; });
    static const SettingRow rows[] = {
        {.value = SettingField<&GLScene::showGrid>, .kind = SettingKind::Flag, .xmlName = L"ShowGrid"},
        {.value = SettingField<&GLScene::gridType>, .writeWhen = shown, .xmlName = L"GridType",
         .absentValue = 2, .xmlOmitAbsent = true},
        {.value = SettingField<&GLScene::gridSize>, .writeWhen = shown, .xmlName = L"GridSize", .absentValue = 1.0,
         .xmlOmitAbsent = true,
         .store = SettingStore([](GLScene& scene, double size) { scene.SetGridSize(size, 0); })},
        {.value = SettingField<&GLScene::gridNrSquares>, .writeWhen = shown, .xmlName = L"GridNrSquares",
         .absentValue = 16, .xmlOmitAbsent = true, .store = SettingStore([](GLScene& scene, double count) {
             // The comparison is made on the double, before the cast, so a number too large for an
             // int becomes kMaxGridSquares and never reaches the conversion. Smaller fractions are
             // truncated: 12.7 would be stored as 12.
             scene.gridNrSquares = count > kMaxGridSquares ? kMaxGridSquares : static_cast<int>(count);
         })},
    };
    static const SettingsTable<GLScene> table(rows);
    return table;
}

// The tree form's settings: those that differ from their defaults, the grid,
// then the frame-rate flag.
const SettingsTable<GLScene>& GLScene::TreeKeys() {
    static const SettingRow head[] = {
        {.value = SettingField<&GLScene::showAllFrames>, .kind = SettingKind::Flag, .xmlName = L"ShowAllFrames",
         .absentValue = 0, .xmlOmitAbsent = true},
        {.value = SettingField<&GLScene::refFramesSize>, .xmlName = L"RefFramesSize", .absentValue = 1.0,
         .xmlOmitAbsent = true,
         .store = SettingStore([](GLScene& scene, double size) { scene.SetRefFramesSize(size, 0); })},
        {.value = SettingField<&GLScene::refFramesThickness>, .xmlName = L"RefFramesThickness", .absentValue = 1.0,
         .xmlOmitAbsent = true,
         .store = SettingStore([](GLScene& scene, double thickness) { scene.SetRefFramesThickness(thickness); })},
    };
    // The load function turns any nonzero showFPS into 1. The row has no default to be left out
    // at, unlike the rows of head.
    static const SettingRow frameRate[] = {
        {.value = SettingField<&GLScene::showFPS>,
         .kind = SettingKind::Flag,
         .xmlName = L"ShowFPS",
         .load = SettingLoad([](const GLScene& scene) { return scene.showFPS != 0 ? 1 : 0; })},
    };
    // Built once, on the first call. The grid rows are taken from GridKeys, so a change to a grid
    // setting there reaches both forms; the order of the Add calls sets the order of the rows.
    static const SettingsTable<GLScene> table = [] {
        SettingsTable<GLScene> rows;
        rows.Add(head);
        for (const SettingRow* row : GridKeys()) rows.Add(*row);
        rows.Add(frameRate);
        return rows;
    }();
    return table;
}

// The settings are appended before the root frame is looked at. A return of 0, for a root whose
// kind has no old name, therefore leaves them in the output, while a scene without a root frame
// counts as written and has no "MainFrame".
int GLScene::WriteXML(MyString& out, int& depth) {
    AppendXmlIntElement(out, L"RenderQuality", renderQuality == 1 ? kWireframeQuality : kSolidQuality, depth);
    if (showAllFrames) AppendXmlBoolIntElement(out, L"ShowAllFrames", showAllFrames, depth);
    GridKeys().WriteXml(*this, out, depth);
    AppendXmlBoolElement(out, L"ShowFPS", showFPS != 0, depth);
    WriteColorElement(out, L"BackgroundColor", backgroundColor, depth);
    if (!backgroundImageName.IsEmpty())
        AppendXmlElement(out, L"SceneBackgroundImage", backgroundImageName.GetString(), depth, 0, 1);
    if (fogging) {
        AppendXmlStartTag(out, L"Fogging", depth);
        // A fog that follows the background is written with the background's colour, not with
        // fogColor. ReadXML recognises the link again by comparing the two colours.
        WriteColorElement(out, L"Color", fogFollowsBackground ? backgroundColor : fogColor, depth);
        AppendXmlDoubleElement(out, L"Start", fogStart, depth);
        AppendXmlDoubleElement(out, L"End", fogEnd, depth);
        AppendXmlEndTag(out, L"Fogging", depth);
    }
    AppendXmlDoubleElement(out, L"FrameScale", refFramesSize, depth);
    AppendXmlDoubleElement(out, L"FrameThickness", refFramesThickness, depth);
    if (!rootFrame) return 1;
    const wchar_t* kindName = GLBasicObject::OldKindName(rootFrame->GetKind());
    if (!*kindName) return 0;
    AppendXmlStartTag(out, L"MainFrame", depth);
    AppendXmlStartTag(out, kindName, depth);
    rootFrame->WriteXMLOld(out, depth);
    AppendXmlEndTag(out, kindName, depth);
    AppendXmlEndTag(out, L"MainFrame", depth);
    return 1;
}

// Clears the scene, applies the settings, then reads the objects. A null section returns before
// anything is touched; the later returns of 0 leave the scene cleared and with the new settings.
int GLScene::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    Clear();
    if (rootFrame) rootFrame->SetShowReferenceFrame(0, false);
    SetShowGrid(0);

    // WriteXML leaves this element out when the flag is off, so it must be reset here for a
    // missing element to read as off.
    showAllFrames = 0;
    GetXmlChildBoolInt(section, L"ShowAllFrames", showAllFrames);
    int gridRead = 0;
    const bool hasShowGrid = GetXmlChildBoolInt(section, L"ShowGrid", gridRead) != 0;
    if (hasShowGrid) SetShowGrid(gridRead);
    ReadSceneGridSquares(section, gridNrSquares);
    double size = gridSize;
    if (GetXmlChildDouble(section, L"GridSize", size)) SetGridSize(size, 0);
    GetXmlChildInt(section, L"GridType", gridType);
    GetXmlChildBoolByte(section, L"ShowFPS", showFPS);

    // Only the wireframe number selects 1. A missing element or any other number gives 0, which is
    // written back as solid.
    int quality = kSolidQuality;
    GetXmlChildInt(section, L"RenderQuality", quality);
    renderQuality = quality == kWireframeQuality ? 1 : 0;

    // Must come before the fog is read, because the fog's colour is compared with this one.
    ReadColorElement(section, L"BackgroundColor", backgroundColor);

    backgroundImageName.Empty();
    useBackgroundImage = 0;
    MyString image;
    GetXmlChildString(section, L"SceneBackgroundImage", image);
    if (!image.IsEmpty()) SetBackgroundImageName(image);
    // The flag is taken from the name as it stands after the setter, so it is on exactly when a
    // name is held.
    useBackgroundImage = backgroundImageName.IsEmpty() ? 0 : 1;

    if (const XMLSection* fog = section->FindSection(L"Fogging")) {
        fogging = 1;
        ReadColorElement(fog, L"Color", fogColor);
        // Both colours went through the same conversion from a number, so equal numbers in the
        // file give equal doubles and the exact comparison holds. A fog colour that merely happens
        // to equal the background is also taken as following it.
        fogFollowsBackground = fogColor.red == backgroundColor.red && fogColor.green == backgroundColor.green &&
                                       fogColor.blue == backgroundColor.blue
                                   ? 1
                                   : 0;
        // Start and end begin at the present values, so a file that gives only one of them keeps
        // the other. They are then set together through SetFogRange.
        double start = fogStart, end = fogEnd;
        GetXmlChildDouble(fog, L"Start", start);
        GetXmlChildDouble(fog, L"End", end);
        SetFogRange(start, end);
    }

    refFramesSize = 1.0;
    refFramesThickness = 1.0;
    double frameSize = 1.0, frameThickness = 1.0;
    if (GetXmlChildDouble(section, L"FrameScale", frameSize)) SetRefFramesSize(frameSize, 0);
    if (GetXmlChildDouble(section, L"FrameThickness", frameThickness)) SetRefFramesThickness(frameThickness);

    int position = 0;
    const XMLSection* first = section->GetNextSection(position);
    if (!first || !rootFrame) return 0;

    // The lights come from the file (or are the default ones).
    std::vector<GLLight*> present;
    // The pointers are copied first so that deleting a light may change the list without upsetting
    // the loop.
    for (int i = 0; i < lights.GetCount(); ++i)
        present.push_back(lights[i]);
    for (GLLight* light : present)
        delete light;

    int result = 0;
    // The name of the first element decides the layout. If it is an old object kind, the object is
    // created under the root and read directly. A setting such as "RenderQuality" creates nothing,
    // and the objects are looked for in "MainFrame".
    if (GLBasicObject* object = rootFrame->CreateChildByOldKindName(first->GetNameText())) {
        // Files of the earliest kind hold the objects directly; the scene is
        // its first object, and each object after it is named as passed over.
        result = object->ReadXMLOld(context, first) ? 1 : 0;
        int later = position + 1;
        while (const XMLSection* element = section->GetNextSection(later)) {
            ++later;
            // Settings and other elements that are not objects are skipped silently; only objects
            // that are left out are reported.
            if (!GLBasicObject::CanCreateOldKind(element->GetNameText())) continue;
            MyString name;
            GetXmlChildString(element, L"Name", name);
            const std::wstring kind = element->GetNameText();
            GLBasicObject::TellReader(
                (name.IsEmpty() ? L"An object of the kind \"" + kind + L"\""
                                : L"The object \"" + std::wstring(name.Text()) + L"\" of the kind \"" + kind + L"\"") +
                L" after the scene's first object was passed over: a scene that holds its objects directly is its "
                L"first object");
        }
    } else {
        const XMLSection* mainFrame = section->FindSection(L"MainFrame");
        if (!mainFrame) return 0;
        if (const XMLSection* frame = mainFrame->FindSection(L"Frame")) {
            // The frame is read into the existing root frame rather than into a new child.
            result = rootFrame->ReadXMLOld(context, frame);
        } else {
            // A scene element nested in "MainFrame" is read as a scene.
            return ReadXML(context, mainFrame);
        }
    }
    // Default lights are added only after a successful read that brought none; a failed read
    // leaves the scene without them.
    if (result && lights.GetCount() == 0) CreateDefaultLights(nullptr);
    // Set again after the objects, so the file's value stands whatever reading them did to the
    // grid.
    if (hasShowGrid) SetShowGrid(gridRead);
    return result;
}

// ---- The tree form ----

int GLScene::WriteTreeXML(MyString& out, int& depth) {
    TreeKeys().WriteXml(*this, out, depth);
    AppendXmlStartTag(out, L"MainFrame", depth);
    if (rootFrame) rootFrame->WriteXML(out, depth);
    AppendXmlEndTag(out, L"MainFrame", depth);
    return 1;
}

// Unlike ReadXML, this neither calls Clear nor deletes the lights already present, so a caller
// that wants a fresh scene clears it first. The result is 1 for any section, even one without
// "MainFrame"; what the root frame's reader returns is not passed on.
int GLScene::ReadTreeXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    TreeKeys().ReadXml(*this, section);
    const XMLSection* mainFrame = section->FindSection(L"MainFrame");
    if (mainFrame && rootFrame) rootFrame->ReadXML(context, mainFrame);
    if (lights.GetCount() == 0) CreateDefaultLights(nullptr);
    return 1;
}

// ---- Relative file names ----

void GLScene::MakeRelativeFileName(MyString& fileName, int kind) const {
    const wchar_t* name = fileName.GetString();
    const int separator = FindLastPathSeparator(name);
    if (separator < 0) return;
    // A copy, because assigning to fileName replaces the text that name points into.
    const std::wstring filePart(name + separator + 1);
    if (filePart.empty()) return;

    const wchar_t* scenePath = filePath.GetString();
    const int sceneSeparator = FindLastPathSeparator(scenePath);
    // The separator is kept, so the file part can be appended directly. A scene path without a
    // folder gives an empty prefix, and the name is then looked up in the current directory.
    const std::wstring sceneFolder = sceneSeparator >= 0 ? std::wstring(scenePath, sceneSeparator + 1) : L"";
    if (FileExists((sceneFolder + filePart).c_str())) {
        fileName.AssignWide(filePart.c_str());
        return;
    }
    // Guards the cast to SceneFileKind below: a kind outside 0 to 3 has no installation folder to
    // search.
    if (kind < 0 || kind > 3) return;
    MyString installation;
    if (!GetInstallationDirectory(installation)) return;
    const std::wstring candidate = std::wstring(installation.GetString()) + L"/" +
                                   SceneFileFolderName(static_cast<SceneFileKind>(kind)) + L"/" + filePart;
    if (FileExists(candidate.c_str())) fileName.AssignWide(filePart.c_str());
}
