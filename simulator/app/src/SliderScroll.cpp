// The sliders' stepping rule.
#include "app/SliderScroll.h"

#include "platform/controls.h"
#include "platform/ctrlconst.h"

// Works out where a scroll code takes the slider, without touching any control. Unknown codes
// leave the position unchanged.
int SliderScrollPosition(UINT code, int position, int thumb, int minimum, int maximum) {
    switch (code) {
    case SB_LINELEFT:
        return position > minimum ? position - 1 : position;
    case SB_LINERIGHT:
        return position < maximum ? position + 1 : position;
    case SB_PAGELEFT:
        // A page is 5, but from fewer than 10 above the minimum it goes straight there: with
        // minimum 0, position 8 gives 0 and 12 gives 7. At the minimum itself the result is -5,
        // which the slider's SetPos limits to its range.
        return position > minimum && position < minimum + 10 ? minimum : position - 5;
    case SB_PAGERIGHT:
        return position < maximum && position > maximum - 10 ? maximum : position + 5;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return thumb;
    case SB_LEFT:
        return minimum;
    case SB_RIGHT:
        return maximum;
    default:
        return position;
    }
}

CSliderCtrl* ScrollSliderOf(std::initializer_list<CSliderCtrl*> sliders, UINT code, UINT position,
                            CScrollBar* bar) {
    // Matching is by window handle. Null means the message came from none of these sliders, and
    // nothing has moved.
    if (!bar || !bar->GetSafeHwnd()) return nullptr;
    for (CSliderCtrl* slider : sliders) {
        if (!slider || slider->GetSafeHwnd() != bar->GetSafeHwnd()) continue;
        // The thumb travels in the message's low 16 bits, signed.
        const int thumb = static_cast<int>(static_cast<SHORT>(position));
        slider->SetPos(SliderScrollPosition(code, slider->GetPos(), thumb, slider->GetRangeMin(),
                                            slider->GetRangeMax()));
        return slider;
    }
    return nullptr;
}
