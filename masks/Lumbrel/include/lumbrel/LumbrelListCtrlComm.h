// The region list's callback: which cells the user may edit in place (the
// start of the first region, the stop time and end level of every region),
// the typed numbers handed to the document's chaining edits, and the law
// picked in a row's combo box replacing the region's law.
#pragma once

#include "app/MyEditListCtrl.h"

namespace lumbrel {

class CProfileSettingsPage;

class CLumbrelListCtrlComm : public CListCtrlComm {
public:
    explicit CLumbrelListCtrlComm(CProfileSettingsPage* page_) : page(page_) {}

    int CanEditCell(int row, int column, MyString* startText) override;
    int EndEditCell(int row, int column, const MyString& typed, MyString* replacement) override;
    void ComboSelected(int entry, const wchar_t* text) override;

private:
    CProfileSettingsPage* page;
};

}  // namespace lumbrel
