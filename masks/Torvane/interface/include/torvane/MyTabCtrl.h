// The editor window's page container: the tab view container that tells its
// owner of every page change.
#pragma once

#include "platform/layoutmanager.h"
#include "platform/tabview.h"

class MyTabCtrl : public COXTabViewContainer {
public:
    // The code of the page-change notification (the list view's
    // item-changed code).
    static constexpr int kPageChanged = -101;

    // The container's page change, then, when the container has an id and a
    // window and its owner (else its parent) is visible, WM_NOTIFY (id, the
    // container's handle, kPageChanged) sent to the owner: also when the
    // page was shown already, never while the owner is hidden.
    BOOL SetActivePageIndex(int index) override;
};

namespace torvane {

// The editor window's resizing rules (controls 1, 2, 1007, 1008 and 1010 of
// template 1000; the page area's top and the list's bottom at 20 % of the
// client height), given to its layout manager in order.
void InstallGeneralDialogLayout(COXLayoutManager& layout);

}  // namespace torvane
