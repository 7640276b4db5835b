// Substitution of token references: "%NAME%" replaced by the token's value,
// values expanded recursively down to the recursion limit, multi-line values
// indented like the line they are inserted on.
#include "support/Zandor.h"

#include <algorithm>

#include "ZandorInternal.h"

namespace {

bool IsBlankPrefix(const std::wstring& text, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (text[i] != L' ' && text[i] != L'\t') return false;
    return true;
}

// Escapes a value for XML text and attribute values: the five markup
// characters become entity references (which also breaks up "]]>"), and a
// carriage return becomes a character reference, so a parser reads the
// value back exactly.
void AppendXmlValue(std::wstring& out, const std::wstring& value) {
    for (wchar_t c : value) {
        switch (c) {
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'&': out += L"&amp;"; break;
        case L'"': out += L"&quot;"; break;
        case L'\'': out += L"&apos;"; break;
        case L'\r': out += L"&#13;"; break;
        default: out += c; break;
        }
    }
}

// The characters a value adds to the output: each line break followed by
// the indentation, each markup character by its reference when escaped.
size_t AddedLength(const std::wstring& value, size_t indentation, TokenEscaping escaping) {
    size_t length = value.size();
    for (wchar_t c : value) {
        if (c == L'\n') length += indentation;
        if (escaping != TokenEscaping::Xml) continue;
        switch (c) {
        case L'<': case L'>': length += 3; break;
        case L'&': case L'\r': length += 4; break;
        case L'"': case L'\'': length += 5; break;
        default: break;
        }
    }
    return length;
}

} // namespace

using zandor_internal::StoreWide;
using zandor_internal::ToWide;

// The bounds of one top-level substitution. A value that refers to other
// values can double the text at each level; the bounds answer that with an
// error instead of exhausting memory or time. `work` counts every reference
// looked up and every character appended, at any depth.
struct Zandor::Expansion {
    size_t limit = 0;
    size_t workLimit = 0;
    size_t work = 0;
};

const std::wstring* Zandor::Find(const std::wstring& name) const {
    auto s = systemTokens.find(name);
    if (s != systemTokens.end()) return &s->second;
    auto t = tokens.find(name);
    return t != tokens.end() ? &t->second : nullptr;
}

bool Zandor::LookupToken(const MyString& name, MyString& value) const {
    const std::wstring* found = Find(ToWide(name));
    if (!found) return false;
    StoreWide(value, *found);
    return true;
}

// 64 times the input and every value, plus a million characters: far above
// any template's real output, far below what exhausts memory.
size_t Zandor::SizeLimit(size_t inputLength) const {
    return 64 * (inputLength + tokenValueLength + systemValueLength) + 1000000;
}

bool Zandor::Expand(const std::wstring& text, unsigned depth, TokenEscaping escaping, Expansion& run,
                    std::wstring& out) const {
    if (depth >= recursion) {
        out += text;
        return true;
    }
    const size_t n = text.size();
    const size_t npos = std::wstring::npos;
    size_t consumed = 0;
    for (;;) {
        // The next reference from the consumed position: a percent sign, a
        // name without blanks or percent signs, a percent sign. A blank drops
        // the attempt; "%%" restarts at the second sign.
        size_t lineStart = consumed, start = npos, close = npos;
        for (size_t i = consumed; i < n; ++i) {
            wchar_t c = text[i];
            if (start == npos) {
                if (c == L'%') start = i;
            } else if (c == L' ') {
                start = npos;
            } else if (c == L'%') {
                if (i == start + 1) {
                    start = i;
                } else {
                    close = i;
                    break;
                }
            }
            if (c == L'\n') lineStart = i + 1;
        }
        if (close == npos) break;

        out.append(text, consumed, start - consumed);
        const std::wstring* value = Find(text.substr(start + 1, close - start - 1));
        run.work += 1 + (start - consumed);
        if (!value) {
            // The closing sign may open the next reference: "%A%B%" with A
            // unknown keeps "%A" and goes on at the second sign.
            out.append(text, start, close - start);
            consumed = close;
            continue;
        }
        std::wstring expanded;
        if (!Expand(*value, depth + 1, TokenEscaping::None, run, expanded)) {
            out.append(text, start, npos);
            return false;
        }
        // What the value adds (indented, escaped) is worked out before it is
        // built, so the bounds refuse it before any memory is taken.
        const size_t prefix = IsBlankPrefix(text, lineStart, start) ? start - lineStart : 0;
        const size_t adds = AddedLength(expanded, prefix, escaping);
        if (adds > run.limit - std::min(run.limit, out.size()) ||
            adds > run.workLimit - std::min(run.workLimit, run.work)) {
            out.append(text, start, npos);
            return false;
        }
        if (prefix > 0) {
            std::wstring indented;
            indented.reserve(adds);
            for (wchar_t c : expanded) {
                indented += c;
                if (c == L'\n') indented.append(text, lineStart, prefix);
            }
            expanded.swap(indented);
        }
        if (escaping == TokenEscaping::Xml)
            AppendXmlValue(out, expanded);
        else
            out += expanded;
        consumed = close + 1;
        run.work += expanded.size();
        if (out.size() > run.limit || run.work > run.workLimit) {
            out.append(text, consumed, npos);
            return false;
        }
    }
    out.append(text, consumed, npos);
    return true;
}

bool Zandor::Substitute(const MyString& text, MyString& output, unsigned depth, TokenEscaping escaping) {
    std::wstring input = ToWide(text);
    Expansion run;
    run.limit = SizeLimit(input.size());
    run.workLimit = 4 * run.limit;
    std::wstring out;
    bool ok = Expand(input, depth, escaping, run, out);
    if (!ok)
        Log(kLevelError, L"Substitution stopped: the text would grow beyond %Iu characters.", run.limit);
    StoreWide(output, out);
    return ok;
}
