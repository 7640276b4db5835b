// Writing XML text by hand and reading typed values out of a tree.
//
// Writers append to a MyString (or write to an open file as UTF-8). An
// element is written as indent(depth), "<name>", content, "</name>" and a
// line break when depth >= 0; a negative depth writes it inline. Numbers are
// written in the C locale: "%d", "%f", "%.15lg", "%lu".
//
// Readers take a start section and a dotted path (null: the start section
// itself, else XMLSection::FindSection from it) and read the text of that
// section's first child, which must be character data (text or CDATA).
// They never change the output when they fail.
#pragma once

#include <cstdio>
#include <initializer_list>

#include "foundation/MyString.h"
#include "foundation/XMLTree.h"

// The declaration line "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n".
void GetXmlHeader(MyString& out);
void WriteXmlHeader(FILE* file);

// indent(depth), "<name>" and a line break when depth >= 0; then the depth is
// incremented.
void AppendXmlStartTag(MyString& out, const wchar_t* name, int& depth);
inline void AppendXmlStartTag(MyString& out, const wchar_t* name, int* depth) {
    if (depth) AppendXmlStartTag(out, name, *depth);
}
// One attribute of a start tag; a null value is written empty.
struct XmlAttributeText {
    const wchar_t* key;
    const wchar_t* value;
};
// The same with attributes in the order given: each a blank, the key, "=",
// and the value in double quotes with the five XML characters escaped.
void AppendXmlStartTag(MyString& out, const wchar_t* name, std::initializer_list<XmlAttributeText> attributes,
                       int& depth);
// The depth is decremented first; then indent(depth), "</name>" and a line
// break when the new depth >= 0.
void AppendXmlEndTag(MyString& out, const wchar_t* name, int& depth);
inline void AppendXmlEndTag(MyString& out, const wchar_t* name, int* depth) {
    if (depth) AppendXmlEndTag(out, name, *depth);
}
void WriteXmlStartTag(FILE* file, const wchar_t* name, int& depth);
void WriteXmlEndTag(FILE* file, const wchar_t* name, int& depth);

// One element with a text. A text holding carriage returns has every CR LF
// pair and then every remaining CR turned into LF. The text is written as a
// CDATA section ("<![CDATA[" text "]]>\n", so the end tag starts the next
// line) with asCData, else escaped with escape, else unchanged. An empty text
// gives the two tags only.
void AppendXmlElement(MyString& out, const wchar_t* name, const wchar_t* text, int depth, int asCData,
                      int escape);
// Nothing for an empty text; else the CDATA form or the escaped text, and a
// line break when depth >= 0.
void AppendXmlText(MyString& out, const wchar_t* text, int depth, int asCData);

void AppendXmlBoolElement(MyString& out, const wchar_t* name, bool value, int depth);
// "true" only for exactly 1, else "false".
void AppendXmlBoolIntElement(MyString& out, const wchar_t* name, int value, int depth);
void AppendXmlIntElement(MyString& out, const wchar_t* name, int value, int depth);
void AppendXmlFloatElement(MyString& out, const wchar_t* name, float value, int depth);
// The shortest of 15, 16 and 17 significant digits that reads back as the
// same double (platform::FormatRoundTrip).
void AppendXmlDoubleElement(MyString& out, const wchar_t* name, double value, int depth);
void AppendXmlUnsignedElement(MyString& out, const wchar_t* name, unsigned int value, int depth);
void AppendCDataStart(MyString& out);
void AppendCDataEnd(MyString& out);

// true exactly when the text equals "true" ignoring case. 1, or 0 when the
// section is missing, has no children or its first child is not text.
int GetXmlChildBool(const XMLSection* start, const wchar_t* path, bool& value);
int GetXmlChildBoolInt(const XMLSection* start, const wchar_t* path, int& value);
int GetXmlChildBoolByte(const XMLSection* start, const wchar_t* path, unsigned char& value);
// Read with "%d", "%f", "%lg": 1 when the text reads as one value; 0 when it
// does not and in the cases where GetXmlChildBool gives 0. An element that is
// there but does not read (empty, or a text that is no number) is noted in
// the thread's XmlValueProblems scope, as GetXmlChildUnsigned notes a text
// that is no number.
int GetXmlChildInt(const XMLSection* start, const wchar_t* path, int& value);
int GetXmlChildFloat(const XMLSection* start, const wchar_t* path, float& value);
int GetXmlChildDouble(const XMLSection* start, const wchar_t* path, double& value);
// Read with "%lu": 0 when the section is missing or the text is no number;
// 1 otherwise, also when the section has no text child (value unchanged).
int GetXmlChildUnsigned(const XMLSection* start, const wchar_t* path, unsigned int& value);
// Assigns the text, every CR LF pair and then every remaining CR turned into
// LF. 1, or 0 as GetXmlChildBool.
int GetXmlChildString(const XMLSection* start, const wchar_t* path, MyString& value);

// Pointer forms; a null output gives 0.
inline int GetXmlChildBool(const XMLSection* s, const wchar_t* p, bool* v) { return v ? GetXmlChildBool(s, p, *v) : 0; }
inline int GetXmlChildBoolInt(const XMLSection* s, const wchar_t* p, int* v) {
    return v ? GetXmlChildBoolInt(s, p, *v) : 0;
}
inline int GetXmlChildInt(const XMLSection* s, const wchar_t* p, int* v) { return v ? GetXmlChildInt(s, p, *v) : 0; }
inline int GetXmlChildFloat(const XMLSection* s, const wchar_t* p, float* v) {
    return v ? GetXmlChildFloat(s, p, *v) : 0;
}
inline int GetXmlChildDouble(const XMLSection* s, const wchar_t* p, double* v) {
    return v ? GetXmlChildDouble(s, p, *v) : 0;
}
inline int GetXmlChildUnsigned(const XMLSection* s, const wchar_t* p, unsigned int* v) {
    return v ? GetXmlChildUnsigned(s, p, *v) : 0;
}
inline int GetXmlChildString(const XMLSection* s, const wchar_t* p, MyString* v) {
    return v ? GetXmlChildString(s, p, *v) : 0;
}

// A text with every CR LF pair and then every remaining CR turned into LF.
std::wstring NormalizeLineBreaks(const wchar_t* text);
