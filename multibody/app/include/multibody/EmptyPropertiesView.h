// The "Properties" bar's form when no body, joint, hinge point or port is
// selected: the one text "No Selection".
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/dialog.h"

class CEmptyPropertiesView : public CDialog {
public:
    enum { IDD = 105 };
    static constexpr int kNoSelection = 1211;

    CEmptyPropertiesView();
    ~CEmptyPropertiesView() override;

    BOOL OnInitDialog() override;
    // The text translated again.
    void Retranslate();
};
