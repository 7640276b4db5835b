// The joint properties dialog ("Joint Properties"): a joint's name, its
// connection points, type, move axes, initial value, constraint and output
// options and direction, on the joint's editable copy. Apply steps move the
// controls into the copy; OK checks the name and writes the copy into the
// model (or, for a caller that writes at its own OK, only keeps it). The
// connection points are live hinge points: a rename, a new pose or body
// acts at once and stays after Cancel.
//
// Collapsed ("More >>"), OK, Cancel and Help stand in a row level with the
// More button; expanded ("Less <<") in a column ending level with the
// direction group. The window ends 10 pixels beyond OK either way.
#pragma once

#include <string>

#include "multibody/ConnectionPointList.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"

class Joint3DData;

class CJointPropertiesDialog : public CDialog {
public:
    enum { IDD = 10142 };
    static constexpr int kNameLabel = 11018;
    static constexpr int kName = 11019;
    static constexpr int kConnectionGroup = 11021;
    static constexpr int kConnectionList = 11012;
    static constexpr int kEditName = 11023;
    static constexpr int kBreakConnection = 11204;
    static constexpr int kPosition = 11037;
    static constexpr int kPositionText = 11114;
    static constexpr int kOrientation = 11038;
    static constexpr int kOrientationText = 11115;
    static constexpr int kInitialLabel = 11015;
    static constexpr int kInitialValues = 11196;
    static constexpr int kInitialValue = 11087;
    static constexpr int kUnit = 11026;
    static constexpr int kLocked = 11086;
    static constexpr int kMoreLess = 11024;
    static constexpr int kConstraint = 11035;
    static constexpr int kAutoAssigned = 11036;
    static constexpr int kConstraintSettings = 1023;
    static constexpr int kGeneratePort = 11085;
    static constexpr int kSpringDamping = 1022;
    static constexpr int kOutputPosition = 11090;
    static constexpr int kOutputVelocity = 11091;
    static constexpr int kOutputConstraintForces = 11092;
    static constexpr int kTypeGroup = 11126;
    // The type radios in their group's order.
    static constexpr int kPureRotation = 11073;
    static constexpr int kPureTranslation = 11074;
    static constexpr int kScrew = 11075;
    static constexpr int kFreeRotation = 11076;
    static constexpr int kWeld = 11088;
    static constexpr int kFree = 11089;
    static constexpr int kDirectionGroup = 11200;
    static constexpr int kForwards = 11201;
    static constexpr int kBackwards = 11202;
    static constexpr int kSwap = 11203;
    static constexpr int kAxis1Group = 11080;
    static constexpr int kAxis1X = 11077, kAxis1Y = 11078, kAxis1Z = 11079;
    static constexpr int kJoinAxes = 11045;
    static constexpr int kAxis2Group = 11084;
    static constexpr int kAxis2X = 11081, kAxis2Y = 11082, kAxis2Z = 11083;
    static constexpr int kStateLabel = 11198;
    static constexpr int kState = 11197;
    static constexpr int kHelp = 1014;

    // The copy is not owned.
    explicit CJointPropertiesDialog(Joint3DData* joint, CWnd* parent = nullptr);

    // The joint type of a type radio index (-1 and others: none) and back
    // (-1 for a type without radio, FreeTranslation).
    static int TypeOfChoice(int choice);
    static int ChoiceOfType(int type);

    // With the flag set, OK checks the copy and keeps it without writing
    // it into the model (the joint editor writes at its own OK).
    void SetKeepCopyOnOk(int flag) { keepCopyOnOk = flag; }
    // 1 once OK wrote the copy back or a live edit changed a connection
    // point: the caller then flags the document as modified.
    int ChangedModel() const { return changedModel; }

    void FillFromJoint(bool refillList);
    // 0 while busy or when a field did not read (the copy is left as it was).
    int ApplyToJoint();
    void ShowMoreLess();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL DestroyWindow() override;

    std::wstring name;
    std::wstring unitLabel;
    std::wstring positionText;
    std::wstring orientationText;
    int typeChoice = -1;
    int axisChoice1 = -1;
    int axisChoice2 = -1;
    int generatePort = 0;
    int outputPosition = 0;
    int outputVelocity = 0;
    int outputConstraintForces = 0;
    int constraint = 0;
    int joinAxes = 1;
    int locked = 0;
    double initialValue = 0;
    int directionChoice = 0;
    int angleUnit = 1;
    int userConstraint = 0;
    int expanded = 0;

protected:
    void OnRadio();
    void OnConstraintClicked();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnItemChanging(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnListKeyDown(NMHDR* header, LRESULT* result);
    void OnEditName();
    void OnConnectionPosition();
    void OnConnectionOrientation();
    void OnBreakConnection();
    void OnSwapConnectionPoints();
    void OnInitialValues();
    void OnSpringDamping();
    void OnConstraintSettings();
    void OnMoreLess();
    void OnHelp();
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void SetAxisTitles(bool rotation);
    void Show(int id, bool show);
    void KeepWindowRect();

    Joint3DData* joint;
    CConnectionPointList points;
    COXLayoutManager layout;
    int busy = 0;
    int keepCopyOnOk = 0;
    int changedModel = 0;
    // The name at opening: the reference of the name check for a copy
    // without source joint.
    std::wstring openingName;
    RECT lastRect{0, 0, 0, 0};
};
