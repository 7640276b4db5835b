// The dynamic phases of a generation run from end to end: the joints' and
// the weights' generalised forces, the hinge-point ports and the port
// elements, the body-motion terms, the momentum integration and the joint
// ports, as golden texts and evaluated against a Lagrangian reference.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../src/generator/GeneratorRun.h"
#include "ModelTestScene.h"
#include "NodeEvaluator.h"
#include "multibody/InertiaData.h"
#include "multibody/Port3D.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"

namespace generate_submodel_dynamics_test {

using model_test::Matrix;
using model_test::MaxDifference;
using model_test::Mechanism;
using model_test::NodeEvaluator;
using model_test::Text;

// Base fixed to the world; Upper hangs from it by the rotation joint
// Hinge1, Lower from Upper by Hinge2; the hinge point Tip on Lower.
struct Arm : Mechanism {
    Arm() {
        base = AddBody(L"Base", L"Base");
        base->SetIsFixedWorld(1);
        upper = AddBody(L"Upper", L"Upper");
        lower = AddBody(L"Lower", L"Lower");
        hinge1 = AddJoint(base, upper, L"Hinge1", kPureRotationJoint);
        hinge2 = AddJoint(upper, lower, L"Hinge2", kPureRotationJoint);
        tip = AddHinge(lower, L"Tip");
    }
    std::wstring Generate(double version, const wchar_t* description = L"") {
        MyString output;
        if (!model.GenerateModel(MyString(L"Arm"), MyString(description), MyString(), output, version))
            ADD_FAILURE() << platform::WideToUtf8(Text(model.GetErrorText()));
        return Text(output);
    }
    Body3D* base = nullptr;
    Body3D* upper = nullptr;
    Body3D* lower = nullptr;
    Joint3D* hinge1 = nullptr;
    Joint3D* hinge2 = nullptr;
    HingePoint3D* tip = nullptr;
};

// The type section and the statements of the implementation that name one
// of the words (a statement: its line and the lines of its continuation).
std::wstring Excerpt(const std::wstring& text, const std::vector<std::wstring>& words) {
    const size_t implementation = text.find(L"implementation eq\n");
    if (implementation == std::wstring::npos) return text;
    std::wstring out = text.substr(0, implementation);
    std::vector<std::wstring> statements;
    std::wstringstream lines(text.substr(implementation));
    std::wstring line;
    while (std::getline(lines, line)) {
        if (line.rfind(L"\t\t", 0) == 0 && !statements.empty())
            statements.back() += L"\n" + line;
        else
            statements.push_back(line);
    }
    for (const std::wstring& statement : statements)
        for (const std::wstring& word : words)
            if (statement.find(word) != std::wstring::npos) {
                out += statement + L"\n";
                break;
            }
    return out;
}

// A model of a golden case, changed by the case, and the words of the
// statements it shows.
struct GoldenCase {
    const wchar_t* label;
    std::function<void(Arm&)> change;
    std::vector<std::wstring> words;
};

TEST(GenerateSubmodelDynamics, TheArmPrintsAsItsGoldenText) {
    Arm s;
    s.model.OutputThetaDotVector = 1;
    s.tip->SetGeneratePort(1);
    s.tip->SetOutputAbsHMatrix(1);
    s.hinge1->SetGeneratePort(1);
    const std::wstring text = s.Generate(3.6, L"An arm of two links");
    model_test::ExpectGolden("arm_submodel.txt", text);

    // The newer target adds the description and solves for v.
    const std::wstring newer = s.Generate(4.6, L"An arm of two links");
    std::wstring expected = text;
    expected.insert(expected.find(L"type MechanicsModel\n"), L"    description 'An arm of two links';\n");
    const std::wstring older = L"\tv = inverse (MassMatrix) * P;\n";
    ASSERT_NE(expected.find(older), std::wstring::npos);
    expected.replace(expected.find(older), older.size(), L"\tv = linsolve (MassMatrix, P, 'cholesky');\n");
    EXPECT_EQ(newer, expected);
}

TEST(GenerateSubmodelDynamics, TheCasesPrintAsTheirGoldenTexts) {
    const std::vector<std::wstring> gravityWords = {L"gravity", L"wrenchGrav", L"PDot ="};
    const std::vector<std::wstring> motionWords = {L"Bk", L"TMSum", L"PDotBodies", L"PDot", L"P =", L"v ="};
    const GoldenCase cases[] = {
        {L"gravity written in",
         [](Arm& s) {
             s.model.SetInputGravityType(0);
             s.model.SetGravity(0.5, 0.0, -9.81);
         },
         gravityWords},
        {L"no gravity and no forces",
         [](Arm& s) {
             s.model.SetInputGravityType(0);
             s.model.SetGravity(0.0, 0.0, 0.0);
         },
         gravityWords},
        {L"gravity as a parameter of zeros",
         [](Arm& s) {
             s.model.SetInputGravityType(1);
             s.model.SetGravity(0.0, 0.0, 0.0);
         },
         gravityWords},
        {L"gravity as an input", [](Arm& s) { s.model.SetInputGravityType(2); }, gravityWords},
        {L"hinge-point power port", [](Arm& s) { s.tip->SetGeneratePort(1); }, {L"Tip", L"PDot ="}},
        {L"H-matrix output", [](Arm& s) { s.tip->SetOutputAbsHMatrix(1); }, {L"Tip"}},
        {L"joint power port below a moving body", [](Arm& s) { s.hinge2->SetGeneratePort(1); },
         {L"Hinge2\\Wrench", L"Hinge2.", L"Hinge2\\torque", L"PDot ="}},
        {L"translation joint power port",
         [](Arm& s) {
             s.hinge2->SetJointType(kPureTranslationJoint);
             s.hinge2->SetGeneratePort(1);
             s.model.PowerPortType = 1;
         },
         {L"Hinge2\\Wrench", L"Hinge2.", L"Hinge2\\force"}},
        {L"constraint joint port after the parent joints' ports",
         [](Arm& s) {
             s.hinge1->SetGeneratePort(1);
             s.hinge2->SetGeneratePort(1);
             Joint3D* closure = s.AddJoint(s.lower, s.base, L"Closure", kPureRotationJoint);
             closure->MakeConstraintJoint(1);
             closure->SetGeneratePort(1);
         },
         {L"Closure.", L"Closure\\torque =", L"Hinge1.", L"Hinge2."}},
        {L"free rotation joint",
         [](Arm& s) { s.hinge1->SetJointType(kFreeRotationJoint); }, motionWords},
        {L"free moving joint to the world",
         [](Arm& s) { s.base->SetIsFixedWorld(0); }, motionWords},
        {L"weld joint",
         [](Arm& s) { s.hinge1->SetJointType(kWeldJoint); }, motionWords},
        {L"vectors as ports",
         [](Arm& s) {
             s.model.OutputThetaDotVector = 1;
             s.model.OutputPVector = 1;
             s.model.OutputPDotVector = 1;
         },
         {L"PDot =", L"P =", L"v =", L"PDotInitial"}},
        {L"Jacobian output of a port element",
         [](Arm& s) {
             s.base->SetIsFixedWorld(0);
             Port3D* port = new Port3D(&s.model);
             port->SetHingePoint(s.tip);
             port->SetName(MyString(L"Jac"));
             port->SetID(MyString(L"Port1"), 0);
             port->SetPortType(kOutputJMatrix);
             s.model.AppendPort(port);
         },
         {L"Jac"}},
    };
    std::wstring all;
    for (const GoldenCase& c : cases) {
        Arm s;
        c.change(s);
        all += L"=== " + std::wstring(c.label) + L"\n" + Excerpt(s.Generate(4.6), c.words);
    }
    model_test::ExpectGolden("dynamics_cases.txt", all);
}

// A joint port needs the joint's torque or force to drive, and its rate
// where the flow is connected; a joint without them fails the run rather
// than writing an equation without a side.
TEST(GenerateSubmodelDynamics, AJointPortWithoutActuationFailsTheRun) {
    struct Case {
        const wchar_t* label;
        std::function<Joint3D*(Arm&)> change;  // the joint that should be named
    };
    auto closure = [](Arm& s, int type) {
        Joint3D* joint = s.AddJoint(s.lower, s.base, L"Closure", type);
        joint->MakeConstraintJoint(1);
        joint->SetGeneratePort(1);
        return joint;
    };
    auto hinge2 = [](Arm& s, int type) {
        s.hinge2->SetJointType(type);
        s.hinge2->SetGeneratePort(1);
        return s.hinge2;
    };
    const Case cases[] = {
        {L"free moving tree joint", [&](Arm& s) { return hinge2(s, kFreeMovingJoint); }},
        {L"free rotation tree joint", [&](Arm& s) { return hinge2(s, kFreeRotationJoint); }},
        {L"weld tree joint", [&](Arm& s) { return hinge2(s, kWeldJoint); }},
        {L"free rotation constraint joint", [&](Arm& s) { return closure(s, kFreeRotationJoint); }},
        {L"free moving constraint joint", [&](Arm& s) { return closure(s, kFreeMovingJoint); }},
        {L"weld constraint joint", [&](Arm& s) { return closure(s, kWeldJoint); }},
    };
    for (const Case& c : cases) {
        Arm s;
        s.model.OutputThetaDotVector = 1;
        const std::wstring name = Text(c.change(s)->GetName());
        MyString output(L"kept");
        EXPECT_EQ(s.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 4.6), 0)
            << platform::WideToUtf8(c.label);
        EXPECT_EQ(Text(output), L"kept") << platform::WideToUtf8(c.label);
        EXPECT_EQ(Text(s.model.GetErrorText()),
                  L"Error Generating Code.\nJoint \"" + name + L"\": its port has no actuation or rate to connect.")
            << platform::WideToUtf8(c.label);
        EXPECT_EQ(s.model.GetVelocityNode(), nullptr) << platform::WideToUtf8(c.label);
        EXPECT_EQ(s.model.GetGeneralisedForceTerms().GetCount(), 0) << platform::WideToUtf8(c.label);
    }
    // A screw joint solved as a constraint drives its torque.
    Arm s;
    closure(s, kScrewJoint);
    EXPECT_NE(s.Generate(4.6).find(L"    rotation psi in Closure;\n"), std::wstring::npos);
}

// The phases of a run without moving bodies: no v, nothing of the pairs'
// rates or ports, the gravity input all the same.
TEST(GenerateSubmodelDynamics, WithoutMovingBodiesOnlyTheGravityInputIsMade) {
    for (int gravityType : {0, 1, 2}) {
        Arm s;
        s.hinge1->SetGeneratePort(1);
        s.model.SetInputGravityType(gravityType);
        s.model.ClearGenerationData();
        generator::GeneratorRun run;
        run.model = &s.model;
        run.bodyCount = 1;
        run.version = 4.6;
        run.tree = std::make_unique<EquationTree>();
        run.ancestryMatrix = std::make_unique<MyMatrix>(1, 1);
        EXPECT_EQ(generator::GenerateWrenchTerms(run), 1);
        EXPECT_EQ(generator::GenerateHingePorts(run), 1);
        EXPECT_EQ(generator::GenerateMomentumSums(run), 1);
        EXPECT_EQ(generator::GenerateMomentumIntegration(run), 1);
        EXPECT_EQ(generator::GenerateJointRates(run), 1);
        MyString text;
        run.tree->WriteModelText(text);
        // A port variable is declared with its port.
        const wchar_t* expected[] = {L"", L"parameters\n\treal gravity[3] = [0; 0; -9.81];\n", L""};
        EXPECT_EQ(Text(text), expected[gravityType]) << gravityType;
        const MyArray<PortNode*>& ports = s.model.GetPortNodes();
        ASSERT_EQ(ports.GetCount(), gravityType == 2 ? 1 : 0) << gravityType;
        if (gravityType == 2) {
            EXPECT_EQ(ports[0]->GetIsInput(), 1);
            EXPECT_EQ(ports[0]->GetDomain(), 0);
            ASSERT_EQ(ports[0]->GetVariables().GetCount(), 1);
            EXPECT_EQ(std::wstring(ports[0]->GetVariables()[0]->GetName()), L"gravity");
            EXPECT_EQ(ports[0]->GetVariables()[0]->GetRows(), 3);
        }
        EXPECT_EQ(s.model.GetGeneralisedForceTerms().GetCount(), 0) << gravityType;
        EXPECT_EQ(run.jointForceTermList.GetCount(), 0) << gravityType;
        EXPECT_EQ(run.relativeTwistList.GetCount(), 0) << gravityType;
        s.model.ClearGenerationData();
        s.model.ClearPortNodes();
    }
}

// Two loops closed by stiff springs share the model's one set of constraint
// parameters.
TEST(GenerateSubmodelDynamics, TheConstraintParametersAreMadeOncePerRun) {
    Arm s;
    s.AddJoint(s.lower, s.base, L"Closure1", kPureRotationJoint)->MakeConstraintJoint(1);
    s.AddJoint(s.upper, s.base, L"Closure2", kPureRotationJoint)->MakeConstraintJoint(1);
    const std::wstring text = s.Generate(4.6);
    for (const wchar_t* name : {L"constraintRotSpringK", L"constraintRotDamperD", L"constraintTransSpringK",
                                L"constraintTransDamperD"}) {
        const std::wstring declaration = L"\treal " + std::wstring(name) + L" = ";
        const size_t first = text.find(declaration);
        EXPECT_NE(first, std::wstring::npos) << platform::WideToUtf8(name);
        EXPECT_EQ(text.find(declaration, first + 1), std::wstring::npos) << platform::WideToUtf8(name);
    }
    EXPECT_NE(text.find(L"Closure1_e1 = "), std::wstring::npos);
    EXPECT_NE(text.find(L"Closure2_e1 = "), std::wstring::npos);
}

// The lines of a kind of the pendulum's reference.
std::vector<std::vector<std::string>> PendulumReference(const std::string& kind) {
    return model_test::ReferenceRows("double_pendulum_reference.csv", kind);
}

std::vector<double> Numbers(const std::vector<std::string>& fields, size_t first, size_t count) {
    std::vector<double> values;
    for (size_t i = first; i < first + count; ++i)
        values.push_back(std::stod(fields.at(i)));
    return values;
}

// A scene object placed by a rotation (row by row) and a position.
void Place(GLBasicObject* object, const std::vector<double>& r, const std::vector<double>& p) {
    double m[16] = {};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m[column * 4 + row] = r[static_cast<size_t>(row * 3 + column)];
    m[15] = 1.0;
    object->GetOrientation().SetMatrix(m);
    object->GetPosition().Set(p[0], p[1], p[2]);
}

// The arm shaped as the reference's double pendulum.
struct Pendulum : Arm {
    Pendulum() {
        std::map<std::string, Body3D*> bodies = {{"Base", base}, {"Upper", upper}, {"Lower", lower}};
        std::map<std::string, HingePoint3D*> hinges = {{"Base/H1", hinge1->GetFirstHingePoint()},
                                                       {"Upper/H2", hinge1->GetSecondHingePoint()},
                                                       {"Upper/H1", hinge2->GetFirstHingePoint()},
                                                       {"Lower/H2", hinge2->GetSecondHingePoint()}};
        for (const auto& line : PendulumReference("body"))
            Place(bodies.at(line[0])->GetMainGLObject(), Numbers(line, 1, 9), Numbers(line, 10, 3));
        for (const auto& line : PendulumReference("hinge")) {
            // The hinge point keeps its pose on the body, and the building
            // of the body tree puts its object there.
            HingePoint3D* hinge = hinges.at(line[0] + "/" + line[1]);
            Place(hinge->GetMainGLObject(), Numbers(line, 2, 9), Numbers(line, 11, 3));
            hinge->SetPosition(hinge->GetMainGLObject()->GetPosition());
            hinge->SetOrientation(hinge->GetMainGLObject()->GetOrientation());
        }
        for (const auto& line : PendulumReference("inertia")) {
            const std::vector<double> values = Numbers(line, 1, 16);
            InertiaData inertia;
            inertia.Mass = values[0];
            inertia.Ixx = values[1];
            inertia.Iyy = values[2];
            inertia.Izz = values[3];
            double m[16] = {};
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    m[column * 4 + row] = values[static_cast<size_t>(4 + row * 3 + column)];
            m[15] = 1.0;
            inertia.orientation.SetMatrix(m);
            inertia.position.Set(values[13], values[14], values[15]);
            inertia.COMInReference = 0;
            bodies.at(line[0])->SetInertiaData(inertia);
        }
        for (const auto& line : PendulumReference("joint")) {
            const int axis = std::stoi(line[1]);
            (line[0] == "Hinge1" ? hinge1 : hinge2)->SetMoveAxes(axis, axis, 0.0);
        }
        const std::vector<double> g = Numbers(PendulumReference("gravity").at(0), 0, 3);
        model.SetGravity(g[0], g[1], g[2]);
    }
};

// A generation run kept with its tree, emptied before the tree goes.
struct KeptRun {
    explicit KeptRun(BodyEditor& model, double version) : model(model) {
        built = model.BuildGenerationRun(run, version);
        if (!built) ADD_FAILURE() << platform::WideToUtf8(Text(model.GetErrorText()));
    }
    ~KeptRun() {
        model.ClearGenerationData();
        model.ClearPortNodes();
    }
    BodyEditor& model;
    generator::GeneratorRun run;
    int built = 0;
};

TEST(GenerateSubmodelDynamics, ThePendulumMatchesItsLagrangian) {
    const std::vector<double> g = Numbers(PendulumReference("gravity").at(0), 0, 3);
    const auto states = PendulumReference("state");
    // Gravity written in, as a parameter and as an input signal.
    for (int gravityType : {0, 1, 2}) {
        for (double version : {3.6, 4.6}) {
            Pendulum s;
            s.model.SetInputGravityType(gravityType);
            KeptRun kept(s.model, version);
            ASSERT_TRUE(kept.built);
            for (const auto& line : states) {
                const std::vector<double> state = Numbers(line, 0, 4);
                const Matrix velocity(2, 1, {state[2], state[3]});
                const Matrix expectedM(2, 2, Numbers(line, 4, 4));
                const Matrix expectedQ(2, 1, Numbers(line, 8, 2));
                const Matrix expectedPDot(2, 1, Numbers(line, 10, 2));
                const Matrix expectedP(2, 1, Numbers(line, 12, 2));
                // An evaluator at the state's angles, with the velocities
                // when given.
                auto at = [&](const Matrix& v) {
                    auto e = std::make_unique<NodeEvaluator>(*kept.run.tree);
                    e->Give(L"Hinge1\\phi", Matrix::Scalar(state[0]));
                    e->Give(L"Hinge2\\phi", Matrix::Scalar(state[1]));
                    if (!v.Empty()) e->Give(L"v", v);
                    if (gravityType == 2) e->Give(L"gravity", Matrix(3, 1, g));
                    return e;
                };
                const std::string label = "gravity type " + std::to_string(gravityType) + ", target " +
                                          std::to_string(version) + ", state " + line[0] + " " + line[1] + " " +
                                          line[2] + " " + line[3];
                auto moving = at(velocity);
                EXPECT_LE(MaxDifference(moving->Value(L"MassMatrix"), expectedM), 1e-10) << label;
                EXPECT_LE(MaxDifference(moving->Value(L"PDot"), expectedPDot), 1e-10) << label;
                // At rest only the weights are left.
                EXPECT_LE(MaxDifference(at(Matrix(2, 1, {0.0, 0.0}))->Value(L"PDot"), expectedQ), 1e-10) << label;
                // The velocities come back from the momentum.
                auto fromMomentum = at(Matrix());
                fromMomentum->Give(L"P", expectedP);
                EXPECT_LE(MaxDifference(fromMomentum->Value(L"v"), velocity), 1e-10) << label;
            }
        }
    }
}

} // namespace generate_submodel_dynamics_test
