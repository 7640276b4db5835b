// The experiment's XML form as the model writes it: the "ExpData" element
// with the general run settings, the variable lists, display units, plots
// and their window rectangles, run and multiple-run specifications, data
// export, breakpoints and the playback speed; and the parameters and initial
// values stored into the model file alone.

#include <string>

#include "animation/PlaybackClock.h"
#include "app/MonitorRects.h"
#include "base/SimulatorLanguage.h"
#include "engine/RunSpecSections.h"
#include "foundation/ModelFiles.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "model/ExportData.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/Variable.h"
#include "platform/format.h"
#include "platform/winapi.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/VariableData.h"

namespace {

// AppendXmlIndent is handed a std::wstring here while the output is a MyString, so the indent is
// built in a local string and then copied across.
void AppendIndent(MyString& out, int depth) {
    std::wstring indent;
    AppendXmlIndent(indent, depth);
    out.AppendWide(indent.c_str());
}

// An element whose start tag carries attributes; the depth grows by one.
void AppendStartTagWithAttributes(MyString& out, const wchar_t* name, const std::wstring& attributes, int& depth) {
    // The indent uses the depth as it came in; only the lines that follow the tag sit one level
    // deeper. Nothing in this file lowers the depth again by hand, so each call needs a matching
    // AppendXmlEndTag with the same depth variable. The attributes go in exactly as given, so the
    // caller must pass complete, quoted attribute text.
    AppendIndent(out, depth);
    out.AppendWide((L"<" + std::wstring(name) + L" " + attributes + L">\n").c_str());
    ++depth;
}

}  // namespace

// Walks the variable lists in index order and lets each variable append its own unit data. The
// result is 1 in every case, so a caller learns whether there was anything to write only by
// looking at the text.
int ExperimentFile::CollectUnitInfoXML(MyString& out, int& depth) {
    for (int list = 0; list < kVariableListCount; ++list) {
        const VariableList& variables = model.Variables().List(list);
        for (int i = 0; i < variables.GetCount(); ++i) {
            // List slots can be null and are skipped.
            if (variables[i]) variables[i]->WriteUnitInfoXML(out, depth);
        }
    }
    return 1;
}

// Can stop for a question to the user, so it must run where a message box may open. It returns 0
// only when PlotManagerWriteXML fails; the text appended up to then stays in the output.
int ExperimentFile::WritePlotSpecsXML(MyString& out, int& depth) {
    PlotManager* manager = GetPlotManager(model.GetPlotManagerIndex());
    if (manager) {
        AppendXmlStartTag(out, L"VarNames", depth);
        MyArray<VariableData*>& data = manager->GetVariableDataArray();
        for (int i = 0; i < data.GetCount(); ++i) {
            if (data[i]) AppendXmlElement(out, L"VarName", data[i]->GetName(), depth, 0, 1);
        }
        AppendXmlEndTag(out, L"VarNames", depth);
    }
    // A 3D animation plot the user closed with its state kept goes with the
    // experiment only when the user says so.
    MyString closedPlot = model.Animations().GetClosedAnimation(3);
    if (!closedPlot.IsEmpty()) {
        const int answer = MessageBox(
            nullptr,
            SimulatorMessage(L"FoundClosedAnimationWhileWriting",
                             L"Veltra found a closed 3D Animation Plot,\nshould this plot also be saved in the "
                             L"experiment?\n(To re-open the plot use the menu item \"New 3D Plot\" of the View Menu)")
                .c_str(),
            SimulatorMessage(L"IDS_VELTRA_QUESTION", L"Veltra Question").c_str(), MB_YESNO | MB_ICONQUESTION);
        // Any answer but Yes drops the stored state in slots 2 and 3. The local copy must be
        // emptied as well, because it is what PlotManagerWriteXML receives below. After Yes
        // nothing is forgotten here, so the next write can ask again.
        if (answer != IDYES) {
            model.Animations().ForgetClosedAnimation(2);
            model.Animations().ForgetClosedAnimation(3);
            closedPlot.Empty();
        }
    }
    if (!PlotManagerWriteXML(out, model.GetPlotManagerIndex(), closedPlot, depth)) return 0;

    const std::vector<PlotPanelRectangle> rectangles = model.Plots().GetPlotPanelRectangles();
    // Without plot panels there is no WindowRectangles element at all, and the monitor list is
    // left alone.
    if (rectangles.empty()) return 1;
    // The monitor list is refreshed before the conversions in the loop and cleared after them.
    // Both early returns come before this point, so neither leaves a filled list behind.
    RefreshMonitorList();
    int width = 0, height = 0;
    GetVirtualScreenSize(&width, &height);
    AppendStartTagWithAttributes(out, L"WindowRectangles",
                                 platform::FormatW(L"virtualDesktopWidth=\"%d\" virtualDesktopHeight=\"%d\"", width,
                                                   height),
                                 depth);
    for (const PlotPanelRectangle& entry : rectangles) {
        MyRect relative;
        int monitor = 0, left = 0, top = 0, right = 0, bottom = 0;
        // One conversion yields both forms of the rectangle: the monitor number and integer edges
        // become attributes, the floating-point edges become the element's text.
        ToMonitorRelativeRect(entry.rect, &relative, &monitor, &left, &top, &right, &bottom);
        AppendStartTagWithAttributes(
            out, L"WindowRectangle",
            platform::FormatW(L"monitor=\"%d\" left=\"%d\" top=\"%d\" right=\"%d\" bottom=\"%d\" plotpanelid=\"%d\"",
                              monitor, left, top, right, bottom, entry.panelId),
            depth);
        AppendIndent(out, depth);
        // Fifteen significant digits: 0.25 is written as 0.25, one third as 0.333333333333333.
        out.AppendWide(platform::FormatW(L"%.15g %.15g %.15g %.15g\n", relative.left, relative.top, relative.right,
                                         relative.bottom)
                           .c_str());
        AppendXmlEndTag(out, L"WindowRectangle", depth);
    }
    AppendXmlEndTag(out, L"WindowRectangles", depth);
    ClearMonitorList();
    return 1;
}

int ExperimentFile::WriteExperimentXML(MyString& out, double versionNumber) {
    int depth = 0;
    AppendXmlStartTag(out, L"ExpData", depth);
    // This extra level for the content of ExpData is taken back by the decrement just before the
    // end tag; the two must stay paired.
    ++depth;
    AppendXmlElement(out, L"VersionNumber", platform::FormatW(L"%.15lg", versionNumber).c_str(), depth, 0, 0);
    model.Properties().WriteModelPropertiesXML(out, depth);
    // Written only when the option is on; when off, the element is absent rather than holding a
    // zero.
    if (model.GetEndlessSimulation()) AppendXmlBoolIntElement(out, L"EndlessSimulation", model.GetEndlessSimulation(), depth);
    // The lag and catch-up settings are written only together with real-time mode, so with the
    // mode off their values do not reach the XML.
    if (model.Settings().GetPerformRealtime()) {
        AppendXmlBoolIntElement(out, L"DoRealTimeSimulation", model.Settings().GetPerformRealtime(), depth);
        AppendXmlIntElement(out, L"MaxRealtimeLag", model.Settings().GetMaximumRealtimeLag(), depth);
        AppendXmlBoolIntElement(out, L"RealTimeCatchUp", model.Settings().GetCatchUpInRealtime(), depth);
    }

    AppendXmlStartTag(out, L"Variables", depth);
    WriteVariableListsXML(out, depth, false);
    AppendXmlEndTag(out, L"Variables", depth);

    MyString unitInfoText;
    // The unit data is collected in its own buffer first, so that the wrapper element appears only
    // if there is something in it. The text will sit inside that wrapper, hence one level deeper,
    // and a separate counter keeps the main depth untouched.
    int unitDepth = depth + 1;
    CollectUnitInfoXML(unitInfoText, unitDepth);
    if (!unitInfoText.IsEmpty()) {
        AppendXmlStartTag(out, L"AdditionalUnitInfo", depth);
        out.Append(unitInfoText);
        AppendXmlEndTag(out, L"AdditionalUnitInfo", depth);
    }

    const ModelServices& services = GetModelServices();
    if (!model.Experiment().frequencyResponses.empty()) {
        AppendXmlStartTag(out, L"FrequencyResponses", depth);
        for (LinearizationInfoObject* info : model.Experiment().frequencyResponses) {
            AppendXmlStartTag(out, L"FrequencyResponse", depth);
            // The writer is an optional service. Without it, each response still leaves an empty
            // FrequencyResponse element, so their number is kept.
            if (services.writeLinearizationInfoXML) services.writeLinearizationInfoXML(info, out, depth);
            AppendXmlEndTag(out, L"FrequencyResponse", depth);
        }
        AppendXmlEndTag(out, L"FrequencyResponses", depth);
    }
    // No tags are added around this call, so the service has to supply its own enclosing element.
    if (services.writePowerSpectralDensitiesXML) services.writePowerSpectralDensitiesXML(&model, out, depth);

    AppendXmlStartTag(out, L"PlotSpecs", depth);
    WritePlotSpecsXML(out, depth);
    AppendXmlEndTag(out, L"PlotSpecs", depth);

    AppendXmlStartTag(out, L"RunSpecs", depth);
    WriteRunSpecXML(model.GetSimulatorIndex(), out, depth, versionNumber);
    AppendXmlEndTag(out, L"RunSpecs", depth);

    AppendXmlStartTag(out, L"MultipleRun", depth);
    // The MultipleRun tags are written even when there is no multiple run or no service to write
    // it; the same holds for ExportData below without an export object.
    if (CMultipleRun* run = model.GetMultipleRun(); run && services.writeMultipleRunXML)
        services.writeMultipleRunXML(run, out, depth);
    AppendXmlEndTag(out, L"MultipleRun", depth);

    AppendXmlStartTag(out, L"ExportData", depth);
    if (model.GetExportData()) {
        // Writing changes the model here: the export object takes the current experiment file name
        // as its reference before its settings are written, so that name must be set beforehand.
        model.GetExportData()->SetReferenceFileName(model.GetExperimentFileName());
        model.GetExportData()->WriteSettingsXML(out, depth);
    }
    AppendXmlEndTag(out, L"ExportData", depth);

    AppendXmlStartTag(out, L"BreakPoints", depth);
    model.BreakPoints().WriteBreakPointsXML(out, depth);
    AppendXmlEndTag(out, L"BreakPoints", depth);

    // A model without a playback clock gets no AnimationPlayback element.
    if (const PlaybackClock* clock = model.Replay().GetClock()) {
        AppendXmlStartTag(out, L"AnimationPlayback", depth);
        clock->WriteSettings(out, depth);
        AppendXmlEndTag(out, L"AnimationPlayback", depth);
    }
    --depth;
    AppendXmlEndTag(out, L"ExpData", depth);
    return 1;
}

int ExperimentFile::WriteParametersToModelFile(const MyString& modelFileName) {
    MyString parameters, initials, properties;
    // The three fragments are built separately, each starting at depth 5. The counter is set again
    // before each writer so that a change made by one cannot shift the indent of the next.
    int depth = 5;
    WriteParametersXML(parameters, depth);
    depth = 5;
    WriteInitialsXML(initials, depth);
    depth = 5;
    model.Properties().WriteModelPropertiesXML(properties, depth);
    // The values go to the model's current experiment of the file.
    const ExperimentEntry* current = model.Experiment().GetEntry(model.Experiment().currentEntry);
    // Without a current entry the values go under the name "Experiment 1". The result of the file
    // write is handed back unchanged.
    return WriteExperimentValuesToModelFile(modelFileName, parameters, initials, properties,
                                            current ? current->name : MyString(L"Experiment 1"));
}
