// Names of elements read from a document.
#pragma once

#include "foundation/MyString.h"

class BodyEditor;

// With the model's RenameOnRead set: an empty name becomes the next free name
// of the default base; another one is kept when free, else replaced by its
// base (the name without trailing digits) and a number. Nothing otherwise.
void MakeReadNameUnique(BodyEditor* model, MyString& name, const wchar_t* defaultBase);
