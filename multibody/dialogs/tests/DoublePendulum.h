// The representation sheet's and joint dialogs' view of the tests' double
// pendulum (PendulumFixture.h): each link shown by a block (its default
// representation, a child of the link's object), the lower block carrying a
// marker frame, and an editing interface that counts the redraws asked of
// it. The joints J1 (Base - Upper) and J2 (Upper - Lower) turn about z.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PendulumFixture.h"
#include "multibody/BodyEditorInterface.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace dialogs_test {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;

// An editing interface whose redraws are counted (its own model and scene
// are not the pendulum's: the sheet asks it for nothing but redraws).
class CountingEditor : public BodyEditorInterface {
public:
    CountingEditor() : BodyEditorInterface(nullptr, nullptr, 0) {}
    int Redraw() override {
        ++redraws;
        return 1;
    }
    int redraws = 0;
};

struct DoublePendulum : dialog_test::Pendulum {
    DoublePendulum() {
        upperBlock = upper->CreateDefaultRepresentation();
        lowerBlock = lower->CreateDefaultRepresentation();
        lowerBlock->GetPosition().Set(0.0, 0.0, -0.5);
        marker = new GLFrame(scene, lowerBlock);
        marker->SetID(L"Marker");
    }

    CountingEditor countingEditor;
    GLBasicObject* upperBlock = nullptr;
    GLBasicObject* lowerBlock = nullptr;
    GLBasicObject* marker = nullptr;
};

// Runs a modal dialog or sheet with the steps; the driver must have seen no
// problem.
template <class Dialog> INT_PTR RunModal(Dialog& dialog, const wchar_t* caption, std::vector<Step> steps) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(caption, std::move(steps));
    platform::UiDriverScope scope(&driver);
    const INT_PTR result = dialog.DoModal();
    EXPECT_TRUE(driver.Problems().empty()) << (driver.Problems().empty() ? "" : platform::WideToUtf8(driver.Problems()[0]));
    return result;
}

} // namespace dialogs_test
