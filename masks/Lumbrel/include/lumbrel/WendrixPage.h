// What the wizard's pages share: the sheet they belong to, the title from the
// language table, the Help button, and the one page size of the wizard (a
// page resized while active records its size in the sheet; a page becoming
// active takes the recorded size).
#pragma once

#include "foundation/MyString.h"
#include "platform/dc.h"
#include "platform/propsheet.h"

namespace lumbrel {

class CWendrixSheet;
class Lumbrel;

// Shows the library's bitmap resource in a picture control of a window; the
// bitmap object keeps the picture for as long as the control shows it. 0 when
// the library has no such picture.
int ShowLibraryPicture(CWnd* window, int control, UINT bitmapId, CBitmap* picture);

class CWendrixPage : public CPropertyPage {
public:
    explicit CWendrixPage(UINT dialogId) : CPropertyPage(dialogId) {}

    void SetSheet(CWendrixSheet* owner) { sheet = owner; }
    // The document of the sheet; null without a sheet.
    Lumbrel* GetDocument() const;

    BOOL OnKillActive() override;

protected:
    // The page title from the language text of the key, with a Help button.
    void SetTitle(const wchar_t* key, const wchar_t* english);
    // Gives the page the wizard's recorded size, when one is recorded.
    void AdoptPageSize();
    void OnHelp();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

protected:
    CWendrixSheet* sheet = nullptr;
    MyString title;
    int isActive = 0;
};

}  // namespace lumbrel
