// The scripting methods of a model's variables.

#include "scripting/VariableMethods.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "cosimulation/VariableValues.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "platform/format.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// The kind flags of getVariables, one per filter value.
enum KindFlag {
    kVariable,
    kIndependentState,
    kDependentState,
    kDiscreteState,
    kIndependentRate,
    kDependentRate,
    kDiscreteRate,
    kInitialValue,
    kDiscreteInitialValue,
    kAlgebraicIn,
    kAlgebraicOut,
    kConstraintIn,
    kConstraintOut,
    kParameter,
    kConstant,
    kExportVariable,
    kImportVariable,
    kAutoAddedVariable,
    kPlot,
    // Sizes the flags array that the other enumerators index, so it has to stay last and the
    // values before it must run from 0 without gaps.
    kFlagCount,
};

// What a variable-type letter reports and which flags select it: its own
// flag (-1: none) and, for most letters, the "variable" flag.
struct Kind {
    char letter;
    // Reported as property keys with the value "true", in this order; AnswerVariable skips an
    // empty slot.
    const wchar_t* properties[2];
    int flag;
    // False keeps a kind out of a plain "variable" filter. An 'F' variable reports the property
    // "variable", yet only the filter value "autoAddedVariable" selects it by kind.
    bool byVariable;
};

// The case of a letter matters: 'S' is a dependent state and 's' an independent one, 'R' an
// independent rate and 'r' a dependent one.
const Kind kKinds[] = {
    {'A', {L"variable", L"algebraicIn"}, kAlgebraicIn, true},
    {'B', {L"variable", L"discreteInitialValue"}, kDiscreteInitialValue, true},
    {'C', {L"variable", L"constraintIn"}, kConstraintIn, true},
    {'D', {L"variable", L"discreteState"}, kDiscreteState, true},
    {'E', {L"variable", L"exportVariable"}, kExportVariable, true},
    {'F', {L"variable", L"autoAddedVariable"}, kAutoAddedVariable, false},
    {'I', {L"initialValue", nullptr}, kInitialValue, false},
    {'N', {L"variable", L"discreteRate"}, kDiscreteRate, true},
    {'P', {L"parameter", nullptr}, kParameter, false},
    {'R', {L"variable", L"independentRate"}, kIndependentRate, true},
    {'S', {L"variable", L"dependentState"}, kDependentState, true},
    {'V', {L"variable", nullptr}, -1, true},
    {'a', {L"variable", L"algebraicOut"}, kAlgebraicOut, true},
    {'c', {L"variable", L"constraintOut"}, kConstraintOut, true},
    {'e', {L"variable", L"importVariable"}, kImportVariable, true},
    {'k', {L"constant", nullptr}, kConstant, false},
    {'r', {L"variable", L"dependentRate"}, kDependentRate, true},
    {'s', {L"variable", L"independentState"}, kIndependentState, true},
};

// Any other letter: no properties, selected by the "variable" flag.
const Kind kOtherKind = {'\0', {nullptr, nullptr}, -1, true};

// An unlisted letter gives kOtherKind, so the caller gets a reference to a constant that outlives
// the call and has no null case to handle.
const Kind& KindOf(char letter) {
    for (const Kind& kind : kKinds) {
        if (kind.letter == letter) return kind;
    }
    return kOtherKind;
}

// The filter values and the flags they set.
struct FilterValue {
    const wchar_t* value;
    // A group value sets several flags: "state" sets three, and "initialValue" sets two, so it
    // selects letter 'B' as well as 'I'.
    std::vector<int> flags;
};

const FilterValue kFilterValues[] = {
    {L"variable", {kVariable}},
    {L"state", {kIndependentState, kDependentState, kDiscreteState}},
    {L"rate", {kIndependentRate, kDependentRate, kDiscreteRate}},
    {L"initialValue", {kInitialValue, kDiscreteInitialValue}},
    {L"independentState", {kIndependentState}},
    {L"dependentState", {kDependentState}},
    {L"discreteState", {kDiscreteState}},
    {L"independentRate", {kIndependentRate}},
    {L"dependentRate", {kDependentRate}},
    {L"discreteRate", {kDiscreteRate}},
    {L"discreteInitialValue", {kDiscreteInitialValue}},
    {L"algebraicIn", {kAlgebraicIn}},
    {L"algebraicOut", {kAlgebraicOut}},
    {L"constraintIn", {kConstraintIn}},
    {L"constraintOut", {kConstraintOut}},
    {L"parameter", {kParameter}},
    {L"constant", {kConstant}},
    {L"exportVariable", {kExportVariable}},
    {L"importVariable", {kImportVariable}},
    {L"autoAddedVariable", {kAutoAddedVariable}},
    {L"plot", {kPlot}},
};

// With the filter "state", letter 'D' passes through its own flag kDiscreteState, while 'V' does
// not: its flag is -1 and kVariable is unset. The test for a flag of at least 0 keeps that -1 from
// being used as an array index.
bool Selected(const Kind& kind, const bool (&flags)[kFlagCount]) {
    return (kind.byVariable && flags[kVariable]) || (kind.flag >= 0 && flags[kind.flag]);
}

// One matrix element answered on its own.
struct ElementRequest {
    // Points into the model's variables and does not own them, so a request is of use only while
    // qormGetVariables holds the model lock.
    Variable* variable;
    int row;
    int column;
};

// Turns a path such as a\b\c into a.b.c, the spelling used for reported names and for comparing
// plotted names. A null text gives an empty string.
std::wstring Dotted(const wchar_t* text) {
    std::wstring out = text ? text : L"";
    std::replace(out.begin(), out.end(), L'\\', L'.');
    return out;
}

// The variables that requested names select, found through an index of the
// names of every variable so that a request of many names costs time in
// line with them: for a name, the search of the list in order (MatchName)
// takes each variable lying under the name as a path, up to and with the
// first variable that answers to the name itself.
class RequestedNames {
public:
    // Nothing is indexed when no name is requested.
    RequestedNames(const std::vector<Variable*>& all, bool requested) : all(all) {
        // The positions are visited in ascending order, and both maps depend on it: exact keeps
        // the lowest position for a name, and the lists in under come out sorted without a sort.
        for (size_t position = 0; requested && position < all.size(); ++position) {
            for (const MyString& own : all[position]->GetAliasNames()) {
                const std::wstring name = own.Text();
                const std::wstring dotted = Dotted(own.Text());
                // emplace leaves an existing key alone, so when two variables share a name the
                // first one in the list keeps it. Each name is entered with its own separators and
                // with dots, so a\b\c is found as a\b\c and as a.b.c, but not as a\b.c.
                exact.emplace(name, position);
                exact.emplace(dotted, position);
                AddPaths(name, L'\\', position);
                AddPaths(dotted, L'.', position);
            }
        }
    }
    // Appends what the name selects; false when nothing answers to it.
    bool Match(const MyString& name, std::vector<Variable*>& out) const {
        // Suppose the list holds a\x, a and a\y at positions 0, 1 and 2. The name "a" has its
        // exact entry at 1, so position 0 is taken as lying under it, then 1 itself, and 2 is left
        // out. With no variable named "a", end is the list's size and each variable under the path
        // is taken.
        const std::wstring key = name.Text();
        const auto found = exact.find(key);
        const size_t end = found == exact.end() ? all.size() : found->second;
        bool matched = false;
        if (const auto paths = under.find(key); paths != under.end()) {
            for (size_t position : paths->second) {
                // The positions ascend, so nothing after the first one at or past end can qualify.
                // Stopping at end also keeps the variable there from being added twice, should one
                // of its other names lie under the path.
                if (position >= end) break;
                out.push_back(all[position]);
                matched = true;
            }
        }
        if (found == exact.end()) return matched;
        out.push_back(all[end]);
        return true;
    }

private:
    // The name lies under each of its beginnings that a separator ends.
    void AddPaths(const std::wstring& name, wchar_t separator, size_t position) {
        // For a\b\c the separators at 1 and 3 give the paths "a" and a\b. The full name is not
        // entered here, since exact already holds it.
        for (size_t at = name.find(separator); at != std::wstring::npos; at = name.find(separator, at + 1)) {
            std::vector<size_t>& positions = under[name.substr(0, at)];
            // One variable can reach the same path repeatedly, through several aliases or through
            // both spellings of one name. As positions arrive in ascending order, comparing with
            // the last entry is enough to keep the list free of duplicates.
            if (positions.empty() || positions.back() != position) positions.push_back(position);
        }
    }

    // Held by reference: the list must outlive this index and keep its order and size, because
    // both maps store positions in it.
    const std::vector<Variable*>& all;
    std::unordered_map<std::wstring, size_t> exact;  // the first variable answering to a name
    std::unordered_map<std::wstring, std::vector<size_t>> under;  // the variables under a path, in order
};

const wchar_t* ArithmeticTypeName(int type) {
    switch (type) {
        case kArithmeticInteger:
            return L"integer";
        case kArithmeticBoolean:
            return L"boolean";
        case kArithmeticString:
            return L"string";
        default:
            return L"real";
    }
}

// The model of the active model frame; false with the response's fault.
bool FramedModel(xrlMethodResponse* response, std::shared_ptr<Model>& model) {
    // The frame sets its own fault when no model is active; the fault here is for an active
    // identifier that yields no object.
    if (!EnterActiveModelFrame(response)) return false;
    model = ActiveModelObject();
    if (!model) return FailMethod(response, L"No model found");
    return true;
}

// The properties of one reported variable, in order.
using Properties = std::vector<std::pair<std::wstring, std::wstring>>;

// One variable of the selection into the response array.
bool AnswerVariable(xrlArray& list, Variable& variable, ElementRequest* element,
                    const std::unordered_set<std::wstring>& plotNames, xrlMethodResponse* response) {
    // Collected first and written at the end, so the order of the answer is the order of
    // insertion: kind, plot, arithmetic type, unit data, description.
    Properties properties;
    for (const wchar_t* property : KindOf(variable.GetVariableType()).properties) {
        if (property) properties.emplace_back(property, L"true");
    }
    const std::vector<MyString> names = variable.GetAliasNames();
    // The first alias is the reported name, in dotted spelling; the variable's own name serves
    // only when there is no alias.
    MyString name(Dotted(names.empty() ? variable.GetOwnName().Text() : names.front().Text()).c_str());
    // This has to come before the plot lookup: for an element, both the lookup and the reported
    // name use the text that GetElementIndexText leaves in name.
    if (element) variable.GetElementIndexText(name, element->row, element->column);
    if (plotNames.count(name.Text())) properties.emplace_back(L"plot", L"true");
    xrlStruct* entry = list.AddStruct();
    if (!entry) return FailMethod(response, L"Cannot create return value structure for name");
    if (!entry->SetString(wxString(L"name"), wxString(name.Text()))) {
        return FailMethod(response, L"Cannot set name in return structure");
    }
    xrlArray* size = entry->GetArrayPtr(wxString(L"size"));
    if (!size) return FailMethod(response, L"Cannot get size array");
    // A single element is reported with the one size 1, whatever the dimensions of its variable.
    if (element) {
        if (!size->AddInteger(1)) return FailMethod(response, L"Cannot set row size");
    } else {
        switch (AppendVariableSize(variable, size)) {
            case 1:
                return FailMethod(response, L"Cannot set row size");
            case 2:
                return FailMethod(response, L"Cannot set column size");
            case 3:
                return FailMethod(response, L"Cannot set depth size");
            default:
                break;
        }
    }
    xrlArray* values = entry->GetArrayPtr(wxString(L"values"));
    if (!values) return FailMethod(response, L"Cannot obtain values array");
    // Without an element request, row and column are both -1, which stands for the whole variable.
    if (!AppendVariableValues(&variable, element ? element->row : -1, element ? element->column : -1, values)) {
        return FailMethod(response, L"cannot add variable to array");
    }
    properties.emplace_back(L"arithmetictype", ArithmeticTypeName(variable.GetArithmeticType()));
    // The unit chosen for display goes before the variable's own unit. With neither, the three
    // unit properties are still written, as empty strings, so a client can count on the keys; the
    // description, in contrast, is left out when empty.
    const Unit* unit = variable.GetShowUnit() ? variable.GetShowUnit() : variable.GetUnit();
    properties.emplace_back(L"quantity", unit ? unit->GetQuantityName().Text() : L"");
    properties.emplace_back(L"unit", unit ? unit->GetName().Text() : L"");
    properties.emplace_back(L"unitSymbol", unit ? unit->GetSymbol().Text() : L"");
    MyString description;
    variable.GetDescription(description);
    if (!description.IsEmpty()) properties.emplace_back(L"description", description.Text());
    xrlArray* propertyList = entry->GetArrayPtr(wxString(L"properties"));
    if (!propertyList) return FailMethod(response, L"Cannot get properties array");
    for (const auto& [key, value] : properties) {
        xrlStruct* property = propertyList->AddStruct();
        if (!property) return FailMethod(response, L"Cannot add properties struct");
        property->SetString(wxString(L"key"), wxString(key));
        property->SetString(wxString(L"value"), wxString(value));
    }
    return true;
}

}  // namespace

// A null model takes no lock. Callers must test Held() before touching the variables, since the
// constructor has no other way to report that the lock was not obtained.
ModelLockScope::ModelLockScope(Model* model) : model(model) {
    if (model) lock = model->LockSimulation(SIMULATION_LOCK_SOURCE);
}

// Runs on each way out of the scope, so the early fault returns in the two methods below also give
// the lock back.
ModelLockScope::~ModelLockScope() {
    if (lock && model) Model::UnlockSimulation(lock);
}

// Names narrow the model's variables to candidates, the kind flags narrow those to the selection,
// and the "plot" filter can then add plotted candidates of other kinds. Each entry of the
// selection becomes one structure in the response, in selection order.
bool qormGetVariables::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    std::shared_ptr<Model> model;
    if (!FramedModel(response, model)) return false;
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal Error: retrieving write structure");
    std::vector<MyString> requested;
    if (xrlArray* list = parameters->GetArrayPtr(wxString(L"variables"))) {
        for (int i = 0; i < list->GetSize(); ++i) {
            // Items that yield no string are skipped. If no name remains, the call behaves as if
            // none had been given and considers every variable.
            if (const wchar_t* name = list->GetStringPtr(i)) requested.emplace_back(name);
        }
    }
    bool flags[kFlagCount] = {};
    xrlArray* filters = parameters->GetArrayPtr(wxString(L"filters"));
    if (!filters || filters->GetSize() == 0) {
        // Without filters, each kind is selected but the automatically added variables, and the
        // plot step below adds nothing.
        std::fill(std::begin(flags), std::end(flags), true);
        flags[kAutoAddedVariable] = flags[kPlot] = false;
    } else {
        for (int i = 0; i < filters->GetSize(); ++i) {
            xrlStruct* filter = filters->GetStructPtr(i);
            if (!filter) return FailMethod(response, L"Internal Error: obtaining filter structure");
            const wchar_t* key = filter->GetStringPtr(wxString(L"key"));
            if (!key) return FailMethod(response, L"Internal Error: getting key element");
            const wchar_t* value = filter->GetStringPtr(wxString(L"value"));
            if (!value) return FailMethod(response, L"Internal Error: getting value element");
            // Filters with another key are ignored, though a missing key or value has already
            // failed the call. If filters are present but none sets a flag, the selection stays
            // empty and so does the answer.
            if (std::wstring(key) != L"kind") continue;
            for (const FilterValue& known : kFilterValues) {
                if (std::wstring(value) != known.value) continue;
                for (int flag : known.flags) flags[flag] = true;
            }
        }
    }

    // Taken once the parameters are read and held until the method returns, because the Variable
    // pointers gathered below are used up to the last AnswerVariable.
    ModelLockScope lock(model.get());
    if (!lock.Held()) return FailMethod(response, L"Error: Could not retrieve model lock");
    std::vector<Variable*> all;
    model->Scripting().GetAllVariables(all, 0);

    // The candidates: every variable, or those the names select.
    std::vector<Variable*> candidates;
    std::vector<ElementRequest> elements;
    if (requested.empty()) candidates = all;
    const RequestedNames index(all, !requested.empty());
    for (const MyString& name : requested) {
        // Matches are appended without removing duplicates, so two names that select the same
        // variable put it among the candidates twice and it can be answered twice.
        if (index.Match(name, candidates)) continue;
        int row = -1, column = -1;
        // A name the index does not know can still be one element of a matrix, such as a name
        // ending in an index in brackets. Row and column are zero-based and must lie inside the
        // variable; for 2 rows, row 2 is refused. One unresolved name fails the whole call.
        Variable* variable = EndsWithClosingBracket(name) ? model->Variables().FindVariable(name, &row, &column, 1) : nullptr;
        if (!variable || row < 0 || column < 0 || row >= variable->rows || column >= variable->columns) {
            return FailMethod(response,
                              platform::FormatW(L"Cannot find variable with name \"%s\"", name.Text()).c_str());
        }
        candidates.push_back(variable);
        elements.push_back({variable, row, column});
    }

    std::vector<Variable*> selection;
    for (Variable* candidate : candidates) {
        if (Selected(KindOf(candidate->GetVariableType()), flags)) selection.push_back(candidate);
    }

    // The plotted variables among the candidates.
    std::vector<MyString> plotNames;
    // Fetched even without the "plot" filter, because AnswerVariable marks plotted variables with
    // the "plot" property in any case.
    model->Scripting().GetStoredVariableNames(plotNames);
    const std::unordered_set<Variable*> candidateSet(candidates.begin(), candidates.end());
    std::unordered_set<Variable*> selectionSet(selection.begin(), selection.end());
    for (const MyString& plotted : flags[kPlot] ? plotNames : std::vector<MyString>()) {
        int row = -1, column = -1;
        Variable* variable = model->Variables().FindVariable(plotted, &row, &column, 0);
        // Plotted variables outside the requested names are not added; the filter works within the
        // candidates.
        if (!variable || !candidateSet.count(variable)) continue;
        const bool element = EndsWithClosingBracket(plotted);
        // First appearance in the selection: its kind was not selected, but being plotted is
        // enough. A plotted element brings its own request, so that only this element is answered.
        if (selectionSet.insert(variable).second) {
            selection.push_back(variable);
            if (element) elements.push_back({variable, row, column});
            continue;
        }
        if (!element) continue;
        bool requestedBefore = false, sameElement = false;
        for (const ElementRequest& request : elements) {
            if (request.variable != variable) continue;
            requestedBefore = true;
            sameElement = sameElement || (request.row == row && request.column == column);
        }
        // The variable is already selected. Another element is added only if the variable has
        // element requests and this one is not among them: with (0,0) requested and (0,1) plotted,
        // (0,1) gets an answer of its own. A variable with no element requests is answered whole,
        // which already covers the element.
        if (requestedBefore && !sameElement) {
            selection.push_back(variable);
            elements.push_back({variable, row, column});
        }
    }

    // Each answer of a variable takes its first element request not yet taken.
    std::unordered_map<Variable*, std::vector<size_t>> elementsOf;
    // Filled from the highest index down so that pop_back yields the earliest request: requests 0
    // and 2 of one variable are stored as 2, 0 and taken as 0, then 2.
    for (size_t i = elements.size(); i-- > 0;) elementsOf[elements[i].variable].push_back(i);
    std::unordered_set<std::wstring> plotted;
    // Dotted like the names AnswerVariable builds; with backslashes left in, the lookup there
    // would miss.
    for (const MyString& name : plotNames) plotted.insert(Dotted(name.Text()));

    xrlArray* list = response->GetArrayPtr();
    if (!list) return FailMethod(response, L"Cannot get array from method response");
    for (Variable* variable : selection) {
        ElementRequest* element = nullptr;
        if (const auto requests = elementsOf.find(variable); requests != elementsOf.end() && !requests->second.empty()) {
            // The pointer stays valid because elements no longer grows at this point. Once a
            // variable's requests are used up, its further entries in the selection are answered
            // whole.
            element = &elements[requests->second.back()];
            requests->second.pop_back();
        }
        if (!AnswerVariable(*list, *variable, element, plotted, response)) return false;
    }
    return true;
}

bool qormSetVariables::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    std::shared_ptr<Model> model;
    if (!FramedModel(response, model)) return false;
    xrlArray* list = call ? call->GetArrayPtr() : nullptr;
    if (!list) return FailMethod(response, L"Internal error: incorrect xmlrpc call");
    {
        // The inner block ends the lock before NotifyParametersChanged is called.
        ModelLockScope lock(model.get());
        if (!lock.Held()) return FailMethod(response, L"Error: Could not retrieve model lock");
        for (int i = 0; i < list->GetSize(); ++i) {
            xrlStruct* entry = list->GetStructPtr(i);
            const wchar_t* name = entry ? entry->GetStringPtr(wxString(L"name")) : nullptr;
            // An entry that is no structure or has no name is passed over, whereas an unknown
            // name, a missing size or a value that cannot be set ends the call. The entries after
            // it are then not applied and the change notice is not sent.
            if (!name) continue;
            int row = -1, column = -1;
            // Row and column start at -1 and go on to SetVariableFromValues as the lookup leaves
            // them.
            Variable* variable = model->Variables().FindParameter(MyString(name), &row, &column, 0);
            if (!variable) return FailMethod(response, platform::FormatW(L"Parameter could not be found: %s", name).c_str());
            xrlArray* size = entry->GetArrayPtr(wxString(L"size"));
            if (!size) return FailMethod(response, L"No size information found");
            if (!SetVariableFromValues(entry->GetArrayPtr(wxString(L"value")), size, variable, row, column)) {
                return FailMethod(response,
                                  platform::FormatW(L"Parameter value could not be set for parameter: %s", name).c_str());
            }
        }
    }
    // Posted to the host's window once the lock is gone.
    model->NotifyParametersChanged();
    if (response->SetBoolean(true)) return true;
    response->SetFaultCode(0);
    return false;
}
