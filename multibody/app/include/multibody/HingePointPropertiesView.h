// The "Properties" bar's form of a selected hinge point: its name,
// description and flags, Edit Body (the dialog of the body it belongs to)
// and a second button for what else it belongs to: Edit Joint for a joint or
// spring pair, Edit Actuator or Edit Sensor for a port.
//
// Threads: the user-interface thread only.
#pragma once

#include "multibody/ElementPropertiesView.h"

class CHingePointPropertiesView : public CElementPropertiesView {
public:
    enum { IDD = 107 };
    static constexpr int kName = 1191;
    static constexpr int kEditBody = 1192;
    static constexpr int kEditJoint = 1193;

    CHingePointPropertiesView();

    void OnEditBody();
    // The pair's dialog (joint or spring); after OK or without a pair, the
    // port's dialog when the hinge point belongs to a port.
    void OnEditJoint();

protected:
    void UpdateOwnControls(Primitive3DObject* element) override;
    int CheckBoxAnchor() const override { return kEditJoint; }
    bool CheckBoxesBelowAnchor() const override { return true; }

    DECLARE_MESSAGE_MAP()
};
