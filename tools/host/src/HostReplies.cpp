// The host's reading of methodCalls and writing of methodResponses.

#include "host/HostReplies.h"

#include <cwchar>
#include <utility>

#include "foundation/XMLEntities.h"
#include "platform/format.h"

namespace host {

// Plain text has to pass through here before it goes into a reply, as FaultReply and
// StringArrayValue do. ParamsReply takes its value as finished markup and escapes nothing.
std::wstring EscapedXml(const std::wstring& text) { return EscapeXmlText(text.c_str()); }

std::wstring UnescapedXml(std::wstring text) {
    // The references a methodCall's text may hold, the library's "&#38;"
    // for "&" among them, read as the XML reader reads them.
    return DecodeXmlEntities(text);
}

// Finds the member by searching the text, not by parsing it: the first name element written
// exactly so counts, and the value after it is taken. A missing member and an empty value both
// give an empty string.
std::wstring MemberText(const std::wstring& call, const std::wstring& member) {
    const size_t named = call.find(L"<name>" + member + L"</name>");
    if (named == std::wstring::npos) return {};
    const size_t open = call.find(L"<value>", named);
    const size_t close = call.find(L"</value>", open);
    if (open == std::wstring::npos || close == std::wstring::npos) return {};
    // 7 is the length of "<value>". From "<value><string>a&amp;b</string></value>" this leaves
    // "<string>a&amp;b</string>", the cut below leaves "a&amp;b", and the loop turns that into
    // "a&b".
    std::wstring value = call.substr(open + 7, close - open - 7);
    // The element's tags around the content.
    const size_t start = value.find(L'>');
    const size_t end = value.rfind(L"</");
    // A value without a type element around its text has no tags to cut away and gives an empty
    // string.
    if (start == std::wstring::npos || end == std::wstring::npos || end < start) return {};
    value = value.substr(start + 1, end - start - 1);
    std::wstring text;
    // Text outside CDATA sections is unescaped and text inside them is copied as it stands:
    // "a&lt;<![CDATA[b&lt;]]>" gives "a<b&lt;". The steps of 9 and 3 are the lengths of the
    // opening and closing marks.
    for (size_t at = 0; at < value.size();) {
        const size_t section = value.find(L"<![CDATA[", at);
        text += UnescapedXml(value.substr(at, section == std::wstring::npos ? std::wstring::npos : section - at));
        if (section == std::wstring::npos) break;
        const size_t sectionEnd = value.find(L"]]>", section + 9);
        text += value.substr(section + 9, sectionEnd == std::wstring::npos ? std::wstring::npos : sectionEnd - section - 9);
        // A section that is never closed runs to the end of the value, which also ends the loop.
        at = sectionEnd == std::wstring::npos ? value.size() : sectionEnd + 3;
    }
    return text;
}

// Only these exact texts count as true; a missing member, "True" or " 1" is false.
bool MemberTrue(const std::wstring& call, const std::wstring& member) {
    const std::wstring text = MemberText(call, member);
    return text == L"true" || text == L"1";
}

int FirstIntParam(const std::wstring& call, int fallback) {
    const size_t params = call.find(L"<params>");
    if (params == std::wstring::npos) return fallback;
    // XML-RPC names its integer both int and i4. The search starts at the params element, so
    // nothing before it can match.
    for (const wchar_t* tag : {L"<int>", L"<i4>", L"<integer>"}) {
        const size_t at = call.find(tag, params);
        if (at == std::wstring::npos) continue;
        const std::wstring rest = call.substr(at + std::wcslen(tag));
        try {
            // stoi stops at the closing tag, so "42</int>" gives 42. Text without a number, or a
            // number too large for an int, throws and gives the fallback.
            return std::stoi(rest);
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

std::wstring ParamsReply(const std::wstring& value) {
    return L"<?xml version=\"1.0\"?><methodResponse><params><param><value>" + value +
           L"</value></param></params></methodResponse>";
}

std::wstring TrueReply() { return ParamsReply(L"<boolean>1</boolean>"); }

// The fault code is 1 whatever went wrong, so a client tells faults apart by their text.
std::wstring FaultReply(const std::wstring& text) {
    return L"<?xml version=\"1.0\"?><methodResponse><fault><value><struct><member><name>faultCode</name><value><int>1"
           L"</int></value></member><member><name>faultString</name><value><string>" +
           EscapedXml(text) + L"</string></value></member></struct></value></fault></methodResponse>";
}

// An empty list gives an array with an empty data element, which is still a valid XML-RPC value.
std::wstring StringArrayValue(const std::vector<std::wstring>& texts) {
    std::wstring out = L"<array><data>";
    for (const std::wstring& text : texts) out += L"<value><string>" + EscapedXml(text) + L"</string></value>";
    return out + L"</data></array>";
}

std::wstring DoubleArrayValue(const std::vector<double>& values) {
    std::wstring out = L"<array><data>";
    for (double value : values) out += L"<value><double>" + platform::FormatRoundTripW(value) + L"</double></value>";
    return out + L"</data></array>";
}

}  // namespace host
