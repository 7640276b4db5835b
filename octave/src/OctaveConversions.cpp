// Conversions between Octave values and XML-RPC values.
#include "OctaveConversions.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Pendrel.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"
#include "xmlrpc/xrlType.h"

namespace {

std::string OctaveKind(const octave_value& value) { return value.type_name() + "/" + value.class_name(); }

std::string XrlKind(const wxString& name) { return PendrelTextToOctave(name); }

// A text of Octave as the library's text; one that is not UTF-8 cannot be.
bool OctaveText(const std::string& bytes, wxString* text) { return PendrelTextFromOctave(bytes, text); }

// The field names of a map in sorted byte order.
string_vector SortedKeys(const octave_map& map) {
    string_vector keys = map.keys();
    keys.sort();
    return keys;
}

// The rows and columns of a value seen as a matrix: the later dimensions
// follow the columns, as Octave's matrix_value reshapes an N-d array, so
// every element is sent.
void FlatShape(const dim_vector& dims, octave_idx_type* rows, octave_idx_type* columns) {
    *rows = dims(0);
    *columns = *rows > 0 ? dims.numel() / *rows : 0;
}

void AddStringElement(xrlArray* array, const std::string& text, const std::string& shown) {
    wxString converted;
    if (!OctaveText(text, &converted) || !array->AddString(converted)) {
        PendrelErrorFormat("OctaveMatrixToXrlArray: Could not add string (%s) to xrlArray", shown.c_str());
    }
}

}  // namespace

bool OctaveValueToXRLValue(const octave_value& value, xrlType* destination) {
    const dim_vector dims = value.dims();
    const octave_idx_type rows = dims(0), columns = dims.ndims() > 1 ? dims(1) : 1;
    if (value.is_string()) {
        if (rows > 1) return OctaveMatrixToXrlArray(value, destination);
        wxString text;
        if (!OctaveText(value.string_value(), &text) || !destination->SetString(text)) {
            PendrelError("OctaveValueToXRLValue: Could not set string argument.");
        }
        return true;
    }
    if (value.iscell()) return OctaveCellToXrlValue(value, destination);
    if (value.isstruct()) return OctaveMapToXrlStruct(value, destination);
    if (rows > 1 || columns > 1) return OctaveMatrixToXrlArray(value, destination);
    if (!value.is_scalar_type()) {
        PendrelErrorFormat("OctaveValueToXRLValue: unsupported type : %s.", OctaveKind(value).c_str());
    }
    // A double of XML-RPC has no imaginary part: sending the real part alone
    // would send another number.
    if (value.is_double_type() && !value.iscomplex()) {
        if (!destination->SetDouble(value.double_value())) {
            PendrelError("OctaveValueToXRLValue: Could not set double argument.");
        }
        return true;
    }
    if (value.isinteger()) {
        if (value.is_int64_type()) PendrelError("OctaveValueToXRLValue: 64 bit integers are not supported yet.");
        // An unsigned number past the largest int would go out as that int.
        if ((value.is_uint32_type() || value.is_uint64_type()) &&
            value.uint64_scalar_value().value() > static_cast<uint64_t>(INT_MAX)) {
            PendrelErrorFormat("OctaveValueToXRLValue: the integer %llu does not fit a 32 bit int.",
                               static_cast<unsigned long long>(value.uint64_scalar_value().value()));
        }
        if (!destination->SetInteger(value.int_value())) {
            PendrelError("OctaveValueToXRLValue: Could not set integer argument.");
        }
        return true;
    }
    if (value.is_bool_scalar()) {
        if (!destination->SetBoolean(value.bool_value())) {
            PendrelError("OctaveValueToXRLValue: Could not set boolean argument.");
        }
        return true;
    }
    PendrelErrorFormat("OctaveValueToXRLValue: unsupported scalar type : %s.", OctaveKind(value).c_str());
}

bool OctaveMatrixToXrlArray(const octave_value& value, xrlType* destination) {
    xrlArray* array = destination->GetArrayPtr();
    if (!array) {
        PendrelErrorFormat("OctaveMatrixToXrlArray: xrl value is not an array. xrl type : %s.",
                           XrlKind(destination->GetTypeString()).c_str());
    }
    if (value.is_string()) {
        const charMatrix rows = value.char_matrix_value();
        for (octave_idx_type i = 0; i < rows.rows(); ++i) {
            AddStringElement(array, rows.row_as_string(i, true), rows.row_as_string(i));
        }
        return true;
    }
    if (value.iscell()) {
        const Cell cell = value.cell_value();
        for (octave_idx_type i = 0; i < cell.numel(); ++i) {
            if (!cell(i).is_string()) {
                PendrelError(
                    "OctaveMatrixToXrlArray: the element of the cell is not a string, conversion only works for cell "
                    "strings.");
            }
            const std::string text = cell(i).string_value();
            AddStringElement(array, text, text);
        }
        return true;
    }
    if (value.isstruct()) {
        const octave_map map = value.map_value();
        const string_vector keys = SortedKeys(map);
        // Each field's values once, read through a const cell: an element
        // taken from a shared copy of the cell unshares it, which copied
        // the whole field for every element sent.
        std::vector<Cell> fields;
        std::vector<wxString> names(static_cast<size_t>(keys.numel()));
        std::vector<bool> named(names.size());
        for (octave_idx_type k = 0; k < keys.numel(); ++k) {
            fields.push_back(map.contents(keys(k)));
            named[static_cast<size_t>(k)] = OctaveText(keys(k), &names[static_cast<size_t>(k)]);
        }
        octave_idx_type rows = 0, columns = 0;
        FlatShape(map.dims(), &rows, &columns);
        for (octave_idx_type i = 0; i < rows; ++i) {
            for (octave_idx_type j = 0; j < columns; ++j) {
                xrlStruct* element = array->AddStruct();
                if (!element) PendrelError("OctaveMatrixToXrlArray: Could not add struct to xrlArray");
                for (size_t k = 0; k < fields.size(); ++k) {
                    xrlStructEntry* entry = named[k] ? element->GetEntry(names[k]) : nullptr;
                    if (!entry) {
                        PendrelErrorFormat("OctaveMatrixToXrlArray: Could not get xrlStruct key : %s.",
                                           keys(static_cast<octave_idx_type>(k)).c_str());
                    }
                    const Cell& field = fields[k];
                    OctaveValueToXRLValue(field(i + j * rows), entry);
                }
            }
        }
        return true;
    }
    if (value.is_double_type() && !value.iscomplex()) {
        const Matrix matrix = value.matrix_value();
        for (octave_idx_type r = 0; r < matrix.rows(); ++r) {
            for (octave_idx_type c = 0; c < matrix.columns(); ++c) {
                if (!array->AddDouble(matrix(r, c))) PendrelError("OctaveMatrixToXrlArray: Could not add double");
            }
        }
        return true;
    }
    if (value.isinteger()) {
        if (value.is_int64_type()) PendrelError("OctaveMatrixToXrlArray: 64 bit integers are not supported yet.");
        if (value.is_int32_type()) {
            const int32NDArray numbers = value.int32_array_value();
            octave_idx_type rows = 0, columns = 0;
            FlatShape(numbers.dims(), &rows, &columns);
            for (octave_idx_type r = 0; r < rows; ++r) {
                for (octave_idx_type c = 0; c < columns; ++c) {
                    if (!array->AddInteger(numbers(r + c * rows).value())) {
                        PendrelError("OctaveMatrixToXrlArray: Could not add integer");
                    }
                }
            }
            return true;
        }
    }
    if (value.is_bool_matrix() || value.is_bool_scalar()) {
        const boolMatrix flags = value.bool_matrix_value();
        for (octave_idx_type r = 0; r < flags.rows(); ++r) {
            for (octave_idx_type c = 0; c < flags.columns(); ++c) {
                if (!array->AddBoolean(flags(r, c))) PendrelError("OctaveMatrixToXrlArray: Could not add boolean");
            }
        }
        return true;
    }
    PendrelErrorFormat("OctaveMatrixToXrlArray: unsupported type : %s.", OctaveKind(value).c_str());
}

bool OctaveCellToXrlValue(const octave_value& value, xrlType* destination) {
    if (!value.iscell()) {
        PendrelErrorFormat("OctaveCellToXrlValue: octave value is not a cell. octave type/class : %s.",
                           OctaveKind(value).c_str());
    }
    const Cell cell = value.cell_value();
    if (cell.iscellstr() && (cell.numel() != 2 || cell.rows() > 1)) return OctaveMatrixToXrlArray(value, destination);
    if (cell.numel() != 2) {
        PendrelError(
            "OctaveCellToXrlValue: cell has too many elements. cell should have two elements, {value , \"type "
            "specifier\"}.");
    }
    if (!cell(1).is_string()) {
        PendrelError(
            "OctaveCellToXrlValue: second element of cell is not a string. cell should have two elements, {value , "
            "\"type specifier\"}.");
    }
    const std::string specifier = cell(1).string_value();
    wxString text;
    if (OctaveText(specifier, &text) && XRLFunctions::EqualsNoCase(text, L"array")) return OctaveMatrixToXrlArray(cell(0), destination);
    PendrelErrorFormat("OctaveCellToXrlValue: unhandled type specifier : %s", specifier.c_str());
}

bool OctaveMapToXrlStruct(const octave_value& value, xrlType* destination) {
    if (!value.isstruct()) {
        PendrelErrorFormat("OctaveMapToXrlStruct: octave value is not a map. octave type/class : %s.",
                           OctaveKind(value).c_str());
    }
    xrlStruct* target = destination->GetStructPtr();
    if (!target) {
        PendrelErrorFormat("OctaveMapToXrlStruct: xrl value is not a struct. xrl type : %s.",
                           XrlKind(destination->GetTypeString()).c_str());
    }
    const octave_scalar_map map = value.scalar_map_value();
    string_vector keys = map.keys();
    keys.sort();
    for (octave_idx_type k = 0; k < keys.numel(); ++k) {
        wxString name;
        xrlStructEntry* entry = OctaveText(keys(k), &name) ? target->GetEntry(name) : nullptr;
        if (!entry) PendrelErrorFormat("OctaveMapToXrlStruct: Could not get xrlStruct key : %s.", keys(k).c_str());
        OctaveValueToXRLValue(map.contents(keys(k)), entry);
    }
    return true;
}

namespace {

octave_value StructToOctave(xrlType* value) {
    xrlStruct* members = value->GetStructPtr();
    if (!members) PendrelError("XrlValueToOctaveValue: xrlValue of type struct has no struct.");
    octave_map map;
    for (int k = 0; k < members->GetCount(); ++k) {
        xrlStructEntry* entry = members->GetEntry((unsigned)k);
        if (!entry) PendrelError("XrlValueToOctaveValue: xrlStruct entry is NULL.");
        map.setfield(PendrelTextToOctave(entry->GetName()), Cell(XrlValueToOctaveValue(entry)));
    }
    return octave_value(map);
}

octave_value StructArrayToOctave(xrlArray* array) {
    const int n = array->GetSize();
    octave_map map(dim_vector(n, 1));
    if (n == 0) return octave_value(map);
    xrlStruct* first = array->GetStructPtr(0);
    if (!first) PendrelError("XrlValueToOctaveValue: array with structs encountered struct with NULL pointer");
    for (int k = 0; k < first->GetCount(); ++k) {
        Cell column(dim_vector(n, 1), Matrix());
        wxString name;
        for (int e = 0; e < n; ++e) {
            xrlStruct* element = array->GetStructPtr(e);
            if (!element) PendrelError("XrlValueToOctaveValue: array with structs encountered element with NULL pointer");
            xrlStructEntry* entry = element->GetEntry((unsigned)k);
            if (!entry) PendrelError("XrlValueToOctaveValue: array with structs encountered an invalid entry in the struct");
            column(e) = XrlValueToOctaveValue(entry);
            name = entry->GetName();
        }
        map.setfield(PendrelTextToOctave(name), column);
    }
    return octave_value(map);
}

octave_value ArrayToOctave(xrlType* value) {
    xrlArray* array = value->GetArrayPtr();
    if (!array) PendrelError("XrlValueToOctaveValue: unsupported type : array");
    const int n = array->GetSize();
    switch (array->GetType()) {
        case XRL_TYPE_DOUBLE: {
            ColumnVector numbers(n);
            for (int i = 0; i < n; ++i) {
                double number = 0;
                array->GetDouble(i, &number);
                numbers(i) = number;
            }
            return octave_value(numbers);
        }
        case XRL_TYPE_STRING: {
            Cell texts(1, n);
            for (int i = 0; i < n; ++i) {
                const wchar_t* text = array->GetStringPtr(i);
                texts(i) = octave_value(text ? PendrelTextToOctave(text) : std::string(), '\'');
            }
            return octave_value(texts);
        }
        case XRL_TYPE_INT: {
            int32NDArray numbers(dim_vector(n, 1));
            for (int i = 0; i < n; ++i) {
                int number = 0;
                array->GetInteger(i, &number);
                numbers(i) = octave_int32(number);
            }
            return octave_value(numbers);
        }
        case XRL_TYPE_BOOLEAN: {
            boolMatrix flags(n, 1);
            for (int i = 0; i < n; ++i) {
                bool flag = false;
                array->GetBoolean(i, &flag);
                flags(i, 0) = flag;
            }
            return octave_value(flags);
        }
        case XRL_TYPE_STRUCT: return StructArrayToOctave(array);
        case XRL_TYPE_NIL: return octave_value(Matrix());
        default:
            PendrelErrorFormat("XrlValueToOctaveValue: unsupported array type : %s",
                               XrlKind(xrlType::TypeToString(array->GetType())).c_str());
    }
}

}  // namespace

octave_value XrlValueToOctaveValue(xrlType* value) {
    switch (value->GetType()) {
        case XRL_TYPE_INT: {
            int number = 0;
            value->GetInteger(&number);
            return octave_value(octave_int32(number));
        }
        case XRL_TYPE_BOOLEAN: {
            bool flag = false;
            value->GetBoolean(&flag);
            return octave_value(flag);
        }
        case XRL_TYPE_DOUBLE: {
            double number = 0;
            value->GetDouble(&number);
            return octave_value(number);
        }
        case XRL_TYPE_STRING: {
            const wchar_t* text = value->GetStringPtr();
            return octave_value(text ? PendrelTextToOctave(text) : std::string(), '\'');
        }
        case XRL_TYPE_DATETIME: PendrelError("XrlValueToOctaveValue: XRL_TYPE_DATETIME not supported yet");
        case XRL_TYPE_BINARY: PendrelError("XrlValueToOctaveValue: XRL_TYPE_BINARY not supported yet");
        case XRL_TYPE_STRUCT: return StructToOctave(value);
        case XRL_TYPE_ARRAY: return ArrayToOctave(value);
        default:
            PendrelErrorFormat("XrlValueToOctaveValue: unsupported type : %s", XrlKind(value->GetTypeString()).c_str());
    }
}
