// The joint constraint settings dialog "Joint Constraint Settings": the
// stiff springs and dampers that hold a joint solved as a constraint in the
// directions it does not allow, overridden per direction for this joint.
//
// It works on a copy of the joint's two flags and twelve values and writes
// them back on OK; Cancel leaves the joint unchanged. The values show only
// while Override is ticked, and only those of constrained directions
// (Joint3D::GetConstrainedDirections) can be typed; the value of a hidden or
// disabled edit is not read back, so it is written back unchanged.
#pragma once

#include "platform/dialog.h"

class Joint3D;

class CJointConstraintSettingsDialog : public CDialog {
public:
    enum { IDD = 301 };
    static constexpr int kGroup = 1000;
    static constexpr int kOverride = 1061;
    static constexpr int kGlobalParameters = 1064;
    static constexpr int kSpringGroup = 1062;
    static constexpr int kDamperGroup = 1063;
    // The controls of direction d (0-2 rotations about x, y, z, 3-5
    // translations along x, y, z): the edit, its caption and its unit.
    static const int kSpringEdits[6];
    static const int kSpringCaptions[6];
    static const int kSpringUnits[6];
    static const int kDamperEdits[6];
    static const int kDamperCaptions[6];
    static const int kDamperUnits[6];

    explicit CJointConstraintSettingsDialog(Joint3D* joint, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnOverrideClicked();

    // Pushes the copy to the controls; shows the values with Override and
    // enables those of the constrained directions.
    void UpdateControls();

    int overrideParameters = 0;
    int globalParameters = 0;
    double springs[6] = {};
    double dampers[6] = {};

private:
    Joint3D* joint;
    int constrained[6] = {1, 1, 1, 1, 1, 1};

    DECLARE_MESSAGE_MAP()
};
