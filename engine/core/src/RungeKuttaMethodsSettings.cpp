// The Runge-Kutta methods' settings: the fixed-step family's forms under the
// key names "RungeKutta2" and "RungeKutta4".

#include <ostream>

#include "engine/RunSpecText.h"
#include "engine/RungeKuttaMethods.h"
#include "foundation/ToolSettings.h"

namespace {

void AddKeyLine(MyArray<MyString*>& lines, const wchar_t* key) {
    MyString* line = new MyString(key);
    if (lines.Add(line) < 0) delete line;
}

} // namespace

// ---- RungeKutta2 ----

int RungeKutta2::WriteSettings(std::ostream& out) {
    out << "RungeKutta2" << kRunSpecLineEnd;
    ExplicitFixedStep::WriteSettings(out);
    out << kRunSpecLineEnd;
    return 1;
}

int RungeKutta2::ReadSettings(std::istream& in) {
    ExplicitFixedStep::ReadSettings(in);
    return 1;
}

int RungeKutta2::WriteProperties(MyString& text, int depth) {
    return ExplicitFixedStep::WriteProperties(text, depth) ? 1 : 0;
}

int RungeKutta2::ReadProperties(const XMLSection* section) {
    return ExplicitFixedStep::ReadProperties(section) ? 1 : 0;
}

void RungeKutta2::WriteReport(MyArray<MyString*>& lines) {
    AddKeyLine(lines, L"RungeKutta2");
    ExplicitFixedStep::WriteReport(lines);
}

int RungeKutta2::ListSettings(ToolSettings* group) {
    ToolSettings* own = CreateSettingsGroup(group);
    if (!own) return 0;
    return ExplicitFixedStep::ListSettings(own) ? 1 : 0;
}

// ---- RungeKutta4 ----

int RungeKutta4::WriteSettings(std::ostream& out) {
    out << "RungeKutta4" << kRunSpecLineEnd;
    ExplicitFixedStep::WriteSettings(out);
    out << kRunSpecLineEnd;
    return 1;
}

int RungeKutta4::ReadSettings(std::istream& in) {
    ExplicitFixedStep::ReadSettings(in);
    return 1;
}

int RungeKutta4::WriteProperties(MyString& text, int depth) {
    return ExplicitFixedStep::WriteProperties(text, depth) ? 1 : 0;
}

int RungeKutta4::ReadProperties(const XMLSection* section) {
    return ExplicitFixedStep::ReadProperties(section) ? 1 : 0;
}

void RungeKutta4::WriteReport(MyArray<MyString*>& lines) {
    AddKeyLine(lines, L"RungeKutta4");
    ExplicitFixedStep::WriteReport(lines);
}

int RungeKutta4::ListSettings(ToolSettings* group) {
    ToolSettings* own = CreateSettingsGroup(group);
    if (!own) return 0;
    return ExplicitFixedStep::ListSettings(own) ? 1 : 0;
}
