// The model's registries of variables that scripting and co-simulation
// clients follow: logged elements, whose values are recorded at every output
// point of a run, and monitored elements, whose newest values are read at
// any moment.
//
// An entry is one scalar element: its name (the variable's name, with
// "[r]" for an element of a column vector or "[r,c]" otherwise, one-based),
// the address of its value in the model, and for a logged one its recording.
// A matrix registers column by column.
//
// Locking: each registry has a mutex of its own that guards its entries.
// The model's thread appends (LoggedVariables::StoreValues) and refreshes
// the snapshot (MonitoredVariables::StoreValues) under the simulation lock;
// readers on other threads take only the registry's mutex and get copies,
// so they answer during a run. Registering takes the simulation lock in the
// model's set-up methods. The registry's mutex is never held while the
// simulation lock is being waited for.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/MyString.h"
#include "platform/export.h"

class Model;
class TVariable;

// The first position of each name of a list, as a search of the list in
// order with MyString::Compare finds it (a string that holds no text
// matches nothing), so that looking up many names costs time in line with
// them; Find answers -1 for a name not added.
class NamePositions {
public:
    void Add(const std::wstring& key, size_t position) { first.emplace(key, position); }
    void Add(const MyString& name, size_t position) {
        if (name.GetString()) Add(std::wstring(name.Text()), position);
    }
    long long Find(const MyString& name) const { return name.GetString() ? Find(std::wstring(name.Text())) : -1; }
    long long Find(const std::wstring& key) const {
        const auto found = first.find(key);
        return found == first.end() ? -1 : static_cast<long long>(found->second);
    }
    void Clear() { first.clear(); }
    static NamePositions Of(const std::vector<MyString>& names) {
        NamePositions positions;
        for (size_t i = 0; i < names.size(); ++i) positions.Add(names[i], i);
        return positions;
    }

private:
    std::unordered_map<std::wstring, size_t> first;
};

// The registered names of a registry, found as given or else in the form
// a client sees, every backslash written as a point: the model's variables
// answer to both forms, so an element registered as a\v[2] is found as
// a.v[2] and the other way round.
class RegisteredNames {
public:
    static RegisteredNames Of(const std::vector<MyString>& names) {
        RegisteredNames registered;
        registered.asGiven = NamePositions::Of(names);
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].GetString()) registered.dotted.Add(Dotted(names[i]), i);
        }
        return registered;
    }
    long long Find(const MyString& name) const {
        const long long at = asGiven.Find(name);
        return at >= 0 || !name.GetString() ? at : dotted.Find(Dotted(name));
    }

private:
    static std::wstring Dotted(const MyString& name) {
        std::wstring text = name.Text();
        for (wchar_t& c : text) {
            if (c == L'\\') c = L'.';
        }
        return text;
    }
    NamePositions asGiven, dotted;
};

class VELTRA_EXPORT LoggedVariables {
public:
    explicit LoggedVariables(Model* model) : model(model) {}
    LoggedVariables(const LoggedVariables&) = delete;
    LoggedVariables& operator=(const LoggedVariables&) = delete;

    // Registers the tree variable's element, or every element of its
    // variable column by column, each with an empty recording; duplicates
    // are registered again. 0 for a null tree variable or one without a
    // variable, else 1.
    int Add(TVariable* variable);
    // Forgets every entry.
    void Clear();
    // Empties every recording (the entries stay).
    void ClearRecords();
    // The file that the co-simulation stop writes and whether it may
    // replace an existing file.
    void SetFile(const MyString& fileName, int overwriteAllowed);
    MyString GetFileName() const;
    int GetOverwriteAllowed() const;

    int GetCount() const;
    std::vector<MyString> GetNames() const;
    // The index of the first entry of exactly that name, -1 when none.
    int IndexOf(const MyString& name) const;
    // Looks every name's address up again in the model (also with '.'
    // standing for '\\'); 1 when all were found, else 0 (the addresses from
    // the first missing one on stay missing).
    int RebindAddresses();
    // The variables went (a reload): no value is taken until the addresses
    // are bound again.
    void ForgetAddresses();
    // The values from `first` on, `count` of them, are about to be freed (a
    // variable of the model is deleted): addresses among them become
    // missing, so that nothing is read from them any more.
    void ForgetStorage(const double* first, size_t count);
    // On the model's thread at an output point: appends the value at each
    // address to its recording, in order, up to the first missing address.
    void StoreValues();

    // The values of the requested names (all entries when none are given):
    // a matrix name stands for its elements row by row; a name that is not
    // logged takes the newest run of the model's stored plot data (also
    // under '\\' for '.'). Copies of the arrays, in the order of the names.
    // 1, also with no names when nothing was recorded; 0 with the error
    // text and no names.
    int GetValues(const std::vector<MyString>& requested, std::vector<MyString>& names,
                  std::vector<std::vector<double>>& values, MyString& errorText) const;
    // Writes the values as CSV: quoted names joined by the separator, then
    // one line per output point with the values ("%.15lg") joined by the
    // separator and a tab; CR LF line ends. The text replaces the file at
    // once (temporary file and rename), so a failure leaves an existing file
    // as it was. With no names requested and nothing recorded yet the file
    // holds the header line of all entries alone. 0 with the error text.
    int WriteFile(const MyString& fileName, const std::vector<MyString>& requested, MyString& errorText,
                  int overwriteAllowed, wchar_t separator) const;

private:
    Model* model;
    mutable std::mutex mutex;  // guards the entries, the file name and the flag
    std::vector<MyString> names;
    std::vector<double*> addresses;
    std::vector<std::vector<double>> recordings;
    MyString fileName;
    int overwriteAllowed = 1;
};

class VELTRA_EXPORT MonitoredVariables {
public:
    explicit MonitoredVariables(Model* model) : model(model) {}
    MonitoredVariables(const MonitoredVariables&) = delete;
    MonitoredVariables& operator=(const MonitoredVariables&) = delete;

    // Registers like LoggedVariables::Add without recordings, leaving out a
    // name already registered. 0 for a null tree variable, else 1.
    int Add(TVariable* variable);
    void Clear();
    int GetCount() const;
    // As LoggedVariables::ForgetStorage: the entries keep their names and
    // newest values, and take no value from the freed storage.
    void ForgetStorage(const double* first, size_t count);
    // On the model's thread: takes the newest value of every entry.
    void StoreValues();
    // Copies of the names and their newest values (NaN before the first).
    void GetValues(std::vector<MyString>& names, std::vector<double>& values) const;

private:
    Model* model;
    mutable std::mutex mutex;  // guards the entries and the snapshot
    std::vector<MyString> names;
    NamePositions positions;  // of the names with points for backslashes, for Add's check
    std::vector<double*> addresses;
    std::vector<double> snapshot;
};
