// The primitives' two side flags and the lines of the keyword/tab text.
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "scene/GLPrimitive.h"

// Mode 0 shows the outer side, 1 the inner and 2 both. Any other mode writes both flags as false.
void WriteSideModeKeys(MyString& out, int depth, int sideMode) {
    AppendXmlBoolElement(out, L"ShowInnerSide", sideMode == 1 || sideMode == 2, depth);
    AppendXmlBoolElement(out, L"ShowOuterSide", sideMode == 0 || sideMode == 2, depth);
}

// Missing keys count as shown, so a section with neither gives 2. Without the inner side the
// result is 0 whatever the outer flag says, so two false flags also read as 0.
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
