// Variables: names, units and values.

#include "model/Variable.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>
#include <mutex>

#include "base/QuantitiesAndUnits.h"
#include "foundation/MyArray.h"
#include "foundation/PathLists.h"
#include "model/VariableNameIndex.h"
#include "model/StringSlots.h"
#include "model/TVariable.h"
#include "model/VariableStructure.h"
#include "platform/text.h"

namespace {

// Keeps a model variable's names, units and values, and its links to the tree leaves that show it.
// Names are matched as written with backslashes, or in a dotted form built on demand, and adding
// an alias or replacing a prefix informs an attached name index. Unit changes end in one stored
// display conversion, through which display values are read and written. Values lie in storage
// that is owned or borrowed, and the leaf links are guarded by one lock shared by all variables.
bool Empty(const MyString& s) { return s.IsEmpty() != 0; }

bool Same(const MyString& a, const MyString& b) { return std::wcscmp(a.Text(), b.Text()) == 0; }

// True for the prefix itself and for names below it: "car\v" is under "car", but "cart" is not,
// because the next character must be the separator or the end.
bool StartsUnder(const MyString& candidate, const MyString& prefix, wchar_t separator) {
    const wchar_t* c = candidate.Text();
    const wchar_t* p = prefix.Text();
    size_t n = std::wcslen(p);
    if (std::wcsncmp(c, p, n) != 0) return false;
    return c[n] == L'\0' || c[n] == separator;
}

// The tree lock: guards every variable's tree-variable list and the links
// of the tree variables to their variables.
std::mutex& TreeLock() {
    // Left undestroyed, so variables that die during the process's end can still take the lock.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

}  // namespace

Variable::Variable(int index, double* values, int arithmeticType, char letter, int interesting)
    : index(index), interesting(interesting), letter(letter), arithmeticType(arithmeticType) {
    this->values = values;
}

Variable::Variable(const MyString& name, int index, double* values, int arithmeticType, char letter,
                   int interesting, const wchar_t* description)
    : Variable(index, values, arithmeticType, letter, interesting) {
    this->name.Assign(name);
    if (description && *description) EnsureTexts().description.AssignWide(description);
}

// An arithmetic type outside the known range becomes real, so such a variable's values are not
// handled as text slots.
Variable::Variable(int index, const VariableStructure& record)
    : Variable(index, record.values,
               record.arithmeticType >= kArithmeticInteger && record.arithmeticType <= kArithmeticString
                   ? record.arithmeticType
                   : kArithmeticReal,
               record.letter, record.interesting) {
    if (record.name) name.AssignWide(record.name);
    rows = record.rows;
    columns = record.columns;
    if (record.description && *record.description) EnsureTexts().description.AssignWide(record.description);
    valueSet = record.valueSet;
    listExclusion = record.valueSet;
    attributeD = record.attributeD;
    attributeA = record.attributeA;
    attributeB = record.attributeB;
    attributeC = record.attributeC;
    if (record.attributes && *record.attributes) EnsureTexts().attributes.AssignWide(record.attributes);
}

Variable::Texts& Variable::EnsureTexts() {
    // The optional texts get their memory on first use; a variable without them carries just an
    // empty pointer.
    if (!texts) texts = std::make_unique<Texts>();
    return *texts;
}

const MyString& Variable::NoText() {
    // Never destroyed: a variable may be asked during the process's end.
    static const MyString* empty = new MyString;
    return *empty;
}

Variable::~Variable() {
    {
        // A leaf may outlive its variable, so both of its links are cleared under the lock before
        // the values go. A leaf destroyed later then finds no owner to unregister from.
        std::lock_guard<std::mutex> lock(TreeLock());
        for (TVariable* tree : treeVariables) {
            tree->variable.store(nullptr);
            tree->registeredOn = nullptr;
        }
        treeVariables.clear();
        // Tree variables of this entry are registered on its root.
        if (rootVariable) {
            auto& rootTrees = rootVariable->treeVariables;
            for (auto it = rootTrees.begin(); it != rootTrees.end();) {
                if ((*it)->variable.load() == this) {
                    (*it)->variable.store(nullptr);
                    (*it)->registeredOn = nullptr;
                    // erase returns the next position, so only the other branch advances the
                    // iterator.
                    it = rootTrees.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    ReleaseOwnedValues();
}

void Variable::RegisterTreeVariable(TVariable* tree) {
    if (!tree) return;
    std::lock_guard<std::mutex> lock(TreeLock());
    treeVariables.push_back(tree);
    tree->registeredOn = this;
}

void Variable::ReleaseTreeVariable(TVariable* tree) {
    if (!tree) return;
    std::lock_guard<std::mutex> lock(TreeLock());
    // Read under the lock, since the variable's destructor may be clearing it on another thread.
    // Null means the leaf was not registered or its variable has already gone.
    Variable* owner = tree->registeredOn;
    if (!owner) return;
    auto& trees = owner->treeVariables;
    for (auto it = trees.begin(); it != trees.end(); ++it) {
        if (*it == tree) {
            trees.erase(it);
            break;
        }
    }
    tree->registeredOn = nullptr;
}

// Brings the leaves registered on the root into step with the sender. The sender is usually in
// that list itself, and its own copy call returns at once. The lock is held throughout so that no
// leaf can finish unregistering, and so be destroyed, while it is being copied into.
void Variable::NotifyTreeVariables(TVariable* sender) {
    if (!sender) return;
    Variable* owner = rootVariable ? rootVariable : this;
    std::lock_guard<std::mutex> lock(TreeLock());
    for (TVariable* view : owner->treeVariables) view->CopyValuesFrom(sender);
}

int Variable::GetTreeVariableCount() const {
    std::lock_guard<std::mutex> lock(TreeLock());
    return static_cast<int>(treeVariables.size());
}

void Variable::ReleaseOwnedValues() {
    // Borrowed storage is left to whoever provided it.
    if (!ownsValues || !values) return;
    if (arithmeticType == kArithmeticString) {
        // The slots hold the addresses of the text blocks, so the blocks must go before the array.
        // The current size sets how many are freed, so the dimensions must not change between
        // allocating and releasing.
        for (int i = 0; i < GetSize(); ++i) ReleaseCharPointerFromDoubleAndClear(values + i);
    }
    delete[] values;
    values = nullptr;
    ownsValues = 0;
}

// ---- Names ----

void Variable::EnsureFirstName(bool evenWhenEmpty) {
    if (namesListed) return;
    if (!evenWhenEmpty && Empty(name)) return;
    // From now on the name counts as listed even when it is empty, and GetName returns it as it is
    // instead of "no name".
    namesListed = true;
}

// Indices are shown counting from 1: row 1, column 2 of a matrix with 3 columns gives "[2,3]", and
// row 1 of a single column gives "[2]".
void Variable::AppendElementIndex(MyString& name, int row, int column, int columns) {
    MyString suffix;
    if (columns == 1)
        suffix.Format(L"[%d]", row + 1);
    else
        suffix.Format(L"[%d,%d]", row + 1, column + 1);
    name.Append(suffix);
}

// Appends to `out`. Row and column are reported as -1 for a scalar, and are not set at all when
// the variable has no name.
void Variable::GetName(MyString& out, int withElementIndex, int* row, int* column) {
    if (!namesListed && Empty(name)) {
        out.AppendWide(L"no name");
        return;
    }
    EnsureFirstName(false);
    out.Append(name);
    const int size = rows * columns;
    if (withElementIndex && elementFlag && size >= 2) AppendElementIndex(out, rowIndex, columnIndex, columns);
    if (row) *row = size > 1 ? rowIndex : -1;
    if (column) *column = size > 1 ? columnIndex : -1;
}

void Variable::AddAliasName(const MyString& alias, int) {
    // The first alias given to a nameless variable becomes its main name.
    if (Empty(name) && !namesListed) {
        name.Assign(alias);
        NamesChanged();
        return;
    }
    namesListed = true;
    extraNames.emplace_back(alias);
    // Dropped so that the next lookup rebuilds the dotted forms with the new alias among them.
    dottedNames.clear();
    NamesChanged();
}

std::vector<MyString> Variable::GetAliasNames() {
    EnsureFirstName(true);
    std::vector<MyString> all;
    all.emplace_back(name);
    for (const MyString& alias : extraNames) all.emplace_back(alias);
    return all;
}

// Finds the first name ending in "plot" in any case, such as "speedPlot", trying the main name
// before the aliases. `out` is untouched when there is none.
int Variable::GetPlotName(MyString& out) {
    auto isPlotName = [](const MyString& candidate) {
        const wchar_t* text = candidate.Text();
        const size_t length = std::wcslen(text);
        return length >= 4 && platform::EqualsNoCase(std::wstring_view(text + length - 4, 4), L"plot");
    };
    if (isPlotName(name)) {
        out.Assign(name);
        return 1;
    }
    for (const MyString& alias : extraNames) {
        if (isPlotName(alias)) {
            out.Assign(alias);
            return 1;
        }
    }
    return 0;
}

void Variable::ReplaceNamePrefix(const MyString& oldPrefix, const MyString& newPrefix) {
    EnsureFirstName(true);
    // The list holds pointers to the variable's own strings, so the replacement edits them in
    // place. No alias may be added while the list is in use.
    MyArray<MyString*> names;
    names.Add(&name);
    for (MyString& alias : extraNames) names.Add(&alias);
    ReplacePathPrefixInList(oldPrefix, newPrefix, names);
    dottedNames.clear();
    NamesChanged();
}

void Variable::NamesChanged() {
    if (VariableNameIndex* index = nameIndex.load(std::memory_order_relaxed)) index->NamesChanged();
}

// The pointers refer to the variable's own strings and hold only until its names change.
void Variable::ListAnsweringNames(std::vector<const MyString*>& out) {
    out.push_back(&name);
    for (const MyString& alias : extraNames) out.push_back(&alias);
    BuildDottedNames();
    for (const MyString& dotted : dottedNames) out.push_back(&dotted);
}

void Variable::BuildDottedNames() {
    // A filled list is taken as current, so code that changes names has to clear it. "car\v" is
    // kept as "car.v".
    if (!dottedNames.empty()) return;
    dottedNames.emplace_back(name);
    for (const MyString& alias : extraNames) dottedNames.emplace_back(alias);
    for (MyString& dotted : dottedNames) dotted.ReplaceChar(L'\\', L'.');
}

int Variable::HasName(const MyString& text) {
    if (Same(text, name)) return 1;
    for (const MyString& alias : extraNames) {
        if (Same(text, alias)) return 1;
    }
    BuildDottedNames();
    for (const MyString& dotted : dottedNames) {
        if (Same(text, dotted)) return 1;
    }
    return 0;
}

// An exact match wins, and `matched` then gets the text as asked; otherwise it gets the first name
// lying below the text. It is left alone when neither is found.
int Variable::MatchName(const MyString& text, MyString* matched) {
    MyString found;
    if (HasName(text)) {
        found.Assign(text);
    } else if (!FindNameUnder(text, found)) {
        return 0;
    }
    if (matched) matched->Assign(found);
    return 1;
}

// Names as written are tested with a backslash and dotted ones with a dot, so "car.engine" finds
// "car\engine\n" and returns it as "car.engine.n".
int Variable::FindNameUnder(const MyString& prefix, MyString& out) {
    if (StartsUnder(name, prefix, L'\\')) {
        out.Assign(name);
        return 1;
    }
    for (const MyString& alias : extraNames) {
        if (StartsUnder(alias, prefix, L'\\')) {
            out.Assign(alias);
            return 1;
        }
    }
    BuildDottedNames();
    for (const MyString& dotted : dottedNames) {
        if (StartsUnder(dotted, prefix, L'.')) {
            out.Assign(dotted);
            return 1;
        }
    }
    return 0;
}

// One name without the text is enough for 0.
int Variable::AllNamesContain(const MyString& text) {
    if (name.Find(text.Text()) < 0) return 0;
    for (const MyString& alias : extraNames) {
        if (alias.Find(text.Text()) < 0) return 0;
    }
    return 1;
}

void Variable::SetElement(int row, int column) {
    elementFlag = 1;
    rowIndex = row;
    columnIndex = column;
}

// ---- Units ----

int Variable::SetUnit(Unit* newUnit) {
    unit = newUnit;
    // The old show unit belonged to the previous unit, so it goes before the conversion is worked
    // out again.
    showUnit = nullptr;
    UpdateDisplayFactor();
    return unit ? SharedQuantitiesAndUnits().GetComputeOnlyInSI() : 0;
}

// Shared with TVariable, so leaves and variables show the same numbers. A null source unit stands
// for SI: a stored 1500 with the unit kilometre and SI-only computing is shown as 1.5. Without a
// unit the values stay as they are.
UnitConversion Variable::DisplayConversionFor(const Unit* unit, const Unit* displayUnit) {
    if (!unit) return UnitConversion{};
    // Stored values are SI values, or values of the variable's unit.
    if (unit->GetComputeOnlyInSI()) return ConversionBetween(nullptr, displayUnit ? displayUnit : unit);
    if (displayUnit) return ConversionBetween(unit, displayUnit);
    return UnitConversion{};
}

double Variable::DisplayFactorFor(const Unit* unit, const Unit* displayUnit) {
    return DisplayConversionFor(unit, displayUnit).factor;
}

std::atomic<uint64_t> Variable::displayConversionChanges{0};

void Variable::SetDisplayConversion(UnitConversion conversion) {
    // Setting an equal conversion is not counted, so the counter moves only on a real change. The
    // relaxed order makes it a plain count; it does not publish the conversion to other threads.
    if (conversion == displayConversion) return;
    displayConversion = conversion;
    displayConversionChanges.fetch_add(1, std::memory_order_relaxed);
}

void Variable::UpdateDisplayFactor() {
    SetDisplayConversion(DisplayConversionFor(unit, showUnit));
}

void Variable::SetShowUnit(Unit* displayUnit) {
    // Without a unit there is no quantity to check against, so values are shown unconverted and
    // showUnit is left as it was.
    if (!unit) {
        SetDisplayConversion(UnitConversion{});
        return;
    }
    // A unit of another quantity would convert the values by a factor and
    // an offset that are not theirs (a file's display unit may name one:
    // metres shown in degrees Celsius read 273.15 less).
    if (displayUnit && displayUnit != unit && displayUnit->GetQuantity() != unit->GetQuantity()) return;
    if (displayUnit != showUnit) unitChanged = 1;
    // The variable's own unit is stored as null, the same form TVariable uses for its display
    // unit.
    showUnit = displayUnit == unit ? nullptr : displayUnit;
    UpdateDisplayFactor();
}

int Variable::AppendUnitText(MyString& out) const {
    if (!unit) return 0;
    out.AppendWide(L"{");
    out.Append((showUnit ? showUnit : unit)->GetSymbol());
    out.AppendWide(L"}");
    return 1;
}

// ---- Values ----

double* Variable::AllocateValues() {
    ReleaseOwnedValues();
    // Dimensions must be set before this call, since they give the length. At least one element is
    // allocated and all start at zero, which in a string variable means slots without a block.
    values = new double[static_cast<size_t>(GetSize() > 0 ? GetSize() : 1)]();
    ownsValues = 1;
    return values;
}

// Makes no check of the type: zeros written over text slots would lose the block addresses, which
// is why ClearValues turns string variables away first.
void Variable::ZeroValues() {
    if (!values) return;
    for (int i = 0; i < GetSize(); ++i) values[i] = 0.0;
}

// The storage is borrowed and will not be freed here. Values owned until now are released first,
// so pointers to them become invalid.
double* Variable::SetValueStorage(double* storage) {
    ReleaseOwnedValues();
    values = storage;
    ownsValues = 0;
    if (arithmeticType == kArithmeticString && storage) *storage = AllocateCharPointer("");
    return storage;
}

// Does not check the range; callers must do so before reading through the pointer.
double* Variable::GetValuePointer(int row, int column) const {
    if (!values) return nullptr;
    return values + static_cast<ptrdiff_t>(row) * columns + column;
}

double Variable::GetElementValue(int row, int column) const {
    if (row < 0 || column < 0 || row >= rows || column >= columns) return 0.0;
    return GetDisplayValue(row, column);
}

void Variable::GetElementIndexText(MyString& out, int row, int column) const {
    if (rows * columns >= 2) AppendElementIndex(out, row, column, columns);
}

double Variable::GetDisplayValue(int row, int column) const {
    const double* p = GetValuePointer(row, column);
    return p ? ToDisplay(*p) : 0.0;
}

void Variable::SetDisplayValue(const double* value, int row, int column) {
    // In a single column the row alone is the index and the column is ignored. Otherwise a
    // negative index selects the first element, and row 1, column 2 of 3 columns is element 5.
    int element = columns == 1 ? row : (row < 0 || column < 0 ? 0 : row * columns + column);
    if (!values || !value || element < 0 || element >= GetSize()) return;
    // The given number is in the display unit and is converted back before it is stored.
    values[element] = FromDisplay(*value);
    valueSet = 1;
}

int Variable::ClearValues() {
    if (arithmeticType == kArithmeticString || !values) return 0;
    ZeroValues();
    return 1;
}

void Variable::SetValuesUndefined() {
    if (arithmeticType == kArithmeticString || !values) return;
    // NaN makes the comparisons in UpdateMinMax fail, so undefined values do not enter the
    // recorded range.
    for (int i = 0; i < GetSize(); ++i) values[i] = std::numeric_limits<double>::quiet_NaN();
    largeValueWarned = 0;
}

// Checks stored values, not displayed ones. An infinity exceeds any finite limit, while NaN does
// not count.
int Variable::ExceedsMagnitude(double limit) const {
    if (arithmeticType != kArithmeticReal || !values) return 0;
    for (int i = 0; i < GetSize(); ++i) {
        if (std::fabs(values[i]) > limit) return 1;
    }
    return 0;
}

void Variable::UpdateMinMax() {
    if (arithmeticType == kArithmeticString || !values) return;
    const int n = GetSize();
    for (int i = 0; i < n; ++i) {
        // All elements are checked before any is recorded, so one NaN or infinity leaves the range
        // of the whole matrix untouched.
        if (!(values[i] > -DBL_MAX && values[i] < DBL_MAX)) return;
    }
    // A changed size makes the recorded range meaningless, so it starts again with the current
    // values.
    if (static_cast<int>(minimum.size()) != n) {
        minimum.assign(static_cast<size_t>(n), 0.0);
        maximum.assign(static_cast<size_t>(n), 0.0);
        minMaxValid = 0;
    }
    for (int i = 0; i < n; ++i) {
        if (!minMaxValid) {
            // The first sample sets both ends: 3, then 5, then 2 gives a minimum of 2 and a
            // maximum of 5.
            minimum[i] = maximum[i] = values[i];
        } else {
            if (values[i] < minimum[i]) minimum[i] = values[i];
            if (values[i] > maximum[i]) maximum[i] = values[i];
        }
    }
    minMaxValid = 1;
}

// ---- Texts ----

const char* Variable::GetText(int row, int column) const {
    const double* p = GetValuePointer(row, column);
    // The pointer was computed without a range check, so the indices are tested here before it is
    // read.
    if (!p || row < 0 || column < 0 || row >= rows || column >= columns) return nullptr;
    return DoubleToCharPointer(*p);
}

// The old text block is freed, so a pointer obtained earlier from GetText for this element is no
// longer valid.
int Variable::SetText(int row, int column, const char* text) {
    double* p = GetValuePointer(row, column);
    if (!p || row < 0 || column < 0 || row >= rows || column >= columns) return 0;
    *p = ReallocateCharPointer(*p, text);
    return 1;
}
