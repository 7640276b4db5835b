// The experiment's description: a header and the settings sections the user
// ticks in the "Export Experiment" dialog, copied to the clipboard as one
// text (lines ending in CR LF).

#include <string>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "engine/RunSpecSections.h"
#include "model/ExportData.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/SimulationLock.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/timing.h"
#include "plot/PlotManagerTable.h"

namespace {

// Appends a new line; the list owns it.
MyString* AddLine(MyArray<MyString*>& lines, const wchar_t* text = L"") {
    auto* line = new MyString(text);
    if (lines.Add(line) < 0) {
        delete line;
        return nullptr;
    }
    return line;
}

// A section's heading, its underline of "=" as long as the heading, and an
// empty line.
void AddHeading(MyArray<MyString*>& lines, const std::wstring& heading) {
    AddLine(lines, heading.c_str());
    AddLine(lines, std::wstring(heading.size(), L'=').c_str());
    AddLine(lines);
}

std::wstring ProfileText(const wchar_t* key) {
    return SimulatorProfile().GetProfileString(L"tools\\general", key, L"");
}

}  // namespace

void AppendVariableListReport(MyArray<MyString*>& lines, const VariableList& list, const MyString& title) {
    MyString heading(title);
    heading.AppendWide(L":");
    AddLine(lines, heading.GetString());
    AddLine(lines, std::wstring(static_cast<size_t>(title.GetLength()) + 1, L'=').c_str());
    AddLine(lines);
    if (list.GetCount() == 0) {
        MyString none(SimulatorMessage(L"NoAsInNotPresent", L"No").c_str());
        none.AppendWide(L" ");
        none.Append(title);
        AddLine(lines, none.GetString());
        return;
    }
    for (int i = 0; i < list.GetCount(); ++i) {
        MyString* line = AddLine(lines);
        if (!line) continue;
        list[i]->WriteToString(*line);
        MyString description;
        list[i]->GetDescription(description);
        std::wstring text(description.GetString() ? description.GetString() : L"");
        text.erase(0, text.find_first_not_of(L' ') == std::wstring::npos ? text.size()
                                                                          : text.find_first_not_of(L' '));
        if (!text.empty()) {
            line->AppendWide(L"\t\"");
            line->AppendWide(text.c_str());
            line->AppendWide(L"\"");
        }
    }
}

void ExperimentFile::AppendParametersReport(MyArray<MyString*>& lines) {
    AppendVariableListReport(lines, model.Variables().List(kListParameters),
                             MyString(SimulatorMessage(L"Parameters", L"Parameters").c_str()));
}

void ExperimentFile::AppendInitialValuesReport(MyArray<MyString*>& lines) {
    AppendVariableListReport(lines, model.Variables().List(kListInitials),
                             MyString(SimulatorMessage(L"InitialValues", L"Initial Values").c_str()));
}

void ExperimentFile::AppendConstantsReport(MyArray<MyString*>& lines) {
    AppendVariableListReport(lines, model.Variables().List(kListConstants),
                             MyString(SimulatorMessage(L"Constants", L"Constants").c_str()));
}

void ExperimentFile::AppendPlotSpecificationsReport(MyArray<MyString*>& lines) {
    AddHeading(lines, L"Plot Specifications:");
    PlotManagerWriteSpecifications(model.GetPlotManagerIndex(), lines);
}

void ExperimentFile::AppendRunSpecificationsReport(MyArray<MyString*>& lines) {
    AddHeading(lines, L"Run Specifications:");
    GetRunSpecReport(model.GetSimulatorIndex(), lines);
}

void ExperimentFile::AppendFrequencyAnalysisReport(MyArray<MyString*>& lines) {
    AddHeading(lines, L"Frequency Analysis Settings:");
    auto report = GetModelServices().appendLinearizationInfoReport;
    if (model.Experiment().frequencyResponses.empty() || !report) {
        AddLine(lines, L"No Frequency Responses Defined");
        return;
    }
    for (LinearizationInfoObject* info : model.Experiment().frequencyResponses) report(info, lines);
}

void ExperimentFile::AppendMultipleRunReport(MyArray<MyString*>& lines) {
    AddHeading(lines, L"Multiple Run Specifications:");
    if (auto report = GetModelServices().multipleRunReport) report(&model, lines);
}

void ExperimentFile::AppendExportDataReport(MyArray<MyString*>& lines) {
    AddHeading(lines, L"Export Data:");
    if (!model.GetExportData()) {
        AddLine(lines, L"No Export Data");
        return;
    }
    model.GetExportData()->GetReport(lines);
}

void ExperimentFile::AppendBreakPointsReport(MyArray<MyString*>& lines) { model.BreakPoints().DescribeBreakPoints(lines); }

void ExperimentFile::DescribeExperiment(const int sections[kExperimentSectionCount], MyArray<MyString*>& lines) {
    AddLine(lines, L"Veltra Experiment Description");
    AddLine(lines, L"=============================");
    AddLine(lines);
    MyString line(L"Model:      ");
    line.Append(model.GetModelName());
    AddLine(lines, line.GetString());
    MyString experiment;
    line.AssignWide(L"Experiment: ");
    if (model.GetExperimentName(experiment)) {
        line.Append(experiment);
    } else {
        line.AppendWide(L"No Experiment Name");
    }
    AddLine(lines, line.GetString());
    AddLine(lines);
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    line.Format(L"Date:\t\t%02d/%02d/%02d", now.wMonth, now.wDay, now.wYear % 100);
    AddLine(lines, line.GetString());
    line.Format(L"Time:\t\t%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
    AddLine(lines, line.GetString());
    AddLine(lines);
    AddLine(lines, L"Version:\tPC Version 4.6");
    AddLine(lines, (L"User:\t\t" + ProfileText(L"UserName")).c_str());
    AddLine(lines, (L"Company:\t" + ProfileText(L"Company")).c_str());
    AddLine(lines);
    AddLine(lines);
    using Writer = void (ExperimentFile::*)(MyArray<MyString*>&);
    static const Writer kWriters[kExperimentSectionCount] = {
        &ExperimentFile::AppendParametersReport,         &ExperimentFile::AppendInitialValuesReport,
        &ExperimentFile::AppendConstantsReport,          &ExperimentFile::AppendPlotSpecificationsReport,
        &ExperimentFile::AppendRunSpecificationsReport,  &ExperimentFile::AppendFrequencyAnalysisReport,
        &ExperimentFile::AppendMultipleRunReport,        &ExperimentFile::AppendExportDataReport,
        &ExperimentFile::AppendBreakPointsReport};
    for (int i = 0; i < kExperimentSectionCount; ++i) {
        if (!sections[i]) continue;
        // Read into a local first: g++'s bounds check of a call through an
        // array element of member pointers checks a wrong index.
        const Writer write = kWriters[i];
        (this->*write)(lines);
        if (i != kExperimentSectionCount - 1) {
            AddLine(lines);
            AddLine(lines);
        }
    }
}

void ExperimentFile::ExperimentToClipboard(HWND ownerWindow) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    int sections[kExperimentSectionCount];
    for (int& section : sections) section = 1;
    auto dialog = GetModelServices().exportExperimentDialog;
    if (!dialog || !dialog(sections)) return;
    if (!::OpenClipboard(ownerWindow)) {
        model.GetLog().LogError(SimulatorMessage(L"CannotOpenClipboard", L"Cannot open the Clipboard").c_str());
        return;
    }
    if (!::EmptyClipboard()) {
        model.GetLog().LogError(SimulatorMessage(L"CannotEmptyClipboard", L"Cannot empty the Clipboard").c_str());
        // The clipboard is given back, so that it stays usable for others.
        ::CloseClipboard();
        return;
    }
    MyDeepDeleteArray<MyString*> lines;
    DescribeExperiment(sections, lines);
    std::wstring text;
    for (int i = 0; i < lines.GetCount(); ++i) {
        text.append(lines[i]->GetString() ? lines[i]->GetString() : L"");
        text.append(L"\r\n");
    }
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(wchar_t));
    if (auto* characters = block ? static_cast<wchar_t*>(::GlobalLock(block)) : nullptr) {
        std::copy(text.begin(), text.end(), characters);
        characters[text.size()] = 0;
        ::GlobalUnlock(block);
        if (::SetClipboardData(CF_UNICODETEXT, block)) {
            model.GetLog().Log(SimulatorMessage(L"ExperimentCopiedToClipboard", L"Experiment is copied to the clipboard.").c_str(),
                kModelLogMessage);
        } else {
            ::GlobalFree(block);
        }
    } else if (block) {
        ::GlobalFree(block);
    }
    ::CloseClipboard();
}
