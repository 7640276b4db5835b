// The position variable editor (template 3009, "Position"): X, Y and Z of a
// 3D position, each a constant or the name of a model variable. The caller
// hands the position in as text (a "Position" section holding the vector's
// XML form), runs the dialog modally and, after OK, reads a new text of the
// same form; the caller's objects are never touched.
//
// The caller's value readers: a GLVariableValueReader while the dialog reads
// the input, the destination plot's reader while the result is read back.
#pragma once

#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/export.h"
#include "scene_dialogs/GLVarEditDialog.h"

class GLVector;

class VELTRA_EXPORT CGLPositionVarEditDialog : public CGLVarEditDialog {
public:
    enum { IDD = 3009 };

    explicit CGLPositionVarEditDialog(CWnd* parent = nullptr);

    // After OK: the text of the fields (owned by the dialog).
    const wchar_t* GetValueText();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    // With a vector: the fields from its components; then the enabling by
    // kind and the fields shown.
    void UpdateControls(GLVector* vector);
    void OnValueKindRadio();
    void ChooseVariable(int axis);
    void OnChooseX() { ChooseVariable(0); }
    void OnChooseY() { ChooseVariable(1); }
    void OnChooseZ() { ChooseVariable(2); }
    void OnSpinDelta(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    MyString& NameOf(int axis) { return axis == 0 ? xName : axis == 1 ? yName : zName; }

    int isValue[3] = {1, 1, 1};
    MyString xName, zName, yName;
    double values[3] = {0, 0, 0};
    CSpinButtonCtrl spins[3];
};

// The caller's sequence around the editor: the input read under a reader
// that takes variable names as they stand, the dialog run modally; on OK the
// text becomes the result (1), else it stays (0). Reading the result into
// the destination, under its own reader, is the caller's.
VELTRA_EXPORT int EditPositionText(CWnd* parent, MyString& text, VariableChooserFn chooser);
