/*
 * Turns a port's description into declaration text, and into XML and back. Kind, data type and
 * causality are held as plain integers that index the name tables below, so a name's position is
 * its meaning. Writing picks a name by index behind a range check; reading finds the index again
 * through Lookup, with 0 as the fallback.
 */
#include "multibody/ExternalPort.h"

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"

namespace {

constexpr int kKindCount = 16;

// Indexed by PortType in parallel with kKindText: index 6 is "Rotation" in XML and "rotation psi"
// in a declaration. A kind added to one table needs its entry at the same place in the other, and
// kKindCount raised.
constexpr const wchar_t* kKindXml[kKindCount] = {
    L"Signal",        L"IconicDiagram",  L"BondGraph",       L"Power",          L"Mechanical",  L"Translation",
    L"Rotation",      L"Pneumatic",      L"Thermal",         L"Electric",       L"Hydraulic",   L"Magnetic",
    L"PseudoThermal", L"PseudoThermalH", L"PseudoHydraulic", L"PseudoPneumatic",
};

constexpr const wchar_t* kKindText[kKindCount] = {
    L"signal",           L"power psi",           L"power",
    L"power",            L"mechanical psi",      L"translation psi",
    L"rotation psi",     L"pneumatic psi",       L"thermal psi",
    L"electric psi",     L"hydraulic psi",       L"magnetic psi",
    L"pseudothermal psi", L"pseudothermalH psi", L"pseudohydraulic psi",
    L"pseudopneumatic psi",
};

constexpr const wchar_t* kDataTypes[] = {L"real", L"integer", L"boolean", L"string"};

// Index 0 means no causality and has no name; the null entry keeps the named ones at 1 to 4.
constexpr const wchar_t* kCausalityXml[] = {nullptr, L"FixedEffortOut", L"FixedFlowOut", L"PreferredEffortOut",
                                            L"PreferredFlowOut"};

// The trailing space separates the phrase from the port name appended after it. Flow out reads as
// "in" here: "FixedFlowOut" is index 2, which for a port p gives "causality fixed in p;".
constexpr const wchar_t* kCausalityText[] = {nullptr, L"causality fixed out ", L"causality fixed in ",
                                             L"causality preferred out ", L"causality preferred in "};

// The index of the text among the names, ignoring letter case; fallback for
// a missing or empty text and for none.
template <size_t N> int Lookup(const XMLSection* section, const wchar_t* key, const wchar_t* const (&names)[N],
                               int fallback) {
    MyString text;
    if (!GetXmlChildString(section, key, text) || text.IsEmpty()) return fallback;
    for (size_t i = 0; i < N; ++i) {
        // Null entries are skipped before the comparison, so a causality text can match only
        // indices 1 to 4.
        if (names[i] && text.CompareNoCase(names[i]) == 0) return static_cast<int>(i);
    }
    return fallback;
}

} // namespace

void ExternalPort::Assign(const ExternalPort& other) {
    PortType = other.PortType;
    EnumType = other.EnumType;
    PortCausality = other.PortCausality;
    Name.Assign(other.Name);
    IsInput = other.IsInput;
    NrRows = other.NrRows;
    NrColumns = other.NrColumns;
    Quantity.Assign(other.Quantity);
    Unit.Assign(other.Unit);
}

// Not const, because the port's own Quantity and Unit are trimmed on the way. A kind outside the
// table drops only the kind word; direction, name and the rest are still appended.
int ExternalPort::AppendPortType(MyString& text) {
    if (PortType >= 0 && PortType < kKindCount) {
        text.AppendWide(kKindText[PortType]);
        if (PortType == 0 && EnumType >= 0 && EnumType <= 3) {
            text.AppendWide(L" ");
            text.AppendWide(kDataTypes[EnumType]);
        }
    }
    text.AppendWide(IsInput ? L" in " : L" out ");
    text.Append(Name);
    // The product is formed in long long so that large dimensions can't overflow int. A 1 by 1
    // port gets no size.
    if (static_cast<long long>(NrRows) * NrColumns >= 2) {
        MyString size;
        // A column vector is written with its rows alone: 3 by 1 gives " [3]", while 1 by 3 gives
        // " [1,3]".
        if (NrColumns == 1)
            size.Format(L" [%d]", NrRows);
        else
            size.Format(L" [%d,%d]", NrRows, NrColumns);
        text.Append(size);
    }
    Quantity.Trim();
    Unit.Trim();
    if (!Unit.IsEmpty() || !Quantity.IsEmpty()) {
        text.AppendWide(L"{");
        if (!Quantity.IsEmpty()) {
            text.Append(Quantity);
            text.AppendWide(L",");
        }
        text.Append(Unit);
        text.AppendWide(L"}");
    }
    text.AppendWide(L";");
    return 1;
}

// Returns 0 with the text untouched when the port has no causality, 1 when a statement was
// appended.
int ExternalPort::AppendCausality(MyString& text) const {
    if (PortCausality < 1 || PortCausality > 4) return 0;
    text.AppendWide(kCausalityText[PortCausality]);
    text.Append(Name);
    text.AppendWide(L";");
    return 1;
}

void ExternalPort::WriteXML(MyString& out, int& depth) const {
    if (PortType >= 0 && PortType < kKindCount) AppendXmlElement(out, L"PortType", kKindXml[PortType], depth, 0, 1);
    // Index 0 is left out of the XML, and ReadXML turns the missing element back into 0; the same
    // holds for causality.
    if (EnumType >= 1 && EnumType <= 3) AppendXmlElement(out, L"EnumType", kDataTypes[EnumType], depth, 0, 1);
    if (PortCausality >= 1 && PortCausality <= 4)
        AppendXmlElement(out, L"PortCausality", kCausalityXml[PortCausality], depth, 0, 1);
    if (!Name.IsEmpty()) AppendXmlElement(out, L"Name", Name.Text(), depth, 0, 1);
    AppendXmlBoolIntElement(out, L"IsInput", IsInput == 1 ? 1 : 0, depth);
    if (NrRows >= 2) AppendXmlIntElement(out, L"NrRows", NrRows, depth);
    if (NrColumns >= 2) AppendXmlIntElement(out, L"NrColumns", NrColumns, depth);
    if (!Quantity.IsEmpty()) AppendXmlElement(out, L"Quantity", Quantity.Text(), depth, 0, 1);
    if (!Unit.IsEmpty()) AppendXmlElement(out, L"Unit", Unit.Text(), depth, 0, 1);
}

void ExternalPort::ReadXML(const XMLSection* section) {
    if (!section) return;
    // These three are overwritten even when their element is missing or its name unknown: the port
    // then becomes a real signal without causality.
    PortType = Lookup(section, L"PortType", kKindXml, 0);
    EnumType = Lookup(section, L"EnumType", kDataTypes, 0);
    PortCausality = Lookup(section, L"PortCausality", kCausalityXml, 0);
    GetXmlChildString(section, L"Name", Name);
    GetXmlChildBoolInt(section, L"IsInput", IsInput);
    GetXmlChildInt(section, L"NrRows", NrRows);
    GetXmlChildInt(section, L"NrColumns", NrColumns);
    GetXmlChildString(section, L"Quantity", Quantity);
    GetXmlChildString(section, L"Unit", Unit);
}
