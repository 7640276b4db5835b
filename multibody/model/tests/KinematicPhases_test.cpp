// The generator's kinematic phases over whole runs: the joint motion
// matrices, Jacobians, twists, inertias, centre of mass and mass-matrix
// blocks of small mechanisms as golden texts, the Jacobian blocks of a
// loop against the bodies' paths, and "MassMatrix" and "pCOM" evaluated
// against numpy's composite-rigid-body mass matrix and centre of mass
// (tests/data/mass_matrix_reference.py).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../src/generator/GeneratorRun.h"
#include "ModelTestScene.h"
#include "NodeEvaluator.h"
#include "multibody/InertiaData.h"
#include "multibody/OperatorNodes.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"

// Named: the test sources are built as one unit.
namespace kinematic_phases_test {

using model_test::Matrix;
using model_test::MaxDifference;
using model_test::Mechanism;
using model_test::NodeEvaluator;
using model_test::Text;

// A column-ordered 4 x 4 from a rotation given row by row.
void ColumnOrder(const double* rotation, double out[16]) {
    // Zeroes everything but the last diagonal element, so the translation and the bottom row are
    // already right when the rotation is filled in.
    for (int i = 0; i < 16; ++i)
        out[i] = i == 15 ? 1.0 : 0.0;
    // Turns row order into column order: the element in row 0, column 1 is read from rotation[1]
    // and written to out[4].
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[c * 4 + r] = rotation[r * 3 + c];
}

// Expects three position numbers and nine rotation numbers, row by row. The position is set on its
// own, so the matrix passed for the orientation carries no translation.
void Place(GLBasicObject* object, const double* position, const double* rotation) {
    object->GetPosition().Set(position[0], position[1], position[2]);
    double m[16];
    ColumnOrder(rotation, m);
    object->GetOrientation().SetMatrix(m);
}

// A mechanism whose hinge points carry names of their own, so that every
// generated name is unique.
struct Linkage : Mechanism {
    // The name doubles as the ID and later as the first half of the hinge lookup key, so it has to
    // be unique within a linkage.
    Body3D* Body(const wchar_t* name, int fixed = 0) {
        Body3D* body = AddBody(name, name);
        body->SetIsFixedWorld(fixed);
        return body;
    }
    // Registers the hinge point under "<body>.<hinge>", for example "Base.SwingP". A second one
    // with the same key would replace the first in the map, though both would exist in the model.
    HingePoint3D* Hinge(Body3D* body, const wchar_t* name) {
        HingePoint3D* hinge = AddHinge(body, name);
        hinges[Text(body->GetName()) + L"." + name] = hinge;
        return hinge;
    }
    // Uses find rather than the index operator, so an unknown name yields null and adds no empty
    // entry. Build relies on the null to stop at a bad row.
    HingePoint3D* HingeOf(const std::wstring& body, const std::wstring& name) {
        auto at = hinges.find(body + L"." + name);
        return at == hinges.end() ? nullptr : at->second;
    }
    // The one place where joints are made. Axis 0, 1 or 2 stands for x, y or z and is given for
    // both move axes. The parent hinge point comes before the child.
    Joint3D* Join(const wchar_t* id, int type, int axis, HingePoint3D* parent, HingePoint3D* child) {
        Joint3D* joint = new Joint3D(&model, MyString(id), MyString(id), parent, child, Frame(id));
        joint->SetJointType(type);
        joint->SetMoveAxes(axis, axis, 0.0);
        model.AppendKinematicPair(joint);
        return joint;
    }
    // A joint between new hinge points "<id>P" on the parent and "<id>C"
    // on the child.
    Joint3D* Join(const wchar_t* id, int type, int axis, Body3D* parent, Body3D* child) {
        // For "Swing" this makes "SwingP" on the parent and "SwingC" on the child. As joint IDs
        // differ within a linkage, so do the hinge names.
        const std::wstring name(id);
        return Join(id, type, axis, Hinge(parent, (name + L"P").c_str()),
                    Hinge(child, (name + L"C").c_str()));
    }
    // Lookup only: the map does not own the hinge points.
    std::map<std::wstring, HingePoint3D*> hinges;
};

// A run kept up to its text: the tree stays for inspection until the
// fixture goes, which empties the model's lists first.
struct KeptRun {
    // The constructor can't return the outcome, so it is kept in result, and a test has to check
    // that for 1 before reading the run.
    explicit KeptRun(BodyEditor& model) : model(model) { result = model.BuildGenerationRun(run, 4.6); }
    ~KeptRun() {
        // The model's generation lists point to nodes of the run's tree, so they are cleared while
        // those nodes still exist. Resetting the tree first would leave the lists dangling.
        model.ClearGenerationData();
        model.ClearPortNodes();
        run.tree.reset();
        model.CreateHierarchy(0);
    }
    // A reference, so the model must outlive this object. Declaring the KeptRun after its Linkage
    // ensures that, since locals are destroyed in reverse order.
    BodyEditor& model;
    generator::GeneratorRun run;
    int result = 0;
};

// The lines of a submodel text that the kinematic phases write: their
// ports, declarations and equations under the section keywords.
std::wstring KinematicLines(const std::wstring& text) {
    // Matched against a whole name, not a part of it: "M2" and "M4_2" pass, while a longer name
    // that merely starts with "M2" does not. Static, so the expression is built once.
    static const std::wregex ours(L"(AdjX\\d+(_T)?|adjAdjX\\d+(_\\d+)?|J\\d+|T\\d+_00T?|M\\d+(_\\d+)?|"
                                  L"AdjInv\\d+|TM\\d+|MassMatrix|SumM|"
                                  L"pCOMTilde|pCOM)");
    std::wistringstream in(text);
    std::wstring line, kept;
    while (std::getline(in, line)) {
        // Section keywords are kept even when nothing of interest follows, so the golden text also
        // records which section each line stands in.
        if (line == L"variables" || line == L"initialequations" || line == L"equations") {
            kept += line + L"\n";
            continue;
        }
        std::wstring head;
        // Each branch strips its prefix so that the variable name comes first. "real hidden" has
        // to be tried before "real", whose prefix it also matches; otherwise the name would read
        // "hidden". Lines indented by two tabs match no branch and are dropped.
        if (line.rfind(L"    signal out ", 0) == 0)
            head = line.substr(15);
        else if (line.rfind(L"\treal hidden ", 0) == 0)
            head = line.substr(13);
        else if (line.rfind(L"\treal ", 0) == 0)
            head = line.substr(6);
        else if (line.size() > 1 && line[0] == L'\t' && line[1] != L'\t')
            head = line.substr(1);
        // Cuts at the first bracket, space or semicolon: "MassMatrix[1, 2] = M3_2;" gives
        // "MassMatrix". An equation is therefore chosen by its left side alone.
        const std::wstring name = head.substr(0, head.find_first_of(L"[ ;"));
        if (!name.empty() && std::regex_match(name, ours)) kept += line + L"\n";
    }
    return kept;
}

// Uses EXPECT because a fatal assertion can't be used in a function that returns a value. After a
// failure the caller still gets whatever text was written.
std::wstring Generated(BodyEditor& model) {
    MyString output;
    EXPECT_EQ(model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 4.6), 1)
        << platform::WideToUtf8(Text(model.GetErrorText()));
    return Text(output);
}

// The mechanisms of the golden texts.

// Base fixed to the world, Link hanging from it about y: one coordinate.
void Pendulum(Linkage& s) {
    Body3D* base = s.Body(L"Base", 1);
    Body3D* link = s.Body(L"Link");
    // With a single coordinate the mass matrix is a scalar and prints without an index, a form
    // that the larger mechanisms don't reach.
    s.Join(L"Swing", kPureRotationJoint, 1, base, link);
    s.model.OutputJMatrix = 1;
    s.model.OutputCenterOfMass = 1;
}

// Three links in series, turning about z, y and x. Base is body 1, so L1's motion matrix is AdjX2.
// The joint named J1 here has nothing to do with the Jacobian J1 in the text, which is Base's.
void Chain(Linkage& s) {
    Body3D* base = s.Body(L"Base", 1);
    Body3D* l1 = s.Body(L"L1");
    Body3D* l2 = s.Body(L"L2");
    Body3D* l3 = s.Body(L"L3");
    s.Join(L"J1", kPureRotationJoint, 2, base, l1);
    s.Join(L"J2", kPureRotationJoint, 1, l1, l2);
    s.Join(L"J3", kPureRotationJoint, 0, l2, l3);
    s.model.OutputCenterOfMass = 1;
}

// C hangs from Base by one coordinate before A, which is free and carries
// B: the blocks of A and B share A's subtree, C's shares nothing.
void Branched(Linkage& s) {
    Body3D* base = s.Body(L"Base", 1);
    Body3D* a = s.Body(L"A");
    Body3D* b = s.Body(L"B");
    Body3D* c = s.Body(L"C");
    // C is added as the last body, yet it is number 2 in the generated text, with A as 3 and B as
    // 4. Coordinate 1 is C's, 2 to 7 are those of the free joint and 8 is B's, which gives the 8
    // by 8 matrix.
    s.Join(L"JC", kPureRotationJoint, 1, base, c);
    s.Join(L"Free", kFreeMovingJoint, 0, base, a);
    s.Join(L"JB", kPureRotationJoint, 2, a, b);
    s.model.OutputJMatrix = 1;
    s.model.OutputCenterOfMass = 1;
}

// Tool is welded to Arm, Finger turns on Tool: Tool has no coordinates.
void Welded(Linkage& s) {
    Body3D* base = s.Body(L"Base", 1);
    Body3D* arm = s.Body(L"Arm");
    Body3D* tool = s.Body(L"Tool");
    Body3D* finger = s.Body(L"Finger");
    s.Join(L"Shoulder", kPureRotationJoint, 2, base, arm);
    // The weld adds no coordinate, so the mass matrix is 2 by 2, for Shoulder and Knuckle,
    // although there are four bodies.
    s.Join(L"Mount", kWeldJoint, 0, arm, tool);
    s.Join(L"Knuckle", kPureRotationJoint, 0, tool, finger);
}

// Base - Crank - Coupler - Rocker - Base, all about z: one joint of the
// loop becomes a constraint.
void FourBar(Linkage& s) {
    Body3D* base = s.Body(L"Base", 1);
    Body3D* crank = s.Body(L"Crank");
    Body3D* coupler = s.Body(L"Coupler");
    Body3D* rocker = s.Body(L"Rocker");
    s.Join(L"JA", kPureRotationJoint, 2, base, crank);
    s.Join(L"JB", kPureRotationJoint, 2, crank, coupler);
    s.Join(L"JC", kPureRotationJoint, 2, coupler, rocker);
    // Closes the loop with Base as the child. Four joints connect four bodies, one more than a
    // tree needs, so three coordinates and one constraint remain.
    s.Join(L"JD", kPureRotationJoint, 2, rocker, base);
}

// Only a fixed body: no coordinates at all, which is refused.
void OnlyFixed(Linkage& s) {
    s.Body(L"Base", 1);
    s.model.OutputJMatrix = 1;
    s.model.OutputCenterOfMass = 1;
}

struct GoldenCase {
    const char* name;
    void (*build)(Linkage&);
};

// The order and the names are part of the golden text, so adding, renaming or moving a case
// changes the expected file.
const GoldenCase kGoldenCases[] = {
    {"pendulum", Pendulum}, {"chain", Chain},      {"branched", Branched},
    {"welded", Welded},     {"four-bar", FourBar}, {"only fixed", OnlyFixed},
};

TEST(KinematicPhases, GoldenTextsOfTheMechanisms) {
    std::wstring all;
    for (const GoldenCase& c : kGoldenCases) {
        // A new linkage for each case, so that bodies, ports and output switches of one mechanism
        // can't show up in the next.
        Linkage s;
        c.build(s);
        MyString output;
        // A refusal is recorded rather than asserted against, because for the mechanism with only
        // a fixed body the error text is the expected result.
        const bool generated = s.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 4.6) == 1;
        all += L"=== " + platform::Utf8ToWide(c.name) + L"\n" +
               (generated ? KinematicLines(Text(output)) : L"refused: " + Text(s.model.GetErrorText()) + L"\n");
    }
    model_test::ExpectGolden("kinematic_phases.txt", all);
}

bool Contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

// The section a line of the text stands in.
std::wstring SectionOf(const std::wstring& text, const std::wstring& line) {
    // The leading tab and the closing newline demand a complete equation line, so a longer line
    // that merely contains the text doesn't count. Only the first occurrence is looked at.
    const size_t at = text.find(L"\t" + line + L"\n");
    if (at == std::wstring::npos) return L"missing";
    // Both searches run backwards from the line to the nearest heading. The newline in front of
    // each keyword matters: without it, "equations" would also be found inside "initialequations".
    const size_t initial = text.rfind(L"\ninitialequations\n", at);
    const size_t ordinary = text.rfind(L"\nequations\n", at);
    if (initial == std::wstring::npos && ordinary == std::wstring::npos) return L"none";
    // When both headings stand before the line, the later one is the section it belongs to.
    if (ordinary == std::wstring::npos || (initial != std::wstring::npos && initial > ordinary))
        return L"initial";
    return L"equations";
}

TEST(KinematicPhases, PrintedFormsAndTheirSections) {
    Linkage chain;
    Chain(chain);
    const std::wstring chainText = Generated(chain.model);
    Linkage branched;
    Branched(branched);
    const std::wstring branchedText = Generated(branched.model);
    Linkage pendulum;
    Pendulum(pendulum);
    const std::wstring pendulumText = Generated(pendulum.model);
    // The rows point to the texts instead of copying them, so the three strings above must live as
    // long as the table.
    struct {
        const std::wstring* text;
        const wchar_t* line;
        const wchar_t* section;
    } cases[] = {
        // Base (body 1) is welded to the world: its Jacobian is zero.
        {&chainText, L"J1[1:6, 2] = 0;", L"initial"},
        {&chainText, L"J2[1:6, 1] = AdjX2;", L"equations"},
        {&chainText, L"J3[1:6, 2] = AdjX3;", L"equations"},
        {&chainText, L"J2[1:6, 2] = 0;", L"initial"},
        {&chainText, L"AdjX2_T = transpose (AdjX2);", L"equations"},
        {&chainText, L"adjAdjX2 = adjoint (AdjX2);", L"equations"},
        {&chainText, L"T2_00 = J2 * v;", L"equations"},
        {&chainText, L"T2_00T = transpose (T2_00);", L"equations"},
        {&chainText, L"TM2 = T2_00T * M2;", L"equations"},
        {&chainText, L"SumM = M2 + M3 + M4;", L"equations"},
        {&chainText, L"pCOMTilde = SumM[1:3, 4:6] / SumM[6, 6];", L"equations"},
        {&chainText, L"pCOM[1] = pCOMTilde[3, 2];", L"equations"},
        {&chainText, L"pCOM[2] = pCOMTilde[1, 3];", L"equations"},
        {&chainText, L"pCOM[3] = pCOMTilde[2, 1];", L"equations"},
        // Two one-coordinate joints: the upper block is the block itself.
        {&chainText, L"MassMatrix[1, 2] = M3_2;", L"equations"},
        {&chainText, L"MassMatrix[2, 1] = M3_2;", L"equations"},
        {&branchedText, L"adjAdjX3_1 = adjoint (AdjX3[1:6, 1]);", L"equations"},
        {&branchedText, L"adjAdjX3_6 = adjoint (AdjX3[1:6, 6]);", L"equations"},
        {&branchedText, L"J4[1:6, 2:7] = AdjX3;", L"equations"},
        {&branchedText, L"J2[1:6, 2:7] = 0;", L"initial"},
        {&branchedText, L"M3_3 = AdjX3_T * ((M3 + M4) * AdjX3);", L"equations"},
        {&branchedText, L"M4_3 = AdjX4_T * (M4 * AdjX3);", L"equations"},
        {&branchedText, L"MassMatrix[2:7, 8] = transpose (M4_3);", L"equations"},
        {&branchedText, L"MassMatrix[1, 2:7] = 0;", L"initial"},
        {&branchedText, L"MassMatrix[8, 1] = 0;", L"initial"},
        // A single coordinate in all: no index.
        {&pendulumText, L"MassMatrix = M2_2;", L"equations"},
        {&pendulumText, L"SumM = M2;", L"equations"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SectionOf(*c.text, c.line), c.section) << platform::WideToUtf8(c.line);
    // No block of bodies on different branches.
    EXPECT_FALSE(Contains(branchedText, L"M3_2 ="));
    EXPECT_FALSE(Contains(branchedText, L"M4_2 ="));
    // The ports end with "MassMatrix", then "pCOM".
    EXPECT_TRUE(Contains(branchedText, L"    signal out MassMatrix[8,8];\n    signal out pCOM[3];\nend;\n"))
        << platform::WideToUtf8(branchedText);
    // Without the centre-of-mass output none of its variables.
    Linkage welded;
    Welded(welded);
    const std::wstring weldedText = Generated(welded.model);
    // The space and the bracket enclose the whole name, so "pCOM" is not mistaken for the start of
    // "pCOMTilde".
    for (const wchar_t* name : {L"SumM", L"pCOMTilde", L"pCOM"})
        EXPECT_FALSE(Contains(weldedText, std::wstring(L" ") + name + L"[")) << platform::WideToUtf8(name);
}

// The joints between a body and the reference body, walked up through the
// elements themselves.
std::set<Joint3D*> PathJoints(BodyEditor& model, Body3D* body) {
    std::set<Joint3D*> joints;
    Primitive3DObject* p = body;
    // The limit of 100 steps ends the walk even if the attachments formed a ring.
    for (int steps = 0; p && p != model.GetReferenceBody() && steps < 100; ++steps) {
        // One round climbs one body: from the body to its hinge point, to the pair, to the pair's
        // other hinge point and on to the body there. A missing link on the way ends the path.
        Primitive3DObject* hinge = p->GetAttachedElement();
        Primitive3DObject* pair = hinge ? hinge->GetAttachedElement() : nullptr;
        if (!pair) break;
        // The cast is unchecked, so the walk suits only mechanisms whose pairs are all Joint3D, as
        // those made by Join are.
        joints.insert(static_cast<Joint3D*>(pair));
        Primitive3DObject* far = pair->GetAttachedElement();
        p = far ? far->GetAttachedElement() : nullptr;
    }
    return joints;
}

// Gives the printed form of any node: the name for a variable, "0" for a zero constant. The tests
// compare nodes by this text.
std::wstring NameOf(ExpressionNode* node) {
    MyString text;
    node->WriteText(text);
    return Text(text);
}

TEST(KinematicPhases, InTheLoopEveryJacobianBlockIsAJointOnItsBodysPath) {
    Linkage s;
    FourBar(s);
    KeptRun kept(s.model);
    ASSERT_EQ(kept.result, 1) << platform::WideToUtf8(Text(s.model.GetErrorText()));
    const generator::GeneratorRun& run = kept.run;
    ASSERT_EQ(run.constraintJoints.GetCount(), 1);
    // bodyCount is one more than the four bodies of the mechanism. Body numbers therefore run from
    // 1 to 4, and the tables are read at the number minus one.
    const int moving = run.bodyCount - 1;
    ASSERT_EQ(moving, 4);
    // The motion matrix of each tree joint, by the name of its body's index.
    std::map<std::wstring, Joint3D*> jointOfAxes;
    // Position 1 of parentJoints belongs to body 2, so "AdjX2" maps to it. "AdjX1" gets an entry
    // too, but Base has no coordinate and no block should name it.
    for (int i = 0; i < moving; ++i)
        jointOfAxes[L"AdjX" + std::to_wstring(i + 1)] = run.parentJoints[i];
    std::vector<TreeNode*> roots;
    run.tree->GetRoots(roots);
    for (int b = 1; b <= moving; ++b) {
        const std::wstring jacobian = L"J" + std::to_wstring(b);
        const std::set<Joint3D*> path = PathJoints(s.model, run.treeBodies[b - 1]);
        // The joint cut out of the loop may be on no body's path, as the paths follow the tree
        // that remains after the cut.
        EXPECT_EQ(path.count(run.constraintJoints[0]), 0u);
        std::set<Joint3D*> named;
        int blocks = 0;
        // Goes through all the equations of the run and keeps those that assign an indexed part of
        // this body's Jacobian.
        for (TreeNode* root : roots) {
            ExpressionNode* equation = static_cast<ExpressionNode*>(root);
            if (equation->GetKind() != kEquationNode) continue;
            ExpressionNode* left = equation->GetOperand1();
            if (left->GetKind() != kIndexNode || NameOf(left->GetOperand1()) != jacobian) continue;
            ++blocks;
            const std::wstring right = NameOf(equation->GetOperand2());
            // A zero block stands for a joint off the body's path. It never changes, so it has to
            // be in the initial section. It counts as a block but names no joint.
            if (right == L"0") {
                EXPECT_EQ(equation->GetSection(), kInitialSection) << platform::WideToUtf8(jacobian);
                continue;
            }
            // Checked before the map is indexed, since indexing with an unknown name would insert
            // a null joint and hide the mistake.
            ASSERT_EQ(jointOfAxes.count(right), 1u) << platform::WideToUtf8(right);
            named.insert(jointOfAxes[right]);
        }
        // Base is welded: three bodies, three joints with a coordinate.
        EXPECT_EQ(blocks, 3) << platform::WideToUtf8(jacobian);
        std::set<Joint3D*> expected;
        // Joints without a coordinate, such as a weld, have no block and are left out. For Base
        // the expected set is empty, so all three of its blocks must be zero.
        for (Joint3D* joint : path)
            if (joint->GetDegreesOfFreedom(1) > 0) expected.insert(joint);
        // Comparing sets catches a missing joint as well as a superfluous one, without assuming
        // which joint of the loop was cut.
        EXPECT_EQ(named, expected) << platform::WideToUtf8(jacobian);
    }
}

// The name of a list entry, "null" for an empty one.
std::wstring EntryName(ExpressionNode* node) {
    return node ? NameOf(node) : L"null";
}

// Empty entries are written out as "null", so the text shows the position of each name as well as
// the order.
std::wstring Names(const MyArray<ExpressionNode*>& list) {
    std::wstring text;
    for (int i = 0; i < list.GetCount(); ++i)
        text += (i ? L" " : L"") + EntryName(list[i]);
    return text;
}

TEST(KinematicPhases, TheListsHoldOneEntryPerMovingBodyAtItsIndexMinusOne) {
    // Base (1) and Tool (3) have no coordinates of their own; Tool is not
    // fixed to the world, Base is.
    Linkage s;
    Welded(s);
    s.model.OutputCenterOfMass = 1;
    KeptRun kept(s.model);
    ASSERT_EQ(kept.result, 1) << platform::WideToUtf8(Text(s.model.GetErrorText()));
    const generator::GeneratorRun& run = kept.run;
    // Two lists are packed and hold no placeholders: the adjoints have entries only for Arm and
    // Finger, and the unfixed inertias leave out Base. A position in them is not a body number
    // minus one.
    struct {
        const char* list;
        const MyArray<ExpressionNode*>& entries;
        const wchar_t* names;
    } cases[] = {
        {"jacobians", s.model.GetJacobianList(), L"J1 J2 J3 J4"},
        {"twists", s.model.GetTwistList(), L"T1_00 T2_00 T3_00 T4_00"},
        {"motion matrices", run.adjXList, L"null AdjX2 null AdjX4"},
        {"transposed", run.adjXTList, L"null AdjX2_T null AdjX4_T"},
        {"adjoints", run.adjAdjXList, L"adjAdjX2 adjAdjX4"},
        {"transposed twists", run.twistTList, L"T1_00T T2_00T T3_00T T4_00T"},
        {"inertias", run.inertiaList, L"M1 M2 M3 M4"},
        {"unfixed inertias", run.unfixedInertiaList, L"M2 M3 M4"},
        {"momentum rows", run.momentumRowList, L"TM1 TM2 TM3 TM4"},
        // Row by row: only the pairs of Arm (2) and Finger (4).
        {"mass blocks", run.massBlockList,
         L"null null null null null M2_2 null M4_2 null null null null null M4_2 null M4_4"},
    };
    // The mass blocks form a 4 by 4 table, where bodies i and j meet at (i - 1) * 4 + (j - 1). Arm
    // and Finger therefore share M4_2 at positions 7 and 13, and M2_2 and M4_4 stand at 5 and 15.
    for (const auto& c : cases)
        EXPECT_EQ(Names(c.entries), c.names) << c.list;
    // The argument counts from 0, so 3 asks for the Jacobian of body 4.
    EXPECT_EQ(EntryName(s.model.GetGenerationList1Entry(3)), L"J4");
    EXPECT_EQ(EntryName(run.massMatrix), L"MassMatrix");
    EXPECT_EQ(run.massMatrix->GetRows(), 2);
    // Gone with the run.
    MyString output;
    ASSERT_EQ(s.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 4.6), 1);
    EXPECT_EQ(s.model.GetJacobianList().GetCount(), 0);
    EXPECT_EQ(s.model.GetTwistList().GetCount(), 0);
}

// The reference models of mass_matrix_reference.csv.
struct BodyRow {
    std::wstring name;
    int fixed = 0;
    // start, moments and com hold three numbers each, and the two rotations nine, row by row.
    std::vector<double> start, startRotation, moments, com, comRotation;
    double mass = 0.0;
};

struct JointRow {
    std::wstring name;
    // Passed to Join unchanged, so the file has to hold the numeric values of the joint types and
    // axes 0 to 2.
    int type = 0, axis = 0;
    std::wstring parent, parentHinge, child, childHinge;
};

struct CaseRow {
    std::wstring name;
    // The coordinates of the joints in file order: one angle for a rotation joint; nine rotation
    // and three translation numbers for a free one.
    std::vector<double> values;
    Matrix mass;
    Matrix com;
};

struct ReferenceModel {
    std::wstring name;
    std::vector<BodyRow> bodies;
    // The strings after the body are the hinge point's name, three position numbers and nine
    // rotation numbers. They stay text until Build converts them.
    std::vector<std::pair<std::wstring, std::vector<std::wstring>>> hinges; // body, (name, numbers)
    std::vector<JointRow> joints;
    std::vector<CaseRow> cases;
};

// Stops at the end of the row, so a short row gives fewer numbers than asked for instead of
// reading past the end. Text that is no number makes std::stod throw.
std::vector<double> Numbers(const std::vector<std::wstring>& fields, size_t from, size_t count) {
    std::vector<double> out;
    for (size_t i = from; i < from + count && i < fields.size(); ++i)
        out.push_back(std::stod(fields[i]));
    return out;
}

std::vector<ReferenceModel> ReadReferenceModels() {
    // If the file can't be opened, the loop never runs and the result is empty, which the caller
    // notices by the number of models.
    std::wifstream in(testing_support::TestDataFile(__FILE__, "mass_matrix_reference.csv"));
    std::vector<ReferenceModel> models;
    std::wstring line;
    while (std::getline(in, line)) {
        std::vector<std::wstring> f;
        std::wstringstream fields(line);
        std::wstring field;
        while (std::getline(fields, field, L','))
            f.push_back(field);
        if (f.empty()) continue;
        if (f[0] == L"model") {
            models.push_back({});
            models.back().name = f[1];
            continue;
        }
        // Rows before the first "model" row have nothing to belong to and are skipped.
        if (models.empty()) continue;
        ReferenceModel& m = models.back();
        // 31 fields are the tag, name and fixed flag, then 3 + 9 start pose, 1 mass, 3 moments and
        // 3 + 9 for the centre of mass. A row of another length is passed over without a message.
        if (f[0] == L"body" && f.size() == 31) {
            BodyRow b;
            b.name = f[1];
            b.fixed = std::stoi(f[2]);
            b.start = Numbers(f, 3, 3);
            b.startRotation = Numbers(f, 6, 9);
            b.mass = std::stod(f[15]);
            b.moments = Numbers(f, 16, 3);
            b.com = Numbers(f, 19, 3);
            b.comRotation = Numbers(f, 22, 9);
            m.bodies.push_back(b);
        } else if (f[0] == L"hinge" && f.size() == 15) {
            m.hinges.push_back({f[1], std::vector<std::wstring>(f.begin() + 2, f.end())});
        } else if (f[0] == L"joint" && f.size() == 8) {
            m.joints.push_back({f[1], std::stoi(f[2]), std::stoi(f[3]), f[4], f[5], f[6], f[7]});
        } else if (f[0] == L"case") {
            m.cases.push_back({f[1], Numbers(f, 2, f.size() - 2), {}, {}});
        } else if (f[0] == L"mass" && !m.cases.empty()) {
            const int n = std::stoi(f[1]);
            // Belongs to the latest "case" row, so a case has to precede its "mass" and "com"
            // rows. The first number is the size n, followed by n * n elements.
            m.cases.back().mass = Matrix(n, n, Numbers(f, 2, static_cast<size_t>(n * n)));
        } else if (f[0] == L"com" && !m.cases.empty()) {
            m.cases.back().com = Matrix(3, 1, Numbers(f, 1, 3));
        }
    }
    return models;
}

// The reference model built in a linkage, the centre-of-mass output on.
void Build(const ReferenceModel& reference, Linkage& s) {
    // The function returns void because it uses fatal assertions. These leave only this function,
    // so the caller has to check for them before going on.
    std::map<std::wstring, Body3D*> bodies;
    for (const BodyRow& row : reference.bodies) {
        Body3D* body = s.Body(row.name.c_str(), row.fixed);
        bodies[row.name] = body;
        Place(body->GetMainGLObject(), row.start.data(), row.startRotation.data());
        InertiaData inertia;
        inertia.Mass = row.mass;
        inertia.Ixx = row.moments[0];
        inertia.Iyy = row.moments[1];
        inertia.Izz = row.moments[2];
        inertia.COMInReference = 0;
        inertia.position.Set(row.com[0], row.com[1], row.com[2]);
        double m[16];
        ColumnOrder(row.comRotation.data(), m);
        inertia.orientation.SetMatrix(m);
        body->SetInertiaData(inertia);
    }
    // Hinge points come before the joints, which look them up by name.
    for (const auto& [body, fields] : reference.hinges) {
        ASSERT_EQ(bodies.count(body), 1u) << platform::WideToUtf8(body);
        HingePoint3D* hinge = s.Hinge(bodies[body], fields[0].c_str());
        const std::vector<double> numbers = Numbers(fields, 1, 12);
        // The hinge point keeps its pose on the body and takes it again
        // when the tree is built.
        Place(hinge->GetMainGLObject(), numbers.data(), numbers.data() + 3);
        hinge->SetPosition(hinge->GetMainGLObject()->GetPosition());
        hinge->SetOrientation(hinge->GetMainGLObject()->GetOrientation());
    }
    for (const JointRow& row : reference.joints) {
        // HingeOf returns null for a name the file never defined. Both ends are checked here,
        // before a joint is built on them.
        ASSERT_NE(s.HingeOf(row.parent, row.parentHinge), nullptr) << platform::WideToUtf8(row.name);
        ASSERT_NE(s.HingeOf(row.child, row.childHinge), nullptr) << platform::WideToUtf8(row.name);
        s.Join(row.name.c_str(), row.type, row.axis, s.HingeOf(row.parent, row.parentHinge),
               s.HingeOf(row.child, row.childHinge));
    }
    s.model.OutputCenterOfMass = 1;
}

TEST(KinematicPhases, MassMatrixAndCentreOfMassAsNumpyComputes) {
    const std::vector<ReferenceModel> models = ReadReferenceModels();
    ASSERT_EQ(models.size(), 2u);
    for (const ReferenceModel& reference : models) {
        // Without this check a model that has no cases would pass with nothing compared.
        ASSERT_FALSE(reference.cases.empty()) << platform::WideToUtf8(reference.name);
        for (const CaseRow& c : reference.cases) {
            const std::string label = platform::WideToUtf8(reference.name + L" " + c.name);
            Linkage s;
            ASSERT_NO_FATAL_FAILURE(Build(reference, s)) << label;
            ASSERT_EQ(s.model.Bodies.GetCount(), static_cast<int>(reference.bodies.size())) << label;
            KeptRun kept(s.model);
            ASSERT_EQ(kept.result, 1) << label << ": " << platform::WideToUtf8(Text(s.model.GetErrorText()));
            // Compared first, so that a wrong number of coordinates is reported as such and not as
            // a difference between matrices of unequal size.
            ASSERT_EQ(kept.run.coordinateCount, c.mass.rows) << label;
            NodeEvaluator evaluator(*kept.run.tree);
            // The joints' integrated coordinates: an angle, or a free
            // joint's rotation and translation.
            size_t at = 0;
            // The values are consumed in the order of the joint rows, with at marking the next
            // unread one. Joints of other types, such as welds, take none.
            for (const JointRow& joint : reference.joints) {
                if (joint.type == kPureRotationJoint) {
                    evaluator.Give(joint.name + L"\\phi", Matrix::Scalar(c.values[at++]));
                } else if (joint.type == kFreeMovingJoint) {
                    double m[16];
                    // Reads nine numbers from at on. The loop below turns the column-ordered array
                    // back into rows and columns, so that m[4] becomes rotation(0, 1).
                    ColumnOrder(&c.values[at], m);
                    Matrix rotation(4, 4);
                    for (int r = 0; r < 4; ++r)
                        for (int k = 0; k < 4; ++k)
                            rotation(r, k) = m[k * 4 + r];
                    evaluator.Give(joint.name + L"_Rot", rotation);
                    evaluator.Give(joint.name + L"\\x",
                                   Matrix(3, 1, {c.values[at + 9], c.values[at + 10], c.values[at + 11]}));
                    at += 12;
                }
            }
            // All values must be used up. A row with too many numbers, or a joint whose type
            // neither branch handles, would show here.
            ASSERT_EQ(at, c.values.size()) << label;
            EXPECT_LE(MaxDifference(evaluator.Value(L"MassMatrix"), c.mass), 1e-12) << label;
            EXPECT_LE(MaxDifference(evaluator.Value(L"pCOM"), c.com), 1e-12) << label;
        }
    }
}

TEST(KinematicPhases, ThePhasesRefuseTablesThatDoNotMatchTheBodies) {
    Linkage s;
    Chain(s);
    KeptRun kept(s.model);
    ASSERT_EQ(kept.result, 1);
    generator::GeneratorRun& run = kept.run;
    // One parent joint fewer than moving bodies: every later position
    // would belong to another body.
    Joint3D* last = run.parentJoints[run.parentJoints.GetCount() - 1];
    // The chain has four moving bodies, so three parent joints now face four bodies. The run is
    // otherwise left as it was built.
    run.parentJoints.RemoveAt(run.parentJoints.GetCount() - 1);
    for (auto phase : {generator::GenerateJointMotionMatrices, generator::GenerateBodyJacobians,
                       generator::GenerateBodyInertias, generator::GenerateMassMatrix}) {
        // Cleared before each phase, so that a message left by the previous one can't satisfy the
        // check below.
        s.model.SetErrorText(L"");
        EXPECT_EQ(phase(run), 0);
        EXPECT_TRUE(Contains(Text(s.model.GetErrorText()), L"Error Generating Code."));
    }
    // With the joint back in its place the tables are accepted again, which shows that the missing
    // entry alone caused the refusals.
    run.parentJoints.Add(last);
    EXPECT_EQ(generator::CheckTreeTables(run), 1);
}

} // namespace kinematic_phases_test
