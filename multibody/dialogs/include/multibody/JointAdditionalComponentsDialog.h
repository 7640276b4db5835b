// The joint additional components dialog "Spring / Damping": a spring on
// the joint's coordinate, a damper on its rate and two end stops with their
// own spring and damping, each switched on by its check box.
//
// It works on a copy of the record and writes it back on OK; Cancel and a
// refused OK leave the record unchanged. For an angular joint the end stops
// show in the model's angle unit and are stored in radians. OK refuses a
// spring or damping value outside 0 to 1e308 (the range prompt) and, with
// both end stops on, a minimum above the maximum.
#pragma once

#include <string>

#include "multibody/Joint3D.h"
#include "platform/dialog.h"

class BodyEditor;

class CJointAdditionalComponentsDialog : public CDialog {
public:
    enum { IDD = 272 };
    static constexpr int kHasSpring = 1015, kHasDamping = 1016, kHasMinimum = 1017, kHasMaximum = 1018;
    static constexpr int kSpringValue = 1023, kSpringCaption = 1024;
    static constexpr int kDampingValue = 1025, kDampingCaption = 1026;
    static constexpr int kMinimum = 1027, kMinimumCaption = 1028;
    static constexpr int kMaximum = 1029, kMaximumCaption = 1030;
    static constexpr int kEndStopSpring = 1032, kEndStopSpringCaption = 1033;
    static constexpr int kEndStopDamping = 1034, kEndStopDampingCaption = 1035;
    // Unit captions: of rotations, of translations (at the same places).
    static constexpr int kDampingRotationUnit = 1036, kDampingTranslationUnit = 1037;
    static constexpr int kSpringRotationUnit = 1038, kSpringTranslationUnit = 1039;
    static constexpr int kEndStopDampingRotationUnit = 1040, kEndStopDampingTranslationUnit = 1041;
    static constexpr int kEndStopSpringRotationUnit = 1042, kEndStopSpringTranslationUnit = 1043;
    static constexpr int kMinimumUnit = 1044, kMaximumUnit = 1045;

    // angular: the joint's coordinate is an angle (every type but
    // PureTranslation); the model gives the angle unit (radians without one).
    CJointAdditionalComponentsDialog(JointAdditionalComponents* record, BodyEditor* model, int angular,
                                     CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCheckClicked();

    // The working copy, the end stops in the shown unit.
    JointAdditionalComponents values;
    std::wstring minimumUnit;
    std::wstring maximumUnit;

private:
    // Each value edit and its caption by its check box; the end stops'
    // spring and damping by either end stop.
    void EnableByChecks();

    JointAdditionalComponents* record;
    BodyEditor* model;
    int angular;
    int angleType = 0;

    DECLARE_MESSAGE_MAP()
};
