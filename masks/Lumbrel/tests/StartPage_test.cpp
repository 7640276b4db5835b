// The input and output page in the wizard, driven through the UI driver: the
// document's values shown, the names refused with their messages, and the
// choices written back on Next.

#include "lumbrel/StartPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/MyString.h"
#include "lumbrel/Lumbrel.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using lumbrel::CStartPage;
using lumbrel::Lumbrel;
namespace user = platform::user;

// A page id standing for the pages left before this one.
constexpr int kEarlierPage = 999;

// What a test can still check once the wizard has closed. Values Next writes go to the caller's
// document instead, so tests read those from `doc` after the run.
struct PageRun {
    std::vector<std::wstring> messages;  // the texts of the boxes shown
    int history = 0;                     // the page history's top after the run
    std::wstring caption;                // the wizard's caption
};

// Runs the wizard over the document: the page is set up, Next pressed, the
// wizard cancelled. `boxes` message boxes are expected and answered.
PageRun RunPage(Lumbrel& doc, const std::function<void(HWND)>& setUp, int boxes) {
    lumbrel::CWendrixSheet sheet(&doc, L"Lumbrel");
    // This entry makes the outcome of Next visible in the history: PopPage below gives 999 again
    // if Next was refused, and the page's own id if Next pushed it.
    sheet.PushPage(kEarlierPage);
    platform::ScriptedUiDriver driver;
    // The steps run one after the other in the open wizard. Cancel comes last because the modal
    // loop has to end whether Next was refused or moved on to another page. Capturing `setUp` by
    // reference is enough, as the driver does not outlive this call.
    driver.Dialog(L"", {[&](HWND window) { setUp(window); },
                               [](HWND window) { user::Click(window, ID_WIZNEXT); },
                               [](HWND window) { user::Click(window, IDCANCEL); }});
    // These boxes are queued behind the dialog because they are expected while it is open, in
    // answer to the click on Next.
    for (int i = 0; i < boxes; ++i) driver.MessageBox(IDOK);
    PageRun run;
    {
        // The driver is in place only for this block, so the modal call runs under the script and
        // the checks below run after it has been released.
        platform::UiDriverScope scope(&driver);
        sheet.DoModal();
    }
    // EXPECT rather than ASSERT: GoogleTest's fatal checks need a function returning void, and
    // this one returns a PageRun. A failed check here therefore still lets the caller compare
    // messages and history.
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    // Messages are kept in the order the boxes appeared, while the caption is overwritten by each
    // dialog event, so the last one counts.
    for (const platform::UiEvent& event : driver.Events()) {
        if (event.kind == platform::UiEvent::Kind::Dialog) run.caption = event.caption;
        if (event.kind == platform::UiEvent::Kind::MessageBox) {
            run.messages.push_back(event.text);
            EXPECT_EQ(event.caption, L"Error");
        }
    }
    // PopPage takes the entry off the history, so the value is read once and kept in the result.
    run.history = sheet.PopPage();
    return run;
}

TEST(StartPage, ShowsTheDocument) {
    Lumbrel doc;
    // The external input starts switched on so that the change to the simulation time has
    // something to clear: the flag goes from 1 here to 0 after Next.
    doc.SetUseExternalInput(1);
    doc.SetExternalInputName(L"angle");
    doc.SetUseReset(1);
    doc.SetUseVelocity(0);
    doc.SetPositionName(L"x");
    // Filled inside the set-up step and compared after the run, because the edits exist only while
    // the wizard is open.
    std::vector<std::pair<int, std::wstring>> controls;
    const PageRun run = RunPage(doc,
            [&](HWND window) {
                for (int id : {CStartPage::kInputNameEdit, CStartPage::kPositionEdit, CStartPage::kVelocityEdit}) {
                    // Zeroed for each control, so an edit that yields no text gives an empty
                    // string instead of the previous control's text.
                    wchar_t text[64] = {};
                    GetWindowTextW(user::Control(window, id), text, 64);
                    controls.emplace_back(id, text);
                }
                EXPECT_TRUE(IsWindowEnabled(user::Control(window, CStartPage::kInputNameEdit)));
                EXPECT_EQ(SendMessageW(user::Control(window, CStartPage::kResetCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
                EXPECT_EQ(SendMessageW(user::Control(window, CStartPage::kVelocityCheck), BM_GETCHECK, 0, 0),
                          BST_UNCHECKED);
                // Choosing the simulation time disables the name.
                user::Click(window, CStartPage::kTimeRadio);
                EXPECT_FALSE(IsWindowEnabled(user::Control(window, CStartPage::kInputNameEdit)));
            },
            0);
    // The velocity name is not set above, so "velocity" is the document's own default. It is shown
    // even though that output is switched off.
    const std::vector<std::pair<int, std::wstring>> expected = {
        {CStartPage::kInputNameEdit, L"angle"}, {CStartPage::kPositionEdit, L"x"}, {CStartPage::kVelocityEdit, L"velocity"}};
    EXPECT_EQ(controls, expected);
    EXPECT_EQ(run.caption, L"Lumbrel - Input/Output") << "the page's title from the language table";
    EXPECT_EQ(doc.GetUseExternalInput(), 0) << "Next with the simulation time clears the external input";
    // Only the flag is cleared. The name survives in the document although its edit was disabled
    // when Next was pressed.
    EXPECT_STREQ(doc.GetExternalInputName(), L"angle");
}

// Each row changes a default page and presses Next once. The rows also fix which message wins: "v
// 1" is reported for its white space, not as an invalid name. Blanks around a name are dropped
// first, so "  u  " passes as a name while "   " counts as no name given.
TEST(StartPage, NamesRefusedAndAccepted) {
    struct Case {
        const char* what;
        std::function<void(HWND)> setUp;
        const wchar_t* message;  // null: accepted
    };
    // The helpers return closures that run later, inside the wizard, so they copy what they
    // capture; a reference to `id` or `value` would dangle. The copied pointer stays valid because
    // the rows pass string literals.
    auto text = [](int id, const wchar_t* value) {
        return [=](HWND w) { user::SetText(w, id, value); };
    };
    // Combines several steps into one set-up. They run in list order, and the vector is copied
    // into the closure.
    auto all = [](std::vector<std::function<void(HWND)>> steps) {
        return [=](HWND w) {
            for (const auto& s : steps) s(w);
        };
    };
    auto uncheck = [](int id) { return [=](HWND w) { user::SetCheck(w, id, BST_UNCHECKED); }; };
    auto check = [](int id) { return [=](HWND w) { user::SetCheck(w, id, BST_CHECKED); }; };
    // The external input is chosen before the name is typed, since the name's edit is disabled
    // while the simulation time is chosen.
    auto external = [](const wchar_t* name) {
        return [=](HWND w) {
            user::Click(w, CStartPage::kExternalRadio);
            user::SetText(w, CStartPage::kInputNameEdit, name);
        };
    };
    // Many rows lean on the default names position, velocity and acceleration: typing "position"
    // as the velocity name is enough for a double. Some reserved names depend on the other
    // choices. "OnOff" is refused only with On/Off checked, and "lastposition" only because the
    // reference is called position; "lastvelocity" passes in a row whose reference is "strokes".
    const std::vector<Case> cases = {
        {"defaults", [](HWND) {}, nullptr},
        {"no output",
         all({uncheck(CStartPage::kPositionCheck), uncheck(CStartPage::kVelocityCheck),
              uncheck(CStartPage::kAccelerationCheck)}),
         L"At least one output should be chosen."},
        {"an input name of blanks", external(L"   "), L"No Input Name is given."},
        {"an input name with a blank", external(L"a b"), L"White space is not allowed in Input Name."},
        {"an input name with blanks around it", external(L"  u  "), nullptr},
        {"an output without name", text(CStartPage::kVelocityEdit, L""), L"No Input Name is given."},
        {"an output with a blank", text(CStartPage::kVelocityEdit, L"v 1"), L"White space is not allowed in \"v 1\"."},
        {"a reserved output name", text(CStartPage::kPositionEdit, L"time"), L"\"time\" is a reserved word."},
        {"a reserved input name", external(L"dll"), L"\"dll\" is a reserved word."},
        {"two outputs of one name", text(CStartPage::kVelocityEdit, L"position"), L"double names are not allowed"},
        {"one name for an unused output",
         all({text(CStartPage::kVelocityEdit, L"position"), uncheck(CStartPage::kVelocityCheck)}), nullptr},
        {"names differing in case", text(CStartPage::kVelocityEdit, L"Position"), nullptr},
        {"the input named as an output", external(L"acceleration"), L"double names are not allowed"},
        {"an input named OnOff with On/Off", all({check(CStartPage::kOnOffCheck), external(L"OnOff")}),
         L"\"OnOff\" as input name is not allowed"},
        {"an input named OnOff without On/Off", external(L"OnOff"), nullptr},
        {"a second derivative named Ready with the ready signal",
         all({check(CStartPage::kReadyCheck), text(CStartPage::kAccelerationEdit, L"Ready")}),
         L"\"Ready\" as second derivative name is not allowed"},
        {"a reference named Reset with Reset",
         all({check(CStartPage::kResetCheck), text(CStartPage::kPositionEdit, L"Reset")}),
         L"\"Reset\" is a reserved word."},
        // The model template's own names would be declared twice.
        {"a reference named as the template's stroke", text(CStartPage::kPositionEdit, L"stroke"),
         L"\"stroke\" is a reserved word."},
        {"a first derivative named ProfileCounter", text(CStartPage::kVelocityEdit, L"ProfileCounter"),
         L"\"ProfileCounter\" is a reserved word."},
        {"a second derivative named as a time event's flag", text(CStartPage::kAccelerationEdit, L"change12"),
         L"\"change12\" is a reserved word."},
        {"a first derivative named last and the reference", text(CStartPage::kVelocityEdit, L"lastposition"),
         L"\"lastposition\" is a reserved word."},
        {"an input named as the template's period", external(L"period"), L"\"period\" is a reserved word."},
        {"names that only begin like the template's",
         all({text(CStartPage::kPositionEdit, L"strokes"), text(CStartPage::kVelocityEdit, L"changes"),
              text(CStartPage::kAccelerationEdit, L"lastvelocity")}),
         nullptr},
        {"an output name that would end its declaration", text(CStartPage::kVelocityEdit, L"v;x"),
         L"\"v;x\" is not a valid name: a name holds letters, digits and \"_\" and does not start with a digit."},
        {"an input name with a quote", external(L"u'"),
         L"\"u'\" is not a valid name: a name holds letters, digits and \"_\" and does not start with a digit."},
        {"a reference name with a percent sign", text(CStartPage::kPositionEdit, L"%FU%"),
         L"\"%FU%\" is not a valid name: a name holds letters, digits and \"_\" and does not start with a digit."},
        {"a reference named OnOff with On/Off",
         all({check(CStartPage::kOnOffCheck), text(CStartPage::kPositionEdit, L"OnOff")}),
         L"\"OnOff\" as reference name is not allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each row, so names and flags written by an accepted Next cannot leak
        // into the next row.
        Lumbrel doc;
        // The expected box count follows from the row: one for a refusal, none for an accepted
        // page.
        const PageRun run = RunPage(doc, c.setUp, c.message ? 1 : 0);
        if (c.message) {
            // Fatal, because the next line indexes the first message. A failure here ends the
            // whole test, so later rows are not run.
            ASSERT_EQ(run.messages.size(), 1u);
            EXPECT_EQ(run.messages[0], c.message);
            EXPECT_EQ(run.history, kEarlierPage) << "a refused Next pushes nothing";
        } else {
            EXPECT_TRUE(run.messages.empty());
            EXPECT_EQ(run.history, lumbrel::kStartPageId) << "Next pushed the page";
        }
    }
}

// The element's texts edited by hand: the page opens with their names in
// its edits and one box that names those the reading left out and the first
// one Next refuses; Next then refuses it as a typed one.
TEST(StartPage, StoredNamesAreCheckedWhenThePageOpens) {
    struct StoredCase {
        const char* what;
        const wchar_t* type;
        const wchar_t* implementation;
        // The length tells the course of the run: none means a silent opening and an accepted
        // Next, one means a box at the opening only, two means Next refuses as well.
        std::vector<std::wstring> boxes;  // at the opening, then at Next
        int history;
    };
    const wchar_t* const kVelocity = L"\tvelocity = dfu * stroke / duration;\n";
    const std::wstring invalid = L"is not a valid name: a name holds letters, digits and \"_\" and does not start with a digit.";
    // In the last row "a%b" is dropped while reading and "1u" is kept as the input name. The
    // opening reports both in one box, joined by a line break; Next then complains about "1u"
    // alone. A row with only a dropped name gets past Next, because nothing invalid is left on the
    // page.
    const StoredCase cases[] = {
        {"valid names", L"signal real in u;\n", kVelocity, {}, lumbrel::kStartPageId},
        {"an input name of the text's syntax", L"signal real in x-y;\n", kVelocity,
         {L"\"x-y\" " + invalid, L"\"x-y\" " + invalid}, kEarlierPage},
        {"a reserved output name", L"", L"\ttime = dfu * stroke / duration;\n",
         {L"\"time\" is a reserved word.", L"\"time\" is a reserved word."}, kEarlierPage},
        {"a name the reading left out", L"", L"\t%FU% = (globalStrokeOffset + localStrokeOffset) + stroke * fu;\n",
         {L"The stored name \"%FU%\" is not valid and was left out."}, lumbrel::kStartPageId},
        {"a name left out and one refused", L"signal real in a%b;\nsignal real in 1u;\n", kVelocity,
         {L"The stored name \"a%b\" is not valid and was left out.\n\"1u\" " + invalid, L"\"1u\" " + invalid},
         kEarlierPage},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        Lumbrel doc;
        // The texts are read before the wizard opens, as the page takes its names from the
        // document. The type text supplies the input name, the implementation text the output
        // names.
        doc.ReadTypeText(MyString(c.type));
        doc.ReadImplementationText(MyString(c.implementation));
        lumbrel::CWendrixSheet sheet(&doc, L"Lumbrel");
        sheet.PushPage(kEarlierPage);
        platform::ScriptedUiDriver driver;
        const bool atOpening = !c.boxes.empty();
        // Queued ahead of the dialog's steps because this box comes while the page opens, before
        // Next is clicked.
        if (atOpening) driver.MessageBox(IDOK);
        // No set-up step: the stored names must reach Next exactly as the page showed them.
        driver.Dialog(L"", {[](HWND window) { user::Click(window, ID_WIZNEXT); },
                            [](HWND window) { user::Click(window, IDCANCEL); }});
        // Starts at 1 because the first box was queued above. With no boxes the condition is false
        // at once, so nothing is queued.
        for (size_t i = 1; i < c.boxes.size(); ++i) driver.MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&driver);
            sheet.DoModal();
        }
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        std::vector<std::wstring> boxes;
        for (const platform::UiEvent& event : driver.Events())
            if (event.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(event.text);
        // Comparing whole vectors checks number, order and text of the boxes together.
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(sheet.PopPage(), c.history);
    }
}

TEST(StartPage, NextWritesTheChoices) {
    Lumbrel doc;
    // The result is not needed, but RunPage still checks that the script ran to its end and that
    // no problems came up with no box expected.
    RunPage(doc,
            [](HWND w) {
                user::Click(w, CStartPage::kExternalRadio);
                // The blanks around the name are there on purpose: the document must end up with
                // "angle".
                user::SetText(w, CStartPage::kInputNameEdit, L" angle ");
                user::SetCheck(w, CStartPage::kOnOffCheck, BST_CHECKED);
                user::SetCheck(w, CStartPage::kProfileCounterCheck, BST_CHECKED);
                user::SetCheck(w, CStartPage::kAccelerationCheck, BST_UNCHECKED);
                user::SetText(w, CStartPage::kPositionEdit, L"y");
                // The same name as the reference gets through only because the acceleration output
                // was unchecked above; with it checked, Next would refuse the double name.
                user::SetText(w, CStartPage::kAccelerationEdit, L"y");
            },
            0);
    EXPECT_EQ(doc.GetUseExternalInput(), 1);
    EXPECT_STREQ(doc.GetExternalInputName(), L"angle");
    EXPECT_EQ(doc.GetUseOnOff(), 1);
    // Reset and the ready signal are not touched in the set-up, so their zeros show that Next
    // leaves unchosen options off.
    EXPECT_EQ(doc.GetUseReset(), 0);
    EXPECT_EQ(doc.GetUseProfileCounter(), 1);
    EXPECT_EQ(doc.GetUseReadySignal(), 0);
    EXPECT_EQ(doc.GetUsePosition(), 1);
    EXPECT_EQ(doc.GetUseVelocity(), 1);
    EXPECT_EQ(doc.GetUseAcceleration(), 0);
    EXPECT_STREQ(doc.GetPositionName(), L"y");
    EXPECT_STREQ(doc.GetAccelerationName(), L"y") << "an unused output keeps the name typed";
}

}  // namespace
