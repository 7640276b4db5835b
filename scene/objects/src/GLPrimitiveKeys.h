// The shape settings of primitives as one table per class, walked by the
// writers and readers of both XML forms and the keyword/tab text, so that a
// setting is declared once with its key in each form.
#pragma once

#include "foundation/MyString.h"

class XMLSection;

struct GLPrimitiveKey {
    enum Type { kDouble, kInt, kFlag };
    Type type;
    // The key in the current form, the older form and the format of its
    // line in the keyword/tab text; null where the form does not hold it.
    const wchar_t* currentKey;
    const wchar_t* olderKey;
    const wchar_t* textLine;
    // The member: a double for kDouble, an int otherwise.
    void* member;
};

// The keys of one form in table order: doubles "%.15lg", ints "%d", flags
// "true"/"false" (true only for 1).
void WritePrimitiveKeys(MyString& out, int depth, const GLPrimitiveKey* keys, int count, bool older);
// Reads the keys of one form that are present; missing keys keep their
// members.
void ReadPrimitiveKeys(const XMLSection* section, const GLPrimitiveKey* keys, int count, bool older);
// The text lines of the keys that have one, in table order.
void WritePrimitiveTextLines(MyString& out, const GLPrimitiveKey* keys, int count);

// Checks the triangle count a shape's settings would give: 1 when it can be
// built; else 0, with the reason written to the platform log.
int AcceptPrimitiveTriangleCount(const wchar_t* className, long long count);
