// The stepping rule of the dialogs' sliders on a horizontal scroll, applied
// after the slider moved by itself: a line step moves one position, a page
// step five, or to the end when that lies less than ten positions away;
// thumb codes take the reported thumb; the end codes go to the ends; any
// other code (the end of a scroll among them) keeps the position.
#pragma once

#include <initializer_list>

#include "platform/export.h"
#include "platform/types.h"

class CScrollBar;
class CSliderCtrl;

// The new position for the code from `position` (the slider's) and `thumb`
// (the message's), in `minimum`..`maximum`; a page step may leave the range,
// which the slider then clamps.
VELTRA_EXPORT int SliderScrollPosition(UINT code, int position, int thumb, int minimum, int maximum);

// A dialog's WM_HSCROLL for its sliders: the one of `sliders` that sent it
// (`bar`) is moved by the rule within its range and returned; null when none
// of them sent it. `position` is the message's thumb.
VELTRA_EXPORT CSliderCtrl* ScrollSliderOf(std::initializer_list<CSliderCtrl*> sliders, UINT code,
                                          UINT position, CScrollBar* bar);
