// The experiment of a model in its files: the XML form kept in model files
// ("vmx"), the text form of 3.x experiments ("exp"), the old form of several
// files, parameter files, and the experiment's description as text.
//
// An ExperimentFile works over one model's public members and keeps nothing
// of its own: the model holds the experiment's state (its file name, the
// model file's experiments, the dirty flags), and an ExperimentFile is made
// for each use, `ExperimentFile(model).LoadExperiment(...)`.
#pragma once

#include <iosfwd>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "model/VariableLookup.h"
#include "platform/export.h"
#include "platform/types.h"

class Model;
class Plot;
class Variable;
class XMLSection;
struct ExperimentEntry;

class VELTRA_EXPORT ExperimentFile {
public:
    explicit ExperimentFile(Model& model) : model(model) {}

    // Loads an experiment file by its extension (ExperimentFileOpening.cpp): "vmx", "xml" and "tmp" as XML, "exp" as
    // text, any other as the old form; an empty name reads the experiments
    // of the model's own file. First asks whether to save a changed text
    // experiment. 1 loaded (the old form: its plot's id), -1 refused or not
    // loaded.
    int OpenExperimentFile(const MyString& fileName, int withParameters, int withSettings);

    // ---- Experiment files (ExperimentFileParameters.cpp) ----
    // Loads an experiment file, whole (part 0) or one part of it (1
    // parameters with favourites and probes, 2 initial values, 3 units, 4
    // plots, 5 run, 6 multiple-run specifications, 7 export data, 8
    // breakpoints). An empty name lets the user choose the file (0 when
    // cancelled); ".vmx" and ".xml" files are read as XML, any other as the
    // text form (ExperimentFileTextReader.cpp), which answers 1.
    int LoadExperiment(const MyString& fileName, int withParameters, int withSettings, int part);
    int LoadExperimentXML(const MyString& fileName, int withParameters, int withSettings, int part);
    // Loads a file by its extension: "exp", "vmx" and "tmp" as an experiment
    // (1 whatever the loading gave), "csv" and "n" as a data file imported
    // into the plots (the import's result; 0 while a run goes on), any other
    // as an experiment (the loader's result).
    int LoadExperimentOrData(const MyString& fileName);
    // Reads a parameter file of the older experiment form: five header
    // tokens, "#DParam" and a name and value per parameter of the model,
    // "#DIncond" and a name and value per independent state (into the
    // simulator's initial states by position when the model has parameters,
    // else into the initial values by name). Names not found are logged.
    // 1 when read; 0, with "Error opening file" logged, when the file cannot
    // be read or holds a token longer than 255 characters.
    int ReadParameterFile(const MyString& fileName);

    // ---- Importing an experiment (ExperimentFileImport.cpp) ----
    // Loads an experiment file the user chooses, with its parameters and
    // settings, into the model's own experiment, whose file name stays. The
    // loader's result; -1 when cancelled or not loaded.
    int ImportExperiment();
    // Converts an older model file into the current form (
    // ExperimentFileConversion.cpp): asks the user, writes the new model file
    // where the user chooses and stores the old experiment beside it as the
    // file's default experiment. 1 with the name the caller is to open in
    // out (the old file's when the user declines), 0 when cancelled or
    // failed (an old file that cannot be read writes nothing).
    int ConvertTo40Model(const wchar_t* oldFileName, MyString& out);

    // Saving (simulation lock 5000 ms; save as and only the parameters
    // 1000 ms and only while idle). An empty name asks with the save dialog,
    // whose filter gives the version. 1 saved, 0 not.
    int WriteExperiment(const MyString& fileName, double versionNumber);
    int ExperimentSave();
    int ExperimentSaveAs();
    // Saves under the backup name through ExperimentSave and sets the names
    // back; ExperimentSave's result.
    int WriteAutosaveExperiment(const wchar_t* fileName);
    // Stores the experiments of the current model file as the default
    // experiment of a new model file; 1 also when there is nothing to do.
    int CopyExperimentsFromCurrentFile(const MyString& fileName);
    // Stores the parameters and initial values alone (1000 ms, only while
    // idle): into the model file of a "vmx" experiment, in front of the old
    // text of an "exp" one (written whole in its place). 1 also when there is
    // no experiment file; 0 for other files or when it cannot be written.
    int WriteExperimentOnlyParams(double versionNumber);
    // Asks whether to save a changed experiment of the text form (Yes saves
    // it) and keeps a changed XML experiment's text in its entry: 0 when
    // cancelled or the model is not idle, else 1 or the writer's result.
    int CheckForExperimentSave();
    // Before the experiment is cleared: the same question and saving.
    int ClearExperiment() { return CheckForExperimentSave(); }

    // ---- Experiments in XML and their saving (ExperimentFileXML*.cpp) ----
    // The system's version number, which selects the XML form.
    static constexpr double kExperimentVersionNumber = 4.6;
    // Appends the "ExpData" element (start tag at depth 0, its children two
    // levels deeper); 1. The caller holds the simulation lock.
    int WriteExperimentXML(MyString& out, double versionNumber);
    // Stores the parameters, initial values and model properties into the
    // experiment of the model file (atomically); 1 also when both lists are
    // empty, 0 when the file is missing or cannot be rewritten.
    int WriteParametersToModelFile(const MyString& modelFileName);

    // "UnitInfo" elements of the variables shown in a display unit.
    int CollectUnitInfoXML(MyString& out, int& depth);
    // The children of "PlotSpecs": the plotted variables' names, the plots
    // and panels, the panels' window rectangles relative to their monitors.
    int WritePlotSpecsXML(MyString& out, int& depth);
    // Reads them (null: no plots, a default plot is made); the build text is
    // handed to the plots.
    int ReadPlotSpecsXML(XMLSection* section, const wchar_t* buildText);
    int ReadAdditionalUnitInfo(const XMLSection* section);
    // Replaces the frequency-response settings by those of the section's
    // "FrequencyResponse" elements that read; 1.
    int ReadFrequencyResponsesXML(const XMLSection* section);

    // ---- Variable lists in XML (ExperimentFileXMLVariables.cpp) ----
    // The caller holds the simulation lock. Writing appends one section per
    // list that holds an entry (the run lists only with `runLists`), each
    // "Variable" element at the depth inside it; variables with a
    // list-exclusion word are left out. The state lists are first put in the
    // order of the simulator's vectors.
    int WriteVariableListsXML(MyString& out, int& depth, bool runLists);
    // The "Parameters" section, and the "Initials" section (of the cached
    // initial values while the model has none), each written even when empty.
    int WriteParametersXML(MyString& out, int& depth);
    int WriteInitialsXML(MyString& out, int& depth);
    // Rebuilds the initial-value and state lists in the order of the
    // simulator's vectors; variables on none of them follow in their order.
    void OrderStateListsByStorage();
    // Reads the sections present among the element's children (the run
    // lists only with `runLists`); 1.
    int ReadVariableListsXML(const XMLSection* element, bool runLists);
    // Reads one "Variable" element: into the model's variable of its first
    // name (looked up in the parameters, constants or initial values for
    // the letters 'P', 'k' and 'I', else in all lists), or into a new
    // variable appended to the list. 1, or 0 when it names nothing usable.
    int ReadVariableXML(const XMLSection* element, VariableList& list, char letter);

    // ---- Experiment text form (ExperimentFileText*.cpp) ----
    // Writes the text form of the experiment for a 3.x version into a file
    // (the caller holds the simulation lock): the text is built whole, then
    // written atomically; only then does the model take the file as its
    // experiment file and become clean. 0 when a section writer failed, a
    // string value cannot be stored in the form, or the file cannot be
    // written (logged as errors; the previous file and name stay).
    int WriteExperimentText(const MyString& fileName, double versionNumber);
    // The section writers: the title line and the body, each line ending in
    // CR LF; 1 when written (or left out for the version), 0 when writing
    // must stop.
    int WriteVersion(std::ostream& out, double versionNumber);
    int WriteGeneralProperties(std::ostream& out, double versionNumber);
    int WriteParameters(std::ostream& out, double versionNumber);
    int WriteInitialValues(std::ostream& out, double versionNumber);
    int WriteFavorites(std::ostream& out, double versionNumber);
    int WriteInputProbes(std::ostream& out, double versionNumber);
    int WriteOutputProbes(std::ostream& out, double versionNumber);
    int WriteFrequencyResponses(std::ostream& out, double versionNumber);
    int WriteUnits(std::ostream& out, double versionNumber);
    int WritePlotSpecifications(std::ostream& out, double versionNumber);
    int WriteAdditionalPlotSpecifications(std::ostream& out, double versionNumber);
    int WriteRunSpecifications(std::ostream& out, double versionNumber);
    int WriteMultipleRunSpecifications(std::ostream& out, double versionNumber);
    int WriteExportData(std::ostream& out, double versionNumber);
    int WriteBreakPoints(std::ostream& out, double versionNumber);
    int WriteCachedParameters(std::ostream& out, double versionNumber);
    int WriteCachedInitialValues(std::ostream& out, double versionNumber);
    // The section readers, each after its title line.
    int ReadVersion(std::istream& in, double& versionNumber);
    int ReadParameters(std::istream& in);
    int ReadInitialValues(std::istream& in);
    // List kinds: 1 or 2 the favourites, 3 input probes, 4 output probes.
    int ReadVariableList(int kind, std::istream& in);
    int ReadFavorites(std::istream& in);
    int ReadInputProbes(std::istream& in);
    int ReadOutputProbes(std::istream& in);
    int ReadFrequencyResponses(std::istream& in);
    int ReadUnits(std::istream& in);
    void ReadPlotSpecifications(std::istream& in, MyArray<int>& ids, MyArray<Plot*>& plots,
                                double versionNumber);
    int ReadAdditionalPlotSpecifications(std::istream& in, MyArray<Plot*>& plots, double versionNumber);
    int ReadRunSpecifications(std::istream& in);
    int ReadMultipleRunSpecifications(std::istream& in);
    int ReadExportData(std::istream& in);
    int ReadWindowPositions(std::istream& in);
    // The older three-file form: the plot file (".u") as one graph plot (its
    // id, -1 when the file cannot be read, with nothing made) and the
    // multiple-run file (".mr"; 1 when read or missing, 0 when malformed,
    // the settings then as they were).
    int ReadOldPlotSpecs(const MyString& fileName);
    int ReadOldMultipleRunSpecs(const MyString& fileName);

    // Reads a text experiment's breakpoints section (after its title): the
    // count, then as many blocks as there are (at most the count), each
    // breakpoint appended whether its block read whole or not; then a
    // "CheckForNan" line, when there is one, must hold its integer. 1, or 0
    // when that integer is missing.
    int ReadBreakPoints(std::istream& in);

    // ---- The experiment's description (ExperimentFileDescription.cpp) ----
    // The sections, in the order of the text: parameters, initial values,
    // constants, plot, run, frequency analysis, multiple run and export
    // data specifications, breakpoints.
    static constexpr int kExperimentSectionCount = 9;
    // Under the simulation lock (5000 ms; nothing without it): the "Export
    // Experiment" dialog with every section ticked, then, after OK, the
    // description of the ticked sections as text on the clipboard, owned by
    // the window. Clipboard failures are logged as errors.
    void ExperimentToClipboard(HWND ownerWindow);
    // The description's lines: the fourteen header lines, then each ticked
    // section, all but the breakpoints followed by two empty lines.
    void DescribeExperiment(const int sections[kExperimentSectionCount], MyArray<MyString*>& lines);
    void AppendParametersReport(MyArray<MyString*>& lines);
    void AppendInitialValuesReport(MyArray<MyString*>& lines);
    void AppendConstantsReport(MyArray<MyString*>& lines);
    void AppendPlotSpecificationsReport(MyArray<MyString*>& lines);
    void AppendRunSpecificationsReport(MyArray<MyString*>& lines);
    void AppendFrequencyAnalysisReport(MyArray<MyString*>& lines);
    void AppendMultipleRunReport(MyArray<MyString*>& lines);
    void AppendExportDataReport(MyArray<MyString*>& lines);
    void AppendBreakPointsReport(MyArray<MyString*>& lines);

private:
    // The first variable of a list that answers to one of the names, in
    // order; null when none does.
    Variable* FindParameterFileVariable(int list, const std::vector<MyString>& names);
    // Variable lists in XML: a favourite's or probe's "Variable" element
    // becomes an entry of the list for the model variable it names (nothing
    // when the model has no such variable).
    void ReadEntryXML(const XMLSection* element, int list);
    void ReadVariableSection(const XMLSection* section, int list, char letter, bool emptyFirst);
    // The old form's files (the named one with its siblings); the plot id
    // of its plot, -1 when it did not load.
    int OpenOldExperimentFiles(const MyString& fileName);
    // The current experiment entry; without one a new entry of the name
    // becomes current (null when none can be added).
    ExperimentEntry* CurrentExperimentEntry(const MyString& newName);

    Model& model;
};

// A variable list's section of the experiment's description: the title with
// a colon, its underline, an empty line, then one line per variable (its
// report form, then its description in double quotes after a tab when it has
// one), or "No " and the title for an empty list.
VELTRA_EXPORT void AppendVariableListReport(MyArray<MyString*>& lines, const VariableList& list, const MyString& title);
