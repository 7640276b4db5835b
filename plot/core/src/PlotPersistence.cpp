// The base part of a plot's settings text, text block and XML section.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLValueProblems.h"
#include "foundation/XMLTree.h"
#include "plot/Plot.h"
#include "plot/PlotText.h"

// One table serves all plots and is built on the first call. The rows are static as well, so they
// last as long as the table made from them. Their order is also the order in which
// ReadSettingsText expects the keys.
const SettingsTable<Plot>& Plot::Settings() {
    // A plot stored without an id (or with -1) gets a window of its own.
    static const SettingRow rows[] = {
        {.value = SettingField<&Plot::plotId>,
         .xmlName = L"PlotId",
         .resetWhenAbsent = true,
         .absentValue = -1,
         .store = SettingStore([](Plot& p, double v) {
             const int id = static_cast<int>(v);
             // A stored id is kept twice, in plotId and in loadedId. With -1, neither is touched
             // here, and only a plot that has a manager and is not an inner plot takes a panel.
             if (id != -1) {
                 p.plotId = id;
                 p.loadedId = id;
             } else if (!p.IsInnerPlot() && p.manager) {
                 p.TakeOwnPanel();
             }
         })},
        {.value = SettingField<&Plot::useWindowsDefaultColors>,
         .kind = SettingKind::Flag,
         .text = SettingText::KeyLine,
         .textKey = "UseWindowsDefaultColors",
         .xmlName = L"UseWindowsBGColor"},
        {.value = SettingField<&Plot::bgColor>, .text = SettingText::KeyLine, .textKey = "BGColor", .xmlName = L"BGColor"},
        {.value = SettingField<&Plot::visible>, .kind = SettingKind::Flag, .xmlName = L"PlotIsVisible"},
    };
    static const SettingsTable<Plot> table(rows);
    return table;
}

int Plot::WriteSettingsText(std::ostream& out, double version) {
    WritePlotKeyLines(out, Settings(), *this, version);
    return 1;
}

int Plot::ReadSettingsText(std::istream& in, double version) {
    // The keys come as words, each one optional: a word that is not a key's
    // is the next key's. The last key's value ends the read; the rest of its
    // line is the caller's.
    std::vector<const SettingRow*> keys;
    for (const SettingRow* row : Settings())
        if (row->text == SettingText::KeyLine && row->ExistsAt(version)) keys.push_back(row);
    std::string word = ReadPlotWord(in);
    for (size_t i = 0; i < keys.size(); ++i) {
        // A key that doesn't match keeps the word for the next key. For "BGColor 123" the first
        // key, UseWindowsDefaultColors, is passed over and BGColor then takes 123. For
        // "UseWindowsDefaultColors 0 Other 5" the word Other matches nothing and is used up, but 5
        // stays in the stream.
        if (word != keys[i]->textKey) continue;
        std::wstring error;
        if (Settings().ReadKeyLineOf(*keys[i], *this, (word + ' ' + ReadPlotWord(in)).c_str(), kPlotTextStyle,
                                     &error) == SettingLineResult::Bad)
            XmlValueProblems::NoteText(error);
        // Not done after the last key, as it would swallow a word that belongs to the caller.
        if (i + 1 < keys.size()) word = ReadPlotWord(in);
    }
    return 1;
}

int Plot::WriteText(std::ostream& out, double) {
    WritePlotLine(out, "Begin BasePlot");
    WritePlotLine(out, "End BasePlot");
    return 1;
}

// The caller has already read the "Begin" line and passes its block name; another name returns 0
// before the stream is touched.
int Plot::ReadText(std::istream& in, const char* blockName, double) {
    if (!blockName || std::string(blockName) != "BasePlot") return 0;
    std::string line;
    if (!ReadPlotLine(in, line)) return 0;
    std::string first = PlotLineWord(line, 0);
    if (first.empty()) return 0;
    if (first == "End" && PlotLineWord(line, 1) == blockName) return 1;
    // Lines inside the block are passed over unread, so a block with content still leaves the
    // stream just after its "End BasePlot" line.
    return SkipToEndOfBlock(in, "BasePlot");
}

int Plot::WriteXML(MyString& out, int& depth) {
    AppendXmlStartTag(out, L"BasePlot", depth);
    ++depth;
    Settings().WriteXml(*this, out, depth);
    // depth is back at the caller's value before the end tag, so both tags are indented alike.
    --depth;
    AppendXmlEndTag(out, L"BasePlot", depth);
    return 1;
}

int Plot::ReadXML(XMLSection* section, double) {
    XMLSection* base = section ? section->FindSection(L"BasePlot") : nullptr;
    // A missing section changes nothing, but an empty one counts as a section without an id: the
    // PlotId row then stores -1 and the plot may take its own panel.
    if (base) Settings().ReadXml(*this, base);
    return 1;
}
