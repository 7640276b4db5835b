// The speed box of a plot panel window's replay row: a drop-down combo box
// that also tells its parent when Enter is pressed in it (WM_COMMAND with
// kEnterNotification), so a typed speed can be confirmed.
#pragma once

#include "platform/controls.h"

class ReplaySpeedBox : public CComboBox {
public:
    // Above the combo box's own notification codes.
    static constexpr UINT kEnterNotification = 0x7F01;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
