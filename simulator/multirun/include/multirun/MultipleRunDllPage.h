// The multiple-run library page of the wizard: the library's file name,
// typed or browsed for, and the library's own setup dialog, whose settings
// text the page keeps for the working copy. Setup names the library in the
// run's own settings at once, since the run loads its library by that name.
#pragma once

#include "foundation/MyString.h"
#include "multirun/MulrunWizardPage.h"

class VELTRA_EXPORT CMultipleRunDllPage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMultipleRunDllPage)
public:
    enum { IDD = 224 };
    static constexpr int kDescription = 1692;
    static constexpr int kFileStatic = 1453;
    static constexpr int kFileEdit = 1452;
    static constexpr int kBrowseButton = 1454;
    static constexpr int kSetupButton = 1455;

    CMultipleRunDllPage();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    MyString librarySettings;
    MyString libraryFileName;

protected:
    void OnBrowse();
    void OnSetup();
    DECLARE_MESSAGE_MAP()

private:
    // The page's name and settings into the working copy, and back.
    void StoreControls();
    void LoadFromWorking();
};
