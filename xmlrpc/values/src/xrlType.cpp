// The value class: construction, assignment, typed accessors and the XML forms.
#include "xmlrpc/xrlType.h"

#include "ValueText.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"

using XRLFunctions::Wide;
using XRLFunctions::xrlLog;

namespace {


void LogMismatch(const wchar_t* message) { xrlLog(XRL_LOG_ERROR, L"%s", message); }

// Base64 as standard clients write it: broken into lines (LF or CR LF)
// between groups of four. Anything else must be strict base64.
bool DecodeElementBase64(const wxString& text, xrlBinaryData* out) {
    if (xrlBinaryData::DecodeBase64(text, out)) return true;
    wxString joined;
    joined.reserve(text.length());
    size_t run = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wchar_t c = *it;
        if (c == L'\n' || c == L'\r') {
            if (run % 4 != 0) return false;
            run = 0;
            continue;
        }
        joined += c;
        ++run;
    }
    return xrlBinaryData::DecodeBase64(joined, out);
}

}  // namespace

wxString xrlType::TypeToString(XRL_TYPE type) {
    switch (type) {
        case XRL_TYPE_INT:
            return L"int";
        case XRL_TYPE_BOOLEAN:
            return L"boolean";
        case XRL_TYPE_DOUBLE:
            return L"double";
        case XRL_TYPE_STRING:
            return L"string";
        case XRL_TYPE_DATETIME:
            return L"dateTime.iso8601";
        case XRL_TYPE_BINARY:
            return L"base64";
        case XRL_TYPE_STRUCT:
            return L"struct";
        case XRL_TYPE_ARRAY:
            return L"array";
        case XRL_TYPE_SCALAR:
            return L"scalar";
        default:
            return L"XRL_TYPE_NIL";
    }
}

xrlType::xrlType(XRL_TYPE kind) {
    type = kind;
    switch (kind) {
        case XRL_TYPE_BINARY:
            payload = new xrlBinaryData();
            break;
        case XRL_TYPE_STRUCT:
            structValue = new xrlStruct();
            break;
        case XRL_TYPE_ARRAY:
            arrayValue = new xrlArray(XRL_TYPE_NIL);
            break;
        case XRL_TYPE_SCALAR:
            openFlag = true;
            break;
        default:
            break;
    }
}

xrlType::xrlType(XMLEntity* typeNode) { FromXML(typeNode); }

xrlType::xrlType(const wxString& xmlString) {
    XMLDocument document;
    document.SetKeepTextAsWritten(1);
    XMLSection* root = nullptr;
    if (document.LoadString(xmlString.wc_str())) {
        int position = 0;
        root = document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
    }
    if (!root) {
        xrlLog(XRL_LOG_ERROR, L"xrlType --> Cannot be constructed from xmlString, xmlString is not valid");
        return;
    }
    if (!XRLFunctions::EqualsNoCase(root->GetName().GetString(), L"value")) {
        xrlLog(XRL_LOG_ERROR, L"xrlType --> Cannot be constructed from xmlString, no value node");
        return;
    }
    FromXML(root->GetEntity(0));
}

xrlType::xrlType(const xrlType& other) { CopyValueFrom(other); }

xrlType::~xrlType() { DeleteObjects(); }

void xrlType::DeleteObjects() {
    delete payload;
    payload = nullptr;
    delete structValue;
    structValue = nullptr;
    delete arrayValue;
    arrayValue = nullptr;
}

void xrlType::ClearData() {
    DeleteObjects();
    stringValue.clear();
}

void xrlType::CopyValueFrom(const xrlType& other) {
    type = other.type;
    switch (type) {
        case XRL_TYPE_INT:
            intValue = other.intValue;
            break;
        case XRL_TYPE_BOOLEAN:
            boolValue = other.boolValue;
            break;
        case XRL_TYPE_DOUBLE:
            doubleValue = other.doubleValue;
            break;
        case XRL_TYPE_STRING:
            stringValue = other.stringValue;
            break;
        case XRL_TYPE_DATETIME:
            dateTimeValue = other.dateTimeValue;
            break;
        case XRL_TYPE_BINARY:
            if (other.payload) payload = new xrlBinaryData(*other.payload);
            break;
        case XRL_TYPE_STRUCT:
            if (other.structValue) structValue = new xrlStruct(*other.structValue);
            break;
        case XRL_TYPE_ARRAY:
            if (other.arrayValue) arrayValue = new xrlArray(*other.arrayValue);
            break;
        default:
            break;
    }
}

xrlType& xrlType::operator=(const xrlType& other) {
    if (this == &other) return *this;
    DeleteObjects();
    InitializeMembers();
    openFlag = other.openFlag;
    CopyValueFrom(other);
    return *this;
}

void xrlType::InitializeMembers() {
    type = XRL_TYPE_NIL;
    openFlag = false;
    intValue = 0;
    boolValue = false;
    doubleValue = 0.0;
    stringValue.clear();
    dateTimeValue = wxDefaultDateTime;
    payload = nullptr;
    structValue = nullptr;
    arrayValue = nullptr;
}

void xrlType::ValidateValues() {
    if (type == XRL_TYPE_DATETIME && !dateTimeValue.IsValid()) {
        xrlLog(XRL_LOG_ERROR, L"xrlType: DateTime value is invalid!");
        dateTimeValue = wxDateTime((time_t)0);
    }
}

// --- typed accessors --------------------------------------------------------

bool xrlType::SetInteger(int value) {
    if (type == XRL_TYPE_SCALAR) type = XRL_TYPE_INT;
    if (type != XRL_TYPE_INT) {
        LogMismatch(L"xrlType::SetInteger --> xrlType is not an integer ");
        return false;
    }
    intValue = value;
    return true;
}

bool xrlType::GetInteger(int* value) {
    if (!value) return false;
    if (type != XRL_TYPE_INT) {
        LogMismatch(L"xrlType::GetInteger --> xrlType is not an integer ");
        return false;
    }
    *value = intValue;
    return true;
}

bool xrlType::SetBoolean(bool value) {
    if (type == XRL_TYPE_SCALAR) type = XRL_TYPE_BOOLEAN;
    if (type != XRL_TYPE_BOOLEAN) {
        LogMismatch(L"xrlType::SetBoolean --> xrlType is not a boolean");
        return false;
    }
    boolValue = value;
    return true;
}

bool xrlType::GetBoolean(bool* value) {
    if (!value) return false;
    if (type != XRL_TYPE_BOOLEAN) {
        LogMismatch(L"xrlType::GetBoolean --> xrlType is not a boolean");
        return false;
    }
    *value = boolValue;
    return true;
}

bool xrlType::SetDouble(double value) {
    if (type == XRL_TYPE_SCALAR) type = XRL_TYPE_DOUBLE;
    if (type != XRL_TYPE_DOUBLE) {
        LogMismatch(L"xrlType::SetDouble --> xrlType is not a double");
        return false;
    }
    doubleValue = value;
    return true;
}

bool xrlType::GetDouble(double* value) {
    if (!value) return false;
    if (type != XRL_TYPE_DOUBLE) {
        LogMismatch(L"xrlType::GetDouble --> xrlType is not a double");
        return false;
    }
    *value = doubleValue;
    return true;
}

bool xrlType::SetString(const wxString& value) {
    if (type == XRL_TYPE_SCALAR) type = XRL_TYPE_STRING;
    if (type != XRL_TYPE_STRING) {
        LogMismatch(L"xrlType::SetString --> xrlType is not a string");
        return false;
    }
    stringValue = value;
    return true;
}

const wchar_t* xrlType::GetStringPtr() { return type == XRL_TYPE_STRING ? stringValue.wc_str() : nullptr; }

bool xrlType::SetDateTime(wxDateTime value) {
    if (type == XRL_TYPE_SCALAR) type = XRL_TYPE_DATETIME;
    if (type != XRL_TYPE_DATETIME) {
        LogMismatch(L"xrlType::SetDateTime --> xrlType is not a datetime");
        return false;
    }
    dateTimeValue = value;
    return true;
}

bool xrlType::GetDateTime(wxDateTime* value) {
    if (!value) return false;
    if (type != XRL_TYPE_DATETIME) {
        LogMismatch(L"xrlType::GetDateTime --> xrlType is not a datetime");
        return false;
    }
    *value = dateTimeValue;
    return true;
}

bool xrlType::SetBinaryData(const xrlBinaryData& value) {
    if (type == XRL_TYPE_SCALAR) {
        if (!payload) payload = new xrlBinaryData();
        type = XRL_TYPE_BINARY;
    }
    if (type != XRL_TYPE_BINARY || !payload) {
        LogMismatch(L"xrlType::SetBinaryData --> xrlType is not a binarydata");
        return false;
    }
    *payload = value;
    return true;
}

bool xrlType::GetBinaryData(xrlBinaryData* value) {
    if (!value) return false;
    if (type != XRL_TYPE_BINARY) {
        LogMismatch(L"xrlType::GetBinaryData --> xrlType is not a binarydata");
        return false;
    }
    if (!payload) return false;
    *value = *payload;
    return true;
}

xrlBinaryData* xrlType::GetBinaryDataPtr() {
    if (type != XRL_TYPE_BINARY) {
        LogMismatch(L"xrlType::GetBinaryDataPtr --> xrlType is not a binarydata");
        return nullptr;
    }
    return payload;
}

bool xrlType::SetStruct(const xrlStruct& value) {
    if (type != XRL_TYPE_STRUCT) {
        LogMismatch(L"xrlType::SetStruct --> xrlType is not a struct");
        return false;
    }
    if (!structValue) return false;
    *structValue = value;
    return true;
}

bool xrlType::GetStruct(xrlStruct* value) {
    if (!value) return false;
    if (type != XRL_TYPE_STRUCT) {
        LogMismatch(L"xrlType::GetStruct --> xrlType is not a struct");
        return false;
    }
    if (!structValue) return false;
    *value = *structValue;
    return true;
}

xrlStruct* xrlType::GetStructPtr() {
    if (type != XRL_TYPE_STRUCT) {
        LogMismatch(L"xrlType::GetStructPtr --> xrlType is not a struct");
        return nullptr;
    }
    return structValue;
}

bool xrlType::SetArray(const xrlArray& value) {
    if (type != XRL_TYPE_ARRAY) {
        LogMismatch(L"xrlType::SetArray --> xrlType is not an array");
        return false;
    }
    if (!arrayValue) return false;
    *arrayValue = value;
    return true;
}

bool xrlType::GetArray(xrlArray* value) {
    if (!value) return false;
    if (type != XRL_TYPE_ARRAY) {
        LogMismatch(L"xrlType::GetArray --> xrlType is not an array");
        return false;
    }
    if (!arrayValue) return false;
    *value = *arrayValue;
    return true;
}

xrlArray* xrlType::GetArrayPtr() {
    if (type != XRL_TYPE_ARRAY) {
        LogMismatch(L"xrlType::GetArrayPtr --> xrlType is not an array");
        return nullptr;
    }
    return arrayValue;
}

// --- XML forms --------------------------------------------------------------

bool xrlType::FromXML(XMLEntity* typeNode) {
    wxString text;
    XRL_TYPE kind = XRLFunctions::GetTypeAndValueFromXmlNode(typeNode, &text);

    if (type == XRL_TYPE_NIL) {
        if (kind == XRL_TYPE_STRUCT && !structValue) structValue = new xrlStruct();
        if (kind == XRL_TYPE_ARRAY && !arrayValue) arrayValue = new xrlArray(XRL_TYPE_NIL);
    } else if ((type == XRL_TYPE_SCALAR && (kind == XRL_TYPE_STRUCT || kind == XRL_TYPE_ARRAY)) ||
               (type != XRL_TYPE_SCALAR && type != kind)) {
        xrlLog(XRL_LOG_ERROR,
               L"xrlType::FromXML(wxXmlNode* typeNode) type was already set with type %s and is not of type %s "
               L"(from xmlnode)",
               Wide(TypeToString(type)), Wide(TypeToString(kind)));
        return false;
    }
    type = kind;

    switch (kind) {
        case XRL_TYPE_INT: {
            long long number = 0;
            if (!xrl_text::ParseInteger(text, &number) || number < INT32_MIN || number > INT32_MAX) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::xrlType(wxXmlNode* valueNode), could not convert string %s to integer",
                       Wide(text));
                return false;
            }
            intValue = (int)number;
            break;
        }
        case XRL_TYPE_BOOLEAN:
            boolValue = XRLFunctions::wxStringToBool(text);
            break;
        case XRL_TYPE_DOUBLE:
            if (!xrl_text::ParseDouble(text, &doubleValue)) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::FromXML --> Could not convert string %s to double", Wide(text));
                return false;
            }
            break;
        case XRL_TYPE_STRING:
            stringValue = text;
            break;
        case XRL_TYPE_DATETIME:
            if (!xrl_text::ParseDateTime(text, &dateTimeValue)) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::FromXML --> Could not convert string %s to datetime", Wide(text));
                return false;
            }
            break;
        case XRL_TYPE_BINARY:
            delete payload;
            payload = new xrlBinaryData();
            if (!DecodeElementBase64(text, payload)) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::FromXML --> Could not convert string %s to base64", Wide(text));
                return false;
            }
            break;
        case XRL_TYPE_STRUCT: {
            xrl_text::NestingGuard level(L"xrlType::FromXML");
            if (!level.Entered() || !structValue || !typeNode || !typeNode->IsSection() ||
                !structValue->FromXML(static_cast<XMLSection*>(typeNode))) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::FromXML --> Error reading struct from xml");
                return false;
            }
            break;
        }
        case XRL_TYPE_ARRAY: {
            xrl_text::NestingGuard level(L"xrlType::FromXML");
            if (!level.Entered() || !arrayValue || !typeNode || !typeNode->IsSection() ||
                !arrayValue->FromXML(static_cast<XMLSection*>(typeNode))) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::FromXML --> Error reading array from xml");
                return false;
            }
            break;
        }
        default:
            break;  // the open kind stores nothing
    }
    return true;
}

XMLSection* xrlType::ToXML(XMLSection* parent, bool withDescriptions) {
    if ((type == XRL_TYPE_BINARY && !payload) || (type == XRL_TYPE_STRUCT && !structValue) ||
        (type == XRL_TYPE_ARRAY && !arrayValue)) {
        // No object to write: an empty value element stays in the parent.
        if (parent) parent->AddEntity(new XMLSection(L"value"));
        return nullptr;
    }
    XMLSection* valueNode = new XMLSection(L"value");
    if (parent) parent->AddEntity(valueNode);
    ValidateValues();
    auto typed = [valueNode](const wchar_t* name, const wxString& text) {
        XMLSection* node = new XMLSection(name);
        node->AddEntity(new XMLText(text.wc_str()));
        valueNode->AddEntity(node);
    };
    switch (type) {
        case XRL_TYPE_INT:
            typed(L"int", wxString(platform::FormatW(L"%i", intValue)));
            break;
        case XRL_TYPE_BOOLEAN:
            typed(L"boolean", boolValue ? L"1" : L"0");
            break;
        case XRL_TYPE_DOUBLE:
            typed(L"double", xrl_text::FormatDouble(doubleValue));
            break;
        case XRL_TYPE_STRING:
            typed(L"string", stringValue);
            break;
        case XRL_TYPE_DATETIME:
            typed(L"dateTime.iso8601", xrl_text::FormatDateTime(dateTimeValue));
            break;
        case XRL_TYPE_BINARY:
            typed(L"base64", payload->ToBase64());
            break;
        case XRL_TYPE_STRUCT:
            if (!structValue->ToXML(valueNode, withDescriptions)) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::ToXML --> Invalid struct entry");
            }
            break;
        case XRL_TYPE_ARRAY:
            if (!arrayValue->ToXML(valueNode)) xrlLog(XRL_LOG_ERROR, L"xrlType::ToXML --> Invalid array entry");
            break;
        default:
            xrlLog(XRL_LOG_ERROR, L"xrlType::ToXML --> Unknown type");
            break;
    }
    return valueNode;
}

bool xrlType::ToXMLString(wxString& out, bool withDescriptions) {
    out += L"<value>";
    ValidateValues();
    switch (type) {
        case XRL_TYPE_INT:
            out += platform::FormatW(L"<int>%i</int>", intValue);
            break;
        case XRL_TYPE_BOOLEAN:
            out += boolValue ? L"<boolean>1</boolean>" : L"<boolean>0</boolean>";
            break;
        case XRL_TYPE_DOUBLE:
            out += L"<double>";
            out += xrl_text::FormatDouble(doubleValue);
            out += L"</double>";
            break;
        case XRL_TYPE_STRING:
            out += L"<string>";
            XRLFunctions::StringToXML(out, stringValue);
            out += L"</string>";
            break;
        case XRL_TYPE_DATETIME:
            out += L"<dateTime.iso8601>";
            out += xrl_text::FormatDateTime(dateTimeValue);
            out += L"</dateTime.iso8601>";
            break;
        case XRL_TYPE_BINARY:
            if (!payload) return false;
            out += L"<base64>";
            out += payload->ToBase64();
            out += L"</base64>";
            break;
        case XRL_TYPE_STRUCT:
            if (!structValue) return false;
            if (!structValue->ToXMLString(out, withDescriptions)) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::ToXML --> Invalid struct entry");
            }
            break;
        case XRL_TYPE_ARRAY:
            if (!arrayValue) return false;
            if (!arrayValue->ToXMLString(out)) xrlLog(XRL_LOG_ERROR, L"xrlType::ToXML --> Invalid array entry");
            break;
        default:
            xrlLog(XRL_LOG_ERROR, L"xrlType::ToXML --> Unknown type");
            break;
    }
    out += L"</value>";
    return true;
}
