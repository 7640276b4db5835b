// The domains, quantities and units table and its reader.

#include "base/QuantitiesAndUnits.h"

#include <unordered_map>

#include <cmath>
#include <cwchar>
#include <mutex>
#include <string>
#include <utility>

#include "base/SimulatorProfile.h"
#include "foundation/IniFile.h"
#include "foundation/SettingsTable.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace {

// A number is read up to this many characters. Key lines are read whole:
// the writer writes descriptions, symbols and aliases of any length, and
// they come back as written.
constexpr int kUnitsFileNumberLimit = 127;

// Lookups go through this comparison, so "torque" finds "Torque". SameTextExactly is for the
// places that must tell one stored spelling from another.
bool SameTextNoCase(const MyString& a, const MyString& b) { return platform::EqualsNoCase(a.Text(), b.Text()); }

bool SameTextExactly(const MyString& a, const MyString& b) { return std::wcscmp(a.Text(), b.Text()) == 0; }

// A key line: the key is the text before the first "=" as it stands, the
// value the text after it without its leading white space. False without "=".
bool SplitUnitsFileLine(const MyString& line, std::wstring& key, std::wstring& value) {
    // The split is at the first "=", so "symbol=a=b" gives the key "symbol" and the value "a=b".
    // The key is not trimmed: "symbol =m" gives a key ending in a blank, which matches none of the
    // keys Load compares with.
    const std::wstring text = line.Text();
    const size_t equals = text.find(L'=');
    if (equals == std::wstring::npos) return false;
    key = text.substr(0, equals);
    value = text.substr(equals + 1);
    const size_t first = value.find_first_not_of(L" \t\r\n");
    // A value of nothing but white space becomes empty. White space at the end of a value stays
    // part of it.
    value.erase(0, first == std::wstring::npos ? value.size() : first);
    return true;
}

// A factor or offset: a finite number as "%lg" reads it, in the C locale
// whatever the process's locale, and nothing after it but blanks. A
// value that stops early ("25,4e-3" reads as 25) would convert every value
// of the unit wrongly.
bool ReadUnitsFileValue(std::wstring value, double& number) {
    // A longer text is refused whole instead of being cut, since a cut number could still read as
    // a valid but different one.
    if (value.size() > static_cast<size_t>(kUnitsFileNumberLimit)) return false;
    const wchar_t* end = nullptr;
    const double read = platform::StrToDouble(value.c_str(), &end);
    // An end pointer that has not moved means that no number was read at all. Infinity and NaN are
    // refused because they would spoil every value converted with them.
    if (end == value.c_str() || !std::isfinite(read)) return false;
    for (const wchar_t* c = end; *c; ++c)
        if (*c != L' ' && *c != L'\t' && *c != L'\r' && *c != L'\n') return false;
    // The caller's number is written on success alone, so after a false result it still holds what
    // it had.
    number = read;
    return true;
}

// The whole text must be "TRUE", in any letter case. Anything else counts as 0: "1", "yes", an
// empty value, or "TRUE" with a blank behind it.
int UnitsFileFlag(const std::wstring& value) { return platform::EqualsNoCase(value, L"TRUE") ? 1 : 0; }

template <class T>
void DeleteLastToFirst(MyArray<T*>& list) {
    // The list holds pointers to deleted objects until RemoveAll, so no destructor run from here
    // may search this same list. A Unit's destructor searches its quantity's list, which is a
    // different one.
    for (int i = list.GetCount() - 1; i >= 0; --i) delete list[i];
    list.RemoveAll();
}

// The lines of a section, each handed over in order.
template <class Apply>
void ForEachLine(const IniFileSection* section, Apply apply) {
    // An entry without a section of its own is normal: it keeps the values its constructor gave
    // it.
    if (!section) return;
    MyString line;
    for (int i = 0; i < section->GetLineCount(); ++i) {
        if (section->GetLine(i, line)) apply(line);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The three kinds

DQUParent::~DQUParent() = default;

// The old name is ignored here because a domain and a unit have just one name that can be set.
// Quantity overrides this to choose among its names.
int DQUParent::Rename(const MyString&, const MyString& newName) { return SetName(newName); }

// Empty for the kinds that hold no quantity names; Domain overrides this and ResolveReferences.
void DQUParent::QuantityRenamed(const MyString&, const MyString&) {}

void DQUParent::ResolveReferences(const QuantitiesAndUnits&) {}

// Only the shown name changes. The key stays as the identifier that heads the domain's section in
// the file, so a renamed domain still answers to its identifier.
int Domain::SetName(const MyString& value) {
    name = value;
    return 1;
}

int Domain::HasName(const MyString& value) const { return SameTextNoCase(key, value) || SameTextNoCase(name, value) ? 1 : 0; }

// Changes the stored names but not the pointers, which still refer to the same quantity. Names in
// another letter case are left to RenameObject, which can tell by the pointer whom they mean.
void Domain::QuantityRenamed(const MyString& oldName, const MyString& newName) {
    for (MyString* field : {&effortName, &flowName, &intEffortName, &intFlowName, &ddtEffortName, &ddtFlowName}) {
        if (SameTextExactly(*field, oldName)) *field = newName;
    }
}

void Domain::ResolveReferences(const QuantitiesAndUnits& table) {
    // Pairs each name with the pointer it fills, so that one loop serves all six references.
    const std::pair<const MyString*, Quantity**> references[] = {
        {&effortName, &effort},       {&flowName, &flow},       {&intEffortName, &intEffort},
        {&intFlowName, &intFlow},     {&ddtEffortName, &ddtEffort}, {&ddtFlowName, &ddtFlow}};
    for (const auto& [referenceName, pointer] : references) {
        // An empty name means no reference. Searching for it could hit an entry whose own name is
        // empty.
        if (referenceName->IsEmpty()) continue;
        // Same order of search as FindByName. A reference that finds nothing, or finds a domain or
        // unit first, leaves its pointer as it was.
        const DQUParent* found = table.FindDomain(*referenceName);
        if (!found) found = table.FindQuantity(*referenceName);
        if (!found) found = table.FindUnitByName(*referenceName);
        // The kind must be checked before the cast: found may point at a Domain or a Unit, and
        // casting those to Quantity would be undefined.
        if (found && found->GetKind() == kQuantityKind)
            *pointer = const_cast<Quantity*>(static_cast<const Quantity*>(found));
    }
}

// The main name goes in at construction and stays at index 0, which is why the other methods read
// names[0] without checking the count.
Quantity::Quantity(const MyString& mainName) : DQUParent(kQuantityKind) {
    names.SetGrowBy(1);
    units.SetGrowBy(1);
    names.Add(new MyString(mainName));
}

// Frees the names, which the quantity owns. The units are not owned, and they must have let go of
// the quantity by now, because a unit's destructor reaches into its quantity's list.
Quantity::~Quantity() { names.DeleteAll(); }

int Quantity::Rename(const MyString& oldName, const MyString& newName) {
    for (int i = 0; i < names.GetCount(); ++i) {
        // The search covers the aliases too. With the names "Torque" and "Moment", renaming
        // "moment" to "Couple" changes the alias and leaves the main name alone.
        if (SameTextNoCase(*names[i], oldName)) {
            *names[i] = newName;
            return 1;
        }
    }
    return SetName(newName);
}

int Quantity::SetName(const MyString& value) {
    *names[0] = value;
    return 1;
}

int Quantity::HasName(const MyString& value) const {
    for (int i = 0; i < names.GetCount(); ++i) {
        if (SameTextNoCase(*names[i], value)) return 1;
    }
    return 0;
}

// The comparison is exact on purpose: a unit with factor 1 and offset 273.15 is not the base unit,
// nor is one whose factor is merely close to 1.
Unit* Quantity::FindBaseUnit() const {
    for (int i = 0; i < units.GetCount(); ++i) {
        if (units[i]->GetFactor() == 1.0 && units[i]->GetOffset() == 0.0) return units[i];
    }
    return nullptr;
}

// Takes the unit out of its quantity's list, so the quantity must still be alive. DeleteAll and
// RemoveQuantityOrAlias order their steps to ensure that.
Unit::~Unit() { SetQuantity(nullptr); }

int Unit::SetName(const MyString& value) {
    name = value;
    return 1;
}

// The symbol is not a name: FindUnitBySymbol is the separate search for it.
int Unit::HasName(const MyString& value) const { return SameTextNoCase(name, value) ? 1 : 0; }

// A unit made without a table behaves as if both settings were 1, the values a new table starts
// with.
int Unit::GetComputeOnlyInSI() const { return owner ? owner->GetComputeOnlyInSI() : 1; }

int Unit::GetUseNumericPrefixes() const { return owner ? owner->GetUseNumericPrefixes() : 1; }

void Unit::SetQuantity(Quantity* value) {
    if (quantity && quantity != value) {
        // The old quantity's list is searched before the pointer changes, since that pointer is
        // the way to the list.
        const int at = quantity->units.Find(this);
        if (at >= 0) quantity->units.RemoveAt(at);
    }
    // A unit is in its quantity's list exactly while it names that quantity.
    const bool listed = quantity == value;
    // The test for listed had to come before this assignment. Setting the same quantity again
    // therefore adds no second entry, and setting null adds none at all.
    quantity = value;
    if (quantity && !listed) quantity->units.Add(this);
}

UnitConversion ConversionBetween(const Unit* from, const Unit* to) {
    // A missing unit counts as factor 1 and offset 0, the SI unit itself. By the table's rule, 2
    // in a unit of factor 0.0254 is 0.0508 in SI and 50.8 in a unit of factor 0.001.
    const double fromFactor = from ? from->GetFactor() : 1.0, toFactor = to ? to->GetFactor() : 1.0;
    const double fromOffset = from ? from->GetOffset() : 0.0, toOffset = to ? to->GetOffset() : 0.0;
    // A target factor of 0 has no inverse. SetFactor and Load refuse 0 already, so this is a
    // second guard.
    if (toFactor == 0.0) return UnitConversion{};
    return UnitConversion::Between(fromFactor, fromOffset, toFactor, toOffset);
}

// ---------------------------------------------------------------------------
// The table

QuantitiesAndUnits::QuantitiesAndUnits(const MyString& fileName) : fileName(fileName) {
    domains.SetGrowBy(1);
    quantities.SetGrowBy(1);
    units.SetGrowBy(1);
}

QuantitiesAndUnits::~QuantitiesAndUnits() { DeleteAll(); }

// Units go first because their destructors still write to the lists of their quantities. The lists
// end up empty, so Load can fill them again.
void QuantitiesAndUnits::DeleteAll() {
    DeleteLastToFirst(units);
    DeleteLastToFirst(quantities);
    DeleteLastToFirst(domains);
}

// The table deletes what it is given, so an object may be added just once and must come from new.
// There is no check for duplicates, neither of the pointer nor of the name.
void QuantitiesAndUnits::AddDomain(Domain* domain) {
    if (domain) domains.Add(domain);
}

void QuantitiesAndUnits::AddQuantity(Quantity* quantity) {
    if (quantity) quantities.Add(quantity);
}

// Adding a unit does not attach it to a quantity; that is done by Unit::SetQuantity.
void QuantitiesAndUnits::AddUnit(Unit* unit) {
    if (unit) units.Add(unit);
}

Domain* QuantitiesAndUnits::GetDomain(int index) const {
    return index >= 0 && index < domains.GetCount() ? domains[index] : nullptr;
}

Quantity* QuantitiesAndUnits::GetQuantity(int index) const {
    return index >= 0 && index < quantities.GetCount() ? quantities[index] : nullptr;
}

Unit* QuantitiesAndUnits::GetUnit(int index) const { return index >= 0 && index < units.GetCount() ? units[index] : nullptr; }

// Goes through the list in order, so of two entries sharing a name the first wins. Load's indexes
// follow the same rule.
Domain* QuantitiesAndUnits::FindDomain(const MyString& name) const {
    for (int i = 0; i < domains.GetCount(); ++i) {
        if (domains[i]->HasName(name)) return domains[i];
    }
    return nullptr;
}

Quantity* QuantitiesAndUnits::FindQuantity(const MyString& name) const {
    for (int i = 0; i < quantities.GetCount(); ++i) {
        if (quantities[i]->HasName(name)) return quantities[i];
    }
    return nullptr;
}

Unit* QuantitiesAndUnits::FindUnitByName(const MyString& name) const {
    for (int i = 0; i < units.GetCount(); ++i) {
        if (units[i]->HasName(name)) return units[i];
    }
    return nullptr;
}

Unit* QuantitiesAndUnits::FindUnitBySymbol(const MyString& symbol) const {
    for (int i = 0; i < units.GetCount(); ++i) {
        if (SameTextNoCase(units[i]->symbol, symbol)) return units[i];
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Editing

DQUParent* QuantitiesAndUnits::FindByName(const MyString& name) const {
    // Without this test an empty name would match an entry whose own name is empty.
    if (name.IsEmpty()) return nullptr;
    if (Domain* domain = FindDomain(name)) return domain;
    if (Quantity* quantity = FindQuantity(name)) return quantity;
    return FindUnitByName(name);
}

int QuantitiesAndUnits::RenameObject(DQUParent* object, const MyString& oldName, const MyString& newName) {
    if (!object) return 0;
    // The search ends at the first entry that answers: the object itself
    // answering first (a change of letter case) lets the rename go on.
    const DQUParent* holder = FindByName(newName);
    // Changing "torque" to "Torque" passes, because the object finds itself. A name held by an
    // earlier entry of any kind stops the rename before anything has changed.
    if (holder && holder != object) return 0;
    if (!object->Rename(oldName, newName)) return 0;
    // First pass, by exact text. It runs whatever the kind of the object, and the second pass
    // below catches the other spellings by pointer.
    for (int d = 0; d < domains.GetCount(); ++d) domains[d]->QuantityRenamed(oldName, newName);
    // A domain that names the renamed quantity by the old name in another
    // letter case (the file's reader finds it so) names it by the new one:
    // the old text is written and would find nothing when read back.
    if (object->GetKind() == DQUParent::kQuantityKind) {
        const auto* quantity = static_cast<const Quantity*>(object);
        for (int d = 0; d < domains.GetCount(); ++d) {
            Domain* domain = domains[d];
            const std::pair<Quantity*, MyString*> references[] = {
                {domain->effort, &domain->effortName},       {domain->flow, &domain->flowName},
                {domain->intEffort, &domain->intEffortName}, {domain->intFlow, &domain->intFlowName},
                {domain->ddtEffort, &domain->ddtEffortName}, {domain->ddtFlow, &domain->ddtFlowName}};
            // An empty name is a reference the editor cleared (the blank
            // entry): it stays cleared.
            for (const auto& [referred, name] : references) {
                // With a domain naming "torque" and the quantity "Torque" renamed to "Moment", the
                // first pass misses the name. Here the quantity no longer answers to "torque", so
                // the domain's text becomes "Moment". A name that still matches another alias is
                // kept.
                if (referred == quantity && !name->IsEmpty() && !quantity->HasName(*name)) *name = newName;
            }
        }
    }
    return 1;
}

void QuantitiesAndUnits::RemoveDomain(Domain* domain) {
    if (!domain) return;
    // The references are cleared before the delete, as the sub-domains and quantities would
    // otherwise point at freed memory.
    for (int d = 0; d < domains.GetCount(); ++d) {
        if (domains[d]->superDomain == domain) domains[d]->superDomain = nullptr;
    }
    for (int q = 0; q < quantities.GetCount(); ++q) {
        if (quantities[q]->domain == domain) quantities[q]->domain = nullptr;
    }
    const int at = domains.Find(domain);
    if (at >= 0) domains.RemoveAt(at);
    delete domain;
}

void QuantitiesAndUnits::RemoveUnit(Unit* unit) {
    if (!unit) return;
    for (int q = 0; q < quantities.GetCount(); ++q) {
        MyArray<Unit*>& list = quantities[q]->units;
        // Searches again after each removal, so a unit that stands in a list more than once is
        // taken out completely.
        for (int at = list.Find(unit); at >= 0; at = list.Find(unit)) list.RemoveAt(at);
    }
    // The unit is already out of the lists; with the pointer cleared, its destructor has nothing
    // left to detach.
    unit->quantity = nullptr;
    const int at = units.Find(unit);
    if (at >= 0) units.RemoveAt(at);
    delete unit;
}

void QuantitiesAndUnits::RemoveQuantityOrAlias(Quantity* quantity, const MyString& text) {
    if (!quantity) return;
    // Starts at 1 because index 0 is the main name, which cannot be removed alone. The main name,
    // or a text that equals no alias exactly, leads to the removal of the whole quantity below.
    for (int n = 1; n < quantity->names.GetCount(); ++n) {
        if (SameTextExactly(*quantity->names[n], text)) {
            // A domain that named the quantity by this alias names it by its
            // first name, so that the table still reads back as it stands.
            for (int d = 0; d < domains.GetCount(); ++d) {
                Domain* domain = domains[d];
                for (MyString* field : {&domain->effortName, &domain->flowName, &domain->intEffortName,
                                        &domain->intFlowName, &domain->ddtEffortName, &domain->ddtFlowName}) {
                    // Compared without case, although the alias was matched exactly, because a
                    // domain may have found the quantity through any spelling of the alias.
                    if (SameTextNoCase(*field, text)) *field = *quantity->names[0];
                }
            }
            // The array holds pointers to strings the quantity owns, so the string is freed before
            // its slot goes. The text may be that very string and is not used after this.
            delete quantity->names[n];
            quantity->names.RemoveAt(n);
            return;
        }
    }
    for (int d = 0; d < domains.GetCount(); ++d) {
        Domain* domain = domains[d];
        for (Quantity** reference : {&domain->effort, &domain->flow, &domain->intEffort, &domain->intFlow,
                                     &domain->ddtEffort, &domain->ddtFlow}) {
            if (*reference == quantity) *reference = nullptr;
        }
    }
    for (int u = 0; u < units.GetCount(); ++u) {
        // Must run while the quantity still exists, since SetQuantity edits its list. The unit
        // keeps its factor, offset and symbol.
        if (units[u]->quantity == quantity) units[u]->SetQuantity(nullptr);
    }
    const int at = quantities.Find(quantity);
    if (at >= 0) quantities.RemoveAt(at);
    delete quantity;
}

// Separate from Load: reading the units file again leaves both settings as they are.
void QuantitiesAndUnits::ReadSettings() {
    const platform::AppProfile& profile = SimulatorProfile();
    computeOnlyInSI = static_cast<int>(profile.GetProfileInt(L"processing", L"computeOnlyInSI", computeOnlyInSI.load()));
    useNumericPrefixes =
        static_cast<int>(profile.GetProfileInt(L"processing", L"useNumericPrefixes", useNumericPrefixes.load()));
}

int QuantitiesAndUnits::Load(const MessageSink& messages) {
    // A report does not end the load. The entry in question keeps its earlier or default value and
    // reading goes on.
    auto report = [&](const std::wstring& text) {
        if (messages) {
            messages(text);
        } else {
            ::MessageBox(nullptr, text.c_str(), L"Veltra", MB_OK);
        }
    };
    auto reportValue = [&](const wchar_t* format, const std::wstring& value) {
        report(platform::FormatW(format, value.c_str()));
    };
    // A number that does not read keeps what it had and is named with its
    // key, its unit and its text.
    auto reportUnread = [&](const std::wstring& key, const MyString& unit, const std::wstring& value) {
        report(SettingValueError(key + L" of the unit \"" + unit.Text() + L"\"", value));
    };

    // The old entries go before the file is even opened, so pointers taken from the table earlier
    // are invalid after any call of Load, also one that returns 0.
    DeleteAll();
    IniFile file(fileName);
    if (!file.Read()) return 0;
    // The table is named after the file it was read from, found by the
    // search (a bare name is looked for beside the library first), so that
    // saving it replaces that file and not one of the name in the working
    // folder, which the next read would not find first.
    fileName = file.GetReadPath();

    // All domains and quantities are created from the lists before any of their sections is read,
    // so a quantity can refer to a domain and a domain to a quantity without regard to their order
    // in the file.
    ForEachLine(file.FindSection(L"Domains"), [&](const MyString& line) { domains.Add(new Domain(line)); });
    ForEachLine(file.FindSection(L"Quantities"), [&](const MyString& line) { quantities.Add(new Quantity(line)); });

    // Names are looked up through an index of the file's read so far (the
    // first of a name wins, as the searches of the table find it), so a
    // file of many quantities and units loads in time linear in its size.
    std::unordered_map<std::wstring, Domain*> domainByName;
    for (int d = 0; d < domains.GetCount(); ++d)
        for (const MyString* name : {&domains[d]->key, &domains[d]->name})
            domainByName.emplace(platform::FoldCase(std::wstring_view(name->Text())), domains[d]);
    // The text is folded the same way as the keys of the index, which gives the same matches as a
    // search without case. At this point a domain's shown name still equals its identifier, so
    // quantities find their domain by identifier.
    auto findDomain = [&](const MyString& name) -> Domain* {
        auto found = domainByName.find(platform::FoldCase(std::wstring_view(name.Text())));
        return found == domainByName.end() ? nullptr : found->second;
    };

    for (int q = 0; q < quantities.GetCount(); ++q) {
        Quantity* quantity = quantities[q];
        ForEachLine(file.FindSection(quantity->GetMainName()), [&](const MyString& line) {
            std::wstring key, value;
            if (!SplitUnitsFileLine(line, key, value)) return;
            const MyString text(value.c_str());
            if (key == L"alias") {
                // Appended behind the main name, which therefore stays at index 0.
                quantity->names.Add(new MyString(text));
            } else if (key == L"varName") {
                quantity->varName = text;
            } else if (key == L"SIsymbol") {
                quantity->SISymbol = text;
            } else if (key == L"domain") {
                if (Domain* found = findDomain(text)) {
                    quantity->domain = found;
                } else {
                    reportValue(L"Domain \"%ls\" not found when reading Quantities", value);
                }
            } else if (key == L"description") {
                quantity->description = text;
            }
        });
    }

    // Built after the quantities' sections were read, so that it holds the aliases too. Domains
    // and units may name a quantity by any of them.
    std::unordered_map<std::wstring, Quantity*> quantityByName;
    for (int q = 0; q < quantities.GetCount(); ++q)
        for (int n = 0; n < quantities[q]->names.GetCount(); ++n)
            quantityByName.emplace(platform::FoldCase(std::wstring_view(quantities[q]->names[n]->Text())), quantities[q]);
    auto findQuantity = [&](const MyString& name) -> Quantity* {
        auto found = quantityByName.find(platform::FoldCase(std::wstring_view(name.Text())));
        return found == quantityByName.end() ? nullptr : found->second;
    };

    // One row per key of a domain's section: the pointer to fill, the name to keep beside it and
    // the message when the search fails. Member pointers let the same rows serve every domain.
    struct QuantityReference {
        const wchar_t* key;
        Quantity* Domain::*pointer;
        MyString Domain::*name;
        const wchar_t* message;
    };
    static const QuantityReference kReferences[] = {
        {L"effort", &Domain::effort, &Domain::effortName, L"Effort Quantity \"%ls\" not found when reading Domains"},
        {L"flow", &Domain::flow, &Domain::flowName, L"Flow Quantity \"%ls\" not found when reading Domains"},
        {L"inteffort", &Domain::intEffort, &Domain::intEffortName,
         L"Integrated Effort Quantity \"%ls\" not found when reading Domains"},
        {L"intflow", &Domain::intFlow, &Domain::intFlowName,
         L"Integrated Flow Quantity \"%ls\" not found when reading Domains"},
        {L"ddteffort", &Domain::ddtEffort, &Domain::ddtEffortName,
         L"Differentated Effort Quantity \"%ls\" not found when reading Domains"},
        {L"ddtflow", &Domain::ddtFlow, &Domain::ddtFlowName,
         L"Differentiated Flow Quantity \"%ls\" not found when reading Domains"},
    };
    for (int d = 0; d < domains.GetCount(); ++d) {
        Domain* domain = domains[d];
        ForEachLine(file.FindSection(domain->key), [&](const MyString& line) {
            std::wstring key, value;
            if (!SplitUnitsFileLine(line, key, value)) return;
            const MyString text(value.c_str());
            if (key == L"name") {
                domain->name = text;
            } else if (key == L"superdomain") {
                // Searches the table itself, not the index, which lacks the shown names set in
                // this loop. An identifier is found wherever it stands in the list, a shown name
                // once that domain's "name" line has been read.
                Domain* found = FindDomain(text);
                if (!found) {
                    reportValue(L"SuperDomain \"%ls\" not found when reading Domains", value);
                } else if (found == domain) {
                    reportValue(L"Domain \"%ls\" cannot be it's own SuperDomain", value);
                } else {
                    domain->superDomain = found;
                }
            } else if (key == L"color") {
                int r = 0, g = 0, b = 0;
                // An empty value, or one without a leading number, ends in the error message below
                // and leaves the colour unchanged.
                const int read = value.empty() ? 0 : std::swscanf(value.c_str(), L"%d %d %d", &r, &g, &b);
                if (read == 3) {
                    // Packs the parts, keeping the low 8 bits of each: "255 128 0" becomes 255 +
                    // 128 x 256 = 33023.
                    domain->color = (r & 255) | ((g & 255) << 8) | ((b & 255) << 16);
                } else if (read >= 1) {
                    // With fewer than three numbers the first is taken as the packed colour, so
                    // "33023" gives the same colour as "255 128 0".
                    domain->color = r;
                } else {
                    report(L"Error in Read color");
                }
            } else if (key == L"ismechanical") {
                domain->isMechanical = UnitsFileFlag(value);
            } else if (key == L"ispseudo") {
                domain->isPseudo = UnitsFileFlag(value);
            } else if (key == L"description") {
                domain->description = text;
            } else {
                for (const QuantityReference& reference : kReferences) {
                    if (key != reference.key) continue;
                    if (Quantity* found = findQuantity(text)) {
                        domain->*reference.pointer = found;
                        // The name is stored together with the pointer, and just when the quantity
                        // was found. After a load a domain therefore has both or neither.
                        domain->*reference.name = text;
                    } else {
                        reportValue(reference.message, value);
                    }
                }
            }
        });
    }

    const IniFileSection* unitList = file.FindSection(L"Units");
    if (!unitList) return 0;
    ForEachLine(unitList, [&](const MyString& listed) {
        const IniFileSection* section = file.FindSection(listed);
        // A unit that is listed but has no section is left out without a message, unlike a domain
        // or quantity, which exists from its list line alone.
        if (!section) return;
        auto* unit = new Unit(listed, this);
        units.Add(unit);
        ForEachLine(section, [&](const MyString& line) {
            std::wstring key, value;
            if (!SplitUnitsFileLine(line, key, value)) return;
            const MyString text(value.c_str());
            if (key == L"quantity") {
                if (Quantity* found = findQuantity(text)) {
                    // Goes through SetQuantity so that the quantity's list of units is filled as
                    // well. A second "quantity" line moves the unit instead of listing it twice.
                    unit->SetQuantity(found);
                } else {
                    reportValue(L"Quantity \"%ls\" not found when reading Units", value);
                }
            } else if (key == L"symbol") {
                unit->symbol = text;
            } else if (key == L"multiplication") {
                double factor = 0;
                // Read into a local first: an unreadable or zero factor leaves the unit at 1.0, or
                // at what an earlier line gave it.
                if (!ReadUnitsFileValue(value, factor)) {
                    reportUnread(key, listed, value);
                } else if (factor == 0.0) {
                    report(L"Multiplication factor 0.0 found in Quantities and unit file. This is not allowed");
                } else {
                    unit->factor = factor;
                }
            } else if (key == L"offset") {
                double offset = 0;
                if (ReadUnitsFileValue(value, offset))
                    unit->offset = offset;
                else
                    reportUnread(key, listed, value);
            } else if (key == L"prefixAllowed") {
                // A unit without this key keeps 1 and allows prefixes. Once the key is there, any
                // value other than "TRUE" turns them off.
                unit->prefixAllowed = UnitsFileFlag(value);
            } else if (key == L"description") {
                unit->description = text;
            }
        });
    });
    return 1;
}

// ---------------------------------------------------------------------------
// The shared table

namespace {

std::mutex g_sharedUnitsLock;
std::atomic<QuantitiesAndUnits*> g_sharedUnits{nullptr};

}  // namespace

QuantitiesAndUnits& SharedQuantitiesAndUnits() {
    // The quick path once the table exists, without the lock. The acquire pairs with the release
    // store below, so whoever sees the pointer also sees the loaded contents.
    if (QuantitiesAndUnits* table = g_sharedUnits.load(std::memory_order_acquire)) return *table;
    std::lock_guard<std::mutex> hold(g_sharedUnitsLock);
    // Looked at again under the lock, as another thread may have made the table while this one
    // waited. The lock already gives the ordering, so a relaxed read is enough.
    QuantitiesAndUnits* table = g_sharedUnits.load(std::memory_order_relaxed);
    if (!table) {
        table = new QuantitiesAndUnits;
        // A table whose file was not found is shared too, empty, and the file is not looked for
        // again until the table has been released.
        table->Load();
        // Published after the load, so that no caller on the quick path meets a half-filled table.
        g_sharedUnits.store(table, std::memory_order_release);
    }
    return *table;
}

void ReleaseSharedQuantitiesAndUnits() {
    std::lock_guard<std::mutex> hold(g_sharedUnitsLock);
    // The pointer is cleared before the table is deleted. References handed out earlier end here,
    // so their users must be done with them, and with the domains, quantities and units they took
    // from it.
    delete g_sharedUnits.exchange(nullptr);
}
