// Reading and writing whole messages: calls from XML text and from the binary
// form (looked up by method id), responses into a given response, calls and
// method specifications as indented XML.
#pragma once

#include <cstdint>

#include <string_view>

#include <wx/string.h>

#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlTypes.h"

class wxInputStream;
class XMLSection;
class xrlMethodSpecification;

// What the message readers need of the library loader: the method
// specification of a method id, or null.
class xrlMethodLookup {
public:
    virtual ~xrlMethodLookup() = default;
    virtual xrlMethodSpecification* GetMethodSpecification(uint64_t methodId) = 0;
};

namespace XRLFunctions {

// A new call owned by the caller, or null with the fault set (-20 unknown
// method, -24 mismatch, -30 not XML, -32 no method name, -60 no stream, -80
// no lookup). The stream is read to its end, at most the message-size limit.
xrlMethodCall* MethodCallFromXmlStream(xrlMethodLookup* loader, wxInputStream* stream, XRL_FAULT* fault);
xrlMethodCall* MethodCallFromXmlString(xrlMethodLookup* loader, const wxString& text, XRL_FAULT* fault);
// The same from UTF-8 bytes (an HTTP body), read without a wide copy of
// their own beyond the one the XML reader needs.
xrlMethodCall* MethodCallFromXmlBytes(xrlMethodLookup* loader, std::string_view bytes, XRL_FAULT* fault);
// The same from the binary form (-21 unreadable, -61 short method id).
xrlMethodCall* MethodCallFromSerialStream(xrlMethodLookup* loader, wxInputStream* stream, XRL_FAULT* fault);
bool MethodCallToXmlString(xrlMethodCall* call, wxString* text);
bool MethodResponseFromXmlStream(xrlMethodResponse* response, wxInputStream* stream);
bool MethodResponseFromXmlString(xrlMethodResponse* response, const wxString& text);
bool MethodResponseFromXmlBytes(xrlMethodResponse* response, std::string_view bytes);
bool MethodResponseFromSerialStream(xrlMethodResponse* response, wxInputStream* stream);
bool MethodSpecificationToXmlString(xrlMethodSpecification* specification, wxString* text);
// The kind of a <params> list; *typeNode receives the node to read it from.
XRL_TYPE GetTypeFromParamsNode(XMLSection* node, XMLEntity** typeNode);

}  // namespace XRLFunctions
