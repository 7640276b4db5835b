// The texts of Torvane's dialog templates against the controls that show
// them, in the dialogs' font.

#include <gtest/gtest.h>

#include "testing/DialogTextFit.h"
#include "testing/MaskLibrary.h"

namespace {

TEST(DialogTemplates, EveryTextOfTorvaneFitsItsControl) {
    HMODULE module = testing_support::LoadModuleBesideTests("Torvane.so");
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(dialog_text_fit::TemplatesOf(module).empty());
    const auto misfits = dialog_text_fit::MisfitsOf(module);
    EXPECT_TRUE(misfits.empty()) << dialog_text_fit::Describe(misfits);
    FreeLibrary(module);
}

}  // namespace
