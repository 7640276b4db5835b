// The update-from-library dialog over a fixture tree of submodels and a
// stand-in for the host's XML block callback that reads the library files:
// the statuses and check boxes, greyed and locked submodels, the sorts, the
// comparison again when a folder is unticked, the replace document, the
// layout, and a callback that leaves the buffer unterminated.
#include "properties/UpdateFromLibraryDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/SimulatorProfile.h"
#include "properties/OrderCurves.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "platform/uidriver.h"
#include "testing/DialogLayoutCheck.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using Dialog = CUpdateFromLibraryDialog;

constexpr const wchar_t* kCaption = L"Update From Library";

// The stand-in host: a library file's properties text is the file itself.
// It counts the calls per file.
std::mutex g_standInMutex;
// Keyed by the path exactly as the dialog passes it, so a look-up must spell the separators the
// same way. Access goes through g_standInMutex, since one test calls the callback while another
// thread is running.
std::map<std::wstring, int> g_standInCalls;

// Gives 0 and leaves the buffer alone when the file yields no text or there is no room. Otherwise
// it copies at most capacity - 1 characters and terminates them: a capacity of 10 holds 9
// characters and the zero. The call is counted in either case.
int StandInXmlBlock(const wchar_t* file, wchar_t* buffer, int capacity) {
    {
        // The inner block releases the lock before the file is read, so reading does not hold up
        // other users of the counts.
        std::lock_guard<std::mutex> guard(g_standInMutex);
        ++g_standInCalls[file];
    }
    const std::wstring text = platform::Utf8ToWide(testing_support::ReadFileBytes(platform::WideToUtf8(file)));
    if (text.empty() || capacity <= 0) return 0;
    // The check above has ruled out a capacity of 0 or less; otherwise capacity - 1 could turn
    // into a huge size_t here.
    const size_t length = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::copy_n(text.data(), length, buffer);
    buffer[length] = 0;
    return 1;
}

// Looks up with find instead of [], so asking about a file that was never read adds no entry.
int StandInCalls(const std::wstring& file) {
    std::lock_guard<std::mutex> guard(g_standInMutex);
    const auto found = g_standInCalls.find(file);
    return found == g_standInCalls.end() ? 0 : found->second;
}

// Goes on searching behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "a" to "aa" turns "aba" into "aabaa". The searched text must not be empty,
// since that is found at any position and the loop would not end.
std::wstring Replace(std::wstring text, const std::wstring& from, const std::wstring& to) {
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The library folders of the profile for one test, and the fixture tree.
class UpdateFromLibrary : public ::testing::Test {
protected:
    // Sets up what a dialog depends on before a test creates one: the library folders, the tree
    // and the callback. Tests that need other folders or another callback set them again
    // afterwards.
    void SetUp() override {
        data = platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, "update_from_library"));
        generated = platform::Utf8ToWide(scratch.path());
        SYSTEMTIME now{};
        ::GetLocalTime(&now);
        // Written at run time because the stamp has to lie ahead of the clock: the first of
        // January of next year does so on whatever day the test runs.
        scratch.write("future.vmf", "<Description><TimeStamp>" + std::to_string(now.wYear + 1) +
                                        "-1-1 00:00:00</TimeStamp></Description>");
        // Paths and names are parallel lists, matched by position. The order of the paths counts
        // too, as a file present in two folders is taken from the earlier one.
        SetFolders(data + L"/lib1;" + data + L"/lib2;" + generated, L"First;Second;Generated");
        // The stored tree cannot know where the test data lies, so it carries a placeholder that
        // becomes an absolute path here. This makes references that can be found without any
        // library folder.
        tree = Replace(platform::Utf8ToWide(testing_support::ReadFileBytes(
                           testing_support::TestDataFile(__FILE__, "update_from_library/tree.xml"))),
                       L"$SHARED", data + L"/shared");
        SetXMLBlockCallback(&StandInXmlBlock);
        std::lock_guard<std::mutex> guard(g_standInMutex);
        g_standInCalls.clear();
    }
    // The profile entries and the callback outlive the fixture object, so they are reset here; a
    // later test would otherwise start with this one's folders and callback.
    void TearDown() override {
        SetFolders(L"", L"");
        SetXMLBlockCallback(nullptr);
    }
    // An empty text is handed on as a null pointer, not as an empty value, which is how TearDown
    // clears both entries.
    static void SetFolders(const std::wstring& paths, const std::wstring& names) {
        SimulatorProfile().WriteProfileString(L"tools\\graph editor", L"libraryPaths",
                                              paths.empty() ? nullptr : paths.c_str());
        SimulatorProfile().WriteProfileString(L"tools\\graph editor", L"libraryNames",
                                              names.empty() ? nullptr : names.c_str());
    }

    testing_support::TempDir scratch;
    std::wstring data, generated, tree;
};

// One models-list row as shown.
struct ShownRow {
    std::wstring name;
    std::wstring status;
    bool checked;
    bool greyed;
    // Compares all four fields, so whole lists of rows can be checked with one EXPECT_EQ; the
    // operator below makes a mismatch readable in the test output.
    bool operator==(const ShownRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownRow& row) {
    return out << platform::WideToUtf8(row.name) << " | " << platform::WideToUtf8(row.status) << " | "
               << (row.checked ? "checked" : "unchecked") << (row.greyed ? " greyed" : "");
}

HWND ModelList(HWND dialog) { return user::Control(dialog, Dialog::kModelList); }

// The list shows a greyed row through the item's cut state, so that bit is what is asked for and
// tested.
bool Greyed(HWND dialog, int row) {
    return (::SendMessageW(ModelList(dialog), LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_CUT) & LVIS_CUT) != 0;
}

// Rows come in the order shown at the moment of the call, which lets the tests check sorting with
// the same function. A result is a copy and does not follow later changes.
std::vector<ShownRow> Rows(HWND dialog) {
    std::vector<ShownRow> rows;
    for (int i = 0; i < user::ListRowCount(dialog, Dialog::kModelList); ++i)
        rows.push_back({user::ListItemText(dialog, Dialog::kModelList, i, Dialog::kNameColumn),
                        user::ListItemText(dialog, Dialog::kModelList, i, Dialog::kStatusColumn),
                        user::ListItemChecked(dialog, Dialog::kModelList, i), Greyed(dialog, i)});
    return rows;
}

std::vector<std::wstring> Names(HWND dialog) {
    std::vector<std::wstring> names;
    for (const ShownRow& row : Rows(dialog)) names.push_back(row.name);
    return names;
}

// Finds the row afresh at each call, because a sort moves rows and an index kept from before would
// point at another model. Gives -1 when the name is not shown.
int RowNamed(HWND dialog, const std::wstring& name) {
    const std::vector<std::wstring> names = Names(dialog);
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// A name that is not shown gives an empty row, unchecked and not greyed, which differs from an
// expected row by its name.
ShownRow RowOf(HWND dialog, const std::wstring& name) {
    const int row = RowNamed(dialog, name);
    return row < 0 ? ShownRow{} : Rows(dialog)[static_cast<size_t>(row)];
}

// The result tells that the click was carried out, not that the check box changed: toggling the
// greyed Missing row gives true and leaves it unchecked.
bool Toggle(HWND dialog, const std::wstring& name) {
    return user::ToggleListCheck(dialog, Dialog::kModelList, RowNamed(dialog, name));
}

// One dialog is taken through five steps that build on each other, so their order matters: the
// state left by the ticks and sorts is what the later steps start from. The steps mostly collect
// what is shown, and the comparisons follow after DoModal.
TEST_F(UpdateFromLibrary, ComparesLocksSortsAndReturnsTheReplaceDocument) {
    std::vector<ShownRow> initial, afterUnticking;
    std::vector<std::wstring> ascending, descending, byStatus, folderNames;
    std::wstring plantCells[5];
    HICON icon = nullptr;
    platform::ScriptedUiDriver driver;
    driver.Dialog(
        kCaption,
        {[&](HWND d) {
             // Has to come before any click, as it records the rows, ticks and order the dialog
             // opens with.
             initial = Rows(d);
             for (int c = 0; c < 5; ++c)
                 plantCells[c] = user::ListItemText(d, Dialog::kModelList, RowNamed(d, L"Plant"), c + 2);
             // Joins name and tick into one text, so a ticked folder called First reads "First 1"
             // and an unticked one would read "First 0".
             for (int i = 0; i < user::ListRowCount(d, Dialog::kPathList); ++i)
                 folderNames.push_back(user::ListItemText(d, Dialog::kPathList, i, 0) + L" " +
                                       std::to_wstring(user::ListItemChecked(d, Dialog::kPathList, i)));
             icon = reinterpret_cast<HICON>(::SendMessageW(d, WM_GETICON, ICON_BIG, 0));
         },
         [&](HWND d) {
             // A model whose library file was not found cannot be checked,
             // nor a submodel of a checked model.
             EXPECT_TRUE(Toggle(d, L"Missing"));
             EXPECT_TRUE(Toggle(d, L"Plant\\Shaft"));
             EXPECT_EQ(RowOf(d, L"Missing"), (ShownRow{L"Missing", L"Not Found", false, true}));
             EXPECT_EQ(RowOf(d, L"Plant\\Shaft"), (ShownRow{L"Plant\\Shaft", L"Equal", false, true}));
             // Unchecking the model frees its submodel, which can then be
             // checked; checking the model again locks it once more.
             EXPECT_TRUE(Toggle(d, L"Plant"));
             EXPECT_EQ(RowOf(d, L"Plant\\Shaft"), (ShownRow{L"Plant\\Shaft", L"Equal", false, false}));
             EXPECT_TRUE(Toggle(d, L"Plant\\Shaft"));
             EXPECT_TRUE(Toggle(d, L"Plant"));
             // The tick set while the submodel was free survives the lock: the row is now both
             // checked and greyed.
             EXPECT_EQ(RowOf(d, L"Plant\\Shaft"), (ShownRow{L"Plant\\Shaft", L"Equal", true, true}));
             // A sibling whose name merely begins with the model's is no submodel.
             EXPECT_FALSE(RowOf(d, L"Plant2").greyed);
             // Ticking one of several selected rows ticks them all.
             HWND list = ModelList(d);
             for (const wchar_t* name : {L"Gearbox", L"Sensor"}) {
                 LVITEMW item{};
                 // Sets the mask and the state to the same bit, so only the selection of the row
                 // changes.
                 item.stateMask = item.state = LVIS_SELECTED;
                 ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(RowNamed(d, name)),
                                reinterpret_cast<LPARAM>(&item));
             }
             // Only Gearbox is clicked; Sensor must follow because both rows were selected just
             // before.
             EXPECT_TRUE(Toggle(d, L"Gearbox"));
             EXPECT_TRUE(RowOf(d, L"Gearbox").checked);
             EXPECT_TRUE(RowOf(d, L"Sensor").checked);
         },
         [&](HWND d) {
             EXPECT_TRUE(user::ClickListHeader(d, Dialog::kModelList, Dialog::kNameColumn));
             ascending = Names(d);
             // A second click on the same header turns the order round.
             EXPECT_TRUE(user::ClickListHeader(d, Dialog::kModelList, Dialog::kNameColumn));
             descending = Names(d);
             EXPECT_TRUE(user::ClickListHeader(d, Dialog::kModelList, Dialog::kFolderColumn));
             // The names must stay in descending order: a click on this header neither turns the
             // rows round nor falls back to ascending names.
             EXPECT_EQ(Names(d), descending);
             EXPECT_TRUE(user::ClickListHeader(d, Dialog::kModelList, Dialog::kStatusColumn));
             byStatus = Names(d);
         },
         [&](HWND d) {
             // Without the second folder the models found only there are not
             // found, and every check box follows the new statuses.
             EXPECT_TRUE(user::ToggleListCheck(d, Dialog::kPathList, 1));
             // Taken straight after the folder is unticked and without another sort, so it shows
             // the new statuses in the old row order.
             afterUnticking = Rows(d);
         },
         [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    // The script has to be complete and the driver in place before DoModal, which returns only
    // when the last step has clicked OK. The variables filled by the steps can be read only after
    // that.
    platform::UiDriverScope scope(&driver);
    Dialog dialog(tree.c_str());
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());

    // Sorted by status, then unlocked before locked, then by name.
    const std::vector<ShownRow> expected = {
        {L"Abs&1", L"Newer", true, false},
        {L"Abs2", L"Newer", true, false},
        {L"Plant", L"Newer", true, false},
        {L"Valve", L"Newer", true, false},
        {L"Group\\Inner", L"Equal", false, false},
        {L"Plant2", L"Equal", false, false},
        {L"Plant\\Shaft", L"Equal", false, true},
        {L"Gearbox", L"Older", false, false},
        {L"Bad", L"No Time Stamp In Model File", false, false},
        {L"Day32", L"No Time Stamp In Model File", false, false},
        {L"Future", L"No Time Stamp In Library File", false, false},
        {L"Sensor", L"No Time Stamp In Library File", false, false},
        {L"Broken", L"Not Found", false, true},
        {L"Missing", L"Not Found", false, true},
        {L"Unreferenced", L"Not Found", false, true},
    };
    // Checks the order along with the contents, so a row with the right status in the wrong place
    // fails as well.
    EXPECT_EQ(initial, expected);
    EXPECT_EQ(folderNames, (std::vector<std::wstring>{L"First 1", L"Second 1", L"Generated 1"}));
    EXPECT_NE(icon, nullptr);
    // The first folder holding the file wins over the second one's copy.
    EXPECT_EQ(plantCells[0], L"motor.vmf");
    EXPECT_EQ(plantCells[1], L"");
    EXPECT_EQ(plantCells[2], L"2020-5-6 07:08:08");
    // The two stamps differ by one second, which is enough for Plant to be Newer; the comparison
    // must not stop at the minutes.
    EXPECT_EQ(plantCells[3], L"2020-5-6 07:08:09");
    EXPECT_EQ(plantCells[4], data + L"/lib1/motor.vmf");
    // One look-up per distinct reference and pass: the shared file twice
    // referenced, the motor three times; two passes in all.
    EXPECT_EQ(StandInCalls(data + L"/shared/shared.vmf"), 2);
    EXPECT_EQ(StandInCalls(data + L"/lib1/motor.vmf"), 2);

    // A plain character order explains the close neighbours: Abs&1 precedes Abs2 because & sorts
    // before 2, and Plant2 precedes Plant\Shaft because 2 sorts before the backslash.
    const std::vector<std::wstring> byName = {L"Abs&1",  L"Abs2",  L"Bad",        L"Broken",      L"Day32",
                                              L"Future", L"Gearbox", L"Group\\Inner", L"Missing", L"Plant",
                                              L"Plant2", L"Plant\\Shaft", L"Sensor", L"Unreferenced", L"Valve"};
    EXPECT_EQ(ascending, byName);
    // The names are distinct, so descending order is the exact reverse, with no ties to settle.
    EXPECT_EQ(descending, std::vector<std::wstring>(byName.rbegin(), byName.rend()));
    std::vector<std::wstring> expectedByStatus;
    for (const ShownRow& row : expected) expectedByStatus.push_back(row.name);
    // Sorting by status must restore the opening order, including the ranking inside each status,
    // even though the rows were in descending name order before.
    EXPECT_EQ(byStatus, expectedByStatus);

    // Starts from the opening order on purpose: Valve turns to Not Found but keeps its place among
    // the Newer rows, since a new comparison does not sort the list again.
    std::vector<ShownRow> expectedAfter = expected;
    for (ShownRow& row : expectedAfter) {
        if (row.name == L"Valve" || row.name == L"Group\\Inner") row = {row.name, L"Not Found", false, true};
        // The new comparison discards ticks made by hand. Gearbox, Sensor and Plant\Shaft had been
        // checked and end up unchecked, because only a Newer row is checked now.
        row.checked = row.status == L"Newer";
    }
    EXPECT_EQ(afterUnticking, expectedAfter);

    MyString result;
    dialog.GetResult(result);
    const std::wstring shared = data + L"/shared/shared.vmf";
    // Holds the three models still checked at OK. Valve is gone with its folder, Plant comes first
    // although the list shows it third, so the order is not that of the rows, and the & in a name
    // is escaped.
    EXPECT_EQ(std::wstring(result.GetString()),
              L"<Document>\n"
              L"  <Command name=\"Plant\" cmd=\"replace\" file=\"" + data + L"/lib1/motor.vmf\">\n"
              L"  </Command>\n"
              L"  <Command name=\"Abs&amp;1\" cmd=\"replace\" file=\"" + shared + L"\">\n"
              L"  </Command>\n"
              L"  <Command name=\"Abs2\" cmd=\"replace\" file=\"" + shared + L"\">\n"
              L"  </Command>\n"
              L"</Document>\n");
}

// In the first case both folders are listed but nothing can be read through them. In the second,
// two paths against one name give no folders at all, rather than the one pair that would match.
TEST_F(UpdateFromLibrary, WithoutUsableFoldersOrCallbackNothingIsFound) {
    struct Case {
        const char* what;
        std::wstring paths, names;
        bool callback;
        int folders;
    };
    const Case cases[] = {
        {"no callback registered", data + L"/lib1;" + data + L"/lib2", L"First;Second", false, 2},
        {"more paths than names", data + L"/lib1;" + data + L"/lib2", L"First", true, 0},
    };
    for (const Case& c : cases) {
        // Replaces what SetUp wrote, and must do so before the dialog below is created.
        SetFolders(c.paths, c.names);
        SetXMLBlockCallback(c.callback ? &StandInXmlBlock : nullptr);
        std::vector<ShownRow> rows;
        // No list can have -1 rows, so a step that never ran is told apart from an empty folder
        // list.
        int folders = -1;
        platform::ScriptedUiDriver driver;
        driver.Dialog(kCaption, {[&](HWND d) {
                          rows = Rows(d);
                          folders = user::ListRowCount(d, Dialog::kPathList);
                          EXPECT_TRUE(user::Click(d, IDOK));
                      }});
        platform::UiDriverScope scope(&driver);
        Dialog dialog(tree.c_str());
        EXPECT_EQ(IDOK, dialog.DoModal()) << c.what;
        EXPECT_EQ(folders, c.folders) << c.what;
        // The models are listed whether or not their files are found. Stopping here on a wrong
        // count keeps the loop below from passing on an empty list.
        ASSERT_EQ(rows.size(), 15u) << c.what;
        for (const ShownRow& row : rows) {
            // Only the absolute reference can be found, and only through a callback.
            const bool found = c.callback && (row.name == L"Abs&1" || row.name == L"Abs2");
            EXPECT_EQ(row.status == L"Not Found", !found) << c.what << ": " << row;
            EXPECT_EQ(row.greyed, !found) << c.what << ": " << row;
        }
        MyString result;
        dialog.GetResult(result);
        // Plant is Not Found in both cases, and a model without a library file must not get a
        // replace command.
        EXPECT_EQ(std::wstring(result.GetString()).find(L"Plant"), std::wstring::npos) << c.what;
    }
    EXPECT_EQ(SetXMLBlockCallback(nullptr), &DefaultXMLBlockCallback);
}

TEST_F(UpdateFromLibrary, ATreeThatDoesNotParseOrHasNoDocumentGivesNoRows) {
    // In turn: no text, elements left open, a wrong root, and a Model placed directly under
    // Document. The dialog opens for each of them and simply lists nothing.
    const wchar_t* trees[] = {L"", L"<Document><Model name=\"a\">", L"<Root><Models/></Root>",
                              L"<Document><Model name=\"a\"/></Document>"};
    for (const wchar_t* text : trees) {
        int rows = -1;
        platform::ScriptedUiDriver driver;
        driver.Dialog(kCaption, {[&](HWND d) {
                          rows = user::ListRowCount(d, Dialog::kModelList);
                          EXPECT_TRUE(user::Click(d, IDOK));
                      }});
        platform::UiDriverScope scope(&driver);
        Dialog dialog(text);
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(rows, 0) << platform::WideToUtf8(text);
        MyString result;
        dialog.GetResult(result);
        // With nothing to replace the result is still a complete document, not an empty text.
        EXPECT_EQ(std::wstring(result.GetString()), L"<Document>\n</Document>\n");
    }
}

TEST_F(UpdateFromLibrary, TheControlsFollowTheWindowSize) {
    // Window sizes asked for and the sizes they give: never below the
    // minimum tracking size.
    const struct {
        // The third entry asks for 400 x 200 and gets 525 x 300, which raises both sides to the
        // minimum. The last asks for exactly the minimum width and must get it unchanged.
        int width, height;
        int shownWidth, shownHeight;
    } sizes[] = {{900, 600, 900, 600}, {1200, 400, 1200, 400}, {400, 200, 525, 300}, {525, 800, 525, 800}};
    // The window rectangle stays in screen coordinates, as only its width and height are used. The
    // control rectangles are converted to the dialog's client area, so they can be compared with
    // client and with each other.
    struct Place {
        RECT client, pathsLabel, pathList, modelsLabel, modelList, ok, cancel;
        RECT window;
    };
    std::vector<Place> places;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, {[&](HWND d) {
                      for (const auto& size : sizes) {
                          EXPECT_TRUE(user::Resize(d, size.width, size.height));
                          Place place{};
                          ::GetClientRect(d, &place.client);
                          ::GetWindowRect(d, &place.window);
                          const std::pair<int, RECT*> controls[] = {
                              {Dialog::kPathsLabel, &place.pathsLabel}, {Dialog::kPathList, &place.pathList},
                              {Dialog::kModelsLabel, &place.modelsLabel}, {Dialog::kModelList, &place.modelList},
                              {IDOK, &place.ok}, {IDCANCEL, &place.cancel}};
                          // GetWindowRect gives screen coordinates; mapping the rectangle as two
                          // points converts both of its corners.
                          for (const auto& [id, rect] : controls) {
                              ::GetWindowRect(user::Control(d, id), rect);
                              ::MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(rect), 2);
                          }
                          places.push_back(place);
                      }
                      EXPECT_TRUE(user::Click(d, IDCANCEL));
                  }});
    platform::UiDriverScope scope(&driver);
    Dialog dialog(tree.c_str());
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // Ends the test on a wrong count, because the loop below uses one index for both places and
    // sizes.
    ASSERT_EQ(places.size(), std::size(sizes));
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        SCOPED_TRACE(std::to_string(sizes[i].width) + " x " + std::to_string(sizes[i].height));
        EXPECT_EQ(p.window.right - p.window.left, sizes[i].shownWidth);
        EXPECT_EQ(p.window.bottom - p.window.top, sizes[i].shownHeight);
        // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
        const int w = p.client.right, h = p.client.bottom;
        // The label sits at 30% of the client height, rounded to a whole pixel. At a height of 561
        // that is 168.3, so 168 passes; at 565 it is 169.5, and 169 or 170 both pass. The 1e-9
        // absorbs floating-point error at exactly half a pixel.
        EXPECT_NEAR(p.modelsLabel.top, 0.3 * h, 0.5 + 1e-9);
        for (const RECT* left : {&p.pathsLabel, &p.pathList, &p.modelsLabel, &p.modelList}) EXPECT_EQ(left->left, 10);
        for (const RECT* list : {&p.pathList, &p.modelList}) EXPECT_EQ(list->right, w - 10);
        EXPECT_EQ(p.pathList.top, p.pathsLabel.bottom + 5);
        // The folder list fills the space between the two labels, so its height follows from the
        // label's 30% position; the models list below takes what is left above the buttons.
        EXPECT_EQ(p.pathList.bottom, p.modelsLabel.top - 5);
        EXPECT_EQ(p.modelList.top, p.modelsLabel.bottom + 5);
        EXPECT_EQ(p.modelList.bottom, p.cancel.top - 10);
        EXPECT_EQ(p.cancel.right, w - 10);
        EXPECT_EQ(p.cancel.bottom, h - 10);
        // OK is placed relative to Cancel, which itself hangs on the right and bottom edges.
        EXPECT_EQ(p.ok.right, p.cancel.left - 5);
        EXPECT_EQ(p.ok.bottom, h - 10);
        // Labels and buttons keep their sizes.
        EXPECT_EQ(p.ok.bottom - p.ok.top, places[0].ok.bottom - places[0].ok.top);
        EXPECT_EQ(p.modelsLabel.bottom - p.modelsLabel.top, places[0].modelsLabel.bottom - places[0].modelsLabel.top);
    }
}

// This area's resizable dialogs, dragged down to their minimum size and
// between, keep every control whole inside and apart.
TEST_F(UpdateFromLibrary, TheResizableDialogsKeepEveryControlWholeAndApart) {
    struct Case {
        const wchar_t* title;
        std::function<void()> run;
    };
    const Case cases[] = {
        {kCaption, [&] { Dialog(tree.c_str()).DoModal(); }},
        {L"Order Curves", [] { COrderCurves(nullptr).DoModal(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.title));
        // The starting text makes the comparison with an empty list fail if the dialog never
        // appears and the step never runs.
        std::vector<std::string> atDesignedSize{"not shown"}, whileResized;
        platform::ScriptedUiDriver driver;
        driver.Dialog(c.title, {[&](HWND d) {
                          atDesignedSize = testing_support::LayoutFaults(d);
                          // Comes after the check at the designed size, because it changes the
                          // window; the size passed in is still the designed one at this point.
                          whileResized = testing_support::LayoutFaultsWhileResized(d, testing_support::WindowSize(d));
                          EXPECT_TRUE(user::Click(d, IDOK));
                      }});
        platform::UiDriverScope scope(&driver);
        c.run();
        EXPECT_EQ(atDesignedSize, std::vector<std::string>{});
        EXPECT_EQ(whileResized, std::vector<std::string>{});
    }
}

// Fills every character of the buffer and never terminates it: a valid
// block padded with blanks, or characters that are no XML at all.
int UnterminatedBlock(const wchar_t*, wchar_t* buffer, int capacity) {
    const std::wstring block = L"<Description><TimeStamp>2020-1-2 03:04:05</TimeStamp></Description>";
    // The blanks go in first and the block is laid over them, so the rest of the buffer stays
    // filled and no zero appears anywhere. The buffer must be at least as long as the block.
    std::fill_n(buffer, capacity, L' ');
    std::copy(block.begin(), block.end(), buffer);
    return 1;
}

// Reports success like the callback above, so it is the content that must make the reader give up,
// not the return value.
int UnterminatedNoise(const wchar_t*, wchar_t* buffer, int capacity) {
    std::fill_n(buffer, capacity, L'x');
    return 1;
}

TEST_F(UpdateFromLibrary, AnUnterminatedBufferIsReadWithinItsLength) {
    const std::wstring file = data + L"/lib1/gear.vmf";
    // Starts with a text of its own, so the test can tell a stamp that was written from one left
    // untouched.
    MyString stamp(L"old");
    SetXMLBlockCallback(&UnterminatedBlock);
    EXPECT_EQ(Dialog::ReadLibraryTimeStamp(stamp, file.c_str()), 1);
    EXPECT_EQ(std::wstring(stamp.GetString()), L"2020-1-2 03:04:05");
    SetXMLBlockCallback(&UnterminatedNoise);
    EXPECT_EQ(Dialog::ReadLibraryTimeStamp(stamp, file.c_str()), 0);
    // A failed read must clear the stamp: without that, the 2020 stamp from the read before would
    // still be here.
    EXPECT_TRUE(stamp.IsEmpty());
    // A file that does not exist is never asked for.
    SetXMLBlockCallback(&StandInXmlBlock);
    EXPECT_EQ(Dialog::ReadLibraryTimeStamp(stamp, (data + L"/lib1/none.vmf").c_str()), 0);
    EXPECT_EQ(StandInCalls(data + L"/lib1/none.vmf"), 0);
    // A text without a properties block is read with an empty stamp.
    EXPECT_EQ(Dialog::ReadLibraryTimeStamp(stamp, (data + L"/tree.xml").c_str()), 1);
    EXPECT_TRUE(stamp.IsEmpty());
}

// The two callbacks give different stamps for the same file, 2019 from the file itself and 2020
// from the fixed block. Whichever is in the slot during a read, the stamp must be wholly one or
// the other.
TEST_F(UpdateFromLibrary, TheCallbackSlotIsSetByOneThreadWhileAnotherReadsIt) {
    const std::wstring file = data + L"/lib1/gear.vmf";
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 0; i < 2000; ++i) SetXMLBlockCallback(i % 2 ? &StandInXmlBlock : &UnterminatedBlock);
        done = true;
    });
    int read = 0;
    // Testing done at the end gives at least one read even if the other thread has already
    // finished.
    do {
        MyString stamp;
        read += Dialog::ReadLibraryTimeStamp(stamp, file.c_str());
        const std::wstring text = stamp.GetString();
        // EXPECT lets the loop go on after a mismatch. Leaving the test here would destroy a
        // thread that has not been joined, which ends the whole process.
        EXPECT_TRUE(text == L"2019-1-1 00:00:00" || text == L"2020-1-2 03:04:05") << platform::WideToUtf8(text);
    } while (!done);
    // The thread uses done by reference, so it has to be finished before this function's variables
    // go away.
    host.join();
    EXPECT_GT(read, 0);
}

}  // namespace
