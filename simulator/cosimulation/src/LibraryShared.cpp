// The module version, the output-folder check and the host replies of the
// method libraries.

#include "cosimulation/LibraryShared.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/DLLVersion.h"
#include "foundation/StringHelpers.h"
#include "foundation/XMLEntities.h"
#include "foundation/XMLDocument.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "xmlrpc/xrlMethodCall.h"


bool ResolveInsideFolder(const std::wstring& folder, const std::wstring& name, std::wstring* path,
                         std::wstring* unusable) {
    namespace fs = std::filesystem;
    if (unusable) unusable->clear();
    if (folder.empty() || name.empty()) return false;
    std::error_code error;
    // std::filesystem gets the name's bytes: its own wide conversion follows no
    // locale and throws at every letter beyond ASCII.
    const fs::path base = fs::weakly_canonical(fs::path(platform::WideToFileName(folder)), error);
    if (error) return false;
    // A client may part its folders with a backslash (its own system's
    // separator), and the file helpers that make the folders and write the
    // file take it as one: the name is resolved as they will read it.
    std::wstring parted = name;
    std::replace(parted.begin(), parted.end(), L'\\', L'/');
    const fs::path given(platform::WideToFileName(parted));
    const fs::path resolved = fs::weakly_canonical(given.is_absolute() ? given : base / given, error);
    if (error) {
        if (unusable) *unusable = platform::Utf8ToWide(error.message());
        return false;
    }
    // Inside: every component of the folder leads the resolved name.
    auto b = base.begin(), r = resolved.begin();
    for (; b != base.end() && r != resolved.end() && *b == *r; ++b, ++r) {
    }
    if (b != base.end()) return false;
    if (path) *path = platform::FileNameToWide(resolved.string());
    return true;
}

HostReply ReadHostReply(const std::wstring& reply, xrlMethodResponse* response) {
    XMLDocument document;
    int position = 0;
    XMLSection* root = !reply.empty() && document.LoadString(reply.c_str()) && document.GetRoot()
                           ? document.GetRoot()->GetNextSection(position)
                           : nullptr;
    if (!root) return HostReply::NoRoot;
    int first = 0;
    XMLSection* child = root->GetNextSection(first);
    if (!response || !response->FromXML(child)) return HostReply::Refused;
    return HostReply::Read;
}

std::wstring BareHostCall(const wchar_t* methodName) {
    return std::wstring(L"<methodCall>\n  <methodName>") + methodName +
           L"</methodName>\n    <params>\n  </params>\n</methodCall>";
}

std::wstring SetImplementationCall(const wchar_t* methodName, const std::wstring& submodel,
                                   const std::wstring& implementation) {
    return std::wstring(L"<methodCall>\n <methodName>") + methodName +
           L"</methodName>\n <params>\n  <param>\n   <value>\n\t<struct>\n\t <member>\n\t  <name>name</name>\n"
           L"      <value><string>" +
           EscapeXmlText(submodel.c_str()) +
           L"</string></value>\n     </member>\n\t <member>\n\t  <name>implementation</name>\n      <value><string>" +
           EscapeXmlText(implementation.c_str()) +
           L"</string></value>\n     </member>\n\t</struct>\n   </value>\n  </param>\n </params>\n</methodCall>";
}

std::wstring WithHostReason(const wchar_t* text, const std::wstring& reason) {
    std::wstring joined = text ? text : L"";
    if (reason.empty()) return joined;
    joined += !joined.empty() && joined.back() == L'.' ? L" " : L": ";
    return joined + ShortenedForMessage(reason, 1000);
}

std::wstring UnusableNameText(const std::wstring& name, const std::wstring& reason) {
    return L"The name " + ShortenedForMessage(name) + L" cannot be used: " + reason;
}
