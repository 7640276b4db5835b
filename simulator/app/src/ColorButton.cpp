// The colour swatch of the plot dialogs.
#include "app/ColorButton.h"

#include "base/SimulatorProfile.h"
#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/format.h"

namespace {

const wchar_t* const kCustomColorsSection = L"tools\\graph editor\\colors";
constexpr int kCustomColorCount = 16;

std::wstring CustomColorEntry(int i) { return platform::FormatW(L"color%d", i); }

}  // namespace

// The device context belongs to the caller. Without the Detach the destructor of `dc` would delete
// it.
void CColorButton::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item || !item->hDC) return;
    CDC dc;
    dc.Attach(item->hDC);
    dc.FillSolidRect(&item->rcItem, m_color);
    dc.Detach();
}

// Returns 1 when a colour was chosen. On cancel it returns 0, and neither the swatch's colour nor
// the profile changes, though the shared array has been refilled. Entries missing from the profile
// count as white.
int CColorButton::PickColor() {
    CColorDialog dialog(0, 0, nullptr);
    // The dialog's custom colours are its shared array; the profile's fill it.
    platform::AppProfile& profile = SimulatorProfile();
    COLORREF* custom = CColorDialog::GetSavedCustomColors();
    for (int i = 0; i < kCustomColorCount; ++i)
        custom[i] = static_cast<COLORREF>(
            profile.GetProfileInt(kCustomColorsSection, CustomColorEntry(i).c_str(), static_cast<int>(RGB(255, 255, 255))));
    dialog.m_cc.lpCustColors = custom;
    dialog.m_cc.rgbResult = m_color;
    // CC_RGBINIT makes the dialog start from the current colour in rgbResult.
    dialog.m_cc.Flags |= CC_RGBINIT | CC_FULLOPEN;
    if (dialog.DoModal() != IDOK) return 0;
    // The dialog edits the array in place, so it holds the user's changes by now.
    for (int i = 0; i < kCustomColorCount; ++i)
        profile.WriteProfileInt(kCustomColorsSection, CustomColorEntry(i).c_str(), static_cast<int>(custom[i]));
    m_color = dialog.GetColor();
    if (GetSafeHwnd()) Invalidate(TRUE);
    return 1;
}
