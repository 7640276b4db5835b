// The objectives of the start-configuration search (BodyEditor::
// OptimizeStartConfiguration and MoveMechanismToPose). Each evaluation hands
// the vector to the free joints of the model's OptimizedJoints in order
// (each takes its start values), lets the scene recompute its world
// matrices and sums the errors of the model's ConstraintJoints.
#pragma once

#include "engine/OptimizationMethod.h"

class BodyEditor;
class GLBasicObject;

// The mean constraint error.
class CBodyEditorOptimizationCallBack : public COptimizationCallBackObject {
public:
    explicit CBodyEditorOptimizationCallBack(BodyEditor* model) : Model(model) {}
    int Evaluate(double* value, MyMatrix& x, int n) override;
    // The joints take x; the sum of the constraint errors. The search ends
    // with its result applied this way.
    double ApplyAndSumConstraintErrors(const MyMatrix& x, int n);

protected:
    BodyEditor* Model;
};

// The constraint errors plus the pose error of the dragged object (its
// translation from the target, in grid units, squared, and three times the
// squared angles of its axes), divided by the number of constraint joints
// plus 4.
class CBodyEditorOptimizationCallBack2 : public CBodyEditorOptimizationCallBack {
public:
    // pose: the target in world coordinates, in the scene's storage order.
    CBodyEditorOptimizationCallBack2(BodyEditor* model, GLBasicObject* object, const double pose[16]);
    int Evaluate(double* value, MyMatrix& x, int n) override;

private:
    GLBasicObject* Object;
    double Pose[16];
};
