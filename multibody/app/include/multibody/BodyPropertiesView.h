// The "Properties" bar's form of a selected body: its name, description and
// flags, and Edit Body, which opens the body's dialog.
//
// Threads: the user-interface thread only.
#pragma once

#include "multibody/ElementPropertiesView.h"

class CBodyPropertiesView : public CElementPropertiesView {
public:
    enum { IDD = 104 };
    static constexpr int kName = 1184;
    static constexpr int kEditButton = 1187;

    CBodyPropertiesView();

    void OnEdit();

protected:
    int CheckBoxAnchor() const override { return kEditButton; }

    DECLARE_MESSAGE_MAP()
};
