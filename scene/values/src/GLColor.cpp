// The plain colour and its XML form.
#include "scene/GLColor.h"

#include "foundation/XMLFunctions.h"

// Stores a colour as four child elements and loads it from them by the same names. Both methods
// return 1 whatever happens to the single elements, so the result does not reveal a missing
// channel.
int GLColor::WriteXML(MyString& out, int depth) const {
    AppendXmlDoubleElement(out, L"Red", red, depth);
    AppendXmlDoubleElement(out, L"Green", green, depth);
    AppendXmlDoubleElement(out, L"Blue", blue, depth);
    AppendXmlDoubleElement(out, L"Alpha", alpha, depth);
    return 1;
}

int GLColor::ReadXML(const XMLSection* section) {
    GetXmlChildDouble(section, L"Red", red);
    GetXmlChildDouble(section, L"Green", green);
    GetXmlChildDouble(section, L"Blue", blue);
    GetXmlChildDouble(section, L"Alpha", alpha);
    return 1;
}
