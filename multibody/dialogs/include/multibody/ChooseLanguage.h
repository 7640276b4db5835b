// The language chooser "Choose Language": lists the languages the language
// service has loaded and hands the chosen one back in `choice` on IDOK.
#pragma once

#include "foundation/LanguageToggle.h"
#include "platform/dialog.h"

class CChooseLanguage : public CDialog {
public:
    enum { IDD = 250 };

    explicit CChooseLanguage(CWnd* parent = nullptr);

    // Until its list and country section come, the chooser ends at once
    // with IDCANCEL, and the language stays as it is.
    INT_PTR DoModal() override;

    LanguageId choice;  // the chosen language after IDOK
};
