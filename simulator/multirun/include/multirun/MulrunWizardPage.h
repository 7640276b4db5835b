// What every page of the multiple-run wizard shares: the owning sheet, the
// wizard buttons it enables on activation, and the Help button (1023), which
// opens the help topic of the working settings' run type.
//
// A page reads its controls itself in its Next and Back handlers, which keep
// it on the page when a check fails; leaving the page asks nothing more.
#pragma once

#include <initializer_list>

#include "platform/dc.h"
#include "platform/export.h"
#include "platform/propsheet.h"

class CMultipleRunWizardSheet;
class MulrunSettings;

class VELTRA_EXPORT CMulrunWizardPage : public CPropertyPage {
    DECLARE_DYNAMIC(CMulrunWizardPage)
public:
    static constexpr int kHelpButton = 1023;

    explicit CMulrunWizardPage(UINT templateId);

    BOOL OnKillActive() override { return TRUE; }

    CMultipleRunWizardSheet* sheet = nullptr;  // not owned

protected:
    // The sheet's working copy; null before the sheet binds the page.
    MulrunSettings* Working() const;
    // Posts PSM_SETWIZBUTTONS with the flags to the sheet's window.
    void EnableWizardButtons(DWORD flags);
    // The sheet's PushPage and PopPage (201 without a sheet).
    void PushPage(int id);
    int PopPage();
    // The sheet's help for the working settings' run type.
    void OnHelp();
    // Shows or hides, enables or disables controls of the page.
    void ShowControls(std::initializer_list<int> ids, bool show);
    void EnableControls(std::initializer_list<int> ids, bool enable);
    // Shows the library's bitmap of the id in the picture control.
    void ShowPicture(int control, UINT bitmap);

    CBitmap picture;

    DECLARE_MESSAGE_MAP()
};
