// The units file writer: the table as the sections and keys its reader takes,
// with the file's comment blocks, in UTF-8 with CR LF lines.

#include <string>

#include "base/QuantitiesAndUnits.h"
#include "foundation/PathHelpers.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// The address the file's header asks comments to be sent to.
constexpr const char* kUnitsFileSupportAddress = "support@veltra.example";

constexpr const char* kHeaderBlock =
    ";================================================================================\n"
    "; Veltra list of domains, quantities and units \n"
    ";\n"
    "; Remember to make a copy of original before changing this file\n";

constexpr const char* kDomainDeclarationsBlock =
    ";=============================== DOMAIN Declarations ============================\n"
    "; \n"
    "; This is a list of all domains that are defined, they are specified later.\n"
    ";\n";

constexpr const char* kQuantityDeclarationsBlock =
    ";================================ QUANTITY Declarations =========================\n"
    "; \n"
    "; This is a list of all quantities that are defined, they are specified later.\n"
    "; Effort and Flow are specific Veltra quantities that are used for both\n"
    "; iconic diagrams and bond graphs.\n"
    ";\n";

constexpr const char* kUnitDeclarationsBlock =
    ";================================ UNIT Declarations =============================\n"
    ";\n"
    "; This is a list of all units that are defined, they are specified later. \n"
    ";\n";

constexpr const char* kDomainSpecificationsBlock =
    ";============================ DOMAIN Specifications =============================\n"
    ";\n"
    "; Each listed domain is a power domain and refers to an effort and flow quantity. \n"
    "; The variable names of these quantities are used to create the port variables.\n"
    "; Normally, effort * flow results in power {W}. If this is not the case, the\n"
    "; domain is called a pseudo domain to indicate this. Use Pseudo* as naming\n"
    "; convention (like PseudoThermal).\n"
    ";\n"
    "; A domain can have a super domain, inheriting domain quantities.\n"
    ";\n"
    "; The ismechanical boolean (default=FALSE) is used to correct the problem of\n"
    "; across and through variables in mechanical domains in iconic diagrams \n"
    "; (with regard to the effort and flow variables). Have a look at bondgraph \n"
    "; methodology to get the idea.\n"
    ";\n"
    "; The domain color is specified as RGB integer value (00RRGGBB as 4 byte decimal)\n"
    "; or as three separate integer values (R G and B)\n"
    ";\n"
    "; How add your own domain:\n"
    "; \n"
    "; 1. Add a domain to the domain declarations above\n"
    "; 2. Specify the domain below\n"
    "; 3. Add effort and flow quantities when necessary (see quantity section below)\n"
    "; 4. Add their units as well when necessary (see unit section below)\n"
    "; 5. Restart Veltra to re-read this file\n"
    ";\n";

constexpr const char* kQuantitySpecificationsBlock =
    ";========================== QUANTITY Specifications =============================\n"
    ";\n"
    "; A quantity can have an alias name. This alias name will appear in the quantity\n"
    "; list of Veltra and automatically refers to the same units.\n"
    ";\n"
    "; A quantity can have a variable name. This variable name is used for the \n"
    "; creation of port variables (port1.omega , port1.T etc).\n"
    "; before changing variable names, remember that the name might be used inside\n"
    "; equation submodels already and changing it might cause processing warnings.\n"
    ";\n"
    "; A quantity can have a SI symbol. It ONLY consist of base-unit symbols.\n"
    "; The SI symbol will be used for extensive checking of expressions in the future.\n"
    "; There is no need to specify the SI symbol if it corresponds to the default unit\n"
    "; symbol anyway (eg Electric Current {A}, Length {m}). When the SI symbol is \n"
    "; specified, please use the same unit equation structure as below that simplifies\n"
    "; the parsing process.\n"
    ";\n"
    "; How add your own quantity:\n"
    "; \n"
    "; 1. Add a quantity to the quantity declarations above\n"
    "; 2. Specify the quantity below\n"
    "; 3. Add possible units your quantity might have (see unit section below)\n"
    "; 4. Restart Veltra to re-read this file\n"
    ";\n";

constexpr const char* kUnitSpecificationsBlock =
    ";========================== UNIT Specifications =================================\n"
    ";\n"
    "; Each unit must refer to a quantity, only one quantity is allowed for each unit.\n"
    ";\n"
    "; A unit has its own symbol. This symbol is shown in the editor and simulator of\n"
    "; Veltra after the variable name. \n"
    ";\n"
    "; A unit can have a prefixAllowed boolean (default=TRUE) that indicates if\n"
    "; engineering prefixes are sensible for this unit. For the unit meter {m},\n"
    "; 2e-3 {m} is correctly translated into 2 {mm}. In inches this would be rather\n"
    "; strange, the boolean allows to prevent displaying prefixes for this unit.\n"
    "; \n"
    "; A unit can have a multiplication factor (default=1). This is often the case \n"
    "; for non-SI units. The factor defines how much 1 unit is in original base units\n"
    "; for the specified quantity. The unit inch (in) has a multiplication factor of\n"
    "; 25.4e-3, since 1 {in} == 25.4e-3 {m}, and {m} is the base unit for quantity\n"
    "; length. This allows Veltra to automatically convert units into SI units, and\n"
    "; to represent variables in non-SI units as well.\n"
    ";\n"
    "; How add your own unit:\n"
    "; \n"
    "; 1. Identify the quantity first. Add one if it does not exist\n"
    "; 2. Add a unit to the unit declarations above\n"
    "; 3. Specify the unit below\n"
    "; 4. Restart Veltra to re-read this file\n"
    ";\n";

constexpr const char* kLineEnd = "\r\n";

void WriteLine(std::string& out, const MyString& text) {
    platform::AppendWideAsUtf8(out, text.Text());
    out += kLineEnd;
}

void WriteEmptyLine(std::string& out) { out += kLineEnd; }

// A comment block: its lines with the file's line ends, then an empty line.
void WriteBlock(std::string& out, const char* block) {
    for (const char* c = block; *c; ++c) {
        if (*c == '\n') {
            out += kLineEnd;
        } else {
            out += *c;
        }
    }
    out += kLineEnd;
}

void WriteEntryIfSet(std::string& out, const wchar_t* key, const MyString& value) {
    if (!value.IsEmpty()) WriteIniEntry(out, key, value);
}

void WriteDomain(std::string& out, const Domain& domain) {
    WriteIniSection(out, domain.GetKey());
    MyString name;
    domain.GetName(name);
    if (std::wstring_view(name.Text()) != std::wstring_view(domain.GetKey().Text())) WriteIniEntry(out, L"name", name);
    if (const Domain* super = domain.GetSuperDomain()) {
        // The super domain's key: it finds that domain whatever the order of
        // the entries that rename domains.
        WriteIniEntry(out, L"superdomain", super->GetKey());
    }
    const int color = domain.GetColor();
    WriteIniEntry(out, L"color",
                  platform::FormatW(L"%d %d %d", color & 255, (color >> 8) & 255, (color >> 16) & 255).c_str());
    if (domain.GetIsMechanical()) WriteIniEntry(out, L"ismechanical", L"TRUE");
    if (domain.GetIsPseudo()) WriteIniEntry(out, L"ispseudo", L"TRUE");
    struct Reference {
        const wchar_t* key;
        Quantity* (Domain::*pointer)() const;
        void (Domain::*name)(MyString&) const;
    };
    static const Reference kReferences[] = {
        {L"effort", &Domain::GetEffort, &Domain::GetEffortName},
        {L"flow", &Domain::GetFlow, &Domain::GetFlowName},
        {L"inteffort", &Domain::GetIntEffort, &Domain::GetIntEffortName},
        {L"intflow", &Domain::GetIntFlow, &Domain::GetIntFlowName},
        {L"ddteffort", &Domain::GetDdtEffort, &Domain::GetDdtEffortName},
        {L"ddtflow", &Domain::GetDdtFlow, &Domain::GetDdtFlowName},
    };
    for (const Reference& reference : kReferences) {
        if (!(domain.*reference.pointer)()) continue;
        MyString stored;
        (domain.*reference.name)(stored);
        // A reference whose name was cleared (the blank entry chosen in the
        // editor) is none: "effort=" would find no quantity when read.
        if (stored.IsEmpty()) continue;
        WriteIniEntry(out, reference.key, stored);
    }
    WriteEntryIfSet(out, L"description", domain.GetDescription());
    WriteEmptyLine(out);
}

void WriteQuantity(std::string& out, const Quantity& quantity) {
    WriteIniSection(out, quantity.GetMainName());
    const MyArray<MyString*>& names = quantity.GetNames();
    for (int n = 1; n < names.GetCount(); ++n) WriteIniEntry(out, L"alias", *names[n]);
    MyString text;
    quantity.GetVarName(text);
    WriteEntryIfSet(out, L"varName", text);
    quantity.GetSISymbol(text);
    WriteEntryIfSet(out, L"SIsymbol", text);
    // The domain is written too, so that a save keeps it.
    if (const Domain* domain = quantity.GetDomain()) WriteIniEntry(out, L"domain", domain->GetKey());
    WriteEntryIfSet(out, L"description", quantity.GetDescription());
    WriteEmptyLine(out);
}

void WriteUnit(std::string& out, const Unit& unit) {
    WriteIniSection(out, unit.GetName());
    if (const Quantity* quantity = unit.GetQuantity()) WriteIniEntry(out, L"quantity", quantity->GetMainName());
    WriteEntryIfSet(out, L"symbol", unit.GetSymbol());
    // Numbers as "%.15lg" writes them, with the one or two digits more that
    // a factor such as pi / 180 needs to read back as itself.
    if (unit.GetFactor() != 1.0) WriteIniEntry(out, L"multiplication", platform::FormatRoundTripW(unit.GetFactor()).c_str());
    // Only units whose zero is not the SI unit's carry an offset.
    if (unit.GetOffset() != 0.0) WriteIniEntry(out, L"offset", platform::FormatRoundTripW(unit.GetOffset()).c_str());
    if (!unit.GetPrefixAllowed()) WriteIniEntry(out, L"prefixAllowed", L"FALSE");
    WriteEntryIfSet(out, L"description", unit.GetDescription());
    WriteEmptyLine(out);
}

}  // namespace

void WriteIniSection(std::string& out, const MyString& name) {
    out += '[';
    platform::AppendWideAsUtf8(out, name.Text());
    out += ']';
    out += kLineEnd;
}

void WriteIniEntry(std::string& out, const wchar_t* key, const wchar_t* value) {
    platform::AppendWideAsUtf8(out, key);
    out += '=';
    platform::AppendWideAsUtf8(out, value ? value : L"");
    out += kLineEnd;
}

void WriteIniEntry(std::string& out, const wchar_t* key, const MyString& value) { WriteIniEntry(out, key, value.Text()); }

int QuantitiesAndUnits::Write(const MyString& path) const {
    if (path.IsEmpty()) return 0;
    std::string out;
    WriteBlock(out, (std::string(kHeaderBlock) + "; Please email comments to " + kUnitsFileSupportAddress + "\n;\n").c_str());
    WriteEmptyLine(out);

    WriteBlock(out, kDomainDeclarationsBlock);
    WriteIniSection(out, MyString(L"Domains"));
    for (int d = 0; d < domains.GetCount(); ++d) WriteLine(out, domains[d]->GetKey());
    WriteEmptyLine(out);

    WriteBlock(out, kQuantityDeclarationsBlock);
    WriteIniSection(out, MyString(L"Quantities"));
    for (int q = 0; q < quantities.GetCount(); ++q) WriteLine(out, quantities[q]->GetMainName());
    WriteEmptyLine(out);

    WriteBlock(out, kUnitDeclarationsBlock);
    WriteIniSection(out, MyString(L"Units"));
    for (int u = 0; u < units.GetCount(); ++u) WriteLine(out, units[u]->GetName());
    WriteEmptyLine(out);

    WriteBlock(out, kDomainSpecificationsBlock);
    for (int d = 0; d < domains.GetCount(); ++d) WriteDomain(out, *domains[d]);
    WriteBlock(out, kQuantitySpecificationsBlock);
    for (int q = 0; q < quantities.GetCount(); ++q) WriteQuantity(out, *quantities[q]);
    WriteBlock(out, kUnitSpecificationsBlock);
    for (int u = 0; u < units.GetCount(); ++u) WriteUnit(out, *units[u]);

    return platform::WriteFileAtomic(ToNativePath(path.Text()), out) ? 1 : 0;
}
