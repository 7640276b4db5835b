// Plot specifications: the settings and block texts of older experiment
// files and the XML sections with plots, panels and ids.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "foundation/XMLValueProblems.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "testing/plot/TestPlotKind.h"
#include "testing/TestData.h"

namespace {

std::wstring XmlOf(Plot* plot) {
    MyString xml;
    int depth = 0;
    plot->WriteXML(xml, depth);
    return xml.GetString();
}

std::vector<int> CodesOf(const MyArray<Plot*>& plots) {
    std::vector<int> codes;
    for (int i = 0; i < plots.GetCount(); ++i) codes.push_back(plots[i]->GetTypeCode());
    return codes;
}

std::wstring NameOf(PlotPanel* panel) {
    MyString name;
    panel->GetName(name);
    return name.GetString();
}

// Reads a specification file of the test data into the manager.
int ReadFile(PlotManager& manager, const char* name, MyArray<Plot*>& read) {
    XMLDocument document;
    std::string path = testing_support::TestDataFile(__FILE__, name);
    MyString wide(path.c_str(), 1);
    if (!document.LoadFile(wide.GetString())) return -1;
    return manager.ReadXML(document.FindSection(L"PlotSpecification"), read, L"");
}

void LogT(PlotManager& manager) {
    VariableData* t = manager.RegisterVariable(L"t", nullptr, 1.0);
    t->StartNewRun();
    for (int i = 0; i < 5; ++i) t->AddValue(i);
    VariableData* y = manager.RegisterVariable(L"y", nullptr, 1.0);
    y->StartNewRun();
    for (int i = 0; i < 5; ++i) y->AddValue(i * i);
}

}  // namespace

TEST(PlotManagerPersistence, XmlRoundTripOverEveryKind) {
    PlotManager written;
    LogT(written);
    int panel = written.CreatePlotPanel();
    GraphPlot* graph = written.CreateGraphPlot(panel);
    graph->SetYVariable(graph->AddCurve(), L"y", nullptr, 1.0);
    graph->SetTitle(MyString(L"Time <plot> & more"));
    Plot* histogram = written.CreatePlotOfType(L"HistogramPlot");
    histogram->SetPersistent(1);  // (new histograms are not kept)
    written.AddPlot(histogram, written.GetPlotPanelById(panel));
    written.AddPlot(written.CreatePlotOfType(L"BodePlot"), written.GetPlotPanelById(panel));
    for (const wchar_t* keyword : {L"StepResponsePlot", L"BodeGainPlot", L"BodePhasePlot", L"FFTPlot",
                                   L"NicholsPlot", L"NyquistPlot", L"PoleZeroPlot", L"VisualPlot"})
        ASSERT_NE(nullptr, written.CreatePlotOfType(keyword)) << keyword;
    Plot* temporary = written.CreateGraphPlot(-1);
    temporary->SetPersistent(0);
    int scopePanel = written.CreatePlotPanelWithPlot(kScopePlotType);
    PlotPanel* hidden = written.GetPlotPanelById(written.CreatePlotPanel());
    written.AddPlot(temporary, hidden);  // only a temporary plot: not written

    MyString xml(L"<PlotSpecification>\n");
    int depth = 1;
    EXPECT_EQ(1, written.WriteXML(xml, MyString(), depth));
    EXPECT_EQ(1, depth);
    xml.Append(L"</PlotSpecification>\n");
    std::wstring text = xml.GetString();
    EXPECT_NE(std::wstring::npos, text.find(L"  <PlotType>ScopePlot</PlotType>\n"));
    EXPECT_NE(std::wstring::npos, text.find(L"  <PlotType>HistogramPlot</PlotType>\n"));

    XMLDocument document;
    ASSERT_TRUE(document.LoadString(xml.GetString()));
    PlotManager read;
    LogT(read);
    MyArray<Plot*> plots;
    EXPECT_EQ(1, read.ReadXML(document.FindSection(L"PlotSpecification"), plots, L""));
    // Every kind but the scope plot, in the order written, with the
    // written ids as loaded ids and the same ids again.
    EXPECT_EQ((std::vector<int>{0, 11, 4, 3, 5, 6, 7, 8, 9, 10, 13}), CodesOf(plots));
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* original = written.GetNthPlot(i, 1);
        EXPECT_EQ(original->GetPlotId(), plots[i]->GetLoadedId());
        EXPECT_EQ(i + 1, plots[i]->GetPlotId());
        EXPECT_EQ(XmlOf(original), XmlOf(plots[i])) << "plot " << i;
    }
    // The panels come back with their ids; the scope panel without its plot.
    PlotPanel* first = read.GetPlotPanelByReadId(panel);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, first->GetPlotPanelId());
    EXPECT_EQ(3, first->GetNrOfPlots());
    EXPECT_EQ(plots[1], first->GetNthPlotOfType(1, kAnyPlotType, 0));
    PlotPanel* scope = read.GetPlotPanelByReadId(scopePanel);
    ASSERT_NE(nullptr, scope);
    EXPECT_EQ(0, scope->GetNrOfPlots());
    EXPECT_EQ(nullptr, read.GetPlotPanelByReadId(hidden->GetPlotPanelId()));  // only a temporary plot
    EXPECT_EQ(2, read.GetPlotPanelCount());
}

TEST(PlotManagerPersistence, EmptyManagerWritesEmptySections) {
    PlotManager manager;
    MyString xml;
    int depth = 0;
    manager.WriteXML(xml, MyString(L"<Plot><PlotType>D3DPlot</PlotType></Plot>"), depth);
    // The extra text goes in unchanged.
    EXPECT_STREQ(L"<Plots>\n <Plot>\n<Plot><PlotType>D3DPlot</PlotType></Plot> </Plot>\n</Plots>\n<PlotPanels>\n"
                 L"</PlotPanels>\n",
                 xml.GetString());
}

TEST(PlotManagerPersistence, XmlReadReplacesThePlotsAndBorrowsTheFilesIds) {
    PlotManager manager;
    GraphPlot* old1 = manager.CreateGraphPlot(-1);
    manager.CreateGraphPlot(-1);
    GraphPlot* old3 = manager.CreateGraphPlot(-1);
    old3->SetTitle(MyString(L"Old three"));
    manager.DeletePlotById(2);
    ASSERT_EQ(1, old1->GetPlotId());
    ASSERT_EQ(3, old3->GetPlotId());
    manager.CreatePlotPanel();
    MyArray<Plot*> read;
    ASSERT_EQ(1, ReadFile(manager, "plot_specification.xml", read));
    ASSERT_EQ(2, read.GetCount());  // the scope plot, the unknown kind and the kept 3D element are skipped
    EXPECT_EQ((std::vector<int>{kGraphPlotType, kHistogramType}), CodesOf(read));
    EXPECT_EQ(1, read[0]->GetPlotId());
    EXPECT_EQ(2, read[1]->GetPlotId());
    EXPECT_EQ(7, read[0]->GetLoadedId());
    EXPECT_EQ(3, read[1]->GetLoadedId());
    MyString title;
    read[0]->GetTitle(title);
    EXPECT_STREQ(L"Seven", title.GetString());
    // The old plots are gone; the panel lists the file's plots 7 and 3.
    int live = 0;
    for (int n = 0; manager.GetNthPlot(n, 0); ++n) ++live;
    EXPECT_EQ(2, live);
    PlotPanel* panel = manager.GetPlotPanelByReadId(5);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(panel, manager.GetNthPlotPanel(0, 0));
    EXPECT_EQ(nullptr, manager.GetNthPlotPanel(1, 0));
    EXPECT_EQ(1, panel->GetPlotPanelId());
    EXPECT_EQ(L"Pressures", NameOf(panel));
    EXPECT_EQ(kTileColumns, panel->GetTiling());
    EXPECT_EQ(read[0], panel->GetNthPlotOfType(0, kAnyPlotType, 0));
    EXPECT_EQ(read[1], panel->GetNthPlotOfType(1, kAnyPlotType, 0));
    EXPECT_EQ(2, panel->GetNrOfPlots());
    EXPECT_EQ(panel, read[1]->GetPlotPanel());
}

TEST(PlotManagerPersistence, PlotsWithoutIdsGetPanelsOfTheirOwnAndEmptyPanelsGo) {
    TestKindRegistration registration;
    PlotManager manager;
    MyArray<Plot*> read;
    ASSERT_EQ(1, ReadFile(manager, "plot_specification_extra_panels.xml", read));
    ASSERT_EQ(2, read.GetCount());
    EXPECT_EQ(kGLPlotType, read[0]->GetTypeCode());
    EXPECT_EQ(2, manager.GetPlotPanelCount());  // rebuilt without holes
    PlotPanel* front = manager.GetNthPlotPanel(0, 0);
    PlotPanel* back = manager.GetNthPlotPanel(1, 0);
    EXPECT_EQ(L"Graphs", NameOf(front));
    EXPECT_EQ(read[1], front->GetFirstPlot(kAnyPlotType, 0));
    EXPECT_EQ(L"Window 1", NameOf(back));
    EXPECT_EQ(read[0], back->GetFirstPlot(kAnyPlotType, 0));
    EXPECT_EQ(nullptr, manager.GetPlotPanelByReadId(1));  // the empty panel
}

TEST(PlotManagerPersistence, NoSectionEmptiesTheManagerAndADamagedOneKeepsIt) {
    PlotManager manager;
    Plot* kept = manager.CreateGraphPlot(manager.CreatePlotPanel());
    XMLDocument document;
    ASSERT_TRUE(document.LoadString(L"<PlotSpecification><Something/></PlotSpecification>"));
    MyArray<Plot*> read;
    EXPECT_EQ(0, manager.ReadXML(document.FindSection(L"PlotSpecification"), read, L""));
    EXPECT_EQ(kept, manager.GetPlotById(1));
    EXPECT_EQ(1, manager.GetPlotPanelById(1)->GetNrOfPlots());
    EXPECT_EQ(1, manager.ReadXML(nullptr, read, L""));
    EXPECT_EQ(nullptr, manager.GetNthPlot(0, 0));
    EXPECT_EQ(nullptr, manager.GetNthPlotPanel(0, 0));
    EXPECT_EQ(0, read.GetCount());
}

TEST(PlotManagerPersistence, XmlKeepsAToggledPanelWithItsBasePlots) {
    PlotManager manager;
    LogT(manager);
    int panelId = manager.CreatePlotPanel();
    GraphPlot* graph = manager.CreateGraphPlot(panelId);
    for (int k = 0; k < 2; ++k) {
        int id = graph->AddCurve();
        graph->SetYVariable(id, k ? L"y" : L"t", nullptr, 1.0);
    }
    manager.GetPlotPanelById(panelId)->ArrangePlots();
    ASSERT_EQ(2, manager.GetPlotPanelById(panelId)->GetNrOfPlots());
    MyString xml(L"<S>\n");
    int depth = 1;
    manager.WriteXML(xml, MyString(), depth);
    xml.Append(L"</S>");
    std::wstring text = xml.GetString();
    // Only the base plot is written.
    EXPECT_EQ(text.find(L"<Plot>"), text.rfind(L"<Plot>"));

    XMLDocument document;
    ASSERT_TRUE(document.LoadString(xml.GetString()));
    PlotManager again;
    LogT(again);
    MyArray<Plot*> read;
    again.ReadXML(document.FindSection(L"S"), read, L"");
    ASSERT_EQ(1, read.GetCount());
    PlotPanel* panel = again.GetNthPlotPanel(0, 0);
    EXPECT_EQ(kToggleStripChart, panel->GetToggleState());
    EXPECT_EQ(2, panel->GetNrOfPlots());
    EXPECT_EQ(1, panel->ContainsPlotId(read[0]->GetPlotId()));
}

// Ids of any size in a file are borrowed while it is read (the manager's
// marks of ids in use do not grow with their values) and give way to
// fresh ones after.
TEST(PlotManagerPersistence, HugeIdsInAFileAreBorrowedAndReplaced) {
    PlotManager manager;
    XMLDocument document;
    ASSERT_TRUE(document.LoadString(
        L"<S><Plots><Plot><PlotId>2147483647</PlotId><PlotType>GraphPlot</PlotType></Plot>"
        L"<Plot><PlotId>5</PlotId><PlotType>GraphPlot</PlotType></Plot></Plots>"
        L"<PlotPanels><PlotPanel><PlotPanelId>2147483646</PlotPanelId><PlotIds><PlotId>5</PlotId>"
        L"<PlotId>2147483647</PlotId></PlotIds></PlotPanel></PlotPanels></S>"));
    MyArray<Plot*> read;
    ASSERT_EQ(1, manager.ReadXML(document.FindSection(L"S"), read, L""));
    ASSERT_EQ(2, read.GetCount());
    EXPECT_EQ(1, read[0]->GetPlotId());
    EXPECT_EQ(2, read[1]->GetPlotId());
    EXPECT_EQ(read[0], manager.GetPlotById(1));
    EXPECT_EQ(read[1], manager.GetPlotById(2));
    EXPECT_EQ(nullptr, manager.GetPlotById(2147483647));
    for (int n = 0; PlotPanel* panel = manager.GetNthPlotPanel(n, 0); ++n) EXPECT_LT(panel->GetPlotPanelId(), 10);
    EXPECT_EQ(3, manager.CreateGraphPlot(-1)->GetPlotId());
}

// A specification may list one plot in two panels; a plot deleted later is
// gone from both (neither keeps a pointer to it).
TEST(PlotManagerPersistence, APlotListedByTwoPanelsLeavesBothWhenDeleted) {
    PlotManager manager;
    XMLDocument document;
    ASSERT_TRUE(document.LoadString(
        L"<S><Plots><Plot><PlotId>1</PlotId><PlotType>GraphPlot</PlotType><Curves><Curve/><Curve/></Curves></Plot>"
        L"</Plots><PlotPanels><PlotPanel><PlotIds><PlotId>1</PlotId></PlotIds></PlotPanel>"
        L"<PlotPanel><PlotIds><PlotId>1</PlotId></PlotIds><ToggleState>StripChart</ToggleState></PlotPanel>"
        L"</PlotPanels></S>"));
    MyArray<Plot*> read;
    ASSERT_EQ(1, manager.ReadXML(document.FindSection(L"S"), read, L""));
    ASSERT_EQ(1, read.GetCount());
    PlotPanel* first = manager.GetNthPlotPanel(0, 0);
    PlotPanel* second = manager.GetNthPlotPanel(1, 0);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->ContainsPlotId(read[0]->GetPlotId()) && second->ContainsPlotId(read[0]->GetPlotId()));
    const int id = read[0]->GetPlotId();
    EXPECT_EQ(1, manager.DeletePlot(read[0]));
    for (PlotPanel* panel : {first, second}) {
        EXPECT_FALSE(panel->ContainsPlotId(id));
        panel->SetRect(MyRect(0, 0, 300, 200));
        panel->ArrangePlots();
    }
}

// ---- text form ----------------------------------------------------------------------------

TEST(PlotManagerPersistence, TextRoundTripGivesEachGraphPlotAPanel) {
    PlotManager written;
    LogT(written);
    for (const wchar_t* title : {L"First", L"Second", L"Third"}) {
        GraphPlot* plot = written.CreateGraphPlot(-1);
        plot->SetTitle(MyString(title));
        plot->SetYVariable(plot->AddCurve(), L"y", nullptr, 1.0);
    }
    written.CreateGraphPlot(-1)->SetPersistent(0);
    std::ostringstream settings, blocks;
    EXPECT_EQ(1, written.WriteSettingsText(settings, 4.6, MyString()));
    EXPECT_EQ(1, written.WriteText(blocks, 4.6));
    EXPECT_EQ("3\r\n", settings.str().substr(0, 3));

    PlotManager read;
    LogT(read);
    MyArray<Plot*> plots;
    std::istringstream settingsIn(settings.str()), blocksIn(blocks.str());
    EXPECT_EQ(1, read.ReadSettingsText(settingsIn, plots, 4.6));
    ASSERT_EQ(3, plots.GetCount());
    EXPECT_EQ(1, read.ReadText(blocksIn, plots, 4.6));
    for (int i = 0; i < 3; ++i) {
        PlotPanel* panel = read.GetPlotPanelById(i + 1);
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(L"Window " + std::to_wstring(i + 1), NameOf(panel));
        EXPECT_EQ(plots[i], panel->GetFirstPlot(kAnyPlotType, 0));
    }
    std::ostringstream settingsAgain, blocksAgain;
    read.WriteSettingsText(settingsAgain, 4.6, MyString());
    read.WriteText(blocksAgain, 4.6);
    EXPECT_EQ(settings.str(), settingsAgain.str());
    // (a plot read back holds its legend, which the new plots make later)
    PlotManager third;
    LogT(third);
    MyArray<Plot*> plots3;
    std::istringstream settingsIn3(settingsAgain.str()), blocksIn3(blocksAgain.str());
    third.ReadSettingsText(settingsIn3, plots3, 4.6);
    EXPECT_EQ(1, third.ReadText(blocksIn3, plots3, 4.6));
    std::ostringstream blocksThird;
    third.WriteText(blocksThird, 4.6);
    EXPECT_EQ(blocksAgain.str(), blocksThird.str());
}

TEST(PlotManagerPersistence, TextEntriesAndBlocks) {
    PlotManager empty;
    std::ostringstream none, noBlocks;
    empty.WriteSettingsText(none, 4.6, MyString());
    empty.WriteText(noBlocks, 4.6);
    EXPECT_EQ("0\r\n", none.str());
    EXPECT_EQ("", noBlocks.str());
    std::ostringstream extra;
    empty.WriteSettingsText(extra, 4.6, MyString(L"Extra \u00e9"));
    EXPECT_EQ("1\r\nExtra \xc3\xa9\r\n", extra.str());

    // The settings lines of one graph plot and a histogram (written as a
    // graph plot).
    PlotManager source;
    Plot* histogram = source.CreatePlotOfType(L"HistogramPlot");
    std::ostringstream graphLines;
    histogram->WriteSettingsText(graphLines, 4.6);
    std::string g = graphLines.str();
    struct Case {
        std::string text;
        int plots;
        int panels;
    } cases[] = {
        {"3\r\nBogus\r\n" + g + g, 2, 2},
        {"2\r\nBogus\r\n" + g + g, 1, 1},
        {"x\r\n" + g, 0, 0},
        {"-2\r\n" + g, 0, 0},
        {"2000000000\r\n" + g, 1, 1},  // the stream ends before the count
        {"1\r\nStepResponsePlot\r\n" + g.substr(g.find('\n') + 1), 1, 0},
    };
    for (const Case& c : cases) {
        PlotManager manager;
        MyArray<Plot*> read;
        std::istringstream in(c.text);
        EXPECT_EQ(1, manager.ReadSettingsText(in, read, 4.6)) << c.text.substr(0, 12);
        EXPECT_EQ(c.plots, read.GetCount()) << c.text.substr(0, 12);
        EXPECT_EQ(c.panels, manager.GetPlotPanelCount()) << c.text.substr(0, 12);
    }

    // Blocks: a foreign block is skipped to its end; a block never closed
    // or a line that is no "Begin" line ends the reading with 0.
    PlotManager manager;
    MyArray<Plot*> plots;
    plots.Add(manager.CreateGraphPlot(-1));
    plots.Add(manager.CreateGraphPlot(-1));
    std::ostringstream block;
    plots[1]->WriteText(block, 4.6);
    struct BlockCase {
        std::string text;
        int result;
    } blocks[] = {
        {"Begin Other\r\nTitle x\r\nEnd Other\r\n" + block.str(), 1},
        {"Begin Other\r\nTitle x\r\n" + block.str(), 0},
        {"Start GraphPlot\r\n" + block.str(), 0},
        {"Begin\r\n" + block.str(), 0},
        {block.str(), 0},  // the second plot finds no block
    };
    for (const BlockCase& c : blocks) {
        std::istringstream in(c.text);
        EXPECT_EQ(c.result, manager.ReadText(in, plots, 4.6)) << c.text.substr(0, 20);
    }
}

// The text form of two graph plots, each with a curve of y, that a person
// edited: a value that does not read keeps what it had, a line where another
// key was due and a plot of an unknown type are passed over, each named to
// the reader's notes; a missing line, an overstated count and a count that
// does not read lose nothing else. The rest reads as it was written.
TEST(PlotManagerPersistence, TextThatDoesNotReadIsNamedAndTheRestRead) {
    PlotManager source;
    LogT(source);
    for (const wchar_t* title : {L"First", L"Second"}) {
        GraphPlot* plot = source.CreateGraphPlot(-1);
        plot->SetTitle(MyString(title));
        plot->SetYVariable(plot->AddCurve(), L"y", nullptr, 1.0);
    }
    std::ostringstream settingsOut, blocksOut;
    source.WriteSettingsText(settingsOut, 4.6, MyString());
    source.WriteText(blocksOut, 4.6);
    const std::string settings = settingsOut.str(), blocks = blocksOut.str();
    // The text with the first `from` after `mark` replaced by `to`.
    auto edited = [](std::string text, const std::string& mark, const std::string& from, const std::string& to) {
        const size_t start = text.find(mark);
        const size_t at = start == std::string::npos ? start : text.find(from, start);
        return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
    };
    // The settings of the second plot alone, as a file of one plot.
    const std::string second = "1\r\n" + settings.substr(settings.find("GraphPlot", settings.find("\"Second\"") - 400));
    ASSERT_NE(std::string::npos, second.find("\"Second\"")) << second;
    ASSERT_EQ(std::string::npos, second.find("\"First\"")) << second;
    struct Case {
        const char* what;
        std::string settings;
        std::string blocks;
        std::vector<std::wstring> notes;
        std::string readBack;  // the settings text written after the read
    };
    const Case cases[] = {
        {"as written", settings, blocks, {}, settings},
        {"a tick count that is no number", edited(settings, "\"First\"", "XTicks\t10", "XTicks\tten"), blocks,
         {L"Cannot read \"ten\" as the value of XTicks"}, settings},
        {"a line colour that is no number", edited(settings, "\"First\"", "LineColor\t16711680", "LineColor\tred"),
         blocks, {L"Cannot read \"red\" as the value of LineColor"}, settings},
        {"a tick style that is no number", edited(settings, "\"First\"", "TickStyle\t5\t1", "TickStyle\tx\t1"), blocks,
         {L"Cannot read \"x\" as the value of TickStyle"}, settings},
        {"a missing line", edited(settings, "\"First\"", "YTicks\t10\r\n", ""), blocks, {}, settings},
        {"a mistyped key", edited(settings, "\"First\"", "XTicks\t10", "XTics\t10"), blocks,
         {L"The line \"XTics\t10\" of the plot settings, where \"XTicks\" was due, was passed over"}, settings},
        {"a plot of an unknown type", edited(settings, "2\r\n", "GraphPlot", "GraphPlott"), blocks.substr(blocks.find("End GraphPlot") + 15),
         {L"The plot of the type \"GraphPlott\" is not known and was left out"}, second},
        {"an overstated curve count", edited(settings, "\"First\"", "\r\n1\r\nLineColor", "\r\n3\r\nLineColor"), blocks,
         {}, settings},
        {"a curve count that does not read", edited(settings, "\"First\"", "\r\n1\r\nLineColor", "\r\none\r\nLineColor"),
         blocks, {L"Cannot read \"one\" as the value of the number of curves"}, settings},
        {"a legend flag that is no number", settings, edited(blocks, "", "UseLegenda\t1", "UseLegenda\tyes"),
         {L"Cannot read \"yes\" as the value of UseLegenda"}, settings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.settings.empty()) << "the edit is not in the text";
        ASSERT_FALSE(c.blocks.empty()) << "the edit is not in the text";
        PlotManager manager;
        LogT(manager);
        MyArray<Plot*> plots;
        std::vector<std::wstring> notes;
        {
            XmlValueProblems unread(nullptr);
            std::istringstream settingsIn(c.settings), blocksIn(c.blocks);
            EXPECT_EQ(1, manager.ReadSettingsText(settingsIn, plots, 4.6));
            EXPECT_EQ(1, manager.ReadText(blocksIn, plots, 4.6));
            notes = unread.Texts();
        }
        EXPECT_EQ(c.notes, notes);
        std::ostringstream again;
        manager.WriteSettingsText(again, 4.6, MyString());
        EXPECT_EQ(c.readBack, again.str());
    }
}

// The ids a read gives come from one pass over the ids in use: the smallest
// free ones in order, the gaps of the plots and panels already there first,
// as one new id at a time would give them.
TEST(PlotManagerPersistence, ReadPlotsTakeTheSmallestFreeIdsInOrder) {
    PlotManager source;
    for (int i = 0; i < 3; ++i) source.CreateGraphPlot(source.CreatePlotPanel());
    std::ostringstream settings, blocks;
    source.WriteSettingsText(settings, 4.6, MyString());
    source.WriteText(blocks, 4.6);

    PlotManager manager;
    for (int i = 0; i < 3; ++i) manager.CreateGraphPlot(manager.CreatePlotPanel());
    manager.DeletePlotPanel(2);  // plot 2 and panel 2 go
    MyArray<Plot*> read;
    std::istringstream settingsIn(settings.str()), blocksIn(blocks.str());
    ASSERT_EQ(1, manager.ReadSettingsText(settingsIn, read, 4.6));
    ASSERT_EQ(1, manager.ReadText(blocksIn, read, 4.6));
    ASSERT_EQ(3, read.GetCount());
    std::vector<int> plotIds, panelIds;
    for (int i = 0; i < read.GetCount(); ++i) {
        plotIds.push_back(read[i]->GetPlotId());
        panelIds.push_back(read[i]->GetPlotPanel()->GetPlotPanelId());
    }
    EXPECT_EQ((std::vector<int>{2, 4, 5}), plotIds);
    EXPECT_EQ((std::vector<int>{2, 4, 5}), panelIds);
    // After the read, new ids are looked for again one at a time.
    manager.DeletePlotById(4);
    EXPECT_EQ(4, manager.CreateGraphPlot(-1)->GetPlotId());
    EXPECT_EQ(6, manager.CreatePlotPanel());
}
