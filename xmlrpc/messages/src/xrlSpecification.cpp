// Library specifications: loading, methods, fault lists and versions.
#include "xmlrpc/xrlSpecification.h"

#include <string>
#include <wx/stream.h>

#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlMethodCall.h"

using XRLFunctions::Wide;
using XRLFunctions::FirstChildElement;
using XRLFunctions::ToFileName;
using XRLFunctions::xrlLog;

namespace {


// A whole unsigned decimal number.
bool ParseUnsigned(const wxString& text, unsigned long long* value) {
    // Accepts digits alone, with no sign or blank, up to 4294967295. The output is written only on
    // success, so a caller's default survives a failure.
    if (text.empty()) return false;
    unsigned long long v = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wchar_t c = *it;
        if (c < L'0' || c > L'9') return false;
        // Checks the limit before multiplying. At 429496729 a further 5 passes, since (4294967295
        // - 5) / 10 is 429496729, while a further 6 gives 429496728 and is refused.
        if (v > (UINT32_MAX - (unsigned)(c - L'0')) / 10) return false;
        v = v * 10 + (unsigned)(c - L'0');
    }
    *value = v;
    return true;
}

// A whole signed decimal number that fits 32 bits.
bool ParseSigned(const wxString& text, int* value) {
    // One leading plus or minus is allowed, but it needs a digit after it: "+5" gives 5, "-" alone
    // fails. As above, the output is written only on success.
    wxString digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == L'-' || digits[0] == L'+')) {
        negative = digits[0] == L'-';
        digits = digits.substr(1);
    }
    unsigned long long v = 0;
    if (digits.empty()) return false;
    for (wxString::const_iterator it = digits.begin(); it != digits.end(); ++it) {
        wchar_t c = *it;
        if (c < L'0' || c > L'9') return false;
        v = v * 10 + (unsigned)(c - L'0');
        // Testing after each digit keeps v small enough that the next multiplication cannot
        // overflow 64 bits, however long the text is.
        if (v > 2147483648ULL) return false;
    }
    // The negative range reaches one further: "-2147483648" passes, "2147483648" does not. The
    // sign is applied in 64 bits for the same reason.
    if (!negative && v > 2147483647ULL) return false;
    *value = negative ? (int)(0 - (long long)v) : (int)v;
    return true;
}

// The n-th child element (0 first).
XMLSection* ElementAt(XMLSection* section, int n) {
    // GetNextSection looks from position onwards, so stepping past each find leads to the next
    // section. For n = 1 the loop runs twice and returns the second section; a null parent or too
    // few sections give null.
    int position = 0;
    XMLSection* found = nullptr;
    for (int i = 0; i <= n; ++i) {
        found = section ? section->GetNextSection(position) : nullptr;
        if (!found) return nullptr;
        ++position;
    }
    return found;
}

}  // namespace

// --- versions ---------------------------------------------------------------

xrlVersionInfo::xrlVersionInfo(unsigned long major, unsigned long minor, unsigned long revision, unsigned long patch)
    : major((uint32_t)major), minor((uint32_t)minor), revision((uint32_t)revision), patch((uint32_t)patch) {}

// The result of SetVersion is not passed on. A text that cannot be read in full leaves the parts
// read up to that point.
xrlVersionInfo::xrlVersionInfo(const wxString& text) { SetVersion(text); }

bool xrlVersionInfo::operator==(const xrlVersionInfo& o) const {
    return major == o.major && minor == o.minor && revision == o.revision && patch == o.patch;
}

bool xrlVersionInfo::operator<(const xrlVersionInfo& o) const {
    if (major != o.major) return major < o.major;
    if (minor != o.minor) return minor < o.minor;
    if (revision != o.revision) return revision < o.revision;
    return patch < o.patch;
}

bool xrlVersionInfo::operator>(const xrlVersionInfo& o) const { return o < *this; }

const wxString& xrlVersionInfo::GetVersion(bool shortFormIfNoPatch) {
    if (shortFormIfNoPatch && patch == 0) {
        text = platform::FormatW(L"%u.%u.%u", major, minor, revision);
    } else {
        text = platform::FormatW(L"%u.%u.%u.%u", major, minor, revision, patch);
    }
    return text;
}

bool xrlVersionInfo::SetVersion(const wxString& value) {
    InitializeMembers();
    uint32_t* parts[4] = {&major, &minor, &revision, &patch};
    size_t start = 0;
    for (int i = 0; i < 4 && start < value.length(); ++i) {
        size_t dot = value.find(L'.', start);
        wxString part = value.substr(start, dot == wxString::npos ? wxString::npos : dot - start);
        unsigned long long v = 0;
        if (!ParseUnsigned(part, &v)) {
            unsigned long long lead = 0;
            for (size_t k = 0; k < part.length() && part[k] >= L'0' && part[k] <= L'9' && lead < UINT32_MAX; ++k) {
                lead = lead * 10 + (unsigned)(part[k] - L'0');
            }
            *parts[i] = (uint32_t)lead;
            return false;
        }
        *parts[i] = (uint32_t)v;
        if (dot == wxString::npos) break;
        start = dot + 1;
    }
    return true;
}

void xrlVersionInfo::InitializeMembers() { major = minor = revision = patch = 0; }

// Gives ownership of the result to the caller; Parse puts it straight into a smart pointer. Until
// the release at the end, an early return frees the object by itself.
xrlVersionInfo* xrlVersionInfo::XmlToVersionInfo(XMLSection* element) {
    if (!element) return nullptr;
    auto version = std::make_unique<xrlVersionInfo>();
    const wchar_t* names[3] = {L"major", L"minor", L"revision"};
    uint32_t* parts[4] = {&version->major, &version->minor, &version->revision, &version->patch};
    for (int i = 0; i < 4; ++i) {
        XMLSection* part = XRLFunctions::XmlGetChildByName(element, i < 3 ? names[i] : L"patch");
        if (!part) {
            // major, minor and revision must be present, and without one of them there is no
            // version at all. Only patch may be missing.
            if (i < 3) return nullptr;
            break;
        }
        unsigned long long v = 0;
        // A part that is present but not a number is no failure; it just keeps the value the new
        // object started with.
        if (ParseUnsigned(XRLFunctions::SectionText(part), &v)) *parts[i] = (uint32_t)v;
    }
    return version.release();
}

// --- fault lists ------------------------------------------------------------

xrlMethodFaultResponsesSpecification::xrlMethodFaultResponsesSpecification(XMLSection* element) {
    ok = ParseSpecification(element);
}

// Returns an empty string for a code that is not listed, unlike the system table, which has a
// fallback text.
wxString xrlMethodFaultResponsesSpecification::GetFaultString(int code) const {
    auto it = faults.find(code);
    return it == faults.end() ? wxString() : it->second;
}

bool xrlMethodFaultResponsesSpecification::ParseSpecification(XMLSection* element) {
    if (!element) return false;
    int position = 0;
    bool any = false;
    // An entry that cannot be read is left out and the rest still count. The list as a whole fails
    // only when it has no child section, which in turn makes xrlSpecification::Parse fail.
    while (XMLSection* child = element->GetNextSection(position)) {
        ParseFaultResponse(child);
        any = true;
        ++position;
    }
    return any;
}

// Walks down from the entry through <fault>, <value> and <struct> to the first <member>, the same
// layout that xrlMethodResponse::FromXML reads: name first, then value, with faultCode before
// faultString. A missing level is passed on as null and caught by the test of codeName.
bool xrlMethodFaultResponsesSpecification::ParseFaultResponse(XMLSection* element) {
    XMLSection* fault = FirstChildElement(element);
    XMLSection* value = FirstChildElement(fault);
    XMLSection* structNode = FirstChildElement(value);
    XMLSection* codeMember = FirstChildElement(structNode);
    XMLSection* codeName = FirstChildElement(codeMember);
    if (!codeName || !XRLFunctions::EqualsNoCase(XRLFunctions::SectionText(codeName), L"faultCode")) return false;
    XMLSection* codeType = FirstChildElement(ElementAt(codeMember, 1));
    int code = 0;
    // A code outside the signed 32-bit range is refused here, so an entry never ends up under a
    // wrapped code.
    if (!codeType || !ParseSigned(XRLFunctions::SectionText(codeType), &code)) return false;
    XMLSection* textMember = ElementAt(structNode, 1);
    XMLSection* textName = FirstChildElement(textMember);
    if (!textName || !XRLFunctions::EqualsNoCase(XRLFunctions::SectionText(textName), L"faultString")) return false;
    XMLSection* textType = FirstChildElement(ElementAt(textMember, 1));
    if (!textType) return false;
    // The first entry for a code wins. A later one is logged and dropped, so its text never
    // replaces the earlier one.
    if (faults.count(code)) {
        xrlLog(XRL_LOG_ERROR, L"Error, duplicate faultCode %i!", code);
        return false;
    }
    faults[code] = XRLFunctions::SectionText(textType);
    return true;
}

// --- method specifications --------------------------------------------------

xrlMethodSpecification::xrlMethodSpecification(XMLSection* element, xrlMethodFaultResponsesSpecification* faultList) {
    ok = ParseMethod(element);
    // The list is borrowed, not owned: the library specification keeps it for all its methods, and
    // the destructor below must not delete it.
    faults = faultList;
}

// Both templates belong to this object, so messages bound to them must not be used after it is
// gone. Either may be null if parsing stopped early.
xrlMethodSpecification::~xrlMethodSpecification() {
    delete callTemplate;
    delete responseTemplate;
}

// Name and id are held by the call template alone. Before it exists, or after it failed to parse,
// they read as an empty string and 0.
wxString xrlMethodSpecification::GetMethodName() const {
    return callTemplate ? callTemplate->GetMethodName() : wxString();
}

uint64_t xrlMethodSpecification::GetMethodId() const { return callTemplate ? callTemplate->GetMethodId() : 0; }

// Sets the template pointers to null without deleting them, so it is meant for an object that
// holds no templates yet.
void xrlMethodSpecification::InitializeMembers() {
    ok = false;
    maxStringLength = 0;
    description = L"method has no description";
    callTemplate = nullptr;
    responseTemplate = nullptr;
    faults = nullptr;
}

// An empty name asks for the first child section, whatever it is called.
XMLSection* xrlMethodSpecification::GetChild(XMLSection* element, const wxString& childName) {
    if (!element) return nullptr;
    if (childName.empty()) return FirstChildElement(element);
    return XRLFunctions::XmlGetChildByName(element, childName);
}

bool xrlMethodSpecification::ParseMethod(XMLSection* element) {
    XMLSection* descriptionNode = GetChild(element, L"description");
    XMLSection* callNode = GetChild(element, L"methodCall");
    XMLSection* responseNode = GetChild(element, L"methodResponse");
    // The call and the response are both required, while a missing or empty description just
    // leaves the default text in place.
    if (!callNode || !responseNode) {
        xrlLog(300, L"Error: methodCallNode, methodResponseNode or methodFaultResponseNode does not exist!");
        return false;
    }
    if (descriptionNode) {
        wxString text = XRLFunctions::SectionText(descriptionNode);
        if (!text.empty()) description = text;
    }
    MyString bound;
    // The limit is optional, and maxStringLength stays 0 when it is not given. A given one must be
    // from 1 to 2147483647: "200" is taken, while "0", "-5" or "many" reject the whole method
    // instead of being read as no limit.
    if (callNode->GetAttribute(L"maxStringLength", bound)) {
        int most = 0;
        if (!ParseSigned(wxString(bound.GetString()), &most) || most < 1) {
            xrlLog(XRL_LOG_ERROR, L"Error: maxStringLength \"%s\" of a methodCall is not a count of characters",
                   bound.GetString());
            return false;
        }
        maxStringLength = (uint64_t)most;
    }
    // The call template has to come first. The response template gets its name and id through this
    // object, which reads them from callTemplate.
    callTemplate = new xrlMethodCall(callNode, this);
    if (!callTemplate->IsOk()) {
        delete callTemplate;
        callTemplate = nullptr;
        return false;
    }
    responseTemplate = new xrlMethodResponse(responseNode, this);
    // Only the failed response template is removed here; the call template stays and is freed by
    // the destructor.
    if (!responseTemplate->IsOk()) {
        delete responseTemplate;
        responseTemplate = nullptr;
        return false;
    }
    return true;
}

XMLSection* xrlMethodSpecification::ToXML(XMLSection* parent) {
    if (!callTemplate || !responseTemplate) return nullptr;
    XMLSection* method = new XMLSection(L"method");
    if (parent) parent->AddEntity(method);
    bool written = callTemplate->ToXML(method) != nullptr;
    written = written && responseTemplate->ToXML(method) != nullptr;
    if (!written) {
        // With a parent, the node is already part of the parent's tree and must not be deleted
        // here, or the tree would keep a dangling pointer.
        if (!parent) delete method;
        return nullptr;
    }
    return method;
}

// --- library specifications -------------------------------------------------

xrlSpecification::xrlSpecification() = default;

xrlSpecification::xrlSpecification(const wxString& path) { LoadFromFile(path); }

xrlSpecification::xrlSpecification(wxInputStream& stream) { LoadFromStream(stream); }

xrlSpecification::~xrlSpecification() { ClearMembers(); }

// Leaves the method map and the name list alone; ClearMembers empties those before it calls this.
void xrlSpecification::InitializeMembers() {
    document.reset();
    interfaceVersion.reset();
    implementationVersion.reset();
    faultResponses.reset();
    ok = false;
    ownedByLoader = false;
}

void xrlSpecification::ClearMembers() {
    ok = false;
    methodNames.clear();
    // The methods go before faultResponses because each holds a plain pointer to that list. In
    // this order no method outlives it.
    methods.clear();
    faultResponses.reset();
    interfaceVersion.reset();
    implementationVersion.reset();
    document.reset();
    InitializeMembers();
}

// All ways of loading end here. The parsed document is kept as a member because SaveToString
// writes from it later.
bool xrlSpecification::LoadText(const wchar_t* text) {
    // Only a successful load leaves methods behind: Parse reads them last, and fails there only if
    // none was added. After a failed load there are thus no old methods to mix with the new ones.
    if (ok) ClearMembers();
    // Specifications are written by people: their texts are trimmed.
    document = std::make_unique<XMLDocument>();
    // A null text is a deliberate failure. LoadFromStream uses it to drop the old specification
    // and leave ok false when the input is too large.
    bool loaded = text && document->LoadString(text);
    ok = loaded && Parse(document.get());
    return ok;
}

bool xrlSpecification::LoadFromFile(const wxString& path) {
    std::string bytes;
    std::string native = ToFileName(path);
    FILE* file = std::fopen(native.c_str(), "rb");
    if (!file) {
        xrlLog(XRL_LOG_ERROR, L"xrlSpecification::LoadFromFile() Could not find the specification : %s", Wide(path));
        // A file that cannot be opened also unloads the specification held so far, so old methods
        // are not taken for those of the new path.
        if (ok) ClearMembers();
        ok = false;
        return false;
    }
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
    // Converted in one go after the last read, since a UTF-8 character may be split between two
    // buffers.
    return LoadText(platform::Utf8ToWide(bytes).c_str());
}

bool xrlSpecification::LoadFromStream(wxInputStream& stream) {
    std::string bytes;
    char buffer[65536];
    while (stream.CanRead() || !stream.Eof()) {
        stream.Read(buffer, sizeof buffer);
        size_t n = stream.LastRead();
        // Ends the loop when a read brings nothing, so a stream that does not report its end
        // cannot keep it spinning.
        if (n == 0) break;
        bytes.append(buffer, n);
        // Tested after each block, so at most one buffer more than the limit is ever held.
        if (bytes.size() > XRLFunctions::GetMaxMessageSize()) return LoadText(nullptr);
    }
    return LoadText(platform::Utf8ToWide(bytes).c_str());
}

bool xrlSpecification::LoadFromString(const wxString& text) { return LoadText(text.wc_str()); }

// The library element is the first section under the document's root. Name, both versions, methods
// and fault list are required; only the description may be missing. Members are filled along the
// way, so after a failure they may hold part of the new text, and ok is what counts.
bool xrlSpecification::Parse(XMLDocument* doc) {
    int position = 0;
    XMLSection* root = doc && doc->GetRoot() ? doc->GetRoot()->GetNextSection(position) : nullptr;
    if (!root) return false;
    XMLSection* nameNode = XRLFunctions::XmlGetChildByName(root, L"name");
    if (!nameNode) return false;
    name = XRLFunctions::SectionText(nameNode);
    XMLSection* descriptionNode = XRLFunctions::XmlGetChildByName(root, L"description");
    description = descriptionNode ? XRLFunctions::SectionText(descriptionNode) : wxString();
    interfaceVersion.reset(xrlVersionInfo::XmlToVersionInfo(XRLFunctions::XmlGetChildByName(root, L"interfaceVersion")));
    if (!interfaceVersion) return false;
    implementationVersion.reset(
        xrlVersionInfo::XmlToVersionInfo(XRLFunctions::XmlGetChildByName(root, L"implementationVersion")));
    if (!implementationVersion) return false;
    XMLSection* methodsNode = XRLFunctions::XmlGetChildByName(root, L"methods");
    if (!methodsNode) return false;
    XMLSection* faultsNode = XRLFunctions::XmlGetChildByName(root, L"methodFaultResponses");
    if (!faultsNode) return false;
    // Must be ready before ParseMethods runs, which passes its address to every method.
    faultResponses = std::make_unique<xrlMethodFaultResponsesSpecification>(faultsNode);
    if (!faultResponses->IsOk()) {
        faultResponses.reset();
        return false;
    }
    return ParseMethods(methodsNode);
}

// Methods that cannot be parsed are logged and skipped, so one bad entry does not cost the library
// its others. The load fails only if no method is left.
bool xrlSpecification::ParseMethods(XMLSection* methodsElement) {
    bool any = false;
    int position = 0;
    while (XMLSection* child = methodsElement->GetNextSection(position)) {
        // Moved on before the checks, so that the continue below cannot meet the same section
        // again.
        ++position;
        auto method = std::make_unique<xrlMethodSpecification>(child, faultResponses.get());
        if (!method->IsOk()) {
            xrlLog(XRL_LOG_ERROR, L"Error: Method Specification could not be parsed : %s", Wide(name));
            continue;
        }
        // Taken before the move, after which method is empty and could not be asked.
        wxString methodName = method->GetMethodName();
        methods[XRLFunctions::MethodNameToMethodId(methodName)] = std::move(method);
        methodNames.push_back(methodName);
        any = true;
    }
    return any;
}

// Writes the document kept from loading; it is not rebuilt from the parsed methods. With nothing
// loaded, text is left untouched, whereas a failed write empties it.
bool xrlSpecification::SaveToString(wxString* text) {
    if (!text || !document || !document->GetRoot()) return false;
    MyString out;
    out.AssignWide(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    int lineStart = 1;
    if (!document->GetRoot()->WriteToStringEx(out, 0, lineStart, 1)) {
        text->clear();
        return false;
    }
    *text = out.GetString();
    return true;
}

wxString xrlSpecification::GetInterfaceVersionAsString() {
    return interfaceVersion ? interfaceVersion->GetVersion(false) : wxString();
}

wxString xrlSpecification::GetImplementationVersionAsString() {
    return implementationVersion ? implementationVersion->GetVersion(false) : wxString();
}

// The specification keeps ownership, so the pointer is good only until it is reloaded, cleared or
// destroyed. An unknown id gives null.
xrlMethodSpecification* xrlSpecification::GetMethodSpecification(uint64_t methodId) const {
    auto it = methods.find(methodId);
    return it == methods.end() ? nullptr : it->second.get();
}

xrlMethodSpecification* xrlSpecification::GetMethodSpecification(const wxString& methodName) const {
    // The name is turned into an id by the same function that made the map's keys, so both lookups
    // reach the same entry.
    return GetMethodSpecification(XRLFunctions::MethodNameToMethodId(methodName));
}
