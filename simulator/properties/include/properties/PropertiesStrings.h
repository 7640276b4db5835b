// The three texts the property exports keep between calls: the model name
// the property sheet shows and edits (empty: the general properties), the
// model's properties XML text, and its library path. They are library-wide
// by design; one mutex guards them, and readers get copies, so no caller
// ever holds a text another thread frees.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"

enum PropertiesText {
    kPropertiesModelName,
    kLastPropertiesString,
    kLastLibraryPath,
};

// A copy of one of the texts.
VELTRA_EXPORT MyString GetPropertiesText(PropertiesText which);
// Replaces one of the texts; null leaves it as it was.
VELTRA_EXPORT void SetPropertiesText(PropertiesText which, const wchar_t* text);
// Empties the model name and the properties text (the run-properties
// sheet's model properties start from them).
VELTRA_EXPORT void ClearPropertiesStrings();
