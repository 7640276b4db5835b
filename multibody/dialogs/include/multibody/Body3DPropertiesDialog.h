// The body properties dialog ("Body Properties"): a body's name, whether it
// is the fixed world, its mass data, its current pose with the "Locked"
// setting, and its connection points (names, poses, port flags). It works
// on the edit record's copy of the body: connection names, poses, removed
// points, the mass data and the pose change the copy at once; the name, the
// port flags, the selection and the fixed-world flag whenever the controls
// are applied; OK checks the name and commits the copy, and takes "Locked"
// into the body and the six locks of its FreeMoving joint. Cancel leaves
// the copy to the caller, who drops it.
//
// The connection-point part is shown ("Less <<") or hidden ("More >>") and
// the dialog sized to 10 pixels beyond Cancel; it opens shown only for a
// body whose connection points carry a port flag.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"

class BodyEditSession;
class HingePoint3D;

class CBody3DPropertiesDialog : public CDialog {
public:
    enum { IDD = 10132 };
    static constexpr int kName = 11003;
    static constexpr int kFixedWorld = 11206;
    static constexpr int kInertiaLabel = 11007;
    static constexpr int kInertiaEdit = 11039;
    static constexpr int kPoseGroup = 11121;
    static constexpr int kBodyPosition = 11040;
    static constexpr int kBodyOrientation = 11041;
    static constexpr int kLocked = 11088;
    static constexpr int kMoreLess = 11024;
    static constexpr int kConnectionGroup = 11000;
    static constexpr int kConnectionList = 11012;
    static constexpr int kEditName = 11023;
    static constexpr int kRemoveConnection = 11022;
    static constexpr int kConnectionPosition = 11037;
    static constexpr int kConnectionOrientation = 11038;
    static constexpr int kPositionText = 11114;
    static constexpr int kOrientationText = 11115;
    static constexpr int kGeneratePort = 11085;
    static constexpr int kOutputHMatrix = 11087;
    static constexpr int kHelp = 1014;
    // The two images of the connection rows: connected to a pair, other.
    static constexpr int kConnectionImages = 10157;
    static constexpr int kBodyPicture = 10136;

    // The session is not owned.
    explicit CBody3DPropertiesDialog(BodyEditSession* session, CWnd* parent = nullptr);

    // The controls from the copy; the list is rebuilt while the rebuild flag
    // is set.
    void UpdateControls();
    // The controls into the copy: 0 while busy, without a session, or for a
    // name with white space inside (after saying so); else 1.
    int ApplyControls();
    // Shows or hides the connection-point part by the advanced flag and
    // sizes the dialog.
    void ShowAdvanced();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL DestroyWindow() override;

    // Exchanged with the controls.
    std::wstring name;
    std::wstring positionText;
    std::wstring orientationText;
    int generatePort = 0;
    int outputHMatrix = 0;
    int locked = 0;
    int fixedWorld = 0;
    int advanced = 0;
    int rebuild = 1;

protected:
    void OnFixedWorld();
    void OnRemoveConnection();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnItemChanging(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnListKey(NMHDR* header, LRESULT* result);
    void OnEditName();
    void OnConnectionPosition();
    void OnConnectionOrientation();
    void OnInertia();
    void OnBodyPosition();
    void OnBodyOrientation();
    void OnMoreLess();
    void OnHelp();
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // The copy's selected connection point, null for none.
    HingePoint3D* SelectedPoint() const;
    // The row of the list that shows the copy's selected point, -1 for none.
    int RowOfSelection() const;
    int AngleUnit() const;
    void UpdateWithoutRebuild();
    void KeepWindowRect();

    BodyEditSession* session;
    CListCtrl list;
    CImageList images;
    CBitmap picture;
    COXLayoutManager layout;
    int busy = 0;
    RECT setUpRect{0, 0, 0, 0};
    RECT lastRect{0, 0, 0, 0};
};
