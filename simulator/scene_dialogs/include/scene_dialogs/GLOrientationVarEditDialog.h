// The orientation variable editor (template 10141, "Orientation"): the
// orientation of a 3D object in one of five representations (direction and
// up vector, Bryant angles, Euler angles, Euler parameters, rotation matrix),
// each number a constant or the name of a model variable; a 4 x 4 matrix
// variable may drive the whole orientation. The caller hands the orientation
// in as text (an "Orientation" section holding its scene-text form), runs the
// dialog modally and, after OK, reads a new text of the same form; the
// caller's objects are never touched.
//
// The caller's value readers: a GLVariableValueReader while the dialog reads
// the input, the destination plot's reader while the result is read back.
#pragma once

#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/export.h"
#include "scene_dialogs/GLVarEditDialog.h"

class GLOrientation;
class GLValue;
class GLVector;

// The matrix editor the orientation editor opens on a constant matrix
// (modal; edits `values`, row by row, in place; the title its caption).
// Filled by the library when it is loaded; without one "Edit Matrix" does
// nothing.
using MatrixEditFn = int (*)(CWnd* parent, const wchar_t* title, double* values, int rows, int columns);
VELTRA_EXPORT void SetMatrixEditFn(MatrixEditFn edit);
VELTRA_EXPORT MatrixEditFn GetMatrixEditFn();

class VELTRA_EXPORT CGLOrientationVarEditDialog : public CGLVarEditDialog {
public:
    enum { IDD = 10141 };

    explicit CGLOrientationVarEditDialog(CWnd* parent = nullptr);

    // After OK: the text of the fields (owned by the dialog).
    const wchar_t* GetValueText();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    // With an orientation: the fields from it; then labels, what shows and
    // the enabling, and the fields shown.
    void UpdateControls(GLOrientation* orientation);
    // Fills a fresh orientation from the fields.
    void BuildOrientation(GLOrientation& orientation);
    void SwitchRepresentation(int index);
    void OnRepresentation0() { SwitchRepresentation(0); }
    void OnRepresentation1() { SwitchRepresentation(1); }
    void OnRepresentation2() { SwitchRepresentation(2); }
    void OnRepresentation3() { SwitchRepresentation(3); }
    void OnRepresentation4() { SwitchRepresentation(4); }
    void OnValueKindRadio();
    void OnDirectionUpToggle();
    void ChooseVariable(int k);
    void OnChoose1() { ChooseVariable(0); }
    void OnChoose2() { ChooseVariable(1); }
    void OnChoose3() { ChooseVariable(2); }
    void OnChoose4() { ChooseVariable(3); }
    void OnSpinDelta(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The vector on show and the fourth value (type 3 only) of an
    // orientation.
    void GetShownValues(GLOrientation& orientation, GLVector** vector, GLValue** fourth);

    MyString otherNames[3];
    double otherValues[3] = {0, 0, 0};
    int otherIsValue[3] = {0, 0, 0};
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int isValue[4] = {1, 1, 1, 1};
    int representation = 0;
    int showUp = 0;
    MyString names[4];
    double values[4] = {0, 0, 0, 0};
    CSpinButtonCtrl spins[4];
};

// The caller's sequence around the editor, as EditPositionText.
VELTRA_EXPORT int EditOrientationText(CWnd* parent, MyString& text, VariableChooserFn chooser);
