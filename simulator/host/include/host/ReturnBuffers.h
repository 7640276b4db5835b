// The buffers through which exports hand wide texts to the host. Each
// calling thread has its own pair; a returned text stays valid until the
// same thread's next export writes the same buffer.
#pragma once

#include "foundation/MyString.h"

// Names (variables, parameters, submodels, files).
const wchar_t* ReturnName(const MyString& text);
const wchar_t* ReturnName(const wchar_t* text);
// Longer texts (log messages, experiment XML, conversion results).
const wchar_t* ReturnText(const MyString& text);
const wchar_t* ReturnText(const wchar_t* text);
