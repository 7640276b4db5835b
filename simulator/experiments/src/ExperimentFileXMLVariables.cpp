// The model's variable lists as XML sections of "Variable" elements: the
// writer of every list, the ordering of the state lists by the simulator's
// vectors, and the reader that puts values back into the model's variables.

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "engine/ContinuousSystem.h"
#include "engine/Simulator.h"
#include "experiments/VariableListsXML.h"
#include "foundation/SettingsText.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// The largest number of elements a variable made by the reader may have,
// and the most all variables made by one read of the lists may have
// together: a shape is a claim of the file, not of its size.
constexpr long long kMaxReadElements = 1LL << 22;
// The budget is four times the largest single variable: 4 x 4,194,304 = 16,777,216 elements.
constexpr long long kMaxReadElementsTotal = 1LL << 24;
// What one read of the lists may still allocate. ReadVariableListsXML refills it at its start and
// ReadVariableXML takes rows x columns from it for a variable it makes. Being thread-local, reads
// on different threads do not use up each other's budget.
thread_local long long g_readElementsLeft = kMaxReadElementsTotal;

// Indexed by the arithmetic type, so the order must follow the kArithmetic constants. The writer
// and the reader both use this table; a type outside integer to string gets no ArithmeticType
// element, and the reader takes a missing one as real.
const wchar_t* const kArithmeticTypeNames[] = {L"", L"integer", L"boolean", L"string"};

// The letters whose variables are written with a Value element. The others are saved with their
// names, shape and attributes alone, so reading them back leaves an existing variable's values as
// they are.
bool HasValueElement(char letter) {
    return letter == 'B' || letter == 'I' || letter == 'L' || letter == 'P' || letter == 'k';
}

// These variables are written with their letter and the index of their discrete system. 'B' is in
// this set and in the one above, so such a variable carries a DiscreteIndex as well as a Value.
bool IsDiscreteLetter(char letter) { return letter == 'B' || letter == 'D' || letter == 'N'; }

// An integer's text: the value truncated toward zero, within the int range.
int TruncatedInt(double value) {
    // Tested first because every comparison with NaN is false, so it would fall through to the
    // cast, which is undefined for NaN.
    if (std::isnan(value)) return 0;
    // The limits are tested before the cast, since converting a double outside the int range is
    // undefined. Thus 3e9 gives 2147483647, while 2.9 gives 2 and -2.9 gives -2.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// The element is a flat index into row-major storage: with 3 columns, element 5 is row 1, column 2
// (both 0-based). The value storage must exist, since it is read even for a string variable;
// VariableValueText checks that before calling.
MyString ElementText(const Variable& variable, int element) {
    const double value = variable.GetValueStorage()[element];
    switch (variable.GetArithmeticType()) {
        case kArithmeticInteger:
            return MyString(platform::FormatW(L"%d", TruncatedInt(value)).c_str());
        case kArithmeticBoolean:
            return MyString(value == 0.0 ? L"false" : L"true");
        case kArithmeticString: {
            const char* text = variable.GetText(element / variable.columns, element % variable.columns);
            // The quotes mark where the text begins and ends. The reader strips one outer pair
            // from a single string, so quotes inside the text come back with it.
            std::wstring quoted = L"\"" + platform::Utf8ToWide(text ? text : "") + L"\"";
            return MyString(quoted.c_str());
        }
        default:
            return MyString(platform::FormatRoundTripW(value).c_str());
    }
}

// Writes the section's tags even when no variable of the list qualifies; callers that want no
// empty section test the list first.
void WriteSection(MyString& out, int& depth, const wchar_t* name, const VariableList& list) {
    AppendXmlStartTag(out, name, depth);
    for (int i = 0; i < list.GetCount(); ++i) {
        Variable* variable = list[i];
        // A list may have null slots, and a variable with a list exclusion stays in the model but
        // is left out of the saved section.
        if (!variable || variable->GetListExclusion() != 0) continue;
        AppendXmlStartTag(out, L"Variable", depth);
        WriteVariableXML(out, depth, *variable);
        AppendXmlEndTag(out, L"Variable", depth);
    }
    AppendXmlEndTag(out, name, depth);
}

// The count alone does not tell, because slots can be null. A variable with a list exclusion still
// counts here, so a list of nothing but such variables yields a section without elements.
bool ListHasEntry(const VariableList& list) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list[i]) return true;
    }
    return false;
}

// The text of the element's first child when that is character data.
bool ChildText(const XMLSection* element, MyString& text) {
    // Accepting null lets ChildTextOf pass on the result of a failed search. On false the text
    // keeps what it held before, so a caller that reuses one string for several elements must test
    // the result before using it.
    if (!element) return false;
    const XMLText* first = element->GetTextEntity(0);
    if (!first) return false;
    text = NormalizeLineBreaks(first->GetText()).c_str();
    return true;
}

bool ChildTextOf(const XMLSection* element, const wchar_t* name, MyString& text) {
    return ChildText(element->FindSection(name), text);
}

int ChildIntOr(const XMLSection* element, const wchar_t* name, int fallback) {
    int value = fallback;
    MyString text;
    if (ChildTextOf(element, name, text)) {
        const std::string narrow = platform::WideToUtf8(text.Text());
        // The fallback is put back here, so that nothing a failed parse may have stored in value
        // gets out.
        if (!ParseSettingInt(narrow.c_str(), value)) value = fallback;
    }
    return value;
}

// One token of a value text by the arithmetic type; false when it does not
// read as one.
bool ParseValueToken(const std::wstring& token, int arithmeticType, double& value) {
    // A boolean must be the whole word, in any case; blanks around it or a number such as "1" do
    // not match. Callers therefore trim or split the text first.
    if (arithmeticType == kArithmeticBoolean) {
        if (platform::EqualsNoCase(token, L"true")) value = 1.0;
        else if (platform::EqualsNoCase(token, L"false")) value = 0.0;
        else return false;
        return true;
    }
    const std::string narrow = platform::WideToUtf8(token);
    if (arithmeticType == kArithmeticInteger) {
        int number = 0;
        if (!ParseSettingInt(narrow.c_str(), number)) return false;
        value = number;
        return true;
    }
    return ParseSettingDouble(narrow.c_str(), value);
}

// A value text that does not read: its element keeps its value, and the
// log says so.
void LogUnreadValue(Model& model, const std::wstring& token, const MyString& name) {
    MyString message;
    message.Format(L"The value \"%s\" of \"%s\" cannot be read; its element keeps its value", token.c_str(),
                   name.Text());
    model.GetLog().LogWarning(message.Text());
}

// The names a variable answers to exactly (own name and aliases).
bool HasExactName(Variable& variable, const MyString& name) {
    // Lets the reader add a name just once, so reading the same experiment again does not pile up
    // equal aliases.
    for (const MyString& own : variable.GetAliasNames()) {
        if (MyStringEquals(own, name)) return true;
    }
    return false;
}

// "base[r]" or "base[r,c]" with decimal digits: the base and the 0-based
// element; false (name left whole) otherwise.
bool SplitDecimalElement(const std::wstring& name, std::wstring& base, int& row, int& column) {
    // "A[2,3]" gives base "A", row 1, column 2, and "v[4]" gives base "v", row 3, column 0. The
    // last bracket counts, so "a[1][2]" splits into "a[1]" and row 1. The outputs are set on
    // success alone.
    if (name.empty() || name.back() != L']') return false;
    const size_t open = name.rfind(L'[');
    if (open == std::wstring::npos || open == 0) return false;
    const std::wstring inside = name.substr(open + 1, name.size() - open - 2);
    const size_t comma = inside.find(L',');
    auto digits = [](const std::wstring& text, int& out) {
        // Nine digits at most, so the number fits an int and std::stoi cannot throw. Blanks and
        // signs fail too, which leaves the name whole.
        if (text.empty() || text.size() > 9) return false;
        for (wchar_t c : text) {
            if (c < L'0' || c > L'9') return false;
        }
        out = std::stoi(text);
        return true;
    };
    int r = 0, c = 1;
    if (!digits(comma == std::wstring::npos ? inside : inside.substr(0, comma), r)) return false;
    if (comma != std::wstring::npos && !digits(inside.substr(comma + 1), c)) return false;
    // The written indices start at 1, so "A[0]" is no element name.
    if (r < 1 || c < 1) return false;
    base = name.substr(0, open);
    row = r - 1;
    column = c - 1;
    return true;
}

}  // namespace

// The elements row by row: a 2 x 3 matrix gives "1 2 3", a line break, then "4 5 6". A column
// vector is written on one line like a row vector, so the text alone does not tell them apart; the
// Rows and Columns elements do. Without storage the text is empty.
MyString VariableValueText(const Variable& variable) {
    MyString text;
    if (!variable.GetValueStorage()) return text;
    const int rows = variable.rows, columns = variable.columns;
    for (int r = 0; r < rows; ++r) {
        if (r > 0) text.AppendWide(columns == 1 ? L" " : L"\n");
        for (int c = 0; c < columns; ++c) {
            if (c > 0) text.AppendWide(L" ");
            text.Append(ElementText(variable, r * columns + c));
        }
    }
    return text;
}

// The names go out in alias order, which matters: the reader finds or makes the variable by the
// first readable one and treats the rest as aliases. Values that equal the reader's defaults, such
// as a 1 x 1 shape or a real type, are left out.
void WriteVariableXML(MyString& out, int depth, Variable& variable) {
    for (const MyString& name : variable.GetAliasNames()) AppendXmlElement(out, L"Name", name.Text(), depth, 0, 1);
    if (variable.rows * variable.columns >= 2) {
        AppendXmlIntElement(out, L"Rows", variable.rows, depth);
        AppendXmlIntElement(out, L"Columns", variable.columns, depth);
    }
    MyString text;
    variable.GetLabel(text);
    if (!text.IsEmpty()) AppendXmlElement(out, L"Label", text.Text(), depth, 0, 1);
    variable.GetDescription(text);
    if (!text.IsEmpty()) AppendXmlElement(out, L"Description", text.Text(), depth, 1, 0);
    if (variable.IsInteresting()) AppendXmlElement(out, L"Interesting", L"true", depth, 0, 0);
    if (Unit* unit = variable.GetUnit()) {
        AppendXmlElement(out, L"Unit", unit->GetName().Text(), depth, 0, 1);
        Unit* shown = variable.GetShowUnit();
        // Written when it differs from the unit, and always inside the unit's branch, as the
        // reader looks at ShowUnit just when the unit was found.
        if (shown && shown != unit) AppendXmlElement(out, L"ShowUnit", shown->GetName().Text(), depth, 0, 1);
    }
    const int type = variable.GetArithmeticType();
    if (type >= kArithmeticInteger && type <= kArithmeticString)
        AppendXmlElement(out, L"ArithmeticType", kArithmeticTypeNames[type], depth, 0, 0);
    const char letter = variable.GetVariableType();
    // Other letters need no VarType, because the reader takes the letter from the section the
    // variable stands in.
    if (IsDiscreteLetter(letter)) {
        const wchar_t letterText[2] = {static_cast<wchar_t>(letter), 0};
        AppendXmlElement(out, L"VarType", letterText, depth, 0, 0);
        AppendXmlIntElement(out, L"DiscreteIndex", variable.GetDiscreteIndex(), depth);
    }
    if (variable.IsElement()) {
        AppendXmlIntElement(out, L"RowIndex", variable.GetRowIndex(), depth);
        AppendXmlIntElement(out, L"ColumnIndex", variable.GetColumnIndex(), depth);
    }
    if (HasValueElement(letter)) AppendXmlElement(out, L"Value", VariableValueText(variable).Text(), depth, 0, 1);
}

// Walks the vector from its start: the variable whose storage begins at the current address comes
// next, and the walk moves on by its size. With a scalar at 0, a vector of 3 at 1 and a scalar at
// 4, the positions visited are 0, 1, 4 and 5. The output is cleared first, so it must not be the
// list itself, and it stays empty for a null vector.
void OrderListByStorage(const VariableList& list, VariableList& out, const double* vector, int count) {
    out.RemoveAll();
    if (!vector || count <= 0) return;
    // The first variable of the list at each address.
    std::unordered_map<const double*, Variable*> byStorage;
    byStorage.reserve(static_cast<size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i) {
        // Variables without storage land under the null key, which no position on the vector
        // matches.
        if (list[i]) byStorage.emplace(list[i]->GetValueStorage(), list[i]);
    }
    const double* position = vector;
    const double* const end = vector + count;
    while (position < end && out.GetCount() < list.GetCount()) {
        const auto found = byStorage.find(position);
        Variable* next = found == byStorage.end() ? nullptr : found->second;
        // The first address where no variable begins ends the walk, as there is no size to step
        // by. Variables further on stay out of the result, and OrderStateListsByStorage puts them
        // behind the ordered ones.
        if (!next) break;
        out.Add(next);
        // At least one step, or a variable of size 0 would hold the walk at the same address.
        position += std::max(1, next->GetSize());
    }
}

// Brings the variables that were read into the model's list. With an empty target they move over
// whole; otherwise the values of those with a matching name are copied into the target's own
// variables, which keep their identity and shape. Pointers that move are taken out of read, so
// each has one owner.
void MergeReadVariables(VariableList& target, VariableList& read, VariableList* cached, char) {
    if (target.GetCount() == 0) {
        // With no declared variables yet, initial values go to the cached list rather than into
        // the model's list; for lists without a cache the target takes them.
        VariableList& into = cached ? *cached : target;
        for (int i = 0; i < read.GetCount(); ++i) {
            if (read[i]) into.Add(read[i]);
        }
        // The pointers now belong to the other list, so read must let go of them.
        read.RemoveAll();
        return;
    }
    std::unordered_map<std::wstring, Variable*> exactNames;
    for (int i = 0; i < read.GetCount(); ++i) {
        Variable* r = read[i];
        if (!r) continue;
        const std::vector<MyString> names = r->GetAliasNames();
        if (names.empty()) continue;
        std::wstring name = names.front().Text();
        std::wstring base;
        int row = 0, column = 0;
        const bool element = SplitDecimalElement(name, base, row, column);
        if (element) name = base;
        // Built on the first name that needs it, so a read without named variables costs no pass
        // over the target. emplace keeps the first variable where two share a name.
        if (exactNames.empty()) {
            // The first variable of the target list of each exact name.
            for (int j = 0; j < target.GetCount(); ++j) {
                if (!target[j]) continue;
                for (const MyString& own : target[j]->GetAliasNames()) {
                    if (own.GetString()) exactNames.emplace(own.GetString(), target[j]);
                }
            }
        }
        const auto named = exactNames.find(name);
        Variable* t = named == exactNames.end() ? nullptr : named->second;
        if (!t) {
            // The read variable itself waits in the cached list, its values
            // kept for a declaration of its name.
            if (cached && cached->Add(r) >= 0) read[i] = nullptr;
            continue;
        }
        const bool strings = t->GetArithmeticType() == kArithmeticString;
        // Text and numbers are kept differently, so a string variable takes values from a string
        // one alone. Real, integer and boolean values mix freely, as all are stored as doubles.
        if (strings != (r->GetArithmeticType() == kArithmeticString)) continue;
        if (!t->GetValueStorage() || !r->GetValueStorage()) continue;
        auto copy = [&](int from, int to) {
            if (strings) {
                const char* text = r->GetText(from / r->columns, from % r->columns);
                t->SetText(to / t->columns, to % t->columns, text ? text : "");
            } else {
                t->GetValueStorage()[to] = r->GetValueStorage()[from];
            }
        };
        if (element) {
            // The first value read goes to the named element: for "A[2,3]" and a target of 3
            // columns that is 1 * 3 + 2 = 5. An element outside the target's present shape is
            // dropped.
            if (row < t->rows && column < t->columns && r->GetSize() > 0) copy(0, row * t->columns + column);
        } else {
            // Copies in storage order up to the smaller size. Four values read for a variable of
            // three fill three, and two values leave the third as it was.
            const int n = std::min(r->GetSize(), t->GetSize());
            for (int k = 0; k < n; ++k) copy(k, k);
        }
    }
}

// ---- Writing ----

int ExperimentFile::WriteVariableListsXML(MyString& out, int& depth, bool runLists) {
    // Saving thus reorders the model's own lists, not a copy, and must come first so that the
    // sections follow the order of the vectors.
    OrderStateListsByStorage();
    // Sections only for lists that hold an entry.
    auto section = [&](const wchar_t* name, const VariableList& list) {
        // A missing section is no order to empty the list: the reader skips it and leaves that
        // list of the model alone.
        if (ListHasEntry(list)) WriteSection(out, depth, name, list);
    };
    section(L"Constants", model.Variables().List(kListConstants));
    section(L"Parameters", model.Variables().List(kListParameters));
    // Initial values waiting in the cache count as well, or a save before their variables are
    // declared would lose them.
    if (ListHasEntry(model.Variables().List(kListInitials)) || ListHasEntry(model.Variables().CachedInitialValues())) WriteInitialsXML(out, depth);
    if (runLists) {
        section(L"Variables", model.Variables().List(kListVariables));
        section(L"IndependentStates", model.Variables().List(kListIndependentStates));
        section(L"IndependentRates", model.Variables().List(kListIndependentRates));
        section(L"DependentStates", model.Variables().List(kListDependentStates));
        section(L"DependentRates", model.Variables().List(kListDependentRates));
        section(L"AlgebraicLoopInputs", model.Variables().List(kListAlgebraicLoopInputs));
        section(L"AlgebraicLoopOutputs", model.Variables().List(kListAlgebraicLoopOutputs));
        section(L"ConstraintInputs", model.Variables().List(kListConstraintInputs));
        section(L"ConstraintOutputs", model.Variables().List(kListConstraintOutputs));
        section(L"ImportVariables", model.Variables().List(kListImportVariables));
        section(L"ExportVariables", model.Variables().List(kListExportVariables));
    }
    section(L"FavoriteVariables", model.Variables().Entries(kFavoriteVariables));
    section(L"FavoriteParameters", model.Variables().Entries(kFavoriteParameters));
    section(L"InputProbes", model.Variables().Entries(kInputProbes));
    section(L"OutputProbes", model.Variables().Entries(kOutputProbes));
    return 1;
}

int ExperimentFile::WriteParametersXML(MyString& out, int& depth) {
    // Written even for an empty list, unlike in WriteVariableListsXML, and in the order the list
    // has at the moment.
    WriteSection(out, depth, L"Parameters", model.Variables().List(kListParameters));
    return 1;
}

int ExperimentFile::WriteInitialsXML(MyString& out, int& depth) {
    const VariableList& initials = model.Variables().List(kListInitials);
    // The cache stands in just while the model's list has no slots at all; the two are not mixed.
    WriteSection(out, depth, L"Initials", initials.GetCount() > 0 ? initials : model.Variables().CachedInitialValues());
    return 1;
}

// ---- Ordering by the simulator's vectors ----

void ExperimentFile::OrderStateListsByStorage() {
    // Replaces a model list by the ordered one; the variables on no vector
    // keep their place after it, in their old order.
    auto replace = [&](int which, VariableList& ordered) {
        MyDeepDeleteArray<Variable*>& list = model.Variables().List(which);
        // Taken before the leftovers are added, so it holds exactly the variables found on a
        // vector. Null slots are neither placed nor carried over.
        const std::unordered_set<Variable*> placed(ordered.GetData(), ordered.GetData() + ordered.GetCount());
        for (int i = 0; i < list.GetCount(); ++i) {
            if (list[i] && !placed.count(list[i])) ordered.Add(list[i]);
        }
        // The list is emptied and refilled with the same pointers, so this must drop them without
        // deleting the variables.
        list.RemoveAll();
        for (int i = 0; i < ordered.GetCount(); ++i) list.Add(ordered[i]);
    };
    auto appendNew = [](VariableList& into, const VariableList& part, int discreteIndex) {
        // Keeps a variable at its first place. One already in the list is skipped and keeps its
        // discrete index, so where systems share a variable the lowest index wins.
        std::unordered_set<Variable*> placed(into.GetData(), into.GetData() + into.GetCount());
        for (int i = 0; i < part.GetCount(); ++i) {
            if (!placed.insert(part[i]).second) continue;
            if (discreteIndex >= 0) part[i]->SetDiscreteIndex(discreteIndex);
            into.Add(part[i]);
        }
    };
    // Without a simulator no variable lies on a vector: the lists keep their
    // order.
    model.WithSimulator([&](Simulator& simulator) {
        const ContinuousSystem& continuous = *simulator.GetContinuousSystem();
        const ContinuousSlices& slices = continuous.GetModelSlices();
        const ContinuousCounts& counts = continuous.GetModelCounts();
        // The discrete systems in use, by index (an index without time
        // interval is skipped and not counted).
        auto forEachDiscrete = [&](int limit, auto&& body) {
            const int systems = simulator.GetNrDiscreteSystems();
            // seen counts the systems in use while j walks the indices, which may have gaps. With
            // two systems at 0 and 3, the body runs for 0 and 3 and the search stops there. The
            // limit ends the search if fewer are found than the simulator reports.
            for (int j = 0, seen = 0; seen < systems && j < limit; ++j) {
                const double* interval = simulator.GetSampleTime(j);
                if (!interval || *interval == 0.0) continue;
                ++seen;
                body(j);
            }
        };
        auto orderWithDiscrete = [&](int which, double* vector, int count,
                                     double* (Simulator::*discrete)(int) const, int limit) {
            // The continuous part comes first, then each discrete system's part by rising index.
            // part is reused because OrderListByStorage clears it, and the model's list is
            // replaced only after all parts are gathered, since every part searches the old list.
            VariableList ordered, part;
            const VariableList& list = model.Variables().List(which);
            OrderListByStorage(list, ordered, vector, count);
            forEachDiscrete(limit, [&](int j) {
                OrderListByStorage(list, part, (simulator.*discrete)(j), simulator.GetNrOfDiscreteStates(j));
                appendNew(ordered, part, j);
            });
            replace(which, ordered);
        };
        orderWithDiscrete(kListInitials, continuous.GetInitialValueVector(), continuous.GetModelLength(),
                          &Simulator::GetInitialDiscreteStates, 10000);
        orderWithDiscrete(kListIndependentStates, slices.independentStates, counts.independent,
                          &Simulator::GetDiscreteStates, 100000);
        orderWithDiscrete(kListIndependentRates, slices.independentRates, counts.independent,
                          &Simulator::GetDiscreteRates, 10000);
        auto orderPlain = [&](int which, double* vector, int count) {
            if (model.Variables().List(which).GetCount() == 0) return;
            VariableList ordered;
            OrderListByStorage(model.Variables().List(which), ordered, vector, count);
            replace(which, ordered);
        };
        const int dependent = continuous.GetWorkingCounts().dependent;
        orderPlain(kListDependentStates, slices.dependentStates, dependent);
        orderPlain(kListDependentRates, slices.dependentRates, dependent);
        orderPlain(kListAlgebraicLoopInputs, slices.algebraicLoopInputs, counts.algebraicLoop);
        orderPlain(kListAlgebraicLoopOutputs, slices.algebraicLoopOutputs, counts.algebraicLoop);
        orderPlain(kListConstraintInputs, slices.constraintInputs, counts.constraint);
        orderPlain(kListConstraintOutputs, slices.constraintOutputs, counts.constraint);
    });
    // Positions in the lists may have changed, so the lookup must not go on with what it kept of
    // the old order.
    model.Variables().ResetVariableLookup();
}

// ---- Reading ----

int ExperimentFile::ReadVariableXML(const XMLSection* element, VariableList& list, char letter) {
    if (!element) return 0;
    // The names: the first usable one finds or makes the variable, the
    // others become its alias names.
    std::vector<MyString> names;
    // The position moves past the element just found; without the increment the search would meet
    // the same one again.
    int position = 0;
    while (const XMLSection* nameElement = element->GetNextSectionByName(L"Name", position)) {
        ++position;
        MyString name;
        if (ChildText(nameElement, name)) names.push_back(name);
    }
    if (names.empty()) return 0;

    int row = -1, column = -1;
    Variable* variable = nullptr;
    if (letter != 'X') {
        // Parameters, constants and initial values are sought in their own list, so that an
        // initial value does not land in a like-named variable of another list. The other letters
        // search the whole model. For a name such as "A[2,3]" the search also reports the
        // element's row and column.
        const int own = letter == 'P' ? kListParameters : letter == 'k' ? kListConstants : letter == 'I' ? kListInitials : -1;
        variable = own >= 0 ? model.Variables().FindVariableInList(model.Variables().List(own), names.front(), &row, &column, 0)
                            : model.Variables().FindVariable(names.front(), &row, &column, 0);
    }
    MyString text;
    if (!variable) {
        int type = kArithmeticReal;
        if (ChildTextOf(element, L"ArithmeticType", text)) {
            for (int t = kArithmeticInteger; t <= kArithmeticString; ++t) {
                if (MyStringEqualsWide(text, kArithmeticTypeNames[t])) type = t;
            }
        }
        char made = letter;
        if (ChildTextOf(element, L"VarType", text) && !text.IsEmpty() && text.GetAt(0) < 128)
            made = static_cast<char>(text.GetAt(0));
        // Zero and negative sizes count as 1. Both factors come from ints, so their product fits a
        // long long and the comparison below cannot overflow.
        long long rows = std::max(1, ChildIntOr(element, L"Rows", 1));
        long long columns = std::max(1, ChildIntOr(element, L"Columns", 1));
        // Checked before anything is allocated: 3000 x 2000 is 6,000,000 elements and is refused,
        // as it exceeds 4,194,304. A refused variable takes nothing from the budget.
        if (rows * columns > kMaxReadElements || rows * columns > g_readElementsLeft) {
            MyString message;
            message.Format(L"The variable \"%s\" of %lld x %lld elements is too large to be read", names.front().Text(),
                           rows, columns);
            model.GetLog().LogWarning(message.Text());
            return 0;
        }
        g_readElementsLeft -= rows * columns;
        variable = new Variable(list.GetCount(), nullptr, type, made, 0);
        variable->rows = static_cast<int>(rows);
        variable->columns = static_cast<int>(columns);
        variable->AddAliasName(names.front());
        bool isTime = false;
        for (const MyString& name : names) isTime = isTime || MyStringEqualsWide(name, L"time");
        // A new variable with the name "time" among its names uses the model's simulation time as
        // its storage instead of its own. That is one number, so the shape in the file is
        // overruled.
        if (double* time = isTime ? model.SimulationTime() : nullptr) {
            variable->rows = variable->columns = 1;
            variable->SetValueStorage(time);
        } else {
            variable->AllocateValues();
            // A missing or unreadable value then leaves zeros rather than undefined numbers.
            variable->ZeroValues();
        }
        if (list.Add(variable) < 0) {
            // No list took the variable, so it is freed here.
            delete variable;
            return 0;
        }
        // The name now stands for the whole new variable, so its values are filled from the first
        // element.
        row = column = -1;
    }
    for (size_t i = 1; i < names.size(); ++i) {
        if (!HasExactName(*variable, names[i])) variable->AddAliasName(names[i]);
    }

    if (ChildTextOf(element, L"Label", text) && !text.IsEmpty()) variable->SetLabel(text);
    if (ChildTextOf(element, L"Description", text) && !text.IsEmpty()) variable->SetDescription(text);
    // The writer omits this element for a variable that is not interesting, so a missing one
    // clears the flag. A missing label or description, in contrast, leaves the present one.
    variable->SetInteresting(ChildTextOf(element, L"Interesting", text) && text.CompareNoCase(L"true") == 0 ? 1 : 0);
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    Unit* unit = ChildTextOf(element, L"Unit", text) ? units.FindUnitByName(text) : nullptr;
    // An absent or unknown unit clears the variable's unit.
    variable->SetUnit(unit);
    if (unit && ChildTextOf(element, L"ShowUnit", text)) {
        if (Unit* shown = units.FindUnitByName(text)) variable->SetShowUnit(shown);
    }

    if (ChildTextOf(element, L"Value", text) && !text.IsEmpty() && variable->GetValueStorage()) {
        const int type = variable->GetArithmeticType();
        double* storage = variable->GetValueStorage();
        const int size = variable->GetSize();
        if (size == 1) {
            std::wstring value = text.Text();
            if (type == kArithmeticString) {
                if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') value = value.substr(1, value.size() - 2);
                variable->SetText(0, 0, platform::WideToUtf8(value).c_str());
            } else {
                std::wstring token = value;
                double parsed = 0.0;
                if (type == kArithmeticBoolean) {
                    // The boolean comparison takes the whole text, so blanks around the word are
                    // cut here. A text of blanks alone becomes an empty token, which is logged as
                    // unreadable.
                    const size_t b = token.find_first_not_of(L" \t\n");
                    const size_t e = token.find_last_not_of(L" \t\n");
                    token = b == std::wstring::npos ? std::wstring() : token.substr(b, e - b + 1);
                }
                if (ParseValueToken(token, type, parsed)) {
                    storage[0] = parsed;
                } else {
                    LogUnreadValue(model, token, names.front());
                }
            }
        } else if (type != kArithmeticString) {
            // For an element name the filling starts at that element: row 1, column 2 of a matrix
            // with 3 columns gives 5. Otherwise it starts at 0.
            int next = row >= 0 && column >= 0 ? row * variable->columns + column : 0;
            // A matrix that has other columns than the experiment was written
            // with takes each value at its own row and column, as the text
            // form's element names place them, and the elements only one of
            // the two has are left; values without a shape, and vectors
            // either way round, fill the elements in order.
            const int writtenRows = ChildIntOr(element, L"Rows", 0);
            const int writtenColumns = ChildIntOr(element, L"Columns", 0);
            const bool vectors = (writtenRows == 1 || writtenColumns == 1) && (variable->rows == 1 || variable->columns == 1);
            // Equal column counts need no placing, since in row-major order a change of rows alone
            // moves no element. For a written 2 x 3 matrix and a variable of 2 columns, the fifth
            // value (read = 4) is row 1, column 1 and goes to 1 * 2 + 1 = 3; the third (read = 2)
            // is column 2 and is skipped.
            const bool byPosition =
                next == 0 && writtenRows >= 1 && writtenColumns >= 1 && writtenColumns != variable->columns && !vectors;
            const std::wstring value = text.Text();
            size_t at = 0;
            bool reported = false;
            // When placing by position, next does not bound the loop, because skipped columns make
            // more values than the variable has elements; the row test inside ends it instead.
            for (long long read = 0; at < value.size() && (byPosition || next < size); ++read) {
                const size_t begin = value.find_first_not_of(L" ,\t\n", at);
                if (begin == std::wstring::npos) break;
                // The last token has no separator after it, so the search result is cut to the
                // text's length.
                const size_t end = std::min(value.find_first_of(L" ,\t\n", begin), value.size());
                const std::wstring token = value.substr(begin, end - begin);
                // Set before the continue below, or a skipped column would read the same token for
                // ever.
                at = end;
                int target = next;
                if (byPosition) {
                    const long long writtenRow = read / writtenColumns, writtenColumn = read % writtenColumns;
                    // Rows only rise from here on, so no later value can fit; a column too far
                    // right is passed over, as the next row may fit again.
                    if (writtenRow >= variable->rows) break;
                    if (writtenColumn >= variable->columns) continue;
                    target = static_cast<int>(writtenRow) * variable->columns + static_cast<int>(writtenColumn);
                }
                double parsed = 0.0;
                // A token that does not read keeps its element's value and
                // uses the element up, so the later values keep their places.
                if (ParseValueToken(token, type, parsed)) {
                    storage[target] = parsed;
                } else if (!reported) {
                    LogUnreadValue(model, token, names.front());
                    reported = true;
                }
                ++next;
            }
        }
    }

    const int rowIndex = ChildIntOr(element, L"RowIndex", 0);
    const int columnIndex = ChildIntOr(element, L"ColumnIndex", 0);
    if ((rowIndex > 0 || columnIndex != 0) && variable->GetVariableType() != 'X') variable->SetElement(rowIndex, columnIndex);
    MyString discrete;
    int discreteIndex = 0;
    // Set only when the element is there and reads, as 0 is itself an index and cannot stand for a
    // missing one.
    if (ChildTextOf(element, L"DiscreteIndex", discrete) &&
        ParseSettingInt(platform::WideToUtf8(discrete.Text()).c_str(), discreteIndex))
        variable->SetDiscreteIndex(discreteIndex);
    return 1;
}

// An entry refers to a variable the model already has; none is made here. The first readable name
// decides: if the model does not know it, the entry is dropped and its other names are not tried.
void ExperimentFile::ReadEntryXML(const XMLSection* element, int list) {
    int position = 0;
    while (const XMLSection* nameElement = element->GetNextSectionByName(L"Name", position)) {
        ++position;
        MyString name;
        if (!ChildText(nameElement, name)) continue;
        Variable* variable = model.Variables().FindVariable(name, nullptr, nullptr, 0);
        if (!variable) return;
        const int row = ChildIntOr(element, L"RowIndex", 0);
        const int column = ChildIntOr(element, L"ColumnIndex", 0);
        model.Variables().AddVariableToList(list, variable, name, row, column);
        return;
    }
}

void ExperimentFile::ReadVariableSection(const XMLSection* section, int list, char letter, bool emptyFirst) {
    // With emptyFirst the file's variables replace the list; without it, variables found in the
    // model are updated and unknown ones are added to it.
    if (emptyFirst) model.Variables().DeleteListVariables(list);
    MyDeepDeleteArray<Variable*>& target = model.Variables().List(list);
    int position = 0;
    while (const XMLSection* element = section->GetNextSectionByName(L"Variable", position)) {
        ++position;
        ReadVariableXML(element, target, letter);
    }
}

int ExperimentFile::ReadVariableListsXML(const XMLSection* element, bool runLists) {
    // An experiment without variable lists is no failure.
    if (!element) return 1;
    g_readElementsLeft = kMaxReadElementsTotal;
    struct Merged {
        const wchar_t* name;
        int list;
        char letter;
    };
    for (const Merged& m : {Merged{L"Constants", kListConstants, 'k'}, Merged{L"Parameters", kListParameters, 'P'},
                            Merged{L"Initials", kListInitials, 'I'}}) {
        const XMLSection* section = element->FindSection(m.name);
        if (!section) continue;
        // ReadVariableXML writes directly into variables the model's list already has. Just the
        // ones it had to make end up in this scratch list, and the merge then decides whether they
        // move, fill an element or wait in the cache.
        MyDeepDeleteArray<Variable*> scratch;
        int position = 0;
        while (const XMLSection* variable = section->GetNextSectionByName(L"Variable", position)) {
            ++position;
            ReadVariableXML(variable, scratch, m.letter);
        }
        MergeReadVariables(model.Variables().List(m.list), scratch, m.list == kListInitials ? &model.Variables().CachedInitialValues() : nullptr,
                           m.list == kListInitials ? 'I' : 'V');
    }
    struct Plain {
        const wchar_t* name;
        int list;
        char letter;
        bool emptyFirst;
    };
    if (runLists) {
        for (const Plain& p : {Plain{L"Variables", kListVariables, 'V', true},
                               Plain{L"IndependentStates", kListIndependentStates, 's', false},
                               Plain{L"IndependentRates", kListIndependentRates, 'R', false},
                               Plain{L"DependentStates", kListDependentStates, 'S', false},
                               Plain{L"DependentRates", kListDependentRates, 'r', false},
                               Plain{L"AlgebraicLoopInputs", kListAlgebraicLoopInputs, 'A', false},
                               Plain{L"AlgebraicLoopOutputs", kListAlgebraicLoopOutputs, 'a', false},
                               Plain{L"ConstraintInputs", kListConstraintInputs, 'C', false},
                               Plain{L"ConstraintOutputs", kListConstraintOutputs, 'c', false}}) {
            if (const XMLSection* section = element->FindSection(p.name))
                ReadVariableSection(section, p.list, p.letter, p.emptyFirst);
        }
    }
    // Read whatever runLists says, although the writer puts these two out with the run lists.
    for (const Plain& p : {Plain{L"ImportVariables", kListImportVariables, 'e', true},
                           Plain{L"ExportVariables", kListExportVariables, 'E', true}}) {
        if (const XMLSection* section = element->FindSection(p.name))
            ReadVariableSection(section, p.list, p.letter, p.emptyFirst);
    }
    struct Entries {
        const wchar_t* name;
        int list;
    };
    // Comes after the variable sections, because an entry is kept only if its variable can be
    // found by then.
    for (const Entries& e : {Entries{L"FavoriteVariables", kFavoriteVariables},
                             Entries{L"FavoriteParameters", kFavoriteParameters}, Entries{L"InputProbes", kInputProbes},
                             Entries{L"OutputProbes", kOutputProbes}}) {
        const XMLSection* section = element->FindSection(e.name);
        if (!section) continue;
        // The old entries go only when the file has the section, so the file's entries replace
        // them instead of adding to them.
        model.Variables().Entries(e.list).DeleteAll();
        int position = 0;
        while (const XMLSection* variable = section->GetNextSectionByName(L"Variable", position)) {
            ++position;
            ReadEntryXML(variable, e.list);
        }
    }
    model.Variables().ResetVariableLookup();
    return 1;
}
