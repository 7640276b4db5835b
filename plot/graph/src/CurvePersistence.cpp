// The curve's settings in the text block and the XML elements of plot
// specifications, and the copy of settings between curves.
#include <istream>
#include <ostream>
#include <string>

#include "foundation/XMLFunctions.h"
#include "platform/text.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/PlotText.h"

namespace {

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

void Curve::WriteSettingsText(std::ostream& out, double version) {
    auto line = [&](const char* key, long long value) { WritePlotLine(out, std::string(key) + "\t" + std::to_string(value)); };
    line("LineColor", lineColor);
    line("LineStyle", lineStyle >= 0 && lineStyle <= 5 ? lineStyle : 0);
    line("TickColor", tickColor);
    std::string tick = "TickStyle\t" + std::to_string(TickStyleToTextCode(tickStyle));
    if (version > 3.1) tick += "\t" + std::to_string(pixelThreshold);
    WritePlotLine(out, tick);
    line("LineThickness", lineThickness);
    line("LineOrder", lineOrder);
    line("ShowYValues", showYValues);
    if (version >= 3.1) {
        if (xData) line("ShowXUnit", xData->GetShowUnit());
        if (yData) line("ShowYUnit", yData->GetShowUnit());
        if (zData) line("ShowZUnit", zData->GetShowUnit());
    }
    for (const CurveData* data : {xData, yData, zData})
        WritePlotLine(out, data ? "TRUE\t\"" + NameOf(data) + "\"" : std::string("FALSE"));
}

int Curve::ParseSettingsLine(const char* line) {
    if (!line) return 0;
    static const char* const keys[] = {"LineColor",   "LineStyle", "TickColor", "TickStyle",
                                       "LineThickness", "PixelThreshold", "LineOrder", "ShowYValues",
                                       "ShowXUnit",   "ShowYUnit", "ShowZUnit"};
    std::string text(line);
    std::string first = PlotLineWord(text, 0);
    int key = -1;
    for (int i = 0; i < 11 && key < 0; ++i)
        if (first == keys[i]) key = i;
    if (key < 0) return 0;
    // A damaged number is no number: the field keeps its value.
    int value = 0, third = 0;
    std::string number = PlotLineWord(text, 1);
    unsigned int color = 0;
    if (key == 0 || key == 2) {
        if (!ParsePlotUnsigned(number, color)) {
            if (!ParsePlotInt(number, value)) return 0;
            color = static_cast<unsigned int>(value);
        }
        value = static_cast<int>(color);
    } else if (!ParsePlotInt(number, value)) {
        return 0;
    }
    switch (key) {
        case 0: lineColor = static_cast<COLORREF>(value); break;
        case 1: lineStyle = value >= 0 && value <= 5 ? value : 0; break;
        case 2: tickColor = static_cast<COLORREF>(value); break;
        case 3:
            tickStyle = TextCodeToTickStyle(value);
            if (ParsePlotInt(PlotLineWord(text, 2), third)) pixelThreshold = third;
            break;
        case 4: lineThickness = value; break;
        case 5: pixelThreshold = value; break;
        case 6: lineOrder = value; break;
        case 7: showYValues = value; break;
        case 8: showXUnit = value; break;
        case 9: showYUnit = value; break;
        case 10: showZUnit = value; break;
    }
    return 1;
}

void Curve::ReadSettingsText(PlotManager* manager, std::istream& in) {
    std::string line;
    ReadPlotLine(in, line, kLineLimit);
    if (line.empty()) ReadPlotLine(in, line, kLineLimit);
    showXUnit = showYUnit = showZUnit = 1;
    pixelThreshold = 1;
    while (ParseSettingsLine(line.c_str())) {
        if (!ReadPlotLine(in, line, kLineLimit)) {
            line.clear();
            break;
        }
    }
    RebuildPens();
    std::string name;
    if (PlotLineWord(line, 0) == "TRUE") {
        bool quoted = line.find('"') != std::string::npos;
        bool found = quoted ? NameFromRest(line, name) : NameFromRest(line.size() > 4 ? line.substr(4) : "", name);
        if (found) SetXVariable(manager, platform::Utf8ToWide(name).c_str(), nullptr, 1.0);
    }
    auto bindNext = [&](void (Curve::*bind)(PlotManager*, const wchar_t*, double*, double)) {
        if (ReadPlotWord(in) != "TRUE") return;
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
    AppendXmlUnsignedElement(out, L"LineColor", lineColor, depth);
    AppendXmlIntElement(out, L"LineStyle", lineStyle >= 0 && lineStyle <= 5 ? (lineStyle + 1) % 6 : 1, depth);
    AppendXmlUnsignedElement(out, L"TickColor", tickColor, depth);
    AppendXmlIntElement(out, L"TickStyle", tickStyle >= 0 && tickStyle <= 11 ? (tickStyle + 1) % 12 : 0, depth);
    AppendXmlBoolIntElement(out, L"CurveVisible", visible, depth);
    AppendXmlIntElement(out, L"PixelThresshold", pixelThreshold, depth);
    AppendXmlIntElement(out, L"LineThickness", lineThickness, depth);
    AppendXmlIntElement(out, L"LineOrder", lineOrder, depth);
    AppendXmlBoolIntElement(out, L"ShowYValues", showYValues, depth);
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
    unsigned int color = lineColor;
    if (GetXmlChildUnsigned(section, L"LineColor", color)) lineColor = color;
    int code = 1;
    GetXmlChildInt(section, L"LineStyle", code);
    if (code >= 0 && code <= 5) lineStyle = code == 0 ? 5 : code - 1;
    color = tickColor;
    if (GetXmlChildUnsigned(section, L"TickColor", color)) tickColor = color;
    code = 0;
    GetXmlChildInt(section, L"TickStyle", code);
    tickStyle = code >= 1 && code <= 11 ? code - 1 : 11;
    GetXmlChildBoolInt(section, L"CurveVisible", visible);
    GetXmlChildInt(section, L"PixelThresshold", pixelThreshold);
    GetXmlChildInt(section, L"LineThickness", lineThickness);
    GetXmlChildInt(section, L"LineOrder", lineOrder);
    GetXmlChildBoolInt(section, L"ShowYValues", showYValues);
    RebuildPens();
    const wchar_t* sections[3] = {L"XCurveData", L"YCurveData", L"ZCurveData"};
    void (Curve::*binds[3])(PlotManager*, const wchar_t*, double*, double) = {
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
