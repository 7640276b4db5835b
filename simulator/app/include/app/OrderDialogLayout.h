// The layout of the order dialogs (plots of a panel, curves of a plot): the
// list fills the dialog below its label, Up and Down keep to the right edge
// just above Close, and Close keeps to the bottom, right-aligned with the
// list. The window may not be made smaller than 300 x 200 pixels.
#pragma once

#include "platform/export.h"
#include "platform/layoutmanager.h"

// Attaches the manager to the dialog with the rules of the order dialogs
// and lays the controls out once.
VELTRA_EXPORT void LayOutOrderDialog(COXLayoutManager& layout, CWnd* dialog, UINT labelId, UINT listId, UINT upId,
                                     UINT downId);
