// The model of the dialogs' tests: a double pendulum in a scene without
// windows, owned by an editing interface that counts its redraws. World
// holds the upper arm by a rotation about y, the upper arm the lower one by
// a rotation about z; each arm is shown by a block (its default
// representation), and the lower arm's block carries a marker frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/Joint3D.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"
#include "testing/ScriptedUiDriver.h"

namespace dialogs_test {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;

// An editing interface whose redraws are counted.
class CountingEditor : public BodyEditorInterface {
public:
    explicit CountingEditor(GLScene* scene) : BodyEditorInterface(nullptr, scene, 0) {}
    int Redraw() override {
        ++redraws;
        return 1;
    }
    int redraws = 0;
};

struct DoublePendulum {
    DoublePendulum() {
        scene.SetRootFrame(new GLFrame(&scene, nullptr));
        world = model->AddBody(MyString(L"World"), MyString(L"World"), new GLFrame(&scene, nullptr), 0);
        model->SetReferenceBody(world);
        upper = Arm(L"Upper", -1.0);
        lower = Arm(L"Lower", -2.0);
        top = model->AddJointBetween(world, upper, kPureRotationJoint);
        elbow = model->AddJointBetween(upper, lower, kPureRotationJoint);
        if (top) top->SetMoveAxes(1, 1, 0.0);
        upperBlock = upper->CreateDefaultRepresentation();
        lowerBlock = lower->CreateDefaultRepresentation();
        lowerBlock->GetPosition().Set(0.0, 0.0, -0.5);
        marker = new GLFrame(&scene, lowerBlock);
        marker->SetID(L"Marker");
    }
    Body3D* Arm(const wchar_t* name, double z) {
        GLBasicObject* frame = new GLFrame(&scene, nullptr);
        frame->GetPosition().Set(0.0, 0.0, z);
        return model->AddBody(MyString(name), MyString(name), frame, 0);
    }

    GLScene scene;
    CountingEditor editor{&scene};
    BodyEditor* model = editor.GetModel();
    Body3D* world = nullptr;
    Body3D* upper = nullptr;
    Body3D* lower = nullptr;
    Joint3D* top = nullptr;
    Joint3D* elbow = nullptr;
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
