// Times the reading of plot specifications of n plots, each in a panel of
// its own: the text form (settings text and block text) and the XML form
// ("Plots" and "PlotPanels"), written by a manager of n graph plots and read
// into a fresh manager, and the XML form again into a manager that holds it
// already (the read replaces its plots and panels). Printed per n: the times
// and the growth from the previous n (about 2 is linear, 4 quadratic, 8
// cubic).
//
//   veltra-bench-plot-specification [largest n]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Written {
    std::string settings, blocks;
    std::wstring xml;
};

Written WriteSpecification(int plots) {
    PlotManager manager;
    for (int i = 0; i < plots; ++i) manager.CreateGraphPlot(manager.CreatePlotPanel());
    Written out;
    std::ostringstream settings, blocks;
    manager.WriteSettingsText(settings, 4.6, MyString());
    manager.WriteText(blocks, 4.6);
    out.settings = settings.str();
    out.blocks = blocks.str();
    MyString xml;
    int depth = 0;
    xml.AppendWide(L"<Specification>");
    manager.WriteXML(xml, MyString(), depth);
    xml.AppendWide(L"</Specification>");
    out.xml = xml.GetString();
    return out;
}

double ReadText(const Written& w) {
    PlotManager manager;
    MyArray<Plot*> read;
    std::istringstream settings(w.settings), blocks(w.blocks);
    const Clock::time_point start = Clock::now();
    manager.ReadSettingsText(settings, read, 4.6);
    manager.ReadText(blocks, read, 4.6);
    return Seconds(start);
}

// The XML read into a fresh manager, and (again) into one that holds the
// same specification already, whose plots and panels the read replaces.
double ReadXml(const Written& w, bool again) {
    XMLDocument document;
    if (document.LoadString(w.xml.c_str()) != 1 || !document.GetRoot()) return -1;
    int position = 0;
    XMLSection* root = document.GetRoot()->GetNextSection(position);
    PlotManager manager;
    MyArray<Plot*> read;
    if (again) manager.ReadXML(root, read, nullptr);
    read.RemoveAll();
    const Clock::time_point start = Clock::now();
    manager.ReadXML(root, read, nullptr);
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterGraphPlotKinds();
    const int largest = argc > 1 ? std::max(250, std::atoi(argv[1])) : 8000;
    double lastText = 0, lastXml = 0, lastAgain = 0;
    for (int n = 250; n <= largest; n *= 2) {
        const Written w = WriteSpecification(n);
        const double text = ReadText(w), xml = ReadXml(w, false), again = ReadXml(w, true);
        if (lastText > 0)
            std::printf("n %6d: text %8.4f s x%.1f   xml %8.4f s x%.1f   xml again %8.4f s x%.1f\n", n, text,
                        text / lastText, xml, xml / lastXml, again, again / lastAgain);
        else
            std::printf("n %6d: text %8.4f s        xml %8.4f s        xml again %8.4f s\n", n, text, xml, again);
        lastText = text;
        lastXml = xml;
        lastAgain = again;
    }
    return 0;
}
