// The value class: construction, assignment, typed accessors and the XML forms.
#include "xmlrpc/xrlType.h"

#include <charconv>
#include <string>
#include <type_traits>

#include "ValueText.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"

using XRLFunctions::Wide;
using XRLFunctions::xrlLog;

namespace {


// The text goes in as an argument to a fixed format, so a percent sign in a message would be
// printed and not read as a conversion.
void LogMismatch(const wchar_t* message) { xrlLog(XRL_LOG_ERROR, L"%s", message); }

}  // namespace

// The names from int to array are the element names of XML-RPC, and the scalar ones must match
// what ToXML and AppendXml write. The last two, for the open kind and for the default, serve
// reports only; the default also covers a number outside the enumeration.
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

// The container kinds get an empty object at once. SetDatum, FromInputStream and the XML writers
// treat a missing object as a failure, so a value of such a kind is usable only once this object
// exists.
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
            // Remembers that the value started as the open kind. SetDatum later changes type but
            // not this flag, and the stream methods use it to decide whether a kind byte goes
            // before the datum.
            openFlag = true;
            break;
        default:
            break;
    }
}

// A constructor cannot return the result of FromXML, so it is dropped here; code that must know
// whether the read worked has to call FromXML itself.
xrlType::xrlType(XMLEntity* typeNode) { FromXML(typeNode); }

// Parses the text, takes the first section under the document's root and reads the first child of
// that section. For a value element holding an int element with 5, FromXML is given the int
// element. The tree is local to this constructor, so FromXML may keep no pointer into it and
// stores copies.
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
    // The name is compared without regard to case. On this return, as on the one before, nothing
    // has been stored and the value keeps its initial state.
    if (!XRLFunctions::EqualsNoCase(root->GetName().GetString(), L"value")) {
        xrlLog(XRL_LOG_ERROR, L"xrlType --> Cannot be constructed from xmlString, no value node");
        return;
    }
    FromXML(root->GetEntity(0));
}

xrlType::xrlType(const xrlType& other) { CopyValueFrom(other); }

xrlType::~xrlType() { DeleteObjects(); }

// The value owns these three objects. Setting each pointer to null after its delete makes a second
// call harmless, which matters because ClearData and the destructor may both run on one value.
void xrlType::DeleteObjects() {
    delete payload;
    payload = nullptr;
    delete structValue;
    structValue = nullptr;
    delete arrayValue;
    arrayValue = nullptr;
}

// Frees the objects and the text only: type, the numbers and the date keep what they held. A
// container kind is left without its object, so SetDatum and the writers then return failure for
// it.
void xrlType::ClearData() {
    DeleteObjects();
    stringValue.clear();
}

// Makes a deep copy of the one datum that type selects; two values never share an owned object.
// The pointers must be null on entry, because they are overwritten without a delete. The other
// members are not touched, so an assignment has to reset them first. A source without its object
// gives a copy without one.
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
    // Without this test a self-assignment would delete the very objects it is about to copy.
    if (this == &other) return *this;
    // The order matters. InitializeMembers sets the pointers to null without freeing them, so
    // running it first would leak the old objects; it also clears openFlag, so that flag is copied
    // only afterwards.
    DeleteObjects();
    InitializeMembers();
    openFlag = other.openFlag;
    CopyValueFrom(other);
    return *this;
}

// Resets every member to the state of an empty value but frees nothing; the owned objects must be
// gone before this is called.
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

// Called before a value is written, so that the date formatting gets a valid date. It changes the
// stored value and not just the output: an invalid date becomes time 0, the start of 1970 in UTC,
// and stays so afterwards.
void xrlType::ValidateValues() {
    if (type == XRL_TYPE_DATETIME && !dateTimeValue.IsValid()) {
        xrlLog(XRL_LOG_ERROR, L"xrlType: DateTime value is invalid!");
        dateTimeValue = wxDateTime((time_t)0);
    }
}

// --- typed accessors --------------------------------------------------------

namespace {

// The datum a member holds: the member itself, or the object of a container
// kind that it points to (null when the value has none).
template <class T>
T* DatumOf(xrlType* value, T xrlType::*member) {
    // The address of a plain member is never null, so for numbers, text and dates the null tests
    // in SetDatum and GetDatum cannot fail.
    return &(value->*member);
}
// For a pointer member such as payload both overloads fit, and this one wins as the more
// specialised. T is then the object's type and not a pointer to it, so the callers copy the object
// itself.
template <class T>
T* DatumOf(xrlType* value, T* xrlType::*member) {
    return value->*member;
}

}  // namespace

// Stores a datum if the kind fits. An open value takes on the kind of the first scalar set:
// SetInteger(5) on it makes an integer, and a later SetString is logged and refused. Structs and
// arrays cannot settle an open value, since IsScalar is required. M is a parameter of its own
// because for the object kinds the member is a pointer while value is an object.
template <class T, class M>
bool xrlType::SetDatum(XRL_TYPE kind, M member, const T& value, const wchar_t* mismatch) {
    if (type == XRL_TYPE_SCALAR && IsScalar(kind)) {
        type = kind;
        // A base64 value made from the open kind gets its buffer.
        if constexpr (std::is_same_v<T, xrlBinaryData>) {
            // The compile-time test keeps this line out of the other instantiations; for an int
            // member, for instance, assigning the result of new would not compile.
            if (!(this->*member)) this->*member = new T();
        }
    }
    if (type != kind) {
        LogMismatch(mismatch);
        return false;
    }
    T* datum = DatumOf(this, member);
    // A missing object gives false without a log entry. Otherwise the assignment goes into the
    // existing object, so pointers handed out by DatumPtr stay valid.
    if (!datum) return false;
    *datum = value;
    return true;
}

// Copies the datum out. The kind must match exactly, so an open value that has not been set yet
// fails here as well. On failure the target is left untouched.
template <class T, class M>
bool xrlType::GetDatum(XRL_TYPE kind, M member, T* out, const wchar_t* mismatch) {
    if (!out) return false;
    if (type != kind) {
        LogMismatch(mismatch);
        return false;
    }
    T* datum = DatumOf(this, member);
    if (!datum) return false;
    *out = *datum;
    return true;
}

// Hands out the owned object itself and no copy. The caller must not delete it, and the pointer
// dies when the value is assigned, cleared or destroyed. The result is also null, without a log
// entry, when the kind fits but there is no object.
template <class T>
T* xrlType::DatumPtr(XRL_TYPE kind, T* xrlType::*member, const wchar_t* mismatch) {
    if (type != kind) {
        LogMismatch(mismatch);
        return nullptr;
    }
    return this->*member;
}

bool xrlType::SetInteger(int value) {
    return SetDatum(XRL_TYPE_INT, &xrlType::intValue, value, L"xrlType::SetInteger --> xrlType is not an integer ");
}
bool xrlType::GetInteger(int* value) {
    return GetDatum(XRL_TYPE_INT, &xrlType::intValue, value, L"xrlType::GetInteger --> xrlType is not an integer ");
}
bool xrlType::SetBoolean(bool value) {
    return SetDatum(XRL_TYPE_BOOLEAN, &xrlType::boolValue, value, L"xrlType::SetBoolean --> xrlType is not a boolean");
}
bool xrlType::GetBoolean(bool* value) {
    return GetDatum(XRL_TYPE_BOOLEAN, &xrlType::boolValue, value, L"xrlType::GetBoolean --> xrlType is not a boolean");
}
bool xrlType::SetDouble(double value) {
    return SetDatum(XRL_TYPE_DOUBLE, &xrlType::doubleValue, value, L"xrlType::SetDouble --> xrlType is not a double");
}
bool xrlType::GetDouble(double* value) {
    return GetDatum(XRL_TYPE_DOUBLE, &xrlType::doubleValue, value, L"xrlType::GetDouble --> xrlType is not a double");
}
bool xrlType::SetString(const wxString& value) {
    return SetDatum(XRL_TYPE_STRING, &xrlType::stringValue, value, L"xrlType::SetString --> xrlType is not a string");
}
// Another kind gives null without a log entry, which keeps it apart from an empty string. The
// characters belong to stringValue, so the pointer must not be used after the string changes.
const wchar_t* xrlType::GetStringPtr() { return type == XRL_TYPE_STRING ? stringValue.wc_str() : nullptr; }
bool xrlType::SetDateTime(wxDateTime value) {
    return SetDatum(XRL_TYPE_DATETIME, &xrlType::dateTimeValue, value,
                    L"xrlType::SetDateTime --> xrlType is not a datetime");
}
bool xrlType::GetDateTime(wxDateTime* value) {
    return GetDatum(XRL_TYPE_DATETIME, &xrlType::dateTimeValue, value,
                    L"xrlType::GetDateTime --> xrlType is not a datetime");
}
bool xrlType::SetBinaryData(const xrlBinaryData& value) {
    return SetDatum(XRL_TYPE_BINARY, &xrlType::payload, value, L"xrlType::SetBinaryData --> xrlType is not a binarydata");
}
bool xrlType::GetBinaryData(xrlBinaryData* value) {
    return GetDatum(XRL_TYPE_BINARY, &xrlType::payload, value, L"xrlType::GetBinaryData --> xrlType is not a binarydata");
}
xrlBinaryData* xrlType::GetBinaryDataPtr() {
    return DatumPtr(XRL_TYPE_BINARY, &xrlType::payload, L"xrlType::GetBinaryDataPtr --> xrlType is not a binarydata");
}
bool xrlType::SetStruct(const xrlStruct& value) {
    return SetDatum(XRL_TYPE_STRUCT, &xrlType::structValue, value, L"xrlType::SetStruct --> xrlType is not a struct");
}
bool xrlType::GetStruct(xrlStruct* value) {
    return GetDatum(XRL_TYPE_STRUCT, &xrlType::structValue, value, L"xrlType::GetStruct --> xrlType is not a struct");
}
xrlStruct* xrlType::GetStructPtr() {
    return DatumPtr(XRL_TYPE_STRUCT, &xrlType::structValue, L"xrlType::GetStructPtr --> xrlType is not a struct");
}
bool xrlType::SetArray(const xrlArray& value) {
    return SetDatum(XRL_TYPE_ARRAY, &xrlType::arrayValue, value, L"xrlType::SetArray --> xrlType is not an array");
}
bool xrlType::GetArray(xrlArray* value) {
    return GetDatum(XRL_TYPE_ARRAY, &xrlType::arrayValue, value, L"xrlType::GetArray --> xrlType is not an array");
}
xrlArray* xrlType::GetArrayPtr() {
    return DatumPtr(XRL_TYPE_ARRAY, &xrlType::arrayValue, L"xrlType::GetArrayPtr --> xrlType is not an array");
}

// --- XML forms --------------------------------------------------------------

namespace {

// Decodes a text node's base64 from its UTF-8 bytes while it holds them.
bool DecodeBase64Of(const XMLText& node, xrlBinaryData* out) {
    // The bytes are used in place when the node still holds them; the wide text is the fallback,
    // passed with its length so that nothing has to be copied.
    if (const std::string* bytes = node.GetUtf8()) return xrlBinaryData::DecodeBase64(bytes->data(), bytes->size(), out);
    return xrlBinaryData::DecodeBase64(node.text.GetString(), (size_t)node.text.GetLength(), out);
}

}  // namespace

// Works in three steps: find the kind, check it against the kind already set, then convert and
// store. The first call passes no target for the text, so a large text is not copied just to learn
// the kind. False means the value was refused or could not be converted.
bool xrlType::FromXML(XMLEntity* typeNode) {
    // base64 is decoded from the tree's own text (no copy of a large text),
    // and numbers read from their UTF-8 bytes while the text holds them.
    XRL_TYPE kind = XRLFunctions::GetTypeAndValueFromXmlNode(typeNode, nullptr);
    // Points to the one text node that is the whole content, either the node itself or the sole
    // child of a section. With several children it stays null, and the text is then fetched
    // through GetTypeAndValueFromXmlNode.
    const XMLText* only = nullptr;
    if (typeNode && typeNode->IsSection()) {
        const XMLSection* section = static_cast<XMLSection*>(typeNode);
        if (section->GetEntityCount() == 1) only = section->GetTextEntity(0);
    }
    if (typeNode && typeNode->IsText()) only = static_cast<const XMLText*>(typeNode);
    const std::string* utf8 = only ? only->GetUtf8() : nullptr;
    // Set for the two kinds whose parsers accept bytes. The other scalars may have bytes too, but
    // need them turned into text below.
    const std::string* bytes = kind == XRL_TYPE_INT || kind == XRL_TYPE_DOUBLE ? utf8 : nullptr;
    // Numbers and base64 make no text (but for a report); other scalars make
    // theirs straight from the bytes while the tree holds them.
    // A text longer than the call's string bound is refused before it is
    // converted (from its bytes when the tree holds them).
    wxString text;
    if (!(kind == XRL_TYPE_BINARY && only) && !bytes) {
        if (utf8) {
            if (!XRLFunctions::StringBytesWithinBound(utf8->size(), L"xrlType::FromXML")) return false;
            text = XRLFunctions::FromUtf8(*utf8);
        } else {
            XRLFunctions::GetTypeAndValueFromXmlNode(typeNode, &text);
        }
        // Covers the text of both branches above. Numbers read from their bytes and base64 taken
        // from a single text node skip this block, so this bound does not apply to them.
        if (!XRLFunctions::StringWithinBound(text.length(), L"xrlType::FromXML")) return false;
    }
    // Makes the text for a log entry only when a conversion has failed. It is stored in the outer
    // variable because the returned pointer must outlive this lambda until the log call is done.
    auto reported = [&]() -> const wchar_t* {
        if (bytes) text = XRLFunctions::FromUtf8(*bytes);
        return Wide(text);
    };

    // A value without a kind accepts whatever the node holds, and a container needs its object
    // made here because the constructor did not know the kind.
    if (type == XRL_TYPE_NIL) {
        if (kind == XRL_TYPE_STRUCT && !structValue) structValue = new xrlStruct();
        if (kind == XRL_TYPE_ARRAY && !arrayValue) arrayValue = new xrlArray(XRL_TYPE_NIL);
    } else if ((type == XRL_TYPE_SCALAR && (kind == XRL_TYPE_STRUCT || kind == XRL_TYPE_ARRAY)) ||
               (type != XRL_TYPE_SCALAR && type != kind)) {
        // An open value accepts scalars but no struct or array; any other set kind accepts only
        // itself. So an integer value refuses a string element, while an open value given an int
        // element becomes an integer and from then on refuses a string element.
        xrlLog(XRL_LOG_ERROR,
               L"xrlType::FromXML(wxXmlNode* typeNode) type was already set with type %s and is not of type %s "
               L"(from xmlnode)",
               Wide(TypeToString(type)), Wide(TypeToString(kind)));
        return false;
    }
    // The kind is set before the datum is converted, so after a failed conversion the value
    // already has the new kind although the call returns false.
    type = kind;

    switch (kind) {
        case XRL_TYPE_INT: {
            long long number = 0;
            // Parsing into 64 bits lets the range test see what would not fit: 2147483648 is one
            // above INT32_MAX and is refused here, where a plain cast to int would change its
            // value.
            if (!(bytes ? xrl_text::ParseInteger(std::string_view(*bytes), &number) : xrl_text::ParseInteger(text, &number)) ||
                number < INT32_MIN || number > INT32_MAX) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::xrlType(wxXmlNode* valueNode), could not convert string %s to integer",
                       reported());
                return false;
            }
            intValue = (int)number;
            break;
        }
        case XRL_TYPE_BOOLEAN:
            boolValue = XRLFunctions::wxStringToBool(text);
            break;
        case XRL_TYPE_DOUBLE:
            if (!(bytes ? xrl_text::ParseDouble(std::string_view(*bytes), &doubleValue) : xrl_text::ParseDouble(text, &doubleValue))) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::FromXML --> Could not convert string %s to double", reported());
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
            // A buffer may be left from the constructor or from an earlier read. Pointers that
            // GetBinaryDataPtr gave out before are no longer valid after this.
            delete payload;
            payload = new xrlBinaryData();
            if (only ? !DecodeBase64Of(*only, payload) : !xrlBinaryData::DecodeBase64(text, payload)) {
                // No text was made for this case above, so it is fetched now, for the report only.
                if (only) text = only->GetText();
                xrlLog(XRL_LOG_ERROR, L"xrlType::FromXML --> Could not convert string %s to base64", Wide(text));
                return false;
            }
            break;
        case XRL_TYPE_STRUCT: {
            // Structs and arrays inside this one come back to this method through their members,
            // so the guard limits the recursion. It has to be a named local: its level lasts until
            // the end of this case, while the members are read.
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

// Builds the value as a tree under parent and returns the new element. With a null parent the
// element is linked nowhere, so the caller holds the only pointer to it. Null is returned only
// when an object kind has no object.
XMLSection* xrlType::ToXML(XMLSection* parent, bool withDescriptions) {
    if ((type == XRL_TYPE_BINARY && !payload) || (type == XRL_TYPE_STRUCT && !structValue) ||
        (type == XRL_TYPE_ARRAY && !arrayValue)) {
        // No object to write: an empty value element stays in the parent.
        if (parent) parent->AddEntity(new XMLSection(L"value"));
        return nullptr;
    }
    XMLSection* valueNode = new XMLSection(L"value");
    // Linked before it is filled, so the element stays in the parent even when its content turns
    // out to be invalid.
    if (parent) parent->AddEntity(valueNode);
    ValidateValues();
    // Wraps a scalar's text in its type element: an integer 5 becomes an int element with the text
    // 5 inside the value element.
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
            // A failing struct or array is only logged; the element is still returned, so a
            // non-null result does not prove that the content is complete.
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

// Adds to whatever out already holds. The XML is gathered as UTF-8 first and converted once at the
// end.
bool xrlType::ToXMLString(wxString& out, bool withDescriptions) {
    std::string bytes;
    const bool written = AppendXml(bytes, withDescriptions);
    out += XRLFunctions::FromUtf8(bytes);
    return written;
}

// Writes the same form as ToXML straight into UTF-8 bytes, without building a tree. A new kind or
// a changed format has to be made in both methods. A struct or array that fails is logged and does
// not change the result.
bool xrlType::AppendXml(std::string& out, bool withDescriptions) {
    out += "<value>";
    ValidateValues();
    switch (type) {
        case XRL_TYPE_INT: {
            // The longest int, -2147483648, takes 11 characters, so the conversion always fits. No
            // terminator is written; the returned end pointer gives the length.
            char text[16];
            out += "<int>";
            out.append(text, std::to_chars(text, text + sizeof text, intValue).ptr);
            out += "</int>";
            break;
        }
        case XRL_TYPE_BOOLEAN:
            out += boolValue ? "<boolean>1</boolean>" : "<boolean>0</boolean>";
            break;
        case XRL_TYPE_DOUBLE:
            out += "<double>";
            xrl_text::AppendDouble(out, doubleValue);
            out += "</double>";
            break;
        case XRL_TYPE_STRING:
            out += "<string>";
            XRLFunctions::StringToXML(out, stringValue);
            out += "</string>";
            break;
        case XRL_TYPE_DATETIME: {
            out += "<dateTime.iso8601>";
            // Kept in a named variable because the view passed on points into its characters.
            const wxString text = xrl_text::FormatDateTime(dateTimeValue);
            platform::AppendWideAsUtf8(out, std::wstring_view(text.wc_str(), text.length()));
            out += "</dateTime.iso8601>";
            break;
        }
        case XRL_TYPE_BINARY:
            if (!payload) return false;
            out += "<base64>";
            payload->AppendBase64(out);
            out += "</base64>";
            break;
        case XRL_TYPE_STRUCT:
            if (!structValue) return false;
            if (!structValue->AppendXml(out, withDescriptions)) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::ToXML --> Invalid struct entry");
            }
            break;
        case XRL_TYPE_ARRAY:
            if (!arrayValue) return false;
            if (!arrayValue->AppendXml(out)) xrlLog(XRL_LOG_ERROR, L"xrlType::ToXML --> Invalid array entry");
            break;
        default:
            xrlLog(XRL_LOG_ERROR, L"xrlType::ToXML --> Unknown type");
            break;
    }
    out += "</value>";
    return true;
}

// Returns the path of the first member found unread, or an empty string when there is none. Arrays
// are searched element by element and nested values through recursion.
wxString xrlType::MemberNotRead() {
    if (type == XRL_TYPE_STRUCT) return structValue ? structValue->MemberNotRead() : wxString();
    // Only structs and arrays hold members (a packed array holds doubles).
    if (type != XRL_TYPE_ARRAY || !arrayValue || arrayValue->IsPacked()) return wxString();
    xrlArray* specification = arrayValue->GetSpecification();
    // The specification is itself an array whose element 0 describes the elements. It is used here
    // only when that element is a struct, otherwise declared stays null.
    xrlStruct* declared = specification && specification->GetType() == XRL_TYPE_STRUCT && specification->GetSize() > 0
                              ? specification->GetStructPtr(0)
                              : nullptr;
    for (int i = 0; i < arrayValue->GetSize(); ++i) {
        xrlType* element = arrayValue->GetElement(i);
        // Scalars have no members that could be missing.
        if (!element || (element->GetType() != XRL_TYPE_STRUCT && element->GetType() != XRL_TYPE_ARRAY)) continue;
        xrlStruct* members = element->GetType() == XRL_TYPE_STRUCT ? element->GetStructPtr() : nullptr;
        // An element without a specification has nothing of its own to compare with, so the
        // declared names are looked up in it one by one. If the element at index 2 lacks x, the
        // result is [2].x.
        if (declared && members && !members->GetSpecification()) {
            // A struct element without every declared member was read as it
            // came, unbound.
            for (int m = 0; m < declared->GetCount(); ++m) {
                const wxString& name = declared->GetEntry((unsigned)m)->Name();
                if (!members->GetEntry(name)) return wxString::Format(L"[%d].", i) + name;
            }
            continue;
        }
        const wxString inner = element->MemberNotRead();
        // A dot is put in only before a name: at index 1 an inner path x gives [1].x, while an
        // inner path [0].x gives [1][0].x.
        if (!inner.empty()) return wxString::Format(L"[%d]", i) + (inner[0] == L'[' ? inner : L"." + inner);
    }
    return wxString();
}
