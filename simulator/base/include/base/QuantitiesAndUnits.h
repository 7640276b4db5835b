// The physical domains, quantities and units shared by all models, read from
// "QuantitiesAndUnits.ini" (the file as named, else beside the library, else
// in the installation folder; the library ships one beside itself).
//
// A unit's factor and offset turn its values into SI values (SI value =
// value x factor + offset; the offset is 0 but for units whose zero is not
// the SI unit's, as degrees Celsius: factor 1, offset 273.15). A difference
// of two values (a span, a deviation) converts by the factor alone. The
// table owns every domain, quantity and unit; the pointers
// between them refer without owning. It is loaded once per process, at its
// first use, and only read afterwards, apart from the two profile settings.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/UnitConversion.h"
#include "platform/export.h"

class Domain;
class Quantity;
class Unit;
class QuantitiesAndUnits;

// What the three kinds share: a word of user data and the name rules.
class VELTRA_EXPORT DQUParent {
public:
    static constexpr int kDomainKind = 1;
    static constexpr int kQuantityKind = 2;
    static constexpr int kUnitKind = 3;

    explicit DQUParent(int kind) : kind(kind) {}
    virtual ~DQUParent();
    virtual int GetTag() const { return tag; }
    virtual void SetTag(int value) { tag = value; }
    // Gives the object the new name; 1.
    virtual int Rename(const MyString& oldName, const MyString& newName);
    virtual int SetName(const MyString& name) = 0;
    // 1 when the object answers to the name (compared without case).
    virtual int HasName(const MyString& name) const = 0;
    virtual void QuantityRenamed(const MyString& oldName, const MyString& newName);
    virtual void ResolveReferences(const QuantitiesAndUnits& table);
    int GetKind() const { return kind; }

protected:
    int tag = 0;
    int kind;
};

class VELTRA_EXPORT Domain : public DQUParent {
public:
    explicit Domain(const MyString& identifier) : DQUParent(kDomainKind), name(identifier), key(identifier) {}

    int SetName(const MyString& value) override;
    // The identifier first, then the shown name.
    int HasName(const MyString& value) const override;
    // Each of the six quantity names equal to the old one exactly becomes the new one.
    void QuantityRenamed(const MyString& oldName, const MyString& newName) override;
    // Points each of the six references at the quantity its name finds, when
    // the first object of the table (domains, quantities, then units) to
    // answer to that name is a quantity.
    void ResolveReferences(const QuantitiesAndUnits& table) override;

    void GetName(MyString& out) const { out = name; }
    const MyString& GetKey() const { return key; }
    void GetEffortName(MyString& out) const { out = effortName; }
    void GetFlowName(MyString& out) const { out = flowName; }
    void GetIntEffortName(MyString& out) const { out = intEffortName; }
    void GetIntFlowName(MyString& out) const { out = intFlowName; }
    void GetDdtEffortName(MyString& out) const { out = ddtEffortName; }
    void GetDdtFlowName(MyString& out) const { out = ddtFlowName; }
    Domain* GetSuperDomain() const { return superDomain; }
    int GetColor() const { return color; }
    int GetIsMechanical() const { return isMechanical; }
    int GetIsPseudo() const { return isPseudo; }
    Quantity* GetEffort() const { return effort; }
    Quantity* GetFlow() const { return flow; }
    Quantity* GetIntEffort() const { return intEffort; }
    Quantity* GetIntFlow() const { return intFlow; }
    Quantity* GetDdtEffort() const { return ddtEffort; }
    Quantity* GetDdtFlow() const { return ddtFlow; }
    const MyString& GetDescription() const { return description; }

    // For the units editor and for tests that build a table by hand; the
    // reader sets the fields itself.
    void SetColor(int value) { color = value; }
    void SetIsMechanical(int value) { isMechanical = value ? 1 : 0; }
    void SetIsPseudo(int value) { isPseudo = value ? 1 : 0; }
    void SetSuperDomain(Domain* value) { superDomain = value; }
    void SetEffortName(const MyString& value) { effortName = value; }
    void SetFlowName(const MyString& value) { flowName = value; }
    void SetIntEffortName(const MyString& value) { intEffortName = value; }
    void SetIntFlowName(const MyString& value) { intFlowName = value; }
    void SetDdtEffortName(const MyString& value) { ddtEffortName = value; }
    void SetDdtFlowName(const MyString& value) { ddtFlowName = value; }
    void SetDescription(const MyString& value) { description = value; }

private:
    friend class QuantitiesAndUnits;
    MyString name;
    MyString key;
    Domain* superDomain = nullptr;
    int color = 0;  // red in bits 0-7, green 8-15, blue 16-23
    int isMechanical = 0;
    int isPseudo = 0;
    Quantity* effort = nullptr;
    Quantity* flow = nullptr;
    Quantity* intEffort = nullptr;
    Quantity* intFlow = nullptr;
    Quantity* ddtEffort = nullptr;
    Quantity* ddtFlow = nullptr;
    MyString effortName, flowName, intEffortName, intFlowName, ddtEffortName, ddtFlowName;
    MyString description;
};

class VELTRA_EXPORT Quantity : public DQUParent {
public:
    explicit Quantity(const MyString& mainName);
    ~Quantity() override;
    Quantity(const Quantity&) = delete;
    Quantity& operator=(const Quantity&) = delete;

    // The first name equal to the old one (without case) becomes the new one;
    // without one the main name does.
    int Rename(const MyString& oldName, const MyString& newName) override;
    // Replaces the main name.
    int SetName(const MyString& value) override;
    // Any of its names.
    int HasName(const MyString& value) const override;

    void GetName(MyString& out) const { out = *names[0]; }
    const MyString& GetMainName() const { return *names[0]; }
    // The main name first, then the aliases.
    const MyArray<MyString*>& GetNames() const { return names; }
    const MyArray<Unit*>& GetUnits() const { return units; }
    void GetVarName(MyString& out) const { out = varName; }
    void GetSISymbol(MyString& out) const { out = SISymbol; }
    Domain* GetDomain() const { return domain; }
    const MyString& GetDescription() const { return description; }

    void AddAlias(const MyString& alias) { names.Add(new MyString(alias)); }
    // The first of its units whose factor is exactly 1.0 and whose offset
    // is 0 (its SI unit); null when none.
    Unit* FindBaseUnit() const;
    void SetDescription(const MyString& value) { description = value; }
    void SetVarName(const MyString& value) { varName = value; }
    void SetSISymbol(const MyString& value) { SISymbol = value; }
    void SetDomain(Domain* value) { domain = value; }

private:
    friend class QuantitiesAndUnits;
    friend class Unit;
    MyArray<MyString*> names;
    MyArray<Unit*> units;
    MyString varName;
    MyString SISymbol;
    Domain* domain = nullptr;
    MyString description;
};

class VELTRA_EXPORT Unit : public DQUParent {
public:
    Unit(const MyString& unitName, QuantitiesAndUnits* owner)
        : DQUParent(kUnitKind), name(unitName), owner(owner) {}
    // Leaves its quantity's list of units.
    ~Unit() override;
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    int SetName(const MyString& value) override;
    int HasName(const MyString& value) const override;

    const MyString& GetName() const { return name; }
    void GetName(MyString& out) const { out = name; }
    const MyString& GetSymbol() const { return symbol; }
    void GetSymbol(MyString& out) const { out = symbol; }
    Quantity* GetQuantity() const { return quantity; }
    // The quantity's main name; empty without a quantity.
    MyString GetQuantityName() const { return quantity ? quantity->GetMainName() : MyString(); }
    double GetFactor() const { return factor; }
    double GetOffset() const { return offset; }
    int GetPrefixAllowed() const { return prefixAllowed; }
    const MyString& GetDescription() const { return description; }
    // The settings of the table that read the unit.
    int GetComputeOnlyInSI() const;
    int GetUseNumericPrefixes() const;

    // Becomes a unit of the quantity (once), leaving the list of the one before.
    void SetQuantity(Quantity* value);
    void SetSymbol(const MyString& value) { symbol = value; }
    // A factor of 0 is refused.
    void SetFactor(double value) {
        if (value != 0.0) factor = value;
    }
    void SetOffset(double value) { offset = value; }
    void SetPrefixAllowed(int value) { prefixAllowed = value ? 1 : 0; }
    void SetDescription(const MyString& value) { description = value; }

private:
    friend class QuantitiesAndUnits;
    Quantity* quantity = nullptr;
    MyString name;
    MyString symbol;
    double factor = 1.0;
    double offset = 0.0;
    int prefixAllowed = 1;
    QuantitiesAndUnits* owner;
    MyString description;
};

class VELTRA_EXPORT QuantitiesAndUnits {
public:
    // The messages of a load; without a sink they go to message boxes
    // captioned "Veltra".
    using MessageSink = std::function<void(const std::wstring&)>;

    explicit QuantitiesAndUnits(const MyString& fileName = MyString(L"QuantitiesAndUnits.ini"));
    // Deletes the units, then the quantities, then the domains, each last to first.
    ~QuantitiesAndUnits();
    QuantitiesAndUnits(const QuantitiesAndUnits&) = delete;
    QuantitiesAndUnits& operator=(const QuantitiesAndUnits&) = delete;

    // Reads the file anew: 1 when it was read and holds a [Units] section,
    // else 0 (a missing file leaves the table empty; without [Units] the
    // domains and quantities stay). The file name becomes the path the
    // file was found at.
    int Load(const MessageSink& messages = MessageSink());
    // The two settings from the library's profile (section "processing"),
    // the current values as defaults.
    void ReadSettings();

    int GetDomainCount() const { return domains.GetCount(); }
    int GetQuantityCount() const { return quantities.GetCount(); }
    int GetUnitCount() const { return units.GetCount(); }
    // Null outside 0 .. count-1.
    Domain* GetDomain(int index) const;
    Quantity* GetQuantity(int index) const;
    Unit* GetUnit(int index) const;
    // The first in file order that answers to the name; null when none.
    Domain* FindDomain(const MyString& name) const;
    Quantity* FindQuantity(const MyString& name) const;
    Unit* FindUnitByName(const MyString& name) const;
    // The first unit whose symbol equals the text without case (an empty
    // text finds the first unit without a symbol); null when none.
    Unit* FindUnitBySymbol(const MyString& symbol) const;

    // Whether stored values are SI values (1) or values in their variable's unit (0).
    int GetComputeOnlyInSI() const { return computeOnlyInSI.load(); }
    void SetComputeOnlyInSI(int value) { computeOnlyInSI.store(value); }
    int GetUseNumericPrefixes() const { return useNumericPrefixes.load(); }
    void SetUseNumericPrefixes(int value) { useNumericPrefixes.store(value); }
    const MyString& GetFileName() const { return fileName; }

    // Appends an entry the table then owns (a table built by hand).
    void AddDomain(Domain* domain);
    void AddQuantity(Quantity* quantity);
    void AddUnit(Unit* unit);

    // The editing operations of the units editor. Each keeps the table
    // whole: no entry refers to one that has left it, and a unit stands in
    // its own quantity's list of units and in no other.
    //
    // The first domain, then quantity, then unit that answers to the name
    // (without case); null when none or for an empty name.
    DQUParent* FindByName(const MyString& name) const;
    // Gives the entry the new name through its own Rename, then renames each
    // domain's quantity names equal to the old text, and those that name a
    // renamed quantity by the old text in another case. 0 (nothing changed)
    // for null, or when another entry answers to the new name first.
    int RenameObject(DQUParent* object, const MyString& oldName, const MyString& newName);
    // Its sub-domains move to the top, its quantities lose their domain;
    // then it is deleted. Null: nothing.
    void RemoveDomain(Domain* domain);
    // Out of every quantity's list of units and the table; then deleted.
    void RemoveUnit(Unit* unit);
    // An alias equal to the text (with case) is removed alone. Otherwise the
    // quantity goes: domains' references to it are cleared (their names
    // stay, so they are not written), its units stay without quantity.
    void RemoveQuantityOrAlias(Quantity* quantity, const MyString& text);

    // Writes the whole table as a units file (UTF-8, CR LF lines), which
    // Load reads back equal. The file is replaced whole or not at all: 1
    // when it was written, 0 (the old file untouched) when it was not.
    int Write(const MyString& path) const;
    int WriteToOwnFile() const { return Write(fileName); }
    void SetFileName(const MyString& value) { fileName = value; }

private:
    void DeleteAll();

    MyString fileName;
    MyArray<Domain*> domains;
    MyArray<Quantity*> quantities;
    MyArray<Unit*> units;
    std::atomic<int> computeOnlyInSI{1};
    std::atomic<int> useNumericPrefixes{1};
};

// The lines of a units file, appended to the file's text: "[name]" and
// "key=value", each ended by CR LF, in UTF-8.
VELTRA_EXPORT void WriteIniSection(std::string& out, const MyString& name);
VELTRA_EXPORT void WriteIniEntry(std::string& out, const wchar_t* key, const MyString& value);
VELTRA_EXPORT void WriteIniEntry(std::string& out, const wchar_t* key, const wchar_t* value);

// The conversion of values of one unit into another (null: the SI unit
// itself).
VELTRA_EXPORT UnitConversion ConversionBetween(const Unit* from, const Unit* to);

// The table shared by all models: made and loaded at its first use
// (thread-safe; other callers wait for the load); after the release the next
// use makes it again.
VELTRA_EXPORT QuantitiesAndUnits& SharedQuantitiesAndUnits();
// Deletes the shared table (nothing when none is made).
VELTRA_EXPORT void ReleaseSharedQuantitiesAndUnits();
