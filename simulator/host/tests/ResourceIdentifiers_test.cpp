// The resource identifier table: its window and command rows, the built
// dialogs' controls, one number per name, and the language service's use of
// it.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/ResourceIdentifiers.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"
#include "platform/wnd.h"

namespace {

TEST(ResourceIdentifiers, RowsGiveTheNumbersOfTheResources) {
    std::vector<std::wstring> names;
    std::vector<int> ids;
    ResourceIdentifierRows(names, ids);
    ASSERT_EQ(names.size(), ids.size());
    ASSERT_GT(names.size(), 113u + 51u);
    EXPECT_EQ(names[0], L"IDC_MULRUN_RESULT_VARIABLE_PAGE");
    EXPECT_EQ(ids[0], 204);
    EXPECT_EQ(names[112], L"IDD_ZERO_POLE_EDITOR");
    EXPECT_EQ(names.back(), L"POP_RENAME_OBJECT");
    std::map<std::wstring, int> numbers;
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_GE(ids[i], 1) << names[i];
        EXPECT_LE(ids[i], 65535) << names[i];
        auto [at, added] = numbers.emplace(names[i], ids[i]);
        EXPECT_EQ(at->second, ids[i]) << names[i] << " has one number";
    }
    const std::pair<const wchar_t*, int> expected[] = {
        {L"IDD_ABCD_EDITOR", 173}, {L"IDD_ABOUT_BOX", 262}, {L"IDC_MULRUN_RESULT_VARIABLE_PAGE", 204},
        {L"IDC_HELP_BUTTON", 1023}, {L"IDOK", 1}, {L"IDCANCEL", 2}, {L"ID_HELP", 57670}, {L"IDHELP", 9},
        {L"IDD_COPY", 32792}, {L"IDD_NUM_VAL_DLG", 116}, {L"IDD_ORDER_CURVES_DIALOG", 264}};
    for (const auto& [name, id] : expected) {
        ASSERT_TRUE(numbers.count(name)) << name;
        EXPECT_EQ(numbers[name], id) << name;
    }
}

TEST(ResourceIdentifiers, TheLibrarysLanguageServiceTakesTheTable) {
    // The library's language loads its built-in table, which has no list of
    // its own: the names come from this table.
    SelectLanguageFromRegistry();
    std::vector<std::wstring> rowNames;
    std::vector<int> rowIds;
    ResourceIdentifierRows(rowNames, rowIds);
    const LanguageToggle& language = SimulatorLanguage();
    EXPECT_GE(language.GetDefines().size(), rowNames.size());
    EXPECT_EQ(language.GetDefineValue(L"IDD_ORDER_CURVES_DIALOG"), 264);
    EXPECT_EQ(language.GetDefineValue(L"IDC_HELP_BUTTON"), 1023);
    EXPECT_EQ(language.GetDefineValue(L"ID_HELP"), 57670);
}

// A control name that several dialogs share is translated in each of them:
// the language service takes a name's number from its first row, so every
// dialog must give the name that number. A dialog that numbered a shared
// name otherwise left the same name untranslated in the dialogs after it
// (the code generation dialog's labels behind the movie settings dialog's,
// a light page's attenuation controls behind the other light page's).
TEST(ResourceIdentifiers, ControlsNamedAlikeAreTranslatedInEveryDialog) {
    struct Control {
        const wchar_t* dialog;
        int dialogId;
        const wchar_t* control;
        const wchar_t* german;
    };
    const Control controls[] = {
        {L"IDD_CCODE_GENERATION_DIALOG", 205, L"IDC_TARGET_LIST_STATIC", L"Zielliste:"},
        {L"IDD_CCODE_GENERATION_DIALOG", 205, L"IDC_DESCRIPTION_BOX_STATIC", L"Beschreibung"},
        {L"IDD_CCODE_GENERATION_DIALOG", 205, L"IDC_DESCRIPTION_STATIC", L"Keine Beschreibung"},
        {L"IDD_CCODE_GENERATION_DIALOG", 205, L"IDC_OUTPUT_DIRECTORY_STATIC", L"Ausgabeordner:"},
        {L"IDD_CCODE_GENERATION_DIALOG", 205, L"IDC_TARGET_DIR_BROWSE_BUTTON", L"Durchsuchen"},
        {L"IDD_CCODE_GENERATION_DIALOG", 205, L"IDC_SUBMODEL_STATIC", L"Submodell:"},
        {L"IDD_AVI_SETTINGS_DIALOG", 169, L"IDC_TARGET_LIST_STATIC", L"Ziele:"},
        {L"IDD_AVI_SETTINGS_DIALOG", 169, L"IDC_OUTPUT_DIRECTORY_STATIC", L"Ordner:"},
        {L"IDD_AVI_SETTINGS_DIALOG", 169, L"IDC_TARGET_DIR_BROWSE_BUTTON", L"Suchen"},
        {L"IDD_GET_NAME_DIALOG", 187, L"IDC_DESCRIPTION_STATIC", L"Namensbeschreibung"},
        {L"IDD_MODEL_CHOOSE_DLG", 168, L"IDC_DESCRIPTION_STATIC", L"Wählen Sie ein Submodell"},
        {L"IDD_GL_GENERAL_PROP_DIALOG", 3003, L"IDC_SCALING_STATIC", L"Skalierung:"},
        {L"IDD_AXISCURVE_PAGE", 140, L"IDC_SCALING_STATIC", L"Skalierung"},
        {L"IDD_GL_LIGHT_PAGE", 3005, L"IDC_ATT_STATIC", L"Abschwächung"},
        {L"IDD_GL_LIGHT_PAGE", 3005, L"IDC_QUAD_ATT_STATIC", L"Quadratisch [0-100%]:"},
        {L"IDD_LIGHT_PAGE", 161, L"IDC_ATT_STATIC", L"Dämpfung"},
        {L"IDD_LIGHT_PAGE", 161, L"IDC_CONST_ATT_STATIC", L"Konstant:"},
        {L"IDD_LIGHT_PAGE", 161, L"IDC_LIN_ATT_STATIC", L"Linear (Anteil):"},
        {L"IDD_LIGHT_PAGE", 161, L"IDC_QUAD_ATT_STATIC", L"Quadratisch:"},
        {L"IDD_ADV_DISCRETE_SETTINGS_DIALOG", 213, L"IDC_MIN_STATIC", L"Min.:"},
        {L"IDD_ADV_DISCRETE_SETTINGS_DIALOG", 213, L"IDC_SAMPLE_TIME_STATIC", L"Abtastzeit:"},
        {L"IDD_PARS_INITS_MULRUN_PAGE", 203, L"IDC_MIN_STATIC", L"Kleinster Wert:"},
        {L"IDD_PARS_INITS_MULRUN_PAGE", 203, L"IDC_MAX_STATIC", L"Größter Wert:"},
        {L"IDD_PARS_INITS_MULRUN_PAGE", 203, L"IDC_MEAN_STATIC", L"Nennwert (Mittel):"},
        {L"IDD_SAMPLE_DIALOG", 212, L"IDC_SAMPLE_TIME_STATIC", L"Abtastzeit (s) :"},
        {L"IDD_PARINITSDLG", 139, L"IDAPPLY", L"Ü&bernehmen"},
        {L"IDD_TRANSFER_FUNCTION_DIALOG", 174, L"IDC_APPLY_BUTTON", L"&Übernehmen"},
        {L"IDD_ZERO_POLE_EDITOR", 172, L"IDC_APPLY_BUTTON", L"Ü&bernehmen"},
    };
    // One window context for each dialog, its controls in table order.
    std::wstring contexts;
    for (size_t i = 0; i < std::size(controls); ++i) {
        const Control& c = controls[i];
        const bool opens = i == 0 || std::wstring(controls[i - 1].dialog) != c.dialog;
        const bool closes = i + 1 == std::size(controls) || std::wstring(controls[i + 1].dialog) != c.dialog;
        if (opens) contexts += std::wstring(L"<WindowContext name=\"") + c.dialog + L"\">\n";
        std::wstring german;
        for (const wchar_t* t = c.german; *t; ++t) german += *t == L'&' ? std::wstring(L"&amp;") : std::wstring(1, *t);
        contexts += std::wstring(L" <ID name=\"") + c.control + L"\">" + german + L"</ID>\n";
        if (closes) contexts += L"</WindowContext>\n";
    }
    const std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n"
                              L"<Language name=\"English\" code=\"EN\"></Language>\n"
                              L"<Language name=\"German-Deutsch\" code=\"DE\">\n" +
                              contexts + L"</Language>\n</Languages>\n";
    // This library's table, whichever one the test program installed last.
    const ResourceSymbolTableBuilder before = SetResourceSymbolTableBuilder(&FillResourceIdentifierTable);
    LanguageToggle language;
    language.SetBuiltinText(text.c_str());
    const int selected = language.SetLanguage(LanguageIdentity(L"DE", L""));
    SetResourceSymbolTableBuilder(before);
    ASSERT_EQ(selected, 1) << language.GetErrorText();

    for (const Control& c : controls) {
        // The dialog's controls as its template makes them, with their texts.
        const platform::DialogTemplate* dialog = SimulatorDialogTemplate(static_cast<UINT>(c.dialogId));
        ASSERT_NE(dialog, nullptr) << c.dialog;
        HWND frame = ::CreateWindowExW(0, WC_STATIC, L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                       nullptr, nullptr);
        ASSERT_NE(frame, nullptr);
        HWND named = nullptr;
        for (size_t i = 0; i < dialog->itemCount; ++i) {
            const platform::DialogItemTemplate& item = dialog->items[i];
            HWND child = ::CreateWindowExW(0, WC_STATIC, item.caption ? item.caption : L"", WS_CHILD, 0, 0, 10, 10, frame,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), nullptr, nullptr);
            if (item.name && std::wstring(item.name) == c.control) named = child;
        }
        ASSERT_NE(named, nullptr) << c.dialog << " has " << c.control;
        language.TranslateWindow(CWnd::FromHandle(frame), c.dialogId);
        wchar_t shown[256] = {};
        ::GetWindowTextW(named, shown, 256);
        EXPECT_EQ(std::wstring(shown), c.german) << c.dialog << " " << c.control;
        ::DestroyWindow(frame);
    }
}

}  // namespace
