// The description: defaults, copies and the description block.

#include "dorrel/DorrelDescription.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "foundation/SettingsTable.h"
#include "foundation/SettingsText.h"
#include "masks/SettingsBlock.h"
#include "platform/format.h"
#include "platform/text.h"

namespace dorrel {

namespace {

using Description = DorrelDescription;

// The activation and output types are written and read as 0 or 1.
const SettingRow kDorrelRows[] = {
    masks::SettingsBlockLine(SettingField<&Description::networkName>, "NetworkName"),
    masks::SettingsBlockLine(SettingField<&Description::hiddenCount>, "NrHiddenNeurons"),
    masks::SettingsBlockLine(SettingField<&Description::momentum>, "MomentumConstant"),
    masks::SettingsBlockLine(SettingField<&Description::learningRate>, "LearningRate"),
    {.kind = SettingKind::Value, .text = SettingText::KeyLine, .textKey = "ActivationFunctionType",
     .store = SettingStore([](Description& d, double v) { d.activationType = v != 0 ? 1 : 0; }),
     .load = SettingLoad([](const Description& d) { return d.activationType != 0 ? 1 : 0; })},
    {.kind = SettingKind::Value, .text = SettingText::KeyLine, .textKey = "OutputType",
     .store = SettingStore([](Description& d, double v) { d.outputType = v != 0 ? 1 : 0; }),
     .load = SettingLoad([](const Description& d) { return d.outputType == 1 ? 1 : 0; })},
    masks::SettingsBlockLine(SettingField<&Description::constant1>, "ScalingFactor1"),
    masks::SettingsBlockLine(SettingField<&Description::constant2>, "ScalingFactor2"),
    masks::SettingsBlockLine(SettingField<&Description::readWeights>, "ReadWeights"),
    masks::SettingsBlockLine(SettingField<&Description::writeWeights>, "WriteWeights"),
    masks::SettingsBlockLine(SettingField<&Description::fillScale>, "InitialFillScale"),
    masks::SettingsBlockLine(SettingField<&Description::discrete>, "Discrete"),
};

// Built on the first call and shared from then on. WriteDescription and ReadDescriptionLine both
// go through this one table, and the order of the rows above is the order of the setting lines in
// the block.
const SettingsTable<Description>& DorrelTable() {
    static const SettingsTable<Description> table(kDorrelRows);
    return table;
}

// The range covers codes 9 to 13: tab, line feed, vertical tab, form feed and carriage return. The
// result does not depend on the locale, and the bytes of a non-ASCII UTF-8 character do not count
// as blank.
bool IsDorrelBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The line's first white-space separated word and where the rest starts.
std::string_view DorrelKeyword(const std::string& line, const char** rest) {
    // For InputNumber, a tab and 2, start is 0, end is 11 and rest points at the tab. A blank line
    // gives an empty word, with rest at the terminating zero. Both results point into the caller's
    // line, which must outlive them.
    size_t start = 0;
    while (start < line.size() && IsDorrelBlank(line[start]))
        ++start;
    size_t end = start;
    while (end < line.size() && !IsDorrelBlank(line[end]))
        ++end;
    *rest = line.c_str() + end;
    return std::string_view(line).substr(start, end - start);
}

// The text from the line's first double quote to the next one, or to the
// end of the line; false for a line without a double quote.
bool QuotedName(const std::string& line, std::wstring& name) {
    const size_t open = line.find('"');
    if (open == std::string::npos) return false;
    // For "a" the quotes stand at 0 and 2, so one character is taken. Two quotes side by side give
    // an empty name and still count as found.
    const size_t close = line.find('"', open + 1);
    name = platform::Utf8ToWide(line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
    return true;
}

}  // namespace

// The lines of a text, one after the other; a carriage return before a line
// feed goes with it. Lines may be of any length.
class DorrelDescription::LineSource {
public:
    // Keeps a view, not a copy, so the text must stay alive and unchanged while lines are drawn
    // from it.
    explicit LineSource(std::string_view text) : text(text) {}
    bool Remain() const { return position < text.size(); }
    std::string Next() {
        // Past the end this gives the same empty string as a blank line; only Remain tells the two
        // apart.
        if (!Remain()) return std::string();
        const size_t feed = text.find('\n', position);
        const size_t end = feed == std::string_view::npos ? text.size() : feed;
        std::string line(text.substr(position, end - position));
        // Steps over the line feed, or to the end when the last line has none. A text ending in a
        // line feed yields no extra empty line: after "a" and a feed, position is 2, the size, and
        // Remain is false.
        position = feed == std::string_view::npos ? text.size() : feed + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

private:
    std::string_view text;
    size_t position = 0;
};

DorrelDescription::DorrelDescription() : DorrelDescription(L"DorrelNetwork", 1, 5, 1) {}

DorrelDescription::DorrelDescription(const wchar_t* name, int inputCount, int hidden, int outputCount)
    : hiddenCount(hidden) {
    inputNames.SetGrowBy(1);
    outputNames.SetGrowBy(1);
    networkName.AssignWide(name);
    for (int i = 0; i < inputCount; ++i)
        AddInputName(platform::FormatW(L"Input%d", i).c_str());
    for (int i = 0; i < outputCount; ++i)
        AddOutputName(platform::FormatW(L"Output%d", i).c_str());
}

DorrelDescription::~DorrelDescription() {
    ClearNames();
}

DorrelDescription::DorrelDescription(const DorrelDescription& other) {
    inputNames.SetGrowBy(1);
    outputNames.SetGrowBy(1);
    CopyFrom(other);
}

DorrelDescription& DorrelDescription::operator=(const DorrelDescription& other) {
    // Without this test a self-assignment would clear the very names that CopyFrom is about to
    // read.
    if (this != &other) {
        ClearNames();
        CopyFrom(other);
    }
    return *this;
}

// Appends the names to whatever the lists hold, so both callers start it with empty lists. Each
// name becomes a new string, since two descriptions sharing one pointer would both delete it. A
// field added to the class must be added here too.
void DorrelDescription::CopyFrom(const DorrelDescription& other) {
    typeText = other.typeText;
    implementationText = other.implementationText;
    iconText = other.iconText;
    networkName = other.networkName;
    hiddenCount = other.hiddenCount;
    momentum = other.momentum;
    learningRate = other.learningRate;
    activationType = other.activationType;
    outputType = other.outputType;
    fillScale = other.fillScale;
    constant1 = other.constant1;
    constant2 = other.constant2;
    readWeights = other.readWeights;
    writeWeights = other.writeWeights;
    discrete = other.discrete;
    for (int i = 0; i < other.inputNames.GetCount(); ++i)
        AddInputName(other.inputNames[i]->Text());
    for (int i = 0; i < other.outputNames.GetCount(); ++i)
        AddOutputName(other.outputNames[i]->Text());
}

void DorrelDescription::AddInputName(const wchar_t* name) {
    auto* s = new MyString(name);
    // A negative result means the list did not take the pointer, so it is freed here; otherwise
    // the list keeps it until ClearNames.
    if (inputNames.Add(s) < 0) delete s;
}

void DorrelDescription::AddOutputName(const wchar_t* name) {
    auto* s = new MyString(name);
    if (outputNames.Add(s) < 0) delete s;
}

void DorrelDescription::ClearNames() {
    inputNames.DeleteAll();
    outputNames.DeleteAll();
}

void DorrelDescription::WriteDescription(std::ostream& out) {
    out << "/*\n";
    DorrelTable().WriteKeyLines(*this, out, kEverySettingsVersion, masks::kSettingsBlockStyle);
    // The count must stand directly before its names, because the reader takes that many following
    // lines as names without looking for a keyword.
    out << "InputNumber\t" << inputNames.GetCount() << "\n";
    for (int i = 0; i < inputNames.GetCount(); ++i)
        out << '"' << platform::WideToUtf8(inputNames[i]->Text()) << "\"\n";
    out << "OutputNumber\t" << outputNames.GetCount() << "\n";
    for (int i = 0; i < outputNames.GetCount(); ++i)
        out << '"' << platform::WideToUtf8(outputNames[i]->Text()) << "\"\n";
    out << "NetworkEnd\n*/\n";
}

// Returns true when the keyword is known and reading may go on, even if the value was unusable. A
// count line also draws its name lines from the source, so the caller's next line is the one after
// them.
bool DorrelDescription::ReadDescriptionLine(const std::string& line, LineSource& lines) {
    const char* rest = nullptr;
    const std::string_view keyword = DorrelKeyword(line, &rest);
    if (keyword == "NetworkName") {
        std::wstring name;
        // Handled ahead of the table, so a line without quotes leaves the present name alone.
        if (QuotedName(line, name)) networkName.AssignWide(name.c_str());
        return true;
    }
    const bool inputs = keyword == "InputNumber";
    if (inputs || keyword == "OutputNumber") {
        int count = 0;
        // An unreadable count takes no names, and the line after it is then read as a keyword
        // line.
        if (!ParseSettingInt(rest, count)) return true;
        // A name is taken only from a line that is present.
        for (int i = 0; i < count && lines.Remain(); ++i) {
            std::wstring name;
            // A line without a quote still uses up one of the count: with a count of 2 and the
            // lines "a" and a bare b, only a is added.
            if (!QuotedName(lines.Next(), name)) continue;
            if (inputs)
                AddInputName(name.c_str());
            else
                AddOutputName(name.c_str());
        }
        return true;
    }
    return DorrelTable().ReadKeyLine(*this, line.c_str(), kEverySettingsVersion, nullptr, masks::kSettingsBlockStyle) !=
           SettingLineResult::NotMine;
}

void DorrelDescription::ReadDescription(std::string_view text) {
    // Names are replaced, while a setting that the text does not mention keeps its present value.
    // An empty text therefore leaves both lists empty and changes nothing else.
    ClearNames();
    LineSource lines(text);
    // The first line is dropped unread; in a written block it is the comment opener.
    lines.Next();
    std::string line = lines.Next();
    // Only one blank line is passed over here. A second one has no keyword and ends the reading.
    if (line.empty()) line = lines.Next();
    // Reading ends at a line of another keyword, or one without a word.
    while (ReadDescriptionLine(line, lines) && lines.Remain())
        line = lines.Next();
}

void DorrelDescription::SetImplementationText(const wchar_t* text) {
    implementationText.Empty();
    implementationText.AssignWide(text);
    // The UTF-8 copy is a temporary that lives until the call returns, which is long enough for
    // the view that LineSource keeps on it.
    ReadDescription(platform::WideToUtf8(implementationText.Text()));
}

}  // namespace dorrel
