// The start-configuration search: linkages whose loops do not close at
// their initial values are closed by the hierarchy building (compared with
// closed forms computed by tests/data/linkage_reference.py), a rejected
// search puts the saved configuration back, and a dragged link follows the
// pose asked for.
#include "multibody/BodyEditorOptimization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "foundation/MyMatrix.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "scene/GLScene.h"
#include "scene/GLVectorMath.h"
#include "testing/TestData.h"

using model_test::Mechanism;
using model_test::Text;

namespace {

struct Reference {
    std::string kind, label;
    double a, b, c, d, theta;
    int branch;
    double theta3, result;
};

std::vector<Reference> LoadReferences() {
    std::ifstream in(testing_support::TestDataFile(__FILE__, "linkage_reference.csv"));
    std::vector<Reference> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream s(line);
        Reference r;
        std::string field;
        std::getline(s, r.kind, ',');
        std::getline(s, r.label, ',');
        double* numbers[] = {&r.a, &r.b, &r.c, &r.d, &r.theta};
        for (double* n : numbers) {
            std::getline(s, field, ',');
            *n = std::stod(field);
        }
        std::getline(s, field, ',');
        r.branch = std::stoi(field);
        std::getline(s, field, ',');
        r.theta3 = std::stod(field);
        std::getline(s, field, ',');
        r.result = std::stod(field);
        rows.push_back(r);
    }
    return rows;
}

double Wrap(double angle) { return std::remainder(angle, 2.0 * M_PI); }

// Planar linkages in the x-y plane: links are bodies whose frames sit at
// their first pivot, pins rotation joints about z between hinge points.
struct Linkage : Mechanism {
    HingePoint3D* HingeAt(Body3D* body, const wchar_t* name, double x) {
        MyString id;
        id.Format(L"%s\\%s", body->GetIDText().GetString(), name);
        GLBasicObject* frame = Frame(id.GetString(), body->GetMainGLObject());
        frame->GetPosition().Set(x, 0.0, 0.0);
        return new HingePoint3D(&model, id, MyString(name), body, frame);
    }
    Joint3D* Pin(const wchar_t* id, HingePoint3D* first, HingePoint3D* second, int type = kPureRotationJoint) {
        Joint3D* joint = new Joint3D(&model, MyString(id), MyString(id), first, second, Frame(id));
        joint->SetJointType(type);
        model.AppendKinematicPair(joint);
        return joint;
    }
    static void SetValue(Joint3D* joint, double value) {
        MyArray<double> values;
        values.Add(value);
        joint->SetInitialValues(values);
    }
    // The world angle of a body's x axis and its world position.
    static double Angle(Body3D* body) {
        GLMATRIX m;
        body->GetMainGLObject()->GetMatrixRelativeTo(nullptr, &m, false);
        return std::atan2(m.m[1], m.m[0]);
    }
    static double X(Body3D* body) {
        GLMATRIX m;
        body->GetMainGLObject()->GetMatrixRelativeTo(nullptr, &m, false);
        return m.m[12];
    }
    std::vector<double> FreeJointValues() {
        MyArray<double> values;
        for (int i = 0; i < model.KinematicPairs.GetCount(); ++i) {
            Joint3D* joint = dynamic_cast<Joint3D*>(model.KinematicPairs[i]);
            if (joint && joint->GetKind() == kJointElement && !joint->IsSolvedAsConstraint())
                joint->GetJointValues(values, 1);
        }
        return std::vector<double>(values.GetData(), values.GetData() + values.GetCount());
    }
};

// Ground (fixed), crank, coupler and rocker: pins ground-crank, crank-
// coupler, coupler-rocker and rocker-ground, so that the crank-coupler pin
// is the cut that closes the loop.
struct FourBar : Linkage {
    FourBar(double a, double b, double c, double d) {
        ground = AddBody(L"G", L"Ground");
        ground->SetIsFixedWorld(1);
        crank = AddBody(L"B", L"Crank");
        coupler = AddBody(L"C", L"Coupler");
        rocker = AddBody(L"D", L"Rocker");
        crankPin = Pin(L"J1", HingeAt(ground, L"O2", 0.0), HingeAt(crank, L"Base", 0.0));
        cut = Pin(L"J2", HingeAt(crank, L"Tip", a), HingeAt(coupler, L"Base", 0.0));
        couplerPin = Pin(L"J3", HingeAt(coupler, L"Tip", b), HingeAt(rocker, L"Tip", c));
        rockerPin = Pin(L"J4", HingeAt(rocker, L"Base", 0.0), HingeAt(ground, L"O4", d));
        EXPECT_EQ(model.CreateHierarchy(0), 1) << platform::WideToUtf8(Text(model.GetErrorText()));
        EXPECT_EQ(cut->IsSolvedAsConstraint(), 1);
    }
    // Initial values for the world angles of the three links: the rocker
    // and coupler pins hang reversed in the tree (the rocker's angle is
    // -J4, the coupler's -J4 - J3).
    void StartNear(double crankAngle, double couplerAngle, double rockerAngle) {
        SetValue(crankPin, crankAngle);
        SetValue(rockerPin, -rockerAngle);
        SetValue(couplerPin, rockerAngle - couplerAngle);
    }
    Body3D *ground, *crank, *coupler, *rocker;
    Joint3D *crankPin, *cut, *couplerPin, *rockerPin;
};

TEST(StartConfiguration, FourBarsCloseAtTheFreudensteinPose) {
    ASSERT_EQ(LoadReferences().size(), 5u);
    for (const Reference& r : LoadReferences()) {
        if (r.kind != "four-bar") continue;
        SCOPED_TRACE(r.label);
        FourBar m(r.a, r.b, r.c, r.d);
        // The crank's angle is given; the other two joints start off by
        // about 0.2 rad from the assembly of the branch.
        m.crankPin->SetInitValLocked(1);
        m.StartNear(r.theta, r.theta3 + 0.2, r.result - 0.2);
        ASSERT_EQ(m.model.CreateHierarchy(0), 1);
        EXPECT_NEAR(Wrap(Linkage::Angle(m.crank) - r.theta), 0.0, 1e-9);
        EXPECT_NEAR(Wrap(Linkage::Angle(m.rocker) - r.result), 0.0, 1e-3);
        EXPECT_NEAR(Wrap(Linkage::Angle(m.coupler) - r.theta3), 0.0, 1e-3);
        // The cut's hinge points meet; the closed configuration is saved.
        EXPECT_LT(m.cut->GetConstraintError(0), 1e-5);
        EXPECT_EQ(m.FreeJointValues(), std::vector<double>(m.model.SavedJointValues.GetData(),
                                                           m.model.SavedJointValues.GetData() +
                                                               m.model.SavedJointValues.GetCount()));
    }
}

// Ground (fixed), crank, rod and slider: pins ground-crank, crank-rod and
// rod-slider, and a translation along x between the slider and the ground.
struct SliderCrank : Linkage {
    SliderCrank(double a, double l) {
        ground = AddBody(L"G", L"Ground");
        ground->SetIsFixedWorld(1);
        crank = AddBody(L"B", L"Crank");
        rod = AddBody(L"C", L"Rod");
        slider = AddBody(L"S", L"Slider");
        crankPin = Pin(L"J1", HingeAt(ground, L"O", 0.0), HingeAt(crank, L"Base", 0.0));
        Pin(L"J2", HingeAt(crank, L"Tip", a), HingeAt(rod, L"Base", 0.0));
        Pin(L"J3", HingeAt(rod, L"Tip", l), HingeAt(slider, L"Pin", 0.0));
        guide = Pin(L"J4", HingeAt(slider, L"Guide", 0.0), HingeAt(ground, L"Rail", 0.0), kPureTranslationJoint);
        guide->SetMoveAxes(0, 0, 0.0);
        EXPECT_EQ(model.CreateHierarchy(0), 1) << platform::WideToUtf8(Text(model.GetErrorText()));
    }
    Body3D *ground, *crank, *rod, *slider;
    Joint3D *crankPin, *guide;
};

TEST(StartConfiguration, SliderCranksCloseAtTheirSliderPosition) {
    for (const Reference& r : LoadReferences()) {
        if (r.kind != "slider-crank") continue;
        SCOPED_TRACE(r.label);
        SliderCrank m(r.a, r.b);
        m.crankPin->SetInitValLocked(1);
        Linkage::SetValue(m.crankPin, r.theta);
        ASSERT_EQ(m.model.CreateHierarchy(0), 1);
        EXPECT_NEAR(Wrap(Linkage::Angle(m.crank) - r.theta), 0.0, 1e-9);
        EXPECT_NEAR(Linkage::X(m.slider), r.result, 1e-3);
    }
}

// The search leaves the mechanism at the point it found, not at the last
// point it tried (a step of its gradient estimate): a closed loop searched
// again stays where it is, so a document opened and saved again keeps its
// values.
TEST(StartConfiguration, AClosedLoopSearchedAgainStaysWhereItIs) {
    for (const Reference& r : LoadReferences()) {
        if (r.kind != "four-bar") continue;
        SCOPED_TRACE(r.label);
        FourBar m(r.a, r.b, r.c, r.d);
        m.crankPin->SetInitValLocked(1);
        m.StartNear(r.theta, r.theta3 + 0.2, r.result - 0.2);
        ASSERT_EQ(m.model.CreateHierarchy(0), 1);
        const std::vector<double> closed = m.FreeJointValues();
        for (int round = 0; round < 3; ++round) {
            m.model.SaveConfiguration();
            ASSERT_EQ(m.model.OptimizeStartConfiguration(0), 1);
            const std::vector<double> again = m.FreeJointValues();
            ASSERT_EQ(again.size(), closed.size());
            for (size_t k = 0; k < closed.size(); ++k) EXPECT_NEAR(again[k], closed[k], 1e-7) << "value " << k;
        }
        EXPECT_LT(m.cut->GetConstraintError(0), 1e-5);
    }
}

TEST(StartConfiguration, AnAccuracyThatCannotBeMetPutsTheSavedConfigurationBack) {
    const Reference r = LoadReferences()[0];
    FourBar m(r.a, r.b, r.c, r.d);
    const double rocker = Linkage::Angle(m.rocker);
    const double coupler = Linkage::Angle(m.coupler);
    m.model.SetConstraintSolverAccuracy(1e-300);
    m.crankPin->SetInitValLocked(1);
    m.StartNear(r.theta, r.theta3 + 0.2, r.result - 0.2);
    ASSERT_EQ(m.model.CreateHierarchy(0), 1);
    // Back where the building found it, before the initial values.
    EXPECT_NEAR(Linkage::Angle(m.rocker), rocker, 1e-12);
    EXPECT_NEAR(Linkage::Angle(m.coupler), coupler, 1e-12);
    // Directly: the search answers 0 and the values are the saved ones.
    m.model.SaveConfiguration();
    const std::vector<double> saved = m.FreeJointValues();
    m.couplerPin->ApplyInitialValues();
    m.rockerPin->ApplyInitialValues();
    EXPECT_EQ(m.model.OptimizeStartConfiguration(0), 0);
    EXPECT_EQ(m.FreeJointValues(), saved);
    EXPECT_EQ(m.model.OptimizedJoints.GetCount(), 0);
    EXPECT_EQ(m.model.ConstraintJoints.GetCount(), 0);
    // A changed number of start values is refused before any search.
    m.model.SavedCoordinates.Add(0.0);
    EXPECT_EQ(m.model.OptimizeStartConfiguration(0), 0);
}

// A four-bar whose ground is longer than the other three links together
// cannot close: the search ends (within its iteration limit), answers 0,
// and the scene goes back to the configuration saved before it; the
// hierarchy building itself still succeeds.
TEST(StartConfiguration, AFourBarThatCannotCloseEndsTheSearchAndPutsTheSceneBack) {
    FourBar m(1.0, 0.4, 0.4, 3.0);
    m.crankPin->SetInitValLocked(1);
    m.StartNear(0.3, 0.5, 0.2);
    const double rocker = Linkage::Angle(m.rocker);
    const double coupler = Linkage::Angle(m.coupler);
    ASSERT_EQ(m.model.CreateHierarchy(0), 1);
    EXPECT_NEAR(Linkage::Angle(m.rocker), rocker, 1e-12);
    EXPECT_NEAR(Linkage::Angle(m.coupler), coupler, 1e-12);
    EXPECT_GT(m.cut->GetConstraintError(0), 1e-2);
    m.model.SaveConfiguration();
    const std::vector<double> saved = m.FreeJointValues();
    m.couplerPin->ApplyInitialValues();
    m.rockerPin->ApplyInitialValues();
    EXPECT_EQ(m.model.OptimizeStartConfiguration(0), 0);
    EXPECT_EQ(m.FreeJointValues(), saved);
}

TEST(StartConfiguration, WithoutLoopsThereIsNothingToClose) {
    Linkage m;
    Body3D* ground = m.AddBody(L"G", L"Ground");
    ground->SetIsFixedWorld(1);
    Body3D* arm = m.AddBody(L"A", L"Arm");
    Joint3D* pin = m.Pin(L"J", m.HingeAt(ground, L"O", 0.0), m.HingeAt(arm, L"Base", 0.0));
    pin->GetAdditionalComponents().HasMaximum = 1;
    pin->GetAdditionalComponents().MaximumValue = 0.5;
    Linkage::SetValue(pin, 1.2);
    ASSERT_EQ(m.model.CreateHierarchy(0), 1);
    EXPECT_EQ(m.model.OptimizeStartConfiguration(0), 1);
    // The initial value came into its end stops.
    EXPECT_NEAR(Linkage::Angle(arm), 0.5, 1e-12);
}

TEST(StartConfiguration, ADraggedLinkFollowsTheTargetPose) {
    Linkage m;
    Body3D* ground = m.AddBody(L"G", L"Ground");
    ground->SetIsFixedWorld(1);
    Body3D* arm = m.AddBody(L"A", L"Arm");
    m.Pin(L"J", m.HingeAt(ground, L"O", 0.0), m.HingeAt(arm, L"Base", 0.0));
    ASSERT_EQ(m.model.CreateHierarchy(0), 1);
    m.scene.UpdateWorldMatrices();

    // The objective without loops: the pose error divided by 4 (a
    // translation of 0.3 grid units, squared).
    {
        GLMATRIX pose;
        arm->GetMainGLObject()->GetMatrixRelativeTo(nullptr, &pose, false);
        pose.m[12] += 0.3 * m.scene.GetGridSize();
        m.model.OptimizedJoints.Add(dynamic_cast<Joint3D*>(m.model.KinematicPairs[0]));
        CBodyEditorOptimizationCallBack2 objective(&m.model, arm->GetMainGLObject(), pose.m);
        MyMatrix x(1, 1);
        double f = -1.0;
        EXPECT_EQ(objective.Evaluate(&f, x, 1), 1);
        EXPECT_NEAR(f, 0.3 * 0.3 / 4.0, 1e-12);
        m.model.OptimizedJoints.RemoveAll();
    }

    const double target = 0.6;
    GLMATRIX pose;
    SetGLIdentity(&pose);
    pose.m[0] = std::cos(target);
    pose.m[1] = std::sin(target);
    pose.m[4] = -std::sin(target);
    pose.m[5] = std::cos(target);
    m.model.SaveConfiguration();
    EXPECT_EQ(m.model.MoveMechanismToPose(arm->GetMainGLObject(), pose.m), 1);
    EXPECT_NEAR(Linkage::Angle(arm), target, 1e-3);
    const std::wstring message = Text(m.scene.GetMessageText());
    EXPECT_EQ(message.rfind(L"Opt. time = ", 0), 0u) << platform::WideToUtf8(message);
    EXPECT_NE(message.find(L" {s}, Acc.= "), std::wstring::npos);
    EXPECT_EQ(m.FreeJointValues().size(), 1u);

    // Out of reach (a pose off the joint's plane of motion): the saved
    // configuration comes back.
    const double before = Linkage::Angle(arm);
    pose.m[14] = 5.0;
    m.model.SaveConfiguration();
    EXPECT_EQ(m.model.MoveMechanismToPose(arm->GetMainGLObject(), pose.m), 0);
    EXPECT_NEAR(Linkage::Angle(arm), before, 1e-12);
}

} // namespace
