// The option pages of the general properties, each in a test sheet acted on
// through the UI driver: what opening shows from an empty profile or
// configuration, what OK stores (read back by Python, in a second process
// for the profile), the refusals, and Cancel writing nothing.

#include "properties/OptionPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "PageSheet.h"
#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/ScriptingConfiguration.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/paint.h"
#include "platform/process.h"
#include "platform/text.h"
#include "plot/Curve.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "xmlrpc/xrlStruct.h"

namespace {

namespace fs = std::filesystem;
namespace user = platform::user;
using page_sheet::Step;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

// The editor tests seed this section before opening the page and read it back after OK.
constexpr const wchar_t* kEditorSection = L"tools\\graph editor";

// The library's own profile. The pages store into it, so the tests seed and read it here without
// needing a CWinApp.
platform::AppProfile& Profile() { return SimulatorProfile(); }

// The bytes of the profile's files, by name.
std::map<std::string, std::string> ProfileFiles() {
    // Keyed by full path, so comparing two of these maps shows a file that was added, removed or
    // changed.
    std::map<std::string, std::string> files;
    // With an error_code, a configuration folder that does not exist gives an empty map instead of
    // an exception.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(platform::ConfigurationFolder(), error))
        if (entry.path().extension() == ".txt") files[entry.path().string()] = ReadFileBytes(entry.path().string());
    return files;
}

// The default text tells an entry that was never written from one stored as an empty string.
std::wstring ProfileText(const wchar_t* section, const wchar_t* entry) {
    return Profile().GetProfileString(section, entry, L"<absent>");
}

// -12345 lies outside the ranges the pages accept, so a test that expects it is checking that
// nothing was stored. The cast makes the result comparable with that negative number.
int ProfileInt(const wchar_t* section, const wchar_t* entry) {
    return static_cast<int>(Profile().GetProfileInt(section, entry, -12345));
}

// Runs a page alone in a sheet; the events come back when asked for.
INT_PTR RunPage(CPropertyPage& page, std::vector<Step> steps, int messageBoxes = 0,
                std::vector<platform::UiEvent>* events = nullptr) {
    return page_sheet::Run(&page, std::move(steps), messageBoxes, events);
}

// Makes a step that runs later, against the open sheet, so the id is captured by value. A failed
// click names the control and lets the remaining steps run, which still closes the sheet.
Step Press(int id) {
    return [id](HWND w) { EXPECT_TRUE(user::Click(w, id)) << id; };
}
// The text is taken and captured by value because the step runs after this call has returned and
// its argument is gone.
Step Type(int id, std::wstring text) {
    return [id, text](HWND w) { EXPECT_TRUE(user::SetText(w, id, text)) << id; };
}

// ---- Editor ----

using Editor = CGraphEditorPropertyPage;

// The three fixtures add nothing to their base. The separate names group the tests by page in the
// test output.
class EditorOptionsPage : public page_sheet::OptionSectionsTest {};
class PlotsOptionsPage : public page_sheet::OptionSectionsTest {};
class OptionPages : public page_sheet::OptionSectionsTest {};

TEST_F(EditorOptionsPage, AnEmptyProfileShowsTheDefaultsAndThePreviewHeights) {
    // The size is given in tenths of a point and the preview uses 70 percent of it: 160 becomes
    // 112 tenths, 11.2 * 96 / 72 = 14.93, which rounds to 15 pixels. The minus sign makes it a
    // character height in LOGFONT terms.
    EXPECT_EQ(Editor::PreviewHeight(160, 96), -15);  // floor(112) tenths at 96 dpi
    EXPECT_EQ(Editor::PreviewHeight(120, 96), -11);  // 84 tenths
    // The cut to whole tenths comes before the conversion to pixels: 8.0 * 96 / 72 = 10.67, which
    // rounds to 11.
    EXPECT_EQ(Editor::PreviewHeight(115, 96), -11);  // floor(80.5) = 80 tenths
    Editor page;
    std::wstring graph, equation, threshold;
    // -1 is neither BST_CHECKED nor BST_UNCHECKED, so the check below also fails if the step never
    // ran.
    int gradient = -1;
    // Control texts have to be copied while the sheet is open. Capturing the locals by reference
    // works because RunPage returns after the sheet has closed.
    RunPage(page, {[&](HWND w) {
                       graph = user::Text(w, Editor::kGraphFontText);
                       equation = user::Text(w, Editor::kEquationFontText);
                       threshold = user::Text(w, Editor::kEmphasizeSize);
                       gradient = user::Checked(w, Editor::kGradientFill);
                   },
                   Press(IDCANCEL)});
    EXPECT_EQ(graph, L"Arial 16");
    EXPECT_EQ(equation, L"Courier New 12");
    EXPECT_EQ(threshold, L"65536");
    EXPECT_EQ(gradient, BST_CHECKED);
    // The fonts are members of the page and can be read after the sheet is gone. They hold the
    // reduced preview heights; full size at 96 dpi would be -21 for 16 points and -16 for 12.
    EXPECT_EQ(page.graphFont.lfHeight, -15);
    EXPECT_EQ(page.equationFont.lfHeight, -11);
    EXPECT_EQ(page.graphFont.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
}

TEST_F(EditorOptionsPage, ChosenFontsAndTheThresholdAreStoredOnOK) {
    // A face no machine has is shown and stored as it stands.
    Profile().WriteProfileString(kEditorSection, L"figurefontname", L"Nowhere Sans Pro");
    // The font that the scripted font dialog will hand back as the user's choice.
    LOGFONTW equation{};
    equation.lfHeight = -15;  // 11.3 points at 96 dpi
    std::wcscpy(equation.lfFaceName, L"Liberation Mono");
    Editor page;
    platform::ScriptedUiDriver driver;
    std::wstring graphText, equationText;
    // The steps run in this order: the first text is read before the font dialog opens, the second
    // after it has closed, and OK comes last so that it stores all the changes together.
    driver.Dialog(L"", {[&](HWND w) { graphText = user::Text(w, Editor::kGraphFontText); },
                        Press(Editor::kEquationFontButton),
                        [&](HWND w) { equationText = user::Text(w, Editor::kEquationFontText); },
                        Type(Editor::kEmphasizeSize, L"1000"), [](HWND w) { user::SetCheck(w, Editor::kGradientFill, 0); },
                        Press(IDOK)});
    // The answer to the font dialog that the equation font button opens. It is queued before the
    // run because the whole exchange takes place inside RunScripted.
    driver.Font(equation);
    EXPECT_EQ(page_sheet::RunScripted(&page, driver), IDOK);
    // Just the face name was seeded, so the size 16 is the default filled in beside a stored name.
    EXPECT_EQ(graphText, L"Nowhere Sans Pro 16");
    EXPECT_EQ(equationText, L"Liberation Mono 11");
    EXPECT_EQ(ProfileText(kEditorSection, L"figurefontname"), L"Nowhere Sans Pro");
    // This size was neither seeded nor edited: OK stores the values as shown, not just the changed
    // ones.
    EXPECT_EQ(ProfileInt(kEditorSection, L"figurefontsize"), 16);
    EXPECT_EQ(ProfileText(kEditorSection, L"fontname"), L"Liberation Mono");
    // The profile holds whole points: 15 pixels are 15 * 72 / 96 = 11.25 points, stored as 11.
    EXPECT_EQ(ProfileInt(kEditorSection, L"fontsize"), 11);
    EXPECT_EQ(ProfileInt(kEditorSection, L"emphasizeSize"), 1000);
    EXPECT_EQ(ProfileInt(kEditorSection, L"gradientFill"), 0);
    // The preview keeps the tenths that the profile drops. 113 gives 79 tenths, 10.53 pixels and
    // so -11, whereas the stored 11 points would give 77 tenths, 10.27 pixels and -10.
    EXPECT_EQ(page.equationFont.lfHeight, Editor::PreviewHeight(113, 96));
}

TEST_F(EditorOptionsPage, ACancelledFontDialogChangesNothing) {
    Editor page;
    platform::ScriptedUiDriver driver;
    std::wstring shown;
    driver.Dialog(L"", {Press(Editor::kGraphFontButton), [&](HWND w) { shown = user::Text(w, Editor::kGraphFontText); },
                        Press(IDOK)});
    // Answers the font dialog with Cancel, after which the page must still show and hold the font
    // it opened with.
    driver.CancelFont();
    EXPECT_EQ(page_sheet::RunScripted(&page, driver), IDOK);
    EXPECT_EQ(shown, L"Arial 16");
    EXPECT_EQ(page.graphFont.lfHeight, -15);
    // OK was pressed on the sheet itself, so the untouched defaults are written even though the
    // font dialog was cancelled.
    EXPECT_EQ(ProfileInt(kEditorSection, L"figurefontsize"), 16);
    EXPECT_EQ(ProfileText(kEditorSection, L"figurefontname"), L"Arial");
}

TEST_F(EditorOptionsPage, AThresholdPastTheRangeIsRefusedAndNothingStored) {
    Editor page;
    std::vector<platform::UiEvent> events;
    // 2147483647 is the largest int and one past the accepted range. The refused OK leaves the
    // sheet open, so the script needs Cancel to end the run, and the result is IDCANCEL.
    const INT_PTR result =
        RunPage(page, {Type(Editor::kEmphasizeSize, L"2147483647"), Press(IDOK), Press(IDCANCEL)}, 1, &events);
    EXPECT_EQ(result, IDCANCEL);
    const std::vector<std::wstring> texts = page_sheet::MessageTexts(events);
    // An assertion, because indexing texts[0] below needs the one message to be there.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"Please enter an integer between 0 and 2147483646.");
    EXPECT_EQ(ProfileInt(kEditorSection, L"emphasizeSize"), -12345);
}

TEST_F(EditorOptionsPage, RestoreDefaultPutsBackTheInitialValues) {
    // The stored values all differ from the defaults, so a control that Restore Default passed
    // over would show up below.
    Profile().WriteProfileInt(kEditorSection, L"figurefontsize", 20);
    Profile().WriteProfileString(kEditorSection, L"fontname", L"Liberation Mono");
    Profile().WriteProfileInt(kEditorSection, L"emphasizeSize", 7);
    Profile().WriteProfileInt(kEditorSection, L"gradientFill", 0);
    Editor page;
    std::wstring before, graph, equation, threshold;
    int gradient = -1;
    // The first step reads the text before the button is pressed, which proves that the stored
    // size 20 was loaded and then replaced.
    RunPage(page, {[&](HWND w) { before = user::Text(w, Editor::kGraphFontText); }, Press(Editor::kRestoreDefault),
                   [&](HWND w) {
                       graph = user::Text(w, Editor::kGraphFontText);
                       equation = user::Text(w, Editor::kEquationFontText);
                       threshold = user::Text(w, Editor::kEmphasizeSize);
                       gradient = user::Checked(w, Editor::kGradientFill);
                   },
                   Press(IDCANCEL)});
    EXPECT_EQ(before, L"Arial 20");
    EXPECT_EQ(graph, L"Arial 16");
    EXPECT_EQ(equation, L"Courier New 12");
    EXPECT_EQ(threshold, L"65536");
    EXPECT_EQ(gradient, BST_CHECKED);
}

TEST_F(EditorOptionsPage, HelpOpensTheOptionsTopic) {
    Editor page;
    std::vector<platform::UiEvent> events;
    RunPage(page, {Press(Editor::kHelp), Press(IDCANCEL)}, 0, &events);
    // The last ShellOpen event decides the result, and with no such event it stays false, so a
    // Help button that opens nothing fails the test.
    bool opened = false;
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::ShellOpen)
            opened = event.text == HelpTopicLocation(L"Editor/Using_Models/Options.htm", 6);
    EXPECT_TRUE(opened);
}

TEST_F(EditorOptionsPage, ThePreviewMatchesItsReference) {
    // The language is selected before the page is created, since the picture contains the page's
    // texts.
    SelectLanguageFromRegistry();
    Editor page;
    CBitmap image;
    // UpdateWindow carries out a pending paint at once, so the picture is taken of a painted
    // window. It has to be taken in a step, while the window exists.
    RunPage(page, {[&](HWND w) {
                       ::UpdateWindow(w);
                       EXPECT_TRUE(platform::RenderWindow(w, &image));
                   },
                   Press(IDCANCEL)});
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "editor_options_page.png"), 400));
}

// ---- Plots ----

using Plots = CPlotPropertiesPage;

TEST_F(PlotsOptionsPage, StoresTheThicknessAndTheInvertFlagForCurvesMadeAfterwards) {
    Plots page;
    std::wstring shown;
    int invert = -1;
    // The first step reads the defaults before anything is typed. Pressing the check box toggles
    // it, so the unchecked flag is stored as 1.
    RunPage(page, {[&](HWND w) {
                       shown = user::Text(w, Plots::kLineThickness);
                       invert = user::Checked(w, Plots::kInvertMouse);
                   },
                   Type(Plots::kLineThickness, L"7"), Press(Plots::kInvertMouse), Press(IDOK)});
    EXPECT_EQ(shown, L"1");
    EXPECT_EQ(invert, BST_UNCHECKED);
    EXPECT_EQ(ProfileInt(L"GraphPlot", L"CurveLineThickness"), 7);
    EXPECT_EQ(ProfileInt(L"GLPlot", L"InvertMouseMovement"), 1);
    // The curves read the application's profile: here an application of
    // the same key as the library's.
    CWinApp application(L"Veltra");
    // The registry key and profile name together decide the key path. They must match the
    // library's, or the curve would look for its thickness somewhere other than where the page
    // stored it.
    application.SetRegistryKey(L"Veltra");
    application.SetProfileName(L"version 4.6");
    // Constructing a CWinApp makes it the one AfxGetApp returns. Both conditions are asserted
    // because the curve check means nothing without them.
    ASSERT_EQ(AfxGetApp(), &application);
    ASSERT_EQ(application.ProfileKeyPath(), Profile().ProfileKeyPath());
    // Created after OK and after the application is set up, so that it can pick up the stored 7 in
    // place of the default 1.
    Curve curve(1);
    EXPECT_EQ(curve.GetLineThickness(), 7);
}

TEST_F(PlotsOptionsPage, ThicknessesOutsideOneToFiftyAreRefused) {
    // The values just past either end of the range. The first pass stores nothing, so the check
    // for an absent entry still holds in the second.
    for (const wchar_t* typed : {L"51", L"0"}) {
        Plots page;
        std::vector<platform::UiEvent> events;
        RunPage(page, {Type(Plots::kLineThickness, typed), Press(IDOK), Press(IDCANCEL)}, 1, &events);
        const std::vector<std::wstring> texts = page_sheet::MessageTexts(events);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], L"Please enter an integer between 1 and 50.");
        EXPECT_EQ(ProfileInt(L"GraphPlot", L"CurveLineThickness"), -12345);
    }
}

TEST_F(PlotsOptionsPage, TheSpinStopsAtItsEndsAndRestoreDefaultKeepsTheInvertFlag) {
    Profile().WriteProfileInt(L"GraphPlot", L"CurveLineThickness", 49);
    Plots page;
    std::wstring top, bottom, restored;
    int invert = -1;
    // Three steps up from 49 would reach 52 and stop at 50. Typing 2 then moves the starting
    // point: three steps down would reach -1 and stop at 1, whereas from 50 they would reach 47.
    RunPage(page, {[](HWND w) { user::Spin(w, Plots::kLineThicknessSpin, 3); },
                   [&](HWND w) { top = user::Text(w, Plots::kLineThickness); },
                   Type(Plots::kLineThickness, L"2"), [](HWND w) { user::Spin(w, Plots::kLineThicknessSpin, -3); },
                   [&](HWND w) { bottom = user::Text(w, Plots::kLineThickness); }, Press(Plots::kInvertMouse),
                   Press(Plots::kRestoreDefault),
                   [&](HWND w) {
                       restored = user::Text(w, Plots::kLineThickness);
                       invert = user::Checked(w, Plots::kInvertMouse);
                   },
                   Press(IDCANCEL)});
    EXPECT_EQ(top, L"50");
    EXPECT_EQ(bottom, L"1");
    EXPECT_EQ(restored, L"1");
    // The box was toggled on before Restore Default, so a button that also reset the flag would
    // leave it unchecked here.
    EXPECT_EQ(invert, BST_CHECKED);
}

// ---- Scripting interface ----

using Interface = CInterfacePropertiesPage;

// A configuration chain of the test's own: an empty program folder file and
// the user's file below the user folder.
struct ConfigurationChain {
    // Destroyed after the destructor's body has run, so the folders are reset before the directory
    // goes away.
    TempDir dir;
    ConfigurationChain() {
        // The empty struct supplies no settings, so what a page shows comes from the user's file
        // or from built-in defaults.
        dir.write("program/config.xml", "<?xml version=\"1.0\"?>\n<struct>\n</struct>\n");
        // The folder is created but not the file, which lets a test tell from the file's existence
        // whether a page wrote anything.
        fs::create_directories(dir.file("user"));
        ScriptingConfigurationFolders folders{platform::Utf8ToWide(dir.file("program")), L"",
                                              platform::Utf8ToWide(dir.file("user"))};
        SetScriptingConfigurationFolders(&folders);
    }
    // The folders are a global setting. Putting them back keeps later tests from reading this
    // chain's directory.
    ~ConfigurationChain() { SetScriptingConfigurationFolders(nullptr); }
    // Builds the path without creating anything. It must agree with the place where the page
    // saves, as the tests look for the result here.
    std::string UserFile() const { return dir.file("user/Brantwell Products B.V./Veltra/4.6/config.xml"); }
    // Wraps the members in tools, general, xmlrpcOptions, xrlServer and protocols, the same path
    // the Python reader walks down. The members go in as they are, so they must be well-formed
    // XML.
    void WriteUser(const std::string& protocolMembers) const {
        fs::create_directories(fs::path(UserFile()).parent_path());
        // The stream is a temporary, so the file is complete and closed at the end of this
        // statement, before a page opens it.
        std::ofstream(UserFile(), std::ios::binary)
            << "<?xml version=\"1.0\"?>\n<struct><member><name>tools</name><value><struct><member><name>general</name>"
               "<value><struct><member><name>xmlrpcOptions</name><value><struct><member><name>xrlServer</name><value>"
               "<struct><member><name>protocols</name><value><struct>"
            << protocolMembers << "</struct></value></member></struct></value></member></struct></value></member>"
                                  "</struct></value></member></struct></value></member></struct>\n";
    }
};

// The value is raw XML and is not escaped, so that calls can be nested: a struct's members are
// themselves results of this function.
std::string Member(const std::string& name, const std::string& value) {
    return "<member><name>" + name + "</name><value>" + value + "</value></member>";
}

// What Python's XML parser reads from the user's file: "protocol.key=type:value"
// lines of the protocols struct, in the file's order.
std::string PythonReadsProtocols(const std::string& file) {
    platform::ProcessOptions options;
    // With -c, Python puts the file name in sys.argv[1]. Its dicts keep insertion order, which is
    // why the lines follow the file. A value without a type element is printed under the tag
    // "value".
    options.arguments = {"/usr/bin/python3", "-c",
                         "import sys, xml.etree.ElementTree as ET\n"
                         "def members(node):\n"
                         "    return {m.find('name').text: m.find('value') for m in node.findall('member')}\n"
                         "s = ET.parse(sys.argv[1]).getroot()\n"
                         "for name in ('tools', 'general', 'xmlrpcOptions', 'xrlServer', 'protocols'):\n"
                         "    s = members(s)[name].find('struct')\n"
                         "for protocol, value in members(s).items():\n"
                         "    for key, v in members(value.find('struct')).items():\n"
                         "        typed = list(v)[0] if len(v) else v\n"
                         "        print(protocol + '.' + key + '=' + typed.tag + ':' + (typed.text or ''))\n",
                         file};
    const platform::ProcessResult result = platform::RunProcess(options, 30000);
    // Error output is appended so that a missing or malformed file shows Python's traceback in the
    // failed comparison.
    return result.output + result.errorOutput;
}

TEST(InterfaceOptionsPage, AnEmptyUserFileShowsTheServersDefaultsAndOKWritesThem) {
    ConfigurationChain chain;
    Interface page;
    std::map<int, std::wstring> texts;
    std::map<int, int> checks;
    std::wstring baud;
    // All controls are read before OK, so these are the values shown on opening and not ones the
    // page may have changed while saving.
    RunPage(page, {[&](HWND w) {
                       for (int id : {Interface::kHttpPort, Interface::kHttpConnections, Interface::kTcpPort,
                                      Interface::kTcpConnections, Interface::kSerialPort})
                           texts[id] = user::Text(w, id);
                       for (int id : {Interface::kHttpEnabled, Interface::kHttpLocalOnly, Interface::kTcpEnabled,
                                      Interface::kTcpLocalOnly, Interface::kSerialEnabled})
                           checks[id] = user::Checked(w, id);
                       baud = user::Text(w, Interface::kBaudRate);
                   },
                   Press(IDOK)});
    EXPECT_EQ(checks[Interface::kHttpEnabled], BST_CHECKED);
    EXPECT_EQ(checks[Interface::kTcpEnabled], BST_CHECKED);
    EXPECT_EQ(checks[Interface::kHttpLocalOnly], BST_CHECKED);
    EXPECT_EQ(checks[Interface::kTcpLocalOnly], BST_CHECKED);
    EXPECT_EQ(checks[Interface::kSerialEnabled], BST_UNCHECKED);
    EXPECT_EQ(texts[Interface::kHttpPort], L"5580");
    EXPECT_EQ(texts[Interface::kTcpPort], L"5520");
    EXPECT_EQ(texts[Interface::kHttpConnections], L"8");
    EXPECT_EQ(texts[Interface::kTcpConnections], L"8");
    EXPECT_EQ(texts[Interface::kSerialPort], L"1");
    EXPECT_EQ(baud, L"115200");
    // The whole output is compared, so an extra, missing or reordered member fails too. The serial
    // port shown as 1 is stored as the string COM1, while the other numbers stay integers.
    EXPECT_EQ(PythonReadsProtocols(chain.UserFile()),
              "http.enabled=boolean:1\nhttp.localhostOnly=boolean:1\nhttp.port=int:5580\n"
              "http.maxConnections=int:8\ntcp.enabled=boolean:1\ntcp.localhostOnly=boolean:1\ntcp.port=int:5520\n"
              "tcp.maxConnections=int:8\nserial.enabled=boolean:0\nserial.port=string:COM1\nserial.baud=int:115200\n");

    // A model reading its settings now has scripting on, local only.
    host::HostModel host(L"scripted");
    Model& model = *GetModelFromIndex(host.Index());
    // Read after OK has written the file and while the chain is alive, since the folders point to
    // it.
    model.Settings().ReadApplicationSettings();
    EXPECT_EQ(model.Settings().GetScriptingEnabled(), 1);
    ASSERT_NE(model.Settings().GetScriptingSettings(), nullptr);
    // Starts as false, so that true can only come from the settings. The settings begin at the
    // xrlServer struct, hence a path that starts with protocols.
    bool localOnly = false;
    EXPECT_TRUE(const_cast<xrlStruct*>(model.Settings().GetScriptingSettings())
                    ->GetBoolean(L"protocols.http.localhostOnly", &localOnly));
    EXPECT_TRUE(localOnly);
}

// The page writes the protocols only: the server's other settings (its
// output folder) still come from the program folder's file.
TEST(InterfaceOptionsPage, TheServerKeepsTheDefaultsTheUserFileLacks) {
    ConfigurationChain chain;
    // Replaces the empty program file with one that sets paths.store beside the place where
    // protocols go. The user's file will hold the same xrlServer struct without paths.
    chain.dir.write("program/config.xml",
                    "<?xml version=\"1.0\"?>\n<struct>" +
                        Member("tools",
                               "<struct>" +
                                   Member("general",
                                          "<struct>" +
                                              Member("xmlrpcOptions",
                                                     "<struct>" +
                                                         Member("xrlServer",
                                                                "<struct>" +
                                                                    Member("paths", "<struct>" +
                                                                                        Member("store",
                                                                                               "<string>kept</string>") +
                                                                                        "</struct>") +
                                                                    "</struct>") +
                                                         "</struct>") +
                                              "</struct>") +
                                   "</struct>") +
                        "</struct>\n");
    Interface page;
    RunPage(page, {Press(IDOK)});
    host::HostModel host(L"scripted");
    Model& model = *GetModelFromIndex(host.Index());
    model.Settings().ReadApplicationSettings();
    auto* settings = const_cast<xrlStruct*>(model.Settings().GetScriptingSettings());
    ASSERT_NE(settings, nullptr);
    // Asserted before use, because building a std::wstring from a null pointer is undefined.
    ASSERT_NE(settings->GetStringPtr(L"paths.store"), nullptr);
    EXPECT_EQ(std::wstring(settings->GetStringPtr(L"paths.store")), L"kept");
    int port = 0;
    // The port comes from what OK wrote and the path above from the program file, so the two
    // structs are merged member by member and neither replaces the other.
    EXPECT_TRUE(settings->GetInteger(L"protocols.http.port", &port));
    EXPECT_EQ(port, 5580);
}

TEST(InterfaceOptionsPage, StoredValuesAreShownAndAnUnlistedBaudRateBecomes115200) {
    ConfigurationChain chain;
    // HTTP is off but has a port, and the serial port is on with a baud rate the page does not
    // list.
    chain.WriteUser(Member("http", "<struct>" + Member("enabled", "<boolean>0</boolean>") +
                                       Member("port", "<int>8080</int>") + "</struct>") +
                    Member("serial", "<struct>" + Member("enabled", "<boolean>1</boolean>") +
                                         Member("port", "<string>COM3</string>") +
                                         Member("baud", "<int>14400</int>") + "</struct>"));
    Interface page;
    std::wstring port, serial, baud;
    // Each starts as the opposite of what is expected, so a step that did not run cannot pass.
    bool httpPortEnabled = true, baudEnabled = false;
    RunPage(page, {[&](HWND w) {
                       port = user::Text(w, Interface::kHttpPort);
                       serial = user::Text(w, Interface::kSerialPort);
                       baud = user::Text(w, Interface::kBaudRate);
                       httpPortEnabled = user::IsEnabled(w, Interface::kHttpPort);
                       baudEnabled = user::IsEnabled(w, Interface::kBaudRate);
                   },
                   Press(IDOK)});
    EXPECT_EQ(port, L"8080");
    EXPECT_EQ(serial, L"3");
    EXPECT_EQ(baud, L"115200");
    EXPECT_FALSE(httpPortEnabled);
    EXPECT_TRUE(baudEnabled);
    // HTTP's port is greyed but still written back as 8080. COM3 is shown as 3 and turned into
    // COM3 again, and the replaced baud rate is what gets stored.
    const std::string read = PythonReadsProtocols(chain.UserFile());
    EXPECT_NE(read.find("http.enabled=boolean:0\n"), std::string::npos) << read;
    EXPECT_NE(read.find("http.port=int:8080\n"), std::string::npos) << read;
    EXPECT_NE(read.find("serial.port=string:COM3\n"), std::string::npos) << read;
    EXPECT_NE(read.find("serial.baud=int:115200\n"), std::string::npos) << read;
}

TEST(InterfaceOptionsPage, ADevicePathStaysUntilTheNumberIsEdited) {
    // Without an edit, OK must write the device path back unchanged, although it is not of the COM
    // form. With 4 typed, the path gives way to COM4.
    for (bool edit : {false, true}) {
        ConfigurationChain chain;
        chain.WriteUser(Member("serial", "<struct>" + Member("port", "<string>/dev/ttyUSB0</string>") + "</struct>"));
        Interface page;
        // The file has no enabled member and the serial port is off by default, so this press
        // turns it on before the port is typed.
        std::vector<Step> steps = {Press(Interface::kSerialEnabled)};
        if (edit) steps.push_back(Type(Interface::kSerialPort, L"4"));
        steps.push_back(Press(IDOK));
        RunPage(page, steps);
        const std::string read = PythonReadsProtocols(chain.UserFile());
        EXPECT_NE(read.find(edit ? "serial.port=string:COM4\n" : "serial.port=string:/dev/ttyUSB0\n"),
                  std::string::npos)
            << read;
    }
}

TEST(InterfaceOptionsPage, TurningATransportOffGreysItsControlsAndKeepsTheirValues) {
    ConfigurationChain chain;
    Interface page;
    std::map<int, bool> enabled;
    // The port is typed while HTTP is still on; the next press turns HTTP off and greys the field,
    // and OK must store 6000 all the same.
    RunPage(page, {Type(Interface::kHttpPort, L"6000"), Press(Interface::kHttpEnabled),
                   [&](HWND w) {
                       for (int id : {Interface::kHttpPort, Interface::kHttpConnections, Interface::kHttpLocalOnly,
                                      3123, 3125, 3126, Interface::kTcpPort})
                           enabled[id] = user::IsEnabled(w, id);
                   },
                   Press(IDOK)});
    for (int id : {Interface::kHttpPort, Interface::kHttpConnections, Interface::kHttpLocalOnly, 3123, 3125, 3126})
        EXPECT_FALSE(enabled[id]) << id;
    // TCP is on by default and must stay usable: switching HTTP off affects HTTP's own controls.
    EXPECT_TRUE(enabled[Interface::kTcpPort]);
    const std::string read = PythonReadsProtocols(chain.UserFile());
    EXPECT_NE(read.find("http.enabled=boolean:0\n"), std::string::npos) << read;
    EXPECT_NE(read.find("http.port=int:6000\n"), std::string::npos) << read;
}

TEST(InterfaceOptionsPage, OutOfRangeNumbersAreRefused) {
    struct Case {
        int control;
        const wchar_t* typed;
        const wchar_t* message;
    };
    // 65536 is one past the highest port. Zero is refused for connections, whose range starts at
    // 1, while the range for ports includes it.
    const Case cases[] = {
        {Interface::kHttpPort, L"65536", L"Please enter an integer between 0 and 65535."},
        {Interface::kTcpConnections, L"0", L"Please enter an integer between 1 and 1024."},
    };
    for (const Case& c : cases) {
        // A new chain for each case, so the user's file is absent at the start and its absence at
        // the end shows that nothing was written.
        ConfigurationChain chain;
        Interface page;
        std::vector<platform::UiEvent> events;
        RunPage(page, {Type(c.control, c.typed), Press(IDOK), Press(IDCANCEL)}, 1, &events);
        const std::vector<std::wstring> texts = page_sheet::MessageTexts(events);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], c.message);
        EXPECT_FALSE(fs::exists(chain.UserFile()));
    }
}

// ---- Cancel ----

TEST_F(OptionPages, CancelLeavesTheProfileAndTheConfigurationUnchanged) {
    ConfigurationChain chain;
    // Without this the file would not exist and there would be no bytes to compare at the end.
    chain.WriteUser(Member("tcp", "<struct>" + Member("port", "<int>7000</int>") + "</struct>"));
    // Every section exists already, so that reading creates nothing.
    Profile().WriteProfileInt(kEditorSection, L"emphasizeSize", 9);
    Profile().WriteProfileInt(L"GraphPlot", L"CurveLineThickness", 3);
    Profile().WriteProfileInt(L"GLPlot", L"InvertMouseMovement", 0);
    Profile().WriteProfileString(L"tools\\code generation", L"targetDescriptionFile", L"/t/a.ini");
    // Both snapshots are taken after the seeding and before the first page opens, so any
    // difference at the end comes from the pages.
    const std::map<std::string, std::string> profile = ProfileFiles();
    const std::string configuration = ReadFileBytes(chain.UserFile());
    {
        Editor page;
        // The page is really changed before Cancel, first by Restore Default and then by typing,
        // since cancelling an untouched page would prove little.
        RunPage(page, {Press(Editor::kRestoreDefault), Type(Editor::kEmphasizeSize, L"5"), Press(IDCANCEL)});
    }
    {
        Plots page;
        RunPage(page, {Type(Plots::kLineThickness, L"9"), Press(Plots::kInvertMouse), Press(IDCANCEL)});
    }
    {
        Interface page;
        RunPage(page, {Press(Interface::kTcpEnabled), Type(Interface::kHttpPort, L"1"), Press(IDCANCEL)});
    }
    {
        CPathsPropertiesPage page;
        platform::ScriptedUiDriver driver;
        // The button opens a second dialog, which the next script handles. Its deletion is
        // confirmed with OK there, yet cancelling the page afterwards must still discard it.
        driver.Dialog(L"", {Press(CPathsPropertiesPage::kCCodePaths), Press(IDCANCEL)});
        driver.Dialog(L"", {Press(CPathsDialog::kDelete), Press(IDOK)});
        EXPECT_EQ(page_sheet::RunScripted(&page, driver), IDCANCEL);
    }
    // Compares file names as well as contents, so a newly created profile file would also fail the
    // test.
    EXPECT_EQ(ProfileFiles(), profile);
    EXPECT_EQ(ReadFileBytes(chain.UserFile()), configuration);
}

}  // namespace
