// Writes the library's template documents into the folder named by the
// first argument, one "<resource number>_<name>.xml" each: every template is
// made as a model through the editing interface and written as its
// document. The stored templates (multibody/app/templates) are this
// program's output; a test compares the two.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/MyString.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/Port3D.h"
#include "platform/text.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLFrame.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"

namespace {

// Selects the picture JointTemplate draws, while the joint type comes as a separate argument. Two
// values also change the joint itself: Ball skips SetMoveAxes, and Compliance adds the constraint
// settings.
enum class Shape { Rotation, Hinge, Ball, Translation, Weld, Free, Compliance };

// The scene, manager and editor behind a single template. Each template function makes its own as
// a local, so nothing carries over from one document to the next.
struct TemplateModel {
    TemplateModel() : editor(&manager, &scene, 0) {
        scene.SetRootFrame(new GLFrame(&scene, nullptr));
        model = editor.GetModel();
    }
    GLBasicObject* Root() { return scene.GetRootFrame(); }
    // A rotation that turns the object's z axis onto the axis (0 x, 1 y, 2 z).
    static void AlongAxis(GLBasicObject* object, int axis) {
        // Read row by row, the third column is where z ends up: (1, 0, 0) in this matrix and (0,
        // 1, 0) in the next.
        static const double toX[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};
        static const double toY[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
        // Axis 2 matches neither test and keeps the object's orientation as it is, since z already
        // points the right way.
        if (axis == 0) object->GetOrientation().SetMatrix3x3(toX);
        if (axis == 1) object->GetOrientation().SetMatrix3x3(toY);
    }
    // Both end radii get the same value, so the shape does not taper. The typed pointer is
    // returned so that a caller can go on to set the colour, as the ball joint does.
    GLCylinder* Cylinder(GLBasicObject* parent, int axis, double radius, double height) {
        auto* cylinder = new GLCylinder(&scene, parent);
        cylinder->LowerRadius = cylinder->UpperRadius = radius;
        cylinder->Height = height;
        AlongAxis(cylinder, axis);
        return cylinder;
    }
    // Unlike Cylinder this takes no axis: a caller that wants a bar along one axis makes that side
    // the long one.
    GLBasicObject* Cube(GLBasicObject* parent, double sx, double sy, double sz) {
        auto* cube = new GLCube(&scene, parent);
        cube->GetScale().Set(sx, sy, sz);
        return cube;
    }
    GLSphere* Sphere(GLBasicObject* parent, double radius) {
        auto* sphere = new GLSphere(&scene, parent);
        sphere->GetScale().Set(radius, radius, radius);
        return sphere;
    }
    HingePoint3D* FreeHingePoint(const wchar_t* name, GLBasicObject* frame) {
        return new HingePoint3D(model, MyString(name), MyString(name), nullptr, frame);
    }
    // The text is returned as a string of its own, so it stays valid after the calling template
    // function destroys its TemplateModel.
    std::wstring Document() {
        MyString text;
        editor.WriteDocumentText(text);
        return text.Text();
    }

    // The editor is constructed with the addresses of the scene and the manager, so both must stay
    // declared before it. Members are destroyed in reverse order, so the editor also goes first.
    GLScene scene;
    GLManager manager;
    BodyEditorInterface editor;
    // Obtained from the editor in the constructor and not deleted here; use it only while this
    // object lives.
    BodyEditor* model = nullptr;
};

std::wstring BodyTemplate() {
    TemplateModel t;
    Body3D* body = t.model->AddBody(MyString(L"Body1"), MyString(L"Body1"), t.Cube(t.Root(), 1, 1, 1), 1);
    body->SetDescription(MyString(L""));
    return t.Document();
}

// A joint between two connection points at the origin.
std::wstring JointTemplate(const wchar_t* name, int type, int axis, int generatePort, Shape shape) {
    TemplateModel t;
    // The frames form a chain: root, first, jointFrame, second. No offset is set on them, so both
    // connection points coincide, and the picture hangs on jointFrame in the middle.
    GLBasicObject* first = new GLFrame(&t.scene, t.Root());
    GLBasicObject* jointFrame = new GLFrame(&t.scene, first);
    GLBasicObject* second = new GLFrame(&t.scene, jointFrame);
    switch (shape) {
        case Shape::Rotation: t.Cylinder(jointFrame, axis, 0.15, 0.6); break;
        case Shape::Hinge:
            t.Cylinder(jointFrame, axis, 0.1, 0.8);
            // A bar lying along the cylinder's axis. For axis 1 the sides are 0.1, 0.5, 0.1, next
            // to a cylinder of height 0.8 along y.
            t.Cube(jointFrame, axis == 0 ? 0.5 : 0.1, axis == 1 ? 0.5 : 0.1, axis == 2 ? 0.5 : 0.1);
            break;
        case Shape::Ball: {
            // The three ball joints differ only in the direction and the
            // colour of the pin: red along x, green along y, blue along z.
            static const double colours[3][3] = {{0.9, 0.3, 0.3}, {0.3, 0.8, 0.3}, {0.3, 0.4, 0.9}};
            // The axis indexes this table directly, so it must be 0, 1 or 2.
            const double* colour = colours[axis];
            t.Sphere(jointFrame, 0.25)->GetColorValue().SetValues(colour[0], colour[1], colour[2], 1);
            t.Cylinder(jointFrame, axis, 0.08, 0.6)->GetColorValue().SetValues(colour[0], colour[1], colour[2], 1);
            break;
        }
        case Shape::Translation:
            // For axis 0 this gives a block of 0.8 by 0.2 by 0.2, long in the direction of travel.
            t.Cube(jointFrame, axis == 0 ? 0.8 : 0.2, axis == 1 ? 0.8 : 0.2, axis == 2 ? 0.8 : 0.2);
            break;
        case Shape::Weld:
        case Shape::Compliance: t.Cube(jointFrame, 0.3, 0.3, 0.3); break;
        case Shape::Free: t.Sphere(jointFrame, 0.2); break;
    }
    auto* joint = new Joint3D(t.model, MyString(name), MyString(name), t.FreeHingePoint(L"ConnectionPoint1", first),
                              t.FreeHingePoint(L"ConnectionPoint2", second), jointFrame);
    // The joint is appended first and configured afterwards; the setters below work on the object
    // the model already has.
    t.model->AppendKinematicPair(joint);
    joint->SetJointType(type);
    // A ball joint keeps the default axes: its axis only turns the picture.
    if (shape != Shape::Ball) joint->SetMoveAxes(axis, axis, 0.0);
    // 1 for the templates whose file name starts with "actuated_", 0 for the others; their
    // pictures are the same.
    joint->SetGeneratePort(generatePort);
    joint->SetInitValLocked(0);
    // The test is on the type, not the shape, so the compliance template, which is a weld joint
    // too, also gets this setting.
    if (type == kWeldJoint || type == kFreeMovingJoint) joint->SetUserDirection(1);
    // Compliance starts as a weld and becomes a constraint joint here. Each damper value is 2% of
    // its spring value: 200 for 10000 and 2000 for 100000.
    if (shape == Shape::Compliance) {
        joint->MakeConstraintJoint(1);
        joint->SetOverrideConstraintParameter(1);
        joint->SetOutputGlobalConstraintParameters(0);
        const double springs[6] = {10000, 10000, 10000, 100000, 100000, 100000};
        const double dampers[6] = {200, 200, 200, 2000, 2000, 2000};
        for (int i = 0; i < 6; ++i) {
            joint->GetConstraintSpringValues()[i] = springs[i];
            joint->GetConstraintDamperValues()[i] = dampers[i];
        }
    }
    // Comes after the type, axes and constraint values are set, so the reset sees the finished
    // joint.
    joint->ResetInitialValues();
    return t.Document();
}

// A port with one connection point at the origin.
std::wstring PortTemplate(const wchar_t* name, int type, int component, int powerPort, int actuator) {
    TemplateModel t;
    GLBasicObject* hingeFrame = new GLFrame(&t.scene, t.Root());
    GLBasicObject* portFrame = new GLFrame(&t.scene, hingeFrame);
    // Components 0 to 2 and 3 to 5 both run x, y, z, so the remainder gives the axis: force_y has
    // component 4, and 4 % 3 = 1 is y. Actuators for a whole vector pass 0 and are drawn along x.
    if (actuator) t.Cylinder(portFrame, component % 3, 0.1, 0.5);
    else t.Sphere(portFrame, 0.12);
    auto* port = new Port3D(t.model);
    port->SetName(MyString(name));
    port->SetPortType(type);
    port->SetPortComponentSelector(component);
    port->SetPowerPort(powerPort);
    // Sensors measure in world coordinates, actuators act in the body's.
    port->SetCoordinateType(actuator ? 0 : 1);
    port->SetMainGLObject(portFrame, 0);
    // The link is made in both directions: the point is constructed with the port, and
    // SetHingePoint then gives the port its point.
    auto* hingePoint = new HingePoint3D(t.model, port, hingeFrame);
    hingePoint->SetName(MyString(L"ConnectionPoint1"));
    port->SetHingePoint(hingePoint);
    t.model->AppendPort(port);
    return t.Document();
}

// One output file. The maker is stored rather than its text, so a model is built only when main
// calls make.
struct TemplateFile {
    int id;
    std::string file;
    std::function<std::wstring()> make;
};

// Lists the templates in numbering order. The position of an add call decides its resource number,
// so inserting or moving one renumbers everything after it; new templates that must not disturb
// the others go at the end.
std::vector<TemplateFile> TemplateFiles() {
    std::vector<TemplateFile> files;
    int id = 2101;
    // Numbers are handed out by counting up from 2101: body gets 2101, rotation_x 2102, and the
    // last signal actuator 2168.
    auto add = [&](const std::string& file, std::function<std::wstring()> make) { files.push_back({id++, file, make}); };
    add("body", [] { return BodyTemplate(); });
    const char* axes = "XYZ";
    const char* fileAxes = "xyz";
    for (int actuated = 0; actuated < 2; ++actuated) {
        const std::string prefix = actuated ? "actuated_" : "";
        for (int a = 0; a < 3; ++a) {
            // For a = 1 this is "RotationJointY1", with the file rotation_y or
            // actuated_rotation_y. The lambda below copies the string, so c_str() is still valid
            // when main runs it long after this loop.
            const std::wstring name = std::wstring(L"RotationJoint") + static_cast<wchar_t>(axes[a]) + L"1";
            add(prefix + "rotation_" + fileAxes[a],
                [=] { return JointTemplate(name.c_str(), kPureRotationJoint, a, actuated, Shape::Rotation); });
        }
        for (int a = 0; a < 3; ++a) {
            const std::wstring name = std::wstring(L"RotationHinge") + static_cast<wchar_t>(axes[a]) + L"1";
            add(prefix + "hinge_" + fileAxes[a],
                [=] { return JointTemplate(name.c_str(), kPureRotationJoint, a, actuated, Shape::Hinge); });
        }
        // Ball joints exist only without actuation, so they are numbered between the plain hinges
        // and the actuated rotations.
        if (!actuated)
            for (int a = 0; a < 3; ++a)
                add(std::string("balljoint_") + fileAxes[a],
                    [=] { return JointTemplate(L"BallJoint1", kFreeRotationJoint, a, 0, Shape::Ball); });
    }
    // A separate loop, so translations are numbered after all the rotational joints: 2117 to 2119
    // plain, 2120 to 2122 actuated.
    for (int actuated = 0; actuated < 2; ++actuated)
        for (int a = 0; a < 3; ++a) {
            const std::wstring name = std::wstring(L"TranslationJoint") + static_cast<wchar_t>(axes[a]) + L"1";
            add((actuated ? "actuated_" : "") + std::string("translation_") +
                    fileAxes[a],
                [=] { return JointTemplate(name.c_str(), kPureTranslationJoint, a, actuated, Shape::Translation); });
        }
    add("weld", [] { return JointTemplate(L"WeldJoint1", kWeldJoint, 2, 0, Shape::Weld); });
    add("free_moving", [] { return JointTemplate(L"FreeJoint1", kFreeMovingJoint, 2, 0, Shape::Free); });
    // Same joint name and type as the weld template; only the shape argument makes the two
    // documents differ.
    add("compliance", [] { return JointTemplate(L"WeldJoint1", kWeldJoint, 2, 0, Shape::Compliance); });
    struct PortRow {
        const char* file;
        const wchar_t* name;
        int type;
        int component;
    };
    // For twist and acceleration components, 0 to 2 are the rotations about x, y, z and 3 to 5 the
    // translations, so velocity_x is 3 and omega_x is 0. Rows that output a whole quantity carry
    // 0.
    const PortRow sensors[] = {
        {"position_x", L"PositionX1", kOutputPositionComponent, 0},
        {"position_y", L"PositionY1", kOutputPositionComponent, 1},
        {"position_z", L"PositionZ1", kOutputPositionComponent, 2},
        {"position_vector", L"PositionVector1", kOutputPositionVector, 0},
        {"hmatrix", L"HMatrix1", kOutputHMatrix, 0},
        {"rotation_matrix", L"RotationMatrix1", kOutputRotationMatrix, 0},
        {"velocity_x", L"VelocityX1", kOutputTwistOneComponent, 3},
        {"velocity_y", L"VelocityY1", kOutputTwistOneComponent, 4},
        {"velocity_z", L"VelocityZ1", kOutputTwistOneComponent, 5},
        {"velocity_vector", L"TwistTranslation1", kOutputTwistTranslation, 0},
        {"omega_x", L"TwistRotationX1", kOutputTwistOneComponent, 0},
        {"omega_y", L"TwistRotationY1", kOutputTwistOneComponent, 1},
        {"omega_z", L"TwistRotationZ1", kOutputTwistOneComponent, 2},
        {"omega_vector", L"TwistRotation1", kOutputTwistRotation, 0},
        {"twist", L"Twist1", kOutputTwistFull, 0},
        {"acceleration_x", L"AccelerationX1", kOutputAccelerationOneComponent, 3},
        {"acceleration_y", L"AccelerationY1", kOutputAccelerationOneComponent, 4},
        {"acceleration_z", L"AccelerationZ1", kOutputAccelerationOneComponent, 5},
        {"acceleration_vector", L"AccelerationTranslation1", kOutputAccelerationTranslation, 0},
        {"rotational_acceleration_x", L"AccelerationRotationX1", kOutputAccelerationOneComponent, 0},
        {"rotational_acceleration_y", L"AccelerationRotationY1", kOutputAccelerationOneComponent, 1},
        {"rotational_acceleration_z", L"AccelerationRotationZ1", kOutputAccelerationOneComponent, 2},
        {"rotational_acceleration_vector", L"AccelerationRotation1", kOutputAccelerationRotation, 0},
        {"acceleration_full", L"Acceleration1", kOutputAccelerationFull, 0},
        {"jmatrix", L"JMatrix1", kOutputJMatrix, 0},
    };
    // The capture copies the row itself, not the reference, so the maker outlives this local
    // array. The row's pointers are to string literals, which last for the whole program.
    for (const PortRow& p : sensors) add(p.file, [=] { return PortTemplate(p.name, p.type, p.component, 0, 0); });
    // The same component order as for twists: torques are 0 to 2, forces 3 to 5.
    const PortRow actuators[] = {
        {"torque_x", L"TorqueX1", kInputWrenchOneComponent, 0},
        {"torque_y", L"TorqueY1", kInputWrenchOneComponent, 1},
        {"torque_z", L"TorqueZ1", kInputWrenchOneComponent, 2},
        {"torque", L"Torque1", kInputWrenchRotation, 0},
        {"force_x", L"ForceX1", kInputWrenchOneComponent, 3},
        {"force_y", L"ForceY1", kInputWrenchOneComponent, 4},
        {"force_z", L"ForceZ1", kInputWrenchOneComponent, 5},
        {"force", L"Force1", kInputWrenchTranslation, 0},
        {"wrench", L"Wrench1", kInputWrenchFull, 0},
    };
    // Counts down so that the nine power ports come first, 2151 to 2159, followed by their signal
    // counterparts, 2160 to 2168.
    for (int power = 1; power >= 0; --power)
        for (const PortRow& p : actuators) {
            const std::string file = std::string(power ? "power_" : "signal_") + p.file;
            add(file, [=] { return PortTemplate(p.name, p.type, p.component, power, 1); });
        }
    return files;
}

}  // namespace

// Returns 2 without a folder argument, 1 at the first file that cannot be written, and 0 when all
// are written. Files written before a failure stay in place.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    for (const TemplateFile& t : TemplateFiles()) {
        // The first path is "<folder>/2101_body.xml". The folder must already exist, because fopen
        // does not create it.
        const std::string path = std::string(argv[1]) + "/" + std::to_string(t.id) + "_" + t.file + ".xml";
        const std::string text = platform::WideToUtf8(t.make());
        // Binary mode keeps line ends exactly as the document has them on every platform, which
        // matters for a comparison with stored files. An existing file is replaced.
        FILE* out = std::fopen(path.c_str(), "wb");
        // The null test comes first, so fwrite never gets a null stream; a short write counts as a
        // failure as well.
        if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            if (out) std::fclose(out);
            return 1;
        }
        std::fclose(out);
    }
    return 0;
}
