// The submodel texts of a multilayer perceptron element: the type text with
// a port per signal and an error input per output, the icon (one of four
// drawings by whether there is one input and one output) and the
// implementation text, which starts with the description block and calls
// the library's own network functions through "dll".
#pragma once

#include "dorrel/DorrelDescription.h"
#include "foundation/MyString.h"

namespace dorrel {

// Each builds its text into the description's field and returns it.
const MyString& BuildTypeText(DorrelDescription& description);
const MyString& BuildIconText(DorrelDescription& description);
// `library` is the library's file name without extension, which the "dll"
// calls name with ".dll".
const MyString& BuildImplementationText(DorrelDescription& description, const wchar_t* library);

}  // namespace dorrel
