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

    // ---- The entry as the table lists it ----
    // Further names of the quantity, after its name.
    const std::vector<MyString>& GetAliases() const { return aliases; }
    void AddAlias(const MyString& alias) { aliases.push_back(alias); }
    // The name variables of the quantity take ("varName").
    const MyString& GetVariableName() const { return variableName; }
    void SetVariableName(const MyString& text) { variableName = text; }
    // The name of its domain; empty for none.
    const MyString& GetDomainName() const { return domainName; }
    void SetDomainName(const MyString& text) { domainName = text; }
    const MyString& GetSISymbol() const { return siSymbol; }
    void SetSISymbol(const MyString& text) { siSymbol = text; }

private:
    MyString name;
    std::vector<MyString> aliases;
    MyString variableName;
    MyString domainName;
    MyString siSymbol;
};

// A physical domain: its place below a super domain, its colour, and the
// names of the quantities its connections carry.
class VELTRA_EXPORT Domain {
public:
    explicit Domain(const wchar_t* name) : name(name) {}
    const MyString& GetName() const { return name; }

    MyString superDomain;  // empty for none
    int colour = 0;        // red, green and blue in the low, middle and high byte
    int mechanical = 0;
    int pseudo = 0;
    MyString effort;
    MyString flow;
    MyString differentiatedEffort;
    MyString differentiatedFlow;
    MyString integratedEffort;
    MyString integratedFlow;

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
    // Whether the unit takes SI prefixes (1 or 0).
    int GetPrefixAllowed() const { return prefixAllowed; }
    void SetPrefixAllowed(int allowed) { prefixAllowed = allowed ? 1 : 0; }

private:
    MyString name;
    MyString symbol;
    double factor;
    double offset;
    const Quantity* quantity;
    int prefixAllowed = 0;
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

    // ---- The entries in table order ----
    // The table owns what is added to it; entries are added while it is
    // built, before models share it. Positions count from 0; a position
    // outside the table gives null.
    void AddDomain(Domain* domain);
    void AddQuantity(Quantity* quantity);
    void AddUnit(Unit* unit);
    int GetDomainCount() const;
    int GetQuantityCount() const;
    int GetUnitCount() const;
    const Domain* GetDomain(int position) const;
    const Quantity* GetQuantity(int position) const;
    const Unit* GetUnit(int position) const;

private:
    std::vector<Quantity*> quantities;
    std::vector<Unit*> units;
    int computeOnlyInSI = 0;
    std::vector<Domain*> domains;
};

// The table shared by all models (created on first use).
VELTRA_EXPORT QuantitiesAndUnits& SharedQuantitiesAndUnits();
