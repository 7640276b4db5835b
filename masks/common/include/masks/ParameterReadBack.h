// The read-back of a parameter value from a generated type text, shared by
// the profile generators: the user may have changed a value in the model, and
// opening the wizard again takes it over.
#pragma once

#include "foundation/MyString.h"

namespace masks {

// The value of the first occurrence of name in text (a plain, case-sensitive
// search) that is followed by " = <number>" (white space optional); later
// occurrences are tried while one is not. The number is read as far as it
// goes, so "0.5 {m};" gives 0.5 and an expression gives nothing. false, and
// value unchanged, when no occurrence is followed by a number.
bool ReadBackNumber(const MyString& text, const wchar_t* name, double& value);

}  // namespace masks
