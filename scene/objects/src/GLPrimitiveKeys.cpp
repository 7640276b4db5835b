// Table-driven shape settings of primitives.
#include "GLPrimitiveKeys.h"

#include <string>

#include "foundation/XMLFunctions.h"
#include "platform/format.h"
#include "platform/log.h"
#include "scene/GLSurface.h"

// The type alone decides how the untyped member pointer is read, so a row's type must match the
// variable it points to. A row without a key in the chosen form is skipped.
void WritePrimitiveKeys(MyString& out, int depth, const GLPrimitiveKey* keys, int count, bool older) {
    for (int i = 0; i < count; ++i) {
        const GLPrimitiveKey& key = keys[i];
        const wchar_t* name = older ? key.olderKey : key.currentKey;
        if (!name) continue;
        switch (key.type) {
        case GLPrimitiveKey::kDouble:
            AppendXmlDoubleElement(out, name, *static_cast<double*>(key.member), depth);
            break;
        case GLPrimitiveKey::kInt:
            AppendXmlIntElement(out, name, *static_cast<int*>(key.member), depth);
            break;
        case GLPrimitiveKey::kFlag:
            AppendXmlBoolIntElement(out, name, *static_cast<int*>(key.member), depth);
            break;
        }
    }
}

// The table is const, but its member pointers lead to the shape's own variables, which are written
// here. A null section changes nothing.
void ReadPrimitiveKeys(const XMLSection* section, const GLPrimitiveKey* keys, int count, bool older) {
    if (!section) return;
    for (int i = 0; i < count; ++i) {
        const GLPrimitiveKey& key = keys[i];
        const wchar_t* name = older ? key.olderKey : key.currentKey;
        if (!name) continue;
        switch (key.type) {
        case GLPrimitiveKey::kDouble:
            GetXmlChildDouble(section, name, *static_cast<double*>(key.member));
            break;
        case GLPrimitiveKey::kInt:
            GetXmlChildInt(section, name, *static_cast<int*>(key.member));
            break;
        case GLPrimitiveKey::kFlag:
            GetXmlChildBoolInt(section, name, *static_cast<int*>(key.member));
            break;
        }
    }
}

void WritePrimitiveTextLines(MyString& out, const GLPrimitiveKey* keys, int count) {
    for (int i = 0; i < count; ++i) {
        const GLPrimitiveKey& key = keys[i];
        if (!key.textLine) continue;
        // Flags take the int branch, so the text holds them as numbers, unlike the XML forms. The
        // format in textLine must therefore take a double for kDouble and an int for the other
        // types, as a mismatch would print a wrong value.
        const std::wstring line = key.type == GLPrimitiveKey::kDouble
                                      ? platform::FormatW(key.textLine, *static_cast<double*>(key.member))
                                      : platform::FormatW(key.textLine, *static_cast<int*>(key.member));
        out.AppendWide(line.c_str());
    }
}

// This only judges the count and logs a refusal under className. It changes no setting, so keeping
// the old shape is up to the caller that gets 0.
int AcceptPrimitiveTriangleCount(const wchar_t* className, long long count) {
    MyString error;
    if (CheckTriangleCount(count, error)) return 1;
    platform::Log(platform::LogLevel::Warning,
                  std::wstring(L"scene: ") + className + L": " + error.GetString() + L" The shape is kept.");
    return 0;
}
