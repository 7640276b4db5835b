// The solver pages: one tolerance each, any number accepted, the algebraic
// one stepped by its spin.

#include "properties/SolverPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageSheet.h"
#include "platform/winapi.h"

namespace {

namespace user = platform::user;
using page_sheet::Step;

// Hands back the texts of the message boxes met while the sheet was open. How the sheet was closed
// is not reported, so callers judge by those texts and by the page's values.
std::vector<std::wstring> RunSheet(CPropertyPage* page, std::vector<Step> steps, int messageBoxes = 0) {
    std::vector<platform::UiEvent> events;
    page_sheet::Run(page, std::move(steps), messageBoxes, &events);
    return page_sheet::MessageTexts(events);
}

TEST(SolverPages, TheAlgebraicToleranceSteps) {
    struct SpinCase {
        double start;
        int delta;
        const wchar_t* shown;
    };
    // The step follows the size of the number: up from 1e-5 adds 1e-5, while down from it takes
    // off only 1e-6, giving 9e-06 and not 0. From 0 a step up gives 1, and a step down stays at 0.
    const SpinCase cases[] = {{1e-5, +1, L"2e-05"}, {1e-5, -1, L"9e-06"}, {0, +1, L"1"}, {0, -1, L"0"}};
    for (const SpinCase& c : cases) {
        CAlgSolverPage page;
        page.SetTolerance(c.start);
        std::wstring shown;
        // The text is read in the same step as the spin, while the control still exists; OK closes
        // the sheet in the next one.
        RunSheet(&page, {[&](HWND w) {
                             user::Spin(w, CAlgSolverPage::kToleranceSpin, c.delta);
                             shown = user::Text(w, CAlgSolverPage::kTolerance);
                         },
                         [](HWND w) { user::Click(w, IDOK); }});
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(SolverPages, AnyNumberIsAcceptedAndTextIsRefused) {
    struct EntryCase {
        const wchar_t* typed;
        double expected;
        const wchar_t* refusal;
    };
    const EntryCase cases[] = {{L"-3", -3, nullptr}, {L"0", 0, nullptr}, {L"2e-9", 2e-9, nullptr},
                               {L"tight", 1e-5, L"Please enter a number."}};
    for (const EntryCase& c : cases) {
        CAlgSolverPage algebraic;
        CConstraintSolverPage constraints;
        // The casts give both pointers one type, without which the braced list has no element type
        // to deduce.
        for (CSettingsPage* page : {static_cast<CSettingsPage*>(&algebraic), static_cast<CSettingsPage*>(&constraints)}) {
            // Also the value expected after a refusal: typing "tight" must leave 1e-5 in place.
            page->SetValue(size_t{0}, 1e-5);
            std::vector<Step> steps = {[&](HWND w) { user::SetText(w, CAlgSolverPage::kTolerance, c.typed); },
                                       [](HWND w) { user::Click(w, IDOK); }};
            // A refused OK leaves the sheet open, so a further step has to cancel it.
            if (c.refusal) steps.push_back([](HWND w) { user::Click(w, IDCANCEL); });
            const std::vector<std::wstring> messages = RunSheet(page, steps, c.refusal ? 1 : 0);
            EXPECT_EQ(messages, c.refusal ? std::vector<std::wstring>{c.refusal} : std::vector<std::wstring>{});
            EXPECT_EQ(page->GetValue(size_t{0}), c.expected);
        }
    }
}

} // namespace
