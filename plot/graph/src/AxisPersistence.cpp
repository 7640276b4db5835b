// The axis's text lines and XML elements in plot specifications.
#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>

#include "foundation/SettingsTable.h"
#include "foundation/XMLTree.h"
#include "plot/Axis.h"
#include "plot/PlotText.h"

namespace {

// Scaling modes other than 0, 2 and 3 are stored and read as Post.
int MapScaling(int value) { return value == Manual || value == Automatic || value == ClipToBounds ? value : Post; }

// A bound read is one the axis can show: a NaN or an infinity ("nan",
// "inf", "1e999") is refused as a damaged value is, and a bound beyond the
// fit limit is taken at the limit, so that the span stays finite.
bool StoreBound(double& bound, double value) {
    if (!std::isfinite(value)) return false;
    bound = std::clamp(value, -Axis::kFitLimit, Axis::kFitLimit);
    return true;
}

}  // namespace

const SettingsTable<Axis>& Axis::Settings() {
    // The stored range is written; a range read is the range shown, stored
    // once both ends are read. The XML form reads an axis without a scaling
    // mode as Automatic.
    static const SettingRow rows[] = {
        {.value = SettingField<&Axis::storedMinimum>,
         .text = SettingText::KeyLine,
         .textKey = "Minimum",
         .xmlName = L"Minimum",
         .store = SettingStore([](Axis& a, double v) { return StoreBound(a.minimum, v); })},
        {.value = SettingField<&Axis::storedMaximum>,
         .text = SettingText::KeyLine,
         .textKey = "Maximum",
         .xmlName = L"Maximum",
         .store = SettingStore([](Axis& a, double v) { return StoreBound(a.maximum, v); })},
        {.value = SettingField<&Axis::linear>,
         .kind = SettingKind::Flag,
         .text = SettingText::KeyLine,
         .textKey = "Linear",
         .xmlName = L"Linear"},
        {.value = SettingField<&Axis::scaling>,
         .text = SettingText::KeyLine,
         .textKey = "Scaling",
         .xmlName = L"Scaling",
         .resetWhenAbsent = true,
         .absentValue = Automatic,
         .store = SettingStore([](Axis& a, double v) { a.scaling = MapScaling(static_cast<int>(v)); }),
         .load = SettingLoad([](const Axis& a) { return MapScaling(a.scaling); })},
        {.value = SettingField<&Axis::label>, .text = SettingText::KeyLine, .textKey = "Label", .xmlName = L"Label"},
    };
    static const SettingsTable<Axis> table(rows);
    return table;
}

void Axis::WriteText(std::ostream& out) { WritePlotKeyLines(out, Settings(), *this, kEverySettingsVersion); }

void Axis::ReadText(std::istream& in) {
    // Each line is taken only when its key is the one expected there; a
    // damaged value leaves its field unchanged.
    PlotKeyLines lines(in, 8095 + 64);
    ReadPlotKeyLines(lines, Settings(), *this, kEverySettingsVersion);
    CountLinearChange();
    StoreRange();
}

bool Axis::StartsText(const std::string& line) {
    const std::string key = PlotLineWord(line, 0);
    for (const SettingRow* row : Settings())
        if (row->text == SettingText::KeyLine && row->textKey && key == row->textKey) return true;
    return false;
}

int Axis::WriteXML(MyString& out, int& depth) {
    Settings().WriteXml(*this, out, depth);
    return 1;
}

int Axis::ReadXML(XMLSection* section) {
    if (!section) return 1;
    Settings().ReadXml(*this, section);
    CountLinearChange();
    StoreRange();
    return 1;
}
