// The run specification sections of an experiment.

#include "engine/RunSpecSections.h"

#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "EngineTables.h"
#include "engine/EulerMethod.h"
#include "engine/IntegrationMethodContainers.h"
#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "engine/VariableStepMethods.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/text.h"

#include "engine/AdamsBashforth2Method.h"
#include "engine/BackwardEulerMethod.h"
#include "engine/RungeKuttaMethods.h"

namespace {

// The simulator's methods in table order (all versions).
void AllMethods(Simulator* simulator, MyArray<IntegrationMethod*>& methods) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    for (const MethodSlot& slot : MethodTable()) {
        IntegrationMethod* method = slot.container ? slot.container->GetIntegrationMethod() : nullptr;
        if (method && method->GetSimulator() == simulator) methods.Add(method);
    }
}

// The simulator's methods known to a version, in table order.
void MethodsOfVersion(Simulator* simulator, MyArray<IntegrationMethod*>& methods, double version) {
    MyArray<IntegrationMethod*> all;
    AllMethods(simulator, all);
    for (int i = 0; i < all.GetCount(); ++i)
        if (all[i]->GetMinimumVersion() <= version) methods.Add(all[i]);
}

IntegrationMethod* FindByKey(const MyArray<IntegrationMethod*>& methods, const std::wstring& name) {
    for (const std::wstring& candidate : {name, name + L"Method"})
        for (int i = 0; i < methods.GetCount(); ++i)
            if (methods[i] && candidate == methods[i]->GetKeyName()) return methods[i];
    return nullptr;
}

// The entry at the stored position (the first method read when that entry
// is empty or the position is out of range) becomes current; the current
// method stays when no entry names a method of the simulator.
void Select(Simulator* simulator, const MyArray<IntegrationMethod*>& read, int position) {
    IntegrationMethod* method = position >= 0 && position < read.GetCount() ? read[position] : nullptr;
    for (int i = 0; !method && i < read.GetCount(); ++i) method = read[i];
    if (method) simulator->SetIntegrationMethod(method);
}

// Position of the current method among the written ones (0 when not among
// them, -1 without methods).
int SelectedPosition(Simulator* simulator, const MyArray<IntegrationMethod*>& methods) {
    if (methods.GetCount() == 0) return -1;
    const int position = methods.Find(simulator->GetIntegrationMethod());
    return position < 0 ? 0 : position;
}

bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kRunSpecMaxLine) line.resize(kRunSpecMaxLine);
    return true;
}

void Log(RunSpecErrorLog* log, const wchar_t* text) {
    if (log) log->LogError(text);
}

} // namespace

void GetSimulatorMethods(int simulatorIndex, MyArray<IntegrationMethod*>& methods, double version) {
    SimulatorHold simulator = HoldSimulator(simulatorIndex);
    if (simulator) MethodsOfVersion(simulator.get(), methods, version);
}

void GetSimulatorMethods(Simulator& simulator, MyArray<IntegrationMethod*>& methods, double version) {
    MethodsOfVersion(&simulator, methods, version);
}

IntegrationMethod* CreateMethodByKeyName(const char* keyName) {
    if (!keyName) return nullptr;
    const std::string key = keyName;
    if (key == "Euler") return new EulerMethod(nullptr);
    if (key == "RungeKutta8") return new RungeKutta8(nullptr);
    if (key == "RungeKuttaFehlberg") return new RungeKuttaFehlberg(nullptr);
    if (key == "VodeAdams") return new VodeAdams(nullptr);
    if (key == "BDFMethod") return new BDFMethod(nullptr);
    if (key == "MeBDFiMethod") return new MeBDFiMethod(nullptr);
    if (key == "RungeKutta2") return new RungeKutta2(nullptr);
    if (key == "RungeKutta4") return new RungeKutta4(nullptr);
    if (key == "AdamsBashforth") return new AdamsBashforth2(nullptr);
    if (key == "BackwardEuler") return new BackwardEuler(nullptr);
    return nullptr;
}

int WriteRunSpecSection(int simulatorIndex, std::ostream& out, double version) {
    SimulatorHold simulator = HoldSimulator(simulatorIndex);
    if (!simulator) return 0;
    simulator->WriteRunSpecs(out, version);
    MyArray<IntegrationMethod*> methods;
    MethodsOfVersion(simulator.get(), methods, version);
    out << methods.GetCount() << kRunSpecLineEnd;
    for (int i = 0; i < methods.GetCount(); ++i)
        methods[i]->WriteSettings(out);
    out << SelectedPosition(simulator.get(), methods) << kRunSpecLineEnd;
    return 1;
}

int ReadRunSpecSection(RunSpecErrorLog* log, int simulatorIndex, std::istream& in) {
    SimulatorHold simulator = HoldSimulator(simulatorIndex);
    if (!simulator) return 0;
    std::string line;
    const bool first = ReadLine(in, line);
    simulator->ResetRunSpecReading();
    if (!first) {
        Log(log, L"Unexpected End Of File while reading Run Specifications");
        return 0;
    }
    while (simulator->ReadRunSpecLine(line.c_str(), in) == 1) {
        if (!ReadLine(in, line)) {
            Log(log, L"Unexpected End Of File while reading Run Specifications");
            return 0;
        }
    }
    int count = 0;
    if (!RunSpecScanner(line.c_str()).Int(count) || count < 0) {
        Log(log, L"Error reading runspecifications");
        return 0;
    }
    MyArray<IntegrationMethod*> all;
    AllMethods(simulator.get(), all);
    MyArray<IntegrationMethod*> read;
    for (int i = 0; i < count; ++i) {
        std::string key;
        if (!(in >> key)) return 0;
        if (key.size() > 255) key.resize(255);
        IntegrationMethod* method = FindByKey(all, platform::Utf8ToWide(key));
        if (method) {
            read.Add(method);
            method->ReadSettings(in);
            continue;
        }
        std::unique_ptr<IntegrationMethod> temporary(CreateMethodByKeyName(key.c_str()));
        if (!temporary) return 0;
        read.Add(nullptr);
        temporary->ReadSettings(in);
    }
    int position = 0;
    in >> position;
    Select(simulator.get(), read, position);
    return 1;
}

int WriteRunSpecXML(int simulatorIndex, MyString& buffer, int depth, double version) {
    SimulatorHold simulator = HoldSimulator(simulatorIndex);
    if (!simulator) return 0;
    AppendXmlStartTag(buffer, L"SimulatorSettings", depth);
    MyString own;
    simulator->WriteProperties(own, depth);
    buffer.AppendWide(own.GetString() ? own.GetString() : L"");
    AppendXmlEndTag(buffer, L"SimulatorSettings", depth);

    AppendXmlStartTag(buffer, L"IntegrationMethods", depth);
    MyArray<IntegrationMethod*> methods;
    MethodsOfVersion(simulator.get(), methods, version);
    for (int i = 0; i < methods.GetCount(); ++i) {
        AppendXmlStartTag(buffer, L"IntegrationMethod", depth);
        AppendXmlElement(buffer, L"Name", methods[i]->GetKeyName(), depth, 0, 1);
        MyString elements;
        methods[i]->WriteProperties(elements, depth);
        buffer.AppendWide(elements.GetString() ? elements.GetString() : L"");
        AppendXmlEndTag(buffer, L"IntegrationMethod", depth);
    }
    AppendXmlIntElement(buffer, L"SelectedIntegrationMethod", SelectedPosition(simulator.get(), methods), depth);
    AppendXmlEndTag(buffer, L"IntegrationMethods", depth);
    return 1;
}

int ReadRunSpecXML(int simulatorIndex, const XMLSection* runSpecs) {
    SimulatorHold simulator = HoldSimulator(simulatorIndex);
    if (!simulator) return 0;
    if (!runSpecs) return 1;
    if (const XMLSection* settings = runSpecs->FindSection(L"SimulatorSettings"))
        simulator->ReadProperties(settings);
    const XMLSection* section = runSpecs->FindSection(L"IntegrationMethods");
    if (!section) return 1;
    MyArray<IntegrationMethod*> all;
    AllMethods(simulator.get(), all);
    MyArray<IntegrationMethod*> read;
    int position = 0;
    for (const XMLSection* entry; (entry = section->GetNextSectionByName(L"IntegrationMethod", position));
         ++position) {
        // An entry of a method the simulator lacks keeps its place, so that
        // the selected position counts every stored entry.
        MyString name;
        IntegrationMethod* method = GetXmlChildString(entry, L"Name", name)
                                        ? FindByKey(all, name.GetString() ? name.GetString() : L"")
                                        : nullptr;
        if (method) method->ReadProperties(entry);
        read.Add(method);
    }
    int selected = 0;
    if (!GetXmlChildInt(section, L"SelectedIntegrationMethod", selected)) selected = 0;
    Select(simulator.get(), read, selected);
    return 1;
}

void GetRunSpecReport(int simulatorIndex, MyArray<MyString*>& lines) {
    SimulatorHold simulator = HoldSimulator(simulatorIndex);
    if (!simulator) return;
    simulator->WriteReport(lines);
    MyString* header = new MyString(L"Integration Method:");
    if (lines.Add(header) < 0) delete header;
    if (IntegrationMethod* method = simulator->GetIntegrationMethod()) method->WriteReport(lines);
}
