// The start-configuration search: the free joints are moved by a
// quasi-Newton search until the loop-closing joints close (after the
// hierarchy building) or until a dragged object reaches the pose the mouse
// asks for; a result that misses the accuracy puts the saved configuration
// back.
#include "multibody/BodyEditorOptimization.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "foundation/MyMatrix.h"
#include "multibody/BodyEditor.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "platform/timing.h"
#include "scene/GLBasicObject.h"
#include "scene/GLScene.h"
#include "scene/GLVectorMath.h"

namespace {

// The free joint: a joint (not a spring, damper or beam) that is not solved
// as a constraint.
Joint3D* AsJoint(KinematicPair3D* pair) {
    if (!pair || pair->GetKind() != kJointElement) return nullptr;
    return dynamic_cast<Joint3D*>(pair);
}

// 1 per value; the grid size for the value of a PureTranslation joint when
// the scene has a grid.
void BuildScale(const BodyEditor& model, MyMatrix& scale) {
    const double grid = model.GetScene() ? model.GetScene()->GetGridSize() : 0.0;
    int position = 0;
    for (int i = 0; i < model.OptimizedJoints.GetCount(); ++i) {
        Joint3D* joint = model.OptimizedJoints[i];
        MyArray<double> values;
        const int count = joint->GetStartValues(values);
        for (int k = 0; k < count && position < scale.rows; ++k, ++position)
            scale.SetAt(joint->GetJointType() == kPureTranslationJoint && grid > 0.0 ? grid : 1.0, position, 0);
    }
}

constexpr double kTolerance = 0.001;
constexpr double kStepFactor = 0.1;
constexpr int kMaxIterations = 1000;

// Runs the BFGS search from x and leaves the joints at its best point;
// converged tells whether it converged, the result is the objective of that
// point.
double RunSearch(BodyEditor& model, CBodyEditorOptimizationCallBack& callback, MyArray<double>& x, int& converged) {
    const int n = x.GetCount();
    MyMatrix start(n, 1);
    MyMatrix best(n, 1);
    MyMatrix scale(n, 1);
    for (int i = 0; i < n; ++i)
        start.SetAt(x[i], i, 0);
    BuildScale(model, scale);
    double f = 0.0;
    std::unique_ptr<COptimizationMethod> method(CreateOptimizationMethod(0, &callback));
    converged = method ? method->Optimize(best, &f, start, scale, kTolerance, kStepFactor, n, kMaxIterations) : 0;
    // The search's last evaluation may be a step of its gradient estimate
    // away from the point it found; the mechanism is left at that point, so
    // that the configuration kept is the one whose error f is (and a loop
    // searched again does not move).
    if (method && converged) callback.ApplyAndSumConstraintErrors(best, n);
    return f;
}

} // namespace

double CBodyEditorOptimizationCallBack::ApplyAndSumConstraintErrors(const MyMatrix& x, int n) {
    int position = 0;
    for (int i = 0; i < Model->OptimizedJoints.GetCount(); ++i) {
        Joint3D* joint = Model->OptimizedJoints[i];
        const int needed = joint->GetRateCount();
        if (needed <= 0 || position + needed > n) continue;
        double values[6];
        for (int k = 0; k < needed && k < 6; ++k)
            values[k] = x.GetAt(position + k, 0);
        position += joint->SetStartValues(values);
    }
    if (Model->GetScene()) Model->GetScene()->UpdateWorldMatrices();
    double sum = 0.0;
    for (int i = 0; i < Model->ConstraintJoints.GetCount(); ++i)
        sum += Model->ConstraintJoints[i]->GetConstraintError(1);
    return sum;
}

int CBodyEditorOptimizationCallBack::Evaluate(double* value, MyMatrix& x, int n) {
    const double sum = ApplyAndSumConstraintErrors(x, n);
    const int count = Model->ConstraintJoints.GetCount();
    *value = count > 0 ? sum / count : sum;
    return 1;
}

CBodyEditorOptimizationCallBack2::CBodyEditorOptimizationCallBack2(BodyEditor* model, GLBasicObject* object,
                                                                   const double pose[16])
    : CBodyEditorOptimizationCallBack(model), Object(object) {
    std::memcpy(Pose, pose, sizeof Pose);
}

int CBodyEditorOptimizationCallBack2::Evaluate(double* value, MyMatrix& x, int n) {
    double sum = ApplyAndSumConstraintErrors(x, n);
    if (Object) {
        GLMATRIX world;
        Object->GetMatrixRelativeTo(nullptr, &world, true);
        GLMATRIX target;
        std::memcpy(target.m, Pose, sizeof Pose);
        GLMATRIX inverse;
        InvertGLTransformation(&target, &inverse);
        GLMATRIX relative;
        MultiplyGLTransformations(&relative, &inverse, &world);
        const double grid = Model->GetScene() ? Model->GetScene()->GetGridSize() : 0.0;
        sum += Joint3D::ScaledTranslationError(grid > 0.0 ? 1.0 / grid : 1.0, relative.m);
        for (int axis = 0; axis < 3; ++axis)
            sum += Joint3D::AxisFrameError(relative.m, axis, axis);
    }
    *value = sum / (Model->ConstraintJoints.GetCount() + 4);
    return 1;
}

void BodyEditor::SaveConfiguration() {
    SavedJointValues.RemoveAll();
    SavedCoordinates.RemoveAll();
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        Joint3D* joint = AsJoint(KinematicPairs[i]);
        if (!joint || joint->IsSolvedAsConstraint()) continue;
        joint->GetJointValues(SavedJointValues, 1);
        MyArray<double> start;
        joint->GetStartValues(start);
        SavedCoordinates.AppendArray(start);
    }
}

void BodyEditor::RestoreConfiguration() {
    int position = 0;
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        Joint3D* joint = AsJoint(KinematicPairs[i]);
        if (!joint || joint->IsSolvedAsConstraint()) continue;
        MyArray<double> present;
        joint->GetJointValues(present, 1);
        const int count = present.GetCount();
        if (position + count > SavedJointValues.GetCount()) break;
        MyArray<double> values;
        for (int k = 0; k < count; ++k)
            values.Add(SavedJointValues[position + k]);
        position += count;
        joint->SetJointValues(values, 0, 1);
    }
    if (Scene) Scene->UpdateWorldMatrices();
}

int BodyEditor::OptimizeStartConfiguration(int unused) {
    (void)unused;
    OptimizedJoints.RemoveAll();
    ConstraintJoints.RemoveAll();
    MyArray<double> x;
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        KinematicPair3D* pair = KinematicPairs[i];
        if (!pair) continue;
        if (pair->GetKind() == kSpringElement) {
            pair->PlaceJointObject();
            continue;
        }
        Joint3D* joint = AsJoint(pair);
        if (!joint) continue;
        if (joint->IsSolvedAsConstraint()) {
            ConstraintJoints.Add(joint);
            continue;
        }
        joint->ClampToEndStops();
        MyArray<double> start;
        joint->GetStartValues(start);
        x.AppendArray(start);
        OptimizedJoints.Add(joint);
    }
    if (ConstraintJoints.GetCount() == 0) {
        OptimizedJoints.RemoveAll();
        return 1;
    }
    if (x.GetCount() != SavedCoordinates.GetCount()) {
        OptimizedJoints.RemoveAll();
        ConstraintJoints.RemoveAll();
        return 0;
    }
    // Joints with locked initial values keep them and leave the search.
    int last = x.GetCount() - 1;
    for (int i = OptimizedJoints.GetCount() - 1; i >= 0; --i) {
        Joint3D* joint = OptimizedJoints[i];
        const int count = joint->GetRateCount();
        if (joint->GetInitValLocked()) {
            OptimizedJoints.RemoveAt(i);
            for (int k = 0; k < count && last - k >= 0; ++k)
                x.RemoveAt(last - k);
            MyArray<double> initial;
            joint->GetInitialValues(initial);
            joint->SetJointValues(initial, 0, 1);
            joint->ClampToEndStops();
        }
        last -= count;
    }

    int converged = 0;
    CBodyEditorOptimizationCallBack callback(this);
    const double f = RunSearch(*this, callback, x, converged);
    int result = 0;
    if (std::fabs(f) <= ConstraintSolverAccuracy && converged) {
        SaveConfiguration();
        result = 1;
    } else {
        RestoreConfiguration();
    }
    ConstraintJoints.RemoveAll();
    OptimizedJoints.RemoveAll();
    return result;
}

int BodyEditor::MoveMechanismToPose(GLBasicObject* object, const double pose[16]) {
    const DWORD started = timeGetTime();
    ConstraintJoints.RemoveAll();
    ConstraintJoints.SetGrowBy(10);
    OptimizedJoints.RemoveAll();
    OptimizedJoints.SetGrowBy(100);
    MyArray<double> x;
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        Joint3D* joint = AsJoint(KinematicPairs[i]);
        if (!joint) continue;
        if (joint->IsSolvedAsConstraint()) {
            ConstraintJoints.Add(joint);
        } else if (!joint->GetInitValLocked()) {
            MyArray<double> start;
            joint->GetStartValues(start);
            x.AppendArray(start);
            OptimizedJoints.Add(joint);
        }
    }
    int converged = 0;
    CBodyEditorOptimizationCallBack2 callback(this, object, pose);
    const double f = RunSearch(*this, callback, x, converged);
    int result = 0;
    if (std::fabs(f) <= ConstraintSolverAccuracy && converged) {
        SaveConfiguration();
        result = 1;
    } else {
        RestoreConfiguration();
    }
    const double seconds = static_cast<DWORD>(timeGetTime() - started) / 1000.0;
    if (Scene) {
        MyString text;
        text.Format(L"Opt. time = %g {s}, Acc.= %g", seconds, f);
        Scene->ShowMessage(text);
    }
    ConstraintJoints.RemoveAll();
    ConstraintJoints.SetGrowBy(10);
    OptimizedJoints.RemoveAll();
    OptimizedJoints.SetGrowBy(100);
    return result;
}

void BodyEditor::ResetAllInitialValues() {
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        if (KinematicPairs[i]) KinematicPairs[i]->ResetInitialValues();
    }
}
