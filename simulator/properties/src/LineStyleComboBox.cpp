// The line-style list of the curve settings.
#include "properties/LineStyleComboBox.h"

#include "base/SimulatorLanguage.h"
#include "platform/dc.h"

namespace {

// The item data word that stands for "no line".
constexpr ULONG_PTR kNoLineStyle = 5;

}  // namespace

// Paints one entry of the owner-drawn list, either as the centred word for "no line" or as a
// sample line in the entry's pen style, and then marks or unmarks the selection with a frame. The
// item data word carries the pen style, so 0 to 4 go straight to the pen.
void CLineStyleComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item || !item->hDC) return;
    CDC dc;
    dc.Attach(item->hDC);
    const RECT r = item->rcItem;
    const int middle = r.top + (r.bottom - r.top) / 2;
    if (item->itemAction & ODA_DRAWENTIRE) {
        if (item->itemData == kNoLineStyle) {
            std::wstring none = SimulatorMessage(L"None", L"None");
            CSize extent = dc.GetTextExtent(none.c_str(), static_cast<int>(none.size()));
            UINT previous = dc.SetTextAlign(TA_CENTER | TA_TOP);
            dc.TextOut((r.left + r.right) / 2, (r.top + r.bottom) / 2 - extent.cy / 2, none.c_str(),
                       static_cast<int>(none.size()));
            dc.SetTextAlign(previous);
            // The device context belongs to the caller. Without this detach, the destructor of the
            // local CDC would delete it.
            dc.Detach();
            return;
        }
        dc.SetBkMode(TRANSPARENT);
        // Data above 5 is no known style and gets the null pen, which draws nothing.
        int style = item->itemData < kNoLineStyle ? static_cast<int>(item->itemData) : PS_NULL;
        CPen pen(style, 1, RGB(0, 0, 0));
        CPen* previous = dc.SelectObject(&pen);
        dc.MoveTo(r.left, middle);
        dc.LineTo(r.right, middle);
        // The pen must be out of the device context before it is destroyed at the end of this
        // block.
        dc.SelectObject(previous);
    }
    if ((item->itemState & ODS_SELECTED) && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(&r, &black);
    } else if (!(item->itemState & ODS_SELECTED) && (item->itemAction & ODA_SELECT)) {
        // A white frame paints over the black one when the entry loses the selection.
        CBrush white(RGB(255, 255, 255));
        dc.FrameRect(&r, &white);
    }
    dc.SetBkMode(OPAQUE);
    dc.Detach();
}
