// The tokens of a port declaration and what each sets.
#include "gridding/PortDescription.h"

#include <climits>
#include <string>
#include <string_view>

namespace {

// Domain keywords. The table also begins with "power", which the kind rule
// takes first.
constexpr std::wstring_view kPortDomainWords[] = {
    L"mechanical", L"translation",   L"rotation",       L"pneumatic",      L"thermal",         L"electric",
    L"hydraulic",  L"magnetic",      L"pseudothermal",  L"pseudothermalh", L"pseudohydraulic", L"pseudopneumatic"};
// Restriction keywords. The table also holds "in" and "out", which the
// orientation rule takes first.
constexpr std::wstring_view kPortRestrictionWords[] = {
    L"outin",  L"inout",         L"port_restriction", L"one_across_out", L"one_in", L"one_out",
    L"one_across_in", L"max_one_across_out", L"max_one_across_in", L"equal", L"not_equal", L"none"};

template <size_t N>
bool IsPortTableWord(const std::wstring_view (&table)[N], std::wstring_view token) {
    for (std::wstring_view word : table) {
        if (word == token) return true;
    }
    return false;
}

bool IsPortScanSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

// Reads an integer as "%d" does (white space, a sign, digits) from `at`;
// false when there is none or it does not fit an int.
bool ReadPortInteger(std::wstring_view text, size_t& at, int& value) {
    size_t i = at;
    while (i < text.size() && IsPortScanSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    if (i >= text.size() || text[i] < L'0' || text[i] > L'9') return false;
    long long number = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        number = number * 10 + (text[i] - L'0');
        if (number > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) number = -number;
    if (number < INT_MIN || number > INT_MAX) return false;
    value = static_cast<int>(number);
    at = i;
    return true;
}

// "[r,c...": rows r and columns c; "[n...": rows n and one column; anything
// else is ignored.
void ApplyPortDimension(PortDescription& port, std::wstring_view token) {
    size_t at = 1;
    int rows = 0;
    if (!ReadPortInteger(token, at, rows)) return;
    int columns = 0;
    size_t after = at + 1;
    if (at < token.size() && token[at] == L',' && ReadPortInteger(token, after, columns)) {
        port.rows = rows;
        port.columns = columns;
        return;
    }
    port.rows = rows;
    port.columns = 1;
}

// "{quantity,unit}" or "{unit}"; a closing brace may be missing. Nothing
// between the braces: ignored.
void ApplyPortQuantity(PortDescription& port, std::wstring_view token) {
    std::wstring_view inside = token.substr(1);
    if (inside.empty() || inside.front() == L'}') return;
    const size_t comma = inside.find(L',');
    if (comma != std::wstring_view::npos) {
        std::wstring_view unit = inside.substr(comma + 1);
        unit = unit.substr(0, unit.find(L'}'));
        port.quantity.AssignWide(std::wstring(inside.substr(0, comma)).c_str());
        port.unit.AssignWide(std::wstring(unit).c_str());
        return;
    }
    port.unit.AssignWide(std::wstring(inside.substr(0, inside.find(L'}'))).c_str());
}

}  // namespace

void ApplyPortToken(PortDescription& port, const MyString& token) {
    using namespace std::string_view_literals;
    const std::wstring_view t(token.Text());
    if (t == L"real"sv) {
        port.type = kPortReal;
    } else if (t == L"integer"sv) {
        port.type = kPortInteger;
    } else if (t == L"boolean"sv) {
        port.type = kPortBoolean;
    } else if (t == L"string"sv) {
        port.type = kPortString;
    } else if (t == L"signal"sv) {
        port.kind = kPortSignal;
    } else if (t == L"power"sv) {
        port.kind = kPortPower;
    } else if (t == L"in"sv) {
        port.orientation = kPortIn;
    } else if (t == L"out"sv) {
        port.orientation = kPortOut;
    } else if (t == L"duplicatable"sv || t == L"knot"sv) {
        // ignored
    } else if (t == L"psi"sv || t == L"ipm"sv) {
        port.kind = kPortPsi;
    } else if (t == L"delta"sv) {
        port.kind = kPortDelta;
    } else if (t == L"symmetric"sv) {
        // ignored
    } else if (IsPortTableWord(kPortDomainWords, t)) {
        port.domain.AssignWide(token.Text());
    } else if (IsPortTableWord(kPortRestrictionWords, t)) {
        port.restriction.AssignWide(token.Text());
    } else if (!t.empty() && t.front() == L'[') {
        ApplyPortDimension(port, t);
    } else if (!t.empty() && t.front() == L'{') {
        ApplyPortQuantity(port, t);
    } else {
        port.name.AssignWide(token.Text());
    }
}
