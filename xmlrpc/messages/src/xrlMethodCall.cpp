// Method calls and responses: binding to their templates, the XML text and
// tree forms, faults and the binary form of the messages.
#include "xmlrpc/xrlMethodCall.h"

#include <wx/datstrm.h>

#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/detail/StreamForm.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlStruct.h"

using XRLFunctions::Wide;
using XRLFunctions::xrlLog;

namespace {


// Binds the struct or array of a message to its template's.
bool BindToTemplate(xrlType& message, xrlType* specification, const wchar_t* missingText) {
    // Only structs and arrays have an inner specification to bind. A message of another kind
    // passes as soon as a template is present.
    if (!specification) {
        xrlLog(XRL_LOG_ERROR, L"%s", missingText);
        return false;
    }
    bool bound = true;
    // The kind is taken from the message, not from the template. A template that yields no
    // matching struct or array pointer therefore ends the binding with false, before
    // SetSpecification is reached.
    if (message.GetType() == XRL_TYPE_STRUCT) {
        xrlStruct* own = message.GetStructPtr();
        xrlStruct* spec = specification->GetStructPtr();
        if (!own || !spec) return false;
        bound = own->SetSpecification(spec);
    } else if (message.GetType() == XRL_TYPE_ARRAY) {
        xrlArray* own = message.GetArrayPtr();
        xrlArray* spec = specification->GetArrayPtr();
        if (!own || !spec) return false;
        bound = own->SetSpecification(spec);
    }
    // This is reached with false only when SetSpecification itself refused. The missing pointers
    // above return without a log entry.
    if (!bound) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodCall::SetTypeSpecifications() struct specification does not match with actual struct");
    }
    return bound;
}

// Only a struct template can make a message incomplete. With no template, or one of another kind,
// the answer is true; with a struct template, a message that is not a struct itself is incomplete.
bool Complete(xrlType& message, xrlType* specification) {
    if (!specification || specification->GetType() != XRL_TYPE_STRUCT) return true;
    xrlStruct* own = message.GetType() == XRL_TYPE_STRUCT ? message.GetStructPtr() : nullptr;
    return own && own->IsComplete();
}

}  // namespace

// --- calls ------------------------------------------------------------------

xrlMethodCall::xrlMethodCall(xrlMethodCall* spec) : xrlType(spec ? spec->GetType() : XRL_TYPE_NIL) {
    // The base already has the template's type, or NIL without a template. In the latter case the
    // call stays unbound, and FromXML and both stream methods refuse it.
    if (!spec) return;
    callSpecification = spec;
    methodName = spec->methodName;
    methodId = spec->methodId;
    methodSpecification = spec->methodSpecification;
    ok = spec->ok;
    // Must come after callSpecification is set, since the binding reads the template from that
    // member.
    SetTypeSpecifications();
}

// Builds a template rather than a message. A constructor cannot return failure, so
// ParseSpecification leaves the outcome in ok, which xrlMethodSpecification::ParseMethod asks for
// before it keeps the object.
xrlMethodCall::xrlMethodCall(XMLSection* node, xrlMethodSpecification* method) : xrlType(XRL_TYPE_NIL) {
    methodSpecification = method;
    if (!ParseSpecification(node)) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodCall::xrlMethodCall(...) : error parsing the xml methodCall specification.");
    }
}

xrlMethodCall::~xrlMethodCall() { methodName.clear(); }

// Drops the link to the template as well as the values, so a call reset this way cannot be read or
// streamed until it has a template again.
void xrlMethodCall::InitializeMembers() {
    xrlType::InitializeMembers();
    methodName.clear();
    methodId = 0;
    callSpecification = nullptr;
    methodSpecification = nullptr;
    ok = false;
}

// Goes through the template's method specification, not the call's own. A template has no
// callSpecification, so asking the template itself gives null.
xrlMethodResponse* xrlMethodCall::GetMethodResponseSpecification() const {
    if (!callSpecification || !callSpecification->methodSpecification) return nullptr;
    return callSpecification->methodSpecification->GetMethodResponseSpecification();
}

// Expects the name as the first child section and the optional parameters as the second; the
// sections are taken by position, and their tag names are not checked here. callSpecification is
// cleared because a template is not bound to another one.
bool xrlMethodCall::ParseSpecification(XMLSection* node) {
    ok = false;
    callSpecification = nullptr;
    int position = 0;
    XMLSection* nameNode = node ? node->GetNextSection(position) : nullptr;
    if (!nameNode) return false;
    methodName = XRLFunctions::SectionText(nameNode);
    // The same function makes the keys of the method map in xrlSpecification, so the id in a call
    // finds its method there.
    methodId = XRLFunctions::MethodNameToMethodId(methodName);
    ++position;
    XMLSection* params = node->GetNextSection(position);
    // A call without parameters is a complete template: the type stays NIL and ok becomes true.
    if (!params) {
        ok = true;
        return true;
    }
    XMLEntity* typeNode = nullptr;
    XRL_TYPE kind = XRLFunctions::GetTypeFromParamsNode(params, &typeNode);
    // A kind with no node to read it from means malformed XML. It must be caught here, before
    // typeNode is handed to the base.
    if (kind != XRL_TYPE_NIL && !typeNode) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodCall::ParseSpecification() invalid xml the type is %i but typeNode = NULL", (int)kind);
        return false;
    }
    if (kind == XRL_TYPE_NIL) {
        ok = true;
        return true;
    }
    // The base version is named on purpose. xrlMethodCall::FromXML demands a callSpecification,
    // which was cleared above, and would refuse every template.
    ok = xrlType::FromXML(typeNode);
    return ok;
}

bool xrlMethodCall::SetTypeSpecifications() {
    return BindToTemplate(*this, callSpecification, L"xrlMethodCall::SetTypeSpecifications() callSpecification == NULL");
}

bool xrlMethodCall::IsComplete() { return Complete(*this, callSpecification); }

// The node is the <params> section, or null when the call has none. The kind found in it is
// weighed against the template's before anything is read, so a mismatch leaves the present value
// untouched.
bool xrlMethodCall::FromXML(XMLEntity* node) {
    if (!callSpecification) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodCall::FromXML() no methodCall specification has been set.");
        return false;
    }
    XMLEntity* typeNode = nullptr;
    XMLSection* params = node && node->IsSection() ? static_cast<XMLSection*>(node) : nullptr;
    if (node && !params) return false;  // text where <params> belongs
    XRL_TYPE k = XRLFunctions::GetTypeFromParamsNode(params, &typeNode);
    XRL_TYPE s = callSpecification->GetType();
    // Equal kinds read the type node itself. With an array template, one parameter holding an
    // <array> is read as that array, while a lone string parameter is a different kind, so the
    // branch below reads the whole <params> list as the array.
    XMLEntity* readFrom = typeNode;
    if (k == s) {
        if (k == XRL_TYPE_NIL) return true;
    } else if (s == XRL_TYPE_SCALAR && xrlType::IsScalar(k)) {
        // the open value takes the kind sent
    } else if (s == XRL_TYPE_ARRAY) {
        // An array template also accepts a call without parameters. Nothing is read then, and the
        // array stays as it was.
        if (k == XRL_TYPE_NIL) return true;
        readFrom = params;  // the parameter list is the array
    } else {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodCall::FromXML() type %s from xml does not match type %s from specification",
               Wide(xrlType::TypeToString(k)), Wide(xrlType::TypeToString(s)));
        return false;
    }
    if (!xrlType::FromXML(readFrom)) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodCall::FromXML() error reading from xml, methodCall cannot be created");
        return false;
    }
    return true;
}

// The result is true in every case, as ToXmlBytes reports no failure. Neither of them asks
// IsComplete, while ToXML does, so a caller that must not send a partial call has to test it
// first.
bool xrlMethodCall::ToXMLString(wxString& out, bool withDeclaration) {
    std::string bytes;
    ToXmlBytes(bytes, withDeclaration);
    out = XRLFunctions::FromUtf8(bytes);
    return true;
}

// Replaces what out held instead of adding to it. A call of type NIL gets no <params> at all,
// which ParseSpecification and FromXML accept as "no parameters".
void xrlMethodCall::ToXmlBytes(std::string& out, bool withDeclaration) {
    out.clear();
    if (withDeclaration) out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    out += "<methodCall><methodName>";
    platform::AppendWideAsUtf8(out, std::wstring_view(methodName.wc_str(), methodName.length()));
    out += "</methodName>";
    if (GetType() != XRL_TYPE_NIL) {
        out += "<params><param>";
        xrlType::AppendXml(out, false);
        out += "</param></params>";
    }
    out += "</methodCall>";
}

XMLSection* xrlMethodCall::ToXML(XMLSection* parent) {
    // Tested before any node is made, so an incomplete call leaves the parent unchanged and there
    // is nothing to free.
    if (!IsComplete()) return nullptr;
    XMLSection* call = new XMLSection(L"methodCall");
    // With a parent the new node belongs to the parent's tree; without one the caller has to
    // delete what is returned.
    if (parent) parent->AddEntity(call);
    XMLSection* nameNode = new XMLSection(L"methodName");
    nameNode->AddEntity(new XMLText(methodName.wc_str()));
    call->AddEntity(nameNode);
    if (GetType() != XRL_TYPE_NIL) {
        // An array with params formatting is handed the call node directly, so no <params><param>
        // pair is built around it here. Any other value gets that pair.
        xrlArray* array = GetType() == XRL_TYPE_ARRAY ? arrayValue : nullptr;
        if (array && array->HasParamsFormatting()) {
            array->ToXML(call);
        } else {
            XMLSection* params = new XMLSection(L"params");
            XMLSection* param = new XMLSection(L"param");
            params->AddEntity(param);
            call->AddEntity(params);
            xrlType::ToXML(param, false);
        }
    }
    return call;
}

// Writes the 64-bit method id first and the value after it. The id lets a reader pick the template
// before it meets the value.
bool xrlMethodCall::ToOutputStream(wxOutputStream* stream) {
    if (!stream) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodCall::ToOutputStream() outputstream == NULL");
        return false;
    }
    if (!callSpecification) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodCall::ToOuputStream() no specification hence cannot read from stream");
        return false;
    }
    // This wrapper and the raw stream share one position, so the id written straight to the stream
    // comes before whatever the base writes through either of them.
    wxDataOutputStream data(*stream);
    if (!xrl_stream::WriteU64(stream, methodId)) return false;
    return xrlType::ToOutputStream(&data, stream);
}

// Reads only the value, not the id that ToOutputStream puts in front of it. The caller must have
// taken the id from the stream already, which it needs anyway to create the call from the right
// template.
bool xrlMethodCall::FromInputStream(wxDataInputStream* data, wxInputStream* stream) {
    if (!data || !stream) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodCall::FromInputStream() inputstream == NULL");
        return false;
    }
    if (!callSpecification) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodCall::FromInputStream() no specification hence cannot read from stream");
        return false;
    }
    return xrlType::FromInputStream(data, stream);
}

// --- responses --------------------------------------------------------------

const xrlFaults xrlMethodResponse::faults;

xrlMethodResponse::xrlMethodResponse(xrlMethodResponse* spec) : xrlType(spec ? spec->GetType() : XRL_TYPE_NIL) {
    ConstructMembers(spec);
}

xrlMethodResponse::xrlMethodResponse(xrlMethodResponse* spec, xrlMethod* method)
    : xrlType(spec ? spec->GetType() : XRL_TYPE_NIL) {
    ConstructMembers(spec);
    // Set after ConstructMembers, which leaves this member alone.
    methodRef = method;
}

xrlMethodResponse::xrlMethodResponse(XMLSection* node, xrlMethodSpecification* method) : xrlType(XRL_TYPE_NIL) {
    // Must be set before parsing: ParseSpecification fails without it and takes the method's name
    // and id from it. The call template must exist by then too, because those two are read from
    // there.
    methodSpecification = method;
    if (!ParseSpecification(node)) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodResponse::xrlMethodResponse(...) : error parsing the xml methodResponse specification.");
    }
}

// No method specification is at hand here, so only codes of the system table are recognised; a
// positive one would be stored as XRL_FAULT_UNSPECIFIED.
xrlMethodResponse::xrlMethodResponse(XRL_FAULT fault) : xrlType(XRL_TYPE_NIL) { SetFaultCode(fault); }

xrlMethodResponse::~xrlMethodResponse() { ClearMessageFields(); }

// Leaves the response neither valid nor carrying a real fault: valid is false while faultCode is
// 0. ToOutputStream refuses that state when there is no template. The ok flag is not touched here;
// InitializeMembers resets it.
void xrlMethodResponse::ClearMessageFields() {
    methodSpecification = nullptr;
    responseSpecification = nullptr;
    valid = false;
    faultCode = 0;
    faultString.clear();
    methodName.clear();
    methodId = 0;
    methodRef = nullptr;
}

// Takes the template link away along with the values, so a later FromXML on <params> fails for
// want of a specification.
void xrlMethodResponse::ClearData() {
    ClearMessageFields();
    xrlType::ClearData();
}

void xrlMethodResponse::InitializeMembers() {
    xrlType::InitializeMembers();
    ClearMessageFields();
    ok = false;
}

// A response becomes valid here only if its template belongs to a method that has a fault list.
// Otherwise name, id, ok and valid stay as they were and nothing is bound. The template must be
// linked first, since SetTypeSpecifications reads it.
void xrlMethodResponse::ConstructMembers(xrlMethodResponse* spec) {
    responseSpecification = spec;
    methodSpecification = spec ? spec->methodSpecification : nullptr;
    if (methodSpecification && methodSpecification->GetMethodFaultResponsesSpecification()) {
        methodName = spec->methodName;
        methodId = spec->methodId;
        ok = spec->ok;
        valid = true;
        SetTypeSpecifications();
    }
}

xrlMethodFaultResponsesSpecification* xrlMethodResponse::GetMethodFaultResponsesSpecification() const {
    return methodSpecification ? methodSpecification->GetMethodFaultResponsesSpecification() : nullptr;
}

// Unlike a call, a <methodResponse> carries no method name, so name and id come from the method
// specification, and the first child section already holds the parameters.
bool xrlMethodResponse::ParseSpecification(XMLSection* node) {
    ok = false;
    responseSpecification = nullptr;
    if (!node || !methodSpecification) return false;
    methodName = methodSpecification->GetMethodName();
    methodId = methodSpecification->GetMethodId();
    int position = 0;
    XMLSection* first = node->GetNextSection(position);
    if (!first) {
        ok = true;
        return true;
    }
    XMLEntity* typeNode = nullptr;
    XRL_TYPE kind = XRLFunctions::GetTypeFromParamsNode(first, &typeNode);
    if (kind != XRL_TYPE_NIL && !typeNode) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodResponse::ParseSpecification() invalid xml the type is %i but typeNode = NULL",
               (int)kind);
        return false;
    }
    if (kind == XRL_TYPE_NIL) {
        ok = true;
        return true;
    }
    // The return value tells only that the layout was sound. Whether the type itself could be read
    // is in ok, which ParseMethod checks before it keeps the template.
    ok = valid = xrlType::FromXML(typeNode);
    return true;
}

bool xrlMethodResponse::SetTypeSpecifications() {
    return BindToTemplate(*this, responseSpecification,
                          L"xrlMethodResponse::SetTypeSpecifications() callSpecification == NULL");
}

bool xrlMethodResponse::IsComplete() { return Complete(*this, responseSpecification); }

// Codes up to 0 are looked up in the system table, positive ones in the library's own list. An
// unknown code still makes the response a fault, but as XRL_FAULT_UNSPECIFIED: 7 without a library
// list that names it is stored that way, and false is returned.
bool xrlMethodResponse::SetFaultCode(int code) {
    faultString.clear();
    valid = false;
    bool known = code <= 0 ? faults.FaultExists(code)
                           : (GetMethodFaultResponsesSpecification() &&
                              GetMethodFaultResponsesSpecification()->FaultExists(code));
    faultCode = known ? code : XRL_FAULT_UNSPECIFIED;
    return known;
}

// Takes UTF-8, and treats a null text as an empty one.
bool xrlMethodResponse::SetCustomFault(int code, const char* text) {
    return SetCustomFault(code, wxString(platform::Utf8ToWide(text ? text : "")));
}

// Refuses only codes of the system table, so that their meaning cannot be altered: -20 is turned
// into XRL_FAULT_UNSPECIFIED with a false result. A code such as 7 is kept with its text, whether
// or not the library lists it.
bool xrlMethodResponse::SetCustomFault(int code, const wxString& text) {
    valid = false;
    if (faults.FaultExists(code)) {
        faultCode = XRL_FAULT_UNSPECIFIED;
        return false;
    }
    faultCode = code;
    faultString = text;
    return true;
}

void xrlMethodResponse::ClearFault() {
    faultString.clear();
    faultCode = 0;
    valid = true;
}

// A text of its own wins, then the library's list for positive codes, then the system table. A
// positive code missing from an existing list gives an empty string; with no list at all it falls
// through to the system table, which answers with its text for an unspecified code.
wxString xrlMethodResponse::GetFaultString() const {
    if (valid) return wxString();
    if (!faultString.empty()) return faultString;
    if (faultCode > 0 && GetMethodFaultResponsesSpecification()) {
        return GetMethodFaultResponsesSpecification()->GetFaultString(faultCode);
    }
    return faults.GetFaultString(faultCode);
}

// The reference points at a member that the next call overwrites, so a caller that needs the text
// longer must copy it.
const wxString& xrlMethodResponse::ToXMLString() {
    std::string bytes;
    ToXmlBytes(bytes);
    xmlText = XRLFunctions::FromUtf8(bytes);
    return xmlText;
}

void xrlMethodResponse::ToXmlBytes(std::string& out) {
    out.clear();
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?><methodResponse>";
    // Writing can change the response: a valid but incomplete one becomes a fault for good, until
    // ClearFault. SetFaultCode clears valid, which is why valid is tested again below and the
    // fault branch is then taken.
    if (valid && !IsComplete()) SetFaultCode(XRL_FAULT_RESPONSE_INCOMPLETE);
    if (valid) {
        if (GetType() != XRL_TYPE_NIL) {
            out += "<params><param>";
            xrlType::AppendXml(out, false);
            out += "</param></params>";
        }
    } else {
        out += "<fault><value><struct><member><name>faultCode</name><value><int>";
        out += std::to_string(faultCode);
        out += "</int></value></member>";
        out += "<member><name>faultString</name><value>";
        XRLFunctions::StringToXML(out, GetFaultString());
        out += "</value></member></struct></value></fault>";
    }
    out += "</methodResponse>";
}

// Returns a node in every case, since an incomplete response is written as a fault instead of
// being refused as a call is. Without a parent, the caller owns the node.
XMLSection* xrlMethodResponse::ToXML(XMLSection* parent) {
    XMLSection* response = new XMLSection(L"methodResponse");
    if (parent) parent->AddEntity(response);
    if (valid && !IsComplete()) SetFaultCode(XRL_FAULT_RESPONSE_INCOMPLETE);
    if (valid) {
        if (GetType() == XRL_TYPE_NIL) return response;
        XMLSection* params = new XMLSection(L"params");
        XMLSection* param = new XMLSection(L"param");
        params->AddEntity(param);
        response->AddEntity(params);
        xrlType::ToXML(param, false);
        return response;
    }
    XMLSection* fault = new XMLSection(L"fault");
    XMLSection* value = new XMLSection(L"value");
    XMLSection* structNode = new XMLSection(L"struct");
    value->AddEntity(structNode);
    fault->AddEntity(value);
    response->AddEntity(fault);
    XRLFunctions::XmlAddMemberToStruct(structNode, L"faultCode", L"int", wxString(platform::FormatW(L"%d", faultCode)));
    XRLFunctions::XmlAddMemberToStruct(structNode, L"faultString", L"string", GetFaultString());
    return response;
}

// False means that a <fault> could not be understood or that no template is set. A parameter
// mismatch, or a node that is neither <fault> nor <params>, is recorded in the response as a fault
// and returns true, so callers must look at the fault state as well.
bool xrlMethodResponse::FromXML(XMLEntity* node) {
    XMLSection* section = node && node->IsSection() ? static_cast<XMLSection*>(node) : nullptr;
    if (section && XRLFunctions::EqualsNoCase(section->GetName().GetString(), L"fault")) {
        int position = 0;
        // Both helpers accept null, so the chains below can run through missing sections and need
        // only one test at the end.
        auto first = [](XMLSection* s) -> XMLSection* {
            int p = 0;
            return s ? s->GetNextSection(p) : nullptr;
        };
        auto second = [](XMLSection* s) -> XMLSection* {
            int p = 0;
            if (!s || !s->GetNextSection(p)) return nullptr;
            ++p;
            return s->GetNextSection(p);
        };
        (void)position;
        // Descends from <fault> through <value> to <struct>. In each <member> the first section is
        // then the name and the second the value.
        XMLSection* structNode = first(first(section));
        XMLSection* codeMember = first(structNode);
        XMLSection* codeName = first(codeMember);
        // Members are found by position: faultCode has to come first and faultString second,
        // though letter case is ignored. The reverse order is rejected.
        if (!codeName || !XRLFunctions::EqualsNoCase(XRLFunctions::SectionText(codeName), L"faultCode")) return false;
        XMLSection* codeValue = second(codeMember);
        XMLEntity* codeType = codeValue ? codeValue->GetEntity(0) : nullptr;
        wxString codeText;
        XRLFunctions::GetTypeAndValueFromXmlNode(codeType, &codeText);
        long long code = 0;
        // The range is checked before the cast to int. 2147483648 converts to a long long without
        // trouble but does not fit 32 bits, so it is refused rather than wrapped to a negative
        // code.
        if (!codeType || !codeText.ToLongLong(&code) || code < INT32_MIN || code > INT32_MAX) return false;
        XMLSection* textMember = second(structNode);
        XMLSection* textName = first(textMember);
        if (!textName || !XRLFunctions::EqualsNoCase(XRLFunctions::SectionText(textName), L"faultString")) return false;
        XMLSection* textValue = second(textMember);
        if (!textValue) return false;
        wxString text;
        XRLFunctions::GetTypeAndValueFromXmlNode(textValue->GetEntity(0), &text);
        // The custom form is tried first because it keeps the text that was sent: 7 with "No such
        // user" stays as it is. For -20 it refuses and leaves the unspecified code, so
        // SetFaultCode then stores -20 and drops any text, and GetFaultString answers from the
        // system table.
        if (!SetCustomFault((int)code, text)) SetFaultCode((int)code);
        return true;
    }
    if (section && XRLFunctions::EqualsNoCase(section->GetName().GetString(), L"params")) {
        if (!responseSpecification) {
            xrlLog(XRL_LOG_ERROR, L"xrlMethodResponse::FromXML() no methodResponse specification has been set.");
            return false;
        }
        XMLEntity* typeNode = nullptr;
        XRL_TYPE k = XRLFunctions::GetTypeFromParamsNode(section, &typeNode);
        XRL_TYPE s = responseSpecification->GetType();
        // The kind is compared here only for a scalar template. For other templates a mismatch
        // shows up when the base fails to read the value.
        if (s == XRL_TYPE_SCALAR && !xrlType::IsScalar(k)) {
            xrlLog(XRL_LOG_ERROR, L"xrlMethodResponse::FromXML() type %s from xml does not match type %s from specification",
                   Wide(xrlType::TypeToString(k)), Wide(xrlType::TypeToString(s)));
            SetFaultCode(XRL_FAULT_RESPONSE_MISMATCH);
            return true;
        }
        // Empty parameters have no type node, so there is nothing for the base to read.
        if (k != XRL_TYPE_NIL && !xrlType::FromXML(typeNode)) {
            xrlLog(XRL_LOG_ERROR, L"xrlMethodResponse::FromXML() error reading from xml, methodCall cannot be created");
            SetFaultCode(XRL_FAULT_RESPONSE_MISMATCH);
        }
        return true;
    }
    // Reached for a null node, a text node and a section of some other name.
    SetFaultCode(XRL_FAULT_CALL_MISMATCH);
    return true;
}

bool xrlMethodResponse::ToOutputStream(wxOutputStream* stream) {
    if (!stream) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodResponse::ToOutputStream() outputstream == NULL");
        return false;
    }
    // A fault's form is its code (and text), which needs no specification:
    // the server answers a call it could not read with one.
    if (!responseSpecification && (valid || faultCode == 0)) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodResponse::ToOuputStream() no specification hence cannot read from stream");
        return false;
    }
    wxDataOutputStream data(*stream);
    // The method id leads, as in a call; after it comes one byte that tells which form follows.
    if (!xrl_stream::WriteU64(stream, methodId)) return false;
    // 255 announces a value, 128 a code with its text, and 0 a code alone. A reader depends on
    // these numbers, so they cannot change on one side only.
    if (valid) return xrl_stream::WriteU8(stream, 255) && xrlType::ToOutputStream(&data, stream);
    // The text travels only with a custom fault, as a receiver could not look it up by code. The
    // cast keeps the bits of a negative code: -20 is written as 4294967276 and turns back into -20
    // when read as a signed 32-bit number.
    if (IsCustomFault()) {
        return xrl_stream::WriteU8(stream, 128) && xrl_stream::WriteU32(stream, (uint32_t)faultCode) &&
               xrl_stream::WriteText(stream, faultString);
    }
    return xrl_stream::WriteU8(stream, 0) && xrl_stream::WriteU32(stream, (uint32_t)faultCode);
}

// Starts at the value. The id and the form byte must have been read already, and only the form
// marked 255 has a value to read; valid and faultCode are not changed here.
bool xrlMethodResponse::FromInputStream(wxDataInputStream* data, wxInputStream* stream) {
    if (!data || !stream) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodResponse::FromInputStream() inputstream == NULL");
        return false;
    }
    if (!responseSpecification) {
        xrlLog(XRL_LOG_ERROR, L"xrlMethodResponse::FromInputStream() no specification hence cannot read from stream");
        return false;
    }
    return xrlType::FromInputStream(data, stream);
}
