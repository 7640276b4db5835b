// The document owns one editing interface for its life, made at once, and
// the framework can create the document by its class.
#include "multibody/BodyEditorApplicationDoc.h"

#include <gtest/gtest.h>

#include <memory>

#include "multibody/WindowsBodyEditorInterface.h"

namespace {

TEST(BodyEditorApplicationDoc, OwnsItsEditingInterfaceAndIsCreatedByClass) {
    CBodyEditorApplicationDoc document;
    ASSERT_NE(document.GetEditorInterface(), nullptr);
    EXPECT_EQ(document.GetEditorInterface()->GetEditMode(), 2);

    std::unique_ptr<CObject> made(RUNTIME_CLASS(CBodyEditorApplicationDoc)->CreateObject());
    auto* created = dynamic_cast<CBodyEditorApplicationDoc*>(made.get());
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created->GetEditorInterface(), document.GetEditorInterface());
}

}  // namespace
