// The texts of the editor's dialog templates (its windows' and its dialogs')
// against the controls that show them, in the dialogs' font.

#include <gtest/gtest.h>

#include "testing/DialogTextFit.h"

namespace {

TEST(DialogTemplates, EveryTextOfTheEditorFitsItsControl) {
    EXPECT_GT(dialog_text_fit::TemplatesOf(nullptr).size(), 30u);
    // The body properties' port check boxes wrap onto the two lines their
    // height holds.
    const auto misfits = dialog_text_fit::MisfitsOf(nullptr);
    EXPECT_TRUE(misfits.empty()) << dialog_text_fit::Describe(misfits);
}

}  // namespace
