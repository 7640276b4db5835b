// The host calls: their methodCall texts, reply buffers and readers.

#include "model/HostCalls.h"

#include <cstdarg>
#include <cwchar>
#include <memory>

#include <wx/string.h>

#include "foundation/XMLDocument.h"
#include "foundation/XMLEntities.h"
#include "model/XMLRPCBlock.h"
#include "platform/format.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"
#include "xmlrpc/xrlType.h"

namespace {

// Counted in wchar_t, not bytes: Send allocates this many for the length of one call. HostProcess,
// HostGetModels, HostGetWindowSize and HostCall ask for it; the other calls make do with
// kHostReplyCapacity.
constexpr int kLongReply = 1048576;

// The results are string literals, so they can be passed on to Formatted as %s arguments without
// any care for their lifetime.
const wchar_t* Flag(bool value) { return value ? L"true" : L"false"; }

// The text as a CDATA section (a "]]>" inside split over two sections).
std::wstring CDataOf(const wchar_t* text) {
    std::wstring out;
    AppendXmlCData(out, text);
    return out;
}

// "&", "<" and ">" as character references.
std::wstring Escaped(const wchar_t* text) {
    std::wstring out;
    // A null text counts as empty, so the element it fills is sent empty.
    for (const wchar_t* c = text ? text : L""; *c; ++c) {
        // Only characters of the input are tested, so the "&" of a reference just added is not
        // escaped again: "a<b&c" becomes "a&#60;b&#38;c".
        if (*c == L'&') {
            out += L"&#38;";
        } else if (*c == L'<') {
            out += L"&#60;";
        } else if (*c == L'>') {
            out += L"&#62;";
        } else {
            out += *c;
        }
    }
    return out;
}

// The arguments must match the format in number and type, as nothing checks them. A std::wstring
// has to be passed as its c_str(); a temporary one lives until the call has returned, which is
// long enough.
std::wstring Formatted(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = platform::VFormatW(format, args);
    va_end(args);
    return text;
}

// One call: the callback's result, the reply in `reply` (empty when none).
struct Reply {
    int result = 0;
    bool called = false;
    std::wstring text;
};

// Every host call here goes through this function. Without an XML-RPC block nothing is sent, and
// the reply comes back with `called` false and no text, which Succeeded takes as a failure. The
// calls that concern no single model pass -1 as hostId.
Reply Send(int hostId, const std::wstring& methodCall, int capacity) {
    Reply reply;
    if (!GetXMLRPCBlock()) return reply;
    std::unique_ptr<wchar_t[]> buffer(new wchar_t[(size_t)capacity]);
    // new[] leaves the characters unset. The terminator makes the reply read as empty when the
    // callback writes nothing into the buffer.
    buffer[0] = L'\0';
    // `result` is 0 both when nothing was sent and when the callback returned 0; this flag tells
    // the two apart. HostHidePlotPanel and HostShowPlotPanel need it, since they accept a result
    // of 0.
    reply.called = true;
    reply.result = SendHostRequest(hostId, methodCall.c_str(), buffer.get(), capacity);
    // Copies up to the first terminator, as the buffer is freed on return.
    reply.text = buffer.get();
    return reply;
}

bool Succeeded(const Reply& reply) { return reply.called && HostReplySucceeded(reply.result, reply.text.c_str()); }

// A failed call's reason for `fault` (when asked for): the host's fault text.
void KeepFault(const Reply& reply, std::wstring* fault) {
    // Whatever `fault` held is replaced, and it becomes empty when the reply carries no readable
    // fault. Callers come here only after a failure, so a successful call leaves `fault` as it
    // was.
    if (fault) *fault = HostFaultText(reply.text);
}

// The reply without the six message tags, read as one XML-RPC value.
std::unique_ptr<xrlType> ValueOfReply(const std::wstring& reply) {
    std::wstring text = reply;
    for (const wchar_t* tag : {L"<methodResponse>", L"</methodResponse>", L"<params>", L"</params>", L"<param>", L"</param>"}) {
        const size_t length = std::wcslen(tag);
        // After an erase the search resumes at the same position, because the text behind the tag
        // has moved there. Only the exact spelling is matched, so a tag with a space or an
        // attribute stays in.
        for (size_t at = text.find(tag); at != std::wstring::npos; at = text.find(tag, at)) text.erase(at, length);
    }
    return std::make_unique<xrlType>(wxString(text));
}

const wchar_t* kGetModels =
    L"<methodCall>\n <methodName>qorm.GetModels</methodName>\n <params>\n  <param>\n   <value>\n     <struct>\n\t\t<member>\n"
    L"\t\t  <name>zerobased</name>\n\t\t  <value><boolean>%s</boolean></value>\n\t\t</member>\n     </struct>\n    </value>\n"
    L"   </param>\n </params>\n</methodCall>";

const wchar_t* PanelCall(const wchar_t* method) {
    // The three panel calls differ in their method name alone.
    static thread_local std::wstring text;
    // The %d stays in the text for Formatted to fill with the panel number. The buffer belongs to
    // the thread and is overwritten by the next PanelCall on it, so the pointer must be used
    // before then; the callers format it at once.
    text = std::wstring(L"<methodCall>  <methodName>") + method +
           L"</methodName>    <params>     <param>       <value>\t <integer>%d</integer>       </value>    </param>  "
           L"</params></methodCall>";
    return text.c_str();
}

}  // namespace

// Gives an empty text when the reply is empty, is not XML, has another root than methodResponse or
// holds no fault struct. An empty result therefore does not mean that the call succeeded;
// HostReplySucceeded decides that.
std::wstring HostFaultText(const std::wstring& reply) {
    XMLDocument document;
    if (reply.empty() || !document.LoadString(reply.c_str())) return {};
    int position = 0;
    XMLSection* root = document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
    if (!root || std::wcscmp(root->GetNameText(), L"methodResponse") != 0) return {};
    XMLSection* members = root->FindSection(L"fault.value.struct");
    if (!members) return {};
    // The search gives the position of the member it found: the next one
    // starts after it.
    for (int from = 0; XMLSection* member = members->GetNextSectionByName(L"member", from); ++from) {
        MyString name;
        // Members are told apart by name and not by place, so faultCode may stand before or after
        // faultString.
        if (!member->GetChildText(L"name", name) || !name.GetString() || std::wcscmp(name.GetString(), L"faultString") != 0)
            continue;
        MyString text;
        // XML-RPC allows a string both as <value><string>x</string></value> and as a bare
        // <value>x</value>. The typed form is tried first, then the bare one.
        if (member->GetChildText(L"value.string", text) && text.GetString()) return text.GetString();
        if (member->GetChildText(L"value", text) && text.GetString()) return text.GetString();
        return {};
    }
    return {};
}

// Two signs are weighed: a result of 0 is a failure whatever the reply says, and with any other
// result the reply decides. A null or empty reply then counts as success, since it names no fault.
bool HostReplySucceeded(int result, const wchar_t* reply) {
    if (result == 0) return false;
    const wchar_t* text = reply ? reply : L"";
    XMLDocument document;
    if (*text && document.LoadString(text)) {
        int position = 0;
        XMLSection* root = document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
        // Well-formed XML that is not a methodResponse cannot carry an XML-RPC fault, so the
        // nonzero result stands.
        if (!root || std::wcscmp(root->GetNameText(), L"methodResponse") != 0) return true;
        int first = 0;
        XMLSection* child = root->GetNextSection(first);
        // Only the first child of methodResponse is looked at: <fault> there means failure, while
        // <params> or no child at all means success.
        return !(child && std::wcscmp(child->GetNameText(), L"fault") == 0);
    }
    // Reached when the text is empty or does not load as XML. A plain search for the fault
    // member's name then takes the place of the parsed check.
    return std::wcsstr(text, L"faultCode") == nullptr;
}

// Returns the id the host gave the loaded model, or -1. `fault` is set only when the host call
// itself failed; a successful reply without a readable id also gives -1 but leaves `fault`
// untouched, so a caller should test the return value.
int HostLoad(int hostId, const wchar_t* path, bool newInstance, std::wstring* fault) {
    const std::wstring call = Formatted(
        L"<methodCall>\n <methodName>qorm.Load</methodName>\n <params>\n  <param>\n   <value>\n     <struct>\n\t\t<member>\n"
        L"\t\t  <name>name</name>\n\t\t  <value><string>%s</string></value>\n\t\t</member>\n\t\t<member>\n"
        L"\t\t  <name>newinstance</name>\n\t\t  <value><boolean>%s</boolean></value>\n\t\t</member>\n     </struct>\n"
        L"    </value>\n   </param>\n </params>\n</methodCall>",
        CDataOf(path).c_str(), Flag(newInstance));
    const Reply reply = Send(hostId, call, kHostReplyCapacity);
    if (!Succeeded(reply)) {
        KeepFault(reply, fault);
        return -1;
    }
    XMLDocument document;
    if (!document.LoadString(reply.text.c_str())) return -1;
    int position = 0;
    XMLSection* at = document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
    if (!at || std::wcscmp(at->GetNameText(), L"methodResponse") != 0) return -1;
    for (const wchar_t* step : {L"params", L"param", L"value", L"struct", L"member"}) {
        // The position counts within one parent, so it starts again at 0 on each level. Each step
        // takes the first section of that name, which means the id has to be in the struct's first
        // member.
        int from = 0;
        at = at->GetNextSectionByName(step, from);
        if (!at) return -1;
    }
    MyString name;
    if (!at->GetChildText(L"name", name) || !name.GetString() || std::wcscmp(name.GetString(), L"id") != 0) return -1;
    MyString number;
    // The number is read from an <integer> element alone; a value under another type name gives
    // -1.
    if (!at->GetChildText(L"value.integer", number) || !number.GetString()) return -1;
    wchar_t* end = nullptr;
    const long value = std::wcstol(number.GetString(), &end, 10);
    // The whole text must be a number: "12" gives 12, while "12x" stops at the x and an empty text
    // converts nothing, so both give -1.
    if (end == number.GetString() || *end != L'\0') return -1;
    return (int)value;
}

// The path goes out with character references here, where HostLoad wraps it in a CDATA section; an
// XML parser reads the same path from either.
bool HostSave(int hostId, const wchar_t* path, std::wstring* fault) {
    const Reply reply = Send(hostId,
                             Formatted(L"<methodCall>\n <methodName>qorm.Save</methodName>\n <params>\n  <param>\n   <value>\n"
                                       L"     <struct>\n\t   <member>\n\t     <name>name</name>\n"
                                       L"\t     <value><string>%s</string></value>\n\t   </member>\n     </struct>\n    </value>\n"
                                       L"   </param>\n </params>\n</methodCall>",
                                       Escaped(path).c_str()),
                             kHostReplyCapacity);
    if (Succeeded(reply)) return true;
    KeepFault(reply, fault);
    return false;
}

bool HostUnload(int hostId, bool closeWindow, std::wstring* fault) {
    const Reply reply = Send(hostId,
                             Formatted(L"<methodCall>\n <methodName>qorm.Unload</methodName>\n <params>\n  <param>\n   <value>\n"
                                       L"     <struct>\n\t\t<member>\n\t\t  <name>closewindow</name>\n"
                                       L"\t\t  <value><boolean>%s</boolean></value>\n\t\t</member>\n     </struct>\n    </value>\n"
                                       L"   </param>\n </params>\n</methodCall>",
                                       Flag(closeWindow)),
                             kHostReplyCapacity);
    if (Succeeded(reply)) return true;
    KeepFault(reply, fault);
    return false;
}

// Hands over the whole reply as XML, unparsed. On failure `reply` keeps its earlier text and no
// reason is given.
bool HostProcess(int hostId, MyString& reply) {
    const Reply answer = Send(hostId, L"<methodCall>\n <methodName>qorm.Process</methodName>\n</methodCall>", kLongReply);
    if (!Succeeded(answer)) return false;
    reply.AssignWide(answer.text.c_str());
    return true;
}

// Identifiers are added behind those already in the vector, so a caller wanting only this reply's
// must pass it empty. `replyText` is filled once the call succeeds, even if the reply then turns
// out to hold no array and the result is false.
bool HostGetModels(std::vector<int>& identifiers, bool zeroBased, MyString* replyText) {
    const Reply reply = Send(-1, Formatted(kGetModels, Flag(zeroBased)), kLongReply);
    if (!Succeeded(reply)) return false;
    if (replyText) replyText->AssignWide(reply.text.c_str());
    std::unique_ptr<xrlType> value = ValueOfReply(reply.text);
    xrlArray* list = value->GetType() == XRL_TYPE_ARRAY ? value->GetArrayPtr() : nullptr;
    if (!list) return false;
    for (int i = 0; i < list->GetSize(); ++i) {
        xrlStruct* entry = list->GetStructPtr(i);
        int identifier = 0;
        // An entry that is no struct or has no integer identifier is passed over without failing
        // the call, so the vector may gain fewer items than the list has.
        if (entry && entry->GetInteger(L"identifier", &identifier)) identifiers.push_back(identifier);
    }
    return true;
}

// `name` changes only on success; a reply that is not a struct with a string "name" gives false.
bool HostGetModelName(int hostId, MyString& name) {
    const Reply reply = Send(hostId, L"<methodCall>\n <methodName>qorm.GetModelName</methodName>\n</methodCall>", kHostReplyCapacity);
    if (!Succeeded(reply)) return false;
    std::unique_ptr<xrlType> value = ValueOfReply(reply.text);
    xrlStruct* entry = value->GetType() == XRL_TYPE_STRUCT ? value->GetStructPtr() : nullptr;
    const wchar_t* text = entry ? entry->GetStringPtr(L"name") : nullptr;
    if (!text) return false;
    name.AssignWide(text);
    return true;
}

bool HostNew3DPlotWindow(int hostId) {
    return Succeeded(Send(hostId, L"<methodCall>  <methodName>qorm.New3DPlotWindow</methodName></methodCall>", kHostReplyCapacity));
}

// Returns the number the host gives in its reply, or -1 on failure. The reply is not parsed as
// XML: the number is cut from between the first <integer> and the first </integer>.
int HostNewSimulationPlotWindow(int hostId) {
    const Reply reply =
        Send(hostId, L"<methodCall>  <methodName>qorm.NewSimulationPlotWindow</methodName></methodCall>", kHostReplyCapacity);
    if (!Succeeded(reply)) return -1;
    const size_t open = reply.text.find(L"<integer>");
    const size_t close = reply.text.find(L"</integer>");
    if (open == std::wstring::npos || close == std::wstring::npos || close < open) return -1;
    // 9 is the length of "<integer>". In "<integer>12</integer>" the tags are at 0 and 11, so the
    // cut starts at 9 and takes 11 - 0 - 9 = 2 characters, "12".
    const std::wstring digits = reply.text.substr(open + 9, close - open - 9);
    const long number = std::wcstol(digits.c_str(), nullptr, 10);
    // 32767 is still returned as it is; 32768 and above give -1, the same value as a failed call.
    return number > 32767 ? -1 : (int)number;
}

// Judged by result and reply together, unlike the hide and show calls, which look at the result
// alone.
bool HostDeletePlotPanel(int hostId, int panel, std::wstring* fault) {
    const Reply reply = Send(hostId, Formatted(PanelCall(L"qorm.DeletePlotPanel"), panel), kHostReplyCapacity);
    if (Succeeded(reply)) return true;
    KeepFault(reply, fault);
    return false;
}

// Any result but -1 counts as success, 0 included, and the reply text is not examined. Changing
// this to Succeeded would turn a result of 0 into a failure.
bool HostHidePlotPanel(int hostId, int panel) {
    const Reply reply = Send(hostId, Formatted(PanelCall(L"qorm.HidePlotPanel"), panel), kHostReplyCapacity);
    return reply.called && reply.result != -1;
}

// Follows the same rule as HostHidePlotPanel, so the two should be changed together.
bool HostShowPlotPanel(int hostId, int panel) {
    const Reply reply = Send(hostId, Formatted(PanelCall(L"qorm.ShowPlotPanel"), panel), kHostReplyCapacity);
    return reply.called && reply.result != -1;
}

bool HostOpenSimulator(int hostId) {
    return Succeeded(Send(hostId, L"<methodCall>\n <methodName>qorm.OpenSimulator</methodName>\n  <params>\n </params>\n</methodCall>",
                          kHostReplyCapacity));
}

bool HostCloseSimulator(int hostId) {
    return Succeeded(Send(hostId,
                          L"<methodCall>\n  <methodName>qorm.CloseSimulator</methodName>\n    <params>\n  </params>\n</methodCall>",
                          kHostReplyCapacity));
}

bool HostSimulate(int hostId, std::wstring* fault) {
    const Reply reply = Send(hostId, L"<methodCall>\n <methodName>qorm.Simulate</methodName>\n</methodCall>", kHostReplyCapacity);
    if (Succeeded(reply)) return true;
    KeepFault(reply, fault);
    return false;
}

bool HostStepSimulation(int hostId, std::wstring* fault) {
    const Reply reply =
        Send(hostId, L"<methodCall>\n <methodName>qorm.StepSimulation</methodName>\n</methodCall>", kHostReplyCapacity);
    if (Succeeded(reply)) return true;
    KeepFault(reply, fault);
    return false;
}

// `kind` becomes part of the method name: L"C" calls qorm.GenerateCCode, and null or an empty text
// calls qorm.GenerateCode.
bool HostGenerateCode(int hostId, const wchar_t* kind, const wchar_t* targetName, const wchar_t* submodelName,
                      const wchar_t* targetDirectory, MyString& reply) {
    const std::wstring call = Formatted(
        L"<methodCall>\n <methodName>qorm.Generate%sCode</methodName>\n  <params>\n  <param>\n   <value>\n     <struct>\n"
        L"\t\t<member>\n\t\t  <name>targetName</name>\n\t\t  <value><string>%s</string></value>\n\t\t</member>\n"
        L"\t\t<member>\n\t\t  <name>submodelName</name>\n\t\t  <value><string>%s</string></value>\n\t\t</member>\n"
        L"\t\t<member>\n\t\t  <name>targetDirectory</name>\n\t\t  <value><string>%s</string></value>\n\t\t</member>\n"
        L"     </struct>\n   </value>\n  </param>\n </params>\n</methodCall>",
        kind ? kind : L"", Escaped(targetName).c_str(), Escaped(submodelName).c_str(), Escaped(targetDirectory).c_str());
    const Reply answer = Send(hostId, call, kHostReplyCapacity);
    // Assigned before success is judged, so that after a failure the caller finds the host's
    // answer in `reply`; it is empty when nothing was sent.
    reply.AssignWide(answer.text.c_str());
    return Succeeded(answer);
}

bool HostSetWindowSize(int left, int top, int right, int bottom) {
    return Succeeded(Send(
        -1,
        Formatted(L"<methodCall>\n <methodName>qorm.SetWindowSize</methodName>\n  <params>\n  <param>\n   <value>\n     <struct>\n"
                  L"\t\t<member>\n\t\t  <name>left</name>\n\t\t  <value><int>%i</int></value>\n\t\t</member>\n"
                  L"\t\t<member>\n\t\t  <name>top</name>\n\t\t  <value><int>%i</int></value>\n\t\t</member>\n"
                  L"\t\t<member>\n\t\t  <name>right</name>\n\t\t  <value><int>%i</int></value>\n\t\t</member>\n"
                  L"\t\t<member>\n\t\t  <name>bottom</name>\n\t\t  <value><int>%i</int></value>\n\t\t</member>\n"
                  L"     </struct>\n   </value>\n  </param>\n </params>\n</methodCall>",
                  left, top, right, bottom),
        kHostReplyCapacity));
}

// The sizes are not extracted: the caller gets the reply's XML and has to read them from it. On
// failure `reply` is left alone.
bool HostGetWindowSize(MyString& reply) {
    const Reply answer = Send(-1, L"<methodCall>\n <methodName>qorm.GetWindowSize</methodName>\n</methodCall>", kLongReply);
    if (!Succeeded(answer)) return false;
    reply.AssignWide(answer.text.c_str());
    return true;
}

// Sends a methodCall text the caller has built, unchanged, so any escaping must already be done.
// `reply` is overwritten in every case, and after a failure HostFaultText can be used on it to get
// the reason.
bool HostCall(int hostId, const std::wstring& methodCall, std::wstring& reply) {
    const Reply answer = Send(hostId, methodCall, kLongReply);
    reply = answer.text;
    return Succeeded(answer);
}
