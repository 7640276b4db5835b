// The options dialog of the motor editor (template 1006): the language of
// the open editor, English or Dutch (German is offered but never enabled).
#pragma once

#include "platform/dialog.h"

class COptionsDialog : public CDialog {
public:
    enum { IDD = 1006 };
    static constexpr int kEnglish = 1012;
    static constexpr int kDutch = 1013;
    static constexpr int kGerman = 1015;
    static constexpr int kLanguageGroup = 1011;

    explicit COptionsDialog(CWnd* parent = nullptr);

    // The radio button on in the language group: 0 English, 1 Dutch, 2
    // German; -1 until the first exchange with the controls.
    int m_language = -1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Translated (id 1006); the current language's code preselects English
    // ("GB", "UK", or none current) or Dutch ("NL").
    BOOL OnInitDialog() override;
    // Selects the chosen language in the library's service (its result is not
    // examined), then closes with IDOK.
    void OnOK() override;
};
