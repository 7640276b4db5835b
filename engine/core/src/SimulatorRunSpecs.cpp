// The simulator's share of the run specification: its text lines, XML
// elements, report lines and scripting parameters, with the discrete
// systems' blocks embedded.

#include <cstring>
#include <cwchar>
#include <istream>
#include <ostream>
#include <string>

#include "CoreTexts.h"
#include "engine/ContinuousSystem.h"
#include "engine/DiscreteSystem.h"
#include "engine/IntegrationMethod.h"
#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// "%255s %lg" / "%255s %d" over a key line: true when both items were read.
bool ScanDouble(const char* line, double& value) {
    RunSpecScanner scan(line);
    std::string key;
    return scan.Word(key) && scan.Double(value);
}

bool ScanInt(const char* line, int32_t& value) {
    RunSpecScanner scan(line);
    std::string key;
    int read = 0;
    if (!scan.Word(key) || !scan.Int(read)) return false;
    value = read;
    return true;
}

std::wstring ScriptText(double value) {
    return platform::FormatW(L"%.15lg", value);
}

void AddDoubleSetting(ToolSettings* group, const wchar_t* name, double value) {
    ToolSetting* setting = group->AddToolSetting(name, ScriptText(value).c_str(), L"double");
    if (setting) setting->AddProperty(L"lowerbound", L"0.0");
}

void AddLine(MyArray<MyString*>& lines, const wchar_t* format, double value) {
    MyString* line = new MyString;
    line->Format(format, value);
    if (lines.Add(line) < 0) delete line;
}

bool Equals(const wchar_t* a, const wchar_t* b) {
    return a && b && std::wcscmp(a, b) == 0;
}

// The discrete system of exactly that name in the table, null when none.
DiscreteSystem* FindDiscreteByName(const MyArray<DiscreteSystem*>& systems, const wchar_t* name) {
    for (int i = 0; i < systems.GetCount(); ++i)
        if (systems[i] && Equals(systems[i]->GetName()->GetString(), name ? name : L"")) return systems[i];
    return nullptr;
}

} // namespace

void Simulator::ResetRunSpecReading() {
    discreteOrderCounter = 0;
    updateHoldInstructions = 0;
}

int Simulator::ReadRunSpecLine(const char* line, std::istream& in) {
    const std::string key = RunSpecKey(line);
    struct DoubleKey {
        const char* key;
        double* target;
        const wchar_t* error;
    };
    const DoubleKey doubles[] = {
        {"StartTime", &startTime, L"Error reading Start Time information"},
        {"FinishTime", &finishTime, L"Error reading Finish Time information"},
        {"OutputAfterEachTime", &outputInterval, L"Error reading Output After Each Time information"},
        {"EventEpsilon", &eventEpsilon, L"Error reading Event Epsilon information"},
        {"AlgebraicTolerance", continuousSystem ? &continuousSystem->algebraicTolerance : nullptr,
         L"Error reading Algebraic Tolerance information"},
    };
    struct IntKey {
        const char* key;
        int32_t* target;
        const wchar_t* error;
    };
    const IntKey ints[] = {
        {"Warp", &warp, L"Error reading Warp information"},
        {"SteadyStateAnalysis", &steadyStateAnalysis, L"Error reading Steady State information"},
        {"OutputAfterEach", &useOutputAfterEach, L"Error reading Output After Each information"},
    };
    for (const DoubleKey& k : doubles) {
        if (key != k.key) continue;
        double value = 0.0;
        if (ScanDouble(line, value)) {
            if (k.target) *k.target = value;
        } else {
            ReportError(k.error, -1);
        }
        return 1;
    }
    for (const IntKey& k : ints) {
        if (key != k.key) continue;
        if (!ScanInt(line, *k.target)) ReportError(k.error, -1);
        return 1;
    }
    if (key != "DiscreteSystem") return 0;

    // DiscreteSystem <TAB> sample time <TAB> "name" [<TAB> version]
    double sampleTime = 0.0;
    const char* open = std::strchr(line, '"');
    const char* close = open ? std::strchr(open + 1, '"') : nullptr;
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
            MyString text;
            text.Format(L"No discrete system found with name: %s", name.GetString() ? name.GetString() : L"");
            ReportError(text.GetString(), -1);
            if (GetNrDiscreteSystems() != 1) return 1;
            for (int i = 0; i < discreteSystems.GetCount() && !system; ++i)
                system = discreteSystems[i];
        }
    }
    if (!system) return 1;
    system->ResetSettings();
    system->SetTimeInterval(sampleTime);
    system->orderNumber = discreteOrderCounter;
    double version = 0.0;
    if (RunSpecScanner(close + 1).Double(version)) system->ReadSettings(in);
    ++discreteOrderCounter;
    return 1;
}

int Simulator::WriteRunSpecs(std::ostream& out, double version) {
    out << "StartTime\t" << startTime << kRunSpecLineEnd;
    out << "FinishTime\t" << finishTime << kRunSpecLineEnd;
    out << "Warp\t" << warp << kRunSpecLineEnd;
    out << "OutputAfterEach\t" << useOutputAfterEach << kRunSpecLineEnd;
    out << "OutputAfterEachTime\t" << outputInterval << kRunSpecLineEnd;
    out << "EventEpsilon\t" << eventEpsilon << kRunSpecLineEnd;
    if (version >= 3.1)
        out << "AlgebraicTolerance\t" << continuousSystem->algebraicTolerance << kRunSpecLineEnd;
    if (version >= 3.2) out << "SteadyStateAnalysis\t" << steadyStateAnalysis << kRunSpecLineEnd;
    OrderDiscreteSystems();
    for (int i = 0; i < orderedDiscreteSystems.GetCount(); ++i)
        orderedDiscreteSystems[i]->WriteSettings(out, version);
    return 1;
}

int Simulator::WriteProperties(MyString& text, int& depth) {
    AppendXmlDoubleElement(text, L"StartTime", startTime, depth);
    AppendXmlDoubleElement(text, L"FinishTime", finishTime, depth);
    AppendXmlBoolIntElement(text, L"Warp", warp, depth);
    AppendXmlBoolIntElement(text, L"UseOutputAfterEach", useOutputAfterEach, depth);
    AppendXmlDoubleElement(text, L"OutputAfterEach", outputInterval, depth);
    AppendXmlDoubleElement(text, L"EventEpsilon", eventEpsilon, depth);
    AppendXmlDoubleElement(text, L"AlgebraicTolerance", continuousSystem->algebraicTolerance, depth);
    AppendXmlBoolIntElement(text, L"SteadyStateAnalysis", steadyStateAnalysis, depth);
    AppendXmlBoolIntElement(text, L"UpdateHoldInstructions", updateHoldInstructions, depth);
    OrderDiscreteSystems();
    if (orderedDiscreteSystems.GetCount() == 0) return 1;
    AppendXmlStartTag(text, L"DiscreteSystems", depth);
    for (int i = 0; i < orderedDiscreteSystems.GetCount(); ++i) {
        DiscreteSystem* system = orderedDiscreteSystems[i];
        AppendXmlStartTag(text, L"DiscreteSystem", depth);
        MyString name;
        system->AppendName(name);
        AppendXmlElement(text, L"DiscreteID", name.GetString() ? name.GetString() : L"", depth, 1, 1);
        system->WriteProperties(text, depth);
        AppendXmlEndTag(text, L"DiscreteSystem", depth);
    }
    AppendXmlEndTag(text, L"DiscreteSystems", depth);
    return 1;
}

int Simulator::ReadProperties(const XMLSection* section) {
    updateHoldInstructions = 0;
    if (!section) return 1;
    GetXmlChildDouble(section, L"StartTime", startTime);
    GetXmlChildDouble(section, L"FinishTime", finishTime);
    int flag = 0;
    if (GetXmlChildBoolInt(section, L"Warp", flag)) warp = flag;
    if (GetXmlChildBoolInt(section, L"UseOutputAfterEach", flag)) useOutputAfterEach = flag;
    GetXmlChildDouble(section, L"OutputAfterEach", outputInterval);
    GetXmlChildDouble(section, L"EventEpsilon", eventEpsilon);
    GetXmlChildDouble(section, L"AlgebraicTolerance", continuousSystem->algebraicTolerance);
    if (GetXmlChildBoolInt(section, L"SteadyStateAnalysis", flag)) steadyStateAnalysis = flag;
    if (GetXmlChildBoolInt(section, L"UpdateHoldInstructions", flag)) updateHoldInstructions = flag;
    discreteOrderCounter = 0;
    const XMLSection* systems = section->FindSection(L"DiscreteSystems");
    if (!systems) return 1;
    int position = 0;
    for (const XMLSection* entry; (entry = systems->GetNextSectionByName(L"DiscreteSystem", position));
         ++position) {
        MyString name;
        GetXmlChildString(entry, L"DiscreteID", name);
        DiscreteSystem* system = FindDiscreteByName(discreteSystems, name.GetString());
        if (!system) {
            const int index = FindOrCreateDiscreteSystem(name.GetString() ? name.GetString() : L"", 0);
            if (index < 0) return 1;
            system = GetDiscreteSystem(index);
            if (!system) return 0;
        }
        system->ResetSettings();
        system->ReadProperties(entry);
        system->orderNumber = discreteOrderCounter++;
    }
    return 1;
}

void Simulator::WriteReport(MyArray<MyString*>& lines) {
    AddLine(lines, L"StartTime:\t%lg", startTime);
    AddLine(lines, L"FinishTime:\t%lg", finishTime);
    if (useOutputAfterEach == 1) AddLine(lines, L"Output After Each:\t%lg", outputInterval);
    if (eventsPresent) AddLine(lines, L"Event Delta:\t%lg", eventEpsilon);
    if (continuousSystem->HasAlgebraicLoops())
        AddLine(lines, L"Algebraic Relations Tolerance:\t%lg", continuousSystem->algebraicTolerance);
    if (discreteSystems.GetCount() == 0) return;
    MyString* header = new MyString(L"Discrete Systems:");
    if (lines.Add(header) < 0) delete header;
    for (int i = 0; i < discreteSystems.GetCount(); ++i)
        if (discreteSystems[i] && !discreteSystems[i]->IsEventDriven())
            discreteSystems[i]->WriteReport(lines);
}

int Simulator::ListSettings(ToolSettings* group, const MyArray<IntegrationMethod*>& methods) {
    if (!group) return 1;
    ToolSettings* methodGroup = new ToolSettings(group, L"integrationmethod");
    ToolSetting* choice = group->AddToolSetting(
        L"integrationmethod", integrationMethod ? integrationMethod->GetKeyName() : L"", L"string");
    for (int i = 0; i < methods.GetCount(); ++i) {
        IntegrationMethod* method = methods[i];
        if (!method) continue;
        if (choice) choice->AddString(method->GetKeyName());
        method->ListSettings(methodGroup);
    }
    AddDoubleSetting(group, L"starttime", startTime);
    AddDoubleSetting(group, L"finishtime", finishTime);
    AddDoubleSetting(group, L"eventdelta", eventEpsilon);
    AddDoubleSetting(group, L"outputaftereach", useOutputAfterEach == 1 ? outputInterval : 0.0);
    return 1;
}

int Simulator::GetOrSetSetting(const MyString& name, MyString& value,
                               const MyArray<IntegrationMethod*>& methods) {
    const std::wstring full = name.GetString() ? name.GetString() : L"";
    const size_t dot = full.find(L'.');
    const std::wstring head = full.substr(0, dot);
    const bool get = value.IsEmpty();
    auto getOrSet = [&](double& setting) {
        if (get)
            value.AssignWide(ScriptText(setting).c_str());
        else
            ReadSettingText(value.GetString(), setting);
        return 1;
    };
    if (head == L"starttime" && dot == std::wstring::npos) return getOrSet(startTime);
    if (head == L"finishtime" && dot == std::wstring::npos) return getOrSet(finishTime);
    if (head == L"eventdelta" && dot == std::wstring::npos) {
        if (get) return getOrSet(eventEpsilon);
        double epsilon = eventEpsilon;
        if (!ReadSettingText(value.GetString(), epsilon)) return 1;
        if (epsilon <= 0.0) return 0;
        eventEpsilon = epsilon;
        return 1;
    }
    if (head == L"outputaftereach" && dot == std::wstring::npos) {
        if (get) {
            value.AssignWide(ScriptText(useOutputAfterEach == 1 ? outputInterval : 0.0).c_str());
            return 1;
        }
        if (ReadSettingText(value.GetString(), outputInterval))
            useOutputAfterEach = outputInterval > 0.0 ? 1 : 0;
        return 1;
    }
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
    const size_t second = full.find(L'.', dot + 1);
    if (second == std::wstring::npos || second + 1 >= full.size()) return 0;
    IntegrationMethod* method = find(full.substr(dot + 1, second - dot - 1));
    if (!method) return 0;
    MyString parameter(full.substr(second + 1).c_str());
    return method->GetOrSetSetting(parameter, value);
}
