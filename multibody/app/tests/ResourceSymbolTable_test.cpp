// The editor's resource symbol table: window rows from the dialog ids,
// caption and control rows read from the built templates, command rows from
// the command-id header, and how the language service resolves names by it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditorCommands.h"
#include "multibody/ResourceSymbolTable.h"
#include "platform/dlgres.h"
#include "platform/log.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

std::map<std::wstring, std::vector<int>> RowsByName() {
    std::vector<std::wstring> names;
    std::vector<int> ids;
    multibody::ResourceSymbolRows(names, ids);
    std::map<std::wstring, std::vector<int>> rows;
    for (size_t i = 0; i < names.size(); ++i) rows[names[i]].push_back(ids[i]);
    return rows;
}

void SelectLanguageText(const std::string& fileName, const std::string& text, const wchar_t* code) {
    const std::string path = testing_support::TestHome() + "/" + fileName;
    std::ofstream(path) << text;
    ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(code, L""), platform::Utf8ToWide(path).c_str()));
}

TEST(ResourceSymbolTable, NamesResolveToTheirTemplateItemsAndCommands) {
    const auto rows = RowsByName();
    struct Case {
        const wchar_t* name;
        int id;
    };
    const Case cases[] = {
        {L"IDD_CODE_GEN_DIALOG", 11005},   {L"IDC_COM", 11076},          {L"IDD_LANGUAGE_TOGGLE", 250},
        {L"IDC_COUNTRY_RADIO8", 1227},     {L"IDC_ADVANCED_BUTTON", 1228}, {L"IDD_CONNECTION_DIALOG", 11000},
        {L"IDOK", 1},                      {L"IDCANCEL", 2},             {L"IDHELP", 9},
        {L"ID_RAYTRACE", 32784},           {L"ID_VIEW_CUSTOMIZE", 32781}, {L"ID_DEFAULT_WINDOW_LAYOUT", 32830},
        {L"ID_FULL_SCREEN", 32841},        {L"ID_ADDITIONAL_CODE", 32861}, {L"ID_FILE_NEW", 57600},
        {L"ID_FILE_MRU_FILE1", 57616},     {L"ID_EDIT_REDO", 57644},     {L"ID_VIEW_STATUS_BAR", 59393},
        {L"ID_APPLY_NOW", 12321},          {L"ID_WIZFINISH", 12325},     {L"ID_VIEW_OUTPUT", 59424},
        {L"ID_VIEW_3D_REPR_PROPERTIES", 59427},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        auto at = rows.find(c.name);
        ASSERT_NE(at, rows.end());
        for (int id : at->second) EXPECT_EQ(id, c.id);
    }
    // Every name keeps one id over all its rows.
    for (const auto& [name, ids] : rows)
        for (int id : ids) EXPECT_EQ(id, ids.front()) << platform::WideToUtf8(name);
    // Common buttons repeat once per built dialog that has them.
    EXPECT_GT(rows.at(L"IDOK").size(), 2u);
}

TEST(ResourceSymbolTable, EveryBuiltTemplateItemWithANameIsARow) {
    const auto rows = RowsByName();
    int dialogs = 0;
    for (const auto& [name, ids] : rows) {
        if (name.rfind(L"IDD_", 0) != 0) continue;
        const platform::DialogTemplate* dialog = platform::FindDialogTemplate(nullptr, static_cast<UINT>(ids.front()));
        if (!dialog) continue;
        ++dialogs;
        EXPECT_EQ(std::wstring(dialog->name), name);
        for (size_t i = 0; i < dialog->itemCount; ++i) {
            const auto& item = dialog->items[i];
            if (!item.name || !*item.name || item.id == 0 || std::wstring(item.name) == L"IDC_STATIC") continue;
            auto at = rows.find(item.name);
            ASSERT_NE(at, rows.end()) << platform::WideToUtf8(item.name);
            EXPECT_EQ(at->second.front(), static_cast<int>(item.id)) << platform::WideToUtf8(item.name);
        }
    }
    EXPECT_GT(dialogs, 5);
}

TEST(ResourceSymbolTable, TheLanguageServiceResolvesByItAndAResourceSectionReplacesIt) {
    multibody::InstallResourceSymbolTable();
    std::vector<std::wstring> logged;
    platform::LogSink previous = platform::SetLogSink([&](platform::LogLevel, std::wstring_view text) {
        logged.emplace_back(text);
    });
    SelectLanguageText("symbols.lan",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n"
                       " <Language name=\"English\" code=\"EN\">\n"
                       "  <ID name=\"IDOK\">OK</ID>\n"
                       "  <ID name=\"idok\">ok</ID>\n"
                       "  <ID name=\"idok\">ok again</ID>\n"
                       "  <ID name=\"ID_RAYTRACE\">&amp;RayTrace</ID>\n"
                       " </Language>\n</Languages>\n",
                       L"EN");
    platform::SetLogSink(previous);
    EXPECT_EQ(g_languageToggle.GetDefineValue(L"IDOK"), 1);
    EXPECT_EQ(g_languageToggle.GetDefineValue(L"ID_RAYTRACE"), 32784);
    EXPECT_EQ(g_languageToggle.GetDefineValue(L"IDD_CODE_GEN_DIALOG"), 11005);
    // A name in another case is another name: unknown, -1, reported once.
    EXPECT_EQ(g_languageToggle.GetDefineValue(L"idok"), -1);
    int reports = 0;
    for (const std::wstring& line : logged) reports += line.find(L"idok") != std::wstring::npos;
    EXPECT_EQ(reports, 1);

    // A document with its own Resource section replaces the table.
    SelectLanguageText("own_symbols.lan",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n"
                       " <Resource><define IDOK=\"0x1\" IDC_MINE=\"017\"/></Resource>\n"
                       " <Language name=\"English\" code=\"EN\">\n"
                       "  <ID name=\"IDOK\">OK</ID>\n"
                       " </Language>\n</Languages>\n",
                       L"EN");
    EXPECT_EQ(g_languageToggle.GetDefineValue(L"IDOK"), 1);
    EXPECT_EQ(g_languageToggle.GetDefineValue(L"IDC_MINE"), 15);
    EXPECT_EQ(g_languageToggle.GetDefineValue(L"ID_RAYTRACE"), -1);
}

}  // namespace
