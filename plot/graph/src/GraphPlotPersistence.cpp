// The graph plot's settings text, text block, XML section and
// specification listing. Each form writes the plot base part first, then
// the grid and appearance, fonts, axes and curves.
#include <array>
#include <climits>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>

#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/app.h"
#include "platform/text.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotText.h"

namespace {

// Heights of files before version 4 were stored larger by 13/10.
long long ConvertOldFontHeight(long long h) {
    // The size is worked out without its sign, so the division and the lower limit treat both
    // directions alike.
    long long magnitude = h < 0 ? -h : h;
    if (magnitude < 10) return 10;
    // The division truncates: 26 becomes 260 / 13 = 20, and -26 becomes -20 once the sign is back.
    // 12 comes to 9 here and is raised to 10 by the next step, so no converted size is below 10.
    long long converted = magnitude * 10 / 13;
    if (converted < 10) converted = 10;
    return h < 0 ? -converted : converted;
}

// The settings rows hand a value over as a double. Its fraction is dropped before the conversion,
// and a result that does not fit an int leaves the font with the height it had.
void StoreOldFontHeight(LOGFONTW& font, double height) {
    const long long converted = ConvertOldFontHeight(static_cast<long long>(height));
    if (converted >= INT_MIN && converted <= INT_MAX) font.lfHeight = static_cast<LONG>(converted);
}

// The first version whose files store font heights as they are (files up to
// 3.6 store them larger by 13/10); heights are read as they are from 4 on.
const double kUnscaledHeightsWritten = std::nextafter(3.6, 4.0);
// Between the two limits a height is written as it is but still converted on reading: 26 in a text
// of version 3.8 is read as 20.
constexpr double kUnscaledHeightsRead = 4.0;

// One of the plot's fonts with its colour, as its keys see it.
struct PlotFontSettings {
    // Both members are references to the plot's own fields, so a table that stores through this
    // struct changes the plot directly, and a copy of the struct still reaches the same fields. It
    // must not outlive the plot.
    LOGFONTW& font;
    COLORREF& color;
};

// The keys of one font in the settings text: its name's prefix and the key.
struct FontTextKeys {
    // Only pointers are held here, so the strings must stay alive as long as the form built from
    // them. The callers in this file pass literals, which last for the whole program.
    const char* height;
    const char* pitchFamily;
    const char* fontName;
    const char* weight;
    const char* italic;
    const char* underline;
    const char* strikeOut;
};

// The settings text's keys of a font.
class FontTextForm {
public:
    // The height takes the first three rows, which share one key and differ in their version
    // limits: up to 3.6 it is scaled both ways, between 3.6 and 4 only on reading, from 4 on not
    // at all. A height of 20 goes into a version 3.6 text as 20 * 13 / 10 = 26 and comes back as
    // 260 / 13 = 20. The colour has no row here, because the settings text keeps the font colours
    // among the appearance keys.
    explicit FontTextForm(const FontTextKeys& keys)
        : rows{{
              {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfHeight; }),
               .until = kUnscaledHeightsWritten,
               .text = SettingText::KeyLine,
               .textKey = keys.height,
               .store = SettingStore([](PlotFontSettings& f, double v) { StoreOldFontHeight(f.font, v); }),
               .load = SettingLoad([](const PlotFontSettings& f) { return f.font.lfHeight * 13LL / 10; })},
              {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfHeight; }),
               .since = kUnscaledHeightsWritten,
               .until = kUnscaledHeightsRead,
               .text = SettingText::KeyLine,
               .textKey = keys.height,
               .store = SettingStore([](PlotFontSettings& f, double v) { StoreOldFontHeight(f.font, v); })},
              {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfHeight; }),
               .since = kUnscaledHeightsRead,
               .text = SettingText::KeyLine,
               .textKey = keys.height},
              {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfPitchAndFamily; }),
               .text = SettingText::KeyLine,
               .textKey = keys.pitchFamily},
              {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfFaceName; }),
               .text = SettingText::KeyLine,
               .textKey = keys.fontName},
              {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfWeight; }),
               .text = SettingText::KeyLine,
               .textKey = keys.weight},
              {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfItalic; }),
               .text = SettingText::KeyLine,
               .textKey = keys.italic},
              {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfUnderline; }),
               .text = SettingText::KeyLine,
               .textKey = keys.underline},
              {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfStrikeOut; }),
               .text = SettingText::KeyLine,
               .textKey = keys.strikeOut},
          }} {
        // The rows go in by their order in the array, so the keys of a font have one fixed order
        // for the writer and the reader.
        for (const SettingRow& row : rows) table.Add(row);
    }
    // Without copies, and therefore without moves, the rows stay at one address for the whole life
    // of the form.
    FontTextForm(const FontTextForm&) = delete;
    FontTextForm& operator=(const FontTextForm&) = delete;

    const SettingsTable<PlotFontSettings>& Table() const { return table; }

private:
    // The rows are declared before the table, so they are built first and destroyed last. Keep
    // this order, because the constructor fills the table from them. The array's size must grow
    // with any row added above.
    const std::array<SettingRow, 9> rows;
    SettingsTable<PlotFontSettings> table;
};

const FontTextForm& TitleFontText() {
    // The form is built on the first call, once even if several threads arrive together, and the
    // reference returned stays valid from then on. It holds no plot data, so all plots can share
    // it.
    static const FontTextForm form({"TitleHeight", "TitlePitchFamily", "TitleFontName", "TitleWeight", "TitleItalic",
                                    "TitleUnderline", "TitleStrikeOut"});
    return form;
}

const FontTextForm& ValuesFontText() {
    static const FontTextForm form({"ValuesHeight", "ValuesPitchFamily", "ValuesFontName", "ValuesWeight",
                                    "ValuesItalic", "ValuesUnderline", "ValuesStrikeOut"});
    return form;
}

const FontTextForm& LabelFontText() {
    static const FontTextForm form({"LabelHeight", "LabelPitchFamily", "LabelFontName", "LabelWeight", "LabelItalic",
                                    "LabelUnderline", "LabelStrikeOut"});
    return form;
}

// The elements of a font's XML section.
const SettingsTable<PlotFontSettings>& FontXml() {
    // The font's colour is part of this section, unlike in the settings text. The height has a
    // single row with no version limits, so it passes through unscaled. The element names are part
    // of the file format, including the spelling UnderLine: a renamed element would no longer
    // match existing files.
    static const SettingRow rows[] = {
        {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfFaceName; }), .xmlName = L"Name"},
        {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfHeight; }), .xmlName = L"Height"},
        {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfPitchAndFamily; }), .xmlName = L"PitchFamily"},
        {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfWeight; }), .xmlName = L"Weight"},
        {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfItalic; }), .xmlName = L"Italic"},
        {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfUnderline; }), .xmlName = L"UnderLine"},
        {.value = SettingAt([](PlotFontSettings& f) { return &f.font.lfStrikeOut; }), .xmlName = L"StrikeOut"},
        {.value = SettingAt([](PlotFontSettings& f) { return &f.color; }), .xmlName = L"Color"},
    };
    static const SettingsTable<PlotFontSettings> table(rows);
    return table;
}

}  // namespace

// One table serves both forms: a row with a text key takes part in the settings text and a row
// with an XML name in the XML section. The functions capture nothing and get the plot as an
// argument, so the table is shared by all plots; the plot must have its grid by then. DrawGrid
// stores 1 only for exactly 1, and any other number turns the grid off.
const SettingsTable<GraphPlot>& GraphPlot::GridSettings() {
    // The grid's settings go through its setters (pens, counts of at least
    // one); its 3D look is read from the settings text further on.
    static const SettingRow rows[] = {
        {.kind = SettingKind::Flag,
         .text = SettingText::KeyLine,
         .textKey = "DrawGrid",
         .xmlName = L"DrawGrid",
         .store = SettingStore([](GraphPlot& g, double v) { g.grid->SetDrawGrid(v == 1 ? 1 : 0); }),
         .load = SettingLoad([](const GraphPlot& g) { return g.grid->GetDrawGrid(); })},
        {.text = SettingText::KeyLine,
         .textKey = "GridColor",
         .xmlName = L"GridColor",
         .store = SettingStore([](GraphPlot& g, double v) { g.grid->SetGridColor(static_cast<COLORREF>(v)); }),
         .load = SettingLoad([](const GraphPlot& g) { return g.grid->GetGridColor(); })},
        {.text = SettingText::KeyLine,
         .textKey = "XTicks",
         .xmlName = L"XTicks",
         .store = SettingStore([](GraphPlot& g, double v) { g.grid->SetXTicks(static_cast<int>(v)); }),
         .load = SettingLoad([](const GraphPlot& g) { return g.grid->GetXTicks(); })},
        {.text = SettingText::KeyLine,
         .textKey = "YTicks",
         .xmlName = L"YTicks",
         .store = SettingStore([](GraphPlot& g, double v) { g.grid->SetYTicks(static_cast<int>(v)); }),
         .load = SettingLoad([](const GraphPlot& g) { return g.grid->GetYTicks(); })},
        {.text = SettingText::KeyLine,
         .textKey = "ZTicks",
         .xmlName = L"ZTicks",
         .store = SettingStore([](GraphPlot& g, double v) { g.grid->SetZTicks(static_cast<int>(v)); }),
         .load = SettingLoad([](const GraphPlot& g) { return g.grid->GetZTicks(); })},
        {.kind = SettingKind::Flag,
         .xmlName = L"Use3DLook",
         .store = SettingStore([](GraphPlot& g, double v) { g.grid->SetUse3DLook(static_cast<int>(v)); }),
         .load = SettingLoad([](const GraphPlot& g) { return g.grid->GetUse3DLook(); })},
    };
    static const SettingsTable<GraphPlot> table(rows);
    return table;
}

// ShowPlotTitle and ShowTitle are two text keys for the same field, so a written text carries its
// value twice. The two rows for Use3DLook meet at version 4, which leaves one of them in force for
// a given version; the older one ignores the number it is given and stores 0.
const SettingsTable<GraphPlot>& GraphPlot::AppearanceSettings() {
    // The linear flags of the settings text are written for older readers
    // and read past: the axes' own blocks decide. The title and colours of
    // the XML form lie in its fonts' sections; a 3D look read from a
    // settings text before version 4 is off.
    static const SettingRow rows[] = {
        {.value = SettingField<&GraphPlot::plotBGColor>,
         .text = SettingText::KeyLine,
         .textKey = "PlotBGColor",
         .xmlName = L"PlotBGColor",
         .store = SettingStore([](GraphPlot& g, double v) { g.SetPlotBGColor(static_cast<COLORREF>(v)); })},
        {.text = SettingText::KeyLine,
         .textKey = "XLinear",
         .load = SettingLoad([](const GraphPlot& g) { return g.GetXLinear(); })},
        {.text = SettingText::KeyLine,
         .textKey = "YLinear",
         .load = SettingLoad([](const GraphPlot& g) { return g.GetYLinear(); })},
        {.text = SettingText::KeyLine,
         .textKey = "ZLinear",
         .load = SettingLoad([](const GraphPlot& g) { return g.GetZLinear(); })},
        {.value = SettingField<&GraphPlot::showTitle, GraphPlot>,
         .kind = SettingKind::Flag,
         .text = SettingText::KeyLine,
         .textKey = "ShowPlotTitle",
         .xmlName = L"ShowPlotTitle"},
        {.value = SettingField<&GraphPlot::titlePosition>,
         .text = SettingText::KeyLine,
         .textKey = "TitlePosition",
         .xmlName = L"TitlePosition"},
        {.value = SettingField<&GraphPlot::showTitle, GraphPlot>, .text = SettingText::KeyLine, .textKey = "ShowTitle"},
        {.value = SettingField<&GraphPlot::title, GraphPlot>,
         .text = SettingText::KeyLine,
         .textKey = "Title",
         .xmlName = L"PlotTitle",
         .resetWhenAbsent = true},
        {.value = SettingField<&GraphPlot::titleColor>, .text = SettingText::KeyLine, .textKey = "TitleColor"},
        {.value = SettingField<&GraphPlot::labelColor>, .text = SettingText::KeyLine, .textKey = "LabelColor"},
        {.value = SettingField<&GraphPlot::valuesColor>, .text = SettingText::KeyLine, .textKey = "ValuesColor"},
        {.value = SettingField<&GraphPlot::showXValues>,
         .kind = SettingKind::Flag,
         .text = SettingText::KeyLine,
         .textKey = "ShowXValues",
         .xmlName = L"ShowXValues"},
        {.since = kUnscaledHeightsRead,
         .text = SettingText::KeyLine,
         .textKey = "Use3DLook",
         .textOptional = true,
         .store = SettingStore([](GraphPlot& g, double v) { g.grid->SetUse3DLook(static_cast<int>(v)); }),
         .load = SettingLoad([](const GraphPlot& g) { return g.grid->GetUse3DLook(); })},
        {.until = kUnscaledHeightsRead,
         .text = SettingText::KeyLine,
         .textKey = "Use3DLook",
         .textOptional = true,
         .store = SettingStore([](GraphPlot& g, double) { g.grid->SetUse3DLook(0); }),
         .load = SettingLoad([](const GraphPlot& g) { return g.grid->GetUse3DLook(); })},
    };
    static const SettingsTable<GraphPlot> table(rows);
    return table;
}

// The shared Y axis has two rows because its two forms treat the number differently: the text row
// goes through the setter with its own mapping, while the XML row is a plain flag on the field.
const SettingsTable<GraphPlot>& GraphPlot::SharedAxesSettings() {
    // The settings text's shared Y axis reads 2 as 0 and 3 as 1 and keeps
    // its value for any other number.
    static const SettingRow rows[] = {
        {.value = SettingField<&GraphPlot::sharedXAxis>,
         .kind = SettingKind::Flag,
         .text = SettingText::KeyLine,
         .textKey = "SharedXAxis",
         .xmlName = L"SharedXAxis"},
        {.value = SettingField<&GraphPlot::sharedYAxis>,
         .text = SettingText::KeyLine,
         .textKey = "SharedYAxis",
         .store = SettingStore([](GraphPlot& g, double v) {
             // The number is compared as a double, so 3 gives 1 and 2 gives 0, while 7 or 1.5
             // matches nothing and yields the present value.
             const int shared = v == 0 || v == 2 ? 0 : v == 1 || v == 3 ? 1 : g.sharedYAxis;
             // The setter is called even when the value stays the same.
             g.SetSharedYAxis(shared);
         })},
        {.value = SettingField<&GraphPlot::sharedYAxis>, .kind = SettingKind::Flag, .xmlName = L"SharedYAxis"},
        {.value = SettingField<&GraphPlot::sharedZAxis>,
         .kind = SettingKind::Flag,
         .text = SettingText::KeyLine,
         .textKey = "SharedZAxis",
         .xmlName = L"SharedZAxis"},
    };
    static const SettingsTable<GraphPlot> table(rows);
    return table;
}

// ---- settings text ---------------------------------------------------------------------

int GraphPlot::WriteSettingsText(std::ostream& out, double version) {
    // The name line stands before the base part. ReadSettingsText starts with the base part and
    // does not look for this line itself.
    WritePlotLine(out, "GraphPlot");
    if (!Plot::WriteSettingsText(out, version)) return 0;
    // From here on the order is the format: grid, appearance, title font, values font, label font,
    // shared axes, then the counted axes and curves. ReadSettingsText goes through the same tables
    // in the same order, so a change to one method has to be made in the other as well.
    WritePlotKeyLines(out, GridSettings(), *this, version);
    WritePlotKeyLines(out, AppearanceSettings(), *this, version);
    // These structs only refer to the plot's fonts and colours, and the reader uses the same
    // construction to store into them.
    PlotFontSettings title{titleLogFont, titleColor}, values{valuesLogFont, valuesColor},
        label{labelLogFont, labelColor};
    WritePlotKeyLines(out, TitleFontText().Table(), title, version);
    WritePlotKeyLines(out, ValuesFontText().Table(), values, version);
    WritePlotKeyLines(out, LabelFontText().Table(), label, version);
    WritePlotKeyLines(out, SharedAxesSettings(), *this, version);
    // Each list is preceded by a line with its count, which the reader takes as the upper limit of
    // what it reads.
    WritePlotLine(out, std::to_string(xAxes.GetCount()));
    for (int i = 0; i < xAxes.GetCount(); ++i) xAxes[i]->WriteText(out);
    MyArray<Axis*> ys;
    // The Y axes are collected by curve and not by walking yAxes: there is one lookup for each
    // curve and curves without an axis are passed over. With three curves, one of them without an
    // axis, the count line says 2. The count has to come from this list, since yAxes may have a
    // different length.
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
    // If the base part does not read, the method leaves before anything is deleted, so the curves
    // and axes present are still there.
    if (!Plot::ReadSettingsText(in, version)) return 0;
    std::string rest;
    ReadPlotLine(in, rest);  // the end of the base part's last line
    // The records read below are added to the plot's lists, so the old curves and axes must go
    // first or the plot would hold both.
    DeleteAllCurves();
    DeleteAllAxes();
    RecreateFonts();
    // One line reader serves all the tables and the count lines after them, so its position and
    // current line carry over from one table to the next.
    PlotKeyLines keys(in);
    ReadPlotKeyLines(keys, GridSettings(), *this, version);
    ReadPlotKeyLines(keys, AppearanceSettings(), *this, version);
    PlotFontSettings title{titleLogFont, titleColor}, values{valuesLogFont, valuesColor},
        label{labelLogFont, labelColor};
    ReadPlotKeyLines(keys, TitleFontText().Table(), title, version);
    ReadPlotKeyLines(keys, ValuesFontText().Table(), values, version);
    ReadPlotKeyLines(keys, LabelFontText().Table(), label, version);
    // The strip chart fields have no keys in these tables. They are set to fixed values here, so
    // nothing from the plot's earlier state is left after a read.
    stripChartMember = 0;
    stripChartShowTitle = 1;
    stripChartShowXValues = 1;
    stripChartPosition = 0;
    ReadPlotKeyLines(keys, SharedAxesSettings(), *this, version);
    // A count reads no further than the text goes: one more axis or curve
    // is read only while the next line that is not empty can begin one (a
    // curve's reader may clear the stream's failure at its end, so the end
    // itself is asked for), so an overstated count eats neither the next
    // plot's lines nor what follows the plots. A count that does not read is
    // named, and the axes or curves present are read.
    auto begins = [&in](bool (*starts)(const std::string&)) {
        while (in && (in.peek() == '\r' || in.peek() == '\n')) in.get();
        // The peek is needed besides the stream's state, because a stream that has just delivered
        // its last character can still look good.
        if (!in || in.peek() == std::char_traits<char>::eof()) return false;
        // The line is only looked at: its start is remembered, and the stream is put back there so
        // that the axis or curve reader sees its own first line. This needs a stream that can
        // seek.
        const std::streampos at = in.tellg();
        std::string line;
        ReadPlotLine(in, line, 8095);
        // Reading a last line can leave the stream in a failed state, and a seek on a failed
        // stream does nothing, so the state is cleared first.
        in.clear();
        in.seekg(at);
        return starts(line);
    };
    // Reads a count line and then the records behind it, with one function to recognise the start
    // of a record and one to read it. If there is no further line, the list stays empty.
    auto records = [&](const wchar_t* what, bool (*starts)(const std::string&), const auto& read) {
        if (!keys.Next()) return;
        int n = 0;
        // A negative number is treated like one that does not read: it is noted, and then the
        // records are read for as long as they begin properly.
        const bool counted = ParsePlotInt(keys.Key(), n) && n >= 0;
        if (!counted) XmlValueProblems::NoteText(SettingValueError(what, platform::Utf8ToWide(keys.Line())));
        // The count is tested before the text is looked at. A count of 5 followed by two axes
        // stops after the second, a count of 1 followed by two reads one, and a count of 0 reads
        // none.
        for (int i = 0; (!counted || i < n) && begins(starts); ++i) read();
    };
    // The lists are read as they were written: X, Y and Z axes, then the curves. The shared axis
    // settings are already in place at this point.
    records(L"the number of X axes", &Axis::StartsText, [&] {
        if (Axis* x = GetOrCreateXAxis()) x->ReadText(in);
    });
    records(L"the number of Y axes", &Axis::StartsText, [&] {
        if (Axis* y = AddYAxis()) y->ReadText(in);
    });
    records(L"the number of Z axes", &Axis::StartsText, [&] {
        if (Axis* z = AddZAxis()) z->ReadText(in);
    });
    records(L"the number of curves", &Curve::StartsSettingsText, [&] {
        Curve* curve = NewCurve();
        curve->ReadSettingsText(manager, in);
        // A negative result means the list did not take the curve, so it still belongs to this
        // function and is deleted here. Otherwise the list keeps it.
        if (curves.Add(curve) < 0) delete curve;
    });
    // The font descriptions have changed since the first call, so the fonts are marked as not
    // prepared again and the next drawing makes them from the values just read.
    RecreateFonts();
    return 1;
}

// ---- text block ------------------------------------------------------------------------

int GraphPlot::WriteText(std::ostream& out, double version) {
    WritePlotLine(out, "Begin GraphPlot");
    if (!Plot::WriteText(out, version)) return 0;
    // This line must come before the legend's block: reading it runs UpdateLegenda, so the legend
    // is brought up to date before its own block is read.
    WritePlotLine(out, "UseLegenda\t" + std::to_string(useLegenda));
    if (useLegenda && legenda) legenda->WriteText(out, version);
    WritePlotLine(out, "StripChartDistribute\t" + std::to_string(distributionState));
    WritePlotLine(out, "End GraphPlot");
    return 1;
}

// Returns 1 if the line, or the nested block it opens, was dealt with and reading can go on. 0
// ends the loop in ReadText; it stands for the closing line as well as for an unknown line or a
// nested block that did not read.
int GraphPlot::ParseTextLine(std::istream& in, const std::string& line, double version) {
    std::string first = PlotLineWord(line, 0);
    int value = 0;
    // A value that does not read keeps the field and is noted.
    auto readInt = [&](const wchar_t* key, int& field) {
        const std::string text = PlotLineWord(line, 1);
        if (ParsePlotInt(text, value))
            field = value;
        else
            XmlValueProblems::NoteText(SettingValueError(key, platform::Utf8ToWide(text)));
    };
    if (first == "UseLegenda") {
        readInt(L"UseLegenda", useLegenda);
        // This runs even if the number did not read, so the legend matches whatever useLegenda now
        // holds.
        UpdateLegenda();
        return 1;
    }
    if (first == "StripChartDistribute") {
        readInt(L"StripChartDistribute", distributionState);
        return 1;
    }
    if (first != "Begin") return 0;
    std::string block = PlotLineWord(line, 1);
    // The opening line of a nested block has already been consumed, so its name is passed on to
    // the block's reader.
    if (block == "BasePlot") return Plot::ReadText(in, "BasePlot", version);
    if (block == "GraphPlotLegenda") {
        // The update gives the legend a chance to exist before its block is read. If there is
        // still none, 0 is returned and ReadText skips the rest of the plot's block.
        UpdateLegenda();
        return legenda ? legenda->ReadText(in, "GraphPlotLegenda", version) : 0;
    }
    if (block == "StripChartLegendas") return 1;
    return 0;
}

// The caller has consumed the opening line and passes the block's name; any other name is refused
// before the stream is touched. The method returns 0 when the text ends before the block does.
int GraphPlot::ReadText(std::istream& in, const char* blockName, double version) {
    if (!blockName || std::string(blockName) != "GraphPlot") return 0;
    std::string line;
    if (!ReadPlotLine(in, line, 1023)) return 0;
    // One empty line after the opening line is tolerated, but not a second: ParseTextLine returns
    // 0 for it.
    if (line.empty()) ReadPlotLine(in, line, 1023);
    while (ParseTextLine(in, line, version)) {
        if (!ReadPlotLine(in, line, 1023)) return 0;
    }
    // The loop stops with the line that was not handled still in hand. If it closes this block,
    // all is read; anything else is passed over up to the block's end, so that what follows the
    // plot can still be read.
    if (PlotLineWord(line, 0) == "End" && PlotLineWord(line, 1) == "GraphPlot") return 1;
    return SkipToEndOfBlock(in, "GraphPlot");
}

// ---- XML -------------------------------------------------------------------------------

int GraphPlot::WriteXML(MyString& out, int& depth) {
    if (!Plot::WriteXML(out, depth)) return 0;
    AppendXmlStartTag(out, L"Grid", depth);
    // The depth is passed by reference through all these calls, so each start tag needs its end
    // tag on every path, or the elements after it would be written at the wrong depth.
    GridSettings().WriteXml(*this, out, depth);
    AppendXmlEndTag(out, L"Grid", depth);
    AppearanceSettings().WriteXml(*this, out, depth);
    AppendXmlStartTag(out, L"Fonts", depth);
    const struct {
        PlotFontSettings font;
        const wchar_t* name;
    } fonts[] = {{{titleLogFont, titleColor}, L"TitleFont"},
                 {{labelLogFont, labelColor}, L"LabelFont"},
                 {{valuesLogFont, valuesColor}, L"ValuesFont"}};
    // The elements are copied because the array is const and the table is given a font that is
    // not. The copy holds references, so it is still the plot's own font that is written.
    for (auto f : fonts) {
        PlotFontSettings& font = f.font;
        AppendXmlStartTag(out, f.name, depth);
        FontXml().WriteXml(font, out, depth);
        AppendXmlEndTag(out, f.name, depth);
    }
    AppendXmlEndTag(out, L"Fonts", depth);
    SharedAxesSettings().WriteXml(*this, out, depth);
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
    // As in the settings text, the Y axes written are those found through the curves, so an axis
    // in yAxes that no curve leads to is left out.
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
    // The flag is written even when the legend is off, so that reading the section can switch it
    // off too.
    AppendXmlBoolIntElement(out, L"ShowLegenda", useLegenda, depth);
    if (useLegenda && legenda) legenda->WriteXML(out, depth);
    AppendXmlEndTag(out, L"Legenda", depth);
    return 1;
}

// Sections are found by name, and one that is missing leaves its settings as they are. Curves and
// axes are different: the old ones are deleted first, so a missing list leaves the plot with none.
// If the base part accepts a null section, the plot is emptied and the read counts as done.
int GraphPlot::ReadXML(XMLSection* section, double version) {
    if (!Plot::ReadXML(section, version)) return 0;
    DeleteAllCurves();
    DeleteAllAxes();
    if (!section) return 1;
    if (XMLSection* g = section->FindSection(L"Grid")) GridSettings().ReadXml(*this, g);
    AppearanceSettings().ReadXml(*this, section);
    SetPlotBGColor(plotBGColor);  // the frame follows the grid's colour
    if (XMLSection* fonts = section->FindSection(L"Fonts")) {
        const struct {
            PlotFontSettings font;
            const wchar_t* name;
        } list[] = {{{titleLogFont, titleColor}, L"TitleFont"},
                    {{labelLogFont, labelColor}, L"LabelFont"},
                    {{valuesLogFont, valuesColor}, L"ValuesFont"}};
        // The copied element refers to the plot's own font and colour, so storing into it changes
        // the plot.
        for (auto f : list) {
            XMLSection* s = fonts->FindSection(f.name);
            if (!s) continue;
            PlotFontSettings& font = f.font;
            FontXml().ReadXml(font, s);
            // The quality is not part of the section, so it gets the same value that
            // ReadFontDefaultSettings sets.
            font.font.lfQuality = 2;
        }
        // The vertical label font is the label font turned by 90 degrees; the angles are in tenths
        // of a degree, hence 900. The copy must follow the loop, or it would take over the label
        // font from before the read.
        verticalLabelLogFont = labelLogFont;
        verticalLabelLogFont.lfEscapement = verticalLabelLogFont.lfOrientation = 900;
        RecreateFonts();
    }
    SharedAxesSettings().ReadXml(*this, section);
    auto each = [&](const wchar_t* listName, auto make) {
        XMLSection* list = section->FindSection(listName);
        if (!list) return;
        int position = 0;
        while (XMLSection* a = list->GetNextSectionByName(L"Axis", position)) {
            // Stepping past the section just found keeps the search from returning it again. This
            // happens before the axis is made, so the loop moves on even if no axis comes back.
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
        // The legend is updated from the flag just read before its section is used, since a plot
        // whose legend was off may have had no legend object.
        UpdateLegenda();
        if (useLegenda && legenda) legenda->ReadXML(legend);
    }
    return 1;
}

// ---- specification listing -----------------------------------------------------------

void GraphPlot::WriteSpecifications(MyArray<MyString*>& lines) {
    // Each line is allocated here and then belongs to the caller's array; a line that the array
    // refuses is deleted at once.
    auto add = [&](const std::wstring& text) {
        MyString* line = new MyString(text.c_str());
        if (lines.Add(line) < 0) delete line;
    };
    add(L"GraphPlot Specifications");
    // A title without a string is listed as an empty pair of quotes. The line is left out only
    // when the title is not shown.
    if (showTitle) add(std::wstring(L"Plot Title:\t\"") + (title.GetString() ? title.GetString() : L"") + L"\"");
    add(std::wstring(L"X Scaling:\t") + (GetXLinear() ? L"Linear" : L"Logarithmic"));
    add(std::wstring(L"Y Scaling:\t") + (GetYLinear() ? L"Linear" : L"Logarithmic"));
    add(sharedYAxis == 1 ? L"Shared Y-Axis:\tTRUE" : L"Shared Y-Axis:\tFALSE");
    add(L"");
    for (int i = 0; i < curves.GetCount(); ++i) {
        // The empty line separates the curves, so three curves have two such lines between them,
        // and the one before the first curve comes from the header above.
        if (i > 0) add(L"");
        curves[i]->WriteSpecifications(lines, GetXAxis(i), GetYAxis(i));
    }
}
