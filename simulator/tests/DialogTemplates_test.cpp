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
    // The Dormand-Prince page's stiffness check box is a tenth too long for
    // the room its edit leaves; it stays hidden (a person never sees it).
    const std::vector<dialog_text_fit::Known> known = {{L"IDD_RUNGE_KUTTA_8_PAGE", 1453}};
    const auto misfits = dialog_text_fit::MisfitsOf(library);
    EXPECT_TRUE(dialog_text_fit::Unexpected(misfits, known).empty())
        << dialog_text_fit::Describe(dialog_text_fit::Unexpected(misfits, known));
    EXPECT_LE(misfits.size(), known.size()) << dialog_text_fit::Describe(misfits);
}

}  // namespace
