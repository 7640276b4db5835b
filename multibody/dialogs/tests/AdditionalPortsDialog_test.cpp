// The additional ports dialog and the add-port dialog run modally as a
// person runs them, on the ports of a model with two ports: the proposed
// names, the refused duplicates, the sizes, kinds and causalities shown and
// taken back, the range prompts, the selection after deleting, and Cancel
// leaving the caller's ports as they were.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "multibody/AddAdditionalPortDialog.h"
#include "multibody/AdditionalPortsDialog.h"
#include "multibody/ExternalPort.h"
#include "platform/commctrl.h"
#include "platform/format.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace {

using Ports = CAdditionalPortsDialog;
using AddPort = CAddAdditionalPortDialog;
using Script = std::vector<platform::ScriptedUiDriver::Step>;

constexpr const wchar_t* kPortsCaption = L"Additional Ports";
constexpr const wchar_t* kAddCaption = L"Add Port";

struct PortSpec {
    const wchar_t* name;
    int kind = 0, type = 0, input = 0, rows = 1, columns = 1, causality = 0;
};

// An owned list of ports.
struct PortList {
    PortList() = default;
    PortList(std::initializer_list<PortSpec> specs) {
        for (const PortSpec& s : specs) {
            auto* port = new ExternalPort();
            port->SetName(MyString(s.name));
            port->SetPortType(s.kind);
            port->SetEnumType(s.type);
            port->SetIsInput(s.input);
            port->SetSize(s.rows, s.columns);
            port->SetPortCausality(s.causality);
            ports.Add(port);
        }
    }
    ~PortList() {
        for (int i = ports.GetCount() - 1; i >= 0; --i) delete ports[i];
    }
    MyArray<ExternalPort*> ports;
};

// A port as "name kind/type in|out rows x columns causality".
std::wstring Describe(const ExternalPort& p) {
    return platform::FormatW(L"%s %d/%d %s %dx%d c%d", p.GetName().Text(), p.GetPortType(), p.GetEnumType(),
                             p.GetIsInput() ? L"in" : L"out", p.GetNrRows(), p.GetNrColumns(), p.GetPortCausality());
}

std::vector<std::wstring> Describe(const MyArray<ExternalPort*>& ports) {
    std::vector<std::wstring> out;
    for (int i = 0; i < ports.GetCount(); ++i) out.push_back(Describe(*ports[i]));
    return out;
}

// The model's two ports: an input signal and an iconic-diagram port.
PortList TwoPorts() {
    return {{L"u", 0, 0, 1, 1, 1, 0}, {L"force", 1, 0, 0, 3, 1, 2}};
}

int SelectedRow(HWND d, int list) {
    return static_cast<int>(SendMessageW(user::Control(d, list), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                         LVNI_SELECTED));
}

std::vector<std::wstring> Row(HWND d, int row) {
    std::vector<std::wstring> cells;
    for (int column = 0; column < 6; ++column) cells.push_back(user::ListItemText(d, Ports::kList, row, column));
    return cells;
}

// Runs the ports dialog on `ports` with the driver's script; its result.
int RunPorts(Ports& dialog, platform::ScriptedUiDriver& driver) {
    platform::UiDriverScope scope(&driver);
    const int result = static_cast<int>(dialog.DoModal());
    EXPECT_TRUE(driver.Problems().empty()) << (driver.Problems().empty() ? "" : platform::WideToUtf8(driver.Problems()[0]));
    EXPECT_TRUE(driver.Finished());
    return result;
}

std::vector<std::wstring> Boxes(const platform::ScriptedUiDriver& driver) {
    std::vector<std::wstring> boxes;
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e.caption + L": " + e.text);
    return boxes;
}

// The texts of the message boxes shown.
std::vector<std::wstring> BoxTexts(const platform::ScriptedUiDriver& driver) {
    std::vector<std::wstring> texts;
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(e.text);
    return texts;
}

platform::ScriptedUiDriver::Step Click(int id) {
    return [id](HWND d) { EXPECT_TRUE(user::Click(d, id)) << id; };
}

}  // namespace

// Add proposes "newPort", then the first free numbered name; names compare
// case-sensitively, so "NewPort" leaves "newPort" free.
TEST(AdditionalPortsDialog, AddProposesTheFirstFreeName) {
    const struct Case {
        std::vector<std::wstring> names;
        const wchar_t* proposed;
    } cases[] = {
        {{}, L"newPort"},
        {{L"newPort"}, L"newPort1"},
        {{L"newPort", L"newPort1"}, L"newPort2"},
        {{L"newPort1"}, L"newPort"},
        {{L"NewPort", L"newport"}, L"newPort"},
        {{L"newPort", L"newPort2"}, L"newPort1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.proposed));
        PortList given;
        for (const std::wstring& name : c.names) {
            auto* port = new ExternalPort();
            port->SetName(MyString(name.c_str()));
            given.ports.Add(port);
        }
        Ports dialog(given.ports);
        std::wstring proposed;
        platform::ScriptedUiDriver driver;
        driver.Dialog(kPortsCaption, {Click(Ports::kAdd), Click(IDOK)})
            .Dialog(kAddCaption, {[&](HWND d) { proposed = user::Text(d, AddPort::kName); }, Click(IDOK)});
        EXPECT_EQ(RunPorts(dialog, driver), IDOK);
        EXPECT_EQ(proposed, c.proposed);
        ASSERT_EQ(dialog.GetPorts().GetCount(), static_cast<int>(c.names.size()) + 1);
        EXPECT_EQ(Describe(*dialog.GetPorts()[static_cast<int>(c.names.size())]),
                  std::wstring(c.proposed) + L" 0/0 out 1x1 c0");
    }
}

// On the model's two ports: two adds give newPort and newPort1, each the
// last row and selected; a name another port has is refused with its text
// under the editor's caption and the dialog stays with the typed values;
// "U" differs from "u"; a typed causality gives a new port 0. OK leaves the ports for the caller, whose own list
// is untouched.
TEST(AdditionalPortsDialog, AddsTwiceAndRefusesADuplicate) {
    PortList model = TwoPorts();
    Ports dialog(model.ports);
    std::vector<std::wstring> proposals;
    std::vector<int> selectedAfterAdd;
    bool stayed = false;
    std::wstring keptName;
    platform::ScriptedUiDriver driver;
    const auto propose = [&](HWND d) { proposals.push_back(user::Text(d, AddPort::kName)); };
    driver
        .Dialog(kPortsCaption, {Click(Ports::kAdd), [&](HWND d) { selectedAfterAdd.push_back(SelectedRow(d, Ports::kList)); },
                                Click(Ports::kAdd), [&](HWND d) { selectedAfterAdd.push_back(SelectedRow(d, Ports::kList)); },
                                Click(Ports::kAdd), Click(IDOK)})
        .Dialog(kAddCaption, {propose, Click(IDOK)})
        .Dialog(kAddCaption, {propose, Click(IDOK)})
        .Dialog(kAddCaption, {[](HWND d) { user::SetText(d, AddPort::kName, L"u"); },
                              [](HWND d) { user::Click(d, AddPort::kInput); }, Click(IDOK),
                              [&](HWND d) {
                                  stayed = IsWindowVisible(d);
                                  keptName = user::Text(d, AddPort::kName);
                                  EXPECT_EQ(user::Checked(d, AddPort::kInput), BST_CHECKED);
                              },
                              [](HWND d) { user::SetText(d, AddPort::kName, L"U"); },
                              // A typed causality leaves a new port's 0.
                              Click(AddPort::kBondGraph),
                              [](HWND d) { user::SetText(d, AddPort::kCausality, L"free"); }, Click(IDOK)})
        .MessageBox(IDOK);
    EXPECT_EQ(RunPorts(dialog, driver), IDOK);
    EXPECT_EQ(proposals, (std::vector<std::wstring>{L"newPort", L"newPort1"}));
    EXPECT_EQ(selectedAfterAdd, (std::vector<int>{2, 3}));
    EXPECT_EQ(Boxes(driver), (std::vector<std::wstring>{L"Gyrant Editor: The name \"u\" is already in use"}));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(keptName, L"u");
    EXPECT_EQ(Describe(dialog.GetPorts()),
              (std::vector<std::wstring>{L"u 0/0 in 1x1 c0", L"force 1/0 out 3x1 c2", L"newPort 0/0 out 1x1 c0",
                                         L"newPort1 0/0 out 1x1 c0", L"U 2/0 in 1x1 c0"}));
    EXPECT_EQ(Describe(model.ports), (std::vector<std::wstring>{L"u 0/0 in 1x1 c0", L"force 1/0 out 3x1 c2"}));
}

// The list's six columns: sizes "1", "3", "1x3", "2x3"; kind, arithmetic
// type and direction texts; no causality for a signal port whatever it
// holds, "Indifferent" for one outside 0-4; an empty type cell for a kind
// the dialog does not offer. The first row is selected at opening; an
// empty list selects nothing and Edit and Delete do nothing.
TEST(AdditionalPortsDialog, ShowsEveryPortsCells) {
    PortList ports{{L"a", 0, 0, 1, 1, 1, 3},  {L"b", 0, 1, 0, 3, 1, 0}, {L"c", 0, 2, 1, 1, 3, 0},
                   {L"d", 0, 3, 0, 2, 3, 0},  {L"e", 1, 0, 0, 1, 1, 1}, {L"f", 2, 0, 1, 1, 1, 4},
                   {L"g", 2, 0, 0, 1, 1, 9},  {L"h", 4, 7, 0, 1, 1, 3}};
    Ports dialog(ports.ports);
    std::vector<std::vector<std::wstring>> rows;
    std::vector<std::wstring> headers;
    int selected = -2;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kPortsCaption, {[&](HWND d) {
                                      for (int r = 0; r < user::ListRowCount(d, Ports::kList); ++r) rows.push_back(Row(d, r));
                                      selected = SelectedRow(d, Ports::kList);
                                      HWND list = user::Control(d, Ports::kList);
                                      for (int column = 0; column < 6; ++column) {
                                          wchar_t text[64] = {};
                                          LVCOLUMNW info{};
                                          info.mask = LVCF_TEXT;
                                          info.pszText = text;
                                          info.cchTextMax = 64;
                                          SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                                                       reinterpret_cast<LPARAM>(&info));
                                          headers.push_back(text);
                                      }
                                  },
                                  Click(IDCANCEL)});
    EXPECT_EQ(RunPorts(dialog, driver), IDCANCEL);
    EXPECT_EQ(headers, (std::vector<std::wstring>{L"Name", L"Type", L"Enum Type", L"Direction", L"Size (rows x columns)",
                                                  L"Causality"}));
    const std::vector<std::vector<std::wstring>> expected = {
        {L"a", L"Signal", L"real", L"Input", L"1", L""},
        {L"b", L"Signal", L"integer", L"Output", L"3", L""},
        {L"c", L"Signal", L"boolean", L"Input", L"1x3", L""},
        {L"d", L"Signal", L"string", L"Output", L"2x3", L""},
        {L"e", L"Iconic Diagram", L"real", L"Output", L"1", L"Fixed Effort Out"},
        {L"f", L"Bond Graph", L"real", L"Input", L"1", L"Preferred Flow Out"},
        {L"g", L"Bond Graph", L"real", L"Output", L"1", L"Indifferent"},
        {L"h", L"", L"", L"Output", L"1", L"Preferred Effort Out"},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(selected, 0);

    PortList none;
    Ports empty(none.ports);
    platform::ScriptedUiDriver emptyDriver;
    emptyDriver.Dialog(kPortsCaption, {[&](HWND d) {
                                           EXPECT_EQ(user::ListRowCount(d, Ports::kList), 0);
                                           EXPECT_EQ(SelectedRow(d, Ports::kList), -1);
                                       },
                                       Click(Ports::kEdit), Click(Ports::kDelete), Click(IDOK)});
    EXPECT_EQ(RunPorts(empty, emptyDriver), IDOK);
    EXPECT_EQ(empty.GetPorts().GetCount(), 0);
}

// Editing presets the dialog from the port and writes it back to the same
// row: a causality entry kept when the box's text is typed (-1), the kind,
// type and size taken; a port whose name another port also has opens with
// the first free numbered name; a kind the dialog does not offer opens as
// Signal and is stored as 0.
TEST(AdditionalPortsDialog, EditsThePortOfTheSelectedRow) {
    struct Seen {
        std::wstring name;
        int kind = -1, type = -1, input = -1, matrix = -1, causality = -2;
        std::wstring rows, columns;
        bool causalityShown = false;
    };
    const auto look = [](Seen& seen) {
        return [&seen](HWND d) {
            seen.name = user::Text(d, AddPort::kName);
            for (int i = 0; i < 3; ++i)
                if (user::Checked(d, AddPort::kSignal + i) == BST_CHECKED) seen.kind = i;
            for (int i = 0; i < 4; ++i)
                if (user::Checked(d, AddPort::kReal + i) == BST_CHECKED) seen.type = i;
            seen.input = user::Checked(d, AddPort::kInput) == BST_CHECKED ? 1 : 0;
            seen.matrix = user::Checked(d, AddPort::kMatrix) == BST_CHECKED ? 1 : 0;
            seen.rows = user::Text(d, AddPort::kRows);
            seen.columns = user::Text(d, AddPort::kColumns);
            seen.causality =
                static_cast<int>(SendMessageW(user::Control(d, AddPort::kCausality), CB_GETCURSEL, 0, 0));
            seen.causalityShown = user::IsVisible(d, AddPort::kCausality);
        };
    };

    // The iconic-diagram port with "fixed flow out": shown as stored; a
    // typed causality keeps it, the size becomes 2 x 2.
    {
        PortList model = TwoPorts();
        Ports dialog(model.ports);
        Seen seen;
        int selected = -2;
        platform::ScriptedUiDriver driver;
        driver
            .Dialog(kPortsCaption,
                    {[](HWND d) { user::ClickListItem(d, Ports::kList, 1); }, Click(Ports::kEdit),
                     [&](HWND d) { selected = SelectedRow(d, Ports::kList); }, Click(IDOK)})
            .Dialog(kAddCaption, {look(seen), [](HWND d) { user::SetText(d, AddPort::kCausality, L"whatever"); },
                                  [](HWND d) { user::SetText(d, AddPort::kColumns, L"2"); },
                                  [](HWND d) { user::SetText(d, AddPort::kRows, L"2"); }, Click(IDOK)});
        EXPECT_EQ(RunPorts(dialog, driver), IDOK);
        EXPECT_EQ(seen.name, L"force");
        EXPECT_EQ(seen.kind, 1);
        EXPECT_EQ(seen.type, 0);
        EXPECT_EQ(seen.input, 0);
        EXPECT_EQ(seen.matrix, 1);
        EXPECT_EQ(seen.rows, L"3");
        EXPECT_EQ(seen.columns, L"1");
        EXPECT_EQ(seen.causality, 2);
        EXPECT_TRUE(seen.causalityShown);
        EXPECT_EQ(selected, 1);
        EXPECT_EQ(Describe(dialog.GetPorts()), (std::vector<std::wstring>{L"u 0/0 in 1x1 c0", L"force 1/0 out 2x2 c2"}));
    }
    // OK without touching the box returns its entry; Output becomes Input.
    {
        PortList model = TwoPorts();
        Ports dialog(model.ports);
        platform::ScriptedUiDriver driver;
        driver.Dialog(kPortsCaption, {[](HWND d) { user::ClickListItem(d, Ports::kList, 1); }, Click(Ports::kEdit),
                                      Click(IDOK)})
            .Dialog(kAddCaption, {Click(AddPort::kInput), Click(IDOK)});
        EXPECT_EQ(RunPorts(dialog, driver), IDOK);
        EXPECT_EQ(Describe(*dialog.GetPorts()[1]), L"force 1/0 in 3x1 c2");
    }
    // Two ports named alike (as a file may hold): editing the second opens
    // with newPort1; a mechanical port opens as Signal and becomes one.
    {
        PortList model{{L"p"}, {L"p"}, {L"newPort"}, {L"m", 4, 2, 1, 1, 1, 7}};
        Ports dialog(model.ports);
        Seen duplicate, mechanical;
        platform::ScriptedUiDriver driver;
        driver
            .Dialog(kPortsCaption, {[](HWND d) { user::ClickListItem(d, Ports::kList, 1); }, Click(Ports::kEdit),
                                    [](HWND d) { user::ClickListItem(d, Ports::kList, 3); }, Click(Ports::kEdit),
                                    Click(IDOK)})
            .Dialog(kAddCaption, {look(duplicate), Click(IDOK)})
            .Dialog(kAddCaption, {look(mechanical), Click(IDOK)});
        EXPECT_EQ(RunPorts(dialog, driver), IDOK);
        EXPECT_EQ(duplicate.name, L"newPort1");
        EXPECT_EQ(mechanical.kind, 0);
        EXPECT_EQ(mechanical.type, 2);
        EXPECT_EQ(mechanical.causality, 0);
        EXPECT_FALSE(mechanical.causalityShown);
        EXPECT_EQ(Describe(dialog.GetPorts()), (std::vector<std::wstring>{L"p 0/0 out 1x1 c0", L"newPort1 0/0 out 1x1 c0",
                                                                          L"newPort 0/0 out 1x1 c0", L"m 0/2 in 1x1 c0"}));
    }
}

// The add-port dialog's rules: Iconic Diagram and Bond Graph show the
// causality controls, disable the four arithmetic buttons and select real;
// Signal hides them again with real kept; Matrix enables the size fields,
// and unticked after 3 x 4 gives 1 x 1; sizes outside 1..10000 (and text)
// get the platform's prompts, and the dialog stays; a typed causality
// gives -1 on a new port, which keeps causality 0.
TEST(AddAdditionalPortDialog, RulesRangesAndCausality) {
    AddPort dialog;
    struct State {
        bool causality, realEnabled, rowsEnabled;
        int type;
    };
    std::vector<State> states;
    const auto record = [&](HWND d) {
        int type = -1;
        for (int i = 0; i < 4; ++i)
            if (user::Checked(d, AddPort::kReal + i) == BST_CHECKED) type = i;
        states.push_back({user::IsVisible(d, AddPort::kCausality) && user::IsVisible(d, AddPort::kCausalityLabel),
                          user::IsEnabled(d, AddPort::kInteger), user::IsEnabled(d, AddPort::kRows), type});
    };
    platform::ScriptedUiDriver driver;
    driver
        .Dialog(kAddCaption,
                {record, Click(AddPort::kString), Click(AddPort::kIconicDiagram), record, Click(AddPort::kBondGraph),
                 record, Click(AddPort::kSignal), record, Click(AddPort::kMatrix), record,
                 [](HWND d) { user::SetText(d, AddPort::kRows, L"0"); }, Click(IDOK),
                 [](HWND d) { user::SetText(d, AddPort::kRows, L"10001"); }, Click(IDOK),
                 [](HWND d) { user::SetText(d, AddPort::kRows, L"x"); }, Click(IDOK),
                 [](HWND d) { user::SetText(d, AddPort::kRows, L"10000"); },
                 [](HWND d) { user::SetText(d, AddPort::kColumns, L"10001"); }, Click(AddPort::kMatrix),
                 // The failed read left the fields as they were; the box
                 // shows the click's state.
                 [](HWND d) { EXPECT_TRUE(user::IsEnabled(d, AddPort::kRows)); },
                 [](HWND d) { user::SetText(d, AddPort::kColumns, L"4"); },
                 [](HWND d) { user::SetText(d, AddPort::kRows, L"3"); }, Click(AddPort::kMatrix),
                 Click(AddPort::kMatrix), record,
                 Click(AddPort::kBondGraph), [](HWND d) { user::SetText(d, AddPort::kCausality, L"typed"); },
                 Click(IDOK)})
        .MessageBox(IDOK)
        .MessageBox(IDOK)
        .MessageBox(IDOK)
        .MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(BoxTexts(driver), (std::vector<std::wstring>{L"Please enter an integer between 1 and 10000.",
                                                           L"Please enter an integer between 1 and 10000.",
                                                           L"Please enter an integer.",
                                                           L"Please enter an integer between 1 and 10000."}));
    ASSERT_EQ(states.size(), 6u);
    // Opening: signal, real; then string chosen and Iconic Diagram clicked.
    EXPECT_FALSE(states[0].causality);
    EXPECT_TRUE(states[0].realEnabled);
    EXPECT_FALSE(states[0].rowsEnabled);
    EXPECT_EQ(states[0].type, 0);
    EXPECT_TRUE(states[1].causality);
    EXPECT_FALSE(states[1].realEnabled);
    EXPECT_EQ(states[1].type, 0);
    EXPECT_TRUE(states[2].causality);
    EXPECT_FALSE(states[3].causality);
    EXPECT_TRUE(states[3].realEnabled);
    EXPECT_EQ(states[3].type, 0);
    EXPECT_TRUE(states[4].rowsEnabled);
    EXPECT_FALSE(states[5].rowsEnabled);
    EXPECT_EQ(dialog.rows, 1);
    EXPECT_EQ(dialog.columns, 1);
    EXPECT_EQ(dialog.matrix, 0);
    EXPECT_EQ(dialog.kindIndex, 2);
    EXPECT_EQ(dialog.causalityIndex, -1);
    EXPECT_EQ(dialog.name, L"newPort");
    EXPECT_EQ(dialog.GetUsedNameCount(), 0);
}

// Opening with 2 x 1 ticks Matrix and enables the size fields; the
// causality box holds its five entries. The used names are freed however
// the dialog ends: OK, Cancel or the close box.
TEST(AddAdditionalPortDialog, OpensFromItsPresetsAndFreesTheUsedNames) {
    std::vector<std::wstring> entries;
    for (int ending : {IDOK, IDCANCEL, 0}) {
        SCOPED_TRACE(ending);
        AddPort dialog;
        dialog.rows = 2;
        dialog.columns = 1;
        dialog.kindIndex = 1;
        dialog.causalityIndex = 4;
        MyArray<MyString*> names;
        names.Add(new MyString(L"a"));
        dialog.SetUsedNames(names);
        dialog.SetUsedNames(names);  // appended, not replacing
        delete names[0];
        EXPECT_EQ(dialog.GetUsedNameCount(), 2);
        platform::ScriptedUiDriver driver;
        driver.Dialog(kAddCaption, {[&](HWND d) {
                                        EXPECT_EQ(user::Checked(d, AddPort::kMatrix), BST_CHECKED);
                                        EXPECT_TRUE(user::IsEnabled(d, AddPort::kRows));
                                        EXPECT_TRUE(user::IsEnabled(d, AddPort::kColumnsLabel));
                                        EXPECT_EQ(user::Text(d, AddPort::kCausality), L"preferred flow out");
                                        HWND box = user::Control(d, AddPort::kCausality);
                                        entries.clear();
                                        for (int i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
                                            wchar_t text[64] = {};
                                            SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                                         reinterpret_cast<LPARAM>(text));
                                            entries.push_back(text);
                                        }
                                    },
                                    [ending](HWND d) {
                                        if (ending)
                                            user::Click(d, ending);
                                        else
                                            user::Close(d);
                                    }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(dialog.DoModal(), ending ? ending : IDCANCEL);
        EXPECT_EQ(dialog.GetUsedNameCount(), 0);
        if (ending == IDOK) {
            EXPECT_EQ(dialog.rows, 2);
            EXPECT_EQ(dialog.causalityIndex, 4);
        }
    }
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"indifferent", L"fixed effort out", L"fixed flow out",
                                                  L"preferred effort out", L"preferred flow out"}));
}

// Deleting keeps the row index, the last row's deletion selects the one
// before, the only row's leaves an empty list; Cancel after adds, edits and
// deletes gives the caller nothing of them.
TEST(AdditionalPortsDialog, DeletesAndCancelKeepsTheCallersPorts) {
    PortList model{{L"a"}, {L"b"}, {L"c"}};
    Ports dialog(model.ports);
    std::vector<int> selections;
    std::vector<int> counts;
    const auto note = [&](HWND d) {
        selections.push_back(SelectedRow(d, Ports::kList));
        counts.push_back(user::ListRowCount(d, Ports::kList));
    };
    platform::ScriptedUiDriver driver;
    driver.Dialog(kPortsCaption, {[](HWND d) { user::ClickListItem(d, Ports::kList, 2); }, Click(Ports::kDelete), note,
                                  [](HWND d) { user::ClickListItem(d, Ports::kList, 0); }, Click(Ports::kDelete), note,
                                  Click(Ports::kDelete), note, Click(Ports::kDelete), note, Click(Ports::kAdd),
                                  Click(Ports::kEdit), note, Click(IDCANCEL)})
        .Dialog(kAddCaption, {Click(IDOK)})
        .Dialog(kAddCaption, {[](HWND d) { user::SetText(d, AddPort::kName, L"renamed"); }, Click(IDOK)});
    EXPECT_EQ(RunPorts(dialog, driver), IDCANCEL);
    EXPECT_EQ(selections, (std::vector<int>{1, 0, -1, -1, 0}));
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0, 0, 1}));
    EXPECT_EQ(Describe(dialog.GetPorts()), (std::vector<std::wstring>{L"renamed 0/0 out 1x1 c0"}));
    EXPECT_EQ(Describe(model.ports), (std::vector<std::wstring>{L"a 0/0 out 1x1 c0", L"b 0/0 out 1x1 c0",
                                                                L"c 0/0 out 1x1 c0"}));
}

// Both dialogs as a person sees them.
TEST(AdditionalPortsDialog, RendersAsItsReferences) {
    PortList model = TwoPorts();
    Ports dialog(model.ports);
    const auto render = [](const char* picture) {
        return [picture](HWND d) {
            CBitmap image;
            ASSERT_TRUE(platform::RenderWindow(d, &image));
            const CSize size = image.GetSize();
            EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, picture),
                                                        size.cx * size.cy / 100));
        };
    };
    platform::ScriptedUiDriver driver;
    driver.Dialog(kPortsCaption, {render("additional_ports.png"), [](HWND d) { user::ClickListItem(d, Ports::kList, 1); },
                                  Click(Ports::kEdit), Click(IDCANCEL)})
        .Dialog(kAddCaption, {render("add_additional_port.png"), Click(IDCANCEL)});
    EXPECT_EQ(RunPorts(dialog, driver), IDCANCEL);
}
