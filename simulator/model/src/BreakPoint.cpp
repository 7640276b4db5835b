// A breakpoint's evaluation, its report and its description. The stored
// forms are BreakPointPersistence.cpp.

#include "model/BreakPoint.h"

#include <string>

#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorLanguage.h"
#include "foundation/PathLists.h"
#include "model/Model.h"
#include "model/Variable.h"

namespace {

// The element (row, column) of a variable with storage; null when it has
// none or the element lies outside its shape.
const double* BreakPointElement(const Variable* variable, int row, int column) {
    if (!variable || !variable->GetValueStorage()) return nullptr;
    // Tested at every evaluation, so an element bound while the variable was larger gives null
    // instead of a pointer past the storage. In a 2 x 3 variable, row 1 and column 2 is the last
    // element accepted.
    if (row < 0 || column < 0 || row >= variable->rows || column >= variable->columns) return nullptr;
    return variable->GetValuePointer(row, column);
}

// Indexed by the condition code, Lesser (0) to Bigger (4). AfterCount and NoCondition have no
// entry, so test the code before indexing.
const wchar_t* const kBreakOperatorTexts[] = {L"<", L"<=", L"==", L">=", L">"};

}  // namespace

CBreakPoint::CBreakPoint(Model* owner) : model(owner) {}

// The display unit goes before the variable's own unit. On false the text is left empty, and the
// callers print the value without braces.
bool CBreakPoint::UnitText(MyString& out) const {
    out.Empty();
    if (!breakVariable) return false;
    const Unit* unit = breakVariable->GetShowUnit() ? breakVariable->GetShowUnit() : breakVariable->GetUnit();
    if (!unit) return false;
    out.Assign(unit->GetSymbol());
    return true;
}

// The value arrives in the display unit and is kept in the internal one, so Check compares without
// converting. Bind the variable first: without one the number is stored unconverted.
void CBreakPoint::SetCompareValue(double value) {
    compareValue = breakVariable ? breakVariable->FromDisplay(value) : value;
}

double CBreakPoint::GetCompareValue() const {
    return breakVariable ? breakVariable->ToDisplay(compareValue) : compareValue;
}

// A plain name selects element (0, 0), through the 1 passed as zeroDefaults. When nothing is
// found, row and column are still 0.
Variable* CBreakPoint::BindVariable(const MyString& name, int& row, int& column) const {
    row = 0;
    column = 0;
    if (!model || name.IsEmpty()) return nullptr;
    int r = -1, c = -1;
    Variable* variable = model->Variables().FindVariable(name, &r, &c, 1);
    if (!variable) return nullptr;
    row = r < 0 ? 0 : r;
    column = c < 0 ? 0 : c;
    return variable;
}

// Returns 1 when the breakpoint fires, after its report is written. Hits are counted until they
// exceed skipNumber: with skipNumber 2 the first two hits return 0 and the third, making hitCount
// 3, fires.
int CBreakPoint::Check() {
    const double* watched = BreakPointElement(breakVariable, breakRow, breakColumn);
    if (!watched) return 0;
    if (active == 0) return 0;
    if (compareVariable) {
        // A compare variable without values makes the breakpoint inert.
        const double* compared = BreakPointElement(compareVariable, compareRow, compareColumn);
        if (!compared) return 0;
        // The other variable's current value replaces the stored one, so compareValue afterwards
        // holds what was last compared.
        compareValue = *compared;
    }
    if (condition < Lesser || condition > AfterCount) return 0;
    const double v = *watched;
    // Both sides are internal values and Equal is an exact comparison. A NaN on either side fails
    // all five comparisons and is not counted.
    const double c = compareValue;
    bool holds = false;
    switch (condition) {
        case Lesser: holds = v < c; break;
        case LesserEqual: holds = v <= c; break;
        case Equal: holds = v == c; break;
        case BiggerEqual: holds = v >= c; break;
        case Bigger: holds = v > c; break;
        default: holds = true; break;  // AfterCount
    }
    MyString operatorText;
    if (holds) {
        ++hitCount;
        if (condition == AfterCount)
            operatorText.AssignWide(SimulatorMessage(L"IDS_AFTER_COUNT", L"after count").c_str());
        else
            operatorText.AssignWide(kBreakOperatorTexts[condition]);
    }
    if (hitCount != skipNumber + 1) return 0;
    if (breakWhen == 0) {
        WriteReport(operatorText);
        // Moves the count past the firing value: with skipNumber 2 it goes from 3 to 4, and later
        // hits only raise it, so the breakpoint stays quiet until the count is set back.
        ++hitCount;
        return 1;
    }
    if (breakWhen == 1) {
        WriteReport(operatorText);
        // Counting starts over, so with skipNumber 2 every third hit fires.
        hitCount = 0;
        return 1;
    }
    return 0;
}

void CBreakPoint::WriteReport(const MyString& operatorText) {
    const std::wstring reached = SimulatorMessage(L"IDS_BREAKPOINT_REACHED", L"Breakpoint reached");
    const wchar_t* name = breakVariableName.GetString() ? breakVariableName.GetString() : L"";
    const wchar_t* op = operatorText.GetString() ? operatorText.GetString() : L"";
    MyString report;
    MyString unit;
    if (compareVariable) {
        const wchar_t* other = compareVariableName.GetString() ? compareVariableName.GetString() : L"";
        report.Format(L"\n%s: %s%s %s %s%s\n", reached.c_str(), name, L"", op, other, L"");
    } else if (UnitText(unit)) {
        report.Format(L"\n%s: %s%s %s %.13lg {%s}\n", reached.c_str(), name, L"", op, GetCompareValue(),
                      unit.GetString());
    } else {
        report.Format(L"\n%s: %s%s %s %.13lg\n", reached.c_str(), name, L"", op, GetCompareValue());
    }
    if (report.GetLength() > kReportLimit) {
        MyString cut;
        report.Left(kReportLimit, cut);
        report.Assign(cut);
    }
    if (model) model->GetLog().LogInformation(report.GetString());
}

// Only the names change; the bound variables, rows and columns stay as they are.
void CBreakPoint::RenameVariables(const MyString& oldPath, const MyString& newPath) {
    ReplacePathPrefix(oldPath, newPath, breakVariableName);
    ReplacePathPrefix(oldPath, newPath, compareVariableName);
}

// Adds four lines of tab-separated text: the condition, the skip number, the active state and when
// to break.
void CBreakPoint::GetDescription(MyArray<MyString*>& lines) const {
    const wchar_t* name = breakVariableName.GetString() ? breakVariableName.GetString() : L"";
    auto* first = new MyString(L"\"");
    first->AppendWide(name);
    first->AppendWide(L"\"\t");
    if (condition >= Lesser && condition <= Bigger) {
        first->AppendWide(kBreakOperatorTexts[condition]);
        first->AppendWide(L"\t");
        // Decided by the name, not the bound variable, so a compare variable that was not found is
        // still shown.
        if (!compareVariableName.IsEmpty()) {
            first->AppendWide(L"\t\"");
            first->Append(compareVariableName);
            first->AppendWide(L"\"");
        } else {
            // Six significant digits here against thirteen in the report: 1234.5678 reads 1234.57
            // in this line.
            MyString unit;
            MyString comparison;
            if (UnitText(unit))
                comparison.Format(L"\t%lg {%s}", GetCompareValue(), unit.GetString());
            else
                comparison.Format(L"\t%lg", GetCompareValue());
            first->Append(comparison);
        }
    } else if (condition == AfterCount || condition == NoCondition) {
        first->AppendWide(SimulatorMessage(L"AfterCount", L"After Count").c_str());
        first->AppendWide(L"\t");
    } else {
        first->AppendWide(L"???\t");
    }
    auto* skip = new MyString;
    skip->Format(L"%s:\t%d", SimulatorMessage(L"IDS_SKIP_NR_TIMES", L"Skip Number Of Times").c_str(), skipNumber);
    auto* isActive = new MyString;
    isActive->Format(L"%s:\t%s", SimulatorMessage(L"IDS_IS_ACTIVE", L"Is Active").c_str(),
                     active == 1 ? L"TRUE" : L"FALSE");
    auto* when = new MyString;
    when->Format(L"%s:\t%s", SimulatorMessage(L"IDS_BREAK_WHEN", L"Break When").c_str(),
                 breakWhen == 0 ? SimulatorMessage(L"IDS_ONCE_STRING", L"Once").c_str()
                                : SimulatorMessage(L"IDS_ALWAYS_STRING", L"Always").c_str());
    // The list takes over each line it accepts; a line it refuses is deleted here.
    for (MyString* line : {first, skip, isActive, when}) {
        if (lines.Add(line) < 0) delete line;
    }
}
