// The language service of a test as the editor's start leaves it: the
// editor's built-in table (English, German, Dutch) handed over, English
// selected and no language file of a test in use. The service is one for
// the whole test program, so a test that selects another language, or one
// of a file of its own, puts it back so when it ends
// (EditorLanguagesAfterwards), and a test that reads its texts starts so.
#pragma once

#include <gtest/gtest.h>

#include "foundation/Configuration.h"
#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "multibody/BodyEditorSettings.h"
#include "multibody/ResourceSymbolTable.h"

namespace editor_languages {

inline void UseEditorLanguages() {
    multibody::InstallResourceSymbolTable();
    MyString table;
    ASSERT_TRUE(LoadXmlDataResource(multibody::kEditorLanguageTableResource, table));
    g_languageToggle.SetBuiltinText(table.GetString());
    ASSERT_EQ(1, g_languageToggle.Load(LanguageToggle::kBuiltinOnlyFileName, LanguageIdentity(L"EN", L"English")));
}

// Selects the editor's English again when the scope ends, however the test
// left it.
struct EditorLanguagesAfterwards {
    EditorLanguagesAfterwards() = default;
    EditorLanguagesAfterwards(const EditorLanguagesAfterwards&) = delete;
    EditorLanguagesAfterwards& operator=(const EditorLanguagesAfterwards&) = delete;
    ~EditorLanguagesAfterwards() { UseEditorLanguages(); }
};

}  // namespace editor_languages
