// The simulator library's language service: the one language table that
// every text of the library is looked up in.
#pragma once

#include <string>

#include "foundation/LanguageToggle.h"
#include "platform/export.h"

// The library's language table.
VELTRA_EXPORT LanguageToggle& SimulatorLanguage();

// Reads the user's language choice from the product's settings ("language"
// and "LanguageName" in section "tools\general"; both missing, or an empty
// code, mean "EN" and "English"; a code stored without a name asks for any
// language of that code), hands the table its built-in text and selects that
// language from the language file last used, else the default file, else the
// built-in text. A choice that matches no language leaves the previous
// selection. The library never writes the two values.
VELTRA_EXPORT void SelectLanguageFromRegistry();

// The message of a key in the library's language; the English text when the
// language has none.
VELTRA_EXPORT std::wstring SimulatorMessage(const wchar_t* key, const wchar_t* english);
