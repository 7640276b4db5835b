// The entity table, escaping and the decoding of entity references.
#include "foundation/XMLEntities.h"

#include <cstring>
#include <cwchar>
#include <string_view>

namespace {

// Names of U+00A1 to U+00FF, in code order.
const wchar_t* const kLatin1Names[95] = {
    L"iexcl",  L"cent",   L"pound",  L"curren", L"yen",    L"brvbar", L"sect",   L"uml",    L"copy",
    L"ordf",   L"laquo",  L"not",    L"shy",    L"reg",    L"macr",   L"deg",    L"plusmn", L"sup2",
    L"sup3",   L"acute",  L"micro",  L"para",   L"middot", L"cedil",  L"sup1",   L"ordm",   L"raquo",
    L"frac14", L"frac12", L"frac34", L"iquest", L"Agrave", L"Aacute", L"Acirc",  L"Atilde", L"Auml",
    L"Aring",  L"AElig",  L"Ccedil", L"Egrave", L"Eacute", L"Ecirc",  L"Euml",   L"Igrave", L"Iacute",
    L"Icirc",  L"Iuml",   L"ETH",    L"Ntilde", L"Ograve", L"Oacute", L"Ocirc",  L"Otilde", L"Ouml",
    L"times",  L"Oslash", L"Ugrave", L"Uacute", L"Ucirc",  L"Uuml",   L"Yacute", L"THORN",  L"szlig",
    L"agrave", L"aacute", L"acirc",  L"atilde", L"auml",   L"aring",  L"aelig",  L"ccedil", L"egrave",
    L"eacute", L"ecirc",  L"euml",   L"igrave", L"iacute", L"icirc",  L"iuml",   L"eth",    L"ntilde",
    L"ograve", L"oacute", L"ocirc",  L"otilde", L"ouml",   L"divide", L"oslash", L"ugrave", L"uacute",
    L"ucirc",  L"uuml",   L"yacute", L"thorn",  L"yuml",
};

struct XmlEntity {
    const wchar_t* name;
    wchar_t character;
};

// The five names that XML itself predefines. LookupXmlEntity goes through them before the Latin-1
// names, since they are the ones the writers here produce.
const XmlEntity kXmlEntities[5] = {
    {L"gt", L'>'}, {L"lt", L'<'}, {L"amp", L'&'}, {L"apos", L'\''}, {L"quot", L'"'},
};

// The name points into a longer text and has no zero after it, so the lengths are compared first
// and then exactly that many characters. Case counts: "Agrave" and "agrave" are two letters.
bool SameName(const wchar_t* name, size_t length, const wchar_t* candidate) {
    return std::wcslen(candidate) == length && std::wmemcmp(name, candidate, length) == 0;
}

// Gives -1 both for a character that is no digit and for a digit too large for the base, so the
// caller needs one test: 'a' is 10 in base 16 but -1 in base 10.
int DigitValue(wchar_t c, int base) {
    int v;
    if (c >= L'0' && c <= L'9') {
        v = c - L'0';
    } else if (c >= L'a' && c <= L'f') {
        v = c - L'a' + 10;
    } else if (c >= L'A' && c <= L'F') {
        v = c - L'A' + 10;
    } else {
        return -1;
    }
    return v < base ? v : -1;
}

// Turns the digits after '#' into a character; every malformed reference gives 0, which callers
// take as unknown. "#xE9" reads as 14 * 16 + 9 = 233, the same as "#233".
wchar_t CharacterReference(const wchar_t* name, size_t length) {
    // name[0] is '#'.
    size_t i = 1;
    int base = 10;
    if (i < length && (name[i] == L'x' || name[i] == L'X')) {
        base = 16;
        ++i;
    }
    if (i >= length) return 0;
    unsigned long code = 0;
    for (; i < length; ++i) {
        int d = DigitValue(name[i], base);
        if (d < 0) return 0;
        code = code * (unsigned long)base + (unsigned long)d;
        // Tested after each digit, so the code is at most 0x10FFFF before the next multiplication
        // and a long run of digits cannot wrap round.
        if (code > 0x10FFFF) return 0;
    }
    // Zero is the result for "no character" and would end a C text; the surrogate range stands for
    // no characters of its own.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return (wchar_t)code;
}

}  // namespace

// Takes the name without its ampersand and semicolon. The result 0 means unknown, so no entity can
// stand for the zero character.
wchar_t LookupXmlEntity(const wchar_t* name, size_t length) {
    if (!name || length == 0) return 0;
    if (name[0] == L'#') return CharacterReference(name, length);
    for (const XmlEntity& e : kXmlEntities) {
        if (SameName(name, length, e.name)) return e.character;
    }
    for (int i = 0; i < 95; ++i) {
        // The position in the table gives the code: "eacute" is entry 72, and 0xA1 + 72 is 0xE9.
        // Moving an entry would change its letter.
        if (SameName(name, length, kLatin1Names[i])) return (wchar_t)(0xA1 + i);
    }
    return 0;
}

// The reverse of LookupXmlEntity for named characters; null for a character without a name. The
// subtraction relies on the same table order.
const wchar_t* XmlEntityNameOf(wchar_t c) {
    switch (c) {
        case L'>':
            return L"gt";
        case L'<':
            return L"lt";
        case L'&':
            return L"amp";
        case L'\'':
            return L"apos";
        case L'"':
            return L"quot";
        default:
            break;
    }
    if (c >= 0xA1 && c <= 0xFF) return kLatin1Names[c - 0xA1];
    return nullptr;
}

namespace {

// A carriage return is written as a reference wherever it stands: every XML
// reader turns a CR written as itself (and a CR LF pair) into LF. In an
// attribute value a tab and a line feed are written so as well, since a
// reader turns them into blanks there. A character that XML cannot hold
// becomes U+FFFD, so that other tools read the file.
void AppendEscaped(std::wstring& out, const wchar_t* text, bool attribute) {
    if (!text) return;
    for (const wchar_t* p = text; *p; ++p) {
        // Only the five XML names: every other letter is written as itself
        // (UTF-8 in a file), as any XML parser reads it.
        const wchar_t* name = *p < 0x80 ? XmlEntityNameOf(*p) : nullptr;
        // Text that already holds references is escaped once more, since each ampersand is
        // replaced: "&lt;" comes out as "&amp;lt;". Callers pass plain text.
        if (name) {
            out += L'&';
            out += name;
            out += L';';
        } else if (*p == L'\r') {
            out += L"&#13;";
        } else if (attribute && (*p == L'\n' || *p == L'\t')) {
            out += *p == L'\n' ? L"&#10;" : L"&#9;";
        } else if (XmlCannotHold(*p)) {
            out += L'\uFFFD';
        } else {
            out += *p;
        }
    }
}

}  // namespace

void AppendXmlEscaped(std::wstring& out, const wchar_t* text) { AppendEscaped(out, text, false); }

void AppendXmlAttributeEscaped(std::wstring& out, const wchar_t* value) { AppendEscaped(out, value, true); }

std::wstring EscapeXmlText(const wchar_t* text) {
    std::wstring out;
    AppendXmlEscaped(out, text);
    return out;
}

std::wstring EscapeXmlAttribute(const wchar_t* value) {
    std::wstring out;
    AppendXmlAttributeEscaped(out, value);
    return out;
}

// Decodes in one pass from left to right and never looks at a decoded character again, so
// "&amp;lt;" gives "&lt;" and not a bare less-than sign.
std::wstring DecodeXmlEntities(const std::wstring& text) {
    std::wstring out;
    size_t pos = 0;
    while (true) {
        size_t amp = text.find(L'&', pos);
        if (amp == std::wstring::npos) break;
        size_t semi = text.find(L';', amp + 1);
        if (semi == std::wstring::npos) break;
        out.append(text, pos, amp - pos);
        const wchar_t* name = text.c_str() + amp + 1;
        size_t length = semi - amp - 1;
        wchar_t c = LookupXmlEntity(name, length);
        if (c) {
            out += c;
        } else {
            out.append(name, length);
        }
        pos = semi + 1;
    }
    // Copies what follows the last reference. An ampersand with no semicolon after it ends the
    // loop and reaches the result here, unchanged.
    out.append(text, pos, std::wstring::npos);
    return out;
}

void ReplaceXmlEntities(MyString& text) {
    if (!text.GetString()) return;
    // Decoded into a text of its own first, because the source is the buffer that the assignment
    // replaces.
    std::wstring decoded = DecodeXmlEntities(text.GetString());
    text.AssignWide(decoded.c_str());
}

// Splits the body wherever it holds the closing mark: "a]]>b" becomes one section ending in "a]]"
// and a second one beginning with ">b". The sections touch, which is how the parser's ParseCData
// knows to join them again.
void AppendXmlCDataBody(std::wstring& out, std::wstring_view body) {
    const size_t start = out.size();
    size_t from = 0;
    for (size_t at = body.find(L"]]>"); at != std::wstring_view::npos; at = body.find(L"]]>", from)) {
        out.append(body, from, at + 2 - from);
        out += L"]]><![CDATA[";
        from = at + 2;
    }
    out.append(body, from, std::wstring_view::npos);
    // Begins at the old end of the output, so that text the caller had there before is left alone.
    for (size_t i = start; i < out.size(); ++i) {
        if (XmlCannotHold(out[i])) out[i] = L'\uFFFD';
    }
}

// A null text still writes a section, an empty one.
void AppendXmlCData(std::wstring& out, const wchar_t* text) {
    out += L"<![CDATA[";
    AppendXmlCDataBody(out, text ? text : L"");
    out += L"]]>";
}
