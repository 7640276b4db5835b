// One plot takes over another's settings and scene through the XML form,
// as a plot of another kind does when the experiment text form converts it.
#pragma once

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"

// The "Plot" element of `from` read by `to`; whether it read.
inline bool CopyPlotThroughXml(Plot& from, Plot& to) {
    MyString xml;
    int depth = 0;
    AppendXmlStartTag(xml, L"Plot", depth);
    int inner = 2;
    from.WriteXML(xml, inner);
    AppendXmlEndTag(xml, L"Plot", depth);
    XMLDocument document;
    if (!document.LoadString(xml.Text())) return false;
    XMLSection* section = document.FindSection(L"Plot");
    return section && to.ReadXML(section, kPlotXmlVersion) != 0;
}
