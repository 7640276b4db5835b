// The "Properties" bar's form of a selected port: its name under the caption
// "Actuator Name:" or "Sensor Name:", description and flags, and Edit
// Actuator or Edit Sensor, which opens the port's dialog.
//
// Threads: the user-interface thread only.
#pragma once

#include "multibody/ElementPropertiesView.h"

class CPortPropertiesView : public CElementPropertiesView {
public:
    enum { IDD = 246 };
    static constexpr int kNameCaption = 1207;
    static constexpr int kName = 1208;
    static constexpr int kEditButton = 1187;

    CPortPropertiesView();

    void OnEdit();

protected:
    void UpdateOwnControls(Primitive3DObject* element) override;
    int CheckBoxAnchor() const override { return kEditButton; }

    DECLARE_MESSAGE_MAP()
};
