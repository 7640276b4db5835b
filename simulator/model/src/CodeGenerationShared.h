// What the code generator's sources share: joining paths, the first "%s" of a
// language text, and reading the tokens of a run.
#pragma once

#include <string>

#include "foundation/MyString.h"

class CodeGenerator;
class CCodeTarget;

// The folder and the name joined by one '/' (the name alone for an empty
// folder).
MyString CodeJoinPath(const MyString& folder, const MyString& name);

// The language text of a key with its first "%s" replaced by the value.
std::wstring CodeMessageWith(const wchar_t* key, const wchar_t* english, const wchar_t* value);

// A token of a run: the generator's first, else the selected target's. 1 and
// its value, else 0.
int FindRunToken(const CodeGenerator& generator, const CCodeTarget* target, const wchar_t* name, MyString& value);

// The model is implicit when NUMBER_DEPSTATES, NUMBER_ALGLOOPS or
// NUMBER_CONSTRAINTS is present with a text other than "0".
bool IsImplicitModel(const CodeGenerator& generator, const CCodeTarget* target);
