// The texts the host reads from the library's methodCalls and writes back as
// methodResponses: member values of a call's parameter struct, and replies
// with a value, with true or with a fault.
#pragma once

#include <string>
#include <vector>

namespace host {

// A text as XML element content: the XML characters as references, what XML
// cannot hold as U+FFFD (the system's one XML escaping).
std::wstring EscapedXml(const std::wstring& text);
// The predefined entities and the character references read back.
std::wstring UnescapedXml(std::wstring text);

// The text of a member's value in a methodCall: its element's content, CDATA
// sections opened and entities read; empty when the call has no such member.
std::wstring MemberText(const std::wstring& call, const std::wstring& member);
// A member whose value reads "true" or "1".
bool MemberTrue(const std::wstring& call, const std::wstring& member);
// The first "<int>"/"<i4>"/"<integer>" value of a call's params; the fallback without one.
int FirstIntParam(const std::wstring& call, int fallback);

// A methodResponse with one value (its XML, such as "<int>3</int>").
std::wstring ParamsReply(const std::wstring& value);
// The methodResponse with the boolean true.
std::wstring TrueReply();
// A fault methodResponse with code 1 and the text.
std::wstring FaultReply(const std::wstring& text);
// An XML-RPC array of strings, and of doubles.
std::wstring StringArrayValue(const std::vector<std::wstring>& texts);
std::wstring DoubleArrayValue(const std::vector<double>& values);

}  // namespace host
