// The motion-profile wizard: a property sheet in wizard mode with a Help
// button over the library's document, which its pages edit in place. It
// remembers the pages left with Next (so Back returns to the page visited),
// keeps one page size for all pages and tests the names the user types.
// Its pages: inputs and outputs, the profile definitions, the table file
// (only after the profile when the output is the table) and the finish.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "lumbrel/FinishPage.h"
#include "lumbrel/ProfileSettingsPage.h"
#include "lumbrel/StartPage.h"
#include "lumbrel/TablePropPage.h"
#include "platform/layoutmanager.h"
#include "platform/propsheet.h"

namespace lumbrel {

class Lumbrel;

// The dialog ids of the wizard's pages.
inline constexpr int kStartPageId = 5003;
inline constexpr int kSettingsPageId = 107;
inline constexpr int kTablePageId = 5005;
inline constexpr int kFinishPageId = 5004;

class CWendrixSheet : public CPropertySheet {
public:
    CWendrixSheet(Lumbrel* document, LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CWendrixSheet() override;

    // Adds the pages with their titles and runs the wizard (PSH_WIZARD,
    // PSH_HASHELP) modally; its result.
    INT_PTR DoModal() override;
    // Makes the window resizable, without system menu, lays it out for
    // resizing (the page and the tab control grow, the buttons keep to the
    // bottom right, the separator grows in width) and translates the sheet's
    // own buttons.
    BOOL OnInitDialog() override;

    Lumbrel* GetDocument() const { return document; }

    // The history of pages left with Next, oldest first.
    void PushPage(int dialogId);
    // The last page left with Next, removed; the first page when none is.
    int PopPage();

    void SetPageSize(int width, int height);
    void GetPageSize(int* width, int* height) const;
    int HasPageSize() const { return hasPageSize; }

    // 1 when a port or output name may be used; else 0 with the message: no
    // name, white space in it, or a reserved word of the model language.
    static int CheckName(const wchar_t* name, MyString* message);

    // Opens the wizard's topic of the help file (the Help button and F1).
    void ShowHelp();

protected:
    BOOL OnHelpInfo(HELPINFO* info);
    // Grows or shrinks the active page with the client area.
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void LayOutForResizing();

    MyArray<int> pageHistory;
    Lumbrel* document;
    CStartPage startPage;
    CProfileSettingsPage settingsPage;
    CTablePropPage tablePage;
    CFinishPage finishPage;
    COXLayoutManager layout;
    // The client area's size at the last layout; -1 until the sheet opened.
    int clientWidth = -1;
    int clientHeight = -1;
    int hasPageSize = 0;
    int pageWidth = -1;
    int pageHeight = -1;
};

}  // namespace lumbrel
