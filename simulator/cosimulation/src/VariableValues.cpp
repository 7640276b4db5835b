// Model variables as XML-RPC values.

#include "cosimulation/VariableValues.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "model/Variable.h"
#include "platform/format.h"
#include "platform/text.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"

namespace {

wxString DottedName(Variable& variable) { return wxString(DottedVariableName(variable)); }

// A real value that no XML-RPC double can carry (an infinity or a NaN)
// travels as its "%g" text.
bool IsSentAsText(double x) { return !(x > -DBL_MAX && x < DBL_MAX); }

// Whether a variable whose values go as doubles holds such a value among
// its rows x columns.
bool HoldsValueSentAsText(Variable& variable) {
    const int type = variable.GetArithmeticType();
    if (type == kArithmeticString || type == kArithmeticInteger || type == kArithmeticBoolean) return false;
    for (int r = 0; r < variable.rows; ++r) {
        for (int c = 0; c < variable.columns; ++c) {
            if (IsSentAsText(variable.GetElementValue(r, c))) return true;
        }
    }
    return false;
}

bool AppendValue(Variable& variable, int row, int column, xrlArray& values, bool asText = false) {
    if (variable.GetArithmeticType() == kArithmeticString) {
        const char* text = variable.GetText(row, column);
        return values.AddString(wxString(platform::Utf8ToWide(text ? text : "")));
    }
    const double x = variable.GetElementValue(row, column);
    switch (variable.GetArithmeticType()) {
        case kArithmeticInteger: {
            // Truncated toward zero, within the range of an int.
            const double whole = std::trunc(x);
            const int number = whole >= INT_MAX ? INT_MAX : whole <= INT_MIN ? INT_MIN : std::isnan(whole) ? 0 : (int)whole;
            return values.AddInteger(number);
        }
        case kArithmeticBoolean:
            return values.AddInteger(x != 0.0 ? 1 : 0);
        default:
            if (IsSentAsText(x)) return values.AddString(wxString(platform::FormatW(L"%g", x)));
            // Beside such a text a finite value is text too, with the digits
            // its double would have had: the elements of an array are of one
            // kind.
            if (asText) return values.AddString(wxString(platform::FormatRoundTripW(x)));
            return values.AddDouble(x);
    }
}

// The whole variable's values as doubles in the display unit. The slots of
// a text variable hold the addresses of its texts, which are no values (nor
// anything a client should learn): each is a NaN.
bool AppendDoubles(const Variable& variable, xrlArray& values) {
    const bool text = variable.GetArithmeticType() == kArithmeticString;
    for (int r = 0; r < variable.rows; ++r) {
        for (int c = 0; c < variable.columns; ++c) {
            const double value = text ? std::numeric_limits<double>::quiet_NaN() : variable.GetElementValue(r, c);
            if (!values.AddDouble(value)) return false;
        }
    }
    return true;
}

bool WriteVariableList(const std::vector<Variable*>& variables, xrlArray* list, bool withValues) {
    if (!list) return false;
    for (Variable* variable : variables) {
        if (!variable) continue;
        xrlStruct* entry = list->AddStruct();
        if (!entry) continue;
        if (!entry->SetString(wxString(L"name"), DottedName(*variable))) return false;
        xrlArray* size = entry->GetArrayPtr(wxString(L"size"));
        if (!size) return false;
        AppendVariableSize(*variable, size);
        if (!withValues) continue;
        xrlArray* value = entry->GetArrayPtr(wxString(L"value"));
        if (!value || !AppendDoubles(*variable, *value)) return false;
    }
    return true;
}

// Entry `at` of an array of doubles, ints or booleans as a double.
bool NumberAt(xrlArray& values, int at, double& number) {
    switch (values.GetType()) {
    case XRL_TYPE_DOUBLE:
        return values.GetDouble(at, &number);
    case XRL_TYPE_INT: {
        int whole = 0;
        if (!values.GetInteger(at, &whole)) return false;
        number = whole;
        return true;
    }
    case XRL_TYPE_BOOLEAN: {
        bool flag = false;
        if (!values.GetBoolean(at, &flag)) return false;
        number = flag ? 1.0 : 0.0;
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::wstring DottedVariableName(Variable& variable) {
    MyString name;
    variable.GetName(name, 0);
    std::wstring text = name.Text();
    for (wchar_t& c : text) {
        if (c == L'\\') c = L'.';
    }
    return text;
}

int AppendVariableSize(const Variable& variable, xrlArray* size) {
    if (!size) return 1;
    const long long count = (long long)variable.rows * variable.columns * variable.depth;
    if (count <= 0) return 0;
    if (count == 1) return size->AddInteger(1) ? 0 : 1;
    if (!size->AddInteger(variable.rows)) return 1;
    if ((variable.columns > 1 || variable.depth > 1) && !size->AddInteger(variable.columns)) return 2;
    if (variable.depth > 1 && !size->AddInteger(variable.depth)) return 3;
    return 0;
}

bool AppendVariableValues(Variable* variable, int row, int column, xrlArray* values) {
    if (!variable || !values) return false;
    if (row >= 0 && column >= 0) return AppendValue(*variable, row, column, *values);
    const bool asText = HoldsValueSentAsText(*variable);
    for (int r = 0; r < variable->rows; ++r) {
        for (int c = 0; c < variable->columns; ++c) {
            if (!AppendValue(*variable, r, c, *values, asText)) return false;
        }
    }
    return true;
}

bool SetVariableFromValues(xrlArray* values, xrlArray* size, Variable* variable, int row, int column) {
    if (!values || !variable) return false;
    const long long count = values->GetSize();
    std::vector<int> dimensions;
    if (size) {
        long long product = 1;
        for (int i = 0; i < size->GetSize(); ++i) {
            int n = 0;
            if (!size->GetInteger(i, &n)) return false;
            dimensions.push_back(n);
            // A negative entry, or a product already beyond the values'
            // count, can describe no values.
            product = product < 0 || n < 0 || product > count ? -1 : product * n;
        }
        if (product != count) return false;
    }
    if (row >= 0) {
        if (column < 0 || row >= variable->rows || column >= variable->columns || count != 1) return false;
        return SetVariableElementFromValues(variable, values, row * variable->columns + column);
    }
    if (size) {
        if (dimensions.empty()) return false;
        const int columns = dimensions.size() > 1 ? dimensions[1] : 1;
        if (dimensions[0] != variable->rows || columns != variable->columns) return false;
    }
    const int slots = variable->GetSize();
    if (count != slots) return false;
    for (int i = 0; i < slots; ++i) {
        if (!SetVariableElementFromValues(variable, values, i)) return false;
    }
    return true;
}

bool SetVariableElementFromValues(Variable* variable, xrlArray* values, int index) {
    if (!variable || !values || !variable->GetValueStorage() || index < 0 || index >= variable->GetSize()) return false;
    const int at = values->GetSize() == 1 ? 0 : index;
    const int row = index / variable->columns, column = index % variable->columns;
    const bool text = variable->GetArithmeticType() == kArithmeticString;
    double* slot = variable->GetValuePointer(row, column);
    switch (values->GetType()) {
        case XRL_TYPE_STRING: {
            const wchar_t* given = values->GetStringPtr(at);
            if (!text || !given) return false;
            return variable->SetText(row, column, platform::WideToUtf8(given).c_str()) != 0;
        }
        case XRL_TYPE_DOUBLE:
        case XRL_TYPE_INT:
        case XRL_TYPE_BOOLEAN: {
            // Every number is a value in the display unit, whatever its
            // XML-RPC type. A number would take the place of a string slot's
            // text block.
            double value = 0.0;
            if (text || !NumberAt(*values, at, value)) return false;
            // An integer variable holds whole numbers, as it is read back.
            if (variable->GetArithmeticType() == kArithmeticInteger) value = std::trunc(value);
            *slot = variable->FromDisplay(value);
            return true;
        }
        default:
            return false;
    }
}

bool ValuesHoldNoFiniteNumber(xrlArray* values) {
    if (!values || values->GetType() != XRL_TYPE_DOUBLE) return false;
    for (int i = 0; i < values->GetSize(); ++i) {
        double value = 0.0;
        if (values->GetDouble(i, &value) && !std::isfinite(value)) return true;
    }
    return false;
}

bool WriteVariableValueStruct(Variable* variable, xrlStruct* entry) {
    if (!variable || !entry) return false;
    xrlArray* size = entry->GetArrayPtr(wxString(L"size"));
    xrlArray* value = entry->GetArrayPtr(wxString(L"value"));
    if (!size || !value) return false;
    AppendVariableSize(*variable, size);
    AppendDoubles(*variable, *value);
    return true;
}

bool WriteVariableNamesAndSizes(const std::vector<Variable*>& variables, xrlArray* list) {
    return WriteVariableList(variables, list, false);
}

bool WriteVariablesWithValues(const std::vector<Variable*>& variables, xrlArray* list) {
    return WriteVariableList(variables, list, true);
}
