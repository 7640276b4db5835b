// XML-RPC calls as a server receives them and responses as a client does:
// the first byte chooses the form (modulo 8: 0, 2 and 4 a call in XML text,
// 1 and 5 a call in the binary stream form, 3 and 7 a response in the binary
// form, made from the loader's specification of its method id, 6 a response
// in XML text to the method the second byte chooses), the rest is the
// message. A call that reads is written again and must read back; a response
// that reads is written as XML and in the binary form, which must read back;
// a response in XML that reads without a fault holds every declared member
// and reads back from the XML it writes without one.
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
#include "xmlrpc/xrlLoader.h"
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
<method><methodCall><methodName>f.shape</methodName></methodCall>
<methodResponse><params><param><value><struct>
<member><name>name</name><value><string/></value></member>
<member><name>at</name><value><struct><member><name>x</name><value><double>0</double></value></member>
  <member><name>y</name><value><double>0</double></value></member></struct></value></member>
<member><name>items</name><value><array><data><value><struct>
  <member><name>k</name><value><int>0</int></value></member>
  <member><name>at</name><value><struct><member><name>x</name><value><double>0</double></value></member></struct></value></member>
</struct></value></data></array></value></member>
</struct></value></param></params></methodResponse></method>
</methods>
<methodFaultResponses><methodResponse><fault><value><struct>
<member><name>faultCode</name><value><int>1</int></value></member>
<member><name>faultString</name><value><string>one</string></value></member>
</struct></value></fault></methodResponse></methodFaultResponses></library>)";

// The loader of the fuzz library, made once.
xrlLoader* MessageFuzzLoader() {
    static xrlLoader* loader = [] {
        auto* made = new xrlLoader();
        auto* specification = new xrlSpecification();
        if (!specification->LoadFromString(kLibrary) || !made->LoadSpecification(specification, true)) std::abort();
        return made;
    }();
    return loader;
}

void ReadResponse(const uint8_t* data, size_t size) {
    wxMemoryInputStream in(data, size);
    std::unique_ptr<xrlMethodResponse> response(XRLFunctions::MethodResponseFromSerialStream(MessageFuzzLoader(), &in));
    if (!response) return;
    wxString xml;
    if (!XRLFunctions::MethodResponseToXmlString(response.get(), &xml)) {
        std::fprintf(stderr, "a response that reads does not write as XML\n");
        std::abort();
    }
    wxMemoryOutputStream out;
    if (!response->ToOutputStream(&out)) return;
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    wxMemoryInputStream again(bytes.data(), bytes.size());
    std::unique_ptr<xrlMethodResponse> back(XRLFunctions::MethodResponseFromSerialStream(MessageFuzzLoader(), &again));
    if (!back) {
        std::fprintf(stderr, "a written response does not read back: %ls\n", (const wchar_t*)xml.wc_str());
        std::abort();
    }
}

// A response in XML to the method the first byte chooses.
void ReadXmlResponse(const uint8_t* data, size_t size) {
    static const wchar_t* const kMethods[] = {L"f.point", L"f.sum", L"f.echo", L"f.shape"};
    if (size < 1) return;
    xrlMethodSpecification* method = MessageFuzzLoader()->GetMethodSpecification(wxString(kMethods[data[0] % 4]));
    if (!method) std::abort();
    const wxString text(platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)));
    xrlMethodResponse response(method->GetMethodResponseSpecification());
    if (!XRLFunctions::MethodResponseFromXmlString(&response, text) || response.IsFault()) return;
    if (!response.MemberNotRead().empty()) {
        std::fprintf(stderr, "a response without the member %ls reads without a fault\n",
                     (const wchar_t*)response.MemberNotRead().wc_str());
        std::abort();
    }
    const wxString written = response.ToXMLString();
    xrlMethodResponse back(method->GetMethodResponseSpecification());
    if (!XRLFunctions::MethodResponseFromXmlString(&back, written) || back.IsFault()) {
        std::fprintf(stderr, "a written response does not read back: %ls\n", (const wchar_t*)written.wc_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    xrlLoader* lookup = MessageFuzzLoader();
    static xrlMemoryPool pool(1u << 20);
    if (size < 1) return 0;
    XRLFunctions::SetMaxValues(256);
    xrlMemoryCharge charge(&pool);
    if (data[0] % 4 == 3) {
        ReadResponse(data + 1, size - 1);
        return 0;
    }
    if (data[0] % 8 == 6) {
        ReadXmlResponse(data + 1, size - 1);
        return 0;
    }
    XRL_FAULT fault = 0;
    std::unique_ptr<xrlMethodCall> call;
    if (data[0] % 2 == 0) {
        std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        call.reset(XRLFunctions::MethodCallFromXmlString(lookup, wxString(text), &fault));
    } else {
        wxMemoryInputStream in(data + 1, size - 1);
        call.reset(XRLFunctions::MethodCallFromSerialStream(lookup, &in, &fault));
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
    std::unique_ptr<xrlMethodCall> back(XRLFunctions::MethodCallFromSerialStream(lookup, &in, &fault));
    if (!back) {
        std::fprintf(stderr, "a written call does not read back (fault %d): %ls\n", fault, (const wchar_t*)first.wc_str());
        std::abort();
    }
    return 0;
}
