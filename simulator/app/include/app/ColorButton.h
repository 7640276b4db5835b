// A colour swatch of the plot and 3D dialogs: an owner-drawn button that shows one
// colour as a solid rectangle and edits it with the colour dialog. The
// owning dialog reads and writes the colour directly.
#pragma once

#include "platform/controls.h"
#include "platform/export.h"

class VELTRA_EXPORT CColorButton : public CButton {
public:
    // Fills the item rectangle with the colour (no border, no focus or
    // selection drawing).
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The colour dialog, opened on the colour with the profile's 16 custom
    // colours ("tools\graph editor\colors", "color0".."color15", white when
    // absent). 1 when the user confirmed: the colour is taken, the custom
    // colours are stored back and the swatch repaints; 0 when cancelled,
    // which changes neither the colour nor the stored custom colours.
    virtual int PickColor();

    COLORREF m_color = 0;  // 0x00BBGGRR
};
