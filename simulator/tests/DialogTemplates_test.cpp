// The texts of the simulator library's dialog templates against the controls
// that show them, in the dialogs' font.

#include <gtest/gtest.h>

#include "platform/modules.h"
#include "testing/DialogTextFit.h"

namespace {

TEST(DialogTemplates, EveryTextOfTheSimulatorLibraryFitsItsControl) {
    HMODULE library = GetModuleHandleW(L"Dravik.so");
    ASSERT_NE(library, nullptr);
    EXPECT_GT(dialog_text_fit::TemplatesOf(library).size(), 100u);
    // Texts longer than their controls in any face of the dialogs' size: a
    // colon or a last word of a tight label goes to a line the label has no
    // room for, or a text is a tenth or more too long.
    const std::vector<dialog_text_fit::Known> known = {
        {L"IDD_AXISCURVE_PAGE", 1032},     {L"IDD_GRAPHPLOT_PAGE", 1026},
        {L"IDD_MULRUN_RESULTS_DLG", 1176}, {L"IDD_RUNGE_KUTTA_8_PAGE", 1453}};
    const auto misfits = dialog_text_fit::MisfitsOf(library);
    EXPECT_TRUE(dialog_text_fit::Unexpected(misfits, known).empty())
        << dialog_text_fit::Describe(dialog_text_fit::Unexpected(misfits, known));
    EXPECT_LE(misfits.size(), known.size()) << dialog_text_fit::Describe(misfits);
}

}  // namespace
