// The simulator's share of the run specification: its text lines, XML
// elements, report lines and scripting parameters, with the discrete
// systems' blocks embedded.

#include <cstring>
#include <cwchar>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTexts.h"
#include "engine/ContinuousSystem.h"
#include "engine/DiscreteSystem.h"
#include "engine/IntegrationMethod.h"
#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "foundation/SettingsTable.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// "%255s %lg" over a key line: true when both items were read.
bool ScanDouble(const char* line, double& value) {
    // The key has to be taken first, as the number is read from where it ends. A line that holds a
    // key and nothing else gives false.
    RunSpecScanner scan(line);
    std::string key;
    return scan.Word(key) && scan.Double(value);
}

// A null on either side counts as different, even when both are null. The comparison is exact,
// case included.
bool Equals(const wchar_t* a, const wchar_t* b) {
    return a && b && std::wcscmp(a, b) == 0;
}

// The discrete system of exactly that name in the table, null when none.
DiscreteSystem* FindDiscreteByName(const MyArray<DiscreteSystem*>& systems, const wchar_t* name) {
    // Empty slots are skipped and the lowest index wins when two systems share a name. A null name
    // is looked up as the empty name, so it can only match a system whose name is empty.
    for (int i = 0; i < systems.GetCount(); ++i)
        if (systems[i] && Equals(systems[i]->GetName()->GetString(), name ? name : L"")) return systems[i];
    return nullptr;
}

// The simulator's settings: the key lines of the text form and the XML
// elements in table order, the report lines, and the scripting settings
// (the last two rows are scripting's own: the event delta refuses a value
// not above 0, and the output interval turns its use flag on exactly when
// it is above 0).
const SettingsTable<Simulator>& RunSpecSettingsTable() {
    // Row order is the order of the written lines and elements, so moving a row changes the
    // output. The event epsilon and output interval fields each have two rows: the earlier one
    // carries the stored and reported form, the later one only the script name and its store rule.
    // The hold instruction flag has an XML name but no key line, so the text form does not carry
    // it.
    static const SettingRow kRows[] = {
        {.value = SettingField<&Simulator::startTime, Simulator>, .text = SettingText::KeyLine,
         .textKey = "StartTime", .textError = L"Error reading Start Time information", .xmlName = L"StartTime",
         .reportFormat = L"StartTime:\t%lg", .scriptName = L"starttime"},
        {.value = SettingField<&Simulator::finishTime, Simulator>, .text = SettingText::KeyLine,
         .textKey = "FinishTime", .textError = L"Error reading Finish Time information", .xmlName = L"FinishTime",
         .reportFormat = L"FinishTime:\t%lg", .scriptName = L"finishtime"},
        {.value = SettingField<&Simulator::warp, Simulator>, .kind = SettingKind::Flag, .text = SettingText::KeyLine,
         .textKey = "Warp", .textError = L"Error reading Warp information", .xmlName = L"Warp"},
        {.value = SettingField<&Simulator::useOutputAfterEach>, .kind = SettingKind::Flag,
         .text = SettingText::KeyLine, .textKey = "OutputAfterEach",
         .textError = L"Error reading Output After Each information", .xmlName = L"UseOutputAfterEach"},
        {.value = SettingField<&Simulator::outputInterval>, .text = SettingText::KeyLine,
         .textKey = "OutputAfterEachTime", .textError = L"Error reading Output After Each Time information",
         .xmlName = L"OutputAfterEach", .reportFormat = L"Output After Each:\t%lg",
         .reportWhen = SettingFlagIsOn<&Simulator::useOutputAfterEach>},
        {.value = SettingField<&Simulator::eventEpsilon>, .text = SettingText::KeyLine, .textKey = "EventEpsilon",
         .textError = L"Error reading Event Epsilon information", .xmlName = L"EventEpsilon",
         .reportFormat = L"Event Delta:\t%lg",
         .reportWhen = SettingIf([](const Simulator& s) { return s.eventsPresent != 0; })},
        {.value = SettingAt([](Simulator& s) {
             // The tolerance lives in the continuous system, not in the simulator, so this row has
             // no field to point at when there is no continuous system.
             return s.continuousSystem ? &s.continuousSystem->algebraicTolerance : nullptr;
         }),
         .since = 3.1, .text = SettingText::KeyLine, .textKey = "AlgebraicTolerance",
         .textError = L"Error reading Algebraic Tolerance information", .xmlName = L"AlgebraicTolerance",
         .reportFormat = L"Algebraic Relations Tolerance:\t%lg",
         .reportWhen = SettingIf([](const Simulator& s) {
             return s.continuousSystem && s.continuousSystem->HasAlgebraicLoops();
         })},
        {.value = SettingField<&Simulator::steadyStateAnalysis, Simulator>, .kind = SettingKind::Flag, .since = 3.2,
         .text = SettingText::KeyLine, .textKey = "SteadyStateAnalysis",
         .textError = L"Error reading Steady State information", .xmlName = L"SteadyStateAnalysis"},
        {.value = SettingField<&Simulator::updateHoldInstructions>, .kind = SettingKind::Flag,
         .xmlName = L"UpdateHoldInstructions"},
        {.value = SettingField<&Simulator::eventEpsilon>, .scriptName = L"eventdelta",
         .store = SettingStore([](Simulator& s, double epsilon) {
             // Refusing comes before the assignment, so a refused value leaves the old delta in
             // place.
             if (!(epsilon > 0.0)) return false;  // NaN is not above 0 either
             s.eventEpsilon = epsilon;
             return true;
         })},
        {.value = SettingField<&Simulator::outputInterval>, .scriptName = L"outputaftereach",
         .useFlag = SettingField<&Simulator::useOutputAfterEach>,
         .store = SettingStore([](Simulator& s, double interval) {
             // The interval is stored as given even when it switches the output off: 0.5 gives
             // flag 1, while 0 or -1 is kept as the interval with flag 0, and the report line then
             // drops out.
             s.outputInterval = interval;
             s.useOutputAfterEach = interval > 0.0 ? 1 : 0;
         })},
    };
    // Filled once, on the first call; the language makes other threads wait until that first
    // initialisation is done.
    static const SettingsTable<Simulator> table = [] {
        SettingsTable<Simulator> rows;
        rows.Add(kRows);
        return rows;
    }();
    return table;
}

} // namespace

const SettingsTable<Simulator>& Simulator::RunSpecSettingRows() { return RunSpecSettingsTable(); }

int Simulator::HasAlgebraicRelations() const { return continuousSystem && continuousSystem->HasAlgebraicLoops() ? 1 : 0; }

// 0.0 is also the answer without a continuous system, so it does not prove that a tolerance of
// zero was set.
double Simulator::GetAlgebraicTolerance() const { return continuousSystem ? continuousSystem->algebraicTolerance : 0.0; }

// Without a continuous system the value is dropped silently.
void Simulator::SetAlgebraicTolerance(double tolerance) {
    if (continuousSystem) continuousSystem->algebraicTolerance = tolerance;
}

// Belongs before the first line of a reading: ReadRunSpecLine numbers the discrete systems from
// this counter, and without the reset a second reading would go on from the first one's last
// number.
void Simulator::ResetRunSpecReading() {
    discreteOrderCounter = 0;
    updateHoldInstructions = 0;
}

// Answers 1 when the line was the simulator's own, including when it was malformed and an error
// was reported, and 0 when its key is not known here. A 1 is therefore no proof that a value was
// stored.
int Simulator::ReadRunSpecLine(const char* line, std::istream& in) {
    std::wstring error;
    switch (RunSpecSettingsTable().ReadKeyLine(*this, line, kEverySettingsVersion, &error)) {
    case SettingLineResult::Read:
        return 1;
    case SettingLineResult::Bad:
        ReportError(error.c_str(), -1);
        return 1;
    case SettingLineResult::NotMine:
        break;
    }
    if (RunSpecKey(line) != "DiscreteSystem") return 0;

    // DiscreteSystem <TAB> sample time <TAB> "name" [<TAB> version]
    double sampleTime = 0.0;
    // The name is what stands between the first two quotes. For DiscreteSystem, 0.1, "Sampler",
    // 3.1 the sample time is 0.1, the name is Sampler, and the version is looked for after the
    // second quote.
    const char* open = std::strchr(line, '"');
    const char* close = open ? std::strchr(open + 1, '"') : nullptr;
    // A missing first quote also leaves close null, so this one test covers both quotes.
    if (!ScanDouble(line, sampleTime) || !close) {
        ReportError(L"Error reading Discrete System information", -1);
        return 1;
    }
    MyString name(std::string(open + 1, close).c_str(), 0);
    DiscreteSystem* system = FindDiscreteByName(discreteSystems, name.GetString());
    if (!system) {
        if (createMissingDiscreteSystems == 1) {
            const int index = FindOrCreateDiscreteSystem(name.GetString() ? name.GetString() : L"", 0);
            if (index < 0) return 1;
            system = GetDiscreteSystem(index);
        } else {
            // The error is reported even when the fallback below still finds a system to take the
            // settings.
            MyString text;
            text.Format(L"No discrete system found with name: %s", name.GetString() ? name.GetString() : L"");
            ReportError(text.GetString(), -1);
            // With exactly one discrete system the settings go to it in spite of the different
            // name; with none or several the choice would be ambiguous and the line is dropped.
            if (GetNrDiscreteSystems() != 1) return 1;
            // The array can hold empty slots, so the single system is searched for rather than
            // taken from index 0.
            for (int i = 0; i < discreteSystems.GetCount() && !system; ++i)
                system = discreteSystems[i];
        }
    }
    if (!system) return 1;
    // Resetting comes before the new values are stored, so that it cannot undo them.
    system->ResetSettings();
    system->SetTimeInterval(sampleTime);
    system->orderNumber = discreteOrderCounter;
    double version = 0.0;
    // A number after the name announces a settings block, which the system reads from the stream
    // itself. Only its presence counts here. Without it the stream is left untouched, so the next
    // line is still there for the caller.
    if (RunSpecScanner(close + 1).Double(version)) system->ReadSettings(in);
    // Counted only for lines that reached a system, so rejected lines leave no gap in the order
    // numbers.
    ++discreteOrderCounter;
    return 1;
}

int Simulator::WriteRunSpecs(std::ostream& out, double version) {
    RunSpecSettingsTable().WriteKeyLines(*this, out, version);
    // The loop walks the ordered array, so the ordering has to be brought up to date first.
    OrderDiscreteSystems();
    for (int i = 0; i < orderedDiscreteSystems.GetCount(); ++i)
        orderedDiscreteSystems[i]->WriteSettings(out, version);
    return 1;
}

int Simulator::WriteProperties(MyString& text, int& depth) {
    RunSpecSettingsTable().WriteXml(*this, text, depth);
    OrderDiscreteSystems();
    // Without discrete systems the enclosing element is left out altogether, which ReadProperties
    // accepts.
    if (orderedDiscreteSystems.GetCount() == 0) return 1;
    AppendXmlStartTag(text, L"DiscreteSystems", depth);
    for (int i = 0; i < orderedDiscreteSystems.GetCount(); ++i) {
        DiscreteSystem* system = orderedDiscreteSystems[i];
        AppendXmlStartTag(text, L"DiscreteSystem", depth);
        MyString name;
        system->AppendName(name);
        // ReadProperties finds the system again by this text.
        AppendXmlElement(text, L"DiscreteID", name.GetString() ? name.GetString() : L"", depth, 1, 1);
        system->WriteProperties(text, depth);
        AppendXmlEndTag(text, L"DiscreteSystem", depth);
    }
    AppendXmlEndTag(text, L"DiscreteSystems", depth);
    return 1;
}

int Simulator::ReadProperties(const XMLSection* section) {
    // Cleared ahead of the null check and the table's reading, so a null section still leaves it
    // at 0 and a value from the section is not overwritten.
    updateHoldInstructions = 0;
    if (!section) return 1;
    std::vector<std::wstring> errors;
    RunSpecSettingsTable().ReadXml(*this, section, kEverySettingsVersion, &errors);
    // Bad elements are reported one by one and do not stop the discrete systems from being read.
    for (const std::wstring& error : errors)
        ReportError(error.c_str(), -1);
    discreteOrderCounter = 0;
    const XMLSection* systems = section->FindSection(L"DiscreteSystems");
    if (!systems) return 1;
    int position = 0;
    // Moving the position on keeps the search from returning the same entry forever.
    for (const XMLSection* entry; (entry = systems->GetNextSectionByName(L"DiscreteSystem", position));
         ++position) {
        MyString name;
        GetXmlChildString(entry, L"DiscreteID", name);
        DiscreteSystem* system = FindDiscreteByName(discreteSystems, name.GetString());
        // Unlike the text form, a missing system is created here whatever
        // createMissingDiscreteSystems says.
        if (!system) {
            const int index = FindOrCreateDiscreteSystem(name.GetString() ? name.GetString() : L"", 0);
            if (index < 0) return 1;
            system = GetDiscreteSystem(index);
            if (!system) return 0;
        }
        // If two entries name the same system, the second resets what the first one read and also
        // replaces its order number.
        system->ResetSettings();
        system->ReadProperties(entry);
        system->orderNumber = discreteOrderCounter++;
    }
    return 1;
}

void Simulator::WriteReport(MyArray<MyString*>& lines) {
    RunSpecSettingsTable().WriteReport(*this, lines);
    if (discreteSystems.GetCount() == 0) return;
    MyString* header = new MyString(L"Discrete Systems:");
    // The array takes over the header only when Add succeeds; a negative answer leaves it to be
    // deleted here.
    if (lines.Add(header) < 0) delete header;
    // Follows the table's own order, not the run order used by the writers. Event-driven systems
    // get no lines.
    for (int i = 0; i < discreteSystems.GetCount(); ++i)
        if (discreteSystems[i] && !discreteSystems[i]->IsEventDriven())
            discreteSystems[i]->WriteReport(lines);
}

int Simulator::ListSettings(ToolSettings* group, const MyArray<IntegrationMethod*>& methods) {
    if (!group) return 1;
    ToolSettings* methodGroup = new ToolSettings(group, L"integrationmethod");
    // Each method's key name becomes a permitted value of this choice, and its own settings are
    // listed in the group of the same name. GetOrSetSetting accepts the matching dotted names.
    ToolSetting* choice = group->AddToolSetting(
        L"integrationmethod", integrationMethod ? integrationMethod->GetKeyName() : L"", L"string");
    for (int i = 0; i < methods.GetCount(); ++i) {
        IntegrationMethod* method = methods[i];
        if (!method) continue;
        if (choice) choice->AddString(method->GetKeyName());
        method->ListSettings(methodGroup);
    }
    RunSpecSettingsTable().ListSettings(*this, group);
    return 1;
}

int Simulator::GetOrSetSetting(const MyString& name, MyString& value,
                               const MyArray<IntegrationMethod*>& methods) {
    // An empty value means a read. This must be settled before the table is asked, because a read
    // fills the value in.
    const bool get = value.IsEmpty();
    const std::wstring full = name.GetString() ? name.GetString() : L"";
    const size_t dot = full.find(L'.');
    const std::wstring head = full.substr(0, dot);
    // The -1 is handed in as the answer for a name the table does not know, which keeps it apart
    // from 0, a refusal.
    const int answer = RunSpecSettingsTable().GetOrSetSetting(*this, name.GetString(), value, -1);
    // Times set while a run is open are checked where it stands: a finish
    // time that is no finite number would never let it end.
    if (answer == 1 && !get && (head == L"starttime" || head == L"finishtime")) runTimesChanged.store(1);
    if (answer != -1) return answer;
    if (head != L"integrationmethod") return 0;
    auto find = [&](const std::wstring& key) -> IntegrationMethod* {
        for (int i = 0; i < methods.GetCount(); ++i)
            if (methods[i] && key == methods[i]->GetKeyName()) return methods[i];
        return nullptr;
    };
    if (dot == std::wstring::npos) {
        if (get) {
            value.AssignWide(integrationMethod ? integrationMethod->GetKeyName() : L"");
            return 1;
        }
        IntegrationMethod* method = find(value.GetString());
        if (!method) return 0;
        SetIntegrationMethod(method);
        return 1;
    }
    // For integrationmethod.abc.step the dots are at 17 and 21, so the key is the 3 characters
    // from 18, abc, and the parameter is step. A name without a second dot, or with nothing after
    // it, gives 0.
    const size_t second = full.find(L'.', dot + 1);
    if (second == std::wstring::npos || second + 1 >= full.size()) return 0;
    IntegrationMethod* method = find(full.substr(dot + 1, second - dot - 1));
    if (!method) return 0;
    MyString parameter(full.substr(second + 1).c_str());
    // Reads, and settings of a method that is not the current one, cannot disturb an open run and
    // go straight through.
    if (get || method != integrationMethod) return method->GetOrSetSetting(parameter, value);
    // A setting of the current method that changes while a run is open is
    // checked and set up where the run stands, as a method chosen then is:
    // a step size of 0 would never let the next step end.
    MyString before;
    // The text is still empty, so this call reads the setting instead of changing it.
    method->GetOrSetSetting(parameter, before);
    const int set = method->GetOrSetSetting(parameter, value);
    MyString after;
    method->GetOrSetSetting(parameter, after);
    // Storing the value that was already there raises no flag, and neither does a refused one.
    if (set == 1 && after.CompareWide(before.GetString() ? before.GetString() : L"") != 0)
        methodChanged.store(1);
    return set;
}
