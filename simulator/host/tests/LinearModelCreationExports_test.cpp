// The exports that make linear system models: their places in the model
// table, their kinds and their subsystems.

#include <gtest/gtest.h>

#include "host/HostExports.h"
#include "host/LinearModelCreationExports.h"
#include "host/ModelTable.h"
#include "linear/LinearSystemModel.h"

namespace {

// Creates linear system models through the host exports and inspects them through the model table.
// One test checks the indexes handed out and the single plant system of a plain linear model, the
// other that a controller design has a subsystem for each role. Both clear the models they made,
// so that the table is left without them.
TEST(LinearModelCreationExports, TwoModelsTakeConsecutiveIndexesAndAClearedPositionIsNotReused) {
    const int first = CreateModel(L"plain");
    ASSERT_GE(first, 0);
    ClearModel(first);
    const int a = CreateLinearSystemModel();
    const int b = CreateLinearSystemModel();
    // If the first position were reused, a would equal first, so strictly greater shows that it
    // was not.
    ASSERT_GT(a, first) << "the cleared position stays empty";
    EXPECT_EQ(b, a + 1);
    for (int index : {a, b}) {
        ModelHolder model = GetModelFromIndex(index);
        auto* linear = dynamic_cast<LinearSystemModel*>(model.get());
        ASSERT_NE(linear, nullptr);
        EXPECT_EQ(linear->GetSelectedSubSystem(), Plant);
        ASSERT_NE(linear->GetSubSystem(Plant), nullptr);
        EXPECT_EQ(linear->GetSubSystem(PreFilter), nullptr) << "one system only";
        EXPECT_GE(linear->GetPlotManagerIndex(), 0);
        EXPECT_EQ(linear->GetModelIndex(), index);
    }
    ClearModel(a);
    ClearModel(b);
}

TEST(LinearModelCreationExports, AControllerDesignHoldsTheTenRolesWithThePlantSelected) {
    const int index = CreateControllerDesignModel();
    ASSERT_GE(index, 0);
    {
        // The inner block ends the holder's life before ClearModel removes the model.
        ModelHolder model = GetModelFromIndex(index);
        auto* linear = dynamic_cast<LinearSystemModel*>(model.get());
        ASSERT_NE(linear, nullptr);
        EXPECT_EQ(linear->GetSelectedSubSystem(), Plant);
        for (int role = 0; role < kSubSystemRoleCount; ++role) EXPECT_NE(linear->GetSubSystem(role), nullptr) << role;
    }
    ClearModel(index);
}

}  // namespace
