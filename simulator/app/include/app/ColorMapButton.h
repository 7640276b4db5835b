// An owner-drawn button that shows a colour map as a horizontal gradient of
// its 256 colours, stretched or squeezed over the button's width.
#pragma once

#include <cstdint>

#include "platform/controls.h"
#include "platform/export.h"

class VELTRA_EXPORT CColorMapButton : public CButton {
public:
    CColorMapButton();

    // Copies the 256 colours (red in bits 0-7, green 8-15, blue 16-23) and
    // redraws the button.
    void SetColorTable(const uint32_t* table);
    const uint32_t* ColorTable() const { return colors; }

    // Pixel column i shows colour floor(i * 256 / width).
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    uint32_t colors[256];
};
