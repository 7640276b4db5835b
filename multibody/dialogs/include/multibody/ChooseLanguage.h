// The language chooser "Choose Language" (template 250): lists the languages
// the language service has loaded, lets the user narrow the list by country
// in an advanced section, stores the choice ("CountryCode" and
// "LanguageName" under the editor's language key) and hands it back in
// `choice` on IDOK. Its texts are fixed English ones; it is not translated.
//
// Threads: the user-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "foundation/LanguageToggle.h"
#include "platform/dialog.h"

class CChooseLanguage : public CDialog {
public:
    enum { IDD = 250 };
    // The controls.
    static constexpr int kSelectGroup = 1224;
    static constexpr int kLanguageStatic = 1226;
    static constexpr int kLanguageList = 1225;
    static constexpr int kAdvancedButton = 1228;
    static constexpr int kCountryGroup = 1215;
    static constexpr int kFirstCountryRadio = 1216;  // 1216 ... 1222: UK/GB, US, NL, DE, FR, ES, Other...
    static constexpr int kOtherRadio = 1222;
    static constexpr int kAllCountriesRadio = 1227;
    static constexpr int kOtherList = 1223;
    // The caption of its message boxes.
    static constexpr const wchar_t* kBoxCaption = L"Gyrant";

    explicit CChooseLanguage(CWnd* parent = nullptr);
    ~CChooseLanguage() override;

    // The key below HKEY_CURRENT_USER that OK writes "CountryCode" and
    // "LanguageName" to; nothing is written while it is empty.
    std::wstring languageKey;

    // The index of the selected radio, 0-7 in the order 1216 ... 1222, 1227;
    // -1 when none.
    int countryRadio = -1;
    // Whether the country section is shown.
    int advanced = 0;
    // The country code behind each entry of list 1223, in its order.
    std::vector<std::wstring> otherCodes;
    // The chosen language after IDOK.
    LanguageId choice;

    // The country code of a radio index (empty for an index outside 0-7).
    std::wstring CodeOfRadio(int index);
    // Fills list 1225 with the languages of the chosen country (all while
    // the section is hidden or "Use All Countries" is chosen), keeping the
    // selected name.
    void FillLanguageList();
    // Shows or hides the country section, moves OK and Cancel and fits the
    // dialog around them.
    void ShowAdvanced();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnAdvanced();
    void OnCountryRadio();
    void OnCountryRadioRange(UINT id);
    void OnDestroy();

protected:
    DECLARE_MESSAGE_MAP()
};
