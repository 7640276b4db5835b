// The texts of Wendrix's dialog templates against the controls that show them,
// in the dialogs' font.

#include <gtest/gtest.h>

#include "testing/DialogTextFit.h"

namespace {

TEST(DialogTemplates, EveryTextOfWendrixFitsItsControl) {
    EXPECT_FALSE(dialog_text_fit::TemplatesOf(nullptr).empty());
    const auto misfits = dialog_text_fit::MisfitsOf(nullptr);
    EXPECT_TRUE(misfits.empty()) << dialog_text_fit::Describe(misfits);
}

}  // namespace
