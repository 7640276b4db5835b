// The spring page of the object property sheet: the type, representation,
// turns and sizes of a GL spring, and the position and orientation of its
// start (the spring object's own) or of its end (EndPosition and
// EndOrientation), chosen by the page's two tabs and edited in the position
// and orientation variable editors.
//
// Every change is written at once, in a fixed order, under the model's
// simulation lock and with the render thread of every window of the plot
// held, because three of the setters resize the arrays a drawing reads;
// when a render thread cannot be held nothing is written and the refusal is
// logged. The sheet then rebinds and redraws the plot. Cancel of the sheet
// undoes nothing written.
//
// Threads: the page runs on the sheet's thread. The model whose variables
// the editors' chooser offers is set on this thread just before an editor
// opens and cleared when it closes.
#pragma once

#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/cstring.h"
#include "scene_dialogs/D3DObjectPage.h"

class GLSpring;
struct NMHDR;

class VELTRA_EXPORT GLSpringPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 11018 };
    enum Control {
        kStraightRadio = 1055,
        kDualQuaternionRadio = 1056,
        kTwistRadio = 1057,
        kSpringTypeGroup = 1058,
        kTubeRadio = 11045,
        kSpiralRadio = 11046,
        kRepresentationGroup = 11047,
        kDynamicSizing = 1015,
        kSizingGroup = 3073,
        kNrTurns = 11105,
        kWireRadius = 11107,
        kRestRadius = 11109,
        kSegments = 11098,
        kCircleElements = 11094,
        kUpperClosed = 1340,
        kLowerClosed = 1339,
        kTabs = 1338,
        kPositionText = 11114,
        kOrientationText = 11115,
        kPositionButton = 11122,
        kOrientationButton = 11120,
    };
    enum Tab { kStartTab = 0, kEndTab = 1 };

    GLSpringPropertyPage();

    // The page's spring (null when the bound object is none).
    GLSpring* GetSpring() const;

    // The page into the spring: the values from the controls (nothing when
    // one does not read), then, under the simulation lock (5000 ms) with the
    // plot's render threads held, the type, representation, dynamic sizing,
    // wire radius, segments, circle elements, turns, rest radius and the two
    // closed flags in that order, and the spring's graphics released; the
    // sheet applies the change after the locks went.
    void ApplyToSpring();
    // The spring into the page: its values and the descriptions of the
    // position and orientation of the tab's end.
    void UpdateControls();

    // The chooser the editors are given: the model's variable chooser of the
    // model set for this thread's editor; 0 (no choice) when none is set.
    static int ChooseVariable(const MyString& current, MyString& chosen, const double** values, int* rows,
                              int* columns);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;
    void OnOK() override;

    // Handlers.
    void OnControlClicked();
    void OnTabChanged(NMHDR* header, LRESULT* result);
    void OnPosition() { EditEnd(false); }
    void OnOrientation() { EditEnd(true); }

    // The page's state, as the controls exchange it.
    int m_springType = 1;
    int m_representation = 1;
    int m_dynamicSizing = 1;
    int m_nrTurns = 5;
    double m_wireRadius = 0.05;
    double m_restRadius = 0.5;
    int m_segments = 100;
    int m_circleElements = 15;
    int m_upperClosed = 1;
    int m_lowerClosed = 1;
    CString m_positionText;
    CString m_orientationText;
    CTabCtrl m_tabs;

    DECLARE_MESSAGE_MAP()

private:
    // The selected tab's position or orientation through its editor; after
    // OK the result is read into it (variables bound on the plot's scene),
    // then the page is written.
    void EditEnd(bool orientation);
    int SelectedTab() const;
};
