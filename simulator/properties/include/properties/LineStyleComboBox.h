// The line-style list of the curve settings: a fixed owner-drawn drop-down
// list without strings whose items' data words are curve line styles
// (0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 none).
#pragma once

#include "platform/controls.h"
#include "platform/export.h"

class VELTRA_EXPORT CLineStyleComboBox : public CComboBox {
public:
    // Styles 0 to 4 as a black line of that pen style across the item, 5 as
    // the centred text "None" without a frame, any other value as an
    // invisible line; the selected item framed in black, a deselected one's
    // frame wiped in white.
    void DrawItem(LPDRAWITEMSTRUCT item) override;
};
