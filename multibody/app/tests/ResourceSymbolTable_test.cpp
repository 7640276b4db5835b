// The editor's resource symbol table: window rows from the dialog ids,
// caption and control rows read from the built templates, command rows from
// the command-id header, and how the language service resolves names by it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EditorLanguages.h"
#include "foundation/Configuration.h"
#include "foundation/LanguageToggle.h"
#include "foundation/XMLDocument.h"
#include "multibody/BodyEditorCommands.h"
#include "multibody/BodyEditorSettings.h"
#include "multibody/ResourceSymbolTable.h"
#include "platform/dlgres.h"
#include "platform/log.h"
#include "platform/menu.h"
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
    editor_languages::EditorLanguagesAfterwards restore;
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

// The names the built-in language table uses, in every language: window
// contexts with their items, and the top-level command items.
struct TableNames {
    std::vector<std::wstring> commands;
    std::vector<std::pair<std::wstring, std::vector<std::wstring>>> windows;
};

TableNames BuiltinTableNames(const std::wstring& text) {
    TableNames names;
    XMLDocument document;
    if (!document.LoadString(text.c_str())) return names;
    XMLSection* root = document.FindSection(L"Languages");
    if (!root) return names;
    for (int p = 0; XMLSection* language = root->GetNextSectionByName(L"Language", p); ++p) {
        for (int q = 0; XMLSection* entry = language->GetNextSection(q); ++q) {
            MyString name;
            if (!entry->GetAttribute(L"name", name)) continue;
            if (std::wstring(entry->GetNameText()) == L"ID") {
                names.commands.emplace_back(name.GetString());
            } else if (std::wstring(entry->GetNameText()) == L"WindowContext") {
                std::vector<std::wstring> items;
                for (int r = 0; XMLSection* item = entry->GetNextSection(r); ++r) {
                    MyString itemName;
                    if (item->GetAttribute(L"name", itemName)) items.emplace_back(itemName.GetString());
                }
                names.windows.emplace_back(name.GetString(), items);
            }
        }
    }
    return names;
}

// The command ids of a menu and its submenus.
void CollectCommands(const std::vector<platform::MenuItemInfo>& items, std::set<int>& ids) {
    for (const auto& item : items) {
        if (!item.submenu.empty()) CollectCommands(item.submenu, ids);
        if (item.id != 0 && !(item.flags & MF_SEPARATOR)) ids.insert(static_cast<int>(item.id));
    }
}

TEST(ResourceSymbolTable, EveryNameOfTheBuiltInLanguageTableResolvesToItsItemOrCommand) {
    multibody::InstallResourceSymbolTable();
    MyString table;
    ASSERT_TRUE(LoadXmlDataResource(multibody::kEditorLanguageTableResource, table));
    g_languageToggle.SetBuiltinText(table.GetString());
    ASSERT_EQ(1, g_languageToggle.Load(LanguageToggle::kBuiltinOnlyFileName, LanguageIdentity(L"EN", L"English")));
    const TableNames names = BuiltinTableNames(table.GetString());
    // The commands of the frame's and the document's menus.
    std::set<int> commands;
    for (UINT menuId : {128u, 130u}) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(menuId));
        CollectCommands(platform::DescribeMenu(menu.m_hMenu), commands);
    }
    EXPECT_GT(names.commands.size(), 3 * 60u);
    for (const std::wstring& name : names.commands) {
        const int id = g_languageToggle.GetDefineValue(name.c_str());
        EXPECT_TRUE(commands.count(id)) << platform::WideToUtf8(name) << " resolves to " << id;
    }
    // A window context names a built dialog template and its items.
    for (const auto& [window, items] : names.windows) {
        SCOPED_TRACE(platform::WideToUtf8(window));
        const int id = g_languageToggle.GetDefineValue(window.c_str());
        const platform::DialogTemplate* dialog = platform::FindDialogTemplate(nullptr, static_cast<UINT>(id));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(std::wstring(dialog->name), window);
        for (const std::wstring& item : items) {
            const int itemId = g_languageToggle.GetDefineValue(item.c_str());
            bool found = itemId == id;
            for (size_t i = 0; i < dialog->itemCount; ++i) found = found || static_cast<int>(dialog->items[i].id) == itemId;
            EXPECT_TRUE(found) << platform::WideToUtf8(item) << " resolves to " << itemId;
        }
    }
}

}  // namespace
