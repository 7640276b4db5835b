// The placing of a folding dialog's OK, Cancel and Help buttons.

#include "FoldingButtons.h"

#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/winapi.h"

void ArrangeFoldingButtons(CDialog& dialog, COXLayoutManager& layout, bool unfolded, int columnBottom, int moreLess,
                           int help) {
    // The folded and unfolded rules contradict each other, so the previous set has to go first.
    layout.RemoveAllChildren();
    if (unfolded) {
        layout.SetConstraint(IDOK, OX_LMS_BOTTOM, OX_LMT_SAME, 0, columnBottom);
        layout.SetConstraint(IDCANCEL, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, IDOK);
        layout.SetConstraint(IDCANCEL, OX_LMS_LEFT, OX_LMT_SAME, 0, IDOK);
        layout.SetConstraint(help, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, IDCANCEL);
        layout.SetConstraint(help, OX_LMS_LEFT, OX_LMT_SAME, 0, IDCANCEL);
    } else {
        // Sets only the shared bottom line; the two rules below then space Cancel and Help
        // leftwards from OK.
        for (int id : {IDOK, IDCANCEL, help})
            layout.SetConstraint(id, OX_LMS_BOTTOM, OX_LMT_SAME, 0, moreLess);
        layout.SetConstraint(IDCANCEL, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, IDOK);
        layout.SetConstraint(help, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, IDCANCEL);
    }
    // Moves the buttons now, since the window's size is measured from OK's new place.
    layout.RedrawLayout();
    RECT window, ok;
    dialog.GetWindowRect(&window);
    dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
    // Screen coordinates become a size: with OK's right edge at 400 and the window's left at 100,
    // the width is 310. SWP_NOMOVE makes the two zeros irrelevant.
    dialog.SetWindowPos(nullptr, 0, 0, ok.right + 10 - window.left, ok.bottom + 10 - window.top,
                        SWP_NOMOVE | SWP_NOZORDER);
}
