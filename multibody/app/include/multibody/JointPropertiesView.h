// The "Properties" bar's form of a selected joint: its name, description and
// flags, and Edit Joint, which opens the joint's dialog (the spring dialog for
// a spring pair, nothing for dampers and flexible beams).
//
// Threads: the user-interface thread only.
#pragma once

#include "multibody/ElementPropertiesView.h"

class CJointPropertiesView : public CElementPropertiesView {
public:
    enum { IDD = 103 };
    static constexpr int kName = 1190;
    static constexpr int kEditButton = 1187;

    CJointPropertiesView();

    void OnEdit();

protected:
    int CheckBoxAnchor() const override { return kEditButton; }

    DECLARE_MESSAGE_MAP()
};
