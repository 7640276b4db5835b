// The look-at page of the object property sheet: the point a legacy or a GL
// camera looks at (X, Y and Z, each a constant or bound to a model
// variable), whether that point is used, and an optional fixed up vector.
// Every action is written to the camera at once and read back; each write
// replaces the three components of the point by new values, so a binding is
// made afresh every time.
//
// An up vector of (0, 0, 0) is written as (0, 0, 1).
//
// Threads: the dialog's thread. Reads take the model's simulation lock (up to
// 5000 ms), writes the idle-only form, both through the sheet.
#pragma once

#include "foundation/MyString.h"
#include "platform/cstring.h"
#include "scene_dialogs/D3DObjectPage.h"

class D3DCamera;
class GLCamera;

class VELTRA_EXPORT CD3DCameraLookAtPage : public CD3DObjectPage {
public:
    enum { IDD = 198 };
    enum Control {
        kHelpButton = 1023,
        kXValueRadio = 1196,
        kXVariableRadio = 1197,
        kXNumber = 1198,
        kXName = 1199,
        kXChoose = 1200,
        kZVariableRadio = 1201,
        kXGroup = 1203,
        kYGroup = 1204,
        kZGroup = 1205,
        kYVariableRadio = 1206,
        kYValueRadio = 1207,
        kYName = 1208,
        kYChoose = 1209,
        kYNumber = 1210,
        kZValueRadio = 1212,
        kZName = 1213,
        kZChoose = 1214,
        kZNumber = 1215,
        kUpX = 1458,
        kUpY = 1459,
        kUpZ = 1460,
        kUseLookAt = 1547,
        kUseAlwaysUp = 1652,
        kUpXStatic = 1653,
        kUpYStatic = 1654,
        kUpZStatic = 1655,
    };
    enum Kind { kVariable = 0, kValue = 1 };

    CD3DCameraLookAtPage();

    // A legacy or a GL camera; any other object binds no camera.
    using CD3DObjectPage::SetObject;
    void SetObject(D3DBasicObject* camera, Model* model, CD3DObjectPropertySheet* sheet) override;
    void SetObject(GLBasicObject* camera, Model* model, CD3DObjectPropertySheet* sheet) override;

    // The page into the camera under the idle-only lock; with `notify` a
    // legacy camera is brought up to date and the sheet applies the change.
    // Nothing when a box holds no number or a run is busy.
    void ApplyToObject(int notify);
    // The camera into the members and the controls; nothing without the lock.
    void UpdateFromObject();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnOK() override;

    // Handlers.
    void OnEditChange();
    void OnChooseXVariable() { ChooseVariable(0); }
    void OnChooseYVariable() { ChooseVariable(1); }
    void OnChooseZVariable() { ChooseVariable(2); }
    void OnHelp();

    // The page's values, as the controls exchange them (X, Y, Z).
    int m_useLookAt = 0;
    int m_kind[3] = {kValue, kValue, kValue};
    double m_number[3] = {0.0, 0.0, 0.0};
    CString m_name[3];
    int m_useAlwaysUp = 0;
    double m_up[3] = {0.0, 0.0, 0.0};

    D3DCamera* GetLegacyCamera() const { return legacyCamera; }
    GLCamera* GetGLCamera() const { return glCamera; }

private:
    // UpdateData(TRUE) with the page's edits quiet meanwhile.
    BOOL ReadControls();
    void ChooseVariable(int component);
    // The camera into the members, and back (the caller holds the locks).
    void ReadCamera();
    void WriteCamera(int notify);
    void EnableControls();

    D3DCamera* legacyCamera = nullptr;
    GLCamera* glCamera = nullptr;
    // While the controls are read: the focus a refused box takes is no edit.
    bool exchanging = false;

    DECLARE_MESSAGE_MAP()
};
