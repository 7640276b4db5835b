// The primitives' keys: tables of simple keys walked in order for both XML
// forms, the two side flags, and the lines of the keyword/tab text.
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "scene/GLPrimitive.h"

void WritePrimitiveKeys(MyString& out, int depth, std::initializer_list<PrimitiveKey> keys) {
    for (const PrimitiveKey& key : keys) {
        if (key.intMember) {
            if (key.form == PrimitiveKeyForm::Flag)
                AppendXmlBoolIntElement(out, key.name, *key.intMember, depth);
            else
                AppendXmlIntElement(out, key.name, *key.intMember, depth);
        } else if (key.doubleMember) {
            if (key.form == PrimitiveKeyForm::ShortReal)
                AppendXmlElement(out, key.name, platform::FormatW(L"%lg", *key.doubleMember).c_str(), depth, 0, 0);
            else
                AppendXmlDoubleElement(out, key.name, *key.doubleMember, depth);
        }
    }
}

void ReadPrimitiveKeys(const XMLSection* section, std::initializer_list<PrimitiveKey> keys) {
    if (!section) return;
    for (const PrimitiveKey& key : keys) {
        if (key.intMember) {
            if (key.form == PrimitiveKeyForm::Flag)
                GetXmlChildBoolInt(section, key.name, *key.intMember);
            else
                GetXmlChildInt(section, key.name, *key.intMember);
        } else if (key.doubleMember) {
            GetXmlChildDouble(section, key.name, *key.doubleMember);
        }
    }
}

void WriteSideModeKeys(MyString& out, int depth, int sideMode) {
    AppendXmlBoolElement(out, L"ShowInnerSide", sideMode == 1 || sideMode == 2, depth);
    AppendXmlBoolElement(out, L"ShowOuterSide", sideMode == 0 || sideMode == 2, depth);
}

int ReadSideModeKeys(const XMLSection* section) {
    int inner = 1;
    int outer = 1;
    GetXmlChildBoolInt(section, L"ShowInnerSide", inner);
    GetXmlChildBoolInt(section, L"ShowOuterSide", outer);
    if (!inner) return 0;
    return outer ? 2 : 1;
}

void AppendPrimitiveLine(MyString& out, const wchar_t* format, int value) {
    out.AppendWide(platform::FormatW(format, value).c_str());
}

void AppendPrimitiveLine(MyString& out, const wchar_t* format, double value) {
    out.AppendWide(platform::FormatW(format, value).c_str());
}
