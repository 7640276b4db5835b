// The curve's settings in the text block and the XML elements of plot
// specifications, and the copy of settings between curves.
#include <istream>
#include <ostream>
#include <string>

#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/text.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/PlotText.h"

namespace {

// The tick style's code in the settings text.
constexpr int kToText[12] = {0, 1, 8, 2, 9, 3, 6, 7, 4, 10, 11, 5};
constexpr int kFromText[12] = {0, 1, 3, 5, 8, 11, 6, 7, 2, 4, 9, 10};
constexpr size_t kLineLimit = 2047;

std::string NameOf(const CurveData* data) {
    MyString name;
    if (data) data->GetName(name);
    return platform::WideToUtf8(name.GetString() ? name.GetString() : L"");
}

// The variable name of a "TRUE" line's rest: between the first two quotes,
// or without quotes the text with leading tabs and blanks skipped. False
// when there is an opening quote only.
bool NameFromRest(const std::string& rest, std::string& name) {
    size_t open = rest.find('"');
    if (open == std::string::npos) {
        size_t start = rest.find_first_not_of(" \t");
        name = start == std::string::npos ? std::string() : rest.substr(start);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        return true;
    }
    size_t close = rest.find('"', open + 1);
    if (close == std::string::npos) return false;
    name = rest.substr(open + 1, close - open - 1);
    return true;
}

}  // namespace

int Curve::TickStyleToTextCode(int style) { return style >= 0 && style <= 11 ? kToText[style] : 5; }

int Curve::TextCodeToTickStyle(int code) { return code >= 0 && code <= 11 ? kFromText[code] : 11; }

const SettingsTable<Curve>& Curve::HeadSettings() {
    // The line style is 0 to 5 in the settings text and 1 to 5 then 0 in
    // the XML form, where a missing one reads as 1 (a solid line); the XML
    // tick style is the style plus one, where a missing one reads as 0 (no
    // symbol). A number out of range keeps the style.
    static const SettingRow rows[] = {
        {.value = SettingField<&Curve::lineColor>,
         .text = SettingText::KeyLine,
         .textKey = "LineColor",
         .xmlName = L"LineColor"},
        {.value = SettingField<&Curve::lineStyle>,
         .text = SettingText::KeyLine,
         .textKey = "LineStyle",
         .store = SettingStore([](Curve& c, double v) { c.lineStyle = v >= 0 && v <= 5 ? static_cast<int>(v) : 0; }),
         .load = SettingLoad([](const Curve& c) { return c.lineStyle >= 0 && c.lineStyle <= 5 ? c.lineStyle : 0; })},
        {.value = SettingField<&Curve::lineStyle>,
         .xmlName = L"LineStyle",
         .resetWhenAbsent = true,
         .absentValue = 1,
         .store = SettingStore([](Curve& c, double v) {
             if (v >= 0 && v <= 5) c.lineStyle = v == 0 ? 5 : static_cast<int>(v) - 1;
         }),
         .load = SettingLoad(
             [](const Curve& c) { return c.lineStyle >= 0 && c.lineStyle <= 5 ? (c.lineStyle + 1) % 6 : 1; })},
        {.value = SettingField<&Curve::tickColor>,
         .text = SettingText::KeyLine,
         .textKey = "TickColor",
         .xmlName = L"TickColor"},
        {.value = SettingField<&Curve::tickStyle>,
         .xmlName = L"TickStyle",
         .resetWhenAbsent = true,
         .absentValue = 0,
         .store = SettingStore(
             [](Curve& c, double v) { c.tickStyle = v >= 1 && v <= 11 ? static_cast<int>(v) - 1 : 11; }),
         .load = SettingLoad(
             [](const Curve& c) { return c.tickStyle >= 0 && c.tickStyle <= 11 ? (c.tickStyle + 1) % 12 : 0; })},
    };
    static const SettingsTable<Curve> table(rows);
    return table;
}

const SettingsTable<Curve>& Curve::TailSettings() {
    // The settings text stores the units' flags of the curve's variables
    // from version 3.1 on, each while the curve has the variable; they are
    // read into the curve and given to the variables once bound. Files
    // before 3.2 may hold the pixel threshold on a line of its own.
    static const SettingRow rows[] = {
        {.value = SettingField<&Curve::visible>, .kind = SettingKind::Flag, .xmlName = L"CurveVisible"},
        {.value = SettingField<&Curve::pixelThreshold>, .lineKey = "PixelThreshold", .xmlName = L"PixelThresshold"},
        {.value = SettingField<&Curve::lineThickness>,
         .text = SettingText::KeyLine,
         .textKey = "LineThickness",
         .xmlName = L"LineThickness"},
        {.value = SettingField<&Curve::lineOrder>,
         .text = SettingText::KeyLine,
         .textKey = "LineOrder",
         .xmlName = L"LineOrder"},
        {.value = SettingField<&Curve::showYValues>,
         .kind = SettingKind::Flag,
         .text = SettingText::KeyLine,
         .textKey = "ShowYValues",
         .xmlName = L"ShowYValues"},
        {.value = SettingAt([](Curve& c) { return c.xData ? &c.showXUnit : nullptr; }),
         .since = 3.1,
         .text = SettingText::KeyLine,
         .textKey = "ShowXUnit",
         .store = SettingStore([](Curve& c, double v) { c.showXUnit = static_cast<int>(v); }),
         .load = SettingLoad([](const Curve& c) { return c.xData->GetShowUnit(); })},
        {.value = SettingAt([](Curve& c) { return c.yData ? &c.showYUnit : nullptr; }),
         .since = 3.1,
         .text = SettingText::KeyLine,
         .textKey = "ShowYUnit",
         .store = SettingStore([](Curve& c, double v) { c.showYUnit = static_cast<int>(v); }),
         .load = SettingLoad([](const Curve& c) { return c.yData->GetShowUnit(); })},
        {.value = SettingAt([](Curve& c) { return c.zData ? &c.showZUnit : nullptr; }),
         .since = 3.1,
         .text = SettingText::KeyLine,
         .textKey = "ShowZUnit",
         .store = SettingStore([](Curve& c, double v) { c.showZUnit = static_cast<int>(v); }),
         .load = SettingLoad([](const Curve& c) { return c.zData->GetShowUnit(); })},
    };
    static const SettingsTable<Curve> table(rows);
    return table;
}

void Curve::WriteSettingsText(std::ostream& out, double version) {
    WritePlotKeyLines(out, HeadSettings(), *this, version);
    // The tick style's line carries the pixel threshold after 3.1.
    std::string tick = "TickStyle\t" + std::to_string(TickStyleToTextCode(tickStyle));
    if (version > 3.1) tick += "\t" + std::to_string(pixelThreshold);
    WritePlotLine(out, tick);
    WritePlotKeyLines(out, TailSettings(), *this, version);
    for (const CurveData* data : {xData, yData, zData})
        WritePlotLine(out, data ? "TRUE\t\"" + NameOf(data) + "\"" : std::string("FALSE"));
}

int Curve::ParseSettingsLine(const char* line) {
    if (!line) return 0;
    // A key's line whose number does not read is taken all the same: the
    // field keeps its value, the value is noted for the reader's caller, and
    // the keys and the variable lines after it are read (were it to end the
    // keys, it would be taken for the X variable's line and the curve would
    // lose its variables).
    std::string text(line);
    if (PlotLineWord(text, 0) == "TickStyle") {
        int code = 0, threshold = 0;
        const std::string codeText = PlotLineWord(text, 1), thresholdText = PlotLineWord(text, 2);
        if (ParsePlotInt(codeText, code))
            tickStyle = TextCodeToTickStyle(code);
        else
            XmlValueProblems::NoteText(SettingValueError(L"TickStyle", platform::Utf8ToWide(codeText)));
        if (ParsePlotInt(thresholdText, threshold))
            pixelThreshold = threshold;
        else if (!thresholdText.empty())
            XmlValueProblems::NoteText(SettingValueError(L"TickStyle", platform::Utf8ToWide(thresholdText)));
        return 1;
    }
    for (const SettingsTable<Curve>* table : {&HeadSettings(), &TailSettings()}) {
        std::wstring error;
        switch (table->ReadKeyLine(*this, line, kEverySettingsVersion, &error, kPlotTextStyle)) {
            case SettingLineResult::Read: return 1;
            case SettingLineResult::Bad: XmlValueProblems::NoteText(error); return 1;
            case SettingLineResult::NotMine: break;
        }
    }
    return TailSettings().ReadOldLine(*this, line) == SettingLineResult::Read ? 1 : 0;
}

bool Curve::StartsSettingsText(const std::string& line) {
    const std::string key = PlotLineWord(line, 0);
    if (key == "TRUE" || key == "FALSE" || key == "TickStyle") return true;
    for (const SettingsTable<Curve>* table : {&HeadSettings(), &TailSettings()})
        for (const SettingRow* row : *table)
            if ((row->textKey && key == row->textKey) || (row->lineKey && key == row->lineKey)) return true;
    return false;
}

namespace {

// Where the stream stands, or -1 once it has failed or ended (asking an
// ended stream would fail it).
std::streampos Here(std::istream& in) { return in.good() ? in.tellg() : std::streampos(-1); }

// Puts the stream back where it stood, so the next reader reads from there.
void GoBack(std::istream& in, std::streampos at) {
    if (at == std::streampos(-1)) return;
    in.clear();
    in.seekg(at);
}

bool IsVariableLine(const std::string& line) {
    const std::string word = PlotLineWord(line, 0);
    return word == "TRUE" || word == "FALSE";
}

}  // namespace

void Curve::ReadSettingsText(PlotManager* manager, std::istream& in) {
    std::string line;
    std::streampos start = Here(in);
    ReadPlotLine(in, line, kLineLimit);
    if (line.empty()) {
        start = Here(in);
        ReadPlotLine(in, line, kLineLimit);
    }
    showXUnit = showYUnit = showZUnit = 1;
    pixelThreshold = 1;
    while (ParseSettingsLine(line.c_str())) {
        start = Here(in);
        if (!ReadPlotLine(in, line, kLineLimit)) {
            line.clear();
            start = std::streampos(-1);
            break;
        }
    }
    RebuildPens();
    // The curve's lines end before its variable lines (the text ends early):
    // the line that is none is left for the next reader.
    const bool variables = IsVariableLine(line);
    if (!variables) GoBack(in, start);
    std::string name;
    if (PlotLineWord(line, 0) == "TRUE") {
        bool quoted = line.find('"') != std::string::npos;
        bool found = quoted ? NameFromRest(line, name) : NameFromRest(line.size() > 4 ? line.substr(4) : "", name);
        if (found) SetXVariable(manager, platform::Utf8ToWide(name).c_str(), nullptr, 1.0);
    }
    auto bindNext = [&](void (Curve::*bind)(PlotManager*, const wchar_t*, double*, const UnitConversion&)) {
        if (!variables) return;
        const std::streampos before = Here(in);
        const std::string word = ReadPlotWord(in);
        if (word != "TRUE") {
            if (word != "FALSE") GoBack(in, before);
            return;
        }
        std::string rest;
        ReadPlotLine(in, rest, kLineLimit);
        if (NameFromRest(rest, name)) (this->*bind)(manager, platform::Utf8ToWide(name).c_str(), nullptr, 1.0);
    };
    bindNext(&Curve::SetYVariable);
    bindNext(&Curve::SetZVariable);
    if (xData) xData->SetShowUnit(showXUnit);
    if (yData) yData->SetShowUnit(showYUnit);
    if (zData) zData->SetShowUnit(showZUnit);
}

int Curve::WriteXML(MyString& out, int& depth) {
    HeadSettings().WriteXml(*this, out, depth);
    TailSettings().WriteXml(*this, out, depth);
    const wchar_t* sections[3] = {L"XCurveData", L"YCurveData", L"ZCurveData"};
    CurveData* data[3] = {xData, yData, zData};
    for (int i = 0; i < 3; ++i) {
        if (!data[i]) continue;
        AppendXmlStartTag(out, sections[i], depth);
        AppendXmlBoolIntElement(out, L"ShowUnit", data[i]->GetShowUnit(), depth);
        MyString name;
        data[i]->GetName(name);
        AppendXmlElement(out, L"VarName", name.GetString(), depth, 0, 1);
        AppendXmlEndTag(out, sections[i], depth);
    }
    return 1;
}

int Curve::ReadXML(PlotManager* manager, XMLSection* section) {
    showXUnit = showYUnit = showZUnit = 1;
    pixelThreshold = 1;
    if (!section) return 1;
    HeadSettings().ReadXml(*this, section);
    TailSettings().ReadXml(*this, section);
    RebuildPens();
    const wchar_t* sections[3] = {L"XCurveData", L"YCurveData", L"ZCurveData"};
    void (Curve::*binds[3])(PlotManager*, const wchar_t*, double*, const UnitConversion&) = {
        &Curve::SetXVariable, &Curve::SetYVariable, &Curve::SetZVariable};
    int* flags[3] = {&showXUnit, &showYUnit, &showZUnit};
    for (int i = 0; i < 3; ++i) {
        XMLSection* data = section->FindSection(sections[i]);
        if (!data) continue;
        MyString name;
        GetXmlChildString(data, L"VarName", name);
        (this->*binds[i])(manager, name.GetString() ? name.GetString() : L"", nullptr, 1.0);
        GetXmlChildBoolInt(data, L"ShowUnit", *flags[i]);
        CurveData* bound = i == 0 ? xData : i == 1 ? yData : zData;
        if (bound) bound->SetShowUnit(*flags[i]);
    }
    return 1;
}

void Curve::CopySettings(const Curve& other) {
    lineColor = other.lineColor;
    fadeColor = other.fadeColor;
    lineStyle = other.lineStyle;
    tickColor = other.tickColor;
    tickStyle = other.tickStyle;
    pixelThreshold = other.pixelThreshold;
    lineThickness = other.lineThickness;
    lineOrder = other.lineOrder;
    visible = other.visible;
    RebuildPens();
}
