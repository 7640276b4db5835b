// Domains, quantities and units shared by all models: a unit has a name, a
// symbol and the factor and offset that turn its values into SI values
// (SI value = value x factor + offset), and the quantity it measures.
//
// The table holds the units of the library's built-in set; it is created by
// the first user and shared by all, and only read afterwards.
#pragma once

#include <vector>

#include "foundation/MyString.h"
#include "platform/export.h"

class VELTRA_EXPORT Quantity {
public:
    explicit Quantity(const wchar_t* name) : name(name) {}
    const MyString& GetName() const { return name; }

private:
    MyString name;
};

class VELTRA_EXPORT Unit {
public:
    Unit(const wchar_t* name, const wchar_t* symbol, double factor, double offset = 0.0,
         const Quantity* quantity = nullptr)
        : name(name), symbol(symbol), factor(factor), offset(offset), quantity(quantity) {}

    const MyString& GetName() const { return name; }
    const MyString& GetSymbol() const { return symbol; }
    double GetFactor() const { return factor; }
    double GetOffset() const { return offset; }
    // The quantity the unit measures; null for none.
    const Quantity* GetQuantity() const { return quantity; }
    // Its name; empty without a quantity.
    MyString GetQuantityName() const { return quantity ? quantity->GetName() : MyString(); }

private:
    MyString name;
    MyString symbol;
    double factor;
    double offset;
    const Quantity* quantity;
};

class VELTRA_EXPORT QuantitiesAndUnits {
public:
    QuantitiesAndUnits();
    ~QuantitiesAndUnits();
    QuantitiesAndUnits(const QuantitiesAndUnits&) = delete;
    QuantitiesAndUnits& operator=(const QuantitiesAndUnits&) = delete;

    // The unit of a name, or of a symbol; both compared without case. Null
    // when there is none.
    Unit* FindUnitByName(const MyString& name) const;
    Unit* FindUnitBySymbol(const MyString& symbol) const;
    // Whether stored values are SI values (1) or values in their variable's
    // unit (0).
    int GetComputeOnlyInSI() const { return computeOnlyInSI; }
    void SetComputeOnlyInSI(int value) { computeOnlyInSI = value; }

private:
    std::vector<Quantity*> quantities;
    std::vector<Unit*> units;
    int computeOnlyInSI = 0;
};

// The table shared by all models (created on first use).
VELTRA_EXPORT QuantitiesAndUnits& SharedQuantitiesAndUnits();
