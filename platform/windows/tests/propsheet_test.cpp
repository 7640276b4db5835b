// A two-page wizard and a tabbed property sheet driven through the UI driver.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/propsheet.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"

using platform::ScriptedUiDriver;
namespace user = platform::user;

namespace {

// The two radio buttons have neighbouring ids, and the pages and the driver steps address their
// controls by these numbers.
enum { IDD_KIND_PAGE = 601, IDD_DONE_PAGE = 602, IDC_KIND_A = 1100, IDC_KIND_B, IDC_STEPS_EDIT, IDC_SUMMARY };

// WS_GROUP on the first radio button and again on the edit field marks where the group starts and
// ends. DDX_Radio counts within it, so Sweep is 0 and Optimize is 1.
const platform::DialogItemTemplate kKindItems[] = {
    {IDC_KIND_A, L"IDC_KIND_A", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 10, 10, 80, 10, L"&Sweep"},
    {IDC_KIND_B, L"IDC_KIND_B", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 10, 24, 80, 10, L"&Optimize"},
    {IDC_STEPS_EDIT, L"IDC_STEPS_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 0, 10, 40, 40, 14, L""},
};
// The caption is not decoration: the wizard shows the active page's caption as its own title,
// which the first test compares.
const platform::DialogTemplate kKindPage = {IDD_KIND_PAGE, L"IDD_KIND_PAGE", WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0,
                                            200, 100, L"Run Type", 8, L"MS Sans Serif", PLATFORM_ITEMS(kKindItems)};
const platform::DialogItemTemplate kDoneItems[] = {
    {IDC_SUMMARY, L"IDC_SUMMARY", WC_STATIC, SS_LEFT, 0, 10, 10, 180, 20, L"Press Finish to keep the settings."},
};
const platform::DialogTemplate kDonePage = {IDD_DONE_PAGE, L"IDD_DONE_PAGE", WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0,
                                            200, 80, L"Finish", 8, L"MS Sans Serif", PLATFORM_ITEMS(kDoneItems)};
// The pages name their templates only by id, so a template has to be listed here to be found.
const platform::ResourceEntry kResources[] = {PLATFORM_DIALOG(kKindPage), PLATFORM_DIALOG(kDonePage)};
PLATFORM_MODULE_RESOURCES(kResources);

// What the wizard edits. Only a Next that passes the checks writes to it, so a cancelled run
// leaves 0 and 10. The kind is the index of the radio button.
struct Settings {
    int kind = 0;
    int steps = 10;
};

class KindPage : public CPropertyPage {
public:
    // The settings are borrowed and must outlive the page.
    explicit KindPage(Settings* s) : CPropertyPage(IDD_KIND_PAGE), settings(s) {}
    Settings* settings;
    // The page works on its own copies; the controls are read into these and go on to the settings
    // later.
    int m_kind = 0;
    int m_steps = 0;
    std::vector<std::wstring> log;

    void DoDataExchange(CDataExchange* dx) override {
        DDX_Radio(dx, IDC_KIND_A, m_kind);
        DDX_Text(dx, IDC_STEPS_EDIT, m_steps);
        // Has to follow the exchange of the same control directly, because a failed check puts the
        // focus back on the control exchanged last. With 0 it shows the prompt and UpdateData
        // returns FALSE.
        DDV_MinMaxInt(dx, m_steps, 1, 1000);
    }
    BOOL OnInitDialog() override {
        // Filled before the base class runs, since that copies the members into the controls; set
        // afterwards they would not show.
        m_kind = settings->kind;
        m_steps = settings->steps;
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        log.push_back(L"set active");
        // Posted, so it is handled after the activation in progress and not in the middle of it.
        // Next alone is enabled because no page comes before this one.
        GetParent()->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
    LRESULT OnWizardNext() override {
        // Returning -1 keeps the page. The settings are written only after a successful read, so a
        // refused 0 never reaches them; the id returned at the end names the page to show next.
        if (!UpdateData(TRUE)) return -1;
        settings->kind = m_kind;
        settings->steps = m_steps;
        return IDD_DONE_PAGE;
    }
};

class DonePage : public CPropertyPage {
public:
    DonePage() : CPropertyPage(IDD_DONE_PAGE) {}
    bool finished = false;
    BOOL OnSetActive() override {
        // Finish takes the place of Next on this page; Back stays enabled to return to the first.
        static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnWizardFinish() override {
        finished = true;
        // TRUE lets the sheet close, and DoModal then returns ID_WIZFINISH.
        return TRUE;
    }
};

class Wizard : public CPropertySheet {
public:
    // The pages are members, so they live as long as the sheet that refers to them. They are added
    // in the order in which they are walked through, and wizard mode has to be set before DoModal.
    explicit Wizard(Settings* s) : CPropertySheet(L"Run Wizard"), kind(s) {
        AddPage(&kind);
        AddPage(&done);
        SetWizardMode();
    }
    KindPage kind;
    DonePage done;
};

// Enabled and visible are kept apart, since Next and Finish replace each other while Back is only
// disabled.
struct Buttons {
    bool back, next, finish, nextShown, finishShown;
    bool operator==(const Buttons&) const = default;
};

Buttons ButtonsOf(HWND sheet) {
    return Buttons{user::IsEnabled(sheet, ID_WIZBACK), user::IsEnabled(sheet, ID_WIZNEXT),
                   user::IsEnabled(sheet, ID_WIZFINISH), user::IsVisible(sheet, ID_WIZNEXT),
                   user::IsVisible(sheet, ID_WIZFINISH)};
}

}  // namespace

TEST(Wizard, NextChecksThePageBackKeepsValuesFinishEnds) {
    Settings settings;
    Wizard wizard(&settings);
    // The steps fill these while the sheet is modal; they are compared after DoModal has returned.
    std::vector<Buttons> buttons;
    std::vector<std::wstring> captions;
    CWnd* mainDuring = nullptr;
    ScriptedUiDriver driver;
    driver
        .Dialog(L"", {[&](HWND s) {
                          // During DoModal the sheet itself is the main window; afterwards there
                          // is none again.
                          mainDuring = AfxGetMainWnd();
                          buttons.push_back(ButtonsOf(s));
                          captions.push_back(platform::WindowText(s));
                          user::Click(s, IDC_KIND_B);
                          // Below the minimum of 1, so the Next of the following step is refused
                          // and the scripted message box answers the prompt.
                          user::SetText(s, IDC_STEPS_EDIT, L"0");
                      },
                      [](HWND s) { user::Click(s, ID_WIZNEXT); },  // refused with the prompt
                      [&](HWND s) {
                          // Still the first page after the refusal. With 25 the same button goes
                          // on.
                          EXPECT_EQ(IDD_KIND_PAGE, static_cast<int>(wizard.GetActivePage()->m_nTemplateId));
                          user::SetText(s, IDC_STEPS_EDIT, L"25");
                          user::Click(s, ID_WIZNEXT);
                      },
                      [&](HWND s) {
                          buttons.push_back(ButtonsOf(s));
                          captions.push_back(platform::WindowText(s));
                          user::Click(s, ID_WIZBACK);
                      },
                      [&](HWND s) {
                          // Going back must show what was entered before, not the 10 and the first
                          // button that the settings began with.
                          EXPECT_EQ(L"25", user::Text(s, IDC_STEPS_EDIT));
                          EXPECT_EQ(BST_CHECKED, user::Checked(s, IDC_KIND_B));
                          user::Click(s, ID_WIZNEXT);
                      },
                      [](HWND s) { user::Click(s, ID_WIZFINISH); }})
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(ID_WIZFINISH, wizard.DoModal());
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_TRUE(wizard.done.finished);
    EXPECT_EQ(&wizard, mainDuring);
    EXPECT_EQ(nullptr, AfxGetMainWnd());
    EXPECT_EQ(1, settings.kind);
    EXPECT_EQ(25, settings.steps);
    ASSERT_EQ(2u, buttons.size());
    // In the order back, next, finish, next shown, finish shown. The first page offers Next only;
    // on the last, Finish stands where Next was.
    EXPECT_EQ((Buttons{false, true, false, true, false}), buttons[0]);
    EXPECT_EQ((Buttons{true, false, true, false, true}), buttons[1]);
    EXPECT_EQ((std::vector<std::wstring>{L"Run Type", L"Finish"}), captions);
    auto events = driver.Events();
    // One event is the sheet and one the prompt, so a second prompt would make this fail.
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(L"Please enter an integer between 1 and 1000.", events[1].text);
    // Pages are gone with the sheet; their members stay.
    EXPECT_FALSE(IsWindow(wizard.kind.m_hWnd));
    EXPECT_EQ(25, wizard.kind.m_steps);
}

TEST(Wizard, CancelDiscardsAndClosingAsksTheActivePage) {
    Settings settings;
    Wizard wizard(&settings);
    ScriptedUiDriver driver;
    // The 99 is only typed: without Next, OnWizardNext does not run and the settings keep their
    // 10.
    driver.Dialog(L"", {[](HWND s) { user::SetText(s, IDC_STEPS_EDIT, L"99"); }, [](HWND s) { user::Click(s, IDCANCEL); }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDCANCEL, wizard.DoModal());
    EXPECT_EQ(10, settings.steps);
    EXPECT_FALSE(wizard.done.finished);
}

namespace {

// Serves both templates. Its value starts at 5 and goes to the target when the page is applied;
// the target is borrowed and must outlive the sheet.
class TabPage : public CPropertyPage {
public:
    TabPage(UINT id, int* target) : CPropertyPage(id), target(target) {}
    int* target;
    int m_value = 5;
    int applied = 0;
    void DoDataExchange(CDataExchange* dx) override {
        // The steps field exists on this template only. The other page exchanges nothing, so
        // leaving it is never refused.
        if (m_nTemplateId == IDD_KIND_PAGE) {
            DDX_Text(dx, IDC_STEPS_EDIT, m_value);
            DDV_MinMaxInt(dx, m_value, 1, 1000);
        }
    }
    BOOL OnApply() override {
        // Apply and OK both end here, so the count tells how often the page was applied.
        ++applied;
        *target = m_value;
        return CPropertyPage::OnApply();
    }
};

}  // namespace

TEST(PropertySheet, TabsApplyAndValidationKeepTheTab) {
    int stored = 0, other = 0;
    CPropertySheet sheet(L"Options");
    TabPage first(IDD_KIND_PAGE, &stored), second(IDD_DONE_PAGE, &other);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    // Each starts with the opposite of the expected value, so a step that never ran makes the test
    // fail.
    bool applyBefore = true, applyAfter = false, applyAfterApply = true;
    int tabAfterBadSwitch = -1;
    ScriptedUiDriver driver;
    driver
        .Dialog(L"Options",
                {[&](HWND s) {
                     applyBefore = user::IsEnabled(s, ID_APPLY_NOW);
                     // Above the maximum of 1000, so leaving the page shows the prompt that the
                     // scripted message box answers.
                     user::SetText(s, IDC_STEPS_EDIT, L"2000");
                     user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1);  // refused: the page does not read
                     tabAfterBadSwitch = sheet.GetActiveIndex();
                 },
                 [&](HWND s) {
                     user::SetText(s, IDC_STEPS_EDIT, L"42");
                     // TabPage never reports changes itself, so the test does it to enable Apply.
                     first.SetModified();
                     applyAfter = user::IsEnabled(s, ID_APPLY_NOW);
                     user::Click(s, ID_APPLY_NOW);
                     applyAfterApply = user::IsEnabled(s, ID_APPLY_NOW);
                     // Showing the second page creates it, and from then on it takes part when OK
                     // applies the pages. The Apply before came too early for it, hence one call
                     // against the first page's two.
                     user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1);
                 },
                 [](HWND s) { user::Click(s, IDOK); }})
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_FALSE(applyBefore);
    EXPECT_TRUE(applyAfter);
    EXPECT_FALSE(applyAfterApply);
    EXPECT_EQ(0, tabAfterBadSwitch);
    EXPECT_EQ(42, stored);
    EXPECT_EQ(2, first.applied);   // Apply, then OK
    EXPECT_EQ(1, second.applied);  // shown once, applied by OK
    auto events = driver.Events();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ((std::vector<std::wstring>{L"OK", L"Cancel", L"&Apply"}), events[0].buttons);
}

namespace {

// The middle of tab `index` of the sheet's tab control, in the sheet's window
// coordinates (those of ClickWindowPoint).
POINT TabPoint(HWND sheet, int index) {
    // The sheet's window has to exist, as the strip is looked up among its children. If the strip
    // or the tab is missing, the point -1,-1 is returned.
    HWND tabs = ::GetDlgItem(sheet, AFX_IDC_TAB_CONTROL);
    RECT r{};
    if (!tabs || !::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
        return POINT{-1, -1};
    // The rectangle is in the strip's client coordinates: a tab from 2 to 62 has its middle at 32.
    // The point is then mapped to the sheet's client area.
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::MapWindowPoints(tabs, sheet, &p, 1);
    RECT window{};
    ::GetWindowRect(sheet, &window);
    // The client area's origin on the screen, less the window's corner, is the width of the border
    // and the height of the caption. With the window at 100,100 and the client area at 104,123,
    // the point moves by 4,23.
    POINT origin{0, 0};
    ::ClientToScreen(sheet, &origin);
    p.x += origin.x - window.left;
    p.y += origin.y - window.top;
    return p;
}

}  // namespace

// A press on a tab shows its page, as a person's click does; a page whose
// controls do not read keeps its tab, and a press on the current tab or
// beside the tabs changes nothing.
TEST(PropertySheet, APressOnATabShowsItsPage) {
    int stored = 0, other = 0;
    CPropertySheet sheet(L"Options");
    TabPage first(IDD_KIND_PAGE, &stored), second(IDD_DONE_PAGE, &other);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    std::vector<int> shown;
    bool secondVisible = false, firstHidden = false;
    ScriptedUiDriver driver;
    driver
        .Dialog(L"Options",
                {[&](HWND s) {
                     EXPECT_TRUE(user::ClickWindowPoint(s, TabPoint(s, 0)));  // the current tab
                     shown.push_back(sheet.GetActiveIndex());
                     EXPECT_TRUE(user::SetText(s, IDC_STEPS_EDIT, L"2000"));
                     EXPECT_TRUE(user::ClickWindowPoint(s, TabPoint(s, 1)));  // refused: the page does not read
                     shown.push_back(sheet.GetActiveIndex());
                 },
                 [&](HWND s) {
                     EXPECT_TRUE(user::SetText(s, IDC_STEPS_EDIT, L"42"));
                     EXPECT_TRUE(user::ClickWindowPoint(s, TabPoint(s, 1)));
                     shown.push_back(sheet.GetActiveIndex());
                     // A page has no window until it is first shown, so the handle is checked
                     // before its visibility.
                     secondVisible = second.m_hWnd && ::IsWindowVisible(second.m_hWnd);
                     firstHidden = first.m_hWnd && !::IsWindowVisible(first.m_hWnd);
                     EXPECT_TRUE(user::ClickWindowPoint(s, TabPoint(s, 0)));
                     shown.push_back(sheet.GetActiveIndex());
                 },
                 [](HWND s) { user::Click(s, IDOK); }})
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_TRUE(driver.Problems().empty());
    // The current tab stays at 0, the refused press stays at 0, the press with a valid 42 goes to
    // 1, and the last one returns to 0.
    EXPECT_EQ((std::vector<int>{0, 0, 1, 0}), shown);
    EXPECT_TRUE(secondVisible);
    EXPECT_TRUE(firstHidden);
    EXPECT_EQ(42, stored);
}

// The keys choose the pages: Ctrl+Tab and Ctrl+Page Down the next one, with
// Shift and Ctrl+Page Up the one before, round the pages, and a page whose
// controls do not read keeps its tab; with the focus on the tab strip, Left
// and Right choose the tab beside, and the strip shows the focus.
TEST(PropertySheet, KeysChooseThePages) {
    int stored = 0, other = 0, third = 0;
    CPropertySheet sheet(L"Options");
    // The last two pages share a template without fields to check, so only the first can refuse to
    // be left.
    TabPage first(IDD_KIND_PAGE, &stored), second(IDD_DONE_PAGE, &other), last(IDD_DONE_PAGE, &third);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&last);
    struct Case {
        UINT key;
        bool control, shift;
        int shown;
    };
    // Starting at page 0, three Ctrl+Tab give 1, 2 and round to 0; with Shift it goes round
    // backwards to 2. Page Up then gives 1, and two Page Down give 2 and 0, which leaves the first
    // page shown for the strip's keys.
    const Case withControl[] = {{VK_TAB, true, false, 1},  {VK_TAB, true, false, 2}, {VK_TAB, true, false, 0},
                                {VK_TAB, true, true, 2},   {VK_PRIOR, true, false, 1}, {VK_NEXT, true, false, 2},
                                {VK_NEXT, true, false, 0}};
    // The arrows do not go round: from 0 Right gives 1 and 2, a third press stays at 2, and Left
    // gives 1.
    const Case onTheStrip[] = {{VK_RIGHT, false, false, 1}, {VK_RIGHT, false, false, 2}, {VK_RIGHT, false, false, 2},
                               {VK_LEFT, false, false, 1}};
    std::vector<int> shown, expected;
    int refusedShown = -1;
    bool stripKeptFocus = false, focusShows = false;
    // PressKey is given the key alone, so Ctrl and Shift are set as key state around it. Both are
    // let go afterwards, or they would change the next press.
    auto press = [](HWND s, const Case& c) {
        platform::SetKeyDown(VK_CONTROL, c.control);
        platform::SetKeyDown(VK_SHIFT, c.shift);
        EXPECT_TRUE(user::PressKey(s, c.key));
        platform::SetKeyDown(VK_SHIFT, false);
        platform::SetKeyDown(VK_CONTROL, false);
    };
    ScriptedUiDriver driver;
    driver
        .Dialog(L"Options",
                {[&](HWND s) {
                     for (const Case& c : withControl) {
                         press(s, c);
                         shown.push_back(sheet.GetActiveIndex());
                         expected.push_back(c.shown);
                     }
                     HWND tabs = ::GetDlgItem(s, AFX_IDC_TAB_CONTROL);
                     // Drawn once before and once after the focus moves to the strip, with the
                     // same tab selected, so a difference comes from the focus.
                     CBitmap before;
                     platform::RenderWindow(tabs, &before);
                     ::SetFocus(tabs);
                     CBitmap focused;
                     platform::RenderWindow(tabs, &focused);
                     RECT r{};
                     ::SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
                     // Compares one row of pixels, three below the top of the first tab, and stops
                     // at the first that differs.
                     for (int x = r.left; x < r.right && !focusShows; ++x)
                         focusShows = before.GetPixel(x, r.top + 3) != focused.GetPixel(x, r.top + 3);
                     for (const Case& c : onTheStrip) {
                         press(s, c);
                         shown.push_back(sheet.GetActiveIndex());
                         expected.push_back(c.shown);
                     }
                     // Choosing pages with the arrows must leave the focus on the strip, or the
                     // next arrow would go to a page's control.
                     stripKeptFocus = ::GetFocus() == tabs;
                     // Goes from page 1 back to 0, where the steps field is; the value that blocks
                     // the next Ctrl+Tab has to be set there.
                     press(s, Case{VK_LEFT, false, false, 0});
                     EXPECT_TRUE(user::SetText(s, IDC_STEPS_EDIT, L"2000"));
                     press(s, Case{VK_TAB, true, false, 1});  // refused: the page does not read
                     refusedShown = sheet.GetActiveIndex();
                 },
                 [](HWND s) { EXPECT_TRUE(user::SetText(s, IDC_STEPS_EDIT, L"42")); },
                 [](HWND s) { user::Click(s, IDOK); }})
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(expected, shown);
    EXPECT_TRUE(stripKeptFocus);
    EXPECT_TRUE(focusShows);
    EXPECT_EQ(0, refusedShown);
    EXPECT_EQ(42, stored);
}

namespace {

// A page that answers its siblings' queries: `answer` (0: passes) and a log.
class AskedPage : public CPropertyPage {
public:
    // The pages share one log, so it shows the order in which they were asked. It is borrowed and
    // must outlive them.
    AskedPage(const wchar_t* name, LRESULT answer, std::vector<std::wstring>* log)
        : CPropertyPage(IDD_DONE_PAGE), name(name), answer(answer), log(log) {}
    std::wstring name;
    LRESULT answer;
    std::vector<std::wstring>* log;
    LRESULT OnQuery(WPARAM w, LPARAM l) {
        log->push_back(name + L" " + std::to_wstring(w) + L"," + std::to_wstring(l));
        // Adding the query's number shows which page answered which query: 100 asked with 1 gives
        // 101. Zero means no answer, and the question goes to the next page.
        return answer ? answer + static_cast<LRESULT>(w) : 0;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AskedPage, CPropertyPage)
    ON_MESSAGE(PSM_QUERYSIBLINGS, &AskedPage::OnQuery)
END_MESSAGE_MAP()

}  // namespace

TEST(PropertySheet, QuerySiblingsAsksTheOtherShownPagesInOrderUntilOneAnswers) {
    std::vector<std::wstring> log;
    AskedPage first(L"first", 0, &log), second(L"second", 0, &log), third(L"third", 100, &log),
        fourth(L"fourth", 500, &log);
    CPropertySheet sheet(L"Queries");
    // The order of adding is the order of asking.
    for (AskedPage* p : {&first, &second, &third, &fourth}) sheet.AddPage(p);
    struct Case {
        AskedPage* asking;
        WPARAM w;
        LRESULT result;
        std::vector<std::wstring> asked;
    };
    // Pages exist once shown: the fourth is never shown, so never asked.
    const Case cases[] = {{&first, 1, 101, {L"second 1,7", L"third 1,7"}},
                          {&third, 2, 0, {L"first 2,7", L"second 2,7"}},
                          {&second, 3, 103, {L"first 3,7", L"third 3,7"}}};
    std::vector<std::pair<LRESULT, std::vector<std::wstring>>> got;
    ScriptedUiDriver driver;
    driver.Dialog(L"Queries", {[&](HWND s) {
                                   // Each page gets its window when its tab is first chosen. Going
                                   // through 1 and 2 and back to 0 creates three of the four.
                                   user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1);
                                   user::SelectTab(s, AFX_IDC_TAB_CONTROL, 2);
                                   user::SelectTab(s, AFX_IDC_TAB_CONTROL, 0);
                                   for (const Case& c : cases) {
                                       log.clear();
                                       // Asked by the third page, the first two pass and the
                                       // fourth has no window, so the result is 0. Asked by the
                                       // second, the first passes and the third answers 100 + 3.
                                       LRESULT r = c.asking->QuerySiblings(c.w, 7);
                                       got.emplace_back(r, log);
                                   }
                                   user::Click(s, IDCANCEL);
                               }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    // Checked first because the loop uses the same index for both lists.
    ASSERT_EQ(std::size(cases), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(cases[i].result, got[i].first) << i;
        EXPECT_EQ(cases[i].asked, got[i].second) << i;
    }
}
