// The scaling page of the object property sheet: the three scale factors x,
// y and z of a mesh or of a frame of either scene kind, each a constant or
// bound to a model variable. A legacy mesh edits its ScaleValue, a legacy
// frame the ScaleValue of its scale transformation, a GL mesh its mesh scale
// and a GL frame its own scale.
//
// Every radio click and every edit box the focus enters writes the three rows
// into the object (through the sheet's WriteObject, under the model's
// simulation lock), has the sheet apply the change and shows the object's
// values again; OK and Apply write without applying. A legacy object keeps
// its constants in single precision, so a number read back shows the float's
// value with 15 digits (0.1 shows 0.100000001490116).
#pragma once

#include "foundation/MyString.h"
#include "scene_dialogs/D3DObjectPage.h"

class D3DVector;
class GLVector;

class VELTRA_EXPORT CD3DScalingPage : public CD3DObjectPage {
public:
    enum { IDD = 163 };
    enum Control {
        kXVariableRadio = 1253,
        kXValueRadio = 1254,
        kXName = 1255,
        kXValue = 1256,
        kXChoose = 1257,
        kYVariableRadio = 1259,
        kYValueRadio = 1260,
        kYName = 1261,
        kYChoose = 1262,
        kYValue = 1263,
        kZVariableRadio = 1264,
        kZValueRadio = 1265,
        kZName = 1266,
        kZChoose = 1267,
        kZValue = 1268,
        kHelpButton = 1023,
    };
    enum Kind { kVariable = 0, kValue = 1 };

    CD3DScalingPage();

    // The frame form: the scale of a legacy frame's scale transformation, or
    // of a GL frame.
    void SetFrame(D3DBasicObject* frame, Model* model, CD3DObjectPropertySheet* sheet);
    void SetFrame(GLBasicObject* frame, Model* model, CD3DObjectPropertySheet* sheet);
    bool IsFrameForm() const { return frameForm; }

    // The mesh form: the scale of a legacy or GL mesh; any other object binds
    // no scale.
    using CD3DObjectPage::SetObject;
    void SetObject(D3DBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;
    void SetObject(GLBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;

    // The bound scale into the members and controls (under the simulation
    // lock; nothing without it or without a scale).
    void LoadFromObject();
    // The controls into the members (a box holding no number keeps its member
    // and the write goes on), then the members into the bound scale under the
    // simulation lock; with `notify` the sheet applies the change afterwards.
    // `readControls` false writes the members as they are.
    void ApplyToObject(int notify, bool readControls = true);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // OK and Apply (the base's Apply calls OnOK): a write without applying.
    void OnOK() override;

    // Handlers.
    void OnEdited();
    void OnChooseX() { ChooseVariable(0); }
    void OnChooseY() { ChooseVariable(1); }
    void OnChooseZ() { ChooseVariable(2); }
    void OnHelp();

    // The rows x, y, z as the controls exchange them: kind 0 a variable of
    // the name, 1 the number; any other kind selects neither radio.
    double m_number[3] = {1.0, 0.0, 0.0};
    int m_kind[3] = {kValue, -1, -1};
    CString m_name[3];

    D3DVector* GetLegacyScale() const { return legacyScale; }
    GLVector* GetGLScale() const { return glScale; }

private:
    void ChooseVariable(int axis);
    // Enables each row's name box and button for kind 0, its number box for
    // kind 1.
    void EnableRows();
    // The members into the bound scale (the caller holds the locks).
    void WriteRows();

    bool frameForm = false;
    D3DVector* legacyScale = nullptr;
    GLVector* glScale = nullptr;

    DECLARE_MESSAGE_MAP()
};
