// The forward Euler method's settings: the fixed-step family's forms under
// the key name "Euler".

#include <ostream>

#include "engine/EulerMethod.h"
#include "engine/RunSpecText.h"
#include "foundation/ToolSettings.h"

// Puts the method's name around the family's settings: as a line before the values in the text
// form, as the first report line, and as a group of its own for scripting.
int EulerMethod::WriteSettings(std::ostream& out) {
    out << "Euler" << kRunSpecLineEnd;
    ExplicitFixedStep::WriteSettings(out);
    out << kRunSpecLineEnd;
    return 1;
}

// Reads no name, though WriteSettings writes one: the stream has to be past it already.
int EulerMethod::ReadSettings(std::istream& in) {
    ExplicitFixedStep::ReadSettings(in);
    return 1;
}

int EulerMethod::WriteProperties(MyString& text, int depth) {
    return ExplicitFixedStep::WriteProperties(text, depth) ? 1 : 0;
}

int EulerMethod::ReadProperties(const XMLSection* section) {
    return ExplicitFixedStep::ReadProperties(section) ? 1 : 0;
}

void EulerMethod::WriteReport(MyArray<MyString*>& lines) {
    MyString* line = new MyString(L"Euler");
    // A negative answer means the list did not take the line, so it is still owned here.
    if (lines.Add(line) < 0) delete line;
    ExplicitFixedStep::WriteReport(lines);
}

int EulerMethod::ListSettings(ToolSettings* group) {
    ToolSettings* own = CreateSettingsGroup(group);
    if (!own) return 0;
    return ExplicitFixedStep::ListSettings(own) ? 1 : 0;
}
