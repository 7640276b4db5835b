// The built-in units.

#include "base/QuantitiesAndUnits.h"

#include "platform/text.h"

namespace {
struct UnitRow {
    const wchar_t* name;
    const wchar_t* symbol;
    double factor;
    double offset;
};

const UnitRow kUnits[] = {
    {L"second", L"s", 1.0, 0.0},         {L"millisecond", L"ms", 1e-3, 0.0}, {L"minute", L"min", 60.0, 0.0},
    {L"meter", L"m", 1.0, 0.0},          {L"millimeter", L"mm", 1e-3, 0.0},  {L"kilometer", L"km", 1e3, 0.0},
    {L"volt", L"V", 1.0, 0.0},           {L"ampere", L"A", 1.0, 0.0},        {L"newton", L"N", 1.0, 0.0},
    {L"kilogram", L"kg", 1.0, 0.0},      {L"gram", L"g", 1e-3, 0.0},         {L"radian", L"rad", 1.0, 0.0},
    {L"degree", L"deg", 0.017453292519943295, 0.0}, {L"kelvin", L"K", 1.0, 0.0},
    {L"degree Celsius", L"degC", 1.0, 273.15},
};

bool SameText(const MyString& a, const MyString& b) {
    const wchar_t* x = a.GetString();
    const wchar_t* y = b.GetString();
    return platform::EqualsNoCase(x ? x : L"", y ? y : L"");
}
}  // namespace

QuantitiesAndUnits::QuantitiesAndUnits() {
    for (const UnitRow& row : kUnits) units.push_back(new Unit(row.name, row.symbol, row.factor, row.offset));
}

QuantitiesAndUnits::~QuantitiesAndUnits() {
    for (Unit* unit : units) delete unit;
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

QuantitiesAndUnits& SharedQuantitiesAndUnits() {
    static QuantitiesAndUnits* table = new QuantitiesAndUnits;
    return *table;
}
