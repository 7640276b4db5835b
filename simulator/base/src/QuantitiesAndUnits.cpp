// The built-in units.

#include "base/QuantitiesAndUnits.h"

#include "platform/text.h"

namespace {
struct UnitRow {
    const wchar_t* name;
    const wchar_t* symbol;
    double factor;
    double offset;
    const wchar_t* quantity;
};

const UnitRow kUnits[] = {
    {L"second", L"s", 1.0, 0.0, L"time"},
    {L"millisecond", L"ms", 1e-3, 0.0, L"time"},
    {L"minute", L"min", 60.0, 0.0, L"time"},
    {L"meter", L"m", 1.0, 0.0, L"length"},
    {L"millimeter", L"mm", 1e-3, 0.0, L"length"},
    {L"kilometer", L"km", 1e3, 0.0, L"length"},
    {L"volt", L"V", 1.0, 0.0, L"voltage"},
    {L"ampere", L"A", 1.0, 0.0, L"current"},
    {L"newton", L"N", 1.0, 0.0, L"force"},
    {L"kilogram", L"kg", 1.0, 0.0, L"mass"},
    {L"gram", L"g", 1e-3, 0.0, L"mass"},
    {L"radian", L"rad", 1.0, 0.0, L"angle"},
    {L"degree", L"deg", 0.017453292519943295, 0.0, L"angle"},
    {L"kelvin", L"K", 1.0, 0.0, L"temperature"},
    {L"degree Celsius", L"degC", 1.0, 273.15, L"temperature"},
};

bool SameText(const MyString& a, const MyString& b) {
    const wchar_t* x = a.GetString();
    const wchar_t* y = b.GetString();
    return platform::EqualsNoCase(x ? x : L"", y ? y : L"");
}
}  // namespace

QuantitiesAndUnits::QuantitiesAndUnits() {
    for (const UnitRow& row : kUnits) {
        const Quantity* quantity = nullptr;
        for (const Quantity* known : quantities) {
            if (known->GetName().Compare(MyString(row.quantity)) == 0) quantity = known;
        }
        if (!quantity) {
            quantities.push_back(new Quantity(row.quantity));
            quantity = quantities.back();
        }
        units.push_back(new Unit(row.name, row.symbol, row.factor, row.offset, quantity));
    }
}

QuantitiesAndUnits::~QuantitiesAndUnits() {
    for (Unit* unit : units) delete unit;
    for (Quantity* quantity : quantities) delete quantity;
    for (Domain* domain : domains) delete domain;
}

Unit* QuantitiesAndUnits::FindUnitByName(const MyString& name) const {
    for (Unit* unit : units) {
        if (SameText(unit->GetName(), name)) return unit;
    }
    return nullptr;
}

Unit* QuantitiesAndUnits::FindUnitBySymbol(const MyString& symbol) const {
    for (Unit* unit : units) {
        if (SameText(unit->GetSymbol(), symbol)) return unit;
    }
    return nullptr;
}

// ---- The entries in table order ----

namespace {
template <class T> const T* EntryAt(const std::vector<T*>& entries, int position) {
    return position >= 0 && position < static_cast<int>(entries.size()) ? entries[position] : nullptr;
}

}  // namespace

void QuantitiesAndUnits::AddDomain(Domain* domain) {
    if (domain) domains.push_back(domain);
}

void QuantitiesAndUnits::AddQuantity(Quantity* quantity) {
    if (quantity) quantities.push_back(quantity);
}

void QuantitiesAndUnits::AddUnit(Unit* unit) {
    if (unit) units.push_back(unit);
}

int QuantitiesAndUnits::GetDomainCount() const { return static_cast<int>(domains.size()); }
int QuantitiesAndUnits::GetQuantityCount() const { return static_cast<int>(quantities.size()); }
int QuantitiesAndUnits::GetUnitCount() const { return static_cast<int>(units.size()); }
const Domain* QuantitiesAndUnits::GetDomain(int position) const { return EntryAt(domains, position); }
const Quantity* QuantitiesAndUnits::GetQuantity(int position) const { return EntryAt(quantities, position); }
const Unit* QuantitiesAndUnits::GetUnit(int position) const { return EntryAt(units, position); }

QuantitiesAndUnits& SharedQuantitiesAndUnits() {
    static QuantitiesAndUnits* table = new QuantitiesAndUnits;
    return *table;
}
