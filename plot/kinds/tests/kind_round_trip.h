// The XML round trip of the kind tests: a plot's section written and read
// into a new plot of the same kind.
#pragma once

#include "foundation/XMLDocument.h"
#include "plot/Plot.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"

// Writes the plot's section and reads it into `target`, or into a new plot
// that the manager creates from the keyword of the plot's type code; the
// plot read, or null when a step fails.
inline Plot* RoundTripThroughXml(PlotManager& manager, Plot* plot, Plot* target = nullptr) {
    MyString xml(L"<Plot>\n");
    int depth = 1;
    if (!plot->WriteXML(xml, depth)) return nullptr;
    xml.AppendWide(L"</Plot>\n");
    XMLDocument document;
    if (!document.LoadString(xml.GetString())) return nullptr;
    Plot* read = target ? target : manager.CreatePlotOfType(PlotTypeKeyword(plot->GetTypeCode()));
    if (!read || !read->ReadXML(document.FindSection(L"Plot"), kPlotXmlVersion)) return nullptr;
    return read;
}
