// The generalised Adams-Moulton entry: the implicit variable-step family's
// settings under the key name "GeneralizedAdamsMoulton", and a model check
// that refuses every run (the entry has no integration algorithm).

#include "engine/GeneralizedAdamsMoultonMethod.h"

#include <ostream>

#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "foundation/ToolSettings.h"

GeneralizedAdamsMoulton::GeneralizedAdamsMoulton(Simulator* simulator) : ImplicitVariableStep(simulator) {
    AppendNames(L"Generalized Adams-Moulton", L"GeneralizedAdamsMoulton");
}

int GeneralizedAdamsMoulton::CheckModel() {
    simulator->ReportError(L"Integration method error: the Generalized Adams-Moulton method cannot integrate "
                           L"a model; choose another integration method",
                           -1);
    return 0;
}

int GeneralizedAdamsMoulton::WriteSettings(std::ostream& out) {
    out << "GeneralizedAdamsMoulton" << kRunSpecLineEnd;
    ImplicitVariableStep::WriteSettings(out);
    out << kRunSpecLineEnd;
    return 1;
}

int GeneralizedAdamsMoulton::ReadSettings(std::istream& in) {
    ImplicitVariableStep::ReadSettings(in);
    return 1;
}

int GeneralizedAdamsMoulton::WriteProperties(MyString& text, int depth) {
    return ImplicitVariableStep::WriteProperties(text, depth) ? 1 : 0;
}

int GeneralizedAdamsMoulton::ReadProperties(const XMLSection* section) {
    return ImplicitVariableStep::ReadProperties(section) ? 1 : 0;
}

void GeneralizedAdamsMoulton::WriteReport(MyArray<MyString*>& lines) {
    MyString* line = new MyString(L"GeneralizedAdamsMoulton");
    if (lines.Add(line) < 0) delete line;
    ImplicitVariableStep::WriteReport(lines);
}

int GeneralizedAdamsMoulton::ListSettings(ToolSettings* group) {
    ToolSettings* own = CreateSettingsGroup(group);
    if (!own) return 0;
    return ImplicitVariableStep::ListSettings(own) ? 1 : 0;
}
