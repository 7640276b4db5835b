// The additional code dialog run modally on a record made from a model with
// two ports, as a person runs it: each section's text shown with CR LF and
// read back with a line feed after every line (long lines and "]]>"
// whole), the model written on OK in full and left alone on Cancel, the
// ports edited through the ports dialog, the tabs, the layout when resized,
// the boxes' colour and tips, the icon, and the picture.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "PendulumFixture.h"
#include "multibody/AddAdditionalPortDialog.h"
#include "multibody/AdditionalCodeData.h"
#include "multibody/AdditionalCodeDialog.h"
#include "multibody/AdditionalPortsDialog.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/ExternalPort.h"
#include "platform/commctrl.h"
#include "platform/format.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "scene/GLManager.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "testing/scene/SceneTestWindow.h"

namespace user = platform::user;

namespace {

using Code = CAdditionalCodeDialog;
using Step = platform::ScriptedUiDriver::Step;

// The texts of the model's five sections, in tab order.
using Texts = std::vector<std::wstring>;

std::wstring Wide(const MyString& text) { return text.Text(); }

Texts ModelTexts(const BodyEditor& model) {
    MyString v, p, i, n, f;
    model.GetAdditionalVariables(v);
    model.GetAdditionalParameters(p);
    model.GetAdditionalInitialEquations(i);
    model.GetAdditionalNormalEquations(n);
    model.GetAdditionalFinalEquations(f);
    return {Wide(v), Wide(p), Wide(i), Wide(n), Wide(f)};
}

void SetModelTexts(BodyEditor& model, const Texts& texts) {
    model.SetAdditionalVariables(MyString(texts[0].c_str()));
    model.SetAdditionalParameters(MyString(texts[1].c_str()));
    model.SetAdditionalInitialEquations(MyString(texts[2].c_str()));
    model.SetAdditionalNormalEquations(MyString(texts[3].c_str()));
    model.SetAdditionalFinalEquations(MyString(texts[4].c_str()));
}

// The submodel's declarations of the additional ports and their
// restrictions, as the generated submodel writes them.
std::vector<std::wstring> Declarations(BodyEditor& model) {
    std::vector<std::wstring> lines;
    MyArray<ExternalPort*>& ports = model.GetAdditionalPorts();
    for (int i = 0; i < ports.GetCount(); ++i) {
        MyString line;
        ports[i]->AppendPortType(line);
        lines.push_back(Wide(line));
    }
    for (int i = 0; i < ports.GetCount(); ++i) {
        MyString line;
        if (ports[i]->AppendCausality(line)) lines.push_back(Wide(line));
    }
    return lines;
}

// A model with two additional ports.
struct TwoPortModel {
    TwoPortModel() {
        auto* u = new ExternalPort();
        u->SetName(MyString(L"u"));
        u->SetIsInput(1);
        u->SetQuantity(MyString(L"Length"));
        u->SetUnit(MyString(L"m"));
        auto* force = new ExternalPort();
        force->SetName(MyString(L"force"));
        force->SetPortType(1);
        force->SetSize(3, 1);
        force->SetPortCausality(2);
        MyArray<ExternalPort*> ports;
        ports.Add(u);
        ports.Add(force);
        model.AddAdditionalPorts(ports);
        delete u;
        delete force;
    }
    BodyEditor model;
};

// The box of each section as its object.
COXEdit* Box(HWND d, int index) {
    return dynamic_cast<COXEdit*>(CWnd::FromHandlePermanent(user::Control(d, Code::kSectionBoxes[index])));
}

std::wstring BoxText(HWND d, int index) {
    HWND box = GetDlgItem(d, Code::kSectionBoxes[index]);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::vector<int> VisibleBoxes(HWND d) {
    std::vector<int> visible;
    for (int i = 0; i < Code::kSectionCount; ++i)
        if (IsWindowVisible(GetDlgItem(d, Code::kSectionBoxes[i]))) visible.push_back(i);
    return visible;
}

RECT ControlRect(HWND d, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(d, id), &r);
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int RunCode(Code& dialog, platform::ScriptedUiDriver& driver) {
    platform::UiDriverScope scope(&driver);
    const int result = static_cast<int>(dialog.DoModal());
    for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
    EXPECT_TRUE(driver.Finished());
    return result;
}

Step Press(int id) {
    return [id](HWND d) { EXPECT_TRUE(user::Click(d, id)) << id; };
}

// Types into a section's box, its tab chosen first.
Step Type(int section, std::wstring text) {
    return [section, text](HWND d) {
        EXPECT_TRUE(user::SelectTab(d, Code::kTabs, section));
        EXPECT_TRUE(user::SetText(d, Code::kSectionBoxes[section], text));
    };
}

// The model section of the document written and read into a fresh model.
void RoundTrip(BodyEditor& from, BodyEditor& to) {
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, L"BodyEditor", depth);
    from.WriteXML(out, depth);
    AppendXmlEndTag(out, L"BodyEditor", depth);
    XMLDocument document;
    ASSERT_EQ(document.LoadString(out.Text()), 1);
    const XMLSection* section = document.FindSection(L"BodyEditor");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(to.ReadXML(&document, section, true), 1);
}

// An editing interface with a window and a scene, whose model the dialog
// edits.
struct Editor {
    Editor() {
        auto* window = new scene_test::TestGLWindow(editor.GetGLManager(), 400, 300);
        editor.SetWindow(editor.GetGLManager()->FindWindow(window));
        editor.CreateScene();
    }
    BodyEditor& Model() { return *editor.GetModel(); }
    std::wstring Document() {
        MyString text;
        editor.WriteDocumentText(text);
        return text.Text();
    }
    BodyEditorInterface editor;
};

}  // namespace

// Each stored text as its box shows it and as OK stores it back: a line end
// after every line, CR LF and CR read as line ends, empty lines kept, an
// empty section empty, a typed last empty line kept, a 5000-character line
// and "]]>" whole.
TEST(AdditionalCodeDialog, TextsComeBackWithALineFeedAfterEveryLine) {
    const std::wstring longLine = L"x = " + std::wstring(4995, L'1') + L";";
    ASSERT_EQ(longLine.size(), 5000u);
    const struct Case {
        const char* what;
        std::wstring stored, shown;
        std::wstring typed;  // empty: the box is left as it is
        std::wstring back;
    } cases[] = {
        {"one line", L"a", L"a", L"", L"a\n"},
        {"lines", L"a\nb\n", L"a\r\nb", L"", L"a\nb\n"},
        {"CR LF pairs", L"a\r\nb\r\n", L"a\r\nb", L"", L"a\nb\n"},
        {"CR", L"a\rb", L"a\r\nb", L"", L"a\nb\n"},
        {"empty line", L"a\n\nb\n", L"a\r\n\r\nb", L"", L"a\n\nb\n"},
        {"empty", L"", L"", L"", L""},
        {"typed", L"", L"", L"a", L"a\n"},
        {"typed empty last line", L"", L"", L"a\n", L"a\n\n"},
        {"typed lines", L"old\n", L"old", L"k = 1;\nm = 2;", L"k = 1;\nm = 2;\n"},
        {"long line", longLine + L"\n" + longLine, longLine + L"\r\n" + longLine, L"",
         longLine + L"\n" + longLine + L"\n"},
        {"CDATA end", L"s = \"]]>\";\n", L"s = \"]]>\";", L"", L"s = \"]]>\";\n"},
    };
    for (const Case& c : cases) {
        for (int section = 0; section < Code::kSectionCount; ++section) {
            SCOPED_TRACE(testing::Message() << c.what << ", section " << section);
            TwoPortModel fixture;
            Texts texts(Code::kSectionCount, L"");
            texts[static_cast<size_t>(section)] = c.stored;
            SetModelTexts(fixture.model, texts);
            AdditionalCodeData record(fixture.model);
            Code dialog(&record);
            std::vector<std::wstring> shown;
            std::vector<Step> steps = {[&](HWND d) {
                for (int i = 0; i < Code::kSectionCount; ++i) shown.push_back(BoxText(d, i));
            }};
            if (!c.typed.empty()) steps.push_back(Type(section, c.typed));
            steps.push_back(Press(IDOK));
            platform::ScriptedUiDriver driver;
            driver.Dialog(L"", steps);
            EXPECT_EQ(RunCode(dialog, driver), IDOK);
            Texts shownExpected(Code::kSectionCount, L"");
            shownExpected[static_cast<size_t>(section)] = c.shown;
            EXPECT_EQ(shown, shownExpected);
            Texts back(Code::kSectionCount, L"");
            back[static_cast<size_t>(section)] = c.back;
            EXPECT_EQ(ModelTexts(fixture.model), back);
            // The document's model section keeps them whole.
            BodyEditor reread;
            RoundTrip(fixture.model, reread);
            EXPECT_EQ(ModelTexts(reread), back);
        }
    }
}

// Through the whole chain on the model with two ports: Edit opens the ports
// dialog on the record's ports; a port added there and confirmed shows in
// the code dialog's list; OK writes all five texts and the whole port list
// into the model (copies, the record's emptied), and the submodel's
// declarations follow. OK without edits still rewrites the model.
TEST(AdditionalCodeDialog, OkWritesTheTextsAndThePortsIntoTheModel) {
    TwoPortModel fixture;
    SetModelTexts(fixture.model, {L"real v;\n", L"", L"v = 0;\n", L"", L""});
    AdditionalCodeData record(fixture.model);
    Code dialog(&record);
    std::vector<std::vector<std::wstring>> lists;
    const auto list = [&](HWND d) {
        std::vector<std::wstring> rows;
        for (int r = 0; r < user::ListRowCount(d, Code::kList); ++r)
            rows.push_back(user::ListItemText(d, Code::kList, r, 0) + L"|" + user::ListItemText(d, Code::kList, r, 1) +
                           L"|" + user::ListItemText(d, Code::kList, r, 2));
        lists.push_back(rows);
    };
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {list, Press(Code::kEditPorts), list, Type(3, L"v = u;"), Press(IDOK)})
        .Dialog(L"Additional Ports", {Press(CAdditionalPortsDialog::kAdd), Press(IDOK)})
        .Dialog(L"Add Port", {[](HWND d) { user::SetText(d, CAddAdditionalPortDialog::kName, L"y"); },
                              Press(CAddAdditionalPortDialog::kInteger), Press(CAddAdditionalPortDialog::kMatrix),
                              [](HWND d) { user::SetText(d, CAddAdditionalPortDialog::kColumns, L"3"); },
                              Press(IDOK)});
    EXPECT_EQ(RunCode(dialog, driver), IDOK);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], (std::vector<std::wstring>{L"u|Signal|real", L"force|Iconic Diagram|real"}));
    EXPECT_EQ(lists[1], (std::vector<std::wstring>{L"u|Signal|real", L"force|Iconic Diagram|real", L"y|Signal|integer"}));
    EXPECT_EQ(ModelTexts(fixture.model), (Texts{L"real v;\n", L"", L"v = 0;\n", L"v = u;\n", L""}));
    EXPECT_EQ(Declarations(fixture.model),
              (std::vector<std::wstring>{L"signal real in u{Length,m};", L"power psi out force [3];",
                                         L"signal integer out y [1,3];", L"causality fixed in force;"}));
    EXPECT_EQ(record.ports.GetCount(), 0);

    // Unchanged and confirmed: the same texts and ports again.
    AdditionalCodeData again(fixture.model);
    Code second(&again);
    platform::ScriptedUiDriver ok;
    ok.Dialog(L"", {Press(IDOK)});
    EXPECT_EQ(RunCode(second, ok), IDOK);
    ASSERT_EQ(fixture.model.GetAdditionalPorts().GetCount(), 3);
    EXPECT_EQ(Declarations(fixture.model).size(), 4u);
    EXPECT_EQ(ModelTexts(fixture.model), (Texts{L"real v;\n", L"", L"v = 0;\n", L"v = u;\n", L""}));
}

// Cancel, after ports were added, edited and deleted and the ports dialog
// confirmed and after texts were typed, leaves the model as it was; the
// record holds the confirmed ports (its maker decides what to take). A
// ports dialog cancelled leaves the record too.
TEST(AdditionalCodeDialog, CancelLeavesTheModel) {
    TwoPortModel fixture;
    SetModelTexts(fixture.model, {L"real v;\n", L"", L"", L"", L""});
    AdditionalCodeData record(fixture.model);
    Code dialog(&record);
    platform::ScriptedUiDriver driver;
    driver
        .Dialog(L"", {Press(Code::kEditPorts), Press(Code::kEditPorts), Type(0, L"changed"), Press(IDCANCEL)})
        .Dialog(L"Additional Ports",
                {Press(CAdditionalPortsDialog::kAdd), [](HWND d) { user::ClickListItem(d, CAdditionalPortsDialog::kList, 0); },
                 Press(CAdditionalPortsDialog::kEdit), Press(CAdditionalPortsDialog::kDelete), Press(IDOK)})
        .Dialog(L"Add Port", {Press(IDOK)})
        .Dialog(L"Add Port", {[](HWND d) { user::SetText(d, CAddAdditionalPortDialog::kName, L"w"); }, Press(IDOK)})
        .Dialog(L"Additional Ports", {Press(CAdditionalPortsDialog::kDelete), Press(IDCANCEL)});
    EXPECT_EQ(RunCode(dialog, driver), IDCANCEL);
    EXPECT_EQ(ModelTexts(fixture.model), (Texts{L"real v;\n", L"", L"", L"", L""}));
    EXPECT_EQ(Declarations(fixture.model), (std::vector<std::wstring>{L"signal real in u{Length,m};",
                                                                      L"power psi out force [3];",
                                                                      L"causality fixed in force;"}));
    ASSERT_EQ(record.ports.GetCount(), 2);
    EXPECT_EQ(Wide(record.ports[0]->GetName()), L"force");
    EXPECT_EQ(Wide(record.ports[1]->GetName()), L"newPort");
}

// A record made from five texts and a port list (as a mask library makes
// it): OK reads the boxes into it and writes nothing else, its ports kept;
// the given list is copied, not taken.
TEST(AdditionalCodeDialog, ARecordFromTextsIsTheOnlyResult) {
    TwoPortModel fixture;
    AdditionalCodeData record(MyString(L"a"), MyString(L""), MyString(L"i = 1;"), MyString(L"n\r\nm"), MyString(L""),
                              fixture.model.GetAdditionalPorts());
    EXPECT_EQ(record.GetModel(), nullptr);
    ASSERT_EQ(record.ports.GetCount(), 2);
    EXPECT_NE(record.ports[0], fixture.model.GetAdditionalPorts()[0]);
    EXPECT_FALSE(record.ApplyToModel());
    Code dialog(&record);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {Press(IDOK)});
    EXPECT_EQ(RunCode(dialog, driver), IDOK);
    EXPECT_EQ(Wide(record.variables), L"a\n");
    EXPECT_EQ(Wide(record.parameters), L"");
    EXPECT_EQ(Wide(record.initialCode), L"i = 1;\n");
    EXPECT_EQ(Wide(record.normalCode), L"n\nm\n");
    EXPECT_EQ(Wide(record.finalCode), L"");
    EXPECT_EQ(record.ports.GetCount(), 2);
    EXPECT_EQ(ModelTexts(fixture.model), Texts(Code::kSectionCount, L""));
}

// Only Variables shows at opening; every tab choice leaves exactly its own
// box visible. The boxes are blue with their tips, the tabs and the list's
// columns carry their texts, and the icon is the program's.
TEST(AdditionalCodeDialog, TabsShowOneBoxEach) {
    TwoPortModel fixture;
    AdditionalCodeData record(fixture.model);
    Code dialog(&record);
    std::vector<std::vector<int>> visible;
    std::vector<std::wstring> tips, tabs, headers;
    std::vector<COLORREF> colours;
    LRESULT icon = 0;
    std::wstring caption = L"?";
    platform::ScriptedUiDriver driver;
    std::vector<Step> steps = {[&](HWND d) {
        visible.push_back(VisibleBoxes(d));
        for (int i = 0; i < Code::kSectionCount; ++i) {
            COXEdit* box = Box(d, i);
            ASSERT_NE(box, nullptr);
            tips.push_back(box->GetToolTipText());
            colours.push_back(box->GetTextColor());
            EXPECT_NE(GetWindowLongPtrW(box->GetSafeHwnd(), GWL_STYLE) & ES_WANTRETURN, 0);
        }
        HWND tab = user::Control(d, Code::kTabs);
        for (int i = 0; i < SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0); ++i) {
            wchar_t text[64] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 64;
            SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            tabs.push_back(text);
        }
        HWND list = user::Control(d, Code::kList);
        for (int column = 0; column < 3; ++column) {
            wchar_t text[64] = {};
            LVCOLUMNW info{};
            info.mask = LVCF_TEXT;
            info.pszText = text;
            info.cchTextMax = 64;
            SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
            headers.push_back(text);
        }
        icon = SendMessageW(d, WM_GETICON, ICON_BIG, 0);
        wchar_t title[32] = L"?";
        GetWindowTextW(d, title, 32);
        caption = title;
    }};
    for (int tab : {3, 1, 4, 0, 2, 2, 0})
        steps.push_back([&, tab](HWND d) {
            EXPECT_TRUE(user::SelectTab(d, Code::kTabs, tab));
            visible.push_back(VisibleBoxes(d));
            EXPECT_EQ(visible.back(), std::vector<int>{tab});
        });
    steps.push_back(Press(IDCANCEL));
    driver.Dialog(L"", steps);
    EXPECT_EQ(RunCode(dialog, driver), IDCANCEL);
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible[0], std::vector<int>{0});
    EXPECT_EQ(tips, (std::vector<std::wstring>{L"Variable Declarations", L"Parameter Declarations", L"Initial Code",
                                               L"Normal Code", L"Final Code"}));
    EXPECT_EQ(colours, std::vector<COLORREF>(Code::kSectionCount, RGB(0, 0, 255)));
    EXPECT_EQ(tabs, (std::vector<std::wstring>{L"Variables", L"Parameters", L"Initial Code", L"Normal Code",
                                               L"Final Code"}));
    EXPECT_EQ(headers, (std::vector<std::wstring>{L"Name", L"Kind", L"Enumerate Type"}));
    EXPECT_NE(icon, 0) << "icon 10128 of the program";
    EXPECT_EQ(caption, L"");

    // Without an icon in the look, none.
    AdditionalCodeData plain(fixture.model);
    Code without(&plain);
    without.look.icon = 0;
    platform::ScriptedUiDriver none;
    none.Dialog(L"", {[&](HWND d) { icon = SendMessageW(d, WM_GETICON, ICON_BIG, 0); }, Press(IDCANCEL)});
    EXPECT_EQ(RunCode(without, none), IDCANCEL);
    EXPECT_EQ(icon, 0);
}

// Resized, the controls follow the layout table: the "Code" group's top at
// 30 % of the client height, the boxes filling the tab area, OK and Cancel
// in the corner; the window cannot become smaller than 400 x 500. The
// dialog at its template size matches its reference picture.
TEST(AdditionalCodeDialog, TheLayoutFollowsTheSize) {
    TwoPortModel fixture;
    SetModelTexts(fixture.model, {L"real v;\nreal w;\n", L"", L"", L"", L""});
    AdditionalCodeData record(fixture.model);
    Code dialog(&record);
    const auto check = [](HWND d) {
        RECT client{};
        GetClientRect(d, &client);
        const int cx = client.right, cy = client.bottom;
        const RECT ports = ControlRect(d, Code::kPortsGroup), code = ControlRect(d, Code::kCodeGroup),
                   list = ControlRect(d, Code::kList), edit = ControlRect(d, Code::kEditPorts),
                   tabs = ControlRect(d, Code::kTabs), ok = ControlRect(d, IDOK), cancel = ControlRect(d, IDCANCEL);
        EXPECT_NEAR(code.top, cy * 0.3, 1.0);
        EXPECT_EQ(code.left, 10);
        EXPECT_EQ(code.right, cx - 10);
        EXPECT_EQ(code.bottom, cancel.top - 5);
        EXPECT_EQ(cancel.right, cx - 10);
        EXPECT_EQ(cancel.bottom, cy - 10);
        EXPECT_EQ(ok.right, cancel.left - 10);
        EXPECT_EQ(ok.bottom, cancel.bottom);
        EXPECT_EQ(ports.left, 10);
        EXPECT_EQ(ports.top, 10);
        EXPECT_EQ(ports.right, cx - 10);
        EXPECT_EQ(ports.bottom, code.top - 5);
        EXPECT_EQ(edit.right, ports.right - 10);
        EXPECT_EQ(edit.bottom, ports.bottom - 10);
        EXPECT_EQ(list.left, ports.left + 10);
        EXPECT_EQ(list.top, ports.top + 15);
        EXPECT_EQ(list.bottom, ports.bottom - 10);
        EXPECT_EQ(list.right, edit.left - 10);
        EXPECT_EQ(tabs.left, code.left + 10);
        EXPECT_EQ(tabs.top, code.top + 15);
        EXPECT_EQ(tabs.right, code.right - 10);
        EXPECT_EQ(tabs.bottom, code.bottom - 10);
        for (int id : Code::kSectionBoxes) {
            const RECT box = ControlRect(d, id);
            EXPECT_EQ(box.left, tabs.left + 10) << id;
            EXPECT_EQ(box.top, tabs.top + 30) << id;
            EXPECT_EQ(box.right, tabs.right - 10) << id;
            EXPECT_EQ(box.bottom, tabs.bottom - 10) << id;
        }
    };
    RECT window{};
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[&](HWND d) {
                            GetWindowRect(d, &window);
                            check(d);
                            CBitmap image;
                            ASSERT_TRUE(platform::RenderWindow(d, &image));
                            const CSize size = image.GetSize();
                            EXPECT_TRUE(image_compare::MatchesReference(
                                image, testing_support::TestDataFile(__FILE__, "additional_code.png"),
                                size.cx * size.cy / 100));
                        },
                        [&](HWND d) {
                            user::Resize(d, window.right - window.left + 230, window.bottom - window.top + 170);
                            check(d);
                            user::SelectTab(d, Code::kTabs, 4);
                            check(d);
                        },
                        [&](HWND d) {
                            user::Resize(d, 399, 499);
                            RECT now{};
                            GetWindowRect(d, &now);
                            EXPECT_EQ(now.right - now.left, Code::kMinWidth);
                            EXPECT_EQ(now.bottom - now.top, Code::kMinHeight);
                            check(d);
                        },
                        Press(IDCANCEL)});
    EXPECT_EQ(RunCode(dialog, driver), IDCANCEL);
    EXPECT_GE(window.right - window.left, Code::kMinWidth);
    EXPECT_GE(window.bottom - window.top, Code::kMinHeight);
}

// What OK stores survives the document: a 5000-character line, "]]>" and an
// empty line between others come back from the document text and from its
// file into a fresh editor, which writes the same text again.
TEST(AdditionalCodeDialog, TheStoredTextsSurviveTheDocument) {
    const std::wstring longLine = L"y = " + std::wstring(4995, L'2') + L";";
    ASSERT_EQ(longLine.size(), 5000u);
    Editor source;
    ASSERT_NE(source.editor.GetModel(), nullptr);
    {
        TwoPortModel ports;
        source.Model().AddAdditionalPorts(ports.model.GetAdditionalPorts());
    }
    AdditionalCodeData record(source.Model());
    Code dialog(&record);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {Type(0, L"real y;"), Type(1, L"string s = \"]]>\";"), Type(3, longLine + L"\n\nz = y;"),
                        Type(4, L"// a ]]> b ]]]]>"), Press(IDOK)});
    EXPECT_EQ(RunCode(dialog, driver), IDOK);
    const Texts stored = {L"real y;\n", L"string s = \"]]>\";\n", L"", longLine + L"\n\nz = y;\n",
                          L"// a ]]> b ]]]]>\n"};
    EXPECT_EQ(ModelTexts(source.Model()), stored);

    const std::wstring text = source.Document();
    EXPECT_NE(text.find(longLine), std::wstring::npos);
    Editor copy;
    XMLDocument document;
    ASSERT_TRUE(document.LoadString(text.c_str()));
    ASSERT_EQ(copy.editor.ReadDocument(&document, 1, nullptr), 1);
    EXPECT_EQ(ModelTexts(copy.Model()), stored);
    EXPECT_EQ(Declarations(copy.Model()), Declarations(source.Model()));
    EXPECT_EQ(copy.Document(), text);

    testing_support::TempDir dir;
    const std::wstring path = platform::Utf8ToWide(dir.file("code.gyx"));
    ASSERT_EQ(source.editor.WriteDocumentFile(path.c_str()), 1);
    Editor loaded;
    ASSERT_EQ(loaded.editor.LoadDocument(path.c_str()), 1);
    EXPECT_EQ(ModelTexts(loaded.Model()), stored);
}

namespace {

// The lines of the generated submodel's type section from "  ports" on
// (the pendulum has no ports of its own: the declarations are the
// additional ports', unindented as they are written); the whole text in
// `text`.
std::vector<std::wstring> GeneratedPortLines(BodyEditor& model, std::wstring& text) {
    MyString output;
    EXPECT_EQ(model.CreateHierarchy(0), 1);
    EXPECT_EQ(model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 4.6), 1);
    text = output.GetString() ? output.GetString() : L"";
    std::vector<std::wstring> lines;
    bool inside = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring line = text.substr(start, end - start);
        start = end + 1;
        if (line == L"  ports") inside = true;
        if (inside && (line == L"end;" || line.rfind(L"  icon", 0) == 0)) break;
        if (inside) lines.push_back(line);
    }
    return lines;
}

// A port as "name kind/type in|out rows x columns causality".
std::wstring PortOf(const ExternalPort& p) {
    return platform::FormatW(L"%s %d/%d %s %dx%d c%d", p.GetName().Text(), p.GetPortType(), p.GetEnumType(),
                             p.GetIsInput() ? L"in" : L"out", p.GetNrRows(), p.GetNrColumns(), p.GetPortCausality());
}

std::vector<std::wstring> PortsOf(BodyEditor& model) {
    std::vector<std::wstring> out;
    MyArray<ExternalPort*>& ports = model.GetAdditionalPorts();
    for (int i = 0; i < ports.GetCount(); ++i) out.push_back(PortOf(*ports[i]));
    return out;
}

using Ports = CAdditionalPortsDialog;
using AddPort = CAddAdditionalPortDialog;
constexpr const wchar_t* kPortsTitle = L"Additional Ports";
constexpr const wchar_t* kAddTitle = L"Add Port";

Step Row(int row) {
    return [row](HWND d) { EXPECT_TRUE(user::ClickListItem(d, Ports::kList, row)); };
}

Step Set(int id, std::wstring text) {
    return [id, text](HWND d) { EXPECT_TRUE(user::SetText(d, id, text)); };
}

}  // namespace

// From the Tools command's dialog through the ports dialog and the add-port
// dialog to the generated submodel, on the pendulum with the two ports u
// and force: each case's driver actions, the model's ports afterwards and
// the submodel's port declarations; the code texts typed appear in the
// submodel as typed.
TEST(AdditionalCodeDialog, ThroughTheDialogsToTheGeneratedSubmodel) {
    const std::wstring longLine = L"z = " + std::wstring(4995, L'3') + L";";
    const std::vector<std::wstring> original = {L"u 0/0 in 1x1 c0", L"force 1/0 out 3x1 c2"};
    const std::vector<std::wstring> originalLines = {L"  ports", L"signal real in u{Length,m};",
                                                     L"power psi out force [3];", L"  restrictions",
                                                     L"    causality fixed in force;"};
    const struct Case {
        const char* what;
        std::function<void(platform::ScriptedUiDriver&)> script;
        int result;
        std::vector<std::wstring> ports, lines;
        std::vector<std::wstring> boxes = {};      // message boxes shown, "caption: text"
        std::vector<std::wstring> generated = {};  // texts the submodel holds verbatim
    } cases[] = {
        {"two adds",
         [](platform::ScriptedUiDriver& driver) {
             driver.Dialog(L"", {Press(Code::kEditPorts), Press(IDOK)})
                 .Dialog(kPortsTitle, {Press(Ports::kAdd), Press(Ports::kAdd), Press(IDOK)})
                 .Dialog(kAddTitle, {Press(IDOK)})
                 .Dialog(kAddTitle, {Press(AddPort::kInput), Press(IDOK)});
         },
         IDOK,
         {L"u 0/0 in 1x1 c0", L"force 1/0 out 3x1 c2", L"newPort 0/0 out 1x1 c0", L"newPort1 0/0 in 1x1 c0"},
         {L"  ports", L"signal real in u{Length,m};", L"power psi out force [3];",
          L"signal real out newPort;", L"signal real in newPort1;", L"  restrictions",
          L"    causality fixed in force;"}},
        {"a duplicate refused, then a name differing in case",
         [](platform::ScriptedUiDriver& driver) {
             driver.Dialog(L"", {Press(Code::kEditPorts), Press(IDOK)})
                 .Dialog(kPortsTitle, {Press(Ports::kAdd), Press(IDOK)})
                 .Dialog(kAddTitle, {Set(AddPort::kName, L"force"), Press(IDOK),
                                     [](HWND d) { EXPECT_TRUE(IsWindowVisible(d)); }, Set(AddPort::kName, L"Force"),
                                     Press(AddPort::kBoolean), Press(IDOK)})
                 .MessageBox(IDOK);
         },
         IDOK,
         {L"u 0/0 in 1x1 c0", L"force 1/0 out 3x1 c2", L"Force 0/2 out 1x1 c0"},
         {L"  ports", L"signal real in u{Length,m};", L"power psi out force [3];",
          L"signal boolean out Force;", L"  restrictions", L"    causality fixed in force;"},
         {L"Gyrant Editor: The name \"force\" is already in use"}},
        {"an edit to a bond-graph matrix with its causality",
         [](platform::ScriptedUiDriver& driver) {
             driver.Dialog(L"", {Press(Code::kEditPorts), Press(IDOK)})
                 .Dialog(kPortsTitle, {Row(1), Press(Ports::kEdit), Press(IDOK)})
                 .Dialog(kAddTitle, {Press(AddPort::kBondGraph), Set(AddPort::kRows, L"2"),
                                     Set(AddPort::kColumns, L"3"),
                                     [](HWND d) { EXPECT_TRUE(user::SelectComboItem(d, AddPort::kCausality, 3)); },
                                     Press(IDOK)});
         },
         IDOK,
         {L"u 0/0 in 1x1 c0", L"force 2/0 out 2x3 c3"},
         {L"  ports", L"signal real in u{Length,m};", L"power out force [2,3];", L"  restrictions",
          L"    causality preferred out force;"}},
        {"a typed causality keeps the edited port's",
         [](platform::ScriptedUiDriver& driver) {
             driver.Dialog(L"", {Press(Code::kEditPorts), Press(IDOK)})
                 .Dialog(kPortsTitle, {Row(1), Press(Ports::kEdit), Press(IDOK)})
                 .Dialog(kAddTitle, {Set(AddPort::kCausality, L"typed"), Press(AddPort::kInput), Press(IDOK)});
         },
         IDOK, {L"u 0/0 in 1x1 c0", L"force 1/0 in 3x1 c2"},
         {L"  ports", L"signal real in u{Length,m};", L"power psi in force [3];", L"  restrictions",
          L"    causality fixed in force;"}},
        {"the last row deleted",
         [](platform::ScriptedUiDriver& driver) {
             driver.Dialog(L"", {Press(Code::kEditPorts), Press(IDOK)})
                 .Dialog(kPortsTitle, {Row(1), Press(Ports::kDelete), Press(IDOK)});
         },
         IDOK, {L"u 0/0 in 1x1 c0"}, {L"  ports", L"signal real in u{Length,m};"}},
        {"ports confirmed, the code dialog cancelled",
         [](platform::ScriptedUiDriver& driver) {
             driver.Dialog(L"", {Press(Code::kEditPorts), Type(3, L"changed"), Press(IDCANCEL)})
                 .Dialog(kPortsTitle, {Press(Ports::kDelete), Press(Ports::kDelete), Press(Ports::kAdd), Press(IDOK)})
                 .Dialog(kAddTitle, {Press(IDOK)});
         },
         IDCANCEL, original, originalLines},
        {"the ports dialog cancelled after adds, edits and deletes",
         [](platform::ScriptedUiDriver& driver) {
             driver.Dialog(L"", {Press(Code::kEditPorts), Press(IDOK)})
                 .Dialog(kPortsTitle, {Press(Ports::kAdd), Row(0), Press(Ports::kEdit), Row(1), Press(Ports::kDelete),
                                       Press(IDCANCEL)})
                 .Dialog(kAddTitle, {Press(IDOK)})
                 .Dialog(kAddTitle, {Set(AddPort::kName, L"v"), Press(IDOK)});
         },
         IDOK, original, originalLines},
        {"code texts with a long line and a CDATA end",
         [longLine](platform::ScriptedUiDriver& driver) {
             driver.Dialog(L"", {Type(0, L"real z;"), Type(3, longLine + L"\r\n\r\ns = \"]]>\";"),
                                 Type(4, L"// ]]]]>"), Press(IDOK)});
         },
         IDOK, original, originalLines, {},
         {L"real z;", longLine + L"\n\ns = \"]]>\";\n", L"// ]]]]>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog_test::Pendulum pendulum;
        pendulum.model.AddAdditionalPorts(TwoPortModel().model.GetAdditionalPorts());
        AdditionalCodeData record(pendulum.model);
        Code dialog(&record);
        platform::ScriptedUiDriver driver;
        c.script(driver);
        EXPECT_EQ(RunCode(dialog, driver), c.result);
        std::vector<std::wstring> boxes;
        for (const platform::UiEvent& e : driver.Events())
            if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e.caption + L": " + e.text);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(PortsOf(pendulum.model), c.ports);
        std::wstring text;
        EXPECT_EQ(GeneratedPortLines(pendulum.model, text), c.lines) << platform::WideToUtf8(text.substr(0, 600));
        for (const std::wstring& part : c.generated)
            EXPECT_NE(text.find(part), std::wstring::npos) << platform::WideToUtf8(part.substr(0, 40));
    }
}
