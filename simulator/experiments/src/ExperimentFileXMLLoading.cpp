// Reading an experiment's XML form into the model: from the experiment set
// of a model file (the default experiment) or from a separate experiment
// file, everything or one part of it.

#include <memory>
#include <string>
#include <vector>

#include "animation/PlaybackClock.h"
#include "app/MonitorRects.h"
#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorLanguage.h"
#include "engine/RunSpecSections.h"
#include "foundation/ModelFiles.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "foundation/XMLValueProblems.h"
#include "model/ExportData.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/ModelWindows.h"
#include "model/Variable.h"
#include "platform/cursor.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"

namespace {

// These numbers pick the part of an experiment that a load reads, 0 standing for everything. The
// XML load has no branch for 2, which the text form uses for initial values: with part 2 and
// withParameters it reads the model properties and real-time settings, but no variables.
constexpr int kPartAll = 0;
constexpr int kPartVariables = 1;
constexpr int kPartUnits = 3;
constexpr int kPartPlots = 4;
constexpr int kPartRunSpecs = 5;
constexpr int kPartMultipleRun = 6;
constexpr int kPartExportData = 7;
constexpr int kPartBreakPoints = 8;

// The box appears even when the document has no error text, with an empty message. Both callers
// return 0 right after it.
void ShowLoadError(const XMLDocument& document) {
    MessageBox(nullptr, document.GetLastError() ? document.GetLastError() : L"",
               SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(), MB_OK | MB_ICONERROR);
}

// The document's own element (its root when the root is named, else the
// root's first element).
XMLSection* DocumentElement(const XMLDocument& document) {
    XMLSection* root = document.GetRoot();
    // A null root is passed on as null, so callers have to test the result or hand it to
    // ChildOrSelf, which accepts null.
    if (!root || !root->GetName().IsEmpty()) return root;
    int position = 0;
    return root->GetNextSection(position);
}

// The element itself is tested before its children, so a file whose top element is already the
// wanted one and a file that wraps it are read alike.
XMLSection* ChildOrSelf(XMLSection* element, const wchar_t* name) {
    if (!element) return nullptr;
    if (MyStringEqualsWide(element->GetName(), name)) return element;
    return element->FindSection(name);
}

// The text of a direct child (empty when missing or not text), line breaks
// as LF.
MyString ChildString(const XMLSection* element, const wchar_t* name) {
    MyString text;
    GetXmlChildString(element, name, text);
    return text;
}

// The fallback stands in for a missing attribute only. One that is present but has no leading
// number gives 0, and "12px" gives 12. The element must not be null.
int AttributeInt(const XMLSection* element, const wchar_t* key, int fallback) {
    MyString text;
    if (!element->GetAttribute(key, text)) return fallback;
    return static_cast<int>(std::wcstol(text.Text(), nullptr, 10));
}

// The build text of the model the document holds ("build" of its "Model").
MyString BuildText(const XMLDocument& document, const MyString& fileName) {
    MyString build;
    XMLSection* top = DocumentElement(document);
    XMLSection* model = top ? ChildOrSelf(top, L"Model") : nullptr;
    if (model) {
        // A model element in the document settles the answer even without a "build" attribute: the
        // result is then empty and the file is not opened.
        model->GetAttribute(L"build", build);
        return build;
    }
    if (fileName.IsEmpty()) return build;
    // Only the start tag is read: the element holds the whole model.
    XMLDocument cut;
    if (XMLSection* section = LoadStartTagFromFile(fileName.Text(), cut, L"Model", 1)) {
        XMLSection* element = MyStringEqualsWide(section->GetName(), L"Model") ? section : DocumentElement(cut);
        if (element) element->GetAttribute(L"build", build);
    }
    return build;
}

}  // namespace

// Gives each listed variable its display unit. With both variable and unit known, the unit is set;
// with the variable known but not the unit, the entry is dropped silently; with the variable
// unknown, the entry is logged and, if the unit is known, kept as pending. A null section changes
// nothing.
int ExperimentFile::ReadAdditionalUnitInfo(const XMLSection* section) {
    if (!section) return 1;
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    int position = 0;
    while (const XMLSection* info = section->GetNextSectionByName(L"UnitInfo", position)) {
        // Stepping on comes before the tests below, so an entry skipped with continue is not met
        // again.
        ++position;
        MyString name, unitText;
        if (!info->GetAttribute(L"varname", name) || !info->GetAttribute(L"unit", unitText)) continue;
        Variable* variable = model.Variables().FindParameter(name, nullptr, nullptr, 0);
        if (!variable) variable = model.Variables().FindVariable(name, nullptr, nullptr, 0);
        // The symbol is tried before the name, so a text that is the symbol of one unit and the
        // name of another gives the unit with that symbol.
        Unit* unit = units.FindUnitBySymbol(unitText);
        if (!unit) unit = units.FindUnitByName(unitText);
        if (variable && unit) {
            variable->SetShowUnit(unit);
            continue;
        }
        if (variable) continue;
        // A display unit for a variable not declared yet waits for it.
        if (unit) model.Variables().AddPendingDisplayUnit(name, unitText);
        // This is logged for a pending unit too, since the variable is unknown at this point
        // either way.
        std::wstring text = platform::FormatW(SimulatorMessage(L"VariableNotFound", L"Variable \"%s\" not found").c_str(),
                                              name.Text());
        text += L" ";
        text += SimulatorMessage(L"WhenReadingUnitInfo", L"when reading unit information");
        model.GetLog().LogInformation(text.c_str());
    }
    return 1;
}

int ExperimentFile::ReadFrequencyResponsesXML(const XMLSection* section) {
    // The old responses go before anything is checked, so a null section or missing services leave
    // the model with none.
    model.DeleteFrequencyResponses();
    const ModelServices& services = GetModelServices();
    if (!section || !services.createLinearizationInfo || !services.readLinearizationInfoXML) return 1;
    int position = 0;
    while (const XMLSection* element = section->GetNextSectionByName(L"FrequencyResponse", position)) {
        ++position;
        LinearizationInfoObject* info = services.createLinearizationInfo(model.GetModelIndex());
        if (!info) break;
        // An info that does not read never enters the model's list, so it has to be released here.
        // The next element is still tried, whereas the text form stops at the first failure.
        if (!services.readLinearizationInfoXML(info, element)) {
            if (services.deleteLinearizationInfo) services.deleteLinearizationInfo(info);
            continue;
        }
        model.Experiment().frequencyResponses.push_back(info);
    }
    return 1;
}

// Reads the plots first, then places their window rectangles, because a rectangle finds its panel
// among those just read. The section may be null, as in a load without a file name: the stored
// rectangles are then cleared, and default plots are made if the manager has no panel.
int ExperimentFile::ReadPlotSpecsXML(XMLSection* section, const wchar_t* buildText) {
    const int handle = model.GetPlotManagerIndex();
    model.Plots().DeletePlotPanelWindowRectangles();
    // The plots' variables are known to the manager while the plots are read,
    // so that their curves bind to them.
    std::vector<MyString> registered;
    if (XMLSection* names = section ? section->FindSection(L"VarNames") : nullptr) {
        int position = 0;
        while (const XMLSection* element = names->GetNextSectionByName(L"VarName", position)) {
            ++position;
            const XMLText* text = element->GetTextEntity(0);
            if (!text) continue;
            const MyString name(text->GetText());
            UnitConversion conversion;
            double* value = model.Variables().FindValuePointer(name, &conversion);
            // A name without a value in the model is not registered, and so is also missing from
            // the list that is let go of at the end.
            if (!value) continue;
            PlotManagerRegisterVariable(handle, name.Text(), value, conversion);
            registered.push_back(name);
        }
    }
    MyArray<Plot*> readPlots;
    PlotManagerReadXML(section, handle, 0, readPlots, buildText ? buildText : L"");

    // The monitor list is refreshed just before the rectangles are placed and cleared once they
    // are done, so placing must stay between the two calls.
    RefreshMonitorList();
    XMLSection* rectangles = section ? section->FindSection(L"WindowRectangles") : nullptr;
    if (rectangles) {
        // The rectangles are placed by the monitor they were saved on; the
        // desktop size then ("virtualDesktopWidth", "virtualDesktopHeight")
        // is not needed for that.
        std::vector<const XMLSection*> elements;
        // The second element name is tried only when the first finds nothing; the two are never
        // mixed in one list.
        for (const wchar_t* name : {L"WindowRectangle", L"Rectangle"}) {
            int position = 0;
            while (const XMLSection* element = rectangles->GetNextSectionByName(name, position)) {
                ++position;
                elements.push_back(element);
            }
            if (!elements.empty()) break;
        }
        PlotManager* manager = GetPlotManager(handle);
        // The total has to be known before the first rectangle is placed, because without ids the
        // last one is treated apart. That is why the elements are gathered first.
        const int count = static_cast<int>(elements.size());
        for (int i = 0; i < count; ++i) {
            const XMLSection* element = elements[static_cast<size_t>(i)];
            const int monitor = AttributeInt(element, L"monitor", 0);
            const int left = AttributeInt(element, L"left", 0);
            const int top = AttributeInt(element, L"top", 0);
            // Without bounds the rectangle counts as saved on a monitor at 0, 0 with the size of
            // the present primary screen.
            const int right = AttributeInt(element, L"right", GetSystemMetrics(SM_CXSCREEN));
            const int bottom = AttributeInt(element, L"bottom", GetSystemMetrics(SM_CYSCREEN));
            int panelId = AttributeInt(element, L"plotpanelid", -1);
            // The middle third of the monitor is the place used when the element does not hold
            // four numbers.
            MyRect rect(0.33, 0.33, 0.67, 0.67);
            const XMLText* text = element->GetTextEntity(0);
            // The four edges are read in the C locale, as they were written.
            double edges[4] = {};
            int read = 0;
            // read counts only the numbers that parsed, as the break skips the increment. "0.1 0.2
            // 0.5" ends with read at 3 and keeps the default rectangle; in "0.1 0.2 0.5 0.6 9" the
            // fifth number is ignored.
            for (const wchar_t* at = text ? text->GetText() : nullptr; at && read < 4; ++read) {
                const wchar_t* end = nullptr;
                edges[read] = platform::StrToDouble(at, &end);
                if (end == at) break;
                at = end;
            }
            if (read == 4) rect = MyRect(edges[0], edges[1], edges[2], edges[3]);
            // A saved id is the panel's id in the file, which may differ from the one it has now,
            // so it is translated. If no panel was read under it, the saved id is stored
            // unchanged.
            if (panelId >= 0) {
                if (PlotPanel* panel = manager ? manager->GetPlotPanelByReadId(panelId) : nullptr)
                    panelId = panel->GetPlotPanelId();
            } else {
                // Without ids rectangle i belongs to panel i + 1 and the last
                // one to panel 0.
                PlotPanel* panel = manager ? manager->GetNthPlotPanel(i == count - 1 ? 0 : i + 1, 0) : nullptr;
                // With three rectangles, 0 and 1 go to panels 1 and 2, and rectangle 2 goes to
                // panel 0; a single rectangle goes to panel 0. Without such a panel the id stays
                // negative.
                if (panel) panelId = panel->GetPlotPanelId();
            }
            MyRect placed;
            FromMonitorRelativeRect(rect, &placed, monitor, left, top, right, bottom);
            model.Plots().AddPlotPanelRectangles({PlotPanelRectangle{placed, panelId}});
        }
    }
    ClearMonitorList();
    // Let go of last first: the manager finds and removes its newest
    // variables at once, its oldest after a pass over all of them.
    for (auto name = registered.rbegin(); name != registered.rend(); ++name)
        PlotManagerRemoveVariableData(handle, name->Text());

    if (PlotManagerGetNthPlotPanelId(handle, 0, 0) == -1) {
        // Making default plots must not count as a change to the experiment. A flag that was 0
        // before is put back to 0, and one already set is left alone.
        const int changed = model.Experiment().changed.load();
        const int plotsChanged = model.Experiment().plotSettingsChanged.load();
        model.Plots().PlotInterestingVariables(-1);
        if (!changed) model.Experiment().changed.store(0);
        if (!plotsChanged) model.Experiment().plotSettingsChanged.store(0);
    }
    return 1;
}

// First finds the experiment's data, in the current entry's text, in the document already held or
// in the file, then reads the wanted parts from it into the model. Each return of 0 comes before
// the first setting is read, so a failed load leaves the model's settings as they were, though the
// held document may have changed.
int ExperimentFile::LoadExperimentXML(const MyString& fileName, int withParameters, int withSettings, int part) {
    CWaitCursor wait;
    const MyString oldName = model.GetExperimentFileName();
    // The document lives in the experiment state rather than in this call, so that a later load of
    // another part can use it again.
    if (!model.Experiment().document) model.Experiment().document = std::make_unique<XMLDocument>();
    XMLDocument& document = *model.Experiment().document;

    XMLSection* experiments = nullptr;
    XMLSection* data = nullptr;
    bool dataFound = false;
    ExperimentState& state = model.Experiment();
    // The index is checked against the list before it is used. An entry serves only if it came
    // from this very file and carries its own text.
    const bool entryFits = state.currentEntry >= 0 && state.currentEntry < state.entries.GetCount() &&
                           MyStringEquals(state.entries[state.currentEntry]->file, fileName) &&
                           !state.entries[state.currentEntry]->data.IsEmpty();
    // The document held serves only the file it was read from: a part of
    // another file is read from that file.
    const bool heldFits = document.IsLoaded() && MyStringEquals(state.documentFile, fileName);
    // The file is read again for a full load, for the model's current experiment file, when
    // nothing is held, and when neither the entry nor the held document belongs to it. For
    // example, a parameters-only load from b.vmx while the document holds a.vmx reloads, unless
    // the current entry has text from b.vmx.
    const bool reload = (withParameters && withSettings) || MyStringEquals(fileName, oldName) || !document.IsLoaded() ||
                        (!entryFits && !heldFits);
    // Whether the document holds the whole file already (a file without an
    // experiments section is read whole in the search for one).
    bool wholeFileHeld = false;
    if (reload) {
        document.Clear();
        state.documentFile = fileName;
        experiments = fileName.IsEmpty() ? nullptr : LoadExperimentsSection(fileName.Text(), document);
        wholeFileHeld = !experiments && document.IsLoaded();
    } else {
        if (entryFits) {
            // The document then holds the entry's text, no longer the file.
            state.documentFile.Empty();
            if (!document.LoadString(state.entries[state.currentEntry]->data.Text())) {
                ShowLoadError(document);
                return 0;
            }
            data = ChildOrSelf(DocumentElement(document), L"ExpData");
            // Entry text without "ExpData" is no failure: both data and experiments are then null,
            // and the file itself is read further down.
            dataFound = data != nullptr;
        } else {
            experiments = FindExperimentsSection(document);
        }
    }

    if (!dataFound && experiments) {
        // The set's entries; the default experiment's data is read.
        MyDeepDeleteArray<ExperimentEntry*> entries;
        MyString defaultName = ChildString(experiments, L"DefaultExperiment");
        int chosen = -1;
        XMLSection* chosenElement = nullptr;
        int position = 0;
        while (XMLSection* element = experiments->GetNextSectionByName(L"Experiment", position)) {
            ++position;
            auto* entry = new ExperimentEntry;
            entry->name = ChildString(element, L"Name");
            entry->creator = ChildString(element, L"CreatedBy");
            entry->information = ChildString(element, L"Info");
            entry->file = fileName;
            // An entry the list did not take is not owned by it and is deleted here. It also
            // cannot be chosen, as the index below relies on the entry being the last in the list.
            if (entries.Add(entry) < 0) {
                delete entry;
                continue;
            }
            // The first entry is the fallback, and a matching name replaces it. With entries A, B,
            // C and default B the index goes from 0 to 1 and stays there; with an unknown default
            // it stays 0. Of several matches the last one wins.
            if (chosen < 0 || MyStringEquals(entry->name, defaultName)) {
                chosen = entries.GetCount() - 1;
                chosenElement = element;
            }
        }
        if (chosenElement) {
            data = chosenElement->FindSection(L"ExpData");
            if (!data) data = chosenElement->FindSection(L"Experiment");
        }
        if (!data) return 0;
        model.Experiment().entries.DeleteAll();
        for (int i = 0; i < entries.GetCount(); ++i) model.Experiment().entries.Add(entries[i]);
        // The model's list now owns the entries. The local list must be emptied without deleting,
        // or they would be freed when it goes out of scope.
        entries.RemoveAll();
        model.Experiment().currentEntry = chosen;
    } else if (!dataFound) {
        // Without a file there is nothing to read, so the load only makes sure there are plots and
        // reports success. File name, properties and parameters keep their values.
        if (fileName.IsEmpty()) {
            ReadPlotSpecsXML(nullptr, L"");
            return 1;
        }
        state.documentFile = fileName;
        if (!wholeFileHeld && !document.LoadFile(fileName.Text())) {
            ShowLoadError(document);
            return 0;
        }
        data = ChildOrSelf(DocumentElement(document), L"Experiment");
        if (!data) return 0;
    }

    model.Animations().ForgetClosedAnimation(2);
    model.Animations().ForgetClosedAnimation(3);
    // The 3D animation plots there were before the load.
    model.Experiment().previousGLPlotIds.clear();
    // The ids are noted before any plot is read, since plots added below would otherwise be among
    // them. A negative id ends the list, and the bound on n ends the loop in any case.
    for (int n = 0;; ++n) {
        const int id = model.GetNthGLPlotId(n);
        if (id < 0 || n > 100000) break;
        model.Experiment().previousGLPlotIds.push_back(id);
    }
    model.Variables().CachedInitialValues().DeleteAll();
    if (part == kPartAll && model.Windows().AnyModelessDialog()) model.CloseDialogs();
    // The new name is set before the parts are read because the export data takes its reference
    // file name from it further down. The old name was saved at the top for the same reason.
    model.SetExperimentFileName(fileName);
    const MyString build = BuildText(document, fileName);

    if (withParameters) {
        model.Properties().ReadModelPropertiesXML(data);
        // A missing switch counts as off here: both flags start from 0 and are set regardless. The
        // lag and catch-up below instead start from the model's own values and change only when
        // the file has them. All four are read for any part.
        int flag = 0;
        GetXmlChildBoolInt(data, L"EndlessSimulation", flag);
        model.SetEndlessSimulation(flag);
        flag = 0;
        GetXmlChildBoolInt(data, L"DoRealTimeSimulation", flag);
        model.Settings().SetPerformRealtime(flag);
        int lag = model.Settings().GetMaximumRealtimeLag();
        if (GetXmlChildInt(data, L"MaxRealtimeLag", lag)) model.Settings().SetMaximumRealtimeLag(lag);
        int catchUp = model.Settings().GetCatchUpInRealtime();
        if (GetXmlChildBoolInt(data, L"RealTimeCatchUp", catchUp)) model.Settings().SetCatchUpInRealtime(catchUp);
    }
    if (withParameters && (part == kPartAll || part == kPartVariables)) {
        // A load of parameters alone prefers the cached values and falls back to the plain list;
        // with settings as well, the plain list is used directly.
        const XMLSection* cached = withSettings ? nullptr : data->FindSection(L"CachedParameters");
        const XMLSection* variables = cached ? cached : data->FindSection(L"Variables");
        if (variables) ReadVariableListsXML(variables, false);
    }
    if (withSettings) {
        const ModelServices& services = GetModelServices();
        if (part == kPartAll || part == kPartUnits) {
            // Cleared even if the data has no unit section, so units of the former experiment do
            // not linger.
            model.Variables().ClearUnitInfo();
            if (const XMLSection* section = data->FindSection(L"AdditionalUnitInfo")) ReadAdditionalUnitInfo(section);
        }
        if (part == kPartAll) {
            if (const XMLSection* section = data->FindSection(L"FrequencyResponses")) ReadFrequencyResponsesXML(section);
            if (const XMLSection* section = data->FindSection(L"PowerSpectralDensities"))
                if (services.readPowerSpectralDensitiesXML) services.readPowerSpectralDensitiesXML(&model, section);
        }
        if (part == kPartAll || part == kPartPlots) {
            // Without this section the existing plots and window rectangles stay as they are, and
            // no default plots are made.
            if (XMLSection* section = data->FindSection(L"PlotSpecs")) {
                // A value of the plots that does not read keeps what it had
                // and is named in the model's log, as the other settings are.
                XmlValueProblems unread(&document);
                ReadPlotSpecsXML(section, build.Text());
                for (const std::wstring& text : unread.Texts()) model.GetLog().LogError(text.c_str());
                if (part == kPartAll) PlotManagerModelFileRenamed(model.GetPlotManagerIndex(), fileName, oldName);
            }
        }
        if (part == kPartAll || part == kPartRunSpecs) {
            if (const XMLSection* section = data->FindSection(L"RunSpecs")) {
                ReadRunSpecXML(model.GetSimulatorIndex(), section);
                // The copy is taken after the run specification has been read, so that it follows
                // the mode the reading left.
                if (model.GetSimulatorIndex() >= 0) model.SetFastModeCopy(model.GetInWarpMode());
            }
        }
        if (part == kPartAll || part == kPartMultipleRun) {
            const XMLSection* section = data->FindSection(L"MultipleRun");
            if (CMultipleRun* run = model.GetMultipleRun(); section && run && services.readMultipleRunXML)
                services.readMultipleRunXML(run, section);
        }
        if (part == kPartAll || part == kPartExportData) {
            const XMLSection* section = data->FindSection(L"ExportData");
            if (section && model.GetExportData()) {
                // Clearing depends on the section being there: a file without export data keeps
                // the present settings, while the text form clears them regardless.
                model.GetExportData()->Clear();
                model.GetExportData()->ReadSettingsXML(section);
                model.GetExportData()->SetReferenceFileName(model.GetExperimentFileName());
            }
        }
        if (part == kPartAll || part == kPartBreakPoints) {
            if (const XMLSection* section = data->FindSection(L"BreakPoints")) model.BreakPoints().ReadBreakPointsXML(section);
        }
        if (part == kPartAll) {
            if (const XMLSection* section = data->FindSection(L"AnimationPlayback")) {
                model.Replay().ClockForSettings().ReadSettings(section);
            }
        }
    }
    PlotManagerDrawAll(model.GetPlotManagerIndex());
    if (withSettings) {
        // Reading the settings of a single part borrows them from a file without making it the
        // model's experiment file, so the former name returns.
        if (part != kPartAll) model.SetExperimentFileName(oldName);
        if (part == kPartAll || part == kPartPlots) model.Plots().ApplyDisplayUnitChanges();
    }
    if (withParameters) model.NotifyParametersChanged();
    // Cleared last, because the steps above may mark the experiment as changed although it has
    // only just been loaded.
    model.Experiment().changed.store(0);
    return 1;
}
