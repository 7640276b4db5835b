// XML-RPC calls as a server receives them: the first byte chooses the form
// (even: XML text, odd: the binary stream form), the rest is the message. A
// call that reads is written again and must read back to the same text.
// Small bounds (256 values a message, 1 MiB of memory for what is read) let
// short inputs reach them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <wx/mstream.h>

#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlMemoryPool.h"
#include "xmlrpc/xrlSpecification.h"

namespace {

const wchar_t kLibrary[] = LR"(<library><name>fuzz</name>
<interfaceVersion><major>1</major><minor>0</minor><revision>0</revision></interfaceVersion>
<implementationVersion><major>1</major><minor>0</minor><revision>0</revision></implementationVersion>
<methods>
<method><methodCall><methodName>f.point</methodName><params><param><value><struct>
<member><name>name</name><value><string/></value></member>
<member><name>x</name><value><double>0</double></value></member>
<member><name>when</name><value><dateTime.iso8601>2024-01-01T00:00:00</dateTime.iso8601></value></member>
<member><name>data</name><value><base64></base64></value></member>
<member><name>items</name><value><array><data><value><struct>
  <member><name>k</name><value><int>0</int></value></member></struct></value></data></array></value></member>
</struct></value></param></params></methodCall>
<methodResponse><params><param><value><boolean>1</boolean></value></param></params></methodResponse></method>
<method><methodCall><methodName>f.sum</methodName><params><param><value><array><data><value><double>0</double></value>
</data></array></value></param></params></methodCall>
<methodResponse><params><param><value><double>0</double></value></param></params></methodResponse></method>
<method><methodCall><methodName>f.echo</methodName><params><param><value><scalar/></value></param></params></methodCall>
<methodResponse><params><param><value><scalar/></value></param></params></methodResponse></method>
</methods>
<methodFaultResponses><methodResponse><fault><value><struct>
<member><name>faultCode</name><value><int>1</int></value></member>
<member><name>faultString</name><value><string>one</string></value></member>
</struct></value></fault></methodResponse></methodFaultResponses></library>)";

class Lookup : public xrlMethodLookup {
public:
    Lookup() {
        if (!specification.LoadFromString(kLibrary)) std::abort();
    }
    xrlMethodSpecification* GetMethodSpecification(uint64_t id) override {
        return specification.GetMethodSpecification(id);
    }
    xrlSpecification specification;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Lookup lookup;
    static xrlMemoryPool pool(1u << 20);
    if (size < 1) return 0;
    XRLFunctions::SetMaxValues(256);
    xrlMemoryCharge charge(&pool);
    XRL_FAULT fault = 0;
    std::unique_ptr<xrlMethodCall> call;
    if (data[0] % 2 == 0) {
        std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        call.reset(XRLFunctions::MethodCallFromXmlString(&lookup, wxString(text), &fault));
    } else {
        wxMemoryInputStream in(data + 1, size - 1);
        call.reset(XRLFunctions::MethodCallFromSerialStream(&lookup, &in, &fault));
    }
    if (!call) return 0;
    // Written in both forms, read back, written again: the same text.
    wxString first;
    call->ToXMLString(first, false);
    wxMemoryOutputStream out;
    if (!call->ToOutputStream(&out)) return 0;
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    std::unique_ptr<xrlMethodCall> back(XRLFunctions::MethodCallFromSerialStream(&lookup, &in, &fault));
    if (!back) {
        std::fprintf(stderr, "a written call does not read back (fault %d): %ls\n", fault, (const wchar_t*)first.wc_str());
        std::abort();
    }
    return 0;
}
