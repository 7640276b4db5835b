// The layout of the order dialogs.

#include "app/OrderDialogLayout.h"

#include "platform/winapi.h"

// The constraints chain the controls together: OK hangs from the dialog's bottom, the down button
// sits above OK and the up button above that. The list fills what is left of the buttons, and OK's
// right edge follows the list's. A control's edge therefore moves with its neighbour's.
void LayOutOrderDialog(COXLayoutManager& layout, CWnd* dialog, UINT labelId, UINT listId, UINT upId, UINT downId) {
    layout.Attach(dialog);
    layout.SetMinTrackSize(CSize(300, 200));
    layout.SetConstraint(IDOK, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.SetConstraint(downId, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    layout.SetConstraint(downId, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, IDOK);
    layout.SetConstraint(upId, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    layout.SetConstraint(upId, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, downId);
    layout.SetConstraint(listId, OX_LMS_LEFT, OX_LMT_SAME, 10);
    layout.SetConstraint(listId, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, labelId);
    layout.SetConstraint(listId, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, downId);
    layout.SetConstraint(listId, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, IDOK);
    layout.SetConstraint(IDOK, OX_LMS_RIGHT, OX_LMT_SAME, 0, listId);
    layout.RedrawLayout();
}
