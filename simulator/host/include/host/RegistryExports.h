// The simulator library's C interface to its own settings: integer and text
// values by section and entry in the library's application profile
// (base/SimulatorProfile.h), where the library keeps its settings too. A
// section may be a path of keys ("tools\graph editor"). No model index.
#pragma once

#include <wchar.h>

#include "platform/export.h"

// The entry's integer; the default when it cannot be read (the section is
// created all the same).
VELTRA_C_EXPORT int GetRegistryInt(const wchar_t* section, const wchar_t* entry, int defaultValue);
// The entry's text (the default when it cannot be read) in the calling
// thread's text buffer (ReturnBuffers.h), valid until its next export that
// writes that buffer; null without a section.
VELTRA_C_EXPORT const wchar_t* GetRegistryString(const wchar_t* section, const wchar_t* entry,
                                                 const wchar_t* defaultValue);
// 1 when stored, else 0.
VELTRA_C_EXPORT int SetRegistryInt(const wchar_t* section, const wchar_t* entry, int value);
// 1 when stored or deleted, else 0: a null value deletes the entry, a null
// entry the whole section.
VELTRA_C_EXPORT int SetRegistryString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);
