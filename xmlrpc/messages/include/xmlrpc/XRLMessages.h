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
class wxOutputStream;
class XMLSection;
class xrlStruct;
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
// What follows the method id of a response in the binary form: the header
// byte (255 a value, 0 a system fault, 128 a custom fault) and the value or
// fault, read into the response. False, logged, when it does not read.
bool MethodResponseResultFromSerialStream(xrlMethodResponse* response, wxInputStream* stream);
// A response as an indented XML document (UTF-8, with its declaration). A
// valid response that is not complete is written as the fault -41. False
// for a null argument or a response without an XML form.
bool MethodResponseToXmlStream(xrlMethodResponse* response, wxOutputStream* stream);
// The same appended to the text; on failure the text is emptied.
bool MethodResponseToXmlString(xrlMethodResponse* response, wxString* text);
// Whether two responses are both faults or both not (logged when not).
bool MethodResponseCompare(xrlMethodResponse* a, xrlMethodResponse* b);
// Calls and structs are not compared: always true.
bool MethodCallCompare(xrlMethodCall* a, xrlMethodCall* b);
bool StructDataCompare(xrlStruct* a, xrlStruct* b);
bool MethodSpecificationToXmlString(xrlMethodSpecification* specification, wxString* text);
// The kind of a <params> list; *typeNode receives the node to read it from.
XRL_TYPE GetTypeFromParamsNode(XMLSection* node, XMLEntity** typeNode);

}  // namespace XRLFunctions
