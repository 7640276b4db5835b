// The model settings record: read from the model and written back.

#include "multibody/ModelSettings.h"

#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"

// Keeps the model pointer for ApplyToModel, so the model must still exist when that is called.
void ModelSettings::ReadFrom(BodyEditorInterface* editor) {
    model = editor ? editor->GetModel() : nullptr;
    if (!model) {
        // Without a model just the angle unit is set, to the index of Degrees in the dialog's
        // radio group. The other fields keep what they held.
        angleUnit = 1;
        return;
    }
    gravityMode = model->GetInputGravityType();
    model->GetGravity(gravity[0], gravity[1], gravity[2]);
    frameSize = model->GetRefFramesSize();
    frameThickness = model->GetRefFramesThickness();
    showGrid = model->GetShowGrid();
    gridSquares = model->GetGridNrSquares();
    gridSize = model->GetGridSize();
    angleUnit = model->GetAngleType();
    powerPortType = model->GetPowerPortType();
    constraintAccuracy = model->GetConstraintSolverAccuracy();
    generateSpringDampers = model->GetGenerateSpringDampersForConstraintJoints();
    model->GetConstraintSpringDamperValues(springDampers[0], springDampers[1], springDampers[2], springDampers[3]);
}

// Writes each field, changed or not, so the record should have been filled by ReadFrom first. The
// method is const because the record stays the same; the model behind the pointer does change.
// Without a model it does nothing.
void ModelSettings::ApplyToModel() const {
    if (!model) return;
    model->SetInputGravityType(gravityMode);
    model->SetGravity(gravity[0], gravity[1], gravity[2]);
    model->SetRefFramesSize(frameSize);
    model->SetRefFramesThickness(frameThickness);
    model->SetShowGrid(showGrid);
    model->SetGridNrSquares(gridSquares);
    model->SetGridSize(gridSize);
    model->SetAngleType(angleUnit);
    model->SetPowerPortType(powerPortType);
    model->SetConstraintSolverAccuracy(constraintAccuracy);
    model->SetGenerateSpringDampersForConstraintJoints(generateSpringDampers);
    model->SetConstraintSpringDamperValues(springDampers[0], springDampers[1], springDampers[2], springDampers[3]);
}
