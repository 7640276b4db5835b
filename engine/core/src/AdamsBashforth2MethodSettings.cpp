// The Adams-Bashforth method's settings: the fixed-step family's forms under
// the key name "AdamsBashforth".

#include <ostream>

#include "engine/AdamsBashforth2Method.h"
#include "engine/RunSpecText.h"
#include "foundation/ToolSettings.h"

// Passes each settings form on to ExplicitFixedStep, adding only the key name in front of the
// stream and report forms and a group of its own for the tool settings. ReadSettings hands the
// stream straight on, so the key line that WriteSettings puts first is not read here.
int AdamsBashforth2::WriteSettings(std::ostream& out) {
    out << "AdamsBashforth" << kRunSpecLineEnd;
    ExplicitFixedStep::WriteSettings(out);
    out << kRunSpecLineEnd;
    return 1;
}

int AdamsBashforth2::ReadSettings(std::istream& in) {
    return ExplicitFixedStep::ReadSettings(in);
}

int AdamsBashforth2::WriteProperties(MyString& text, int depth) {
    return ExplicitFixedStep::WriteProperties(text, depth) ? 1 : 0;
}

int AdamsBashforth2::ReadProperties(const XMLSection* section) {
    return ExplicitFixedStep::ReadProperties(section) ? 1 : 0;
}

void AdamsBashforth2::WriteReport(MyArray<MyString*>& lines) {
    MyString* line = new MyString(L"AdamsBashforth");
    // A negative result means the list did not take the pointer, so the line is still owned here.
    if (lines.Add(line) < 0) delete line;
    ExplicitFixedStep::WriteReport(lines);
}

int AdamsBashforth2::ListSettings(ToolSettings* group) {
    ToolSettings* own = CreateSettingsGroup(group);
    if (!own) return 0;
    return ExplicitFixedStep::ListSettings(own) ? 1 : 0;
}
