// The sample dialog run modally under a scripted UI driver: data exchange of
// every kind, the prompts of failing exchanges, radio groups, keyboard and
// closing.
#include <gtest/gtest.h>

#include <thread>

#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/SampleDialog.h"
#include "testing/LogCapture.h"
#include "testing/ScriptedUiDriver.h"

using platform::ScriptedUiDriver;
using testing_support::LogCapture;
namespace user = platform::user;

namespace {

// Picks the message boxes out of the driver's events, which also hold the dialogs, and keeps their
// recorded order. Comparing the whole vector therefore checks how many prompts appeared as well as
// their wording.
std::vector<std::wstring> MessageBoxTexts(const ScriptedUiDriver& driver) {
    std::vector<std::wstring> texts;
    for (const auto& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(e.text);
    return texts;
}

}  // namespace

TEST(Dialog, ModalRunLoadsAndSavesEveryKindOfExchange) {
    CSampleDialog dialog;
    // Members are set before DoModal because opening the dialog copies them into the controls. The
    // other members keep their initial values, which the expectations on shown spell out.
    dialog.m_label.AssignWide(L"tag");
    std::map<int, std::wstring> shown;
    ScriptedUiDriver driver;
    // The three steps read what the load put into the controls, replace it, and click OK to save.
    // The lambdas run inside DoModal, so shown is filled by the time it returns.
    driver.Dialog(L"Sample Settings",
                  {[&](HWND d) {
                       for (int id : {IDC_NAME_EDIT, IDC_COUNT_EDIT, IDC_SIZE_EDIT, IDC_VALUE_EDIT, IDC_SCALE_EDIT,
                                      IDC_LONG_EDIT, IDC_LABEL_EDIT, IDC_CONDITION_COMBO, IDC_UNIT_COMBO})
                           shown[id] = user::Text(d, id);
                       // The check states are numbers; as text they fit the same map, so a checked
                       // button is L"1".
                       shown[IDC_ACTIVE_CHECK] = std::to_wstring(user::Checked(d, IDC_ACTIVE_CHECK));
                       shown[IDC_ALWAYS_RADIO] = std::to_wstring(user::Checked(d, IDC_ALWAYS_RADIO));
                   },
                   [](HWND d) {
                       user::SetText(d, IDC_NAME_EDIT, L"second");
                       // Blanks around the number are accepted, and 2147483647 is the largest int.
                       // One more is refused in the test of failing exchanges.
                       user::SetText(d, IDC_COUNT_EDIT, L" 2147483647 ");
                       // The upper end of the range 1 to 100. The scale 2.5 and the long -100
                       // below also sit exactly on a limit, so the limits themselves count as
                       // valid.
                       user::SetText(d, IDC_SIZE_EDIT, L"100");
                       user::SetText(d, IDC_VALUE_EDIT, L"1.25e3");
                       user::SetText(d, IDC_SCALE_EDIT, L"2.5");
                       user::SetText(d, IDC_LONG_EDIT, L"-100");
                       user::SetText(d, IDC_LABEL_EDIT, L"\u00e9t\u00e9");
                       // The box was loaded checked, so one click clears it and m_active is saved
                       // as 0.
                       user::Click(d, IDC_ACTIVE_CHECK);
                       // A radio group is exchanged as the zero-based position of its checked
                       // button: it opens with Always checked, and Never is saved as 2 in m_when.
                       user::Click(d, IDC_NEVER_RADIO);
                       user::SelectComboItem(d, IDC_CONDITION_COMBO, 4);
                       // This combo box is exchanged as its text, the condition combo above as the
                       // index of its selected item.
                       user::SetText(d, IDC_UNIT_COMBO, L"\u00b5m");
                       user::SelectListBoxItem(d, IDC_CHOICE_LIST, 2);
                   },
                   [](HWND d) { user::Click(d, IDOK); }});
    // The driver must be in force before DoModal: with none, a modal dialog is cancelled at once.
    // The scope is declared after the dialog and the driver, so it ends before either is
    // destroyed.
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(L"first", shown[IDC_NAME_EDIT]);
    EXPECT_EQ(L"3", shown[IDC_COUNT_EDIT]);
    EXPECT_EQ(L"7", shown[IDC_SIZE_EDIT]);
    // At 17 digits the double nearest to 0.1 would read 0.10000000000000001.
    EXPECT_EQ(L"0.1", shown[IDC_VALUE_EDIT]);  // 15 significant digits
    EXPECT_EQ(L"1.5", shown[IDC_SCALE_EDIT]);
    EXPECT_EQ(L"-12", shown[IDC_LONG_EDIT]);
    EXPECT_EQ(L"tag", shown[IDC_LABEL_EDIT]);
    EXPECT_EQ(L"==", shown[IDC_CONDITION_COMBO]);
    EXPECT_EQ(L"mm", shown[IDC_UNIT_COMBO]);
    EXPECT_EQ(L"1", shown[IDC_ACTIVE_CHECK]);
    EXPECT_EQ(L"1", shown[IDC_ALWAYS_RADIO]);

    EXPECT_EQ(L"second", dialog.m_name);
    EXPECT_EQ(2147483647, dialog.m_count);
    EXPECT_EQ(100u, dialog.m_size);
    EXPECT_DOUBLE_EQ(1250.0, dialog.m_value);
    EXPECT_FLOAT_EQ(2.5f, dialog.m_scale);
    EXPECT_EQ(-100, dialog.m_long);
    EXPECT_STREQ(L"\u00e9t\u00e9", dialog.m_label.GetString());
    EXPECT_EQ(0, dialog.m_active);
    EXPECT_EQ(2, dialog.m_when);
    EXPECT_EQ(4, dialog.m_condition);
    EXPECT_EQ(L"\u00b5m", dialog.m_unit);
    EXPECT_EQ(2, dialog.m_choice);
    // The window is gone once DoModal returns; what was entered survives only in the members.
    EXPECT_FALSE(IsWindow(dialog.m_hWnd));
}

// For each row the first OK fails and brings the prompt. The third step can run only because the
// dialog stayed open; it puts in a good text, and the second OK ends the dialog.
TEST(Dialog, FailingExchangeShowsThePromptKeepsTheDialogOpenAndFocusesTheControl) {
    struct Case {
        int id;
        std::wstring bad;
        // Has to pass the exchange, or the second OK would bring another prompt and DoModal would
        // not return IDOK. Several rows use the limit next to the bad value, such as 0 after -1.
        std::wstring good;
        std::wstring prompt;
    };
    // Text that cannot be read as the member's type and a value outside the range give different
    // prompts. 2147483648 does not fit an int, so it fails as text, while -1 is read and then
    // fails the range. For the unsigned size, -3 already fails as text and 0 fails the range 1 to
    // 100. An empty number field is refused, not taken as 0.
    const Case cases[] = {
        {IDC_COUNT_EDIT, L"abc", L"5", L"Please enter an integer."},
        {IDC_COUNT_EDIT, L"12x", L"5", L"Please enter an integer."},
        {IDC_COUNT_EDIT, L"2147483648", L"5", L"Please enter an integer."},
        {IDC_COUNT_EDIT, L"-1", L"0", L"Please enter an integer between 0 and 2147483647."},
        {IDC_SIZE_EDIT, L"-3", L"3", L"Please enter a positive integer."},
        {IDC_SIZE_EDIT, L"0", L"1", L"Please enter an integer between 1 and 100."},
        {IDC_VALUE_EDIT, L"1,5", L"1.5", L"Please enter a number."},
        {IDC_VALUE_EDIT, L"", L"0", L"Please enter a number."},
        {IDC_VALUE_EDIT, L"-0.5", L"0.5", L"Please enter a number between 0 and 1e+308."},
        {IDC_SCALE_EDIT, L"3", L"2", L"Please enter a number between 0.5 and 2.5."},
        {IDC_LONG_EDIT, L"101", L"100", L"Please enter an integer between -100 and 100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control " << c.id << " text " << platform::WideToUtf8(c.bad));
        CSampleDialog dialog;
        HWND focusAfterPrompt = nullptr;
        HWND control = nullptr;
        DWORD selection = 0;
        ScriptedUiDriver driver;
        // The message box stands after the dialog in the script but is used in the middle of it,
        // when the second step's click brings the prompt.
        driver
            .Dialog(L"", {[&](HWND d) { user::SetText(d, c.id, c.bad); },
                          [&](HWND d) { user::Click(d, IDOK); },
                          [&](HWND d) {
                              // Focus and selection are read before the good text goes in, because
                              // setting the text would disturb the state the prompt left.
                              control = user::Control(d, c.id);
                              focusAfterPrompt = GetFocus();
                              selection = static_cast<DWORD>(SendMessageW(control, EM_GETSEL, 0, 0));
                              user::SetText(d, c.id, c.good);
                          },
                          [&](HWND d) { user::Click(d, IDOK); }})
            .MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(std::vector<std::wstring>{c.prompt}, MessageBoxTexts(driver));
        // Only the handle values are compared here; the control was destroyed together with the
        // dialog.
        EXPECT_EQ(control, focusAfterPrompt);
        // EM_GETSEL returns the start of the selection in the low word and its end in the high
        // word. The whole bad text must be selected, ready to be typed over: "abc" gives 0 and 3,
        // so MAKELONG(0, 3) = 196608.
        EXPECT_EQ(MAKELONG(0, static_cast<int>(c.bad.size())), static_cast<LONG>(selection));
    }
}

TEST(Dialog, TextLongerThanItsLimitIsRefused) {
    // Typing stops at the limit; a text set by the program can be longer.
    CSampleDialog dialog;
    std::wstring typed;
    ScriptedUiDriver driver;
    driver
        .Dialog(L"", {[&](HWND d) {
                          // Eleven characters against a limit of ten: the driver enters text as
                          // typing does, so the last one is dropped. The result is read before
                          // SetDlgItemTextW puts all eleven in, past the limit, which leaves it to
                          // the exchange on OK to refuse them.
                          user::SetText(d, IDC_NAME_EDIT, L"12345678901");
                          typed = user::Text(d, IDC_NAME_EDIT);
                          SetDlgItemTextW(d, IDC_NAME_EDIT, L"12345678901");
                      },
                      [](HWND d) { user::Click(d, IDOK); },
                      [](HWND d) { user::SetText(d, IDC_NAME_EDIT, L"short"); },
                      [](HWND d) { user::Click(d, IDOK); }})
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(L"1234567890", typed);
    EXPECT_EQ(std::vector<std::wstring>{L"Enter no more than 10 characters."}, MessageBoxTexts(driver));
    EXPECT_EQ(L"short", dialog.m_name);
}

TEST(Dialog, RadioGroupKeepsOneButtonCheckedAndReportsClicks) {
    CSampleDialog dialog;
    // Starts on the first button instead of the default second one, so that both clicks below move
    // the mark.
    dialog.m_when = 0;
    std::vector<int> states;
    ScriptedUiDriver driver;
    driver.Dialog(L"", {[&](HWND d) {
                            user::Click(d, IDC_ALWAYS_RADIO);
                            user::Click(d, IDC_NEVER_RADIO);
                            for (int id : {IDC_ONCE_RADIO, IDC_ALWAYS_RADIO, IDC_NEVER_RADIO}) states.push_back(user::Checked(d, id));
                        },
                        [](HWND d) { user::Click(d, IDOK); }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<int>{0, 0, 1}), states);
    EXPECT_EQ(2, dialog.m_when);
    std::vector<std::wstring> clicks;
    // The dialog logs other things too, so only lines starting with "when" are kept. rfind with
    // position 0 looks at the start of the line alone.
    for (const auto& line : dialog.log)
        if (line.rfind(L"when", 0) == 0) clicks.push_back(line);
    // One line per click, in click order.
    EXPECT_EQ((std::vector<std::wstring>{L"when 1012", L"when 1013"}), clicks);
}

TEST(Dialog, CancelCloseBoxAndKeysEndTheDialogAsAPersonWould) {
    struct Case {
        std::function<void(HWND)> action;
        INT_PTR result;
    };
    const Case cases[] = {
        {[](HWND d) { user::Click(d, IDCANCEL); }, IDCANCEL},
        {[](HWND d) { user::Close(d); }, IDCANCEL},
        {[](HWND d) { user::PressKey(d, VK_ESCAPE); }, IDCANCEL},
        {[](HWND d) { user::PressKey(d, VK_RETURN); }, IDOK},  // the default button
    };
    for (const Case& c : cases) {
        CSampleDialog dialog;
        ScriptedUiDriver driver;
        // The name is changed before each way out, so m_name shows whether that way saved: OK
        // keeps "changed", while the cancelling ways leave "first". A fresh dialog for each row
        // makes "first" the starting value again.
        driver.Dialog(L"", {[](HWND d) { user::SetText(d, IDC_NAME_EDIT, L"changed"); }, c.action});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(c.result, dialog.DoModal());
        EXPECT_EQ(c.result == IDOK ? L"changed" : L"first", dialog.m_name);
        EXPECT_TRUE(driver.Problems().empty());
    }
}

TEST(Dialog, WithoutADriverAModalDialogIsCancelledAndLogged) {
    // Has to exist before DoModal, since the line looked for is logged while that call runs.
    LogCapture log;
    // A null driver makes sure that none is in force for this test.
    platform::UiDriverScope none(nullptr);
    CSampleDialog dialog;
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    bool logged = false;
    for (const auto& line : log.texts()) logged |= line.find(L"Sample Settings") != std::wstring::npos;
    EXPECT_TRUE(logged);
}

TEST(Dialog, ScriptLeftOverOrMismatchIsAProblemNotAHang) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    driver.Dialog(L"Other Caption", {[](HWND d) { user::Click(d, IDOK); }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // An assertion that stops the test, because the next line reads the first entry.
    ASSERT_EQ(1u, driver.Problems().size());
    EXPECT_NE(std::wstring::npos, driver.Problems()[0].find(L"Other Caption"));

    CSampleDialog second;
    ScriptedUiDriver idle;
    // The step does nothing, so the script runs out while the dialog is still open. The driver
    // then cancels the dialog and records one problem instead of waiting.
    idle.Dialog(L"Sample Settings", {[](HWND) {}});
    // Scopes nest: this one takes over from the first until the end of the test, and the two are
    // undone in reverse order.
    platform::UiDriverScope scope2(&idle);
    EXPECT_EQ(IDCANCEL, second.DoModal());
    EXPECT_EQ(1u, idle.Problems().size());  // still open after its steps
}

TEST(Dialog, DriverRecordsCaptionControlsAndButtons) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    driver.Dialog(L"", {[](HWND d) { user::Click(d, IDCANCEL); }});
    platform::UiDriverScope scope(&driver);
    dialog.DoModal();
    auto events = driver.Events();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(L"Sample Settings", events[0].caption);
    // The hidden button is no button a person sees.
    EXPECT_EQ((std::vector<std::wstring>{L"&Add...", L"OK", L"Cancel"}), events[0].buttons);
    bool sawName = false;
    // The event holds "first", the loaded value, so the controls were recorded after the dialog
    // had filled them.
    for (auto& [id, text] : events[0].controls) sawName |= id == IDC_NAME_EDIT && text == L"first";
    EXPECT_TRUE(sawName);
}

TEST(Dialog, HiddenAndDisabledControlsCannotBeUsed) {
    CSampleDialog dialog;
    // Both start as true, the wrong answer, so the test also fails if the step that sets them does
    // not run.
    bool clickedHidden = true, typedDisabled = true;
    ScriptedUiDriver driver;
    driver.Dialog(L"", {[&](HWND d) {
                            clickedHidden = user::Click(d, IDC_HIDDEN_BUTTON);
                            EnableWindow(user::Control(d, IDC_NAME_EDIT), FALSE);
                            typedDisabled = user::SetText(d, IDC_NAME_EDIT, L"x");
                        },
                        [](HWND d) { user::Click(d, IDOK); }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_FALSE(clickedHidden);
    EXPECT_FALSE(typedDisabled);
    // The refused text changed nothing, and OK still saved the disabled edit's old content.
    EXPECT_EQ(L"first", dialog.m_name);
}

namespace {

// A dialog whose Add button opens a nested dialog and a question, and that
// keeps a minimum size.
class NestingDialog : public CSampleDialog {
public:
    INT_PTR nested = 0;
    int answer = 0;
    std::vector<std::wstring> sizes;

protected:
    // Runs inside the click on the outer dialog's button. The inner dialog is given this one as
    // parent, which disables it meanwhile, and the question comes up only after inner.DoModal has
    // returned. The name "inner" tells the two dialogs apart, as they share a caption.
    void OnAddNested() {
        CSampleDialog inner(this);
        inner.m_name = L"inner";
        nested = inner.DoModal();
        answer = MessageBox(L"Keep it?", L"Question", MB_YESNO | MB_ICONQUESTION);
    }
    // Windows asks for these limits before it applies a size. They count the whole window, frame
    // and caption included.
    void OnGetMinMaxInfo(MINMAXINFO* info) {
        info->ptMinTrackSize.x = 430;
        info->ptMinTrackSize.y = 240;
    }
    // cx and cy measure the client area, not the window. Sizes may also arrive while the dialog is
    // being set up, so a test should look at the last one.
    void OnSize(UINT, int cx, int cy) { sizes.push_back(std::to_wstring(cx) + L"x" + std::to_wstring(cy)); }
    DECLARE_MESSAGE_MAP()
};

// Messages without an entry here go on to the map of CSampleDialog. The two ON_WM entries name no
// handler: they bind to OnGetMinMaxInfo and OnSize by name, so those names and signatures must
// stay.
BEGIN_MESSAGE_MAP(NestingDialog, CSampleDialog)
    ON_BN_CLICKED(IDC_ADD_BUTTON, &NestingDialog::OnAddNested)
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
END_MESSAGE_MAP()

}  // namespace

TEST(Dialog, NestedModalDialogsAndQuestionsFollowTheScriptInOrder) {
    NestingDialog outer;
    bool outerDisabledDuringInner = false;
    ScriptedUiDriver driver;
    // Script entries stand in the order the windows open: outer dialog, inner dialog, question.
    // They close in another order, as the outer dialog's second step comes after the question has
    // been answered.
    driver.Dialog(L"Sample Settings", {[](HWND d) { user::Click(d, IDC_ADD_BUTTON); }, [](HWND d) { user::Click(d, IDOK); }})
        .Dialog(L"Sample Settings", {[&](HWND d) {
                    // Has to be asked inside the step: the outer dialog is enabled again when the
                    // inner one ends.
                    outerDisabledDuringInner = !IsWindowEnabled(outer.m_hWnd);
                    EXPECT_EQ(L"inner", user::Text(d, IDC_NAME_EDIT));
                    user::Click(d, IDOK);
                }})
        .MessageBox(IDNO);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, outer.DoModal());
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(IDOK, outer.nested);
    EXPECT_EQ(IDNO, outer.answer);
    EXPECT_TRUE(outerDisabledDuringInner);
    auto events = driver.Events();
    ASSERT_EQ(3u, events.size());
    EXPECT_EQ(L"Question", events[2].caption);
    EXPECT_EQ((std::vector<std::wstring>{L"Yes", L"No"}), events[2].buttons);
}

TEST(Dialog, ResizingIsLimitedByTheMinimumSizeTheDialogGives) {
    NestingDialog dialog;
    CRect after;
    ScriptedUiDriver driver;
    driver.Dialog(L"", {[&](HWND d) {
                            // Less than the minimum in both directions, so width and height are
                            // each raised, to 430 and 240. The rectangle is read before OK, which
                            // destroys the window.
                            user::Resize(d, 200, 100);
                            GetWindowRect(d, &after);
                            user::Click(d, IDOK);
                        }});
    platform::UiDriverScope scope(&driver);
    dialog.DoModal();
    EXPECT_EQ(430, after.Width());
    EXPECT_EQ(240, after.Height());
    ASSERT_FALSE(dialog.sizes.empty());
    // 430 - 424 = 6 for the frame's two sides, and 240 - 214 = 26 for its top and bottom plus the
    // caption.
    EXPECT_EQ(L"424x214", dialog.sizes.back());  // the client area inside the frame and caption
}

TEST(Dialog, AWaitStepLetsAnotherThreadEndTheDialog) {
    CSampleDialog dialog;
    std::thread other;
    ScriptedUiDriver driver;
    driver.Dialog(L"", {[&](HWND d) {
                            // The thread copies d, because the step's parameter may be gone before
                            // the thread runs. The message is posted, so the dialog's own thread
                            // handles it, and the wait step keeps the script from ending with the
                            // dialog still open.
                            other = std::thread([d] { PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
                        },
                        ScriptedUiDriver::WaitForMessages()});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // Must come before other is assigned again below: assigning to or destroying a std::thread
    // that is still joinable terminates the program.
    other.join();
    EXPECT_TRUE(driver.Problems().empty());

    // EndDialog from another thread ends it on its own thread with that result.
    CSampleDialog second;
    ScriptedUiDriver waiting;
    waiting.Dialog(L"", {[&](HWND d) { other = std::thread([d] { EndDialog(d, 77); }); },
                         ScriptedUiDriver::WaitForMessages()});
    platform::UiDriverScope scope2(&waiting);
    // 77 is neither IDOK nor IDCANCEL, so the result can only come from the EndDialog call.
    EXPECT_EQ(77, second.DoModal());
    other.join();
}

TEST(Dialog, ControlsKeepTheirResourceNamesAndAMissingTemplateFails) {
    CSampleDialog dialog;
    std::wstring name;
    ScriptedUiDriver driver;
    driver.Dialog(L"", {[&](HWND d) {
                            // Asked while the dialog is open, since the control's window goes with
                            // it.
                            name = platform::ControlResourceName(user::Control(d, IDC_SKIP_SPIN));
                            user::Click(d, IDCANCEL);
                        }});
    platform::UiDriverScope scope(&driver);
    dialog.DoModal();
    EXPECT_EQ(L"IDC_SKIP_SPIN", name);
    LogCapture log;
    // No template has this id, so DoModal returns -1 without the script having an entry for it.
    CDialog missing(4242u);
    EXPECT_EQ(-1, missing.DoModal());
}

namespace {

// Reads its fields whenever the count edit loses the focus.
class CheckingDialog : public CSampleDialog {
protected:
    // TRUE copies the controls into the members. If a field is refused, its prompt appears in the
    // middle of the focus change and the focus returns to that field.
    void OnCountKillFocus() { UpdateData(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CheckingDialog, CSampleDialog)
    ON_EN_KILLFOCUS(IDC_COUNT_EDIT, &CheckingDialog::OnCountKillFocus)
END_MESSAGE_MAP()

}  // namespace

TEST(Dialog, AClickWhoseFocusChangeIsRefusedDoesNotHappen) {
    // Leaving the field shows its prompt and takes the focus back, so the OK
    // button is not clicked: one prompt, and the dialog stays open.
    CheckingDialog dialog;
    ScriptedUiDriver driver;
    driver
        .Dialog(L"", {[](HWND d) { user::SetText(d, IDC_COUNT_EDIT, L"abc"); },
                      [](HWND d) { user::Click(d, IDOK); },
                      [](HWND d) { user::SetText(d, IDC_COUNT_EDIT, L"4"); },
                      [](HWND d) { user::Click(d, IDOK); }})
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    // Had the click gone through, OK would have run the exchange again and brought a second
    // prompt, which this comparison would show.
    EXPECT_EQ(std::vector<std::wstring>{L"Please enter an integer."}, MessageBoxTexts(driver));
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(4, dialog.m_count);
}

// A focused push button has the default look while it has the focus and
// Enter presses it; with the focus elsewhere the dialog's default button
// has the look again. Each row: where the focus goes, which button looks the
// default, and the button Enter presses there.
TEST(Dialog, AFocusedPushButtonLooksTheDefaultAndEnterPressesIt) {
    struct Row {
        int focus;
        int looksDefault;
    };
    // Cancel comes twice: the second time shows that it gets the look back after other controls
    // had the focus, and it leaves the focus there for the final Enter.
    const Row rows[] = {
        {IDC_NAME_EDIT, IDOK}, {IDCANCEL, IDCANCEL},        {IDC_ADD_BUTTON, IDC_ADD_BUTTON},
        {IDOK, IDOK},          {IDC_ACTIVE_CHECK, IDOK}, {IDCANCEL, IDCANCEL},
    };
    const int buttons[] = {IDOK, IDCANCEL, IDC_ADD_BUTTON};
    std::vector<ScriptedUiDriver::Step> steps;
    // The steps are only collected here and run later, inside DoModal. Each copies its row, while
    // buttons is taken by reference and lives until the end of the test.
    for (const Row& row : rows)
        steps.push_back([row, &buttons](HWND d) {
            SCOPED_TRACE(row.focus);
            SetFocus(GetDlgItem(d, row.focus));
            for (int id : buttons) {
                HWND b = GetDlgItem(d, id);
                // The button types are numbers in the low bits of the style, not flags, and
                // BS_PUSHBUTTON is 0. They must be masked out and compared as a whole.
                const DWORD type = static_cast<DWORD>(GetWindowLongPtrW(b, GWL_STYLE)) & BS_TYPEMASK;
                EXPECT_EQ(id == row.looksDefault ? DWORD(BS_DEFPUSHBUTTON) : DWORD(BS_PUSHBUTTON), type) << id;
                EXPECT_EQ((GetWindowLongPtrW(b, GWL_STYLE) & WS_TABSTOP) != 0, true) << id;  // other bits stay
                EXPECT_EQ(id == row.looksDefault, (SendMessageW(b, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0);
            }
            // Only the look moves with the focus. The dialog's own default id stays IDOK in every
            // row, which is how OK gets the look back on an edit or a check box.
            EXPECT_EQ(MAKELONG(IDOK, DC_HASDEFID), SendMessageW(d, DM_GETDEFID, 0, 0));
        });
    // Enter gives IDCANCEL here although the default id is still IDOK, so the focused button goes
    // first.
    steps.push_back([](HWND d) { user::PressKey(d, VK_RETURN); });  // the focused Cancel
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    driver.Dialog(L"", steps);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(driver.Problems().empty());
}
