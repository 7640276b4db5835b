// The plot manager's two forms of a plot specification: the settings text
// and block text of older experiment files (no panels: each graph plot
// gets a panel of its own), and the XML sections "Plots" and "PlotPanels",
// which keep every kind, the panels and the ids.
#include <istream>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLValueProblems.h"
#include "platform/text.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/PlotText.h"

// ---- text form ----------------------------------------------------------------------

int PlotManager::WriteSettingsText(std::ostream& out, double version, const MyString& extra) {
    int count = 0;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->IsPersistent()) ++count;
    if (!extra.IsEmpty()) ++count;
    WritePlotLine(out, std::to_string(count));
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->IsPersistent()) plots[i]->WriteSettingsText(out, version);
    if (!extra.IsEmpty()) WritePlotLine(out, MyString(extra).ToUtf8());
    return 1;
}

int PlotManager::WriteText(std::ostream& out, double version) {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->IsPersistent()) plots[i]->WriteText(out, version);
    return 1;
}

namespace {

// The words that begin a plot's settings text.
bool IsPlotKeyword(const std::string& word) {
    for (const char* keyword :
         {"GraphPlot", "D3DPlot", "StepResponsePlot", "BodePlot", "NyquistPlot", "VisualPlot", "Histogram"})
        if (word == keyword) return true;
    return false;
}

// Passes over the lines of a plot that is not read, up to the next line that
// begins a plot (left for the next entry) or the end of the text.
void SkipToNextPlot(std::istream& in) {
    std::string line;
    ReadPlotLine(in, line, 8095);  // the rest of the keyword's line
    while (in.good()) {
        const std::streampos at = in.tellg();
        if (!ReadPlotLine(in, line, 8095)) return;
        if (IsPlotKeyword(PlotLineWord(line, 0))) {
            in.clear();
            in.seekg(at);
            return;
        }
    }
}

}  // namespace

int PlotManager::ReadSettingsText(std::istream& in, MyArray<Plot*>& readPlots, double version) {
    int count = 0;
    ReadPlotInt(in, count);
    BeginIdSequences();
    for (int entry = 0; entry < count; ++entry) {
        std::string word = ReadPlotWord(in);
        // Every word uses up an entry; an exhausted stream has none left.
        if (word.empty() && !in.good()) break;
        if (!IsPlotKeyword(word)) {
            // A plot of a kind this version does not read is named to a
            // reader that collects what did not read; its lines do not use
            // up the entries of the plots after it.
            XmlValueProblems::NoteText(L"The plot of the type \"" + platform::Utf8ToWide(word) +
                                       L"\" is not known and was left out");
            if (entry + 1 < count) SkipToNextPlot(in);
            continue;
        }
        Plot* plot = nullptr;
        if (word == "GraphPlot" || word == "D3DPlot") {
            PlotPanel* panel = MakePlotPanelWithPlot(word == "GraphPlot" ? kGraphPlotType : kD3DPlotType);
            plot = panel ? panel->GetNthPlotOfType(0, kAnyPlotType, 0) : nullptr;
        } else {
            int code = -1;
            if (word == "StepResponsePlot") code = kStepResponsePlotType;
            else if (word == "BodePlot") code = kBodePlotType;
            else if (word == "NyquistPlot") code = kNyquistPlotType;
            else if (word == "VisualPlot") code = kVisualPlotType;
            else if (word == "Histogram") code = kHistogramType;
            if (code >= 0) {
                plot = MakePlot(code, false);
                if (plot && !AddNewPlot(plot, nullptr)) plot = nullptr;  // could not be kept (and is gone)
            }
        }
        if (!plot) continue;
        if (plot->ReadSettingsText(in, version)) {
            readPlots.Add(plot);
        } else {
            // A panel made for it stays, empty.
            DiscardNewPlot(plot);
        }
    }
    EndIdSequences();
    return 1;
}

int PlotManager::ReadText(std::istream& in, MyArray<Plot*>& readPlots, double version) {
    for (int i = 0; i < readPlots.GetCount(); ++i) {
        Plot* plot = readPlots[i];
        std::string line;
        if (!ReadPlotLine(in, line) || PlotLineWord(line, 0) != "Begin") return 0;
        if (!plot || !plot->IsPersistent()) continue;
        std::string name = PlotLineWord(line, 1);
        if (name.empty()) return 0;
        if (!plot->ReadText(in, name.c_str(), version) && !SkipToEndOfBlock(in, name.c_str())) return 0;
    }
    return 1;
}

// ---- XML form -------------------------------------------------------------------------

int PlotManager::WriteXML(MyString& out, const MyString& extra, int& depth) {
    AppendXmlStartTag(out, L"Plots", depth);
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        if (!plot || !plot->IsPersistent()) continue;
        PlotPanel* panel = plot->GetPlotPanel();
        if (panel && !panel->IsListedPlot(plot)) continue;
        AppendPlotElement(out, plot, depth);
    }
    if (!extra.IsEmpty()) {
        AppendXmlStartTag(out, L"Plot", depth);
        out.Append(extra);
        AppendXmlEndTag(out, L"Plot", depth);
    }
    AppendXmlEndTag(out, L"Plots", depth);
    AppendXmlStartTag(out, L"PlotPanels", depth);
    for (int i = 0; i < plotPanels.GetCount(); ++i) {
        if (!plotPanels[i] || !plotPanels[i]->HasPersistentPlot()) continue;
        AppendXmlStartTag(out, L"PlotPanel", depth);
        plotPanels[i]->WriteXML(out, depth);
        AppendXmlEndTag(out, L"PlotPanel", depth);
    }
    AppendXmlEndTag(out, L"PlotPanels", depth);
    return 1;
}

int PlotManager::ReadXML(XMLSection* section, MyArray<Plot*>& readPlots, const wchar_t* buildText) {
    XMLSection* plotSection = section ? section->FindSection(L"Plots") : nullptr;
    XMLSection* panelSection = section ? section->FindSection(L"PlotPanels") : nullptr;
    // A section that holds neither list is no plot specification: the
    // plots the manager has stay.
    if (section && !plotSection && !panelSection) return 0;

    // The old objects stay alive, out of sight of the finders and the id
    // rule, while the file's ids are used as live ids.
    MyArray<Plot*> oldPlots;
    MyArray<int> oldPlotIds;
    for (int i = 0; i < plots.GetCount(); ++i) {
        if (!plots[i]) continue;
        oldPlots.Add(plots[i]);
        oldPlotIds.Add(plots[i]->GetPlotId());
        plots[i]->SetPlotId(-1);
        plots[i]->SetLoadedId(-1);
    }
    MyArray<PlotPanel*> oldPanels;
    MyArray<int> oldPanelIds;
    for (int i = 0; i < plotPanels.GetCount(); ++i) {
        if (!plotPanels[i]) continue;
        oldPanels.Add(plotPanels[i]);
        oldPanelIds.Add(plotPanels[i]->GetPlotPanelId());
        plotPanels[i]->SetPlotPanelId(-1);
    }

    // While reading, the ids the file gives its plots and panels are taken
    // in the sequences as they are read.
    BeginIdSequences();
    MyArray<Plot*> read;
    if (plotSection) {
        int position = 0;
        while (XMLSection* element = plotSection->GetNextSectionByName(L"Plot", position)) {
            ++position;
            XMLSection* type = element->FindSection(L"PlotType");
            XMLText* keyword = type ? type->GetTextEntity(0) : nullptr;
            Plot* plot = keyword ? CreatePlotOfType(keyword->GetText()) : nullptr;
            if (!plot) {
                // A plot of a kind this version does not make is named to a
                // reader that collects what did not read.
                XmlValueProblems::NoteText(L"The plot of the type \"" +
                                           std::wstring(keyword && keyword->GetText() ? keyword->GetText() : L"") +
                                           L"\" is not known and was left out");
                continue;
            }
            read.Add(plot);
            plot->SetBuildText(buildText);
            plot->ReadXML(element, kPlotXmlVersion);
            plotIds->Take(plot->GetPlotId());
        }
    }
    // The panels find their plots by id through an index of the plots read
    // (the first plot of an id, as GetPlotById finds it).
    std::unordered_map<int, Plot*> byId;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->GetPlotId() >= 0) byId.emplace(plots[i]->GetPlotId(), plots[i]);
    plotIndex = &byId;
    MyArray<PlotPanel*> newPanels;
    std::unordered_set<const PlotPanel*> known;
    for (int i = 0; i < oldPanels.GetCount(); ++i) known.insert(oldPanels[i]);
    if (panelSection) {
        int position = 0;
        while (XMLSection* element = panelSection->GetNextSectionByName(L"PlotPanel", position)) {
            ++position;
            PlotPanel* panel = MakePlotPanel();
            if (!panel) continue;
            panel->ReadXML(element);
            panelIds->Take(panel->GetPlotPanelId());
            newPanels.Add(panel);
            known.insert(panel);
        }
    }
    plotIndex = nullptr;
    EndIdSequences();
    // Panels made while reading plots (a plot stored without an id).
    bool extraPanels = false;
    std::unordered_set<const PlotPanel*> fresh(known.begin(), known.end());
    for (int i = 0; i < oldPanels.GetCount(); ++i) fresh.erase(oldPanels[i]);
    for (int i = 0; i < plotPanels.GetCount(); ++i) {
        PlotPanel* panel = plotPanels[i];
        if (!panel || known.count(panel)) continue;
        newPanels.Add(panel);
        fresh.insert(panel);
        extraPanels = true;
    }

    // Back to ids of the manager: the old objects get theirs for their
    // deletion, the new ones fresh ones.
    for (int i = 0; i < read.GetCount(); ++i) read[i]->SetPlotId(-1);
    for (int i = 0; i < newPanels.GetCount(); ++i) newPanels[i]->SetPlotPanelId(-1);
    for (int i = 0; i < oldPlots.GetCount(); ++i) oldPlots[i]->SetPlotId(oldPlotIds[i]);
    for (int i = 0; i < oldPanels.GetCount(); ++i) oldPanels[i]->SetPlotPanelId(oldPanelIds[i]);
    DeletePlotsAndPanels(oldPlots, oldPanels);
    BeginIdSequences();
    for (int i = 0; i < read.GetCount(); ++i) {
        read[i]->SetPlotId(NewPlotId());
        readPlots.Add(read[i]);
    }
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i] && fresh.count(plotPanels[i])) plotPanels[i]->SetPlotPanelId(NewPlotPanelId());
    EndIdSequences();

    if (extraPanels) {
        // Panels of 2D plots first, then those of 3D plots; panels without
        // a plot are dropped.
        MyArray<PlotPanel*> front, back, empty;
        for (int i = 0; i < plotPanels.GetCount(); ++i) {
            PlotPanel* panel = plotPanels[i];
            if (!panel) continue;
            Plot* first = panel->GetNthPlotOfType(0, kAnyPlotType, 0);
            if (!first) empty.Add(panel);
            else if (first->AsGLPlot()) back.Add(panel);
            else front.Add(panel);
        }
        plotPanels.RemoveAll();
        plotPanels.AppendArray(front);
        plotPanels.AppendArray(back);
        for (int i = 0; i < empty.GetCount(); ++i) delete empty[i];
    }
    return 1;
}
