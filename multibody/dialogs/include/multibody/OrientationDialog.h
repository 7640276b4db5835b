// The orientation dialog: a 3D orientation in the representation the user
// picks (direction and up vector, Bryant angles, Euler angles, Euler
// parameters, rotation matrix), angles in radians, degrees or grads. It edits
// its own copy; after IDOK the caller takes it with CopyOrientationTo, which
// carries the representation chosen last.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "scene/GLOrientation.h"

class COrientationDialog : public CDialog {
public:
    enum { IDD = 10141 };
    static constexpr int kRepresentationGroup = 11069;
    static constexpr int kFirstRepresentationRadio = 11045;  // types 0..4 in order
    static constexpr int kValuesGroup = 11128;
    static constexpr int kAngleGroup = 11011;
    static constexpr int kRadiansRadio = 11009, kDegreesRadio = 11010, kGradsRadio = 11012;
    static constexpr int kFieldCount = 9;
    // Field n, counted from 1: its label and its edit.
    static constexpr int LabelId(int n) { return 11048 + 2 * n; }
    static constexpr int EditId(int n) { return 11049 + 2 * n; }
    // Parameters shown as 0: those not above this magnitude.
    static constexpr double kSmallValue = 1e-13;

    // angleUnit: 0 radians, 1 degrees, 2 grads (the model's; 1 without one).
    COrientationDialog(const GLOrientation& orientation, int angleUnit, CWnd* parent = nullptr);

    // The edited orientation, in the representation chosen last (after IDOK).
    void CopyOrientationTo(GLOrientation& target) const;
    const GLOrientation& Orientation() const { return orientation; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Shows the orientation in its representation: labels, values, the
    // fields in use and the angle unit for the two angle types.
    void UpdateDisplay();
    // Reads the fields into the orientation in its present representation,
    // then switches it to the representation of the radios; final also
    // normalises direction and up or the matrix. 0 when a field does not
    // read or the values give no rotation (a zero or parallel direction and
    // up, Euler parameters all zero, matrix columns 2 and 3 zero or not
    // square); the orientation is then unchanged and the fields keep the
    // typed values.
    int ApplyValues(int final);
    void OnRepresentationClicked();

    int representation = 0;
    int angleUnit = 1;
    std::wstring labels[kFieldCount];
    double values[kFieldCount] = {};

protected:
    DECLARE_MESSAGE_MAP()

private:
    void CheckRadiosFromMembers();

    GLOrientation orientation;
};
