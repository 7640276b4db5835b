// The spring properties dialog ("Spring Properties"): a spring's name, its
// connection points and the bodies they are attached to with their poses,
// the spring's initial and rest pose (two tabs), its type, its 6 x 6
// stiffness, and, in the advanced part, whether it is solved as a
// constraint joint and its direction. It works on the caller's copy of the
// spring: connection names, attachments, poses and stiffness change the
// copy at once, name, type, constraint, lock and direction whenever the
// controls are applied; OK checks the name and writes the copy into the
// spring. Cancel leaves the copy to the caller, who drops it.
#pragma once

#include <string>
#include <list>

#include "foundation/MyString.h"
#include "scene/GLOrientation.h"
#include "scene/GLVector.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"

class HingePoint3D;
class Spring3DData;

class CSpringPropertiesDialog : public CDialog {
public:
    enum { IDD = 11017 };
    static constexpr int kName = 1051;
    static constexpr int kConnectionList = 11012;
    static constexpr int kBreakConnection = 11204;
    static constexpr int kEditName = 11023;
    static constexpr int kConnectionPosition = 11037;
    static constexpr int kConnectionOrientation = 11038;
    static constexpr int kConnectionPositionText = 11114;
    static constexpr int kConnectionOrientationText = 11115;
    static constexpr int kPoseTab = 1054;
    static constexpr int kSpringPositionText = 11116;
    static constexpr int kSpringOrientationText = 11117;
    static constexpr int kSpringPosition = 11039;
    static constexpr int kSpringOrientation = 11040;
    static constexpr int kLocked = 11086;
    static constexpr int kSpringValues = 11197;
    static constexpr int kDualQuaternion = 11205;
    static constexpr int kTwist = 11206;
    static constexpr int kMoreLess = 11024;
    static constexpr int kConstraint = 11035;
    static constexpr int kAutomatic = 11036;
    static constexpr int kDirectionGroup = 11200;
    static constexpr int kSwap = 11203;
    static constexpr int kForwards = 11201;
    static constexpr int kBackwards = 11202;
    static constexpr int kHelp = 1014;
    // The two images of the connection rows: attached to a body, not.
    static constexpr int kConnectionImages = 10157;

    // The copy is not owned.
    explicit CSpringPropertiesDialog(Spring3DData* spring, CWnd* parent = nullptr);

    // The controls from the copy; rebuild refills the connection list.
    void UpdateControls(int rebuild);
    // The controls into the copy: 0 while busy or when a control does not
    // read; else 1.
    int ApplyControls();
    // Shows or hides the advanced part by the advanced flag and sizes the
    // dialog to 10 pixels beyond OK.
    void ShowAdvanced();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // Puts the names and poses of the spring's own connection points back.
    void OnCancel() override;
    BOOL DestroyWindow() override;

    // Exchanged with the controls.
    std::wstring name;
    std::wstring connectionPositionText, connectionOrientationText;
    std::wstring springPositionText, springOrientationText;
    int constraint = 0;
    int locked = 0;
    int direction = 0;   // 0 forwards, 1 backwards
    int springType = 0;  // 0 dual quaternion, 1 twist
    int userConstraint = 0;
    int advanced = 0;

protected:
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnListKey(NMHDR* header, LRESULT* result);
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnItemChanging(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnTabChanged(NMHDR* header, LRESULT* result);
    void OnEditName();
    void OnConnectionPosition();
    void OnConnectionOrientation();
    void OnConstraint();
    void OnDirection();
    void OnMoreLess();
    void OnSwap();
    void OnBreakConnection();
    void OnSpringValues();
    void OnSpringPosition();
    void OnSpringOrientation();
    void OnSpringType();
    void OnHelp();
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    int SelectedRow() const;
    // The connection point of the selected row, null for none.
    HingePoint3D* SelectedPoint() const;
    int AngleUnit() const;
    void KeepWindowRect();

    // The copy shares the spring's connection points, whose names and poses
    // the dialog changes in place: they are kept at set-up for Cancel.
    struct KeptPoint {
        HingePoint3D* point;
        MyString name;
        GLPosition position;
        GLOrientation orientation;
    };
    std::list<KeptPoint> kept;

    Spring3DData* spring;
    CListCtrl list;
    CImageList images;
    CTabCtrl tabs;
    COXLayoutManager layout;
    int busy = 0;
    RECT lastRect{0, 0, 0, 0};
};
