// The state of one generation run that its phases share: the run's tree,
// the ancestry of the bodies and the tree's bodies with the joints and
// hinge points they hang from. Each phase is a file of its own and adds its
// equations to the tree; 1 when it succeeded, 0 with the model's error
// text set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "foundation/MyArray.h"
#include "foundation/MyMatrix.h"
#include "foundation/MyString.h"
#include "multibody/EquationTree.h"
#include "platform/files.h"

class Body3D;
class BodyEditor;
class HingePoint3D;
class Joint3D;
class ExpressionNode;
class BaseVariableNode;

namespace generator {

// The largest model a run builds: its tables grow with the square of the
// number of moving bodies and of joint coordinates.
constexpr int kMaxMovingBodies = 1000;
constexpr int kMaxJointCoordinates = 1000;
// The longest submodel text a run writes: the largest file the system reads
// whole. Every character is at least one byte of the file, so a text of more
// characters could not be read.
constexpr long long kMaxSubmodelCharacters = static_cast<long long>(platform::kMaxWholeFileBytes);
// "The submodel would be larger than 1 GiB (1073741824 bytes), the largest
// file the system reads whole".
std::wstring SubmodelTooLargeText();

struct GeneratorRun {
    BodyEditor* model = nullptr;
    std::unique_ptr<EquationTree> tree;
    int bodyCount = 0;       // n, the reference body included
    int coordinateCount = 0; // m
    double version = 0.0;
    // (b, a) is 1 when a = b or body a is an ancestor of body b.
    std::unique_ptr<MyMatrix> ancestryMatrix;
    MyArray<Joint3D*> constraintJoints;
    // Entry i: the body of hierarchy index i + 1, the joint or spring it
    // hangs from and that joint's hinge point on the parent.
    MyArray<Body3D*> treeBodies;
    MyArray<Joint3D*> parentJoints;
    MyArray<HingePoint3D*> parentHinges;

    // Lists of the kinematic phases, each entry a node owned by the tree.
    // Joint motion matrices ("AdjX%d", "AdjX%d_T", "adjAdjX%d" or the
    // columns "adjAdjX%d_%d"): one entry per moving body, in hierarchy
    // order, empty (null) where the body's joint has no coordinates.
    MyArray<ExpressionNode*> adjXList;
    MyArray<ExpressionNode*> adjXTList;
    MyArray<ExpressionNode*> adjAdjXList;
    // The transposed body twists ("T%d_00T").
    MyArray<ExpressionNode*> twistTList;
    // Lists of the dynamic phases. The joints' generalised-force terms
    // (1 x m), one per moving body whose joint has a wrench, in body order,
    // summed after the model's own terms; and one entry per moving body of
    // the twist relative to its parent in the frame of the joint's second
    // hinge point (6 x 1), null where the joint generates no port.
    MyArray<ExpressionNode*> jointForceTermList;
    MyArray<ExpressionNode*> relativeTwistList;
    // Body inertias in the ground frame, those of bodies that are not fixed,
    // and the momentum rows.
    MyArray<ExpressionNode*> inertiaList;
    MyArray<ExpressionNode*> unfixedInertiaList;
    MyArray<ExpressionNode*> momentumRowList;
    // (n - 1) x (n - 1) entries, row-major, made when "MassMatrix" is
    // declared and filled with the blocks "M%d_%d".
    MyArray<ExpressionNode*> massBlockList;
    // "MassMatrix" (m x m), declared with the inertias.
    BaseVariableNode* massMatrix = nullptr;
    // The one zero literal that every zero block shares.
    ExpressionNode* zeroLiteral = nullptr;
    // The most characters of the submodel text; a run whose text would hold
    // more is refused.
    long long textLimit = kMaxSubmodelCharacters;
    // The index literals and ranges that the element selections of the
    // quadratic tables share (SharedIndex): one node per value.
    std::map<int, ExpressionNode*> sharedLiterals;
    std::map<std::pair<int, int>, ExpressionNode*> sharedSpans;
};

// A fault of the run's own tables: "Error Generating Code." with the
// reason in the model's error text; 0, the result of the failed phase.
int ReportRunFault(GeneratorRun& run, const wchar_t* reason);
// 1 when the preparation left one body, one tree joint that is not solved
// as a constraint and one hinge point per moving body, so that every list
// of the phases matches its positions to the hierarchy indices; else the
// fault is reported.
int CheckTreeTables(GeneratorRun& run);

// The phases in the order of a run.
int GenerateJointMotionMatrices(GeneratorRun& run);
int GenerateBodyJacobians(GeneratorRun& run);
int GenerateBodyInertias(GeneratorRun& run);
int GenerateMassMatrix(GeneratorRun& run);
int GenerateWrenchTerms(GeneratorRun& run);
int GenerateHingePorts(GeneratorRun& run);
int GenerateMomentumSums(GeneratorRun& run);
int GenerateMomentumIntegration(GeneratorRun& run);
int GenerateJointRates(GeneratorRun& run);

// The submodel text appended to output; 0, the fault reported and output
// left as it was, when the text would pass the run's textLimit.
int WriteSubmodelText(GeneratorRun& run, const MyString& name, const MyString& description,
                      const MyString& implementationHeader, MyString& output);

// The index literal k, or the range first:last of the indices (first <
// last), made once per run: the Jacobians and the mass matrix select an
// element block for every pair of bodies, and a node of its own for each
// index would make most of the tree.
ExpressionNode* SharedIndex(GeneratorRun& run, int k);
ExpressionNode* SharedSpan(GeneratorRun& run, int first, int last);

// Entry i of a list of the run, null outside it.
inline ExpressionNode* EntryAt(const MyArray<ExpressionNode*>& list, int i) {
    return i >= 0 && i < list.GetCount() ? list[i] : nullptr;
}

} // namespace generator
