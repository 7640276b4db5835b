// Whole-message readers and writers.
#include "xmlrpc/XRLMessages.h"

#include <memory>
#include <string>
#include <wx/datstrm.h>
#include <wx/sstream.h>
#include <wx/stream.h>

#include "foundation/XMLDocument.h"
#include "foundation/XMLNodeBounds.h"
#include "foundation/XMLTree.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/detail/StreamForm.h"
#include "xmlrpc/detail/StreamedArrays.h"
#include "xmlrpc/xrlMemoryPool.h"
#include "xmlrpc/xrlSpecification.h"

namespace XRLFunctions {

namespace {


void SetFault(XRL_FAULT* fault, XRL_FAULT code) {
    if (fault) *fault = code;
}

// Reads a stream to its end, at most the message-size limit; false when
// there is more.
bool ReadAllBytes(wxInputStream* stream, std::string* bytes) {
    char buffer[65536];
    const uint64_t limit = GetMaxMessageSize();
    for (;;) {
        stream->Read(buffer, sizeof buffer);
        size_t n = stream->LastRead();
        if (n == 0) break;
        bytes->append(buffer, n);
        if (bytes->size() > limit) return false;
    }
    return true;
}

// How many nodes the reader makes between two charges of their memory.
constexpr size_t kNodeStep = 1024;

// The method of a call's name, or null when no method has exactly that name.
xrlMethodSpecification* MethodNamed(xrlMethodLookup* loader, const wxString& name) {
    xrlMethodSpecification* method = loader->GetMethodSpecification(MethodNameToMethodId(name));
    return method && method->GetMethodName() == name ? method : nullptr;
}

// The string bound of a call from the moment its name is read: the first
// element of the message to end is its method name, so the values after it
// (the arrays read while the message is parsed among them) are held to the
// method's bound before any of their texts is converted.
class CallHead : public xrl_text::StreamedArrays {
public:
    CallHead(xrlMethodLookup* loader, StringLengthBound& bound) : loader_(loader), bound_(bound) {}
    bool Ended(XMLSection& element, XMLSection& parent) override {
        if (!seen_) {
            seen_ = true;
            if (xrlMethodSpecification* method = MethodNamed(loader_, SectionText(&element))) {
                named_ = &element;
                bound_.Set(method->GetMaxStringLength());
            }
            return false;
        }
        return xrl_text::StreamedArrays::Ended(element, parent);
    }
    // The element whose method set the bound; null when none did.
    const XMLSection* Named() const { return named_; }

private:
    xrlMethodLookup* loader_;
    StringLengthBound& bound_;
    bool seen_ = false;
    const XMLSection* named_ = nullptr;
};

// Loads a message text; the root element or null. Its nodes are bounded by
// the values a message may hold, and their memory is charged as they are
// made. A call's load is given its head handler.
XMLSection* LoadMessage(XMLDocument& document, std::string_view bytes, CallHead* head = nullptr) {
    document.SetKeepTextAsWritten(1);
    // A zero byte ends the text.
    bytes = bytes.substr(0, bytes.find('\0'));
    if (!xrlChargeMemory(bytes.size() * kXrlXmlByteCost)) return nullptr;
    const uint64_t limit = GetMaxValues();
    bool charged = true;
    size_t paid = 0;  // the nodes charged so far
    XmlNodeBounds bounds(
        (size_t)limit,
        [&](size_t nodes) {
            charged = xrlChargeMemory((nodes - paid) * kXrlXmlNodeCost);
            paid = nodes;
            return charged;
        },
        kNodeStep);
    // Arrays are read as the message is parsed, so that a large array never
    // stands in the tree whole.
    xrl_text::StreamedArrays arrays;
    document.SetElementEndHandler(head ? head : &arrays);
    const bool loaded = document.LoadUtf8(bytes) != 0;
    document.SetElementEndHandler(nullptr);
    if (!loaded || !document.GetRoot()) {
        if (charged && document.GetErrorCode() == 103 &&
            std::wstring_view(document.GetErrorText()).find(L"more nodes") != std::wstring_view::npos) {
            xrlLog(XRL_LOG_ERROR, L"The message holds more values than allowed (%llu)", (unsigned long long)limit);
        }
        return nullptr;
    }
    int position = 0;
    XMLSection* root = document.GetRoot()->GetNextSection(position);
    // A message is one document: an element after its root (a second
    // message, or markup appended to it) makes it no message at all.
    ++position;
    if (root && document.GetRoot()->GetNextSection(position)) {
        xrlLog(XRL_LOG_ERROR, L"The message holds an element after its root element <%s>", root->GetName().GetString());
        return nullptr;
    }
    return root;
}

// The call of a loaded message. Its string values are held to the method's
// bound; a head handler's bound must have come from the same name.
xrlMethodCall* CallFromRoot(xrlMethodLookup* loader, XMLSection* root, XRL_FAULT* fault, StringLengthBound& bound,
                            const CallHead* head) {
    if (!root) {
        xrlLog(XRL_LOG_ERROR, L"MethodCallFromXmlInputStream --> XML string stream is not ok");
        SetFault(fault, XRL_FAULT_XML_INVALID);
        return nullptr;
    }
    XMLSection* nameNode = FirstChildElement(root);
    if (!nameNode) {
        xrlLog(XRL_LOG_INFO, L"MethodCallFromFile --> XML stream, MethodCall has no MethodName element.");
        SetFault(fault, XRL_FAULT_NO_METHOD_NAME);
        return nullptr;
    }
    wxString name = SectionText(nameNode);
    xrlMethodSpecification* method = MethodNamed(loader, name);
    if (!method) {
        xrlLog(XRL_LOG_INFO, L"MethodCallFromFile --> MethodName %s is unknown, no specification no creation.", Wide(name));
        SetFault(fault, XRL_FAULT_METHOD_NOT_FOUND);
        return nullptr;
    }
    if (!method->GetMethodCallSpecification()) {
        xrlLog(XRL_LOG_INFO,
               L"MethodCallFromFile --> MethodCallSpecificiation is NULL, methodName %s is unknown, no specification no "
               L"creation.",
               Wide(name));
        SetFault(fault, XRL_FAULT_METHOD_NOT_FOUND);
        return nullptr;
    }
    if (head && head->Named() != nameNode) {
        // Values read while the message was parsed were held to the bound of
        // another element's name.
        xrlLog(XRL_LOG_INFO, L"MethodCallFromXmlStream --> the first element to end is not the methodName.");
        SetFault(fault, XRL_FAULT_XML_INVALID);
        return nullptr;
    }
    bound.Set(method->GetMaxStringLength());
    auto call = std::make_unique<xrlMethodCall>(method->GetMethodCallSpecification());
    // The element after the method name: <params> or nothing.
    int position = 0;
    root->GetNextSection(position);
    ++position;
    XMLSection* params = root->GetNextSection(position);
    if (!call->FromXML(params)) {
        xrlLog(XRL_LOG_INFO, L"MethodCallFromXmlStream --> file does not match specification.");
        SetFault(fault, XRL_FAULT_CALL_MISMATCH);
        return nullptr;
    }
    return call.release();
}

// A response read holds what the server sent: a declared value or struct
// member that it left out would be handed over with the value it started
// with, as if it had been sent. Such a response becomes the mismatch fault.
void RefuseWhatWasNotSent(xrlMethodResponse* response, XMLSection* first) {
    const XRL_TYPE declared = response->GetMethodResponseSpecification()->GetType();
    if (declared != XRL_TYPE_NIL && EqualsNoCase(first->GetName().GetString(), L"params")) {
        XMLSection* param = FirstChildElement(first);
        XMLSection* value = param ? FirstChildElement(param) : nullptr;
        if (!value || !EqualsNoCase(param->GetName().GetString(), L"param") ||
            !EqualsNoCase(value->GetName().GetString(), L"value")) {
            xrlLog(XRL_LOG_ERROR, L"MethodResponseFromXmlStream --> the response holds no value, its specification declares one of type %s",
                   Wide(xrlType::TypeToString(declared)));
            response->SetFaultCode(XRL_FAULT_RESPONSE_MISMATCH);
            return;
        }
    }
    const wxString missing = response->MemberNotRead();
    if (!missing.empty()) {
        xrlLog(XRL_LOG_ERROR, L"MethodResponseFromXmlStream --> the member %s of the specification is missing from the response",
               Wide(missing));
        response->SetFaultCode(XRL_FAULT_RESPONSE_MISMATCH);
    }
}

bool ResponseFromRoot(xrlMethodResponse* response, XMLSection* root) {
    if (!root) {
        xrlLog(XRL_LOG_INFO, L"MethodResponseFromXmlStream --> XML string stream is not ok");
        response->SetFaultCode(XRL_FAULT_XML_INVALID);
        return false;
    }
    XMLSection* first = FirstChildElement(root);
    if (!first) {
        xrlLog(XRL_LOG_INFO,
               L"MethodResponseFromXmlStream --> XML stream, MethodResponse has no child elements (param or fault).");
        response->SetFaultCode(XRL_FAULT_XML_INVALID);
        return false;
    }
    if (!response->GetMethodResponseSpecification()) {
        xrlLog(XRL_LOG_INFO, L"MethodResponseFromXmlStream --> GetMethodResponseSpecification is NULL");
        response->SetFaultCode(XRL_FAULT_RESPONSE_MISMATCH);
        return false;
    }
    if (!response->GetMethodFaultResponsesSpecification()) {
        xrlLog(XRL_LOG_INFO, L"MethodResponseFromXmlStream --> GetMethodFaultResponsesSpecification is NULL");
        response->SetFaultCode(XRL_FAULT_RESPONSE_MISMATCH);
        return false;
    }
    if (!response->FromXML(first)) {
        xrlLog(XRL_LOG_INFO, L"MethodResponseFromXmlStream --> file does not match specification.");
        response->SetFaultCode(XRL_FAULT_RESPONSE_MISMATCH);
        return false;
    }
    if (response->IsValid()) RefuseWhatWasNotSent(response, first);
    return true;
}

// Clears the fault; without a loader logs that under the reader's name,
// sets the fault and answers false.
bool LoaderGiven(xrlMethodLookup* loader, XRL_FAULT* fault, const wchar_t* reader) {
    SetFault(fault, XRL_FAULT_NONE);
    if (loader) return true;
    xrlLog(XRL_LOG_INFO, L" %s --> loader == NULL", reader);
    SetFault(fault, XRL_FAULT_NO_LOADER);
    return false;
}

// The same, and without a stream to read the call from logs that and sets
// the network fault.
bool CallSourcesGiven(xrlMethodLookup* loader, wxInputStream* stream, XRL_FAULT* fault,
                      const wchar_t* reader) {
    if (!LoaderGiven(loader, fault, reader)) return false;
    if (stream) return true;
    xrlLog(XRL_LOG_INFO, L" %s --> inputStream == NULL", reader);
    SetFault(fault, XRL_FAULT_NETWORK);
    return false;
}

// A call read from a whole message.
xrlMethodCall* CallFromBytes(xrlMethodLookup* loader, std::string_view bytes, XRL_FAULT* fault) {
    if (!LoaderGiven(loader, fault, L"MethodCallFromXmlInputStream")) return nullptr;
    StringLengthBound bound;
    CallHead head(loader, bound);
    XMLDocument document;
    return CallFromRoot(loader, LoadMessage(document, bytes, &head), fault, bound, &head);
}

// The UTF-8 bytes of a text, up to its first zero character.
std::string BytesOfText(const wxString& text) { return platform::WideToUtf8(std::wstring_view(text.wc_str())); }

bool TreeToText(XMLSection* tree, wxString* text) {
    if (!tree) {
        text->clear();
        return false;
    }
    text->clear();
    return XmlToString(tree, *text, true);
}

}  // namespace

XRL_TYPE GetTypeFromParamsNode(XMLSection* node, XMLEntity** typeNode) {
    if (!typeNode) return XRL_TYPE_NIL;
    *typeNode = nullptr;
    if (!node) return XRL_TYPE_NIL;
    if (!EqualsNoCase(node->GetName().GetString(), L"params")) {
        xrlLog(XRL_LOG_ERROR, L"GetTypeFromParamsNode() node is not a params node but <%s>", node->GetNameText());
        return XRL_TYPE_NIL;
    }
    int position = 0;
    XMLSection* param = node->GetNextSection(position);
    if (!param) return XRL_TYPE_NIL;
    if (!EqualsNoCase(param->GetName().GetString(), L"param")) {
        xrlLog(XRL_LOG_ERROR, L"GetTypeFromParamsNode() node is not a param node but <%s>", param->GetNameText());
        return XRL_TYPE_NIL;
    }
    XMLSection* value = FirstChildElement(param);
    if (!value) return XRL_TYPE_NIL;
    if (!EqualsNoCase(value->GetName().GetString(), L"value")) {
        xrlLog(XRL_LOG_ERROR, L"GetTypeFromParamsNode() node is not a value node but <%s>", value->GetNameText());
        return XRL_TYPE_NIL;
    }
    ++position;
    if (node->GetNextSection(position)) {
        *typeNode = node;
        return XRL_TYPE_ARRAY;
    }
    *typeNode = value->GetEntity(0);
    return GetTypeAndValueFromXmlNode(*typeNode, nullptr);
}

xrlMethodCall* MethodCallFromXmlString(xrlMethodLookup* loader, const wxString& text, XRL_FAULT* fault) {
    return CallFromBytes(loader, BytesOfText(text), fault);
}

xrlMethodCall* MethodCallFromXmlBytes(xrlMethodLookup* loader, std::string_view bytes, XRL_FAULT* fault) {
    return CallFromBytes(loader, bytes, fault);
}

xrlMethodCall* MethodCallFromXmlStream(xrlMethodLookup* loader, wxInputStream* stream, XRL_FAULT* fault) {
    if (!CallSourcesGiven(loader, stream, fault, L"MethodCallFromXmlInputStream")) return nullptr;
    std::string bytes;
    if (ReadAllBytes(stream, &bytes)) return CallFromBytes(loader, bytes, fault);
    StringLengthBound bound;
    return CallFromRoot(loader, nullptr, fault, bound, nullptr);
}

xrlMethodCall* MethodCallFromSerialStream(xrlMethodLookup* loader, wxInputStream* stream, XRL_FAULT* fault) {
    if (!CallSourcesGiven(loader, stream, fault, L"MethodCallFromInputStream")) return nullptr;
    xrl_stream::ReadBudget budget(stream, GetMaxMessageSize());
    uint64_t id = 0;
    if (!xrl_stream::ReadU64(stream, &id)) {
        SetFault(fault, XRL_FAULT_NETWORK_READ);
        return nullptr;
    }
    xrlMethodSpecification* method = loader->GetMethodSpecification(id);
    if (!method || !method->IsOk()) {
        xrlLog(XRL_LOG_INFO, L"Error: methodSpecification not found with %I64u id", (unsigned long long)id);
        SetFault(fault, XRL_FAULT_METHOD_NOT_FOUND);
        return nullptr;
    }
    if (!method->GetMethodCallSpecification()) {
        xrlLog(XRL_LOG_INFO, L"Error: callSpecification not found with %I64u id", (unsigned long long)id);
        SetFault(fault, XRL_FAULT_METHOD_NOT_FOUND);
        return nullptr;
    }
    StringLengthBound bound;
    bound.Set(method->GetMaxStringLength());
    auto call = std::make_unique<xrlMethodCall>(method->GetMethodCallSpecification());
    wxDataInputStream data(*stream);
    if (!call->FromInputStream(&data, stream)) {
        xrlLog(XRL_LOG_INFO, L"MethodCall could not be read, invalid methodCall.");
        SetFault(fault, XRL_FAULT_METHOD_INVALID);
        return nullptr;
    }
    return call.release();
}

bool MethodCallToXmlString(xrlMethodCall* call, wxString* text) {
    if (!call || !text) return false;
    if (!call->IsComplete()) {
        text->clear();
        return false;
    }
    return TreeToText(call->ToXML(nullptr), text);
}

bool MethodSpecificationToXmlString(xrlMethodSpecification* specification, wxString* text) {
    if (!specification || !text) return false;
    return TreeToText(specification->ToXML(nullptr), text);
}

bool MethodResponseFromXmlString(xrlMethodResponse* response, const wxString& text) {
    if (!response) {
        xrlLog(XRL_LOG_INFO, L"MethodResponseFromXmlStream --> methodResponse == NULL");
        return false;
    }
    XMLDocument document;
    return ResponseFromRoot(response, LoadMessage(document, BytesOfText(text)));
}

bool MethodResponseFromXmlBytes(xrlMethodResponse* response, std::string_view bytes) {
    if (!response) {
        xrlLog(XRL_LOG_INFO, L"MethodResponseFromXmlStream --> methodResponse == NULL");
        return false;
    }
    XMLDocument document;
    return ResponseFromRoot(response, LoadMessage(document, bytes));
}

bool MethodResponseFromXmlStream(xrlMethodResponse* response, wxInputStream* stream) {
    if (!response) {
        xrlLog(XRL_LOG_INFO, L"MethodResponseFromXmlStream --> methodResponse == NULL");
        return false;
    }
    if (!stream) {
        xrlLog(XRL_LOG_INFO, L"MethodResponseFromXmlStream --> inputStream == NULL");
        response->SetFaultCode(XRL_FAULT_XML_INVALID);
        return false;
    }
    std::string bytes;
    XMLDocument document;
    XMLSection* root = ReadAllBytes(stream, &bytes) ? LoadMessage(document, bytes) : nullptr;
    return ResponseFromRoot(response, root);
}

bool MethodResponseFromSerialStream(xrlMethodResponse* response, wxInputStream* stream) {
    if (!response || !stream) {
        xrlLog(XRL_LOG_INFO, L"error -> ( ( methodResponse == NULL ) || (inputStream == NULL) ) ");
        return false;
    }
    xrl_stream::ReadBudget budget(stream, GetMaxMessageSize());
    uint64_t id = 0;
    if (!xrl_stream::ReadU64(stream, &id)) {
        xrlLog(XRL_LOG_INFO, L"Error: Unable to read methodId from stream.");
        return false;
    }
    if (id != 0 && id != response->GetMethodId()) {
        response->SetFaultCode(XRL_FAULT_RESPONSE_ID);
        return false;
    }
    return MethodResponseResultFromSerialStream(response, stream);
}

bool MethodResponseResultFromSerialStream(xrlMethodResponse* response, wxInputStream* stream) {
    if (!response || !stream) return false;
    uint8_t kind = 0;
    if (!xrl_stream::ReadU8(stream, &kind)) {
        xrlLog(XRL_LOG_INFO, L"Error: Unable to read responseType from stream.");
        return false;
    }
    wxDataInputStream data(*stream);
    if (kind == 255) {
        if (!response->FromInputStream(&data, stream)) {
            xrlLog(XRL_LOG_INFO, L"MethodResponse could not be read, structData read failed.");
            return false;
        }
        return true;
    }
    if (kind == 0 || kind == 128) {
        uint32_t code = 0;
        if (!xrl_stream::ReadU32(stream, &code)) return false;
        if (kind == 0) {
            response->SetFaultCode((int32_t)code);
            return true;
        }
        wxString text;
        if (!xrl_stream::ReadText(stream, &text)) return false;
        response->SetCustomFault((int32_t)code, text);
        return true;
    }
    xrlLog(XRL_LOG_ERROR, L"MethodResponse could not be read, invalid header");
    return false;
}

bool MethodResponseToXmlStream(xrlMethodResponse* response, wxOutputStream* stream) {
    if (!response || !stream) return false;
    if (!response->IsComplete() && response->IsValid()) response->SetFaultCode(XRL_FAULT_RESPONSE_INCOMPLETE_INVOKE);
    wxString text;
    if (!XmlToString(response->ToXML(nullptr), text, true)) return false;
    const std::string bytes = platform::WideToUtf8(std::wstring_view(text.wc_str(), text.length()));
    // The document is written whatever the stream then reports.
    xrl_stream::WriteBytes(stream, bytes.data(), bytes.size());
    return true;
}

bool MethodResponseToXmlString(xrlMethodResponse* response, wxString* text) {
    if (!response || !text) return false;
    wxStringOutputStream out(text);
    const bool written = MethodResponseToXmlStream(response, &out);
    if (!written) text->clear();
    return written;
}

bool MethodResponseCompare(xrlMethodResponse* a, xrlMethodResponse* b) {
    if (a->IsFault() == b->IsFault()) return true;
    xrlLog(XRL_LOG_INFO, L"Failed: MethodResponseCompare --> both are of different type fault <--> valid!");
    return false;
}

bool MethodCallCompare(xrlMethodCall*, xrlMethodCall*) { return true; }

bool StructDataCompare(xrlStruct*, xrlStruct*) { return true; }

}  // namespace XRLFunctions
