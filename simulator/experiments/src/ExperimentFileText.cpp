// The experiment text form, written: titled sections of lines ending in
// CR LF, names as UTF-8, reals as "%.15g" in the C locale. The whole text is
// built in memory and then written atomically, so a failing section leaves
// the previous file as it was.

#include <algorithm>
#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/RunSpecSections.h"
#include "model/BreakPoint.h"
#include "model/ExportData.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/Variable.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/VariableData.h"
#include "ExperimentTextLines.h"
#include "PlotXmlCopy.h"

namespace {

// Builds an experiment as text, section by section, in one memory stream that WriteExperimentText
// owns and hands to the section writers in file order. A section writer prints its title, then its
// lines, and returns 0 to stop the save. Sections made of variable lists go through
// ValueLinesOrRefuse, which checks a variable's lines before they join the stream and logs the one
// it refuses. WriteExperimentText switches the model, plot manager and export data to the new file
// name while the sections are written, so a failure at any step has to pass through its rollback
// at the end.
constexpr const char* kEol = "\r\n";

void WriteTitle(std::ostream& out, const char* title) { out << '[' << title << ']' << kEol; }

// Why a variable's value lines cannot be written.
enum class ValueLineRefusal { Character, Length };

// The length of the longest line of a text of CR LF lines.
size_t LongestLine(const std::string& text) {
    // Lengths are in bytes and leave out the CR LF. For "ab\r\nabcd" the first end is 2 and the
    // scan resumes at 4; the second search finds no line end, so end becomes 8, the result is 4,
    // and at moves to 10, which ends the loop. An empty text gives 0.
    size_t longest = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, end - at);
        at = end + 2;
    }
    return longest;
}

// The first variable of a list whose value lines cannot be written (a string
// value with a quote or a line break, or a line longer than the reader
// takes, which would cut it and lose the section's lines after it); null
// when every value line was written.
Variable* WriteValueLines(std::ostream& out, const VariableList& list, ValueLineRefusal& why) {
    std::ostringstream lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        Variable* variable = list[i];
        if (!variable) continue;
        // The stream is reused, so it is emptied first; otherwise the text checked and copied
        // below would still hold the previous variables' lines.
        lines.str(std::string());
        if (!variable->WriteToStream(lines)) {
            why = ValueLineRefusal::Character;
            return variable;
        }
        const std::string text = lines.str();
        // A line of exactly the limit is accepted. The check comes before the copy to out, so out
        // holds complete values of the variables before the refused one and nothing of the refused
        // one.
        if (LongestLine(text) > kExperimentTextLineLimit) {
            why = ValueLineRefusal::Length;
            return variable;
        }
        out << text;
    }
    return nullptr;
}

}  // namespace

// A variable whose value lines cannot be written stops the writing; the
// model logs it by name.
static int ValueLinesOrRefuse(Model& model, std::ostream& out, const VariableList& list) {
    // This starting value is not a default reason: the reason is read after a refusal, and
    // WriteValueLines sets it on both paths that refuse.
    ValueLineRefusal why = ValueLineRefusal::Character;
    Variable* refused = WriteValueLines(out, list, why);
    if (!refused) return 1;
    MyString name;
    refused->GetName(name);
    const std::wstring text =
        why == ValueLineRefusal::Character
            ? L"The value of \"" + std::wstring(name.Text()) +
                  L"\" holds a double quote or a line break and cannot be saved in this file form"
            : L"The value of \"" + std::wstring(name.Text()) + L"\" makes a line longer than the " +
                  std::to_wstring(kExperimentTextLineLimit) +
                  L" bytes a line of this file form may hold and cannot be saved in it";
    model.GetLog().LogError(text.c_str());
    return 0;
}

int ExperimentFile::WriteVersion(std::ostream& out, double versionNumber) {
    WriteTitle(out, "Version");
    out << "VersionNumber\t" << platform::FormatA("%.15g", versionNumber) << kEol;
    return 1;
}

int ExperimentFile::WriteGeneralProperties(std::ostream& out, double) {
    WriteTitle(out, "General Properties");
    out << "ClearVarsAtStart = " << model.Settings().GetClearVarsAtStart() << kEol;
    return 1;
}

int ExperimentFile::WriteParameters(std::ostream& out, double) {
    WriteTitle(out, "Parameters");
    return ValueLinesOrRefuse(model, out, model.Variables().List(kListParameters));
}

// Takes the same live parameter list as WriteParameters; the section differs in its title.
int ExperimentFile::WriteCachedParameters(std::ostream& out, double) {
    WriteTitle(out, "Cached Parameters");
    return ValueLinesOrRefuse(model, out, model.Variables().List(kListParameters));
}

int ExperimentFile::WriteInitialValues(std::ostream& out, double) {
    WriteTitle(out, "Initial Values");
    return ValueLinesOrRefuse(model, out, model.Variables().List(kListInitials));
}

int ExperimentFile::WriteFavorites(std::ostream& out, double versionNumber) {
    // For a version below 3.2 the section is left out, title included. That counts as success,
    // because a 0 here would abort the whole save.
    if (versionNumber < 3.2) return 1;
    WriteTitle(out, "Favorites");
    // Two lists share this one title: favorite variables first, then favorite parameters, with
    // nothing written between them.
    if (!ValueLinesOrRefuse(model, out, model.Variables().Entries(kFavoriteVariables))) return 0;
    return ValueLinesOrRefuse(model, out, model.Variables().Entries(kFavoriteParameters));
}

int ExperimentFile::WriteInputProbes(std::ostream& out, double versionNumber) {
    // Left out as success for versions below 3.2, the same rule as for the favorites.
    if (versionNumber < 3.2) return 1;
    WriteTitle(out, "Input Probes");
    return ValueLinesOrRefuse(model, out, model.Variables().Entries(kInputProbes));
}

int ExperimentFile::WriteOutputProbes(std::ostream& out, double versionNumber) {
    if (versionNumber < 3.2) return 1;
    WriteTitle(out, "Output Probes");
    return ValueLinesOrRefuse(model, out, model.Variables().Entries(kOutputProbes));
}

int ExperimentFile::WriteFrequencyResponses(std::ostream& out, double versionNumber) {
    WriteTitle(out, "Frequency Responses");
    out << model.Experiment().frequencyResponses.size() << kEol;
    auto write = GetModelServices().writeLinearizationInfoText;
    for (LinearizationInfoObject* info : model.Experiment().frequencyResponses)
        if (write) write(info, out, versionNumber);
    return 1;
}

int ExperimentFile::WriteUnits(std::ostream& out, double) {
    WriteTitle(out, "Units");
    // Parameters and initial values come first in the section, ahead of the other lists in index
    // order.
    for (int list : {kListParameters, kListInitials}) {
        const VariableList& variables = model.Variables().List(list);
        for (int i = 0; i < variables.GetCount(); ++i) variables[i]->WriteUnitInfoToStream(out);
    }
    for (int list = 0; list < kVariableListCount; ++list) {
        // Parameters and initial values were written above and would appear twice without this
        // test. Constants are passed over too, so they get no unit lines in this section.
        if (list == kListParameters || list == kListInitials || list == kListConstants) continue;
        const VariableList& variables = model.Variables().List(list);
        for (int i = 0; i < variables.GetCount(); ++i) variables[i]->WriteUnitInfoToStream(out);
    }
    return 1;
}

int ExperimentFile::WritePlotSpecifications(std::ostream& out, double versionNumber) {
    WriteTitle(out, "Plot Specifications");
    const int handle = model.GetPlotManagerIndex();
    MyArray<VariableData*>* data = PlotManagerGetVariableDataArray(handle);
    // A missing array is written as a count of 0, so the section still has its count line.
    const int count = data ? data->GetCount() : 0;
    out << count << kEol;
    for (int i = 0; i < count; ++i) out << '"' << platform::WideToUtf8((*data)[i]->GetName()) << '"' << kEol;
    PlotManager* manager = GetPlotManager(handle);
    // Without a plot manager the section fails and the save with it. The title and names already
    // in the stream do no harm, as the stream is dropped before it reaches the disk.
    if (!manager) return 0;

    // GL plots have no text form: each is written as a legacy 3D plot of the
    // same scene, made for the writing and deleted after it. A scene the
    // legacy plot cannot take (nested deeper than its readers go, or holding
    // a kind of object it lacks) would be written as its default scene and
    // lost on the next load: the save is refused instead.
    MyArray<Plot*> glPlots;
    manager->GetPlotsOfType(glPlots, kGLPlotType);
    MyArray<Plot*> hidden;
    // Kept by pointer: a legacy plot that reads the GL plot's XML takes its
    // id too.
    MyArray<Plot*> legacyPlots;
    Plot* refused = nullptr;
    // Stops at the first plot that cannot be converted, since one refusal is enough to give up the
    // save. The plot refused is still noted in hidden below, so its persistence comes back with
    // that of the others.
    for (int i = 0; i < glPlots.GetCount() && !refused; ++i) {
        Plot* plot = glPlots[i] ? glPlots[i]->AsGLPlot() : nullptr;
        if (!plot) continue;
        const int legacyId = PlotManagerCreateD3DPlot(handle);
        Plot* legacy = legacyId >= 0 ? PlotManagerGetD3DPlot(handle, legacyId) : nullptr;
        // Noted before the copy is tried, so that a legacy plot whose copy fails is deleted with
        // the rest.
        if (legacy) legacyPlots.Add(legacy);
        if (!legacy || !CopyPlotThroughXml(*plot, *legacy)) refused = plot;
        plot->SetPersistent(0);
        hidden.Add(plot);
    }
    // Has to run while the legacy plots exist and the GL plots are marked not persistent. The
    // result is kept instead of returned at once, because the two loops below must undo both
    // changes on success and on failure alike.
    const int result = refused ? 0 : PlotManagerWriteSettingsText(handle, out, versionNumber, MyString());
    for (int i = 0; i < hidden.GetCount(); ++i) hidden[i]->SetPersistent(1);
    for (int i = 0; i < legacyPlots.GetCount(); ++i) manager->DeletePlot(legacyPlots[i]);
    if (refused) {
        MyString title;
        refused->GetTitle(title);
        // A plot without a title is named by its id, for example "3D plot 4", so that the log
        // message still points to one plot.
        const std::wstring plotName = title.IsEmpty() ? L"3D plot " + std::to_wstring(refused->GetPlotId())
                                                      : L"plot \"" + std::wstring(title.Text()) + L"\"";
        const std::wstring text = L"The 3D scene of the " + plotName +
                                  L" cannot be saved in the text form: it is nested too deeply or holds objects "
                                  L"that form lacks. The experiment was not saved; the XML form keeps the scene.";
        model.GetLog().LogError(text.c_str());
    }
    return result;
}

int ExperimentFile::WriteAdditionalPlotSpecifications(std::ostream& out, double versionNumber) {
    WriteTitle(out, "Additional Plot Specifications");
    return PlotManagerWriteText(model.GetPlotManagerIndex(), out, versionNumber);
}

int ExperimentFile::WriteRunSpecifications(std::ostream& out, double versionNumber) {
    WriteTitle(out, "Run Specifications");
    return WriteRunSpecSection(model.GetSimulatorIndex(), out, versionNumber);
}

int ExperimentFile::WriteMultipleRunSpecifications(std::ostream& out, double versionNumber) {
    WriteTitle(out, "Multiple Run Specifications");
    auto write = GetModelServices().writeMultipleRunText;
    CMultipleRun* run = model.GetMultipleRun();
    // A model without a multiple run, or without the service that writes it, fails the section and
    // so the whole save.
    return run && write ? write(run, out, versionNumber) : 0;
}

int ExperimentFile::WriteExportData(std::ostream& out, double) {
    WriteTitle(out, "Export Data");
    return model.GetExportData() ? model.GetExportData()->WriteSettingsText(out) : 0;
}

int ExperimentFile::WriteBreakPoints(std::ostream& out, double) {
    WriteTitle(out, "BreakPoints");
    out << model.BreakPoints().GetBreakPointList().GetCount() << kEol;
    for (int i = 0; i < model.BreakPoints().GetBreakPointList().GetCount(); ++i) model.BreakPoints().GetBreakPointList()[i]->WriteText(out);
    return 1;
}

int ExperimentFile::WriteCachedInitialValues(std::ostream& out, double) {
    WriteTitle(out, "Cached Initial Values");
    // The cached list is used when it holds something; when it is empty, the current initial
    // values are written under the same title.
    const VariableList& list =
        model.Variables().CachedInitialValues().GetCount() > 0 ? model.Variables().CachedInitialValues() : model.Variables().List(kListInitials);
    return ValueLinesOrRefuse(model, out, list);
}

int ExperimentFile::WriteExperimentText(const MyString& fileName, double versionNumber) {
    // Copied before the rename below, since the rollback needs the old name after the model has
    // taken the new one.
    const MyString oldName = model.GetExperimentFileName();
    const int handle = model.GetPlotManagerIndex();
    // The sections see the new name (files beside the experiment are stored
    // bare); a failure puts the old one back.
    PlotManagerModelFileRenamed(handle, fileName, oldName);
    model.SetExperimentFileName(fileName);
    // Kept for the rollback. It stays empty without export data, and the rollback tests for export
    // data again before using it.
    const MyString oldReference = model.GetExportData() ? model.GetExportData()->GetReferenceFileName() : MyString();

    std::ostringstream out;
    // The classic locale gives a point as decimal sign and no digit grouping: 1234 is written as
    // 1234 and not as 1,234, whatever the global locale is.
    out.imbue(std::locale::classic());
    // Reals that are streamed directly then carry 15 significant digits, where the stream's
    // default is 6.
    out.precision(15);
    using Writer = int (ExperimentFile::*)(std::ostream&, double);
    // The order of this table is the order of the sections in the file. The sections that follow
    // are called by hand below, because extra lines or a state change go with them.
    static const Writer kFirst[] = {
        &ExperimentFile::WriteVersion,        &ExperimentFile::WriteGeneralProperties, &ExperimentFile::WriteParameters,
        &ExperimentFile::WriteFavorites,      &ExperimentFile::WriteInputProbes,       &ExperimentFile::WriteOutputProbes,
        &ExperimentFile::WriteFrequencyResponses, &ExperimentFile::WriteUnits,         &ExperimentFile::WriteInitialValues,
        &ExperimentFile::WritePlotSpecifications, &ExperimentFile::WriteAdditionalPlotSpecifications};
    bool ok = true;
    for (Writer writer : kFirst) {
        if (!(this->*writer)(out, versionNumber)) {
            ok = false;
            break;
        }
        out << kEol;
    }
    // From here on, the ok in front of each step keeps later sections from running once one has
    // failed.
    if (ok && WriteRunSpecifications(out, versionNumber)) {
        // These four lines still belong to the run specifications, which is why the blank line
        // that closes the section comes after them.
        out << "EndlessSimulation\t" << model.GetEndlessSimulation() << kEol;
        out << "DoRealTimeSimulation\t" << model.Settings().GetPerformRealtime() << kEol;
        out << "MaximumRealTimeLag\t" << model.Settings().GetMaximumRealtimeLag() << kEol;
        out << "CatchUpInRealTimeSimulation\t" << model.Settings().GetCatchUpInRealtime() << kEol;
        out << kEol;
    } else {
        ok = false;
    }
    if (ok && WriteMultipleRunSpecifications(out, versionNumber)) {
        out << kEol;
    } else {
        ok = false;
    }
    if (ok) {
        // Set before the section is written, so that the export data's writer works with the new
        // experiment name as its reference. The rollback restores the old one.
        if (model.GetExportData()) model.GetExportData()->SetReferenceFileName(fileName);
        ok = WriteExportData(out, versionNumber) != 0;
        if (ok) out << kEol;
    }
    if (ok) ok = WriteBreakPoints(out, versionNumber) != 0;
    if (ok) {
        const std::vector<PlotPanelRectangle> rectangles = model.Plots().GetPlotPanelRectangles();
        // Without rectangles the section is left out entirely, title included.
        if (!rectangles.empty()) {
            WriteTitle(out, "Window Positions");
            for (const PlotPanelRectangle& entry : rectangles) {
                const MyRect& r = entry.rect;
                // Written as left, top, width and height. The absolute values make the size
                // independent of the axis direction: top 100 with bottom 40 gives a height of 60,
                // and so does top 40 with bottom 100.
                out << platform::FormatA("%.15g %.15g %.15g %.15g", r.left, r.top, std::fabs(r.right - r.left),
                                         std::fabs(r.top - r.bottom))
                    << kEol;
            }
        }
    }
    if (ok) {
        std::string error;
        // The first contact with the disk, reached when every section before it has succeeded.
        ok = platform::WriteFileAtomic(platform::WideToFileName(fileName.Text()), out.str(), &error);
        if (!ok) model.GetLog().LogError(L"Error opening file");
    }
    // Failures of the sections and of the file write meet here. The rename is undone with its two
    // names swapped, and the model gets its old name back, so later saves do not go to a file that
    // was not written.
    if (!ok) {
        if (model.GetExportData()) model.GetExportData()->SetReferenceFileName(oldReference);
        PlotManagerModelFileRenamed(handle, oldName, fileName);
        model.SetExperimentFileName(oldName);
        return 0;
    }
    // Cleared after the file is in place; a failed save leaves the changed mark as it was.
    model.Experiment().changed.store(0);
    PlotManagerDrawNon3DPlots(handle);
    return 1;
}


