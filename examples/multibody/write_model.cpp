// Writes the demo's model file: a double pendulum hanging from a fixed base,
// both arms turning about the world's x axis, with the figures of the
// generated equations' end-to-end check (upper arm: mass 1.5, Ixx 0.2, its
// centre of mass 0.5 below its joint, the lower joint 1 below; lower arm:
// mass 0.8, Ixx 0.05, centre of mass 0.6 below its joint; initial angles 0.5
// and -0.3). The model keeps the generation's names: the submodel
// "DoublePendulum" in "double_pendulum.vmx" with its scenery beside it.
//
// Usage: veltra-multibody-demo-model FILE.gyx
#include <iostream>
#include <string>

#include "foundation/MyArray.h"
#include "foundation/ProductVersion.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/InertiaData.h"
#include "multibody/Joint3D.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/display.h"
#include "platform/text.h"
#include "scene/GLCube.h"
#include "scene/GLScene.h"

VELTRA_PRODUCT_VERSION_INFO(L"Veltra Gyrant demo model")

namespace {

struct DemoLink {
    const wchar_t* name;
    double mass, ixx, com, next, initial;
};

Body3D* AddDemoBody(WindowsBodyEditorInterface& editor, const wchar_t* name, double z) {
    GLScene* scene = editor.GetScene();
    auto* block = new GLCube(scene, scene->GetRootFrame());
    block->GetPosition().Set(0, 0, z);
    return editor.GetModel()->AddBody(MyString(name), MyString(name), block, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: veltra-multibody-demo-model FILE.gyx" << std::endl;
        return 2;
    }
    platform::ChooseDisplay(platform::DisplayKind::Headless);
    WindowsBodyEditorInterface editor;
    editor.CreateScene();
    BodyEditor* model = editor.GetModel();
    Body3D* parent = AddDemoBody(editor, L"Base", 0);
    parent->SetIsFixedWorld(1);
    const DemoLink links[] = {{L"Upper", 1.5, 0.2, 0.5, 1.0, 0.5}, {L"Lower", 0.8, 0.05, 0.6, 0.0, -0.3}};
    double z = 0, parentZ = 0;
    for (const DemoLink& link : links) {
        Body3D* body = AddDemoBody(editor, link.name, z);
        InertiaData inertia;
        body->GetInertiaData(inertia);
        inertia.Mass = link.mass;
        inertia.Ixx = link.ixx;
        inertia.COMInReference = 0;
        inertia.position.Set(0, 0, -link.com);
        body->SetInertiaData(inertia);
        Joint3D* joint = model->AddJointBetween(parent, body, kPureRotationJoint);
        if (!joint) {
            std::cerr << "the joint could not be made" << std::endl;
            return 1;
        }
        // The joint's frames meet at the body's origin.
        HingePoint3D* hinge = joint->GetFirstHingePoint();
        hinge->GetMainGLObject()->GetPosition().Set(0, 0, z - parentZ);
        hinge->SetPosition(hinge->GetMainGLObject()->GetPosition());
        joint->GetMainGLObject()->GetPosition().Set(0, 0, 0);
        joint->SetMoveAxes(0, 0, 0.0);
        MyArray<double> initial;
        initial.Add(link.initial);
        joint->SetInitialValues(initial);
        parent = body;
        parentZ = z;
        z -= link.next;
    }
    model->CodeSubmodelName.AssignWide(L"DoublePendulum");
    model->CodeOutputFileName.AssignWide(L"double_pendulum.vmx");
    model->SceneryOutputFileName.AssignWide(L"double_pendulum.scn");
    model->GenerateVeltraModel = 1;
    model->GenerateVeltraScenery = 1;
    model->GenerateVeltraIcon = 0;
    if (!editor.CheckModel()) {
        std::cerr << platform::WideToUtf8(editor.GetLastError().ToStdWstring()) << std::endl;
        return 1;
    }
    if (!editor.SaveDocument(platform::Utf8ToWide(argv[1]).c_str())) {
        std::cerr << "the model file could not be written: " << argv[1] << std::endl;
        return 1;
    }
    std::cout << argv[1] << std::endl;
    return 0;
}
