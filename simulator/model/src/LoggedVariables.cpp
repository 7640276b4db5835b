// The registries of logged and monitored variables, the collection of their
// values by name and the CSV file of the logged values.

#include "model/LoggedVariables.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/StringHelpers.h"
#include "model/Model.h"
#include "model/TVariable.h"
#include "model/Variable.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// Calls add(name, address) for the element the tree variable stands for,
// or for every element of its variable column by column, each named by the
// tree variable's name (the name the client gave, so that the client finds
// the elements under it again). False without a variable.
template <class Add> bool ForEachRegisteredElement(TVariable* tree, Add add) {
    Variable* variable = tree ? tree->GetVariable() : nullptr;
    if (!variable) return false;
    const int rows = variable->rows;
    const int columns = variable->columns;
    double* values = variable->GetValueStorage();
    const int row = tree->GetElementRow();
    const int column = tree->GetElementColumn();
    // A tree variable that names one element, and any 1x1 variable, is registered once under its
    // plain name without an index.
    if (row >= 0 || rows * columns == 1) {
        double* address = values;
        if (rows * columns != 1) {
            const bool inside = column >= 0 && row < rows && column < columns;
            // Elements lie row by row: row 1, column 2 of a variable with 3 columns is at offset 1
            // * 3 + 2 = 5. Without storage, or with an index outside the variable, the name is
            // still registered, with a null address.
            address = values && inside ? values + static_cast<ptrdiff_t>(row) * columns + column : nullptr;
        }
        add(tree->Name(), address);
        return true;
    }
    const MyString base = tree->Name();
    // The walk goes down the columns although the storage runs along the rows: a 2x2 variable
    // visits (0,0), (1,0), (0,1), (1,1), which are offsets 0, 2, 1, 3.
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            double* address = values ? values + static_cast<ptrdiff_t>(r) * columns + c : nullptr;
            MyString name(base);
            Variable::AppendElementIndex(name, r, c, columns);
            // A false from add ends the walk early, but the variable was found, so the result
            // stays true.
            if (!add(name, address)) return true;
        }
    }
    return true;
}

// Gives the dotted form of a name, so that L"system\\memoryKb" becomes system.memoryKb; a name
// without backslashes comes back unchanged.
std::wstring WithDots(const MyString& name) {
    std::wstring text = name.Text();
    std::replace(text.begin(), text.end(), L'\\', L'.');
    return text;
}

// The format must hold exactly one string placeholder, which takes the name.
MyString Quoted(const wchar_t* format, const MyString& name) {
    MyString text;
    text.Format(format, name.Text());
    return text;
}

}  // namespace

// ---- Logged variables ----

int LoggedVariables::Add(TVariable* variable) {
    std::lock_guard<std::mutex> guard(mutex);
    return ForEachRegisteredElement(variable,
                                    [this](const MyString& name, double* address) {
                                        // The three vectors run in parallel: index i is the same
                                        // variable in each, so they grow together under the lock.
                                        // A name already present is added again as an entry of its
                                        // own.
                                        names.push_back(name);
                                        addresses.push_back(address);
                                        recordings.emplace_back();
                                        return true;
                                    })
               ? 1
               : 0;
}

// The file name and the overwrite setting survive this; only the registered variables and their
// recordings go.
void LoggedVariables::Clear() {
    std::lock_guard<std::mutex> guard(mutex);
    names.clear();
    addresses.clear();
    recordings.clear();
}

void LoggedVariables::ClearRecords() {
    std::lock_guard<std::mutex> guard(mutex);
    // Swapping with an empty temporary gives the memory back, which clear() need not do. The outer
    // vector keeps its size, so each name still has its recording.
    for (auto& recording : recordings) std::vector<double>().swap(recording);
}

// WriteFile does not read these two values; it works with the file and the overwrite flag passed
// to it.
void LoggedVariables::SetFile(const MyString& name, int overwrite) {
    std::lock_guard<std::mutex> guard(mutex);
    fileName = name;
    overwriteAllowed = overwrite;
}

MyString LoggedVariables::GetFileName() const {
    std::lock_guard<std::mutex> guard(mutex);
    return fileName;
}

int LoggedVariables::GetOverwriteAllowed() const {
    std::lock_guard<std::mutex> guard(mutex);
    return overwriteAllowed;
}

int LoggedVariables::GetCount() const {
    std::lock_guard<std::mutex> guard(mutex);
    return static_cast<int>(names.size());
}

// Returns a copy, so the caller can walk the names without holding the lock.
std::vector<MyString> LoggedVariables::GetNames() const {
    std::lock_guard<std::mutex> guard(mutex);
    return names;
}

// Compares with the name as registered, without trying the dotted form; of equal names the first
// one answers, and -1 means none.
int LoggedVariables::IndexOf(const MyString& name) const {
    std::lock_guard<std::mutex> guard(mutex);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].Compare(name) == 0) return static_cast<int>(i);
    }
    return -1;
}

// Names and recordings stay. RebindAddresses can look the addresses up again by name.
void LoggedVariables::ForgetAddresses() {
    std::lock_guard<std::mutex> guard(mutex);
    std::fill(addresses.begin(), addresses.end(), nullptr);
}

namespace {

// Sets the addresses that lie among the `count` values from `first` to null.
void ForgetAddressesWithin(std::vector<double*>& addresses, const double* first, size_t count) {
    if (!first) return;
    for (double*& address : addresses) {
        // The range is half open: with a count of 4, first + 3 is forgotten and first + 4 is kept.
        // The addresses may belong to unrelated arrays, where the built-in < gives no dependable
        // order but std::less does.
        if (address && std::less_equal<const double*>()(first, address) && std::less<const double*>()(address, first + count))
            address = nullptr;
    }
}

}  // namespace

// Takes the same mutex as StoreValues, so once this returns no later sample reads through a
// pointer into that storage.
void LoggedVariables::ForgetStorage(const double* first, size_t count) {
    std::lock_guard<std::mutex> guard(mutex);
    ForgetAddressesWithin(addresses, first, count);
}

int LoggedVariables::RebindAddresses() {
    if (!model) return 0;
    std::lock_guard<std::mutex> guard(mutex);
    // All addresses are dropped before the lookups, so a failure halfway leaves null for the names
    // not yet reached and no pointer into earlier storage.
    std::fill(addresses.begin(), addresses.end(), nullptr);
    for (size_t i = 0; i < names.size(); ++i) {
        double* address = model->Variables().FindValuePointer(names[i], nullptr);
        // A name not found as registered is tried once more in its dotted form.
        if (!address) address = model->Variables().FindValuePointer(MyString(WithDots(names[i]).c_str()), nullptr);
        if (!address) return 0;
        addresses[i] = address;
    }
    return 1;
}

// Each call appends the current values as one more point at the end of the recordings.
void LoggedVariables::StoreValues() {
    std::lock_guard<std::mutex> guard(mutex);
    for (size_t i = 0; i < addresses.size(); ++i) {
        if (!addresses[i]) return;
        recordings[i].push_back(*addresses[i]);
    }
}

// Returns 0 on failure, with errorText set except when there is no model. Returns 1 with both
// outputs empty when there is simply nothing recorded, a case WriteFile handles separately.
int LoggedVariables::GetValues(const std::vector<MyString>& requested, std::vector<MyString>& outNames,
                               std::vector<std::vector<double>>& outValues, MyString& errorText) const {
    outNames.clear();
    outValues.clear();
    if (!model) return 0;
    auto fail = [&](const MyString& text) {
        outNames.clear();
        outValues.clear();
        errorText = text;
        return 0;
    };
    // The names: registered names stand for themselves; other names are
    // the model's, a matrix standing for its elements row by row.
    std::vector<MyString> wanted;
    if (requested.empty()) {
        // GetNames takes the mutex itself, and std::mutex cannot be locked twice by one thread, so
        // it has to be called before the guard further down.
        wanted = GetNames();
    } else {
        const RegisteredNames registeredNames = RegisteredNames::Of(GetNames());
        for (const MyString& name : requested) {
            if (registeredNames.Find(name) >= 0) {
                wanted.push_back(name);
                continue;
            }
            std::vector<MyString> elements;
            if (!model->Scripting().ExpandVariableName(name, elements))
                return fail(Quoted(L"Variable not found : \"%s\"", name));
            wanted.insert(wanted.end(), elements.begin(), elements.end());
        }
    }
    if (wanted.empty()) return fail(MyString(L"No variables found"));

    // The arrays: recordings, else the newest run of the stored data.
    std::vector<MyString> storedNames;
    bool storedListed = false;
    bool storedUsed = false;
    int registered = 0;
    std::vector<std::vector<double>> arrays(wanted.size());
    std::vector<bool> missing(wanted.size(), false);
    {
        // The recordings are copied under one lock, so StoreValues cannot add a point between two
        // of them. The positions are looked up afresh because the registry may have changed since
        // GetNames; a name gone by now counts as missing. The lock is released before the
        // scripting calls below.
        std::lock_guard<std::mutex> guard(mutex);
        registered = static_cast<int>(names.size());
        const RegisteredNames positions = RegisteredNames::Of(names);
        for (size_t i = 0; i < wanted.size(); ++i) {
            const long long at = positions.Find(wanted[i]);
            if (at >= 0)
                arrays[i] = recordings[at];
            else
                missing[i] = true;
        }
    }
    // A stored name answers to itself and to its dotted form; the first
    // stored name answering either way is taken.
    NamePositions storedAsGiven, storedDotted;
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (!missing[i]) continue;
        // The stored names are fetched once, and only if at least one wanted name has no
        // recording.
        if (!storedListed) {
            model->Scripting().GetStoredVariableNames(storedNames);
            storedListed = true;
            storedAsGiven = NamePositions::Of(storedNames);
            for (size_t at = 0; at < storedNames.size(); ++at) storedDotted.Add(WithDots(storedNames[at]), at);
        }
        const long long asGiven = storedAsGiven.Find(wanted[i]);
        const long long dotted = storedDotted.Find(std::wstring(wanted[i].Text()));
        // Takes the smaller valid position: 5 as given and 2 dotted gives 2, -1 and 4 gives 4, and
        // -1 for both means not found.
        const long long at = asGiven < 0 ? dotted : dotted < 0 ? asGiven : std::min(asGiven, dotted);
        const MyString* found = at >= 0 ? &storedNames[at] : nullptr;
        if (!found) return fail(Quoted(L"Variable not found : \"%s\"", wanted[i]));
        if (!model->Scripting().GetStoredValues(*found, arrays[i]))
            return fail(Quoted(L"No data array found for variable : \"%s\"", wanted[i]));
        storedUsed = true;
    }
    if (registered == 0 && !storedUsed) return 1;
    // wanted is not empty here, so arrays[0] exists. An empty first array counts as nothing
    // recorded yet and leaves both outputs empty.
    if (arrays[0].empty()) return 1;
    // WriteFile takes its number of rows from the first array and indexes all the others with it,
    // so the lengths must agree.
    for (size_t i = 1; i < arrays.size(); ++i) {
        if (arrays[i].size() != arrays[0].size())
            return fail(Quoted(L"Incorrect data array size found for variable: \"%s\"", wanted[i]));
    }
    // The outputs are filled only after every check has passed, so names and arrays always arrive
    // in matching order.
    outNames = std::move(wanted);
    outValues = std::move(arrays);
    return 1;
}

int LoggedVariables::WriteFile(const MyString& file, const std::vector<MyString>& requested, MyString& errorText,
                               int overwrite, wchar_t separator) const {
    std::vector<MyString> columns;
    std::vector<std::vector<double>> values;
    if (!GetValues(requested, columns, values, errorText)) return 0;
    if (columns.empty()) {
        // Names asked for explicitly but without data are an error, and no file is written.
        if (!requested.empty()) {
            errorText = MyString(L"No registered log variables found.");
            return 0;
        }
        // Nothing recorded yet: the file holds the header line alone, so
        // that it says what the log is now (a file of an earlier run is
        // not left standing as if it were this one's).
        columns = GetNames();
        // One empty array per name satisfies the size check below and gives zero data rows.
        values.assign(columns.size(), {});
    }
    if (values.size() != columns.size()) {
        errorText = MyString(L"Internal error: no value arrays for all variables");
        return 0;
    }
    if (!overwrite && FileExists(file.Text())) {
        errorText = Quoted(L"File \"%s\" already exists; Overwrite not allowed.", file);
        return 0;
    }
    // The text is built as UTF-8 bytes, so a separator outside ASCII may take several of them.
    const std::string separatorText = platform::WideToUtf8(std::wstring(1, separator));
    std::string text;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) text += separatorText;
        text += QuotedCsvField(platform::WideToUtf8(columns[i].Text()));
    }
    text += "\r\n";
    const size_t count = values.empty() ? 0 : values[0].size();
    for (size_t point = 0; point < count; ++point) {
        for (size_t i = 0; i < values.size(); ++i) {
            // Data rows put a tab after the separator, the header does not: with a comma, 1 and
            // 2.5 are written as 1, then comma and tab, then 2.5.
            if (i > 0) text += separatorText + "\t";
            // Fifteen significant digits keep 0.1 as 0.1, where seventeen would print
            // 0.10000000000000001.
            text += platform::FormatA("%.15lg", values[i][point]);
        }
        text += "\r\n";
    }
    if (!platform::WriteFileAtomic(platform::WideToFileName(file.Text()), text)) {
        errorText = Quoted(L"File \"%s\" cannot be created.", file);
        return 0;
    }
    return 1;
}

// ---- Monitored variables ----

int MonitoredVariables::Add(TVariable* variable) {
    std::lock_guard<std::mutex> guard(mutex);
    // Same test as in ForEachRegisteredElement, so single is true exactly when that function calls
    // add once with the plain name.
    const bool single = variable && variable->GetVariable() &&
                        (variable->GetElementRow() >= 0 ||
                         variable->GetVariable()->rows * variable->GetVariable()->columns == 1);
    return ForEachRegisteredElement(variable,
                                    [this, single](const MyString& name, double* address) {
                                        // A single element already there, under either
                                        // form of its name, ends the call.
                                        const std::wstring key = WithDots(name);
                                        // For a matrix the walk goes on past an element already
                                        // there, so its remaining elements are still added. The
                                        // call returns 1 in either case.
                                        if (positions.Find(key) >= 0) return !single;
                                        // names.size() is the index the new entry is about to get,
                                        // so this must come before the push_back.
                                        positions.Add(key, names.size());
                                        names.push_back(name);
                                        addresses.push_back(address);
                                        // NaN marks a variable not sampled yet, which 0 could not
                                        // be told apart from.
                                        snapshot.push_back(std::numeric_limits<double>::quiet_NaN());
                                        return true;
                                    })
               ? 1
               : 0;
}

void MonitoredVariables::Clear() {
    std::lock_guard<std::mutex> guard(mutex);
    names.clear();
    // The positions index into the other vectors, so they must be emptied along with them.
    positions.Clear();
    addresses.clear();
    snapshot.clear();
}

int MonitoredVariables::GetCount() const {
    std::lock_guard<std::mutex> guard(mutex);
    return static_cast<int>(names.size());
}

// The snapshot is left alone, so GetValues goes on reporting the last value sampled.
void MonitoredVariables::ForgetStorage(const double* first, size_t count) {
    std::lock_guard<std::mutex> guard(mutex);
    ForgetAddressesWithin(addresses, first, count);
}

void MonitoredVariables::StoreValues() {
    std::lock_guard<std::mutex> guard(mutex);
    for (size_t i = 0; i < addresses.size(); ++i) {
        // Overwrites the previous sample instead of adding a point; a null address is skipped and
        // the variables after it are still sampled.
        if (addresses[i]) snapshot[i] = *addresses[i];
    }
}

// Both copies are made under one lock, so outValues[i] belongs to outNames[i].
void MonitoredVariables::GetValues(std::vector<MyString>& outNames, std::vector<double>& outValues) const {
    std::lock_guard<std::mutex> guard(mutex);
    outNames = names;
    outValues = snapshot;
}
