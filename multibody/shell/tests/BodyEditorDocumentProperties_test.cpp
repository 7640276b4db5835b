// Every property a person sets on the elements of a document, and on the
// document itself, set away from its default one at a time: the document is
// saved, opened in a fresh editor, where the property reads back as set, and
// saved again to the same bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "multibody/Damper3D.h"
#include "multibody/ExternalPort.h"
#include "multibody/HingePoint3D.h"
#include "multibody/InertiaData.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "multibody/Spring3D.h"
#include "platform/format.h"
#include "scene/GLFrame.h"
#include "testing/TempDir.h"

namespace document_properties_test {

using shell_test::EditorFixture;

// -0.0 compares equal to 0.0, so both zeros give the text of 0.0. Without this a value that came
// back from the file as -0.0 would fail a text comparison although nothing was lost.
std::wstring Number(double value) {
    // A zero's sign is no property.
    return platform::FormatRoundTripW(value == 0.0 ? 0.0 : value);
}

// Used for enumerations and counts as well as for 0 and 1. Several getters join these texts
// without a separator, so two axes of 1 and 0 read "10"; that stays unambiguous only while the
// values have one digit.
std::wstring Flag(int value) { return std::to_wstring(value); }

std::wstring PositionText(const GLPosition& p) {
    return Number(p.GetX()) + L" " + Number(p.GetY()) + L" " + Number(p.GetZ());
}

// The rotation, entry by entry, rounded to 12 digits: the stored form is
// the orientation's own, the matrix what it means.
std::wstring OrientationText(const GLOrientation& o) {
    // GetMatrix fills a 4 x 4 matrix, so the buffer needs all 16 entries.
    double m[16];
    o.GetMatrix(m);
    std::wstring text;
    for (int i = 0; i < 16; ++i) {
        // The angles go through sines and cosines, so an entry may differ in its last digits after
        // reading back. An entry of -1e-17 becomes -1e-05 when scaled, rounds to -0.0 and is
        // written as a plain zero by Number.
        const double rounded = std::round(m[i] * 1e12) / 1e12;
        text += Number(rounded) + L" ";
    }
    return text;
}

// Returns the first element of that name in list order and skips null entries. A name that no
// element has gives null, which the callers must expect after a rename or a failed read.
template <class T> T* Named(const MyArray<T*>& list, const wchar_t* name) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (list[i] && std::wstring(list[i]->GetName().Text()) == name) return list[i];
    return nullptr;
}

// The lookups here search the fixture's model on every call and keep nothing. The same function
// therefore serves the editor that was built and the one that was loaded, whose elements are other
// objects.
Body3D* BodyOf(EditorFixture& f, const wchar_t* name) { return Named(f.model->Bodies, name); }
KinematicPair3D* PairOf(EditorFixture& f, const wchar_t* name) { return Named(f.model->KinematicPairs, name); }
// dynamic_cast passes a null on, and also gives null when the pair of that name is not a joint. A
// joint read back as another kind thus counts as missing.
Joint3D* JointOf(EditorFixture& f, const wchar_t* name) { return dynamic_cast<Joint3D*>(PairOf(f, name)); }
Spring3D* SpringOf(EditorFixture& f) { return dynamic_cast<Spring3D*>(PairOf(f, L"Tendon")); }
Port3D* PortOf(EditorFixture& f, const wchar_t* name) { return Named(f.model->Ports, name); }
// A null pair and an index past the end both give null. A negative index is not checked, so
// callers pass 0 or more.
HingePoint3D* HingeOf(KinematicPair3D* pair, int index) {
    return pair && index < pair->GetHingePointList().GetCount() ? pair->GetHingePointList()[index] : nullptr;
}

// Every element kind on three bodies: Base fixed to the world, Arm turning
// on it ("ArmRotation"), Link sliding on Arm ("LinkTranslation"); a spring
// ("Tendon"), a damper ("Brake") and a flexible beam ("Beam") between them;
// a sensor port ("Probe") on a hinge point of Link and a drive port
// ("Drive") on the hinge point the spring holds on Arm; an additional port
// ("Torque").
struct Rig : EditorFixture {
    // The order matters: the bodies come first because joints, hinge points and ports are made on
    // them and on their scene objects, and CheckModel comes last, when everything is connected.
    Rig() {
        Body3D* base = AddBody(L"Base");
        base->SetIsFixedWorld(1);
        Body3D* arm = AddBody(L"Arm", 1, 0, 0);
        Body3D* link = AddBody(L"Link", 2, 0, 0);
        // No name is given here, yet the lookups rely on "ArmRotation" and "LinkTranslation".
        // These names come out of AddJointBetween, so a change of its naming breaks every case
        // that uses a joint.
        model->AddJointBetween(base, arm, kPureRotationJoint);
        model->AddJointBetween(arm, link, kPureTranslationJoint);
        // Each call makes a new hinge point with a frame of its own below the body's main object,
        // so the body must already have that object. The text serves as both of the first two
        // constructor texts.
        auto hinge = [&](Body3D* body, const wchar_t* name) {
            return new HingePoint3D(model, MyString(name), MyString(name), body,
                                    new GLFrame(scene, body->GetMainGLObject()));
        };
        // The drive port's hinge point is the spring's first as well.
        auto* drive = new Port3D(model);
        drive->SetName(MyString(L"Drive"));
        drive->SetPortType(kInputWrenchFull);
        // This constructor takes the port instead of a body, so the body has to be set separately
        // below. The hinge point must exist before the port's cube, which hangs below its frame.
        auto* shared = new HingePoint3D(model, drive, new GLFrame(scene, arm->GetMainGLObject()));
        shared->SetName(MyString(L"S1"));
        drive->SetHingePoint(shared);
        shared->SetBody(arm);
        drive->SetMainGLObject(new GLCube(scene, shared->GetMainGLObject()), 0);
        model->AppendPort(drive);
        // The hinge point of the drive port is passed on as the spring's first one, so two
        // elements refer to the same object. Saving and opening has to restore that sharing, not
        // make two hinge points.
        model->AppendKinematicPair(new Spring3D(model, MyString(L"S"), MyString(L"Tendon"), shared, hinge(link, L"S2"),
                                                new GLFrame(scene, scene->GetRootFrame())));
        // Finishes a pair that was constructed with the model alone: name, scene object, then
        // hinge points. P1 on the first body is appended before P2 on the second, which fixes
        // their indices as 0 and 1.
        auto pair = [&](KinematicPair3D* made, const wchar_t* name, Body3D* a, Body3D* b) {
            made->SetName(MyString(name));
            made->SetMainGLObject(new GLCube(scene, scene->GetRootFrame()), 0);
            made->AppendHingePoint(hinge(a, L"P1"));
            made->AppendHingePoint(hinge(b, L"P2"));
            model->AppendKinematicPair(made);
        };
        pair(new Damper3D(model), L"Brake", arm, link);
        pair(new FlexibleBeam3D(model), L"Beam", base, link);
        auto* probe = new Port3D(model);
        probe->SetName(MyString(L"Probe"));
        probe->SetPortType(kOutputPositionVector);
        // As for the drive port, the hinge point belongs to a port and gets its body by SetBody.
        // The getters reach it later through the port and not by its name.
        auto* tip = new HingePoint3D(model, probe, new GLFrame(scene, link->GetMainGLObject()));
        tip->SetName(MyString(L"Tip"));
        tip->SetBody(link);
        probe->SetMainGLObject(new GLCube(scene, tip->GetMainGLObject()), 0);
        probe->SetHingePoint(tip);
        model->AppendPort(probe);
        // The additional port takes no model and has no hinge point or scene object; it enters the
        // model just by being added to this list. Torque() relies on it being at index 0.
        auto* torque = new ExternalPort();
        torque->SetName(MyString(L"Torque"));
        model->GetAdditionalPorts().Add(torque);
        // A constructor cannot use ASSERT_EQ, which returns from the function. A failure here is
        // recorded and the test goes on to its own CheckModel, which does stop it.
        EXPECT_EQ(editor.CheckModel(), 1) << platform::WideToUtf8(LastError());
    }
};

// `get` is called three times, on the rig before and after `set` and on the loaded editor, so it
// must find its elements anew and cope with their absence. `name` becomes part of the test's name
// and must stay unique once its punctuation is replaced.
struct PropertyCase {
    const char* name;
    std::function<void(EditorFixture&)> set;
    std::function<std::wstring(EditorFixture&)> get;
};

// A property of a row of elements, read through `read` from the element
// that `find` names.
template <class Element>
std::function<std::wstring(EditorFixture&)> Of(Element* (*find)(EditorFixture&),
                                              std::function<std::wstring(Element&)> read) {
    // `find` and `read` are captured by value because the closure outlives this call. The callers
    // write the element type out, as in Of<B>, since it cannot be deduced from a lambda passed for
    // a std::function.
    return [find, read](EditorFixture& f) {
        Element* element = find(f);
        // A lost element gives a text instead of a crash, and the test refuses "missing" as the
        // value to be saved.
        return element ? read(*element) : std::wstring(L"missing");
    };
}

// The setters use the results of these finders unchecked, so a setter may only ask for what the
// rig holds under its original name. The getters built with Of take a null.
Body3D* Arm(EditorFixture& f) { return BodyOf(f, L"Arm"); }
Joint3D* Rotation(EditorFixture& f) { return JointOf(f, L"ArmRotation"); }
Joint3D* Slide(EditorFixture& f) { return JointOf(f, L"LinkTranslation"); }
Spring3D* Tendon(EditorFixture& f) { return SpringOf(f); }
Port3D* Probe(EditorFixture& f) { return PortOf(f, L"Probe"); }
Port3D* Drive(EditorFixture& f) { return PortOf(f, L"Drive"); }
HingePoint3D* RotationFirst(EditorFixture& f) { return HingeOf(Rotation(f), 0); }
// Goes through the port, so it finds the hinge point under whatever name it has.
HingePoint3D* Tip(EditorFixture& f) {
    Port3D* port = Probe(f);
    return port ? port->GetHingePoint() : nullptr;
}
// Taken by position, not by name; an empty list gives null.
ExternalPort* Torque(EditorFixture& f) {
    MyArray<ExternalPort*>& ports = f.model->GetAdditionalPorts();
    return ports.GetCount() > 0 ? ports[0] : nullptr;
}
// Gives the model the shape of a finder, so that settings of the model can be read through Of like
// those of an element.
BodyEditor* Model(EditorFixture& f) { return f.model; }

// The body's mass data as read by `read`.
std::wstring InertiaText(Body3D& body, const std::function<std::wstring(InertiaData&)>& read) {
    // GetInertiaData fills a local object, so `read` sees the data as they are now and cannot
    // change the body.
    InertiaData inertia;
    body.GetInertiaData(inertia);
    return read(inertia);
}

// Reads the whole record, changes part of it and hands it back, so the fields that `change` leaves
// alone keep their values. Without SetInertiaData the change would stay in the local object.
void ChangeInertia(EditorFixture& f, const std::function<void(InertiaData&)>& change) {
    InertiaData inertia;
    Arm(f)->GetInertiaData(inertia);
    change(inertia);
    Arm(f)->SetInertiaData(inertia);
}

// Type and angles are set before ComputeMatrix, so that the matrix, from which OrientationText
// reads, follows them. The result is `o` itself, which lets a caller fill an orientation and pass
// it on in one expression.
GLOrientation& Bryant(GLOrientation& o, double a, double b, double c) {
    o.SetOrientationType(1);
    o.GetAngles().Set(a, b, c);
    o.ComputeMatrix();
    return o;
}

std::wstring ComponentsText(Joint3D& j) {
    // Each flag stands directly before its value and slashes part the groups. The case for
    // springs, dampers and end stops gives a text that starts "13.5/10.5/1-1/11.25/": spring on
    // with 3.5, damping on with 0.5, limits on at -1 and 1.25.
    const JointAdditionalComponents& c = j.GetAdditionalComponents();
    return Flag(c.HasSpring) + Number(c.SpringValue) + L"/" + Flag(c.HasDamping) + Number(c.DampingValue) + L"/" +
           Flag(c.HasMinimum) + Number(c.MinimumValue) + L"/" + Flag(c.HasMaximum) + Number(c.MaximumValue) + L"/" +
           Number(c.SpringValueBounds) + L"/" + Number(c.DampingValueBounds);
}

// The caller must pass at least six values; the pointer carries no length.
std::wstring SixText(const double* values) {
    std::wstring text;
    for (int i = 0; i < 6; ++i) text += Number(values[i]) + L" ";
    return text;
}

// Each value adds one entry, so a list that comes back shorter or longer differs too. An empty
// list gives an empty text.
std::wstring ListText(const MyArray<double>& values) {
    std::wstring text;
    for (int i = 0; i < values.GetCount(); ++i) text += Number(values[i]) + L" ";
    return text;
}

// Holds what the additional port case sets, plus the name. With the values of that case it reads
// "Torque 6 1 3 1 2x3 Torque|N.m", the first "Torque" being the name and the second the quantity.
std::wstring ExternalText(ExternalPort& p) {
    return std::wstring(p.GetName().Text()) + L" " + Flag(p.GetPortType()) + L" " + Flag(p.GetEnumType()) + L" " +
           Flag(p.GetPortCausality()) + L" " + Flag(p.GetIsInput()) + L" " + Flag(p.GetNrRows()) + L"x" +
           Flag(p.GetNrColumns()) + L" " + p.GetQuantity().Text() + L"|" + p.GetUnit().Text();
}

using B = Body3D;
using H = HingePoint3D;
using J = Joint3D;
using S = Spring3D;
using P = Port3D;
using M = BodyEditor;
using E = ExternalPort;

// A new case must change the text its getter returns, use values the reader accepts and survive
// CheckModel. Each case runs on a rig of its own, so the cases do not depend on their order.
std::vector<PropertyCase> PropertyCases() {
    std::vector<PropertyCase> cases = {
        // Bodies.
        {"body name", [](EditorFixture& f) { Arm(f)->SetName(MyString(L"Oberarm")); },
         [](EditorFixture& f) { return std::wstring(BodyOf(f, L"Oberarm") ? L"found" : L"missing"); }},
        {"body description",
         [](EditorFixture& f) { Arm(f)->SetDescription(MyString(L"Ober \"arm\" <\u00df> & ]]> \u00be")); },
         Of<B>(Arm, [](B& b) { return std::wstring(b.GetDescription().Text()); })},
        {"body fixed to the world", [](EditorFixture& f) { Arm(f)->SetIsFixedWorld(1); },
         Of<B>(Arm, [](B& b) { return Flag(b.GetIsFixedWorld()); })},
        {"body position locked", [](EditorFixture& f) { Arm(f)->SetBodyPosFixed(1); },
         Of<B>(Arm, [](B& b) { return Flag(b.GetBodyPosFixed()); })},
        {"mass", [](EditorFixture& f) { ChangeInertia(f, [](InertiaData& i) { i.Mass = 2.5; }); },
         Of<B>(Arm, [](B& b) { return InertiaText(b, [](InertiaData& i) { return Number(i.Mass); }); })},
        {"moments of inertia",
         [](EditorFixture& f) {
             ChangeInertia(f, [](InertiaData& i) {
                 i.Ixx = 0.25;
                 i.Iyy = 0.375;
                 // One third has no finite decimal or binary form, so it reads back as the same
                 // double only if the file holds enough digits. The two values above are exact in
                 // binary.
                 i.Izz = 1.0 / 3.0;
             });
         },
         Of<B>(Arm, [](B& b) {
             return InertiaText(b, [](InertiaData& i) {
                 return Number(i.Ixx) + L" " + Number(i.Iyy) + L" " + Number(i.Izz);
             });
         })},
        {"centre of mass frame",
         [](EditorFixture& f) {
             ChangeInertia(f, [](InertiaData& i) {
                 i.COMInReference = 0;
                 i.position.Set(0.1, 0.2, 0.3);
                 // Bryant changes the orientation inside the record, so its result is not needed
                 // here.
                 Bryant(i.orientation, 0.1, 0.2, 0.3);
             });
         },
         Of<B>(Arm, [](B& b) {
             return InertiaText(b, [](InertiaData& i) {
                 return Flag(i.COMInReference) + L" " + PositionText(i.position) + L" " +
                        OrientationText(i.orientation);
             });
         })},
        {"inertia as global parameters",
         [](EditorFixture& f) { ChangeInertia(f, [](InertiaData& i) { i.GenerateGlobalParam = 1; }); },
         Of<B>(Arm, [](B& b) {
             return InertiaText(b, [](InertiaData& i) { return Flag(i.GenerateGlobalParam); });
         })},
        // Hinge points.
        {"hinge point position",
         [](EditorFixture& f) {
             GLPosition p;
             // Three different values, so that exchanged coordinates show.
             p.Set(0.5, 0.25, 0.125);
             RotationFirst(f)->SetPosition(p);
         },
         Of<H>(RotationFirst, [](H& h) { return PositionText(h.GetPositionRef()); })},
        {"hinge point orientation",
         [](EditorFixture& f) {
             GLOrientation o;
             RotationFirst(f)->SetOrientation(Bryant(o, 0.3, 0.2, 0.1));
         },
         Of<H>(RotationFirst, [](H& h) { return OrientationText(h.GetOrientationRef()); })},
        {"hinge point port and matrix output",
         [](EditorFixture& f) {
             RotationFirst(f)->SetGeneratePort(1);
             RotationFirst(f)->SetOutputAbsHMatrix(1);
         },
         Of<H>(RotationFirst, [](H& h) { return Flag(h.GetGeneratePort()) + Flag(h.GetOutputAbsHMatrix()); })},
        {"hinge point name and description",
         [](EditorFixture& f) {
             Tip(f)->SetName(MyString(L"Spitze"));
             // The hinge point already has its new name here; Tip still finds it because it goes
             // through the port.
             Tip(f)->SetDescription(MyString(L"vorn \u00e0 l'\u00e9cart"));
         },
         Of<H>(Tip, [](H& h) { return std::wstring(h.GetName().Text()) + L"|" + h.GetDescription().Text(); })},
        // Joints.
        {"joint type", [](EditorFixture& f) { Rotation(f)->SetJointType(kFreeRotationJoint); },
         Of<J>(Rotation, [](J& j) { return Flag(j.GetJointType()) + L" " + ListText(j.GetInitialValueList()); })},
        {"joint axes",
         [](EditorFixture& f) { Rotation(f)->SetMoveAxes(1, 0, 0.0); },
         Of<J>(Rotation, [](J& j) {
             // GetMoveAxes fills all three values, but the angle is left out of the text; the
             // screw angle case covers it.
             int a = 0, b = 0;
             double angle = 0;
             j.GetMoveAxes(a, b, angle);
             return Flag(a) + Flag(b);
         })},
        {"screw angle",
         [](EditorFixture& f) {
             // The third argument of SetMoveAxes is what GetScrewAngle returns. This is the one
             // case whose model is expected to generate no submodel, which the test recognises by
             // the case's name.
             Slide(f)->SetJointType(kScrewJoint);
             Slide(f)->SetMoveAxes(0, 0, 0.75);
         },
         Of<J>(Slide, [](J& j) { return Flag(j.GetJointType()) + L" " + Number(j.GetScrewAngle()); })},
        {"joint initial value",
         [](EditorFixture& f) {
             MyArray<double> values;
             values.Add(0.625);
             Rotation(f)->SetInitialValues(values);
         },
         Of<J>(Rotation, [](J& j) { return ListText(j.GetInitialValueList()); })},
        {"joint outputs and port",
         [](EditorFixture& f) {
             // The port is switched off and the two outputs on, so the text to be kept is "011".
             Rotation(f)->SetGeneratePort(0);
             Rotation(f)->SetOutputPosition(1);
             Rotation(f)->SetOutputVelocity(1);
         },
         Of<J>(Rotation, [](J& j) {
             return Flag(j.GetGeneratePort()) + Flag(j.GetOutputPosition()) + Flag(j.GetOutputVelocity());
         })},
        {"joint constraint forces", [](EditorFixture& f) { Rotation(f)->SetOutputConstraintForces(1); },
         Of<J>(Rotation, [](J& j) { return Flag(j.GetOutputConstraintForces()); })},
        {"joint made a constraint", [](EditorFixture& f) { Slide(f)->MakeConstraintJoint(1); },
         Of<J>(Slide, [](J& j) { return Flag(j.GetConstraintJoint()) + Flag(j.GetUserConstraint()); })},
        {"joint initial values locked", [](EditorFixture& f) { Rotation(f)->SetInitValLocked(1); },
         Of<J>(Rotation, [](J& j) { return Flag(j.GetInitValLocked()); })},
        {"joint direction", [](EditorFixture& f) { Rotation(f)->SetUserDirection(0); },
         Of<J>(Rotation, [](J& j) { return Flag(j.GetUserDirection()); })},
        {"joint description and name",
         [](EditorFixture& f) {
             Rotation(f)->SetDescription(MyString(L"Schulter"));
             Slide(f)->SetName(MyString(L"Gleiter"));
         },
         [](EditorFixture& f) {
             // The renamed joint has to be looked up under its new name, while the other keeps
             // "ArmRotation". Before the change the text ends in " missing", afterwards it is
             // "Schulter found".
             Joint3D* rotation = Rotation(f);
             return std::wstring(rotation ? rotation->GetDescription().Text() : L"missing") +
                    (JointOf(f, L"Gleiter") ? L" found" : L" missing");
         }},
        {"joint spring, damper and end stops",
         [](EditorFixture& f) {
             // The reference leads to the joint's own record, so the assignments take effect
             // without a setter. A copy here would leave the joint unchanged.
             JointAdditionalComponents& c = Rotation(f)->GetAdditionalComponents();
             c.HasSpring = 1;
             c.SpringValue = 3.5;
             c.HasDamping = 1;
             c.DampingValue = 0.5;
             c.HasMinimum = 1;
             c.MinimumValue = -1;
             c.HasMaximum = 1;
             c.MaximumValue = 1.25;
             c.SpringValueBounds = 1e5;
             c.DampingValueBounds = 1e3;
         },
         Of<J>(Rotation, ComponentsText)},
        {"joint constraint parameters",
         [](EditorFixture& f) {
             Joint3D* j = Rotation(f);
             j->SetOverrideConstraintParameter(1);
             j->SetOutputGlobalConstraintParameters(1);
             for (int k = 0; k < 6; ++k) {
                 // The arrays are written in place, with 10.5 to 15.5 and 20.25 to 25.25. All
                 // twelve values differ, so an entry stored in another's place shows.
                 j->GetConstraintSpringValues()[k] = 10.5 + k;
                 j->GetConstraintDamperValues()[k] = 20.25 + k;
             }
         },
         Of<J>(Rotation, [](J& j) {
             return Flag(j.GetOverrideConstraintParameter()) + Flag(j.GetOutputGlobalConstraintParameters()) + L" " +
                    SixText(j.GetConstraintSpringValues()) + SixText(j.GetConstraintDamperValues());
         })},
        // The spring.
        {"spring type", [](EditorFixture& f) { Tendon(f)->SetSpringType(1); },
         Of<S>(Tendon, [](S& s) { return Flag(s.GetSpringType()); })},
        {"spring stiffness",
         [](EditorFixture& f) {
             // The values run from 1/3 at k = 0 to about 17.83 at k = 35 and none occurs twice, so
             // a lost or exchanged entry shows, and the thirds test the digits written.
             for (int k = 0; k < 36; ++k) Tendon(f)->GetKValues()[k] = 0.5 * k + 1.0 / 3.0;
         },
         Of<S>(Tendon, [](S& s) {
             std::wstring text;
             for (int k = 0; k < 36; ++k) text += Number(s.GetKValues()[k]) + L" ";
             return text;
         })},
        {"spring initial pose",
         [](EditorFixture& f) {
             GLPosition p;
             p.Set(0.1, -0.2, 0.3);
             // Position and orientation are set separately but read back together, through the
             // spring's one list of initial values.
             Tendon(f)->SetInitialPosition(p);
             GLOrientation o;
             Tendon(f)->SetInitialOrientation(Bryant(o, 0.2, 0.0, -0.1));
         },
         Of<S>(Tendon, [](S& s) { return ListText(s.GetInitialValueList()); })},
        {"spring flags",
         [](EditorFixture& f) {
             Tendon(f)->SetInitValLocked(1);
             Tendon(f)->SetOutputConstraintForces(1);
         },
         Of<S>(Tendon, [](S& s) { return Flag(s.GetInitValLocked()) + Flag(s.GetOutputConstraintForces()); })},
        {"damper and beam descriptions",
         [](EditorFixture& f) {
             PairOf(f, L"Brake")->SetDescription(MyString(L"Bremse"));
             PairOf(f, L"Beam")->SetDescription(MyString(L"Balken"));
         },
         [](EditorFixture& f) {
             KinematicPair3D* brake = PairOf(f, L"Brake");
             KinematicPair3D* beam = PairOf(f, L"Beam");
             return std::wstring(brake ? brake->GetDescription().Text() : L"missing") + L"|" +
                    (beam ? beam->GetDescription().Text() : L"missing");
         }},
        // Ports.
        {"port type and component",
         [](EditorFixture& f) {
             // The rig makes this port a kOutputPositionVector, so the type really changes.
             Probe(f)->SetPortType(kOutputAccelerationOneComponent);
             Probe(f)->SetPortComponentSelector(4);
             Probe(f)->SetFreqDiffLimit(123.5);
         },
         Of<P>(Probe, [](P& p) {
             return Flag(p.GetPortType()) + L" " + Flag(p.GetPortComponentSelector()) + L" " +
                    Number(p.GetFreqDiffLimit());
         })},
        {"port coordinates and power", [](EditorFixture& f) {
             Drive(f)->SetCoordinateType(1);
             Drive(f)->SetPowerPort(1);
         },
         Of<P>(Drive, [](P& p) { return Flag(p.GetCoordinateType()) + Flag(p.GetPowerPort()); })},
        {"port description", [](EditorFixture& f) { Drive(f)->SetDescription(MyString(L"Antrieb")); },
         Of<P>(Drive, [](P& p) { return std::wstring(p.GetDescription().Text()); })},
        {"additional port",
         [](EditorFixture& f) {
             ExternalPort* e = Torque(f);
             e->SetPortType(6);
             e->SetEnumType(1);
             e->SetPortCausality(3);
             e->SetIsInput(1);
             e->SetSize(2, 3);
             e->SetQuantity(MyString(L"Torque"));
             e->SetUnit(MyString(L"N.m"));
         },
         Of<E>(Torque, ExternalText)},
        // The model's settings.
        {"gravity",
         [](EditorFixture& f) {
             f.model->SetGravity(0.5, -9.5, 0.25);
             f.model->SetInputGravityType(2);
         },
         Of<M>(Model, [](M& m) {
             return PositionText(static_cast<const GLPosition&>(m.GravityVector)) + L" " +
                    Flag(m.GetInputGravityType());
         })},
        {"angle unit, accuracy and power ports",
         [](EditorFixture& f) {
             // Settings must stay in the range the reader accepts. It would refuse an angle type
             // of 3, for instance, keep the default and report a read problem, and the case would
             // fail.
             f.model->SetAngleType(2);
             f.model->SetConstraintSolverAccuracy(1e-7);
             f.model->SetPowerPortType(1);
         },
         Of<M>(Model, [](M& m) {
             return Flag(m.AngleType) + L" " + Number(m.ConstraintSolverAccuracy) + L" " + Flag(m.GetPowerPortType());
         })},
        {"generation options",
         [](EditorFixture& f) {
             // These are plain fields written directly. The getter joins them in the same order to
             // "00111111100", so the position of a wrong digit tells which option was lost.
             M& m = *f.model;
             m.GenerateVeltraModel = 0;
             m.GenerateVeltraScenery = 0;
             m.CurrentConfigAsInitial = 1;
             m.OutputPVector = 1;
             m.OutputPDotVector = 1;
             m.OutputThetaDotVector = 1;
             m.OutputJMatrix = 1;
             m.OutputCenterOfMass = 1;
             m.NoJointSceneryObjectGeneration = 1;
             m.GenerateVeltraIcon = 0;
             m.GenerateVeltraRaytracedIcon = 0;
         },
         Of<M>(Model, [](M& m) {
             return Flag(m.GenerateVeltraModel) + Flag(m.GenerateVeltraScenery) + Flag(m.CurrentConfigAsInitial) +
                    Flag(m.OutputPVector) + Flag(m.OutputPDotVector) + Flag(m.OutputThetaDotVector) +
                    Flag(m.OutputJMatrix) + Flag(m.OutputCenterOfMass) + Flag(m.NoJointSceneryObjectGeneration) +
                    Flag(m.GenerateVeltraIcon) + Flag(m.GenerateVeltraRaytracedIcon);
         })},
        {"file names and submodel name",
         [](EditorFixture& f) {
             // The names hold characters that XML treats specially: "]]>" would end a CDATA
             // section early, and "&", "<" and ">" in the names below need escaping in plain text.
             // The blank, the accent and the backslash must come back too.
             f.model->CodeOutputFileName.AssignWide(L"out put/Mod\u00e8le ]]> 1.vmx");
             f.model->SceneryOutputFileName.AssignWide(L"s & t.scn");
             f.model->CodeSubmodelName.AssignWide(L"Robot\\Arm");
             f.model->IconOutputFileName.AssignWide(L"<icon>.png");
         },
         Of<M>(Model, [](M& m) {
             return std::wstring(m.CodeOutputFileName.Text()) + L"|" + m.SceneryOutputFileName.Text() + L"|" +
                    m.CodeSubmodelName.Text() + L"|" + m.IconOutputFileName.Text();
         })},
        {"constraint springs and dampers of the model",
         [](EditorFixture& f) { f.model->SetConstraintSpringDamperValues(1.5, 2.5, 3.5, 0.125); },
         Of<M>(Model, [](M& m) {
             // The four numbers set are all different, so values exchanged between writing and
             // reading show.
             return Number(m.RotSpringConstraintValue) + L" " + Number(m.RotDamperConstraintValue) + L" " +
                    Number(m.TransSpringConstraintValue) + L" " + Number(m.TransDamperConstraintValue);
         })},
        {"additional code",
         [](EditorFixture& f) {
             M& m = *f.model;
             // The line feed at the end is part of the value and has to come back with it, as in
             // the texts below.
             m.AdditionalVariables.AssignWide(L"real a;\n");
             m.AdditionalParameters.AssignWide(L"real b = 1; // ]]> \"x\" <y>\n");
             m.AdditionalInitialEquations.AssignWide(L"a = b;\n");
             m.AdditionalNormalEquations.AssignWide(L"a = 2; // Gr\u00f6\u00dfe\n");
             m.AdditionalFinalEquations.AssignWide(L"a = 3;\n");
         },
         Of<M>(Model, [](M& m) {
             return std::wstring(m.AdditionalVariables.Text()) + L"|" + m.AdditionalParameters.Text() + L"|" +
                    m.AdditionalInitialEquations.Text() + L"|" + m.AdditionalNormalEquations.Text() + L"|" +
                    m.AdditionalFinalEquations.Text();
         })},
        // The scene.
        {"grid and reference frames",
         [](EditorFixture& f) {
             // The grid size belongs to the scene and the reference frames' switch to the editor,
             // so the getter takes the fixture itself instead of one element through Of.
             f.scene->SetGridSize(0.25, 0);
             f.editor.ShowReferenceFrames(1);
         },
         [](EditorFixture& f) {
             return Number(f.scene->GetGridSize()) + L" " + Flag(f.editor.GetShowReferenceFrames());
         }},
    };
    return cases;
}

// GoogleTest finds this by the namespace of its argument, so it must stay beside PropertyCase.
// Without it a failure would show the case as raw bytes.
void PrintTo(const PropertyCase& c, std::ostream* out) { *out << c.name; }

// Holds no editors; the test makes its own two, a built rig and an empty fixture.
class DocumentProperty : public ::testing::TestWithParam<PropertyCase> {};

// The property is compared as text at three points: unset, set and read back. A second save then
// covers what no getter looks at, and the generated submodels are compared last, because that step
// removes elements from both documents.
TEST_P(DocumentProperty, IsKeptBySavingAndOpening) {
    const PropertyCase& c = GetParam();
    Rig first;
    const std::wstring unset = c.get(first);
    c.set(first);
    // As the dialogs do after their OK: the hierarchy follows the change.
    ASSERT_EQ(first.editor.CheckModel(), 1) << platform::WideToUtf8(first.LastError());
    // Read after CheckModel, which may itself change the model, so that this is the state the file
    // receives.
    const std::wstring value = c.get(first);
    // Were the value the default, a property that is never saved would pass, as a fresh editor has
    // it anyway. For a case with several settings this proves only that at least one of them has
    // changed.
    ASSERT_NE(platform::WideToUtf8(value), platform::WideToUtf8(unset)) << "the property is away from its default";
    ASSERT_NE(value, L"missing");
    testing_support::TempDir dir;
    const std::string path = dir.file("first.gyx");
    ASSERT_EQ(first.editor.WriteDocumentFile(platform::Utf8ToWide(path).c_str()), 1);

    // Starts without the rig's elements, so what the getter finds here was read from the file.
    EditorFixture second;
    ASSERT_EQ(second.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1)
        << platform::WideToUtf8(second.LastError());
    // A value the reader refuses is listed here while the load still returns 1, so the return
    // value alone would not show it.
    EXPECT_TRUE(second.editor.GetReadProblems().empty());
    EXPECT_EQ(platform::WideToUtf8(second.model->GetErrorText().Text()), "");
    EXPECT_EQ(platform::WideToUtf8(c.get(second)), platform::WideToUtf8(value));
    const std::string again = dir.file("second.gyx");
    ASSERT_EQ(second.editor.WriteDocumentFile(platform::Utf8ToWide(again).c_str()), 1);
    // EXPECT_TRUE on the comparison keeps two whole documents out of the failure message.
    EXPECT_TRUE(testing_support::ReadFileBytes(again) == testing_support::ReadFileBytes(path))
        << "the document saved again is the same";

    // Either generates the same submodel, once the damper and the beam,
    // which generate nothing, are gone.
    std::wstring generated[2];
    EditorFixture* editors[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        EditorFixture& f = *editors[i];
        // The lookups are used unchecked, which holds because no case renames the damper or the
        // beam.
        f.Select({PairOf(f, L"Brake")->GetMainGLObject(), PairOf(f, L"Beam")->GetMainGLObject()});
        f.editor.RemoveSelection();
        MyString text;
        // A failure becomes a text as well, so two editors that fail with the same error still
        // compare equal; the last check decides whether failing was right.
        generated[i] = f.editor.GenerateModelText(MyString(L"Rig"), MyString(), MyString(), text, 4.6)
                           ? std::wstring(text.Text())
                           : L"failed: " + f.LastError();
    }
    EXPECT_TRUE(generated[1] == generated[0]) << platform::WideToUtf8(generated[1].substr(0, 200));
    // Compares two truth values: the text must start with "failed" for the screw angle case and
    // must not for the others. Renaming that case means changing the name here too.
    EXPECT_EQ(generated[0].rfind(L"failed", 0) == 0, std::string(c.name) == "screw angle")
        << platform::WideToUtf8(generated[0].substr(0, 200));
}

// Test names may hold just letters, digits and underscores, so other characters are replaced:
// "joint type" becomes "joint_type". Two case names that differ only in such characters would
// collide.
INSTANTIATE_TEST_SUITE_P(Elements, DocumentProperty, ::testing::ValuesIn(PropertyCases()), [](const auto& info) {
    std::string name;
    // The cast is needed because std::isalnum is undefined for a negative char.
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

}  // namespace document_properties_test
