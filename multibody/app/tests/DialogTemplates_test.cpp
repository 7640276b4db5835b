// The texts of the editor's dialog templates (its windows' and its dialogs')
// against the controls that show them, in the dialogs' font.

#include <gtest/gtest.h>

#include "testing/DialogTextFit.h"

namespace {

TEST(DialogTemplates, EveryTextOfTheEditorFitsItsControl) {
    EXPECT_GT(dialog_text_fit::TemplatesOf(nullptr).size(), 30u);
    // The 3D Representation bar's label: its colon goes to a second line the
    // label has no room for (1 pixel short); the two check boxes of the body
    // properties are a third longer than their controls in any face.
    const std::vector<dialog_text_fit::Known> known = {
        {L"IDD_3D_PROPERTIES_VIEW", 1212}, {L"IDD_BODY3D_PROPERTIES", 11085}, {L"IDD_BODY3D_PROPERTIES", 11087}};
    const auto misfits = dialog_text_fit::MisfitsOf(nullptr);
    EXPECT_TRUE(dialog_text_fit::Unexpected(misfits, known).empty())
        << dialog_text_fit::Describe(dialog_text_fit::Unexpected(misfits, known));
}

}  // namespace
