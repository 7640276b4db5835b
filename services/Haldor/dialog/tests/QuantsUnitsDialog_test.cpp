// The units editor as its caller runs it: Haldor.so loaded by path and its
// export shown modally, used through the UI driver (the tree, the pages,
// Add, Remove, renaming in place, Find, the colour and the File menu), the
// files it writes read back with the simulator library's reader; then the
// simulator library's export, which loads the editor from its own folder,
// and a copy of the simulator library without the editor beside it; the
// layout at two sizes and the pictures of its pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "host/HostStrings.h"
#include "platform/commdlg.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/treectrl.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "platform/wnd.h"
#include "testing/ChildProcess.h"
#include "testing/DialogTextFit.h"
#include "testing/DialogLayoutCheck.h"
#include "testing/ImageCompare.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;
using Kind = platform::UiEvent::Kind;

// Runs the editor modally under a scripted driver and judges it mainly by the files it saves. A
// test queues steps (what a person does) and answers (to message boxes and dialogs) in an
// EditorScript; Run hands both to a driver, shows the editor and collects the events. The saved
// file is then loaded through ReadBack and compared. The fixture class loads the library once and
// gives each test its own folder with a copy of the units file. Steps run while the dialog is up,
// so their checks see the live controls, and the checks on files come after it has closed.
constexpr const wchar_t* kEditorCaption = L"Veltra Domains, Quantities and Units Editor";
// The tests reach the controls by these numbers, so they have to equal the ids the dialog itself
// uses; a changed id shows up here as a control that is not found.
constexpr int kTree = 1000, kAdd = 1021, kRemove = 1022, kFindField = 1008, kFind = 1030;
constexpr int kDescription = 1003, kEffort = 1005, kFlow = 1010, kColor = 1020, kMechanical = 1009;
constexpr int kVariableName = 1004, kSISymbol = 1031, kUnitList = 1024, kUnitSymbol = 1032, kUnitAdd = 1025,
              kUnitEdit = 1026, kUnitRemove = 1034;
constexpr int kUnitQuantity = 1035, kSymbol = 1039, kMultiplication = 1040, kMultiplicationLabel = 1041;
// These are menu commands, not controls: Command sends them to the dialog as WM_COMMAND.
constexpr UINT kNew = 57600, kOpen = 57601, kExit = 57602, kSave = 57603;

std::string Fixture(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }
std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

// Binary mode keeps each \r\n as written, which the check of the colour line and the comparisons
// of untouched files depend on. A file that cannot be opened gives an empty string, not an error.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

HWND Tree(HWND d) { return user::Control(d, kTree); }
HTREEITEM Item(HWND d, const std::vector<std::wstring>& path) { return user::FindTreeItem(d, kTree, path); }
// TVGN_CARET asks for the selected item; the result is null when nothing is selected.
HTREEITEM Selected(HWND d) {
    return reinterpret_cast<HTREEITEM>(::SendMessageW(Tree(d), TVM_GETNEXTITEM, TVGN_CARET, 0));
}
// A null item gives an empty text, so a comparison with a missing item fails with a readable
// message instead of reaching the tree with a null handle.
std::wstring ItemText(HWND d, HTREEITEM item) {
    auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(Tree(d)));
    return item && tree ? std::wstring(tree->GetItemText(item).GetString()) : L"";
}
// The texts of an item's children, in order (null: the roots).
std::vector<std::wstring> Children(HWND d, HTREEITEM parent) {
    // The parent decides where the walk starts, and the siblings follow in tree order. Because
    // null means the roots, an Item() lookup that finds nothing makes this list the three roots
    // and not an empty vector.
    auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(Tree(d)));
    std::vector<std::wstring> out;
    for (HTREEITEM i = parent ? tree->GetChildItem(parent) : tree->GetRootItem(); i; i = tree->GetNextSiblingItem(i))
        out.push_back(tree->GetItemText(i).GetString());
    return out;
}
HTREEITEM Parent(HWND d, HTREEITEM item) {
    auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(Tree(d)));
    return tree && item ? tree->GetParentItem(item) : nullptr;
}
// SendMessage returns only after the command's handler has ended, with every box and file dialog
// it opened already closed. The answers to them therefore have to be queued before the editor
// runs. A zero high word and a null control handle mark the message as a menu command.
void Command(HWND d, UINT id) { ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
// A missing item is recorded here with the last part of its path. The callers wrap the call in
// ASSERT_TRUE, so that a step ends there and does not go on with the wrong page shown.
bool Select(HWND d, const std::vector<std::wstring>& path) {
    HTREEITEM item = Item(d, path);
    EXPECT_NE(item, nullptr) << platform::WideToUtf8(path.back());
    return item && user::SelectTreeItem(d, kTree, item);
}
// The label being edited: its text, empty when none is.
std::wstring EditedLabel(HWND d) {
    // OnAdd starts the edit itself, so right after a click on Add this is the edit control over
    // the new item's label; null means that no label is being edited.
    HWND edit = reinterpret_cast<HWND>(::SendMessageW(Tree(d), TVM_GETEDITCONTROL, 0, 0));
    if (!edit) return L"";
    wchar_t text[256] = {};
    ::GetWindowTextW(edit, text, 256);
    return text;
}
// Types into the label being edited and presses Enter.
void FinishLabel(HWND d, const std::wstring& text) {
    // The FALSE passed with TVM_ENDEDITLABELNOW means "do not cancel": the text reaches
    // OnEndLabelEdit as it does after Enter, and is trimmed and checked there.
    HWND edit = reinterpret_cast<HWND>(::SendMessageW(Tree(d), TVM_GETEDITCONTROL, 0, 0));
    // A fatal assertion leaves this function alone; the step that called it goes on with its next
    // line.
    ASSERT_NE(edit, nullptr);
    ::SetWindowTextW(edit, text.c_str());
    ::SendMessageW(Tree(d), TVM_ENDEDITLABELNOW, FALSE, 0);
}
// True says that the edit was carried out, not that the name was accepted: the cases with refused
// names expect true as well and then look for the old item. False means above all that the path
// leads to no item.
bool Rename(HWND d, const std::vector<std::wstring>& path, const std::wstring& text) {
    HTREEITEM item = Item(d, path);
    return item && user::EditTreeLabel(d, kTree, item, text);
}

// One run of the editor: the steps a person takes, and the message boxes
// and file dialogs they answer, in the order they appear.
class EditorScript {
public:
    // Steps and answers go into two separate lists. The place of an Answer in the chain shows the
    // reader which step it belongs to, but the driver gets no such link: what counts is that the
    // answers stand in the order in which the boxes and dialogs open.
    EditorScript& Do(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    EditorScript& Answer(int button) {
        // The driver exists only inside Run, so an answer is kept as a function that is applied to
        // it there. This also keeps boxes, file dialogs and colours in one common order.
        answers_.push_back([button](platform::ScriptedUiDriver& d) { d.MessageBox(button); });
        return *this;
    }
    EditorScript& Choose(const std::string& path) {
        answers_.push_back([path](platform::ScriptedUiDriver& d) { d.File(Wide(path)); });
        return *this;
    }
    EditorScript& CancelFile() {
        answers_.push_back([](platform::ScriptedUiDriver& d) { d.CancelFile(); });
        return *this;
    }
    EditorScript& PickColor(COLORREF color) {
        answers_.push_back([color](platform::ScriptedUiDriver& d) { d.Color(color); });
        return *this;
    }
    // File > Open, "No" to saving first, the file chosen.
    EditorScript& Open(const std::string& path) {
        // OnOpen asks about saving before it shows its file dialog, so the No has to be queued
        // ahead of the path.
        return Do([](HWND d) { Command(d, kOpen); }).Answer(IDNO).Choose(path);
    }
    // File > Save under the path (a new file: no question).
    EditorScript& SaveAs(const std::string& path) { return Do([](HWND d) { Command(d, kSave); }).Choose(path); }
    // The two ways out differ in their result: Escape ends in OnCancel and the run gives 0, Exit
    // ends in CDialog::OnOK and gives 1. A test that changes its last step has to change the
    // expected result too.
    EditorScript& EscapeWithNo() { return Do([](HWND d) { user::PressKey(d, VK_ESCAPE); }).Answer(IDNO); }
    EditorScript& ExitWithNo() { return Do([](HWND d) { Command(d, kExit); }).Answer(IDNO); }

    // Runs the editor through `show`; the result, with the driver's events
    // kept and every expectation checked as used.
    int Run(const std::function<int()>& show) {
        // Each run has a driver of its own, so that no answer left over from one run can serve the
        // next.
        platform::ScriptedUiDriver driver;
        driver.Dialog(kEditorCaption, steps_);
        // The answers are applied in the order they were queued, and before the editor is shown,
        // because show() returns only when the dialog has closed.
        for (const auto& answer : answers_) answer(driver);
        int result;
        {
            // The driver is in force only within this block. It is taken out again before its
            // events and problems are read, and before it is destroyed.
            platform::UiDriverScope scope(&driver);
            result = show();
        }
        // The driver goes away with this function, so its events are copied to the member where
        // MessageTexts finds them.
        events = driver.Events();
        // Problems are added as non-fatal failures: the result is still returned and the caller
        // can check the files as well.
        for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
        EXPECT_TRUE(driver.Finished());
        return result;
    }
    // The texts of the message boxes shown, in order.
    std::vector<std::wstring> MessageTexts() const {
        // This is meaningful only after Run, which fills events; before that the list is empty.
        // File dialogs and other events are left out, so the positions count message boxes alone.
        std::vector<std::wstring> out;
        for (const platform::UiEvent& e : events)
            if (e.kind == Kind::MessageBox) out.push_back(e.text);
        return out;
    }

    std::vector<platform::UiEvent> events;

private:
    std::vector<Step> steps_;
    std::vector<std::function<void(platform::ScriptedUiDriver&)>> answers_;
};

// A units file read back with the simulator library's reader.
struct ReadBack {
    // Load is called in the body and not in the initialiser list, because its callback appends to
    // messages, which is declared after table and must be constructed first. The reader's messages
    // are kept so that a test can report them; the tests expect loaded to be 1 for a file that
    // reads.
    explicit ReadBack(const std::string& path) : table(MyString(Wide(path).c_str())) {
        loaded = table.Load([this](const std::wstring& text) { messages.push_back(text); });
    }
    // The three lookups return pointers into table, valid as long as this ReadBack lives, and null
    // where there is no such entry. Checks compare these pointers to see that two references mean
    // the same object, which works only within one ReadBack.
    Domain* FindDomain(const wchar_t* name) const { return table.FindDomain(MyString(name)); }
    Quantity* FindQuantity(const wchar_t* name) const { return table.FindQuantity(MyString(name)); }
    Unit* FindUnit(const wchar_t* name) const { return table.FindUnitByName(MyString(name)); }
    // Every domain of the table is listed in table order, sub-domains among the others: in the
    // fixture Fine belongs to Coarse and still stands before it.
    std::vector<std::wstring> DomainNames() const {
        std::vector<std::wstring> out;
        for (int i = 0; i < table.GetDomainCount(); ++i) {
            MyString name;
            table.GetDomain(i)->GetName(name);
            out.push_back(name.Text());
        }
        return out;
    }
    // The quantity's own name comes first and its aliases follow. An unknown quantity gives an
    // empty list.
    std::vector<std::wstring> QuantityNames(const wchar_t* quantity) const {
        std::vector<std::wstring> out;
        if (const Quantity* q = FindQuantity(quantity))
            for (int i = 0; i < q->GetNames().GetCount(); ++i) out.push_back(q->GetNames()[i]->Text());
        return out;
    }
    QuantitiesAndUnits table;
    std::vector<std::wstring> messages;
    int loaded = 0;
};

// The library is loaded once for the whole suite, while the folder and the two paths are made anew
// for each test. A test can therefore overwrite or remove its files without touching another's.
class UnitsEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module = testing_support::LoadModuleBesideTests("Haldor.so"); }
    static void TearDownTestSuite() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }
    void SetUp() override {
        // A load that failed shows up here, in each test, and not in SetUpTestSuite. A fatal
        // failure in SetUp keeps the test's body from running, so no test calls through a null
        // pointer.
        ASSERT_NE(module, nullptr);
        show = testing_support::ModuleExport<int (*)()>(module, "ShowQuantitiesUnitDialog");
        ASSERT_NE(show, nullptr);
        fixture = temp.path() + "/units.ini";
        // The editor opens this copy, never the file in the source tree, so a save that went to
        // the wrong place could not damage the test data.
        std::filesystem::copy_file(Fixture("units.ini"), fixture);
        // The file is only named here and not created. SaveTable's dialog asks before it replaces
        // an existing file, so SaveAs works without a further answer only while there is none.
        saved = temp.path() + "/saved.ini";
    }
    int Run(EditorScript& script) { return script.Run(show); }

    static HMODULE module;
    // This points into the loaded library and must not be called after TearDownTestSuite has freed
    // it.
    int (*show)() = nullptr;
    testing_support::TempDir temp;
    std::string fixture, saved;
};

HMODULE UnitsEditor::module = nullptr;

// The editor's texts fit their controls in the dialogs' font: the domain
// page's check boxes whole ("Mechanical Domain" 97 pixels beside its box in
// 102), the description's label with its colon ("Description :", 62 pixels).
TEST_F(UnitsEditor, EveryTextOfTheTemplateFitsItsControl) {
    // The count comes first because a module in which no template is found would have no misfits
    // to report either.
    ASSERT_EQ(dialog_text_fit::TemplatesOf(module).size(), 1u);
    const auto misfits = dialog_text_fit::MisfitsOf(module);
    EXPECT_TRUE(misfits.empty()) << dialog_text_fit::Describe(misfits);
}

// Each row: what the person does after opening the fixture, then what the
// table holds when saved (and the message boxes seen on the way).
struct EditCase {
    const char* name;
    // The script passed in has already opened the fixture, and the loop at the end adds the save
    // and the Escape. A case supplies only what lies between them, answers included.
    std::function<void(EditorScript&)> steps;
    std::vector<std::wstring> messages;  // after "Do you wish to save first?" of Open
    std::function<void(const ReadBack&)> check;
};

// Each case is a run of its own on the same fixture and saves elsewhere, so the order of the cases
// does not matter. A new case needs its steps, the exact texts of the boxes it causes and a check
// of the saved table.
TEST_F(UnitsEditor, EditsOfTheTreeAndThePagesLandInTheSavedFile) {
    // These have to match the editor's texts letter for letter, since the lists of messages are
    // compared for equality.
    const std::wstring invalid = L"This name is invalid", present = L"This name is already present or reserved";
    const std::vector<EditCase> cases = {
        {"Add on a domain makes a sub-domain, named in place",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                 // The selected domain becomes the super domain of the new one. Electric has no
                 // other sub-domain in the fixture, so NewDomain is expected as its only child.
                 ASSERT_TRUE(Select(d, {L"Domains", L"Electric"}));
                 ASSERT_TRUE(user::Click(d, kAdd));
                 EXPECT_EQ(EditedLabel(d), L"NewDomain");
                 EXPECT_EQ(Children(d, Item(d, {L"Domains", L"Electric"})), std::vector<std::wstring>{L"NewDomain"});
                 FinishLabel(d, L"Magnetic");
             });
         },
         {},
         [](const ReadBack& r) {
             ASSERT_NE(r.FindDomain(L"Magnetic"), nullptr);
             EXPECT_EQ(r.FindDomain(L"Magnetic")->GetSuperDomain(), r.FindDomain(L"Electric"));
         }},
        {"Add on the root Domains makes a top domain",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                 // A root's item carries no object. NewDomain therefore gets a null selection and
                 // sets no super domain, and the new entry lands directly under the root.
                 ASSERT_TRUE(Select(d, {L"Domains"}));
                 ASSERT_TRUE(user::Click(d, kAdd));
                 EXPECT_EQ(EditedLabel(d), L"NewDomain");
                 EXPECT_EQ(Children(d, Item(d, {L"Domains"})).back(), L"NewDomain");
                 FinishLabel(d, L"Thermal");
             });
         },
         {},
         [](const ReadBack& r) {
             ASSERT_NE(r.FindDomain(L"Thermal"), nullptr);
             EXPECT_EQ(r.FindDomain(L"Thermal")->GetSuperDomain(), nullptr);
         }},
        // A renamed domain keeps its key: two new domains renamed in turn
        // are two domains in the file, not one read twice.
        {"Two new domains named in turn both stay",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                 ASSERT_TRUE(Select(d, {L"Domains"}));
                 ASSERT_TRUE(user::Click(d, kAdd));
                 FinishLabel(d, L"Magnetic");
                 EXPECT_TRUE(user::SetText(d, kDescription, L"north and south"));
                 ASSERT_TRUE(Select(d, {L"Domains"}));
                 // The first domain is called Magnetic now but still has the key NewDomain.
                 // FindByName finds that key, so the loop in NewDomain moves on to NewDomain1 for
                 // this one, while the label offered for editing is NewDomain again.
                 ASSERT_TRUE(user::Click(d, kAdd));
                 EXPECT_EQ(EditedLabel(d), L"NewDomain");
                 FinishLabel(d, L"Thermal");
                 EXPECT_TRUE(user::SetCheck(d, kMechanical, BST_CHECKED));
                 ASSERT_TRUE(Select(d, {L"Domains", L"Electric"}));
             });
         },
         {},
         [](const ReadBack& r) {
             EXPECT_EQ(r.DomainNames(), (std::vector<std::wstring>{L"Electric", L"Fine", L"Coarse", L"Translation",
                                                                    L"Magnetic", L"Thermal"}));
             ASSERT_NE(r.FindDomain(L"Thermal"), nullptr);
             // Each of the two has a value that the other lacks, a description here and the
             // mechanical flag there. Had both been read from one section of the file, they would
             // come back alike, and the names alone would not show it.
             EXPECT_STREQ(r.FindDomain(L"Magnetic")->GetDescription().Text(), L"north and south");
             EXPECT_EQ(r.FindDomain(L"Magnetic")->GetIsMechanical(), 0);
             EXPECT_TRUE(r.FindDomain(L"Thermal")->GetDescription().IsEmpty());
             EXPECT_EQ(r.FindDomain(L"Thermal")->GetIsMechanical(), 1);
         }},
        {"Add on an alias makes an alias of its quantity",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                 // An alias's item carries the quantity itself, so Add on it calls AddAlias on
                 // Velocity. The new name goes to the end, after speed and pace.
                 ASSERT_TRUE(Select(d, {L"Quantities", L"Velocity", L"pace"}));
                 ASSERT_TRUE(user::Click(d, kAdd));
                 EXPECT_EQ(EditedLabel(d), L"NewAlias");
                 FinishLabel(d, L"rate");
             });
         },
         {},
         [](const ReadBack& r) {
             EXPECT_EQ(r.QuantityNames(L"Velocity"), (std::vector<std::wstring>{L"Velocity", L"speed", L"pace", L"rate"}));
         }},
        {"Add on a unit makes a unit of its quantity; a removed domain leaves its sub-domains at the top",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                  // NewUnit takes over the quantity of the selected unit, which makes the new one
                  // a unit of Voltage without a visit to its page.
                  ASSERT_TRUE(Select(d, {L"Units", L"volt"}));
                  ASSERT_TRUE(user::Click(d, kAdd));
                  EXPECT_EQ(EditedLabel(d), L"newunit");
                  FinishLabel(d, L"kilovolt");
                  ASSERT_TRUE(Select(d, {L"Domains", L"Coarse"}));
                  ASSERT_TRUE(user::Click(d, kRemove));
              })
                 .Answer(IDYES)
                 .Do([](HWND d) {
                     EXPECT_EQ(Children(d, Item(d, {L"Domains"})),
                               (std::vector<std::wstring>{L"Electric", L"Fine", L"Translation"}));
                     // OnRemove notes the text of the parent item before the entry goes and gives
                     // it to RebuildTree, so the selection ends on the root and not on a removed
                     // object.
                     EXPECT_EQ(ItemText(d, Selected(d)), L"Domains");
                 });
         },
         {L"Really remove domain Coarse ?"},
         [](const ReadBack& r) {
             ASSERT_NE(r.FindUnit(L"kilovolt"), nullptr);
             EXPECT_EQ(r.FindUnit(L"kilovolt")->GetQuantity(), r.FindQuantity(L"Voltage"));
             EXPECT_EQ(r.DomainNames(), (std::vector<std::wstring>{L"Electric", L"Fine", L"Translation"}));
             EXPECT_EQ(r.FindDomain(L"Fine")->GetSuperDomain(), nullptr);
         }},
        {"A name with a digit is invalid, another quantity's name in other case is taken, own case is accepted",
         [](EditorScript& s) {
             s.Do([](HWND d) { EXPECT_TRUE(Rename(d, {L"Quantities", L"Length"}, L"Length2")); })
                 .Answer(IDOK)
                 .Do([](HWND d) {
                     EXPECT_NE(Item(d, {L"Quantities", L"Length"}), nullptr);
                     // Names are shared between the kinds of entry and compared without regard to
                     // case: a unit may not take FORCE because there is a quantity Force. In the
                     // next step SPEED is refused for Current because speed is an alias of
                     // Velocity.
                     EXPECT_TRUE(Rename(d, {L"Units", L"metre"}, L"FORCE"));
                 })
                 .Answer(IDOK)
                 .Do([](HWND d) {
                     EXPECT_NE(Item(d, {L"Units", L"metre"}), nullptr);
                     EXPECT_TRUE(Rename(d, {L"Quantities", L"Current"}, L"SPEED"));
                 })
                 .Answer(IDOK)
                 .Do([](HWND d) {
                     // The only entry that answers to "length" is the one being renamed, so
                     // changing just the case of its name is no clash and brings no box.
                     EXPECT_TRUE(Rename(d, {L"Quantities", L"Length"}, L"length"));
                     EXPECT_NE(Item(d, {L"Quantities", L"length"}), nullptr);
                     // An empty text makes OnEndLabelEdit return before the check of the name. No
                     // box appears, which is why three messages are expected for the five renames.
                     EXPECT_TRUE(Rename(d, {L"Quantities", L"Current"}, L""));
                     EXPECT_NE(Item(d, {L"Quantities", L"Current"}), nullptr);
                 });
         },
         {invalid, present, present},
         [](const ReadBack& r) {
             EXPECT_EQ(r.QuantityNames(L"length"), std::vector<std::wstring>{L"length"});
             ASSERT_NE(r.FindUnit(L"metre"), nullptr);
             // The unit was never edited, yet it still leads to the renamed quantity: the
             // references of units follow a rename as those of domains do.
             EXPECT_EQ(r.FindUnit(L"metre")->GetQuantity(), r.FindQuantity(L"length"));
             EXPECT_EQ(r.QuantityNames(L"Current"), std::vector<std::wstring>{L"Current"});
         }},
        // The file keeps no blanks at either end of a name: a name of
        // blanks alone is no name, and one with blanks around another's
        // name is that name.
        {"Blanks around a new name are not part of it",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                  // Nothing but blanks leaves an empty name after trimming, and the edit is
                  // dropped without a box; there is no answer queued for it.
                  EXPECT_TRUE(Rename(d, {L"Quantities", L"Current"}, L"   "));
                  EXPECT_NE(Item(d, {L"Quantities", L"Current"}), nullptr);
                  // In " Force " the first character that is no blank is at 1 and the last at 5,
                  // so five characters are kept: "Force". That name is taken, hence the one
                  // message of this case.
                  EXPECT_TRUE(Rename(d, {L"Quantities", L"Length"}, L" Force "));
              })
                 .Answer(IDOK)
                 .Do([](HWND d) {
                     EXPECT_NE(Item(d, {L"Quantities", L"Length"}), nullptr);
                     // The trimmed name "meter" differs from what was typed, so the edit is not
                     // accepted as such, which would put the blanks into the label. The item gets
                     // its text from SetItemText instead, and the lookup below finds it without
                     // blanks.
                     EXPECT_TRUE(Rename(d, {L"Units", L"metre"}, L"  meter "));
                     EXPECT_NE(Item(d, {L"Units", L"meter"}), nullptr);
                 });
         },
         {present},
         [](const ReadBack& r) {
             EXPECT_EQ(r.QuantityNames(L"Current"), std::vector<std::wstring>{L"Current"});
             EXPECT_EQ(r.FindUnit(L"ampere")->GetQuantity(), r.FindQuantity(L"Current"));
             EXPECT_EQ(r.QuantityNames(L"Length"), std::vector<std::wstring>{L"Length"});
             ASSERT_NE(r.FindUnit(L"meter"), nullptr);
             EXPECT_EQ(r.FindUnit(L"meter")->GetQuantity(), r.FindQuantity(L"Length"));
             // The count shows that no quantity was dropped by an empty line in the file and none
             // was merged with another of the same name.
             EXPECT_EQ(r.table.GetQuantityCount(), 5);
         }},
        // A rename fills the quantity combos anew; the page shown keeps
        // what it showed and what was typed on it.
        {"A domain renamed where it is shown keeps its quantities",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                 ASSERT_TRUE(Select(d, {L"Domains", L"Electric"}));
                 EXPECT_TRUE(user::SetText(d, kDescription, L"charges moving"));
                 EXPECT_TRUE(Rename(d, {L"Domains", L"Electric"}, L"Electrical"));
                 // The rename empties the combos and fills them anew. The two names are here again
                 // only because the page was stored before that and loaded after it.
                 EXPECT_EQ(user::Text(d, kEffort), L"Voltage");
                 EXPECT_EQ(user::Text(d, kFlow), L"Current");
                 EXPECT_EQ(user::Text(d, kDescription), L"charges moving");
                 // Leaving the page stores what it shows and coming back loads it. Had the combos
                 // stayed blank after the rename, this round trip would have taken the quantities
                 // away from the domain.
                 ASSERT_TRUE(Select(d, {L"Domains", L"Translation"}));
                 ASSERT_TRUE(Select(d, {L"Domains", L"Electrical"}));
                 EXPECT_EQ(user::Text(d, kEffort), L"Voltage");
             });
         },
         {},
         [](const ReadBack& r) {
             const Domain* electrical = r.FindDomain(L"Electrical");
             ASSERT_NE(electrical, nullptr);
             EXPECT_EQ(electrical->GetEffort(), r.FindQuantity(L"Voltage"));
             EXPECT_EQ(electrical->GetFlow(), r.FindQuantity(L"Current"));
             EXPECT_STREQ(electrical->GetDescription().Text(), L"charges moving");
         }},
        {"A renamed quantity's domain references follow",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                 EXPECT_TRUE(Rename(d, {L"Quantities", L"Voltage"}, L"Potential"));
                 // The flow of Translation is given through the alias speed, not through the
                 // quantity's own name, so renaming the alias has to change the domain's reference
                 // as well.
                 EXPECT_TRUE(Rename(d, {L"Quantities", L"Velocity", L"speed"}, L"swiftness"));
             });
         },
         {},
         [](const ReadBack& r) {
             EXPECT_EQ(r.FindDomain(L"Electric")->GetEffort(), r.FindQuantity(L"Potential"));
             MyString flow;
             r.FindDomain(L"Translation")->GetFlowName(flow);
             EXPECT_STREQ(flow.Text(), L"swiftness");
             // GetFlowName gives the alias as it is written, while GetFlow leads to the quantity
             // that owns it. Both are checked, as a reference could keep the right name and still
             // lead nowhere.
             EXPECT_EQ(r.FindDomain(L"Translation")->GetFlow(), r.FindQuantity(L"Velocity"));
         }},
        {"Removing a quantity removes it, an alias item only that alias",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                  // The items pace and Velocity carry the same object. Only the item's text,
                  // handed to RemoveQuantityOrAlias, tells that one alias goes and not the whole
                  // quantity.
                  ASSERT_TRUE(Select(d, {L"Quantities", L"Velocity", L"pace"}));
                  ASSERT_TRUE(user::Click(d, kRemove));
              })
                 .Answer(IDYES)
                 .Do([](HWND d) {
                     EXPECT_EQ(Children(d, Item(d, {L"Quantities", L"Velocity"})), std::vector<std::wstring>{L"speed"});
                     ASSERT_TRUE(Select(d, {L"Quantities", L"Current"}));
                     ASSERT_TRUE(user::Click(d, kRemove));
                 })
                 .Answer(IDNO)
                 .Do([](HWND d) {
                     // The No before this has to leave the quantity in place, otherwise it could
                     // not be selected again. The second attempt asks anew, so the same question
                     // stands twice in the expected messages.
                     ASSERT_TRUE(Select(d, {L"Quantities", L"Current"}));
                     ASSERT_TRUE(user::Click(d, kRemove));
                 })
                 .Answer(IDYES)
                 .Do([](HWND d) {
                     EXPECT_EQ(Item(d, {L"Quantities", L"Current"}), nullptr);
                     EXPECT_EQ(ItemText(d, Selected(d)), L"Quantities");
                 });
         },
         {L"Really remove quantity pace ?", L"Really remove quantity Current ?", L"Really remove quantity Current ?"},
         [](const ReadBack& r) {
             EXPECT_EQ(r.QuantityNames(L"Velocity"), (std::vector<std::wstring>{L"Velocity", L"speed"}));
             EXPECT_EQ(r.FindQuantity(L"Current"), nullptr);
             ASSERT_NE(r.FindUnit(L"ampere"), nullptr);
             // The unit outlives its quantity and is written without one.
             EXPECT_EQ(r.FindUnit(L"ampere")->GetQuantity(), nullptr);
         }},
        {"A quantity set to the blank entry is no quantity of the domain any more",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                 ASSERT_TRUE(Select(d, {L"Domains", L"Electric"}));
                 EXPECT_EQ(user::Text(d, kFlow), L"Current");
                 EXPECT_TRUE(user::SelectComboText(d, kFlow, L""));
                 // Going to another domain and back stores the blank choice and loads it again, so
                 // the next check reads what the domain holds and not just what the combo was left
                 // showing.
                 ASSERT_TRUE(Select(d, {L"Domains", L"Translation"}));
                 ASSERT_TRUE(Select(d, {L"Domains", L"Electric"}));
                 EXPECT_EQ(user::Text(d, kFlow), L"");
                 // Renaming the quantity it named does not bring it back.
                 ASSERT_TRUE(Select(d, {L"Quantities", L"Current"}));
                 EXPECT_TRUE(Rename(d, {L"Quantities", L"Current"}, L"Amperage"));
                 ASSERT_TRUE(Select(d, {L"Domains", L"Electric"}));
                 EXPECT_EQ(user::Text(d, kFlow), L"");
             });
         },
         {},
         [](const ReadBack& r) {
             EXPECT_EQ(r.FindDomain(L"Electric")->GetFlow(), nullptr);
             EXPECT_EQ(r.FindDomain(L"Electric")->GetEffort(), r.FindQuantity(L"Voltage"));
             EXPECT_NE(r.FindQuantity(L"Amperage"), nullptr);
         }},
        // A domain whose quantity was removed (or whose file named one that
        // is not there) names none: looking at it shows the blank entry, not
        // the quantity the domain looked at before showed, nor another one
        // whose name begins with the same letters.
        {"Looking at a domain whose quantity went changes nothing",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                  // Currents begins with Current, the name about to be removed. The combo searches
                  // of the platform that match the beginning of an entry would take it for the
                  // missing quantity.
                  EXPECT_TRUE(Rename(d, {L"Quantities", L"Length"}, L"Currents"));
                  ASSERT_TRUE(Select(d, {L"Quantities", L"Current"}));
                  ASSERT_TRUE(user::Click(d, kRemove));
              })
                 .Answer(IDYES)
                 .Do([](HWND d) {
                     // Translation is shown first so that the flow combo holds speed. If loading
                     // Electric left the combo alone when there is nothing to choose, that old
                     // text would still be there.
                     ASSERT_TRUE(Select(d, {L"Domains", L"Translation"}));
                     EXPECT_EQ(user::Text(d, kFlow), L"speed");
                     ASSERT_TRUE(Select(d, {L"Domains", L"Electric"}));
                     EXPECT_EQ(user::Text(d, kFlow), L"");
                     // Leaving Electric stores its page. The blank flow must be stored as no
                     // quantity, and the effort beside it must survive, which the check of the
                     // saved file confirms.
                     ASSERT_TRUE(Select(d, {L"Domains", L"Fine"}));
                     ASSERT_TRUE(Select(d, {L"Domains", L"Electric"}));
                     EXPECT_EQ(user::Text(d, kFlow), L"");
                 });
         },
         {L"Really remove quantity Current ?"},
         [](const ReadBack& r) {
             EXPECT_EQ(r.FindDomain(L"Electric")->GetFlow(), nullptr);
             EXPECT_EQ(r.FindDomain(L"Electric")->GetEffort(), r.FindQuantity(L"Voltage"));
             EXPECT_EQ(r.FindDomain(L"Translation")->GetFlow(), r.FindQuantity(L"Velocity"));
         }},
        {"A quantity without SI symbol shows its base unit's and keeps it when stored",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                 ASSERT_TRUE(Select(d, {L"Quantities", L"Voltage"}));
                 EXPECT_EQ(user::Text(d, kSISymbol), L"V");
                 EXPECT_EQ(user::Text(d, kUnitSymbol), L"V");
                 EXPECT_EQ(user::Text(d, kVariableName), L"u");
                 ASSERT_TRUE(Select(d, {L"Quantities", L"Force"}));
                 EXPECT_EQ(user::Text(d, kSISymbol), L"kg m/s2");
             });
         },
         {},
         [](const ReadBack& r) {
             // No symbol was typed, but leaving the page stored the one it showed, so V is the
             // quantity's symbol in the saved file.
             MyString symbol;
             r.FindQuantity(L"Voltage")->GetSISymbol(symbol);
             EXPECT_STREQ(symbol.Text(), L"V");
         }},
        {"The unit page: quantity, symbol and a factor in the base unit",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                 ASSERT_TRUE(Select(d, {L"Units", L"inch"}));
                 EXPECT_EQ(user::Text(d, kUnitQuantity), L"Length");
                 EXPECT_EQ(user::Text(d, kSymbol), L"in");
                 EXPECT_EQ(user::Text(d, kMultiplication), L"0.0254");
                 EXPECT_EQ(user::Text(d, kMultiplicationLabel), L"Multiplication in {m} : ");
                 // Only the number at the start counts: "0.5 of them" is stored as 0.5.
                 EXPECT_TRUE(user::SetText(d, kMultiplication, L"0.5 of them"));
                 EXPECT_TRUE(user::SelectComboText(d, kUnitQuantity, L"Force"));
                 // The metre is the base unit of Length, so its label names no other unit to
                 // multiply in. The text typed next contains no number, and the factor is expected
                 // to stay 1.
                 ASSERT_TRUE(Select(d, {L"Units", L"metre"}));
                 EXPECT_EQ(user::Text(d, kMultiplicationLabel), L"Multiplication :");
                 EXPECT_TRUE(user::SetText(d, kMultiplication, L"none"));
             });
         },
         {},
         [](const ReadBack& r) {
             EXPECT_EQ(r.FindUnit(L"inch")->GetQuantity(), r.FindQuantity(L"Force"));
             EXPECT_DOUBLE_EQ(r.FindUnit(L"inch")->GetFactor(), 0.5);
             // Find gives the position, not a count: Force had two units, at 0 and 1, and the inch
             // that moved over stands behind them at 2. Length keeps the metre alone.
             EXPECT_EQ(r.FindQuantity(L"Force")->GetUnits().Find(r.FindUnit(L"inch")), 2);
             EXPECT_EQ(r.FindQuantity(L"Length")->GetUnits().GetCount(), 1);
             EXPECT_DOUBLE_EQ(r.FindUnit(L"metre")->GetFactor(), 1.0);
         }},
        {"The quantity page's units: Add, Edit jumps to the unit, Remove asks",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                  ASSERT_TRUE(Select(d, {L"Quantities", L"Length"}));
                  // Nothing is selected in the list of units yet. After Add the new unit is
                  // selected there, which enables Remove and also copies its name to the Find
                  // field.
                  EXPECT_FALSE(user::IsEnabled(d, kUnitRemove));
                  ASSERT_TRUE(user::Click(d, kUnitAdd));
                  EXPECT_NE(Item(d, {L"Units", L"new_unit"}), nullptr);
                  EXPECT_EQ(user::Text(d, kFindField), L"new_unit");
                  EXPECT_TRUE(user::IsEnabled(d, kUnitRemove));
                  // The list now holds metre, inch and new_unit at 0, 1 and 2, so 1 is the inch
                  // and, further down, 0 the metre.
                  ASSERT_TRUE(user::SelectListBoxItem(d, kUnitList, 1));
                  EXPECT_EQ(user::Text(d, kUnitSymbol), L"in");
                  ASSERT_TRUE(user::Click(d, kUnitEdit));
                  EXPECT_EQ(ItemText(d, Selected(d)), L"inch");
                  ASSERT_TRUE(Select(d, {L"Quantities", L"Length"}));
                  ASSERT_TRUE(user::SelectListBoxItem(d, kUnitList, 0));
                  ASSERT_TRUE(user::Click(d, kUnitRemove));
              }).Answer(IDYES);
         },
         {L"Really remove unit metre ?"},
         [](const ReadBack& r) {
             EXPECT_EQ(r.FindUnit(L"metre"), nullptr);
             ASSERT_NE(r.FindUnit(L"new_unit"), nullptr);
             EXPECT_EQ(r.FindUnit(L"new_unit")->GetQuantity(), r.FindQuantity(L"Length"));
         }},
        // Add and the quantity page's Add and Remove rebuild the tree; what
        // was typed on the page of the entry that stays selected is its own.
        {"Values typed on a page outlast the rebuilds of Add and of the quantity page's units",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                  ASSERT_TRUE(Select(d, {L"Quantities", L"Length"}));
                  EXPECT_TRUE(user::SetText(d, kVariableName, L"len"));
                  ASSERT_TRUE(user::Click(d, kUnitAdd));
                  EXPECT_EQ(user::Text(d, kVariableName), L"len");
                  // The symbol is typed after the first rebuild, and the variable name before it,
                  // so each rebuild has something not yet stored to lose. Selecting a unit in the
                  // list must not undo it either.
                  EXPECT_TRUE(user::SetText(d, kSISymbol, L"mm"));
                  ASSERT_TRUE(user::SelectListBoxItem(d, kUnitList, 0));
                  ASSERT_TRUE(user::Click(d, kUnitRemove));
              })
                 .Answer(IDYES)
                 .Do([](HWND d) {
                     EXPECT_EQ(user::Text(d, kSISymbol), L"mm");
                     EXPECT_EQ(user::Text(d, kVariableName), L"len");
                     ASSERT_TRUE(Select(d, {L"Domains", L"Electric"}));
                     EXPECT_TRUE(user::SetText(d, kDescription, L"charges moving"));
                     // Add moves the selection from Electric to the new sub-domain. OnAdd stores
                     // the page first, otherwise the rebuild would drop the description just
                     // typed.
                     ASSERT_TRUE(user::Click(d, kAdd));
                     FinishLabel(d, L"Magnetic");
                 });
         },
         {L"Really remove unit metre ?"},
         [](const ReadBack& r) {
             MyString text;
             r.FindQuantity(L"Length")->GetVarName(text);
             EXPECT_STREQ(text.Text(), L"len");
             r.FindQuantity(L"Length")->GetSISymbol(text);
             EXPECT_STREQ(text.Text(), L"mm");
             EXPECT_EQ(r.FindUnit(L"metre"), nullptr);
             EXPECT_STREQ(r.FindDomain(L"Electric")->GetDescription().Text(), L"charges moving");
             EXPECT_EQ(r.FindDomain(L"Magnetic")->GetSuperDomain(), r.FindDomain(L"Electric"));
         }},
        {"Find is case-sensitive and an unknown text changes nothing",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                 ASSERT_TRUE(Select(d, {L"Units", L"volt"}));
                 EXPECT_TRUE(user::SetText(d, kFindField, L"FORCE"));
                 ASSERT_TRUE(user::Click(d, kFind));
                 EXPECT_EQ(ItemText(d, Selected(d)), L"volt");
                 EXPECT_TRUE(user::SetText(d, kFindField, L"Force"));
                 ASSERT_TRUE(user::Click(d, kFind));
                 EXPECT_EQ(ItemText(d, Selected(d)), L"Force");
                 // The parent is checked too, as the text alone would not tell under which root
                 // the item was found.
                 EXPECT_EQ(ItemText(d, Parent(d, Selected(d))), L"Quantities");
                 // Focusing a field copies its text: Find then jumps to the quantity a domain names.
                 ASSERT_TRUE(Select(d, {L"Domains", L"Electric"}));
                 ASSERT_TRUE(user::Focus(d, kEffort));
                 EXPECT_EQ(user::Text(d, kFindField), L"Voltage");
                 ASSERT_TRUE(user::Click(d, kFind));
                 EXPECT_EQ(ItemText(d, Selected(d)), L"Voltage");
             });
         },
         {},
         [](const ReadBack& r) { EXPECT_EQ(r.table.GetQuantityCount(), 5); }},
        {"A colour answered through the driver lands in the saved colour, flags too",
         [](EditorScript& s) {
             s.Do([](HWND d) {
                  ASSERT_TRUE(Select(d, {L"Domains", L"Electric"}));
                  EXPECT_TRUE(user::SetText(d, kDescription, L"charges moving"));
                  EXPECT_TRUE(user::SetCheck(d, kMechanical, BST_CHECKED));
                  // The handler opens the colour dialog, and the queued colour answers it.
                  // Description and flag were typed before that, so the case also shows that
                  // picking a colour leaves the rest of the page alone.
                  EXPECT_TRUE(user::Click(d, kColor));
              }).PickColor(RGB(10, 20, 30));
         },
         {},
         [](const ReadBack& r) {
             // The raw bytes are searched here because the reader would hide how the colour is
             // written: red, green and blue as decimals, in the first line of the section, with
             // \r\n at the ends.
             EXPECT_NE(FileBytes(platform::WideToUtf8(r.table.GetFileName().Text())).find("[Electric]\r\ncolor=10 20 30\r\n"),
                       std::string::npos);
             const Domain* electric = r.FindDomain(L"Electric");
             // RGB packs red into the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210.
             EXPECT_EQ(electric->GetColor(), static_cast<int>(RGB(10, 20, 30)));
             EXPECT_EQ(electric->GetIsMechanical(), 1);
             EXPECT_STREQ(electric->GetDescription().Text(), L"charges moving");
         }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the previous case has to go. Otherwise the save dialog would ask whether to
        // replace it, and no answer is queued for that box.
        std::filesystem::remove(saved);
        EditorScript script;
        script.Open(fixture);
        c.steps(script);
        script.SaveAs(saved).EscapeWithNo();
        EXPECT_EQ(Run(script), 0);
        std::vector<std::wstring> messages = script.MessageTexts();
        // "Do you wish to save first?" of Open, then the case's, then Escape's.
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(messages.front(), L"Do you wish to save first?");
        EXPECT_EQ(messages.back(), L"Do you wish to save first?");
        // The first and the last box belong to Open and Escape and are cut off. With exactly two
        // messages the range is empty and equals a case that expects none; the size check above
        // keeps the iterators from crossing.
        EXPECT_EQ(std::vector<std::wstring>(messages.begin() + 1, messages.end() - 1), c.messages);
        ReadBack readBack(saved);
        EXPECT_EQ(readBack.loaded, 1);
        // A file may load and still draw messages from the reader. None is accepted, whatever the
        // case was about.
        for (const std::wstring& message : readBack.messages) ADD_FAILURE() << platform::WideToUtf8(message);
        c.check(readBack);
    }
}

TEST_F(UnitsEditor, OpenShowsTheFileAndEnterEscapeAndExitEndAsTheyShould) {
    EditorScript script;
    script.Open(fixture)
        .Do([](HWND d) {
            // A sub-domain listed before its super domain sits under "Domains".
            EXPECT_EQ(Children(d, nullptr), (std::vector<std::wstring>{L"Domains", L"Quantities", L"Units"}));
            EXPECT_EQ(Children(d, Item(d, {L"Domains"})),
                      (std::vector<std::wstring>{L"Electric", L"Fine", L"Coarse", L"Translation"}));
            EXPECT_EQ(Children(d, Item(d, {L"Quantities", L"Velocity"})),
                      (std::vector<std::wstring>{L"speed", L"pace"}));
            // A root shows the introduction with Remove disabled.
            ASSERT_TRUE(Select(d, {L"Domains", L"Fine"}));
            EXPECT_EQ(user::Text(d, kDescription), L"listed before its super domain");
            EXPECT_TRUE(user::IsVisible(d, kEffort));
            ASSERT_TRUE(Select(d, {L"Units"}));
            EXPECT_TRUE(user::IsVisible(d, 1045));
            EXPECT_FALSE(user::IsVisible(d, kDescription));
            EXPECT_FALSE(user::IsVisible(d, kEffort));
            // A root has no object to remove. Add stays enabled, since on a root it makes a new
            // entry of that kind.
            EXPECT_FALSE(user::IsEnabled(d, kRemove));
            EXPECT_TRUE(user::IsEnabled(d, kAdd));
            // The field is hidden, but its text is checked as well: the description of Fine, shown
            // just before, must not stay behind in it.
            EXPECT_EQ(user::Text(d, kDescription), L"");
            EXPECT_EQ(user::Text(d, kFindField), L"Units");
            // Enter does not close.
            user::PressKey(d, VK_RETURN);
        })
        .Do([](HWND d) { EXPECT_TRUE(::IsWindowVisible(d)); })
        // Escape, then Cancel to the question: the editor stays.
        .Do([](HWND d) { user::PressKey(d, VK_ESCAPE); })
        .Answer(IDCANCEL)
        .Do([](HWND d) { EXPECT_TRUE(::IsWindowVisible(d)); })
        .EscapeWithNo();
    EXPECT_EQ(Run(script), 0);

    // The second run starts a fresh editor without opening a file and leaves by Exit. The result 1
    // against the 0 of Escape is what the caller can tell the two apart by.
    EditorScript exit;
    exit.ExitWithNo();
    EXPECT_EQ(Run(exit), 1);
}

TEST_F(UnitsEditor, NewShowsThreeRootsAndSavesUnderItsNewName) {
    const std::string fresh = temp.path() + "/fresh.ini";
    EditorScript script;
    script.Open(fixture)
        .Do([](HWND d) { Command(d, kNew); })
        .Answer(IDNO)
        .Do([](HWND d) {
            // The roots do not come from the table: they are there when it is empty, so that Add
            // has an item to start from.
            EXPECT_EQ(Children(d, nullptr), (std::vector<std::wstring>{L"Domains", L"Quantities", L"Units"}));
            for (const wchar_t* root : {L"Domains", L"Quantities", L"Units"})
                EXPECT_TRUE(Children(d, Item(d, {root})).empty());
            Command(d, kSave);
        })
        .Choose(fresh)
        .ExitWithNo();
    EXPECT_EQ(Run(script), 1);
    ReadBack readBack(fresh);
    EXPECT_EQ(readBack.table.GetDomainCount() + readBack.table.GetQuantityCount() + readBack.table.GetUnitCount(), 0);
    // The reader refuses a file without a [Units] section, so this shows that the section is
    // written even for a table without units.
    EXPECT_EQ(readBack.loaded, 1);
}

// Looking at every unit of the shipped table and saving it changes nothing:
// a factor that needs more than the 15 digits its field shows (the degree's
// pi / 180, the kilometre per hour's 1 / 3.6) comes back bit for bit, and so
// does every other field of every unit; a factor typed in is taken, one that
// is no finite number other than 0 is not.
TEST_F(UnitsEditor, ViewingEveryUnitAndSavingKeepsTheShippedTableBitForBit) {
    const std::string shipped = Fixture("../../../../../simulator/app/data/QuantitiesAndUnits.ini");
    ReadBack original(shipped);
    ASSERT_EQ(original.loaded, 1);
    std::vector<std::wstring> names;
    for (int u = 0; u < original.table.GetUnitCount(); ++u) names.push_back(original.table.GetUnit(u)->GetName().Text());
    // With a short or empty list the walk below would prove little, so the test stops if the
    // shipped table has not been read in full size.
    ASSERT_GT(names.size(), 20u);
    EditorScript script;
    script.Open(shipped)
        .Do([names](HWND d) {
            for (const std::wstring& name : names) {
                // Selecting the next unit stores the page of the one before. The loop therefore
                // sends every unit through load and store without a key being pressed.
                ASSERT_TRUE(Select(d, {L"Units", name}));
                // The field shows 15 significant digits, which are rounded: pi / 180 begins
                // 0.01745329251994329. Reading the text back would give another number, so a field
                // that was not edited must leave the stored factor alone.
                if (name == L"degree") EXPECT_EQ(user::Text(d, kMultiplication), L"0.0174532925199433");
            }
            // A factor typed in is taken.
            ASSERT_TRUE(Select(d, {L"Units", L"bar"}));
            // The comparison below still expects the shipped factor for the bar, so 1e5 is the
            // same value in another spelling. The hour's 3600.5 is the one real change.
            EXPECT_TRUE(user::SetText(d, kMultiplication, L"1e5"));
            ASSERT_TRUE(Select(d, {L"Units", L"hour"}));
            EXPECT_TRUE(user::SetText(d, kMultiplication, L"3600.5"));
            // Numbers that are no factor: the factor stays.
            for (const wchar_t* typed : {L"inf", L"-1e999", L"nan", L"0"}) {
                ASSERT_TRUE(Select(d, {L"Units", L"minute"}));
                EXPECT_TRUE(user::SetText(d, kMultiplication, typed));
                // Leaving the page is what stores the typed text, and returning shows the result.
                // "-1e999" is written like a number but is too large for a double and turns into
                // an infinity.
                ASSERT_TRUE(Select(d, {L"Units", L"second"}));
                ASSERT_TRUE(Select(d, {L"Units", L"minute"}));
                EXPECT_EQ(user::Text(d, kMultiplication), L"60") << platform::WideToUtf8(typed);
            }
            ASSERT_TRUE(Select(d, {L"Units", L"second"}));
        })
        .SaveAs(saved)
        .EscapeWithNo();
    EXPECT_EQ(Run(script), 0);
    ReadBack back(saved);
    ASSERT_EQ(back.loaded, 1);
    // The loop below compares by index, so the counts must agree first, and the saved file must
    // keep the order of the units.
    ASSERT_EQ(back.table.GetUnitCount(), original.table.GetUnitCount());
    for (int u = 0; u < original.table.GetUnitCount(); ++u) {
        const Unit* was = original.table.GetUnit(u);
        const Unit* now = back.table.GetUnit(u);
        SCOPED_TRACE(platform::WideToUtf8(was->GetName().Text()));
        EXPECT_STREQ(now->GetName().Text(), was->GetName().Text());
        EXPECT_STREQ(now->GetSymbol().Text(), was->GetSymbol().Text());
        // The names are compared because the two tables hold different objects; the pointers to
        // the quantities could not be equal.
        EXPECT_STREQ(now->GetQuantityName().Text(), was->GetQuantityName().Text());
        // EXPECT_EQ is meant here: EXPECT_DOUBLE_EQ would let a difference of a few units in the
        // last place pass, and that is just what a trip through the 15 digits would cause.
        EXPECT_EQ(now->GetFactor(), std::wcscmp(was->GetName().Text(), L"hour") == 0 ? 3600.5 : was->GetFactor());
        EXPECT_EQ(now->GetOffset(), was->GetOffset());
        EXPECT_EQ(now->GetPrefixAllowed(), was->GetPrefixAllowed());
    }
}

// A file that is no units file (no [Units] section, or not text at all) is
// refused with a message when it is opened: the table shown stays, the file
// a save would write stays the one read before, and the file is not touched.
TEST_F(UnitsEditor, OpeningAFileThatIsNoUnitsFileSaysSoAndKeepsTheTable) {
    const struct {
        const char* name;
        // The bytes are held in a std::string, as one of them contains zeros; its length of 12 is
        // given because the constructor from a plain literal would end at the first zero. The
        // literal is split after \x7f since the E behind it would be read as another hex digit.
        std::string bytes;
    } cases[] = {
        {"no [Units]", "[Domains]\r\nElectric\r\n\r\n[Quantities]\r\nForce\r\n"},
        {"not text", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe", 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bad = temp.path() + "/bad.ini";
        {
            // The stream lives in a block of its own so that the file is flushed and closed before
            // the editor reads it.
            std::ofstream out(bad, std::ios::binary);
            out << c.bytes;
        }
        std::filesystem::remove(saved);
        EditorScript script;
        // Each Open brings its own question and path, and the IDOK after the second one closes the
        // message of refusal. The old table is still in the editor then and is what SaveAs writes.
        script.Open(fixture)
            .Open(bad)
            .Answer(IDOK)
            .Do([](HWND d) {
                EXPECT_EQ(Children(d, Item(d, {L"Domains"})),
                          (std::vector<std::wstring>{L"Electric", L"Fine", L"Coarse", L"Translation"}));
                EXPECT_NE(Item(d, {L"Units", L"inch"}), nullptr);
            })
            .SaveAs(saved)
            .EscapeWithNo();
        EXPECT_EQ(Run(script), 0);
        const std::vector<std::wstring> messages = script.MessageTexts();
        const std::wstring refused =
            L"The file \"" + Wide(bad) + L"\" is not a units file: it could not be read, or it has no [Units] section.";
        // The message is searched for among the others, since the questions about saving are in
        // the same list.
        EXPECT_NE(std::find(messages.begin(), messages.end(), refused), messages.end());
        EXPECT_EQ(FileBytes(bad), c.bytes);
        ReadBack back(saved);
        EXPECT_EQ(back.loaded, 1);
        EXPECT_NE(back.FindUnit(L"inch"), nullptr);
    }
}

// A save that fails says so, and the command that asked for it (Exit, Escape,
// New, Open) stops there: the edits stay in the editor and a later save
// under a good name writes them.
TEST_F(UnitsEditor, ASaveThatFailsSaysSoAndKeepsTheEdits) {
    // The folder in this path is never made, so opening the file for writing fails whatever the
    // rights of the user are.
    const std::string unwritable = temp.path() + "/no such folder/units.ini";
    // SaveTable adds the system's text for errno after a colon and then a full stop. The expected
    // ending is the text for a missing folder.
    const std::wstring failed = L"The units file \"" + Wide(unwritable) +
                                L"\" could not be written: No such file or directory.";
    const struct {
        const char* name;
        // The command 0 stands for Escape, which is a key and not a menu command.
        UINT command;
        bool asks;  // "Do you wish to save first?" comes before the save dialog
    } cases[] = {
        {"Save", kSave, false}, {"Exit", kExit, true}, {"New", kNew, true}, {"Open", kOpen, true}, {"Escape", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(saved);
        EditorScript script;
        script.Open(fixture).Do([&c](HWND d) {
            if (c.command)
                Command(d, c.command);
            else
                user::PressKey(d, VK_ESCAPE);
        });
        // Save goes straight to its dialog. The other four ask first, and without this Yes the
        // path below would meet a question box.
        if (c.asks) script.Answer(IDYES);
        // Even for Open a single path is enough: the Yes brings the save dialog first, and after
        // the failure OnOpen returns before it shows its own dialog.
        script.Choose(unwritable)
            .Answer(IDOK)
            .Do([](HWND d) {
                EXPECT_TRUE(::IsWindowVisible(d));
                EXPECT_EQ(Children(d, Item(d, {L"Domains"})),
                          (std::vector<std::wstring>{L"Electric", L"Fine", L"Coarse", L"Translation"}));
            })
            .SaveAs(saved)
            .ExitWithNo();
        EXPECT_EQ(Run(script), 1);
        const std::vector<std::wstring> messages = script.MessageTexts();
        EXPECT_NE(std::find(messages.begin(), messages.end(), failed), messages.end());
        EXPECT_FALSE(std::filesystem::exists(temp.path() + "/no such folder"));
        ReadBack readBack(saved);
        EXPECT_EQ(readBack.loaded, 1);
        EXPECT_EQ(readBack.DomainNames(), (std::vector<std::wstring>{L"Electric", L"Fine", L"Coarse", L"Translation"}));
    }
}

// A driver that also keeps where each file dialog starts and what it allows.
class FileRecordingDriver : public platform::ScriptedUiDriver {
public:
    bool OnFileDialog(HWND owner, const platform::FileDialogRequest& request,
                      platform::FileDialogAnswer* answer) override {
        // The request is kept before the script is consulted, so a dialog that the script has no
        // answer for is recorded too.
        requests.push_back(request);
        return ScriptedUiDriver::OnFileDialog(owner, request, answer);
    }
    std::vector<platform::FileDialogRequest> requests;
};

// The editor reads the units file the simulator library reads (beside the
// libraries; a file of that name in the working folder is not looked at
// first), and its first Save offers to replace that file, not one of the
// same name in the working folder.
TEST_F(UnitsEditor, TheFirstSaveOffersTheFileTheTableWasReadFrom) {
    const std::filesystem::path beside = std::filesystem::path(child_test::ProgramFolder()) / "QuantitiesAndUnits.ini";
    ASSERT_TRUE(std::filesystem::exists(beside));
    const std::filesystem::path working = std::filesystem::current_path();
    // The working folder belongs to the whole process. It is set back right after the run and
    // ahead of the ASSERT further down, which would otherwise leave the later tests in a folder
    // that is deleted with this test.
    std::filesystem::current_path(temp.path());
    std::filesystem::copy_file(fixture, temp.path() + "/QuantitiesAndUnits.ini");
    // EditorScript makes a plain driver of its own in Run, so the tests that need the recorded
    // requests set up the driver, the scope and the final checks by hand.
    FileRecordingDriver driver;
    driver.Dialog(kEditorCaption, {[](HWND d) {
                                       // The copy in the working folder is the fixture, which has
                                       // the domain Electric. Finding it in the tree would mean
                                       // that this copy had been read.
                                       EXPECT_EQ(Item(d, {L"Domains", L"Electric"}), nullptr) << "the working folder's";
                                       Command(d, kSave);
                                   },
                                   [](HWND d) { user::PressKey(d, VK_ESCAPE); }});
    driver.CancelFile().MessageBox(IDNO);
    int result;
    {
        platform::UiDriverScope scope(&driver);
        result = show();
    }
    std::filesystem::current_path(working);
    for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(result, 0);
    ASSERT_EQ(driver.requests.size(), 1u);
    // SaveTable puts the table's file name into the dialog's buffer, so the start value of the
    // dialog tells which file the table came from.
    EXPECT_EQ(std::filesystem::path(driver.requests[0].initialFile), beside);
}

TEST_F(UnitsEditor, SavingTakesANewNameAsksBeforeReplacingAndACancelWritesNothing) {
    const std::string existing = temp.path() + "/existing.ini";
    { std::ofstream(existing) << "[Units]\n"; }
    FileRecordingDriver driver;
    // The names are sorted because a directory iterator promises no order. The content of
    // existing.ini is compared too, since a refused replacement could leave the name in place and
    // still empty the file.
    auto onlyTheFixtures = [this, existing] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"existing.ini", "units.ini"}));
        EXPECT_EQ(FileBytes(existing), "[Units]\n");
    };
    // Each entry is one step. The two saves that must write nothing come before the check of the
    // folder, and the one that does replace the file comes after it.
    driver.Dialog(kEditorCaption, {[](HWND d) { Command(d, kOpen); }, [](HWND d) { Command(d, kSave); },
                                   [](HWND d) { Command(d, kSave); }, [onlyTheFixtures](HWND) { onlyTheFixtures(); },
                                   [](HWND d) { Command(d, kSave); }, [](HWND d) { Command(d, kNew); },
                                   [](HWND d) { Command(d, kExit); }});
    driver.MessageBox(IDNO).File(Wide(fixture));
    // A cancelled save, then the existing file refused and replaced.
    driver.CancelFile();
    // No to the question of replacing does not end the dialog: it asks for a file again, and so
    // this one save takes a second file answer, the cancel.
    driver.File(Wide(existing)).MessageBox(IDNO).CancelFile();
    driver.File(Wide(existing)).MessageBox(IDYES);
    // New: Yes saves first (its dialog cancelled), and New goes on.
    driver.MessageBox(IDYES).CancelFile();
    // Exit: Yes saves under a new name.
    driver.MessageBox(IDYES).File(Wide(saved));
    int result;
    {
        platform::UiDriverScope scope(&driver);
        result = show();
    }
    for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(result, 1);
    // Open 1, the cancelled save 1, the refused one 2 because its dialog came back, the replacing
    // one 1, New's 1 and Exit's 1 make 7. The save on Exit is therefore at index 6.
    ASSERT_EQ(driver.requests.size(), 7u);
    EXPECT_TRUE(driver.requests[0].open);
    EXPECT_EQ(driver.requests[0].filter, L"Veltra DQU Files (*.ini)|*.ini|All Files|*.*||");
    EXPECT_TRUE(driver.requests[0].flags & OFN_FILEMUSTEXIST);
    EXPECT_FALSE(driver.requests[1].open);
    EXPECT_EQ(driver.requests[1].filter, L"Veltra DQU Files (*.ini)|*.INI|All Files|*.*||");
    EXPECT_EQ(driver.requests[1].initialFile, Wide(fixture));
    EXPECT_FALSE(driver.requests[1].flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(driver.requests[1].flags & OFN_OVERWRITEPROMPT);
    // The save dialog on Exit belongs to the table made by New, which starts with this name. It
    // also shows that the cancelled save before it did not stop New.
    EXPECT_EQ(driver.requests[6].initialFile, L"NewName.ini");

    // The replaced file is the fixture's table; the one saved on Exit the new, empty one.
    ReadBack replaced(existing);
    EXPECT_EQ(replaced.loaded, 1);
    EXPECT_EQ(replaced.DomainNames(), (std::vector<std::wstring>{L"Electric", L"Fine", L"Coarse", L"Translation"}));
    EXPECT_EQ(replaced.table.GetUnitCount(), 8);
    // Fine stands before Coarse in the file, so its super domain is not yet known when its name is
    // read. The link has to hold after a save and another load.
    EXPECT_EQ(replaced.FindDomain(L"Fine")->GetSuperDomain(), replaced.FindDomain(L"Coarse"));
    EXPECT_DOUBLE_EQ(replaced.FindUnit(L"inch")->GetFactor(), 0.0254);
    EXPECT_EQ(replaced.FindUnit(L"inch")->GetPrefixAllowed(), 0);
    EXPECT_EQ(replaced.FindDomain(L"Electric")->GetColor(), static_cast<int>(RGB(0, 0, 255)));
    EXPECT_EQ(replaced.FindDomain(L"Translation")->GetFlow(), replaced.FindQuantity(L"Velocity"));
    ReadBack fresh(saved);
    EXPECT_EQ(fresh.table.GetDomainCount(), 0);
    // The fixture the editor opened is untouched.
    EXPECT_EQ(FileBytes(fixture), FileBytes(Fixture("units.ini")));
}

TEST_F(UnitsEditor, TheLayoutFollowsTheSizeRefusesLessThanTheMinimumAndRendersAsItsReferences) {
    EditorScript script;
    script.Open(fixture).Do([](HWND d) {
        struct Size {
            int width, height;
        };
        for (const Size size : {Size{600, 520}, Size{800, 640}}) {
            SCOPED_TRACE(size.width);
            // The size given is that of the window. The expected places are worked out from the
            // client area, which is smaller by frame, caption and menu, and so it is asked for
            // after each resize.
            ASSERT_TRUE(user::Resize(d, size.width, size.height));
            RECT client{};
            ::GetClientRect(d, &client);
            const int right = client.right - 8, bottom = client.bottom - 8;
            // GetWindowRect answers in screen coordinates. MapWindowPoints turns the rectangle
            // into the dialog's own by treating it as two points, which is what makes it
            // comparable with the client size.
            auto place = [d](int id) {
                RECT r{};
                ::GetWindowRect(user::Control(d, id), &r);
                ::MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
                return r;
            };
            // The tree's bottom rule is its own top minus 44, measured from the client's bottom.
            // Taking the top away leaves H - 44 as the height, wherever the tree begins.
            EXPECT_EQ(place(kTree).bottom - place(kTree).top, client.bottom - 44);
            EXPECT_EQ(place(kDescription).right, right);
            // The rule puts this edge 16 from the client's right; 8 of them are in right already.
            // In the same way the Find field's 48 become 40.
            EXPECT_EQ(place(kEffort).right, right - 8);
            EXPECT_EQ(place(kUnitList).right, right - 8);
            EXPECT_EQ(place(kFindField).right, right - 40);
            EXPECT_EQ(place(kFindField).bottom, bottom);
            EXPECT_EQ(place(kFind).right, right);
            EXPECT_EQ(place(kFind).bottom, bottom);
            EXPECT_EQ(place(kAdd).bottom, bottom);
            EXPECT_EQ(place(kRemove).bottom, bottom);
            EXPECT_EQ(place(kColor).right, right);
            // Add has a rule for its bottom only, so it must move down without growing: its width
            // is the same at both sizes.
            EXPECT_EQ(place(kAdd).right - place(kAdd).left, 75);
        }
        // 462 x 440, and 476 wide, where the pages' controls still lie whole
        // inside the dialog.
        user::Resize(d, 461, 439);
        RECT window{};
        ::GetWindowRect(d, &window);
        EXPECT_EQ(window.right - window.left, 476);
        EXPECT_EQ(window.bottom - window.top, 440);
    });
    // The pages at the first size, as pictures.
    const std::vector<std::pair<std::vector<std::wstring>, const char*>> pages = {
        {{L"Domains"}, "editor_introduction.png"},
        {{L"Domains", L"Electric"}, "editor_domain.png"},
        {{L"Quantities", L"Voltage"}, "editor_quantity.png"},
        {{L"Units", L"inch"}, "editor_unit.png"}};
    for (const auto& page : pages) {
        // The steps run only in Run, after this loop has ended, so each takes its path and file as
        // copies.
        const std::vector<std::wstring> path = page.first;
        const std::string file = Fixture(page.second);
        script.Do([path, file](HWND d) {
            // The step before left the window at its minimum size, so the size of the pictures has
            // to be set again.
            ASSERT_TRUE(user::Resize(d, 600, 520));
            ASSERT_TRUE(Select(d, path));
            ::UpdateWindow(d);
            CBitmap image;
            ASSERT_TRUE(platform::RenderWindow(d, &image));
            EXPECT_TRUE(image_compare::MatchesReference(image, file, 300));
        });
    }
    script.EscapeWithNo();
    EXPECT_EQ(Run(script), 0);
}

// Dragged down to its minimum size and between, with each kind of page
// shown, the editor keeps every control whole inside and apart.
TEST_F(UnitsEditor, EveryControlStaysWholeAndApartDownToTheMinimumSize) {
    EditorScript script;
    script.Open(fixture);
    const std::vector<std::vector<std::wstring>> pages = {
        {L"Domains"}, {L"Domains", L"Electric"}, {L"Quantities", L"Voltage"}, {L"Units", L"inch"}};
    for (const auto& path : pages) {
        script.Do([path](HWND d) {
            SCOPED_TRACE(platform::WideToUtf8(path.back()));
            ASSERT_TRUE(Select(d, path));
            // Comparing with an empty list, and not testing for emptiness, makes a failure print
            // the faults themselves.
            EXPECT_EQ(testing_support::LayoutFaults(d), std::vector<std::string>{});
            EXPECT_EQ(testing_support::LayoutFaultsWhileResized(d, testing_support::WindowSize(d)),
                      std::vector<std::string>{});
        });
    }
    script.EscapeWithNo();
    EXPECT_EQ(Run(script), 0);
}

// Through the simulator library's export, which loads the editor from its
// own folder: the same editor, its result handed back unchanged.
TEST(UnitsEditorThroughTheSimulator, TheSimulatorLoadsTheEditorFromItsFolder) {
    testing_support::TempDir temp;
    const std::string fixture = testing_support::TestDataFile(__FILE__, "units.ini");
    EditorScript escape;
    escape.Open(fixture)
        .Do([](HWND d) { EXPECT_NE(Item(d, {L"Units", L"inch"}), nullptr); })
        .EscapeWithNo();
    // The script takes whatever function shows the editor. Here it is the simulator library's
    // export, and the steps and results are the same as with the editor's own.
    EXPECT_EQ(escape.Run(&ShowQuantsUnitDialog), 0);
    EditorScript exit;
    exit.ExitWithNo();
    EXPECT_EQ(exit.Run(&ShowQuantsUnitDialog), 1);
    // The editor came from the simulator library's folder.
    HMODULE editor = GetModuleHandleW(L"Haldor.so");
    // GetModuleHandleW loads nothing. A null handle would mean that the editor is not in the
    // process at all and that its path could not be asked for.
    ASSERT_NE(editor, nullptr);
    wchar_t path[4096] = {};
    GetModuleFileNameW(editor, path, 4096);
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(child_test::ProgramFolder()));
}

// A copy of the simulator library in a folder without the editor loads (it
// no longer needs the editor to load), answers 0 and logs why.
TEST(UnitsEditorThroughTheSimulator, ACopyWithoutTheEditorBesideItAnswersZeroAndLogs) {
    // The child, the platform library and the simulator library side by
    // side, so that no search reaches the build's folder of deliverables.
    testing_support::TempDir temp;
    const std::string folder = temp.path();
    const std::string program = folder + "/units_copied_simulator_child";
    // The child runs from the bare folder. In this process the libraries from the program folder
    // are loaded already, so a missing editor could not be shown here.
    std::filesystem::copy_file(VELTRA_TEST_FIXTURE_DIR "/units_copied_simulator_child", program);
    for (const char* library : {"platform.so", "Dravik.so"})
        std::filesystem::copy_file(child_test::ProgramFolder() + "/" + library, folder + "/" + library);
    child_test::Child child({program, folder + "/Dravik.so"});
    ASSERT_TRUE(child.started());
    // The child's result is read first and the line of the log after it, so the two calls must
    // stay in this order.
    EXPECT_EQ(child.ReadLine(120000), "result 0");
    const std::string logged = child.ReadLine(10000);
    // Only the library's name is looked for, not the whole wording; the line read is printed if
    // the name is not in it.
    EXPECT_NE(logged.find("Haldor"), std::string::npos) << logged;
}

}  // namespace
