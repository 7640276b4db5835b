// Free XML writing and reading functions.
#include "foundation/XMLFunctions.h"

#include <climits>
#include <cwchar>
#include <string>

#include "XMLSink.h"
#include "foundation/XMLEntities.h"
#include "foundation/XMLValueProblems.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

const wchar_t kXmlHeader[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Lets the writers take null names, keys and values as empty texts.
const wchar_t* Safe(const wchar_t* text) { return text ? text : L""; }

// Every file writer here passes through this function, so files get UTF-8 whatever the width of
// wchar_t. A null file is passed over silently.
void WriteWide(FILE* file, const std::wstring& text) {
    if (!file || text.empty()) return;
    std::string bytes = platform::WideToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
}

// Only attribute values are escaped; the name and the keys are written as given and must be valid
// XML names. A negative depth leaves out the line break, so that the content can follow directly.
std::wstring StartTag(const wchar_t* name, int depth, std::initializer_list<XmlAttributeText> attributes = {}) {
    std::wstring out;
    AppendXmlIndent(out, depth);
    out += L'<';
    out += Safe(name);
    for (const XmlAttributeText& attribute : attributes) {
        out += L' ';
        out += Safe(attribute.key);
        out += L"=\"";
        AppendXmlAttributeEscaped(out, Safe(attribute.value));
        out += L'"';
    }
    out += L'>';
    if (depth >= 0) out += L'\n';
    return out;
}

std::wstring EndTag(const wchar_t* name, int depth) {
    std::wstring out;
    AppendXmlIndent(out, depth);
    out += L"</";
    out += Safe(name);
    out += L'>';
    if (depth >= 0) out += L'\n';
    return out;
}

// indent(depth), "<name>", content, "</name>" and a line break for depth >= 0.
void AppendSimpleElement(MyString& out, const wchar_t* name, const std::wstring& content, int depth) {
    // The content goes in unescaped. That holds for the callers here because they pass only
    // formatted numbers, "true" or "false"; free text belongs in AppendXmlElement.
    std::wstring text;
    AppendXmlIndent(text, depth);
    text += L'<';
    text += Safe(name);
    text += L'>';
    text += content;
    text += L"</";
    text += Safe(name);
    text += L'>';
    if (depth >= 0) text += L'\n';
    AppendToMyString(out, text);
}

bool EqualsTrueIgnoringCase(const wchar_t* text) { return platform::EqualsNoCase(text, L"true"); }

// The range from tab to carriage return also takes in line feed, vertical tab and form feed, which
// is wider than the white space of XML.
bool IsScanSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Reads an optionally signed decimal number after leading white space, as
// the scanning conversions do. False when no digit follows.
bool ScanDecimal(const wchar_t* text, bool& negative, unsigned long long& magnitude) {
    const wchar_t* p = text;
    while (IsScanSpace(*p)) ++p;
    negative = false;
    if (*p == L'+' || *p == L'-') {
        negative = *p == L'-';
        ++p;
    }
    // A sign alone, as in "-", is no number. What follows the digits is not looked at, so "12mm"
    // reads as 12.
    if (*p < L'0' || *p > L'9') return false;
    magnitude = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        // From 2^40 on, further digits are passed over without being added, so the magnitude
        // cannot overflow. A magnitude that large is already beyond both int and unsigned int, so
        // the callers' limits still give the right end value.
        if (magnitude < (1ULL << 40)) magnitude = magnitude * 10 + (unsigned long long)(*p - L'0');
    }
    return true;
}

// Out-of-range numbers are held at the nearest limit: "3000000000" gives 2147483647. The value is
// written only on success, so a caller's default survives a text that does not read.
bool ScanInt(const wchar_t* text, int& value) {
    bool negative;
    unsigned long long magnitude;
    if (!ScanDecimal(text, negative, magnitude)) return false;
    long long v = negative ? -(long long)magnitude : (long long)magnitude;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    value = (int)v;
    return true;
}

bool ScanUnsigned(const wchar_t* text, unsigned int& value) {
    bool negative;
    unsigned long long magnitude;
    if (!ScanDecimal(text, negative, magnitude)) return false;
    // The limit is applied before the sign: "5000000000" gives 4294967295, and "-1" has magnitude
    // 1 and wraps to 4294967295 as well.
    if (magnitude > UINT_MAX) magnitude = UINT_MAX;
    unsigned int v = (unsigned int)magnitude;
    value = negative ? 0u - v : v;  // a minus sign wraps around, as scanning does
    return true;
}

bool ScanDouble(const wchar_t* text, double& value) {
    const wchar_t* end = nullptr;
    double v = platform::StrToDouble(text, &end);
    // No character was consumed, so there is no number and the value stays as it was. Text after a
    // number is not checked.
    if (end == text) return false;
    value = v;
    return true;
}

// The text of the section's first child. Returns 0 when the section is
// missing (sectionMissing set), 0 when it has no text first child, 1 with
// the text otherwise.
int FirstChildText(const XMLSection* start, const wchar_t* path, const wchar_t*& text, bool& sectionMissing) {
    // Both kinds of failure return 0, and this flag tells them apart: a missing element is normal
    // to the readers, while one that is present without text may have to be noted. The text is set
    // only when 1 is returned.
    sectionMissing = false;
    const XMLSection* section = start;
    // A null path means the start section itself; a null start counts as missing.
    if (start && path) section = start->FindSection(path);
    if (!section) {
        sectionMissing = true;
        return 0;
    }
    const XMLText* first = section->GetTextEntity(0);
    if (!first) return 0;
    text = first->GetText();
    return 1;
}

// A value element that is there but does not read (an empty one, or one
// whose text does not scan) is noted for the reader of the document; an
// element whose first child is another element is no value element.
void NoteUnread(const XMLSection* start, const wchar_t* path, const wchar_t* text) {
    // Tested first, so that reading without a scope costs no second search for the section.
    if (!XmlValueProblems::Active()) return;
    // A null text says that the caller found no text as first child. Only an element without any
    // child at all is then an empty value; one that holds other elements is left out.
    if (!text) {
        const XMLSection* section = start && path ? start->FindSection(path) : start;
        if (!section || section->GetEntityCount() != 0) return;
    }
    XmlValueProblems::Note(start, path, text ? text : L"");
}

}  // namespace

// "a\r\nb\rc" becomes "a\nb\nc". Looking one character ahead stays within the text, since at worst
// it meets the terminating zero.
std::wstring NormalizeLineBreaks(const wchar_t* text) {
    std::wstring out;
    for (const wchar_t* p = Safe(text); *p; ++p) {
        if (*p == L'\r') {
            out += L'\n';
            if (p[1] == L'\n') ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Writing

void GetXmlHeader(MyString& out) { out.AssignWide(kXmlHeader); }

void WriteXmlHeader(FILE* file) { WriteWide(file, kXmlHeader); }

// The depth goes up after the tag is written, so the tag stands at its parent's level and what
// follows one deeper. Each call needs an AppendXmlEndTag on the same depth variable.
void AppendXmlStartTag(MyString& out, const wchar_t* name, int& depth) {
    AppendToMyString(out, StartTag(name, depth));
    ++depth;
}

void AppendXmlStartTag(MyString& out, const wchar_t* name, std::initializer_list<XmlAttributeText> attributes,
                       int& depth) {
    AppendToMyString(out, StartTag(name, depth, attributes));
    ++depth;
}

// Lowers the depth before writing, which puts the end tag in the column of its start tag.
void AppendXmlEndTag(MyString& out, const wchar_t* name, int& depth) {
    --depth;
    AppendToMyString(out, EndTag(name, depth));
}

// The file counterpart of AppendXmlStartTag; it raises the depth in the same way and is paired
// with WriteXmlEndTag.
void WriteXmlStartTag(FILE* file, const wchar_t* name, int& depth) {
    WriteWide(file, StartTag(name, depth));
    ++depth;
}

void WriteXmlEndTag(FILE* file, const wchar_t* name, int& depth) {
    --depth;
    WriteWide(file, EndTag(name, depth));
}

// CDATA takes precedence over escaping. With both flags zero the text goes in as it stands, so it
// must itself be well-formed XML. A null or empty text gives a start tag directly followed by its
// end tag.
void AppendXmlElement(MyString& out, const wchar_t* name, const wchar_t* text, int depth, int asCData,
                      int escape) {
    XmlStringSink sink;
    sink.PutIndent(depth);
    sink.Put(L'<');
    sink.Put(Safe(name));
    sink.Put(L'>');
    if (text && *text) {
        // A carriage return cannot be written as a reference inside CDATA, and an XML reader would
        // turn it into a line feed anyway, so line breaks are made plain line feeds beforehand.
        std::wstring body = std::wcschr(text, L'\r') ? NormalizeLineBreaks(text) : std::wstring(text);
        if (asCData) {
            sink.PutCData(body.c_str());
        } else if (escape) {
            sink.PutEscaped(body.c_str());
        } else {
            sink.Put(body);
        }
    }
    sink.Put(L"</");
    sink.Put(Safe(name));
    sink.Put(L'>');
    if (depth >= 0) sink.Put(L'\n');
    AppendToMyString(out, sink.out);
}

// Unlike AppendXmlElement this writes no indentation and leaves carriage returns to the sink. An
// empty text adds nothing, not even the line break.
void AppendXmlText(MyString& out, const wchar_t* text, int depth, int asCData) {
    if (!text || !*text) return;
    XmlStringSink sink;
    if (asCData) {
        sink.PutCData(text);
    } else {
        sink.PutEscaped(text);
    }
    if (depth >= 0) sink.Put(L'\n');
    AppendToMyString(out, sink.out);
}

void AppendXmlBoolElement(MyString& out, const wchar_t* name, bool value, int depth) {
    AppendSimpleElement(out, name, value ? L"true" : L"false", depth);
}

// Only the value 1 is written as true; 2 or -1 gives false.
void AppendXmlBoolIntElement(MyString& out, const wchar_t* name, int value, int depth) {
    AppendSimpleElement(out, name, value == 1 ? L"true" : L"false", depth);
}

void AppendXmlIntElement(MyString& out, const wchar_t* name, int value, int depth) {
    AppendSimpleElement(out, name, platform::FormatW(L"%d", value), depth);
}

// Writes six decimals, so 0.0000001 becomes "0.000000". AppendXmlDoubleElement uses the round-trip
// form instead.
void AppendXmlFloatElement(MyString& out, const wchar_t* name, float value, int depth) {
    AppendSimpleElement(out, name, platform::FormatW(L"%f", (double)value), depth);
}

void AppendXmlDoubleElement(MyString& out, const wchar_t* name, double value, int depth) {
    AppendSimpleElement(out, name, platform::FormatRoundTripW(value), depth);
}

// The cast makes the argument fit the long conversion of the format.
void AppendXmlUnsignedElement(MyString& out, const wchar_t* name, unsigned int value, int depth) {
    AppendSimpleElement(out, name, platform::FormatW(L"%lu", (DWORD)value), depth);
}

// For a body the caller appends itself between this and AppendCDataEnd. Such a body must not hold
// the closing mark; AppendXmlCDataBody shows how one is split.
void AppendCDataStart(MyString& out) { out.AppendWide(L"<![CDATA["); }

void AppendCDataEnd(MyString& out) { out.AppendWide(L"]]>\n"); }

// ---------------------------------------------------------------------------
// Reading

int GetXmlChildBool(const XMLSection* start, const wchar_t* path, bool& value) {
    const wchar_t* text = nullptr;
    bool missing;
    if (!FirstChildText(start, path, text, missing)) return 0;
    // Every text other than "true" in some letter case, such as "1" or "yes", reads as false and
    // still counts as read. The readers of truth values therefore note no problems.
    value = EqualsTrueIgnoringCase(text);
    return 1;
}

int GetXmlChildBoolInt(const XMLSection* start, const wchar_t* path, int& value) {
    const wchar_t* text = nullptr;
    bool missing;
    if (!FirstChildText(start, path, text, missing)) return 0;
    value = EqualsTrueIgnoringCase(text) ? 1 : 0;
    return 1;
}

int GetXmlChildBoolByte(const XMLSection* start, const wchar_t* path, unsigned char& value) {
    int flag = value;
    // Goes through an int because the int reader needs one to refer to; the byte is written only
    // after success, with 0 or 1.
    if (!GetXmlChildBoolInt(start, path, flag)) return 0;
    value = static_cast<unsigned char>(flag);
    return 1;
}

// On each result of 0 the value is left alone, so a caller can set its default first. An absent
// element passes silently, while one that is present but empty or not a number is noted for the
// open scope.
int GetXmlChildInt(const XMLSection* start, const wchar_t* path, int& value) {
    const wchar_t* text = nullptr;
    bool missing;
    if (!FirstChildText(start, path, text, missing)) {
        if (!missing) NoteUnread(start, path, nullptr);
        return 0;
    }
    if (ScanInt(text, value)) return 1;
    NoteUnread(start, path, text);
    return 0;
}

int GetXmlChildFloat(const XMLSection* start, const wchar_t* path, float& value) {
    const wchar_t* text = nullptr;
    bool missing;
    // Read as a double and narrowed only after success, so the caller's float is never half
    // changed.
    double v;
    if (!FirstChildText(start, path, text, missing)) {
        if (!missing) NoteUnread(start, path, nullptr);
        return 0;
    }
    if (!ScanDouble(text, v)) {
        NoteUnread(start, path, text);
        return 0;
    }
    value = (float)v;
    return 1;
}

int GetXmlChildDouble(const XMLSection* start, const wchar_t* path, double& value) {
    const wchar_t* text = nullptr;
    bool missing;
    if (!FirstChildText(start, path, text, missing)) {
        if (!missing) NoteUnread(start, path, nullptr);
        return 0;
    }
    if (ScanDouble(text, value)) return 1;
    NoteUnread(start, path, text);
    return 0;
}

int GetXmlChildUnsigned(const XMLSection* start, const wchar_t* path, unsigned int& value) {
    const wchar_t* text = nullptr;
    bool missing;
    if (!FirstChildText(start, path, text, missing)) return missing ? 0 : 1;
    if (ScanUnsigned(text, value)) return 1;
    NoteUnread(start, path, text);
    return 0;
}

int GetXmlChildString(const XMLSection* start, const wchar_t* path, MyString& value) {
    const wchar_t* text = nullptr;
    bool missing;
    if (!FirstChildText(start, path, text, missing)) return 0;
    if (std::wcschr(text, L'\r')) {
        // The values come out with line feeds only, the same form AppendXmlElement writes. The
        // temporary text lasts until the assignment is done.
        value.AssignWide(NormalizeLineBreaks(text).c_str());
    } else {
        value.AssignWide(text);
    }
    return 1;
}
