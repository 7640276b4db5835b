// Named character entities of the XML texts: the five XML entities (gt, lt,
// amp, apos, quot) and the 95 HTML Latin-1 names from "iexcl" (U+00A1) to
// "yuml" (U+00FF). Readers accept all of them without a document type
// declaration, since stored files hold them; writers use only the five XML
// entities and write every other letter as itself.
//
// All functions here are pure and safe to call from any thread.
#pragma once

#include <string>
#include <string_view>

#include "foundation/MyString.h"

// The character of an entity name ("amp", "eacute") or of a character
// reference ("#233", "#xE9", "#XE9"); 0 when the name is neither in the
// table nor a valid character reference (code 1 to 0x10FFFF, no surrogate).
wchar_t LookupXmlEntity(const wchar_t* name, size_t length);
inline wchar_t LookupXmlEntity(const wchar_t* name) {
    return LookupXmlEntity(name, name ? std::char_traits<wchar_t>::length(name) : 0);
}

// The table's name for a character, null when it has none (U+00A0 and every
// character above U+00FF have none).
const wchar_t* XmlEntityNameOf(wchar_t c);

// Whether XML cannot hold the character, not even as a reference: the control
// characters but tab, line feed and carriage return, U+FFFE and U+FFFF
// (surrogates are replaced when a text becomes UTF-8). Another tool's parser
// refuses a whole file or message for one of them, so the writers put U+FFFD
// in its place.
inline bool XmlCannotHold(wchar_t c) {
    const auto u = static_cast<unsigned long>(c);
    return (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xFFFE || u == 0xFFFF;
}

// Appends the text with each of the five XML characters (> < & ' ") replaced
// by "&" name ";", a carriage return by "&#13;" (a reader would turn it into a
// line feed) and what XML cannot hold by U+FFFD; every other character,
// Latin-1 letters included, is copied unchanged.
void AppendXmlEscaped(std::wstring& out, const wchar_t* text);
// The escaped text in a new string.
std::wstring EscapeXmlText(const wchar_t* text);
// The same for an attribute value, which also has its tabs and line feeds
// written as "&#9;" and "&#10;": a reader turns them into blanks there.
void AppendXmlAttributeEscaped(std::wstring& out, const wchar_t* value);
std::wstring EscapeXmlAttribute(const wchar_t* value);
// Appends the text as CDATA, "<![CDATA[" text "]]>": a "]]>" inside would
// end the section, so the section is closed after its "]]" and a new one
// opened for the rest; what XML cannot hold becomes U+FFFD. A null text gives
// an empty section.
void AppendXmlCData(std::wstring& out, const wchar_t* text);
// Appends the body of such a section without its "<![CDATA[" and "]]>": each
// "]]>" of the text becomes "]]]]><![CDATA[>", what XML cannot hold U+FFFD.
void AppendXmlCDataBody(std::wstring& out, std::wstring_view body);

// Replaces entity references from left to right: the text from an ampersand
// to the next semicolon becomes the referenced character, or the bare name
// (without "&" and ";") when the name is not found. Inserted text is not
// scanned again; an ampersand without a later semicolon ends the replacing.
void ReplaceXmlEntities(MyString& text);
std::wstring DecodeXmlEntities(const std::wstring& text);
