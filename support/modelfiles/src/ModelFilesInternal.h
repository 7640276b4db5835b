// Internals shared by the model-file sources of the support library.
#pragma once

#include <string>

#include "foundation/MyString.h"

namespace support_modelfiles {

// The library-owned model text that GetModelFromFile returns.
MyString& ModelText();

// Whether a path names an XML model file ("vmx" or "tmp", any case).
bool IsXmlModelPath(const wchar_t* path);
// Whether the path's extension is "tmp" (any case).
bool HasTmpExtension(const wchar_t* path);

// The XML branch of GetModelFromFile.
const wchar_t* ReadXmlModelText(const wchar_t* path, int* length);

}  // namespace support_modelfiles
