// The inertia editor: the mass, the moments of inertia about the axes of the
// centre-of-mass frame and where that frame lies (the body's own frame, or an
// offset given by a position and an orientation). It edits its own copy of
// the data; after IDOK the caller copies `data` back into the body.
#pragma once

#include <string>

#include "multibody/InertiaData.h"
#include "platform/dialog.h"

class CInertiaEditor : public CDialog {
public:
    enum { IDD = 10147 };
    static constexpr int kParametersGroup = 11121;
    static constexpr int kMassLabel = 11133, kMassEdit = 11110, kMassUnit = 11122;
    static constexpr int kIxxLabel = 11134, kIxxEdit = 11107, kIxxUnit = 11123;
    static constexpr int kIyyLabel = 11135, kIyyEdit = 11108, kIyyUnit = 11124;
    static constexpr int kIzzLabel = 11136, kIzzEdit = 11109, kIzzUnit = 11125;
    static constexpr int kGlobalParameterCheck = 1015;
    static constexpr int kCentreGroup = 11118;
    static constexpr int kInBodyReferenceRadio = 11116, kOffsetRadio = 11117;
    static constexpr int kPositionButton = 11119, kPositionText = 11114;
    static constexpr int kOrientationButton = 11120, kOrientationText = 11115;

    // angleType: 0 radians, 1 degrees, 2 grads (the model's; 1 without one).
    CInertiaEditor(const InertiaData& source, int angleType, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Reads the fields into the copy, fills the offset texts and enables the
    // offset controls for "Offset". A number that does not read stops it
    // with the prompt and the focus on that field, changing nothing: 0.
    int UpdateControls();

    InertiaData data;
    int angleType = 1;
    double Ixx = 0, Iyy = 0, Izz = 0, mass = 0;
    int centreChoice = -1;  // 0 in the body's frame, 1 offset, -1 none
    int globalParameter = 0;
    std::wstring positionText, orientationText;

protected:
    void OnCentreClicked() { UpdateControls(); }
    void OnPosition();
    void OnOrientation();
    DECLARE_MESSAGE_MAP()
};
