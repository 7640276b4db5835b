// The graph plot's settings text, text block, XML section and
// specification listing. Each form writes the plot base part first, then
// the grid and appearance, fonts, axes and curves.
#include <climits>
#include <cwchar>
#include <istream>
#include <ostream>
#include <string>

#include "foundation/XMLFunctions.h"
#include "platform/app.h"
#include "platform/text.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotText.h"

namespace {

std::string Utf8(const wchar_t* text) { return platform::WideToUtf8(text ? text : L""); }

// The text between the first two double quotes; false without them.
bool Quoted(const std::string& line, std::string& out) {
    size_t open = line.find('"');
    if (open == std::string::npos) return false;
    size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return false;
    out = line.substr(open + 1, close - open - 1);
    return true;
}

// Heights of files before version 4 were stored larger by 13/10.
long long ConvertOldFontHeight(long long h) {
    long long magnitude = h < 0 ? -h : h;
    if (magnitude < 10) return 10;
    long long converted = magnitude * 10 / 13;
    if (converted < 10) converted = 10;
    return h < 0 ? -converted : converted;
}

// Reads "key value" lines one at a time: a line whose key is not the one
// expected leaves the field unchanged and is used up, unless it is handed
// back to be taken as the next key.
class KeyLines {
public:
    explicit KeyLines(std::istream& in) : in_(in) {}

    bool Next() {
        if (pending_) {
            pending_ = false;
            return true;
        }
        return ReadPlotLine(in_, line_, 8095);
    }
    void HandBack() { pending_ = true; }
    const std::string& Line() const { return line_; }
    std::string Key() const { return PlotLineWord(line_, 0); }
    std::string Value() const { return PlotLineWord(line_, 1); }

    template <class T>
    bool Int(const char* key, T& field) {
        if (!Next() || Key() != key) return false;
        long long v;
        int i = 0;
        unsigned int u = 0;
        if (ParsePlotInt(Value(), i)) v = i;
        else if (ParsePlotUnsigned(Value(), u)) v = u;
        else return false;
        field = static_cast<T>(v);
        return true;
    }
    bool Count(int& n) {
        if (!Next()) return false;
        return ParsePlotInt(Key(), n) && n >= 0;
    }

private:
    std::istream& in_;
    std::string line_;
    bool pending_ = false;
};

void Line(std::ostream& out, const char* key, long long value) {
    WritePlotLine(out, std::string(key) + "\t" + std::to_string(value));
}

}  // namespace

// ---- settings text ---------------------------------------------------------------------

int GraphPlot::WriteSettingsText(std::ostream& out, double version) {
    WritePlotLine(out, "GraphPlot");
    if (!Plot::WriteSettingsText(out, version)) return 0;
    Line(out, "DrawGrid", grid->GetDrawGrid());
    Line(out, "GridColor", grid->GetGridColor());
    Line(out, "XTicks", grid->GetXTicks());
    Line(out, "YTicks", grid->GetYTicks());
    Line(out, "ZTicks", grid->GetZTicks());
    Line(out, "PlotBGColor", plotBGColor);
    Line(out, "XLinear", GetXLinear());
    Line(out, "YLinear", GetYLinear());
    Line(out, "ZLinear", GetZLinear());
    Line(out, "ShowPlotTitle", showTitle);
    Line(out, "TitlePosition", titlePosition);
    Line(out, "ShowTitle", showTitle);
    WritePlotLine(out, "Title\t\"" + Utf8(title.GetString()) + "\"");
    Line(out, "TitleColor", titleColor);
    Line(out, "LabelColor", labelColor);
    Line(out, "ValuesColor", valuesColor);
    Line(out, "ShowXValues", showXValues);
    Line(out, "Use3DLook", grid->GetUse3DLook());
    struct Font {
        const LOGFONTW* font;
        const char* prefix;
    } fonts[] = {{&titleLogFont, "Title"}, {&valuesLogFont, "Values"}, {&labelLogFont, "Label"}};
    for (const Font& f : fonts) {
        std::string p(f.prefix);
        long long height = f.font->lfHeight;
        if (!(version > 3.6)) height = height * 13 / 10;
        Line(out, (p + "Height").c_str(), height);
        Line(out, (p + "PitchFamily").c_str(), f.font->lfPitchAndFamily);
        WritePlotLine(out, p + "FontName\t\"" + Utf8(f.font->lfFaceName) + "\"");
        Line(out, (p + "Weight").c_str(), f.font->lfWeight);
        Line(out, (p + "Italic").c_str(), f.font->lfItalic);
        Line(out, (p + "Underline").c_str(), f.font->lfUnderline);
        Line(out, (p + "StrikeOut").c_str(), f.font->lfStrikeOut);
    }
    Line(out, "SharedXAxis", sharedXAxis);
    Line(out, "SharedYAxis", sharedYAxis);
    Line(out, "SharedZAxis", sharedZAxis);
    WritePlotLine(out, std::to_string(xAxes.GetCount()));
    for (int i = 0; i < xAxes.GetCount(); ++i) xAxes[i]->WriteText(out);
    MyArray<Axis*> ys;
    for (int i = 0; i < curves.GetCount(); ++i)
        if (Axis* axis = AxisOfIndex(yAxes, i, sharedYAxis)) ys.Add(axis);
    WritePlotLine(out, std::to_string(ys.GetCount()));
    for (int i = 0; i < ys.GetCount(); ++i) ys[i]->WriteText(out);
    WritePlotLine(out, std::to_string(zAxes.GetCount()));
    for (int i = 0; i < zAxes.GetCount(); ++i) zAxes[i]->WriteText(out);
    WritePlotLine(out, std::to_string(curves.GetCount()));
    for (int i = 0; i < curves.GetCount(); ++i) curves[i]->WriteSettingsText(out, version);
    return 1;
}

int GraphPlot::ReadSettingsText(std::istream& in, double version) {
    if (!Plot::ReadSettingsText(in, version)) return 0;
    std::string rest;
    ReadPlotLine(in, rest);  // the end of the base part's last line
    DeleteAllCurves();
    DeleteAllAxes();
    RecreateFonts();
    KeyLines keys(in);
    int value = 0;
    unsigned int color = 0;
    if (keys.Int("DrawGrid", value)) grid->SetDrawGrid(value == 1 ? 1 : 0);
    if (keys.Int("GridColor", color)) grid->SetGridColor(color);
    if (keys.Int("XTicks", value)) grid->SetXTicks(value);
    if (keys.Int("YTicks", value)) grid->SetYTicks(value);
    if (keys.Int("ZTicks", value)) grid->SetZTicks(value);
    if (keys.Int("PlotBGColor", color)) SetPlotBGColor(color);
    int linear[3] = {1, 1, 1};
    keys.Int("XLinear", linear[0]);  // the axis blocks below decide
    keys.Int("YLinear", linear[1]);
    keys.Int("ZLinear", linear[2]);
    keys.Int("ShowPlotTitle", showTitle);
    keys.Int("TitlePosition", titlePosition);
    keys.Int("ShowTitle", showTitle);
    std::string text;
    if (keys.Next() && keys.Key() == "Title" && Quoted(keys.Line(), text))
        title.AssignWide(platform::Utf8ToWide(text).c_str());
    keys.Int("TitleColor", titleColor);
    keys.Int("LabelColor", labelColor);
    keys.Int("ValuesColor", valuesColor);
    keys.Int("ShowXValues", showXValues);
    if (keys.Next()) {
        if (keys.Key() == "Use3DLook") {
            int look = 0;
            ParsePlotInt(keys.Value(), look);
            grid->SetUse3DLook(version >= 4 ? look : 0);
        } else {
            keys.HandBack();  // no such line: this is the next key
        }
    }
    struct Font {
        LOGFONTW* font;
        const char* prefix;
    } fonts[] = {{&titleLogFont, "Title"}, {&valuesLogFont, "Values"}, {&labelLogFont, "Label"}};
    for (const Font& f : fonts) {
        std::string p(f.prefix);
        long long height = 0;
        if (keys.Int((p + "Height").c_str(), height)) {
            if (version < 4) height = ConvertOldFontHeight(height);
            if (height >= INT_MIN && height <= INT_MAX) f.font->lfHeight = static_cast<LONG>(height);
        }
        keys.Int((p + "PitchFamily").c_str(), f.font->lfPitchAndFamily);
        if (keys.Next() && keys.Key() == p + "FontName" && Quoted(keys.Line(), text)) {
            std::wstring face = platform::Utf8ToWide(text).substr(0, LF_FACESIZE - 1);
            std::wcscpy(f.font->lfFaceName, face.c_str());
        }
        keys.Int((p + "Weight").c_str(), f.font->lfWeight);
        keys.Int((p + "Italic").c_str(), f.font->lfItalic);
        keys.Int((p + "Underline").c_str(), f.font->lfUnderline);
        keys.Int((p + "StrikeOut").c_str(), f.font->lfStrikeOut);
    }
    keys.Int("SharedXAxis", sharedXAxis);
    stripChartMember = 0;
    stripChartShowTitle = 1;
    stripChartShowXValues = 1;
    stripChartPosition = 0;
    int shared = sharedYAxis;
    keys.Int("SharedYAxis", shared);
    if (shared == 0 || shared == 2) shared = 0;
    else if (shared == 1 || shared == 3) shared = 1;
    else shared = sharedYAxis;
    SetSharedYAxis(shared);
    keys.Int("SharedZAxis", sharedZAxis);
    int n = 0;
    if (keys.Count(n))
        for (int i = 0; i < n && in; ++i)
            if (Axis* x = GetOrCreateXAxis()) x->ReadText(in);
    if (keys.Count(n))
        for (int i = 0; i < n && in; ++i)
            if (Axis* y = AddYAxis()) y->ReadText(in);
    if (keys.Count(n))
        for (int i = 0; i < n && in; ++i)
            if (Axis* z = AddZAxis()) z->ReadText(in);
    if (keys.Count(n))
        for (int i = 0; i < n && in; ++i) {
            Curve* curve = NewCurve();
            curve->ReadSettingsText(manager, in);
            if (curves.Add(curve) < 0) delete curve;
        }
    RecreateFonts();
    return 1;
}

// ---- text block ------------------------------------------------------------------------

int GraphPlot::WriteText(std::ostream& out, double version) {
    WritePlotLine(out, "Begin GraphPlot");
    if (!Plot::WriteText(out, version)) return 0;
    Line(out, "UseLegenda", useLegenda);
    if (useLegenda && legenda) legenda->WriteText(out, version);
    Line(out, "StripChartDistribute", distributionState);
    WritePlotLine(out, "End GraphPlot");
    return 1;
}

int GraphPlot::ParseTextLine(std::istream& in, const std::string& line, double version) {
    std::string first = PlotLineWord(line, 0);
    int value = 0;
    if (first == "UseLegenda") {
        if (ParsePlotInt(PlotLineWord(line, 1), value)) useLegenda = value;
        UpdateLegenda();
        return 1;
    }
    if (first == "StripChartDistribute") {
        if (ParsePlotInt(PlotLineWord(line, 1), value)) distributionState = value;
        return 1;
    }
    if (first != "Begin") return 0;
    std::string block = PlotLineWord(line, 1);
    if (block == "BasePlot") return Plot::ReadText(in, "BasePlot", version);
    if (block == "GraphPlotLegenda") {
        UpdateLegenda();
        return legenda ? legenda->ReadText(in, "GraphPlotLegenda", version) : 0;
    }
    if (block == "StripChartLegendas") return 1;
    return 0;
}

int GraphPlot::ReadText(std::istream& in, const char* blockName, double version) {
    if (!blockName || std::string(blockName) != "GraphPlot") return 0;
    std::string line;
    if (!ReadPlotLine(in, line, 1023)) return 0;
    if (line.empty()) ReadPlotLine(in, line, 1023);
    while (ParseTextLine(in, line, version)) {
        if (!ReadPlotLine(in, line, 1023)) return 0;
    }
    if (PlotLineWord(line, 0) == "End" && PlotLineWord(line, 1) == "GraphPlot") return 1;
    return SkipToEndOfBlock(in, "GraphPlot");
}

// ---- XML -------------------------------------------------------------------------------

int GraphPlot::WriteXML(MyString& out, int& depth) {
    if (!Plot::WriteXML(out, depth)) return 0;
    AppendXmlStartTag(out, L"Grid", depth);
    AppendXmlBoolIntElement(out, L"DrawGrid", grid->GetDrawGrid(), depth);
    AppendXmlUnsignedElement(out, L"GridColor", grid->GetGridColor(), depth);
    AppendXmlIntElement(out, L"XTicks", grid->GetXTicks(), depth);
    AppendXmlIntElement(out, L"YTicks", grid->GetYTicks(), depth);
    AppendXmlIntElement(out, L"ZTicks", grid->GetZTicks(), depth);
    AppendXmlBoolIntElement(out, L"Use3DLook", grid->GetUse3DLook(), depth);
    AppendXmlEndTag(out, L"Grid", depth);
    AppendXmlUnsignedElement(out, L"PlotBGColor", plotBGColor, depth);
    AppendXmlBoolIntElement(out, L"ShowPlotTitle", showTitle, depth);
    AppendXmlIntElement(out, L"TitlePosition", titlePosition, depth);
    AppendXmlElement(out, L"PlotTitle", title.GetString(), depth, 0, 1);
    AppendXmlBoolIntElement(out, L"ShowXValues", showXValues, depth);
    AppendXmlStartTag(out, L"Fonts", depth);
    struct Font {
        const LOGFONTW* font;
        const wchar_t* name;
        COLORREF color;
    } fonts[] = {{&titleLogFont, L"TitleFont", titleColor},
                 {&labelLogFont, L"LabelFont", labelColor},
                 {&valuesLogFont, L"ValuesFont", valuesColor}};
    for (const Font& f : fonts) {
        AppendXmlStartTag(out, f.name, depth);
        AppendXmlElement(out, L"Name", f.font->lfFaceName, depth, 0, 1);
        AppendXmlIntElement(out, L"Height", f.font->lfHeight, depth);
        AppendXmlIntElement(out, L"PitchFamily", f.font->lfPitchAndFamily, depth);
        AppendXmlIntElement(out, L"Weight", f.font->lfWeight, depth);
        AppendXmlIntElement(out, L"Italic", f.font->lfItalic, depth);
        AppendXmlIntElement(out, L"UnderLine", f.font->lfUnderline, depth);
        AppendXmlIntElement(out, L"StrikeOut", f.font->lfStrikeOut, depth);
        AppendXmlUnsignedElement(out, L"Color", f.color, depth);
        AppendXmlEndTag(out, f.name, depth);
    }
    AppendXmlEndTag(out, L"Fonts", depth);
    AppendXmlBoolIntElement(out, L"SharedXAxis", sharedXAxis, depth);
    AppendXmlBoolIntElement(out, L"SharedYAxis", sharedYAxis, depth);
    AppendXmlBoolIntElement(out, L"SharedZAxis", sharedZAxis, depth);
    auto axes = [&](const wchar_t* name, const MyArray<Axis*>& list) {
        AppendXmlStartTag(out, name, depth);
        for (int i = 0; i < list.GetCount(); ++i) {
            AppendXmlStartTag(out, L"Axis", depth);
            list[i]->WriteXML(out, depth);
            AppendXmlEndTag(out, L"Axis", depth);
        }
        AppendXmlEndTag(out, name, depth);
    };
    axes(L"XAxes", xAxes);
    MyArray<Axis*> ys;
    for (int i = 0; i < curves.GetCount(); ++i)
        if (Axis* axis = AxisOfIndex(yAxes, i, sharedYAxis)) ys.Add(axis);
    axes(L"YAxes", ys);
    axes(L"ZAxes", zAxes);
    AppendXmlStartTag(out, L"Curves", depth);
    for (int i = 0; i < curves.GetCount(); ++i) {
        AppendXmlStartTag(out, L"Curve", depth);
        curves[i]->WriteXML(out, depth);
        AppendXmlEndTag(out, L"Curve", depth);
    }
    AppendXmlEndTag(out, L"Curves", depth);
    AppendXmlStartTag(out, L"Legenda", depth);
    AppendXmlBoolIntElement(out, L"ShowLegenda", useLegenda, depth);
    if (useLegenda && legenda) legenda->WriteXML(out, depth);
    AppendXmlEndTag(out, L"Legenda", depth);
    return 1;
}

int GraphPlot::ReadXML(XMLSection* section, double version) {
    if (!Plot::ReadXML(section, version)) return 0;
    DeleteAllCurves();
    DeleteAllAxes();
    if (!section) return 1;
    if (XMLSection* g = section->FindSection(L"Grid")) {
        int value = grid->GetDrawGrid();
        GetXmlChildBoolInt(g, L"DrawGrid", value);
        grid->SetDrawGrid(value);
        unsigned int color = grid->GetGridColor();
        GetXmlChildUnsigned(g, L"GridColor", color);
        grid->SetGridColor(color);
        value = grid->GetXTicks();
        GetXmlChildInt(g, L"XTicks", value);
        grid->SetXTicks(value);
        value = grid->GetYTicks();
        GetXmlChildInt(g, L"YTicks", value);
        grid->SetYTicks(value);
        value = grid->GetZTicks();
        GetXmlChildInt(g, L"ZTicks", value);
        grid->SetZTicks(value);
        value = grid->GetUse3DLook();
        GetXmlChildBoolInt(g, L"Use3DLook", value);
        grid->SetUse3DLook(value);
    }
    unsigned int background = plotBGColor;
    GetXmlChildUnsigned(section, L"PlotBGColor", background);
    SetPlotBGColor(background);
    GetXmlChildBoolInt(section, L"ShowPlotTitle", showTitle);
    GetXmlChildInt(section, L"TitlePosition", titlePosition);
    title.AssignWide(L"");
    GetXmlChildString(section, L"PlotTitle", title);
    GetXmlChildBoolInt(section, L"ShowXValues", showXValues);
    if (XMLSection* fonts = section->FindSection(L"Fonts")) {
        struct Font {
            LOGFONTW* font;
            const wchar_t* name;
            COLORREF* color;
        } list[] = {{&titleLogFont, L"TitleFont", &titleColor},
                    {&labelLogFont, L"LabelFont", &labelColor},
                    {&valuesLogFont, L"ValuesFont", &valuesColor}};
        for (const Font& f : list) {
            XMLSection* s = fonts->FindSection(f.name);
            if (!s) continue;
            MyString face;
            if (GetXmlChildString(s, L"Name", face)) {
                std::wstring name(face.GetString());
                std::wcscpy(f.font->lfFaceName, name.substr(0, LF_FACESIZE - 1).c_str());
            }
            int value = f.font->lfHeight;
            if (GetXmlChildInt(s, L"Height", value)) f.font->lfHeight = value;
            value = f.font->lfPitchAndFamily;
            if (GetXmlChildInt(s, L"PitchFamily", value)) f.font->lfPitchAndFamily = static_cast<BYTE>(value);
            value = f.font->lfWeight;
            if (GetXmlChildInt(s, L"Weight", value)) f.font->lfWeight = value;
            value = f.font->lfItalic;
            if (GetXmlChildInt(s, L"Italic", value)) f.font->lfItalic = static_cast<BYTE>(value);
            value = f.font->lfUnderline;
            if (GetXmlChildInt(s, L"UnderLine", value)) f.font->lfUnderline = static_cast<BYTE>(value);
            value = f.font->lfStrikeOut;
            if (GetXmlChildInt(s, L"StrikeOut", value)) f.font->lfStrikeOut = static_cast<BYTE>(value);
            unsigned int color = *f.color;
            if (GetXmlChildUnsigned(s, L"Color", color)) *f.color = color;
            f.font->lfQuality = 2;
        }
        verticalLabelLogFont = labelLogFont;
        verticalLabelLogFont.lfEscapement = verticalLabelLogFont.lfOrientation = 900;
        RecreateFonts();
    }
    GetXmlChildBoolInt(section, L"SharedXAxis", sharedXAxis);
    GetXmlChildBoolInt(section, L"SharedYAxis", sharedYAxis);
    GetXmlChildBoolInt(section, L"SharedZAxis", sharedZAxis);
    auto each = [&](const wchar_t* listName, auto make) {
        XMLSection* list = section->FindSection(listName);
        if (!list) return;
        int position = 0;
        while (XMLSection* a = list->GetNextSectionByName(L"Axis", position)) {
            ++position;
            if (Axis* axis = make()) axis->ReadXML(a);
        }
    };
    each(L"XAxes", [&] { return GetOrCreateXAxis(); });
    each(L"YAxes", [&] { return AddYAxis(); });
    each(L"ZAxes", [&] { return AddZAxis(); });
    if (XMLSection* list = section->FindSection(L"Curves")) {
        int position = 0;
        while (XMLSection* c = list->GetNextSectionByName(L"Curve", position)) {
            ++position;
            Curve* curve = NewCurve();
            curve->ReadXML(manager, c);
            if (curves.Add(curve) < 0) delete curve;
        }
    }
    if (XMLSection* legend = section->FindSection(L"Legenda")) {
        GetXmlChildBoolInt(legend, L"ShowLegenda", useLegenda);
        UpdateLegenda();
        if (useLegenda && legenda) legenda->ReadXML(legend);
    }
    return 1;
}

// ---- specification listing -----------------------------------------------------------

void GraphPlot::WriteSpecifications(MyArray<MyString*>& lines) {
    auto add = [&](const std::wstring& text) {
        MyString* line = new MyString(text.c_str());
        if (lines.Add(line) < 0) delete line;
    };
    add(L"GraphPlot Specifications");
    if (showTitle) add(std::wstring(L"Plot Title:\t\"") + (title.GetString() ? title.GetString() : L"") + L"\"");
    add(std::wstring(L"X Scaling:\t") + (GetXLinear() ? L"Linear" : L"Logarithmic"));
    add(std::wstring(L"Y Scaling:\t") + (GetYLinear() ? L"Linear" : L"Logarithmic"));
    add(sharedYAxis == 1 ? L"Shared Y-Axis:\tTRUE" : L"Shared Y-Axis:\tFALSE");
    add(L"");
    for (int i = 0; i < curves.GetCount(); ++i) {
        if (i > 0) add(L"");
        curves[i]->WriteSpecifications(lines, GetXAxis(i), GetYAxis(i));
    }
}
