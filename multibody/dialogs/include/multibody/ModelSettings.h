// The model-wide settings the model settings dialog edits, as one record:
// filled from the editor's model before the dialog opens (ReadFrom) and
// written back into it after OK (ApplyToModel), field by field in the order
// below. The frame and grid values live in the model's scene; a model
// without a scene reports its defaults for them and ignores their writes.
//
//   gravity mode            0 hard coded, 1 as parameter, 2 as input signal
//   gravity x, y, z         m/s2
//   frame size              m, of the reference frames drawn
//   frame thickness         pixels
//   show grid, grid squares, grid size (m)
//   angle unit              0 radians, 1 degrees, 2 grads
//   power port type         0 iconic diagram, 1 bond graph
//   constraint accuracy
//   generate spring dampers for constraint joints (0/1)
//   rotation spring, rotation damper, translation spring, translation damper
//                           N.m/rad, N.m.s/rad, N/m, N.s/m
#pragma once

class BodyEditor;
class BodyEditorInterface;

class ModelSettings {
public:
    // The interface's model; without a model the record keeps its values
    // (degrees for the angle unit).
    void ReadFrom(BodyEditorInterface* editor);
    // Every field into the model read from; nothing without one.
    void ApplyToModel() const;

    BodyEditor* GetModel() const { return model; }

    int GetGravityMode() const { return gravityMode; }
    // Taken only for 0, 1 or 2.
    void SetGravityMode(int mode) {
        if (mode >= 0 && mode <= 2) gravityMode = mode;
    }
    void GetGravity(double& x, double& y, double& z) const {
        x = gravity[0];
        y = gravity[1];
        z = gravity[2];
    }
    void SetGravity(double x, double y, double z) {
        gravity[0] = x;
        gravity[1] = y;
        gravity[2] = z;
    }
    double GetFrameSize() const { return frameSize; }
    void SetFrameSize(double size) { frameSize = size; }
    double GetFrameThickness() const { return frameThickness; }
    void SetFrameThickness(double thickness) { frameThickness = thickness; }
    int GetShowGrid() const { return showGrid; }
    void SetShowGrid(int show) { showGrid = show; }
    int GetGridSquares() const { return gridSquares; }
    void SetGridSquares(int squares) { gridSquares = squares; }
    double GetGridSize() const { return gridSize; }
    void SetGridSize(double size) { gridSize = size; }
    int GetAngleUnit() const { return angleUnit; }
    void SetAngleUnit(int unit) { angleUnit = unit; }
    int GetPowerPortType() const { return powerPortType; }
    void SetPowerPortType(int type) { powerPortType = type; }
    double GetConstraintAccuracy() const { return constraintAccuracy; }
    // Taken only above 0.
    void SetConstraintAccuracy(double accuracy) {
        if (accuracy > 0.0) constraintAccuracy = accuracy;
    }
    int GetGenerateSpringDampers() const { return generateSpringDampers; }
    void SetGenerateSpringDampers(int generate) { generateSpringDampers = generate; }
    void GetSpringDampers(double& rotationSpring, double& rotationDamper, double& translationSpring,
                          double& translationDamper) const {
        rotationSpring = springDampers[0];
        rotationDamper = springDampers[1];
        translationSpring = springDampers[2];
        translationDamper = springDampers[3];
    }
    void SetSpringDampers(double rotationSpring, double rotationDamper, double translationSpring,
                          double translationDamper) {
        springDampers[0] = rotationSpring;
        springDampers[1] = rotationDamper;
        springDampers[2] = translationSpring;
        springDampers[3] = translationDamper;
    }

private:
    BodyEditor* model = nullptr;
    int gravityMode = 1;
    double gravity[3] = {0.0, 0.0, -9.81};
    double frameSize = 1.0;
    double frameThickness = 1.0;
    int showGrid = 0;
    int gridSquares = 0;
    double gridSize = 1.0;
    int angleUnit = 1;
    int powerPortType = 0;
    double constraintAccuracy = 0.00001;
    int generateSpringDampers = 1;
    double springDampers[4] = {100000.0, 100.0, 100000.0, 100.0};
};
