// The power-spectral-density analysis: its records, their lists and
// transfers, the XML form and the host request.

#include "dialogs/PSDAnalysis.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <memory>

#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "linear/LinearSystemModel.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/Variable.h"
#include "model/XMLRPCBlock.h"

// The host reads the transfer record in place.
static_assert(offsetof(PSDObject, plotManagerHandle) == 0);
static_assert(offsetof(PSDObject, reserved) == 4);
static_assert(offsetof(PSDObject, inputName) == 8);
static_assert(offsetof(PSDObject, outputName) == 16);
static_assert(offsetof(PSDObject, numeric) == 24);
static_assert(offsetof(PSDObject, absTolerance) == 32);
static_assert(offsetof(PSDObject, relTolerance) == 40);
static_assert(offsetof(PSDObject, linSysTolerance) == 48);
static_assert(offsetof(PSDObject, atStartOfSimulation) == 56);
static_assert(offsetof(PSDObject, useAbsTolIfNecessary) == 60);
static_assert(offsetof(PSDObject, freqInHz) == 64);
static_assert(offsetof(PSDObject, closedLoop) == 68);
static_assert(offsetof(PSDObject, input) == 72);
static_assert(offsetof(PSDObject, output) == 80);
static_assert(offsetof(PSDObject, model) == 88);
static_assert(offsetof(PSDObject, linearSystemModelIndex) == 96);
static_assert(offsetof(PSDObject, linearSystemModel) == 104);
static_assert(sizeof(PSDObject) == 112);

namespace {

constexpr wchar_t kRunRequest[] =
    L"<methodCall>  <methodName>qorm.PSDRun</methodName>    <params>  </params></methodCall>";

wchar_t* CopyText(const wchar_t* text) {
    const size_t n = std::wcslen(text ? text : L"");
    auto* copy = new wchar_t[n + 1];
    std::wmemcpy(copy, text ? text : L"", n);
    copy[n] = L'\0';
    return copy;
}

// The quantity of a name in the model: variable, element, name with the
// element's index.
bool Bind(Model* model, const MyString& name, PSDQuantity& quantity) {
    if (!model) return false;
    int row = -1, column = -1;
    Variable* found = model->Variables().FindVariable(name, &row, &column, 0);
    if (!found) return false;
    quantity.variable = found;
    quantity.row = row;
    quantity.column = column;
    return true;
}

template <class T>
T* FindByName(const std::vector<T*>& list, const MyString& name) {
    for (T* each : list)
        if (each->GetName().Compare(name) == 0) return each;
    return nullptr;
}

// The name and the quantity it binds; false for a record without a name,
// which nothing could show or find.
bool ReadName(const XMLSection* section, PSDQuantity& quantity, Model* model) {
    MyString name;
    if (!GetXmlChildString(section, L"Name", name) || name.IsEmpty()) return false;
    quantity.name.Assign(name);
    quantity.variable = nullptr;
    quantity.row = 0;
    quantity.column = 0;
    Bind(model, name, quantity);
    return true;
}

}  // namespace

// ---- Records ----

const MyString& PSDQuantity::GetName() {
    if (!variable) return name;
    MyString fresh;
    variable->GetName(fresh);
    if (row >= 0 && column >= 0 && variable->GetSize() > 1)
        Variable::AppendElementIndex(fresh, row, column, variable->columns);
    name.Assign(fresh);
    return name;
}

PSDObject::~PSDObject() {
    ReleaseBodePlot();
    delete[] inputName;
    delete[] outputName;
}

void PSDObject::SetInputName(const wchar_t* text) {
    delete[] inputName;
    inputName = CopyText(text);
}

void PSDObject::SetOutputName(const wchar_t* text) {
    delete[] outputName;
    outputName = CopyText(text);
}

void PSDObject::ReleaseBodePlot() {
    if (linearSystemModelIndex == -1 && !linearSystemModel) return;
    // The host may have cleared the linear-system model since it was bound:
    // only the model still at the index is told.
    auto at = GetModelServices().modelAtIndex;
    if (!at || !linearSystemModel) return;
    std::shared_ptr<Model> held = at(linearSystemModelIndex);
    if (held.get() == linearSystemModel) linearSystemModel->SetBodePlotObject(nullptr);
}

// ---- The analysis ----

PSDAnalysis::PSDAnalysis(Model* model) : model(model) {}

PSDAnalysis::~PSDAnalysis() { DeleteAll(); }

void PSDAnalysis::DeleteAll() {
    for (PSDObject* transfer : transfers) delete transfer;
    transfers.clear();
    for (PSDInput* input : inputs) delete input;
    inputs.clear();
    for (PSDOutput* output : outputs) delete output;
    outputs.clear();
}

PSDInput* PSDAnalysis::GetInput(int i) const {
    return i >= 0 && i < GetInputCount() ? inputs[static_cast<size_t>(i)] : nullptr;
}

PSDOutput* PSDAnalysis::GetOutput(int i) const {
    return i >= 0 && i < GetOutputCount() ? outputs[static_cast<size_t>(i)] : nullptr;
}

PSDObject* PSDAnalysis::GetTransfer(int n) const {
    return n >= 0 && n < GetTransferCount() ? transfers[static_cast<size_t>(n)] : nullptr;
}

int PSDAnalysis::AddInput(const MyString& name) {
    if (FindByName(inputs, name)) return 1;
    auto input = std::make_unique<PSDInput>();
    if (!Bind(model, name, *input)) return 0;
    input->GetName();
    inputs.push_back(input.release());
    RebuildTransfers();
    return 1;
}

int PSDAnalysis::AddOutput(const MyString& name) {
    if (FindByName(outputs, name)) return 1;
    auto output = std::make_unique<PSDOutput>();
    if (!Bind(model, name, *output)) return 0;
    output->GetName();
    outputs.push_back(output.release());
    RebuildTransfers();
    return 1;
}

int PSDAnalysis::DeleteInput(const MyString& name) {
    PSDInput* input = FindByName(inputs, name);
    if (!input) return 0;
    std::erase(inputs, input);
    for (int n = GetTransferCount() - 1; n >= 0; --n) {
        if (transfers[static_cast<size_t>(n)]->input != input) continue;
        delete transfers[static_cast<size_t>(n)];
        transfers.erase(transfers.begin() + n);
    }
    delete input;
    return 1;
}

int PSDAnalysis::DeleteOutput(const MyString& name) {
    PSDOutput* output = FindByName(outputs, name);
    if (!output) return 0;
    std::erase(outputs, output);
    for (int n = GetTransferCount() - 1; n >= 0; --n) {
        if (transfers[static_cast<size_t>(n)]->output != output) continue;
        delete transfers[static_cast<size_t>(n)];
        transfers.erase(transfers.begin() + n);
    }
    delete output;
    return 1;
}

PSDObject* PSDAnalysis::FindTransfer(const MyString& inputName, const MyString& outputName) const {
    for (PSDObject* transfer : transfers) {
        if (!transfer->input || !transfer->output) continue;
        if (transfer->input->GetName().Compare(inputName) == 0 && transfer->output->GetName().Compare(outputName) == 0)
            return transfer;
    }
    return nullptr;
}

PSDObject* PSDAnalysis::MakeTransfer(PSDInput* input, PSDOutput* output) const {
    auto* transfer = new PSDObject;
    transfer->model = model;
    transfer->plotManagerHandle = model ? model->GetPlotManagerIndex() : -1;
    transfer->input = input;
    transfer->output = output;
    transfer->SetInputName(input ? input->GetName().Text() : L"");
    transfer->SetOutputName(output ? output->GetName().Text() : L"");
    return transfer;
}

void PSDAnalysis::RebuildTransfers() {
    for (PSDInput* input : inputs) {
        for (PSDOutput* output : outputs) {
            const bool present = std::any_of(transfers.begin(), transfers.end(), [&](const PSDObject* t) {
                return t->input == input && t->output == output;
            });
            if (!present) transfers.push_back(MakeTransfer(input, output));
        }
    }
    for (int n = GetTransferCount() - 1; n >= 0; --n) {
        PSDObject* transfer = transfers[static_cast<size_t>(n)];
        const bool kept = std::find(inputs.begin(), inputs.end(), transfer->input) != inputs.end() &&
                          std::find(outputs.begin(), outputs.end(), transfer->output) != outputs.end();
        if (kept) continue;
        delete transfer;
        transfers.erase(transfers.begin() + n);
    }
    RequestRun();
}

int PSDAnalysis::RequestRun() {
    if (!GetXMLRPCBlock()) return 0;
    auto reply = std::make_unique<wchar_t[]>(kHostReplyCapacity);
    const int index = model ? model->GetModelIndex() : -1;
    return SendHostRequest(index, kRunRequest, reply.get(), kHostReplyCapacity) == 1 ? 1 : 0;
}

void PSDAnalysis::ForgetVariables() {
    for (PSDInput* input : inputs) input->variable = nullptr;
    for (PSDOutput* output : outputs) output->variable = nullptr;
}

void PSDAnalysis::CollectFileNames(MyArray<MyString*>& list) const {
    for (const PSDObject* transfer : transfers)
        if (transfer->input && !transfer->input->fileName.IsEmpty()) list.Add(new MyString(transfer->input->fileName));
    for (const PSDInput* input : inputs)
        if (!input->fileName.IsEmpty()) list.Add(new MyString(input->fileName));
}

// ---- The XML form ----

namespace {

// The keys of an input after its name: its source, then those of a data
// file or those of a distribution.
const SettingRow kPSDInputSourceRows[] = {
    {.value = SettingField<&PSDInput::source>, .xmlName = L"Source"},
};
const SettingRow kPSDInputFileRows[] = {
    {.value = SettingField<&PSDInput::fileName>, .xmlName = L"FileName"},
    {.value = SettingField<&PSDInput::fileKind>, .xmlName = L"FileKind"},
};
const SettingRow kPSDInputDistributionRows[] = {
    {.value = SettingField<&PSDInput::distributionKind>, .xmlName = L"DistributionKind"},
    {.value = SettingField<&PSDInput::fromFrequency>, .xmlName = L"FromFrequency"},
    {.value = SettingField<&PSDInput::toFrequency>, .xmlName = L"ToFrequency"},
    {.value = SettingField<&PSDInput::flatAmplitude>, .xmlName = L"FlatAmplitude"},
    {.value = SettingField<&PSDInput::normalAmplitude>, .xmlName = L"NormalAmplitude"},
    {.value = SettingField<&PSDInput::normalMean>, .xmlName = L"NormalMean"},
    {.value = SettingField<&PSDInput::normalVariance>, .xmlName = L"NormalVariance"},
};
const SettingsTable<PSDInput> kPSDInputSourceKeys(kPSDInputSourceRows);
const SettingsTable<PSDInput> kPSDInputFileKeys(kPSDInputFileRows);
const SettingsTable<PSDInput> kPSDInputDistributionKeys(kPSDInputDistributionRows);

// The keys of the input's source as it stands.
const SettingsTable<PSDInput>& PSDInputKeysOf(const PSDInput& input) {
    return input.source == PSDInput::kFromFile ? kPSDInputFileKeys : kPSDInputDistributionKeys;
}

// The keys of a transfer after its input's and output's names.
const SettingRow kPSDTransferRows[] = {
    {.value = SettingField<&PSDObject::numeric>, .kind = SettingKind::Flag, .xmlName = L"Numeric"},
    {.value = SettingField<&PSDObject::absTolerance>, .xmlName = L"AbsTolerance"},
    {.value = SettingField<&PSDObject::relTolerance>, .xmlName = L"RelTolerance"},
    {.value = SettingField<&PSDObject::linSysTolerance>, .xmlName = L"LinSysTolerance"},
    {.value = SettingField<&PSDObject::atStartOfSimulation>, .kind = SettingKind::Flag,
     .xmlName = L"AtStartOfSimulation"},
    {.value = SettingField<&PSDObject::useAbsTolIfNecessary>, .kind = SettingKind::Flag,
     .xmlName = L"UseAbsTolIfNecessary"},
    {.value = SettingField<&PSDObject::freqInHz>, .kind = SettingKind::Flag, .xmlName = L"FreqInHz"},
    {.value = SettingField<&PSDObject::closedLoop>, .kind = SettingKind::Flag, .xmlName = L"ClosedLoop"},
};
const SettingsTable<PSDObject> kPSDTransferKeys(kPSDTransferRows);

}  // namespace

void PSDAnalysis::WriteXML(MyString& out, int& depth) {
    if (!inputs.empty()) {
        AppendXmlStartTag(out, L"PSDInputs", depth);
        for (PSDInput* input : inputs) {
            AppendXmlStartTag(out, L"PSDInput", depth);
            AppendXmlElement(out, L"Name", input->GetStoredName().Text(), depth, 0, 1);
            kPSDInputSourceKeys.WriteXml(*input, out, depth);
            PSDInputKeysOf(*input).WriteXml(*input, out, depth);
            AppendXmlEndTag(out, L"PSDInput", depth);
        }
        AppendXmlEndTag(out, L"PSDInputs", depth);
    }
    if (!outputs.empty()) {
        AppendXmlStartTag(out, L"PSDOutputs", depth);
        for (PSDOutput* output : outputs) {
            AppendXmlStartTag(out, L"PSDOutput", depth);
            AppendXmlElement(out, L"Name", output->GetStoredName().Text(), depth, 0, 1);
            AppendXmlEndTag(out, L"PSDOutput", depth);
        }
        AppendXmlEndTag(out, L"PSDOutputs", depth);
    }
    if (!transfers.empty()) {
        AppendXmlStartTag(out, L"PSDTransfers", depth);
        for (PSDObject* transfer : transfers) {
            AppendXmlStartTag(out, L"PSDTransfer", depth);
            AppendXmlElement(out, L"InputName", transfer->inputName, depth, 0, 1);
            AppendXmlElement(out, L"OutputName", transfer->outputName, depth, 0, 1);
            kPSDTransferKeys.WriteXml(*transfer, out, depth);
            AppendXmlEndTag(out, L"PSDTransfer", depth);
        }
        AppendXmlEndTag(out, L"PSDTransfers", depth);
    }
}

void PSDAnalysis::ReadXML(const XMLSection* section) {
    DeleteAll();
    if (!section) {
        RebuildTransfers();
        return;
    }
    if (const XMLSection* group = section->FindSection(L"PSDInputs")) {
        int position = 0;
        while (const XMLSection* element = group->GetNextSectionByName(L"PSDInput", position)) {
            ++position;
            auto input = std::make_unique<PSDInput>();
            // A name read before keeps its record, as adding it again does.
            if (!ReadName(element, *input, model) || FindByName(inputs, input->GetName())) continue;
            inputs.push_back(input.get());
            kPSDInputSourceKeys.ReadXml(*input, element);
            PSDInputKeysOf(*input).ReadXml(*input, element);
            if (input->source != PSDInput::kFromFile && input->distributionKind != PSDInput::kNormal &&
                input->distributionKind != PSDInput::kFlat)
                input->distributionKind = PSDInput::kFlat;
            input.release();
        }
    }
    if (const XMLSection* group = section->FindSection(L"PSDOutputs")) {
        int position = 0;
        while (const XMLSection* element = group->GetNextSectionByName(L"PSDOutput", position)) {
            ++position;
            auto output = std::make_unique<PSDOutput>();
            if (!ReadName(element, *output, model) || FindByName(outputs, output->GetName())) continue;
            outputs.push_back(output.release());
        }
    }
    if (const XMLSection* group = section->FindSection(L"PSDTransfers")) {
        int position = 0;
        while (const XMLSection* element = group->GetNextSectionByName(L"PSDTransfer", position)) {
            ++position;
            auto* transfer = MakeTransfer(nullptr, nullptr);
            transfers.push_back(transfer);
            MyString name;
            if (GetXmlChildString(element, L"InputName", name)) transfer->input = FindByName(inputs, name);
            name.Empty();
            if (GetXmlChildString(element, L"OutputName", name)) transfer->output = FindByName(outputs, name);
            // A pair read before keeps its transfer: one transfer per pair.
            const bool taken = std::any_of(transfers.begin(), transfers.end() - 1, [&](const PSDObject* t) {
                return t->input && t->input == transfer->input && t->output == transfer->output;
            });
            if (taken) {
                transfer->input = nullptr;
                transfer->output = nullptr;
            }
            if (transfer->input) transfer->SetInputName(transfer->input->GetName().Text());
            if (transfer->output) transfer->SetOutputName(transfer->output->GetName().Text());
            kPSDTransferKeys.ReadXml(*transfer, element);
            transfer->closedLoop = 1;
        }
    }
    RebuildTransfers();
}

// ---- The model's entries ----

PSDAnalysis* CreatePSDAnalysis(Model* model) { return new PSDAnalysis(model); }

void DeletePSDAnalysis(PSDAnalysis* analysis) { delete analysis; }

void ForgetPSDVariables(PSDAnalysis* analysis) {
    if (analysis) analysis->ForgetVariables();
}

void WritePowerSpectralDensitiesXML(Model* model, MyString& out, int& depth) {
    PSDAnalysis* analysis = model ? model->GetPSDObject(0) : nullptr;
    if (!analysis || !analysis->HasContents()) return;
    AppendXmlStartTag(out, L"PowerSpectralDensities", depth);
    analysis->WriteXML(out, depth);
    AppendXmlEndTag(out, L"PowerSpectralDensities", depth);
}

void ReadPowerSpectralDensitiesXML(Model* model, const XMLSection* section) {
    if (PSDAnalysis* analysis = model ? model->GetPSDObject(1) : nullptr) analysis->ReadXML(section);
}

void CollectPowerSpectralDensityFiles(Model* model, MyArray<MyString*>& list) {
    if (PSDAnalysis* analysis = model ? model->GetPSDObject(0) : nullptr) analysis->CollectFileNames(list);
}
