// The base part of a plot's settings text, text block and XML section.
#include <istream>
#include <ostream>
#include <string>

#include "foundation/XMLFunctions.h"
#include "plot/Plot.h"
#include "plot/PlotText.h"

int Plot::WriteSettingsText(std::ostream& out, double) {
    WritePlotLine(out, "UseWindowsDefaultColors\t" + std::to_string(useWindowsDefaultColors));
    WritePlotLine(out, "BGColor\t" + std::to_string(static_cast<unsigned long>(bgColor)));
    return 1;
}

int Plot::ReadSettingsText(std::istream& in, double) {
    std::string word = ReadPlotWord(in);
    if (word == "UseWindowsDefaultColors") {
        ReadPlotInt(in, useWindowsDefaultColors);
        word = ReadPlotWord(in);
    }
    if (word == "BGColor") {
        unsigned int color = bgColor;
        if (ReadPlotUnsigned(in, color)) bgColor = color;
    }
    return 1;
}

int Plot::WriteText(std::ostream& out, double) {
    WritePlotLine(out, "Begin BasePlot");
    WritePlotLine(out, "End BasePlot");
    return 1;
}

int Plot::ReadText(std::istream& in, const char* blockName, double) {
    if (!blockName || std::string(blockName) != "BasePlot") return 0;
    std::string line;
    if (!ReadPlotLine(in, line)) return 0;
    std::string first = PlotLineWord(line, 0);
    if (first.empty()) return 0;
    if (first == "End" && PlotLineWord(line, 1) == blockName) return 1;
    return SkipToEndOfBlock(in, "BasePlot");
}

int Plot::WriteXML(MyString& out, int& depth) {
    AppendXmlStartTag(out, L"BasePlot", depth);
    ++depth;
    AppendXmlIntElement(out, L"PlotId", plotId, depth);
    AppendXmlBoolIntElement(out, L"UseWindowsBGColor", useWindowsDefaultColors, depth);
    AppendXmlUnsignedElement(out, L"BGColor", bgColor, depth);
    AppendXmlBoolIntElement(out, L"PlotIsVisible", visible, depth);
    --depth;
    AppendXmlEndTag(out, L"BasePlot", depth);
    return 1;
}

int Plot::ReadXML(XMLSection* section, double) {
    XMLSection* base = section ? section->FindSection(L"BasePlot") : nullptr;
    if (!base) return 1;
    int id = -1;
    GetXmlChildInt(base, L"PlotId", id);
    if (id != -1) {
        plotId = id;
        loadedId = id;
    } else if (!IsInnerPlot() && manager) {
        // A plot stored without an id gets a window of its own.
        TakeOwnPanel();
    }
    GetXmlChildBoolInt(base, L"UseWindowsBGColor", useWindowsDefaultColors);
    unsigned int color = bgColor;
    if (GetXmlChildUnsigned(base, L"BGColor", color)) bgColor = color;
    GetXmlChildBoolInt(base, L"PlotIsVisible", visible);
    return 1;
}
