// Everything plotted for one model: the plots of every kind, the plot
// panels and the registered logged variables.
//
// The manager is the only creator and deleter of plots and panels. Plot ids
// and panel ids are independent; a new id is the smallest positive integer
// that no live plot (panel) holds. Deleting a plot or panel leaves a hole
// (a null entry) in its list; every operation skips holes. Each registered
// VariableData carries one reference held by the manager.
//
// No lock: callers serialise every use with the model's simulation lock.
#pragma once

#include <iosfwd>
#include <string>
#include <unordered_map>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "plot/Plot.h"
#include "plot/PlotPanel.h"
#include "plot/VariableData.h"

class GraphPlot;
class XMLSection;

// The version handed to the plots' XML readers.
constexpr double kPlotXmlVersion = 4.6;

class PlotManager {
public:
    PlotManager();
    PlotManager(const PlotManager&) = delete;
    PlotManager& operator=(const PlotManager&) = delete;
    virtual ~PlotManager();

    virtual void RecalculatePlotData();
    virtual void RecalculateAxisRanges();
    // ToggleCurveDistribution(0) on every plot; 1 when every one answered
    // non-zero.
    virtual int ToggleCurveDistribution();

    // Creating plots and panels. A panel id that names no panel means none.
    GraphPlot* CreateGraphPlot(int panelId);
    Plot* CreateBodePlot(int panelId);
    Plot* CreateFFTPlot(int panelId);
    Plot* CreateGLPlot(int panelId);
    Plot* CreateD3DPlot(int panelId);
    Plot* CreateStepResponsePlot();
    Plot* CreateBodeGainPlot();
    Plot* CreateBodePhasePlot();
    Plot* CreateNyquistPlot();
    Plot* CreateNicholsPlot();
    Plot* CreatePoleZeroPlot();
    Plot* CreateHistogram();
    // By keyword (PlotTypeOfKeyword); null for a keyword not accepted or a
    // kind not registered. The plot lies in no panel.
    Plot* CreatePlotOfType(const wchar_t* keyword);
    // A new panel named "Window <id>"; its id, -1 when it could not be kept.
    int CreatePlotPanel();
    // A new panel and the plot of the code in it; the panel id (also when
    // no plot was made), -1 without a panel.
    int CreatePlotPanelWithPlot(int typeCode);
    void AddPlot(Plot* plot, PlotPanel* panel);
    void AddPlotToPanel(int plotId, int panelId);

    // Deleting.
    int DeletePlot(Plot* plot);
    int DeletePlotById(int plotId);
    int DeletePlotPanel(int panelId);
    int DeleteAllPlots();
    int DeleteAllPlotPanels();
    int ReleasePlotPanelWindow(int panelId, int hide);

    // Finding.
    Plot* GetPlotById(int id) const;
    int GetPlotIdOf(const Plot* plot) const;
    Plot* GetNthPlot(int n, int persistentOnly) const;
    Plot* GetNthGraphPlot(int n, int persistentOnly) const;
    Plot* GetNthD3DPlot(int n) const;
    Plot* GetNthGLPlot(int n) const;
    int GetPlotsOfType(MyArray<Plot*>& out, int typeCode) const;
    PlotPanel* GetPlotPanelById(int id) const;
    PlotPanel* GetPlotPanelByReadId(int id) const;
    int GetPlotPanelIdOf(const PlotPanel* panel) const;
    PlotPanel* GetNthPlotPanel(int n, int visibleOnly) const;
    int GetPlotPanelIndex(const PlotPanel* panel, int visibleOnly) const;
    void GetPlotPanelIds(MyArray<int>& out) const;
    int PlotPanelContainsGLPlot(int panelId) const;
    int GetPlotCount() const { return plots.GetCount(); }
    int GetPlotPanelCount() const { return plotPanels.GetCount(); }

    // Logged variables (names compared exactly).
    VariableData* RegisterVariable(const wchar_t* name, double* valuePointer, const UnitConversion& conversion);
    // The variable of that name, else with every "." made "\", else with the
    // last "\" made "."; null when none.
    VariableData* FindVariableData(const wchar_t* name) const;
    // The value pointer of the variable FindVariableData finds; null when
    // none.
    double* GetMemoryPointer(const wchar_t* name) const;
    // The unit text and display factor of the variable FindVariableData
    // finds; 0 when none.
    int SetUnit(const wchar_t* name, const wchar_t* unit, double factor);
    int AddRefVariableData(const wchar_t* name);
    int ReleaseVariableData(const wchar_t* name);
    int RemoveVariableData(const wchar_t* name);
    void TransferDataArray(const wchar_t* name, MyArray<double>& values);
    int HasPlotData() const;
    void AddCurrentValues();
    int ResampleNewestRun(int count, const MyArray<double>* positions, int asNewRun);
    void ReplaceNamePrefix(const wchar_t* oldFolder, const wchar_t* newFolder);
    void ApplyVariableValue(const MyString& name, double value);
    int GetVariableCount() const { return variableData.GetCount(); }
    // How many places of the variable list RemoveVariableData has looked at
    // to find the variables it let go of.
    unsigned long long GetListVisits() const { return listVisits; }
    MyArray<VariableData*>& GetVariableDataArray() { return variableData; }
    VariableData* GetVariableData(int index) const {
        return index >= 0 && index < variableData.GetCount() ? variableData[index] : nullptr;
    }

    // Runs of every logged variable.
    void CreateNewRun();
    void ClearLastRun();
    void ClearPreviousRuns();
    void ClearAllRuns();
    // Each variable keeps its n newest runs.
    void ClearRunsFromNthRun(int n);
    void KeepLastPointOfNewestRun();
    int SwapRuns(int i, int j);  // always 0

    // Drawing and replay. Each plot draws on its own: a plot whose drawing
    // fails is skipped and its fault logged once (Plot::DrawGuarded), and the
    // others are drawn.
    void Draw();
    void DrawNon3DPlots();
    void DrawLastPoints(int count);
    int SetPlaybackPosition(int position, int count);
    int SetPlaybackPositionAndTime(int position, int count, double time);

    // Moving plots and curves. MovePlot clones a persistent plot into the
    // panel (next to the target plot when one is named) and deletes the
    // original once the clone exists; the clone keeps the plot's id.
    int MovePlot(int plotId, int panelId, int targetPlotId);
    // Swaps the plot with its neighbour above (up 1) or below; panel -1
    // means the plot's own panel. 1 when it moved.
    int MovePlotInPanel(int plotId, int panelId, int up);
    int MovePlotUp(int plotId, int panelId);
    int MovePlotDown(int plotId, int panelId);
    // Copies curve b of one graph plot into another (or the same) one,
    // settings and axis labels included; with remove the source curve goes.
    // Within one plot the copy takes position d. 1 on success.
    int CopyCurve(int sourcePlotId, int b, int targetPlotId, int d, int remove);
    int MoveCurve(int sourcePlotId, int position, int targetPlotId, int targetPosition);
    int MoveCurveUp(int plotId, int position);
    int MoveCurveDown(int plotId, int position);
    // The panel whose plot list holds the plot; null when none.
    PlotPanel* GetPanelListing(const Plot* plot) const;
    // 1 when a panel keeps the plot in its base list while it shows a
    // toggle state: such a plot is neither moved nor copied from (the
    // panel deletes it when it leaves the toggle state).
    int IsWaitingBasePlot(const Plot* plot) const;

    // The text form of older experiment files: the settings text (an entry
    // count, then each persistent plot's settings lines, then extra as one
    // line when it is not empty) and the block text (each persistent plot's
    // "Begin"/"End" block). The readers add plots: graph plots each in a
    // panel of their own.
    virtual int WriteSettingsText(std::ostream& out, double version, const MyString& extra);
    virtual int WriteText(std::ostream& out, double version);
    virtual int ReadSettingsText(std::istream& in, MyArray<Plot*>& readPlots, double version);
    // 0 at a line that is no "Begin" line or at a block that could neither
    // be read nor skipped.
    virtual int ReadText(std::istream& in, MyArray<Plot*>& readPlots, double version);
    // The XML form: "Plots" (one "Plot" per persistent listed plot, then
    // extra in a "Plot" of its own) and "PlotPanels".
    virtual int WriteXML(MyString& out, const MyString& extra, int& depth);
    // Replaces every plot and panel by those of the section (null: none).
    // Plots and panels get new ids and keep the file's as loaded ids. A
    // section holding neither "Plots" nor "PlotPanels" changes nothing and
    // gives 0. The build text is for the 3D kinds' scenes.
    virtual int ReadXML(XMLSection* section, MyArray<Plot*>& readPlots, const wchar_t* buildText);

    // Writes the newest run of each named variable as one column of a
    // comma-separated file (written whole or not at all): a header line of
    // quoted names (with {unit}), or with the extension "n" the list header
    // ("t", the count, one quoted name a line). Not over an existing file
    // unless overwrite is set. 1 when the file was written.
    int WriteDataFile(const MyString& fileName, const MyArray<MyString*>& names, int overwrite);
    // The same text into out; 0 (nothing written) without a column or with
    // columns of different lengths.
    int WriteDataColumns(const MyArray<MyString*>& names, std::string& out, int listStyle);

    void ModelFileRenamed(const MyString& newFile, const MyString& oldFile);
    void WriteSpecifications(MyArray<MyString*>& lines);
    int CollectReferencedFiles(MyArray<MyString*>& names);

    // The smallest positive id that no plot (panel) holds.
    int NewPlotId() const;
    int NewPlotPanelId() const;

private:
    // A "Plot" element: "PlotType" with the kind's keyword, then the plot's
    // own sections.
    static void AppendPlotElement(MyString& out, Plot* plot, int& depth);
    // A plot of the code with this manager; null when the kind is not
    // registered. Codes 3, 8, 9 and 10 come with one curve.
    Plot* MakePlot(int typeCode, bool withCurve);
    Plot* CreateInPanel(int typeCode, int panelId);
    Plot* CreateAlone(int typeCode);
    VariableData* FindExact(const wchar_t* name) const;
    // Takes the plot out of the panel that lists it, empties its entry and
    // deletes it.
    void DestroyPlotAt(int index);
    // Deletes the panel of that list index and the plots no other panel
    // lists; 0 for an empty entry.
    int DeletePanelAt(int index);

    // Adds a plot just made (not yet listed): as AddPlot without looking for
    // it first. 1 when kept; a plot that cannot be kept is deleted.
    int AddNewPlot(Plot* plot, PlotPanel* panel);
    // A new panel (CreatePlotPanel) and the new panel with a plot of the
    // code (CreatePlotPanelWithPlot); null when the panel cannot be kept.
    PlotPanel* MakePlotPanel();
    PlotPanel* MakePlotPanelWithPlot(int typeCode);
    // DeletePlot for every plot of the list and then DeletePanelAt for every
    // panel of the other, each in passes over the manager's lists rather
    // than a pass per object.
    void DeletePlotsAndPanels(const MyArray<Plot*>& doomedPlots, const MyArray<PlotPanel*>& doomedPanels);
    // Deletes a plot that AddNewPlot listed last, with what DeletePlot does.
    void DiscardNewPlot(Plot* plot);

    // While a specification is read, new ids come from one pass over the
    // ids in use (IdSequence, PlotManager.cpp) instead of a pass per id, and
    // plots are found by id through an index: reading stays near linear in
    // the number of plots. Between Begin and End every id the manager gives,
    // takes or frees goes through the sequences.
    struct IdSequence;
    void BeginIdSequences();
    void EndIdSequences();
    IdSequence* plotIds = nullptr;
    IdSequence* panelIds = nullptr;
    const void* plotIndex = nullptr;  // the id index of ReadXML's panel phase

    MyArray<Plot*> plots;             // owned; holes are null
    MyArray<PlotPanel*> plotPanels;   // owned; holes are null
    MyArray<VariableData*> variableData;  // one reference each
    // The entries of variableData by exact name, kept with the list (a scene
    // may bind 10^5 variables, each looked up on registration). Built again
    // when the list's count differs from the indexed one (the list changed
    // through GetVariableDataArray).
    void IndexVariables() const;
    mutable std::unordered_map<std::wstring, VariableData*> variableIndex;
    mutable int indexedVariables = 0;
    unsigned long long listVisits = 0;  // see GetListVisits
};
