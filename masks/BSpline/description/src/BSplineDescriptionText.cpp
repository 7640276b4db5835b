// The description block: writer and reader.

#include <algorithm>
#include <ostream>
#include <string>

#include "bspline/BSplineDescription.h"
#include "foundation/SettingsTable.h"
#include "foundation/SettingsText.h"
#include "masks/SettingsBlock.h"

namespace bspline {

namespace {

using Description = CBSplineDescription;

// The header settings, in the order written.
const SettingRow kBSplineHeaderRows[] = {
    masks::SettingsBlockLine(SettingField<&Description::name>, "NetworkName"),
    masks::SettingsBlockLine(SettingField<&Description::order>, "NetworkOrder"),
    masks::SettingsBlockLine(SettingField<&Description::learningRate>, "LearningRate"),
    masks::SettingsBlockLine(SettingField<&Description::onlineLearning>, "OnlineLearning"),
    masks::SettingsBlockLine(SettingField<&Description::regularization>, "Regularization"),
    masks::SettingsBlockLine(SettingField<&Description::regularizationWidth>, "RegularizationWidth"),
    masks::SettingsBlockLine(SettingField<&Description::loadWeights>, "LoadWeights"),
    masks::SettingsBlockLine(SettingField<&Description::saveWeights>, "SaveWeights"),
    masks::SettingsBlockLine(SettingField<&Description::discrete>, "Discrete"),
    masks::SettingsBlockLine(SettingField<&Description::inputSelectLearn>, "InputSelectLearn"),
};
const SettingRow kBSplineInputNameRow = masks::SettingsBlockLine(SettingField<&CBSplineInput::name>, "InputName");
const SettingRow kBSplineRegionRows[] = {
    masks::SettingsBlockLine(SettingField<&CBSplineRegion::lower>, "Lower"),
    masks::SettingsBlockLine(SettingField<&CBSplineRegion::upper>, "Upper"),
    masks::SettingsBlockLine(SettingField<&CBSplineRegion::splines>, "NumberOfSplines"),
};

const SettingsTable<Description>& BSplineHeaderTable() {
    static const SettingsTable<Description> table(kBSplineHeaderRows);
    return table;
}
const SettingsTable<CBSplineInput>& BSplineInputTable() {
    static const SettingsTable<CBSplineInput> table = [] {
        SettingsTable<CBSplineInput> t;
        t.Add(kBSplineInputNameRow);
        return t;
    }();
    return table;
}
const SettingsTable<CBSplineRegion>& BSplineRegionTable() {
    static const SettingsTable<CBSplineRegion> table(kBSplineRegionRows);
    return table;
}

// The lines of a text, one after the other; a carriage return before a line
// feed goes with it. Lines may be of any length.
class DescriptionLines {
public:
    explicit DescriptionLines(std::string_view text) : text(text) {}

    bool Remain() const { return position < text.size(); }
    // The next line; an empty one at the end of the text.
    std::string Next() {
        if (!Remain()) return std::string();
        const size_t feed = text.find('\n', position);
        const size_t end = feed == std::string_view::npos ? text.size() : feed;
        std::string line(text.substr(position, end - position));
        position = feed == std::string_view::npos ? text.size() : feed + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    // The next line, or the one after it when it is empty.
    std::string NextNonEmpty() {
        std::string line = Next();
        return line.empty() ? Next() : line;
    }

private:
    std::string_view text;
    size_t position = 0;
};

bool IsBlockSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The line's first white-space separated word, and where the rest starts.
std::string_view Keyword(const std::string& line, const char** rest) {
    size_t start = 0;
    while (start < line.size() && IsBlockSpace(line[start]))
        ++start;
    size_t end = start;
    while (end < line.size() && !IsBlockSpace(line[end]))
        ++end;
    *rest = line.c_str() + end;
    return std::string_view(line).substr(start, end - start);
}

// The integer after a keyword ("%s %d"); false when the keyword differs or
// no integer follows.
bool KeywordInteger(const std::string& line, std::string_view keyword, int& value) {
    const char* rest = nullptr;
    return Keyword(line, &rest) == keyword && ParseSettingInt(rest, value);
}

// A name runs from the first double quote to the next one, or to the end of
// the line when there is no second one.
std::string WithClosedQuote(std::string line) {
    if (std::count(line.begin(), line.end(), '"') == 1) line.push_back('"');
    return line;
}

void ReadRegion(DescriptionLines& lines, CBSplineRegion& region) {
    const SettingsTable<CBSplineRegion>& table = BSplineRegionTable();
    std::string line = lines.NextNonEmpty();
    for (size_t i = 0; i < table.size(); ++i) {
        if (i > 0) line = lines.Next();
        if (table.ReadKeyLineOf(*table[i], region, line.c_str(), masks::kSettingsBlockStyle) !=
            SettingLineResult::Read)
            return;
    }
    lines.Next();  // RegionEnd
}

void ReadInput(DescriptionLines& lines, CBSplineInput& input) {
    const std::string nameLine = WithClosedQuote(lines.NextNonEmpty());
    if (BSplineInputTable().ReadKeyLineOf(kBSplineInputNameRow, input, nameLine.c_str(),
                                          masks::kSettingsBlockStyle) == SettingLineResult::NotMine)
        return;
    int regions = 0;
    if (!KeywordInteger(lines.Next(), "RegionNumber", regions)) return;
    // A region is made only while lines remain to read it from.
    for (int r = 0; r < regions && lines.Remain(); ++r) {
        auto* region = new CBSplineRegion;
        input.AddRegion(region);
        ReadRegion(lines, *region);
    }
    lines.Next();  // InputEnd
}

}  // namespace

void CBSplineDescription::WriteDescription(std::ostream& out) {
    const SettingTextStyle& style = masks::kSettingsBlockStyle;
    out << "/*\n";
    BSplineHeaderTable().WriteKeyLines(*this, out, kEverySettingsVersion, style);
    out << "InputNumber\t" << inputs.GetCount() << "\n";
    for (int i = 0; i < inputs.GetCount(); ++i) {
        CBSplineInput& input = *inputs[i];
        BSplineInputTable().WriteKeyLines(input, out, kEverySettingsVersion, style);
        out << "RegionNumber\t" << input.GetNrOfRegions() << "\n";
        for (int r = 0; r < input.GetNrOfRegions(); ++r) {
            BSplineRegionTable().WriteKeyLines(input.GetRegion(r), out, kEverySettingsVersion, style);
            out << "RegionEnd\n";
        }
        out << "InputEnd\n";
    }
    out << "NetworkEnd\n*/\n";
}

void CBSplineDescription::ReadDescription(std::string_view text) {
    inputs.DeleteAll();
    DescriptionLines lines(text);
    lines.Next();
    std::string line = lines.NextNonEmpty();
    // The header: its keywords in any order, until another keyword or an
    // empty line.
    while (BSplineHeaderTable().ReadKeyLine(*this, WithClosedQuote(line).c_str(), kEverySettingsVersion, nullptr,
                                            masks::kSettingsBlockStyle) != SettingLineResult::NotMine)
        line = lines.Next();
    int count = 0;
    if (!KeywordInteger(line, "InputNumber", count)) return;
    // An input is made only while lines remain to read it from.
    for (int i = 0; i < count && lines.Remain(); ++i) {
        auto* input = new CBSplineInput;
        AddInput(input);
        ReadInput(lines, *input);
    }
    lines.Next();  // NetworkEnd
}

}  // namespace bspline
