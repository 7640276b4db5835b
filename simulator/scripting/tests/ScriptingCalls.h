// Calls of the scripting methods in process, as the scripting tests write
// them: the pieces of a methodCall's value and the parts of the answers they
// look for.
#pragma once

#include <string>

#include "scripting/XMLRPCServer.h"

namespace scripting_calls {

inline bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

inline std::wstring Member(const std::wstring& name, const std::wstring& value) {
    return L"<member><name>" + name + L"</name><value>" + value + L"</value></member>";
}
inline std::wstring Struct(const std::wstring& members) { return L"<struct>" + members + L"</struct>"; }
inline std::wstring Array(const std::wstring& values) { return L"<array><data>" + values + L"</data></array>"; }
// A string, and a string as an element of an array.
inline std::wstring Text(const std::wstring& text) { return L"<string>" + text + L"</string>"; }
inline std::wstring StringValue(const std::wstring& text) { return L"<value>" + Text(text) + L"</value>"; }

// The part of a response that holds the scripting fault with the text.
inline std::wstring Fault(const std::wstring& text) {
    return L"<int>1000</int></value></member><member><name>faultString</name><value>" + text + L"</value>";
}

const std::wstring kTrue = L"<boolean>1</boolean>";
const std::wstring kHostTrue =
    L"<methodResponse><params><param><value><boolean>1</boolean></value></param></params></methodResponse>";

// The method called in process with one parameter value (none when empty);
// the response's text, empty when the server answered none.
inline std::wstring Call(const std::wstring& method, const std::wstring& params = {}) {
    const std::wstring call = L"<methodCall><methodName>" + method + L"</methodName>" +
                              (params.empty() ? L"" : L"<params><param><value>" + params + L"</value></param></params>") +
                              L"</methodCall>";
    const wchar_t* reply = InvokeXMLRPCCall(call.c_str(), 5000);
    return reply ? reply : L"";
}

}  // namespace scripting_calls
