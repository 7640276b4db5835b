// The language chooser's template, its country section and its choice.
#include "multibody/ChooseLanguage.h"

#include "foundation/CountryNames.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace {

using ChooserIds = CChooseLanguage;

constexpr DWORD kChooserRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kChooserHidden = PLATFORM_ITEM_HIDDEN;

const platform::DialogItemTemplate kChooseLanguageItems[] = {
    {ChooserIds::kSelectGroup, L"IDC_SELECT_LANGUAGE", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 196, 34, L"Select Language"},
    {ChooserIds::kLanguageStatic, L"IDC_LANGUAGE_STATIC", WC_STATIC, SS_LEFT, 0, 14, 22, 40, 8, L"Language:"},
    {ChooserIds::kLanguageList, nullptr, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 58, 20, 138, 100, L""},
    {ChooserIds::kAdvancedButton, L"IDC_ADVANCED_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7, 48, 60, 14,
     L"Advanced >>"},
    {ChooserIds::kCountryGroup, L"IDC_COUNTRY_STATIC", WC_BUTTON, BS_GROUPBOX, kChooserHidden, 7, 68, 196, 118, L"Choose Country"},
    {1216, L"IDC_COUNTRY_RADIO1", WC_BUTTON, kChooserRadio | WS_GROUP, kChooserHidden, 14, 80, 180, 10,
     L"United Kingdom/Great Britain"},
    {1217, L"IDC_COUNTRY_RADIO2", WC_BUTTON, kChooserRadio, kChooserHidden, 14, 93, 180, 10, L"United States"},
    {1218, L"IDC_COUNTRY_RADIO3", WC_BUTTON, kChooserRadio, kChooserHidden, 14, 106, 180, 10, L"The Netherlands"},
    {1219, L"IDC_COUNTRY_RADIO4", WC_BUTTON, kChooserRadio, kChooserHidden, 14, 119, 180, 10, L"Germany"},
    {1220, L"IDC_COUNTRY_RADIO5", WC_BUTTON, kChooserRadio, kChooserHidden, 14, 132, 180, 10, L"France"},
    {1221, L"IDC_COUNTRY_RADIO6", WC_BUTTON, kChooserRadio, kChooserHidden, 14, 145, 180, 10, L"Spain"},
    {1222, L"IDC_COUNTRY_RADIO7", WC_BUTTON, kChooserRadio, kChooserHidden, 14, 158, 50, 10, L"Other..."},
    {ChooserIds::kOtherList, nullptr, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kChooserHidden, 66, 156, 130, 100,
     L""},
    {ChooserIds::kAllCountriesRadio, L"IDC_COUNTRY_RADIO8", WC_BUTTON, kChooserRadio, kChooserHidden, 14, 171, 180, 10,
     L"Use All Countries"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 99, 48, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 153, 48, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kChooseLanguageTemplate = {
    ChooserIds::IDD, L"IDD_LANGUAGE_TOGGLE", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 210, 69,
    L"Choose Language", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kChooseLanguageItems)};
const platform::ResourceEntry kChooseLanguageResources[] = {PLATFORM_DIALOG(kChooseLanguageTemplate)};
PLATFORM_MODULE_RESOURCES(kChooseLanguageResources);

// The country codes of radios 1 to 5 (radio 0 is "UK" or "GB").
const wchar_t* const kChooserCountryCodes[] = {L"US", L"NL", L"DE", L"FR", L"ES"};

bool ChooserSameText(const std::wstring& a, const std::wstring& b) { return platform::CompareNoCase(a, b) == 0; }

// "UK", "GB" and "EN" name one language group.
bool ChooserIsBritish(const std::wstring& code) { return ChooserSameText(code, L"UK") || ChooserSameText(code, L"GB") || ChooserSameText(code, L"EN"); }

std::vector<LanguageId> ChooserLanguages() {
    std::vector<LanguageId> languages;
    for (const auto& language : g_languageToggle.GetLanguages()) {
        LanguageId id;
        language->GetLanguageId(id);
        languages.push_back(id);
    }
    return languages;
}

// A language's code answers a country code: equal without case, the three
// British codes counting as one.
bool ChooserCodeAnswers(const std::wstring& language, const std::wstring& country) {
    return ChooserSameText(language, country) || (ChooserIsBritish(language) && ChooserIsBritish(country));
}

std::wstring ChooserComboText(CWnd* combo, int index) {
    if (!combo || index < 0) return std::wstring();
    const int length = static_cast<int>(combo->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
    if (length <= 0) return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    combo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    return text;
}

int ChooserComboSelection(CWnd* combo) { return combo ? static_cast<int>(combo->SendMessage(CB_GETCURSEL, 0, 0)) : -1; }

bool ChooserWriteKeyText(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    HKEY opened = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LONG result = RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
    return result == ERROR_SUCCESS;
}

}  // namespace

BEGIN_MESSAGE_MAP(CChooseLanguage, CDialog)
    ON_BN_CLICKED(CChooseLanguage::kAdvancedButton, &CChooseLanguage::OnAdvanced)
    ON_CONTROL_RANGE(BN_CLICKED, 1216, 1222, &CChooseLanguage::OnCountryRadioRange)
    ON_BN_CLICKED(CChooseLanguage::kAllCountriesRadio, &CChooseLanguage::OnCountryRadio)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CChooseLanguage::CChooseLanguage(CWnd* parent) : CDialog(IDD, parent) {}
CChooseLanguage::~CChooseLanguage() = default;

std::wstring CChooseLanguage::CodeOfRadio(int index) {
    switch (index) {
        case 0:
            for (const std::wstring& code : otherCodes)
                if (ChooserSameText(code, L"UK")) return L"UK";
            return L"GB";
        case 1: case 2: case 3: case 4: case 5: return kChooserCountryCodes[index - 1];
        case 6: {
            const int selected = ChooserComboSelection(GetDlgItem(kOtherList));
            return selected >= 0 && selected < static_cast<int>(otherCodes.size()) ? otherCodes[static_cast<size_t>(selected)]
                                                                                   : std::wstring();
        }
        case 7: return L"All";
        default: return std::wstring();
    }
}

BOOL CChooseLanguage::OnInitDialog() {
    CDialog::OnInitDialog();
    advanced = 0;
    LanguageId current;
    g_languageToggle.GetCurrentLanguageId(current);
    const std::vector<LanguageId> languages = ChooserLanguages();
    if (languages.empty())
        MessageBox(L"Apparently there are no languages available!", kBoxCaption, MB_OK | MB_ICONEXCLAMATION);

    // A country radio is there only for a loaded language of its country.
    const auto anyCode = [&](auto matches) {
        for (const LanguageId& language : languages)
            if (matches(std::wstring(language.code.Text()))) return true;
        return false;
    };
    if (CWnd* radio = GetDlgItem(kFirstCountryRadio)) radio->EnableWindow(anyCode(ChooserIsBritish));
    for (int i = 0; i < 5; ++i) {
        const std::wstring code = kChooserCountryCodes[i];
        if (CWnd* radio = GetDlgItem(kFirstCountryRadio + 1 + i))
            radio->EnableWindow(anyCode([&](const std::wstring& c) { return ChooserSameText(c, code); }));
    }
    // "Other..." lists every loaded language's country when one of them is
    // not of the fixed countries but Spain.
    const bool other = anyCode([](const std::wstring& c) {
        return !ChooserIsBritish(c) && c != L"US" && c != L"NL" && c != L"DE" && c != L"FR";
    });
    CWnd* otherList = GetDlgItem(kOtherList);
    if (other && otherList) {
        int last = -1;
        for (const LanguageId& language : languages) {
            const std::wstring code = language.code.Text();
            // A code outside the country table is shown as it is.
            const wchar_t* name = CountryNameOfCode(code.c_str());
            last = static_cast<int>(otherList->SendMessage(CB_ADDSTRING, 0,
                                                           reinterpret_cast<LPARAM>(name ? name : code.c_str())));
            otherCodes.push_back(code);
        }
        otherList->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(last), 0);
    } else {
        if (CWnd* radio = GetDlgItem(kOtherRadio)) radio->EnableWindow(FALSE);
        if (otherList) otherList->EnableWindow(FALSE);
    }
    countryRadio = 7;
    UpdateData(FALSE);
    FillLanguageList();
    ShowAdvanced();
    return TRUE;
}

void CChooseLanguage::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, kFirstCountryRadio, countryRadio);
}

void CChooseLanguage::FillLanguageList() {
    if (!UpdateData(TRUE)) return;
    CWnd* list = GetDlgItem(kLanguageList);
    if (!list) return;
    std::wstring keepName = ChooserComboText(list, ChooserComboSelection(list));
    if (ChooserComboSelection(list) < 0) {
        LanguageId current;
        if (g_languageToggle.GetCurrentLanguageId(current)) keepName = current.name.Text();
    }
    const std::wstring code = CodeOfRadio(countryRadio);
    const bool showAll = advanced == 0 || code == L"All";
    list->SendMessage(CB_RESETCONTENT, 0, 0);
    int keep = -1;
    for (const LanguageId& language : ChooserLanguages()) {
        if (!showAll && !ChooserCodeAnswers(language.code.Text(), code)) continue;
        const int index = static_cast<int>(list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(language.name.Text())));
        if (keepName == language.name.Text()) keep = index;
    }
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(keep >= 0 ? keep : 0), 0);
}

void CChooseLanguage::ShowAdvanced() {
    for (int id : {kCountryGroup, 1216, 1217, 1218, 1219, 1220, 1221, 1222, kAllCountriesRadio, kOtherList})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(advanced ? SW_SHOW : SW_HIDE);
    if (CWnd* button = GetDlgItem(kAdvancedButton)) button->SetWindowText(advanced ? L"Advanced <<" : L"Advanced >>");
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* group = GetDlgItem(kCountryGroup);
    CWnd* button = GetDlgItem(kAdvancedButton);
    if (!ok || !cancel || !group || !button) return;
    CRect groupRect, buttonRect, okRect, cancelRect;
    group->GetWindowRect(&groupRect);
    button->GetWindowRect(&buttonRect);
    const int top = advanced ? groupRect.bottom + 8 : buttonRect.top;
    for (CWnd* control : {ok, cancel}) {
        CRect r;
        control->GetWindowRect(&r);
        ScreenToClient(&r);
        CPoint at(0, top);
        ScreenToClient(&at);
        control->MoveWindow(r.left, at.y, r.Width(), r.Height());
    }
    cancel->GetWindowRect(&cancelRect);
    CRect dialog;
    GetWindowRect(&dialog);
    MoveWindow(dialog.left, dialog.top, cancelRect.right + 10 - dialog.left, cancelRect.bottom + 10 - dialog.top);
}

void CChooseLanguage::OnAdvanced() {
    advanced = advanced ? 0 : 1;
    ShowAdvanced();
    FillLanguageList();
}

void CChooseLanguage::OnCountryRadio() { FillLanguageList(); }
void CChooseLanguage::OnCountryRadioRange(UINT) { FillLanguageList(); }

void CChooseLanguage::OnOK() {
    UpdateData(TRUE);
    std::wstring code = CodeOfRadio(countryRadio);
    if (countryRadio < 0 || countryRadio > 7) {
        MessageBox(L"Invalid Country Chosen", kBoxCaption, MB_OK | MB_ICONERROR);
        return;
    }
    CWnd* list = GetDlgItem(kLanguageList);
    const int selected = ChooserComboSelection(list);
    if (selected < 0) {
        MessageBox(L"No Language Chosen", kBoxCaption, MB_OK | MB_ICONERROR);
        return;
    }
    const std::wstring name = ChooserComboText(list, selected);
    if (code == L"All") {
        // All languages are listed in their order: the entry's own code.
        const std::vector<LanguageId> languages = ChooserLanguages();
        if (selected < static_cast<int>(languages.size())) code = languages[static_cast<size_t>(selected)].code.Text();
    }
    choice = LanguageId(code.c_str(), name.c_str());
    if (!languageKey.empty()) {
        ChooserWriteKeyText(languageKey, L"CountryCode", code);
        ChooserWriteKeyText(languageKey, L"LanguageName", name);
    }
    EndDialog(IDOK);
}

void CChooseLanguage::OnDestroy() {
    while (!otherCodes.empty()) otherCodes.pop_back();
    CDialog::OnDestroy();
}
