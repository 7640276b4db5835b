// The library's free functions.
#include "xmlrpc/XRLFunctions.h"

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <mutex>
#include <string>

#include <memory>
#include "foundation/XMLEntities.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/text.h"
#include "ValueText.h"
#include "xmlrpc/xrlArray.h"

namespace XRLFunctions {

namespace {

// Guards logFunc: registration may happen while workers log.
std::mutex logLock;
LogFunc logFunc = nullptr;

std::atomic<int> maxNestingDepth{100};
std::atomic<uint64_t> maxMessageSize{64ull << 20};
std::atomic<uint64_t> maxValues{4ull << 20};

}  // namespace

namespace {
thread_local int quietLevel = 0;
}  // namespace

QuietLog::QuietLog() { ++quietLevel; }
QuietLog::~QuietLog() { --quietLevel; }

void xrlLog(XRL_LOG level, const wchar_t* format, ...) {
    if (quietLevel > 0) return;
    LogFunc func;
    {
        std::lock_guard<std::mutex> hold(logLock);
        func = logFunc;
    }
    if (!func || !format) return;
    va_list args;
    va_start(args, format);
    std::wstring text = platform::VFormatW(format, args);
    va_end(args);
    func(level, platform::WideToUtf8(text).c_str());
}

void RegisterLogFunc(LogFunc func) {
    std::lock_guard<std::mutex> hold(logLock);
    logFunc = func;
}

uint64_t MethodNameToMethodId(const wxString& name) {
    uint32_t h = 0;
    auto mix = [&h](uint32_t unit) {
        h += unit;
        h += h << 10;
        h ^= h >> 6;
    };
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it) {
        uint32_t c = (uint32_t)(wchar_t)*it;
        if (c > 0xFFFF) {
            c -= 0x10000;
            mix(0xD800 + (c >> 10));
            mix(0xDC00 + (c & 0x3FF));
        } else {
            mix(c);
        }
    }
    if (name.empty()) return 0;
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return (uint64_t)h;
}

namespace {
std::wstring_view View(const wxString& text) { return std::wstring_view(text.wc_str(), text.length()); }
}  // namespace

bool EqualsNoCase(const wxString& a, const wchar_t* b) { return b && platform::EqualsNoCase(View(a), b); }

bool EqualsNoCase(const wxString& a, const wxString& b) { return platform::EqualsNoCase(View(a), View(b)); }

int CompareNoCase(const wxString& a, const wxString& b) { return platform::CompareNoCase(View(a), View(b)); }

// Up to the first zero character, as the C calls that take the result read it.
std::string ToUtf8(const wxString& text) { return platform::WideToUtf8(std::wstring_view(text.wc_str())); }

wxString FromUtf8(std::string_view text) { return wxString(platform::Utf8ToWide(text)); }

std::string ToFileName(const wxString& path) { return platform::WideToFileName(std::wstring_view(path.wc_str())); }

wxString FromFileName(std::string_view path) { return wxString(platform::FileNameToWide(path)); }

XMLSection* FirstChildElement(XMLSection* section) {
    int position = 0;
    return section ? section->GetNextSection(position) : nullptr;
}

wxString SectionText(const XMLSection* section) {
    wxString text;
    for (int i = 0; section && i < section->GetEntityCount(); ++i) {
        XMLText* part = section->GetTextEntity(i);
        if (part) text += part->GetText();
    }
    return text;
}

XRL_TYPE GetTypeAndValueFromXmlNode(XMLEntity* node, wxString* value) {
    if (!node) {
        if (value) value->clear();
        return XRL_TYPE_STRING;
    }
    if (node->IsText()) {
        if (value) *value = static_cast<XMLText*>(node)->GetText();
        return XRL_TYPE_STRING;
    }
    XMLSection* section = static_cast<XMLSection*>(node);
    if (value) *value = SectionText(section);
    const std::wstring_view name(section->GetNameText() ? section->GetNameText() : L"");
    static const struct {
        const wchar_t* name;
        XRL_TYPE type;
    } kNames[] = {
        {L"int", XRL_TYPE_INT},           {L"i4", XRL_TYPE_INT},
        {L"boolean", XRL_TYPE_BOOLEAN},   {L"double", XRL_TYPE_DOUBLE},
        {L"string", XRL_TYPE_STRING},     {L"dateTime.iso8601", XRL_TYPE_DATETIME},
        {L"base64", XRL_TYPE_BINARY},     {L"struct", XRL_TYPE_STRUCT},
        {L"array", XRL_TYPE_ARRAY},       {L"params", XRL_TYPE_ARRAY},
        {L"scalar", XRL_TYPE_SCALAR},
    };
    // Names as written by nearly every peer are found without folding case.
    for (const auto& entry : kNames) {
        if (name == entry.name) return entry.type;
    }
    for (const auto& entry : kNames) {
        if (platform::EqualsNoCase(name, entry.name)) return entry.type;
    }
    return XRL_TYPE_STRING;
}

void StringToXML(std::string& destination, const wxString& source) {
    const wchar_t* text = source.wc_str();
    const size_t length = source.length();
    destination.reserve(destination.size() + length + length / 16 + 10);
    size_t i = 0;
    while (i < length) {
        // The characters that stay as they are, at once.
        size_t run = i;
        while (run < length && text[run] != L'"' && text[run] != L'&' && text[run] != L'\'' && text[run] != L'<' &&
               text[run] != L'>' && text[run] != L'\r' && !XmlCannotHold(text[run])) {
            ++run;
        }
        platform::AppendWideAsUtf8(destination, std::wstring_view(text + i, run - i));
        if (run >= length) break;
        i = run + 1;
        switch (text[run]) {
            case L'"':
                destination += "&quot;";
                break;
            case L'&':
                destination += "&amp;";
                break;
            case L'\'':
                destination += "&apos;";
                break;
            case L'<':
                destination += "&lt;";
                break;
            case L'>':
                destination += "&gt;";
                break;
            case L'\r':  // a carriage return: written raw, a conforming
                         // reader would read it as a line feed
                destination += "&#13;";
                break;
            default:  // what XML cannot hold: the replacement character
                destination += "\xEF\xBF\xBD";
                break;
        }
    }
}

void StringToXML(wxString& destination, const wxString& source) {
    std::string bytes;
    StringToXML(bytes, source);
    destination += FromUtf8(bytes);
}

bool wxStringToBool(const wxString& text) {
    if (EqualsNoCase(text, L"true")) return true;
    if (EqualsNoCase(text, L"false")) return false;
    long long number = 0;
    if (!xrl_text::ParseInteger(text, &number)) return false;
    return number != 0;
}

int64_t TimeSplitSecMilliSec(double seconds, int64_t* milliseconds) {
    double whole = std::trunc(seconds);
    if (milliseconds) *milliseconds = (int64_t)std::floor((seconds - whole) * 1000.0);
    return (int64_t)whole;
}

bool GetValueFromQueryString(const wxString& query, const wxString& key, wxString* value) {
    size_t start = 0;
    const size_t length = query.length();
    while (start < length) {
        size_t end = start;
        while (end < length && query[end] != L'&' && query[end] != L';') ++end;
        wxString token = query.substr(start, end - start);
        if (token.StartsWith(key)) {
            wxString rest = token.substr(key.length());
            if (rest.empty()) return true;
            if (rest[0] != L'=') return false;
            if (value) *value = rest.substr(1);
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool GetMimeTypeFromExtension(const wxString& extension, wxString* mimeType) {
    if (!mimeType) return false;
    mimeType->clear();
    static const struct {
        const wchar_t* extension;
        const wchar_t* type;
    } kTypes[] = {
        {L"html", L"text/html"},       {L"htm", L"text/html"},
        {L"css", L"text/css"},         {L"js", L"text/javascript"},
        {L"json", L"application/json"}, {L"xml", L"text/xml"},
        {L"xrl", L"text/xml"},         {L"xsl", L"text/xml"},
        {L"xsd", L"text/xml"},         {L"txt", L"text/plain"},
        {L"png", L"image/png"},        {L"jpg", L"image/jpeg"},
        {L"jpeg", L"image/jpeg"},      {L"jpe", L"image/jpeg"},
        {L"jfif", L"image/jpeg"},      {L"gif", L"image/gif"},
        {L"svg", L"image/svg+xml"},    {L"ico", L"image/x-icon"},
        {L"pdf", L"application/pdf"},  {L"csv", L"text/csv"},
        {L"woff", L"application/octet-stream"},
    };
    for (const auto& entry : kTypes) {
        if (EqualsNoCase(extension, entry.extension)) {
            *mimeType = entry.type;
            return true;
        }
    }
    xrlLog(XRL_LOG_ERROR, L"mime-type for extension %s could not be found fallback on text/plain",
           (const wchar_t*)extension.wc_str());
    *mimeType = L"text/plain";
    return true;
}

XMLSection* XmlGetChildByName(XMLSection* parent, const wxString& name) {
    for (int i = 0; parent && i < parent->GetEntityCount(); ++i) {
        XMLEntity* child = parent->GetEntity(i);
        if (child && child->IsSection() &&
            EqualsNoCase(name, static_cast<XMLSection*>(child)->GetNameText())) {
            return static_cast<XMLSection*>(child);
        }
    }
    return nullptr;
}

void XmlRemoveCommentNodes(XMLSection* node, bool recursive) {
    if (!node) return;
    auto& children = node->children;
    for (int i = 0; i < children.GetCount();) {
        XMLEntity* child = children[i];
        if (child && child->IsComment()) {
            delete child;
            children.RemoveAt(i);
            continue;
        }
        if (recursive && child && child->IsSection()) XmlRemoveCommentNodes(static_cast<XMLSection*>(child), true);
        ++i;
    }
}

bool Initialize(bool) { return true; }

void Uninitialize(bool) {}

void XmlAddArrayToStruct(XMLSection* structNode, const wxString& name, xrlArray* array) {
    if (!structNode || !array) return;
    auto member = std::make_unique<XMLSection>(L"member");
    XMLSection* valueNode = new XMLSection(L"value");
    member->AddEntity(valueNode);
    if (!array->ToXML(valueNode)) {
        xrlLog(XRL_LOG_ERROR, L"array->ToXML() returned NULL");
        return;
    }
    XMLSection* nameNode = new XMLSection(L"name");
    nameNode->AddEntity(new XMLText(name.wc_str()));
    member->AddEntity(nameNode, 0);
    structNode->AddEntity(member.release());
}

namespace {

// The child at an index, or with skipComments the first child from there on
// that is no comment; null past the end.
XMLEntity* XmlChildFrom(XMLSection* parent, int index, bool skipComments) {
    XMLEntity* child = parent->GetEntity(index);
    while (skipComments && child && child->IsComment()) child = parent->GetEntity(++index);
    return child;
}

// The index of a child in its parent, or -1.
int XmlChildIndex(XMLSection* parent, XMLEntity* node) {
    for (int i = 0; parent && node && i < parent->GetEntityCount(); ++i) {
        if (parent->GetEntity(i) == node) return i;
    }
    return -1;
}

}  // namespace

XMLEntity* XmlGetChildren(XMLSection* node, bool skipComments) {
    return node ? XmlChildFrom(node, 0, skipComments) : nullptr;
}

XMLEntity* XmlGetNext(XMLSection* parent, XMLEntity* node, bool skipComments) {
    int index = XmlChildIndex(parent, node);
    return index < 0 ? nullptr : XmlChildFrom(parent, index + 1, skipComments);
}

// Comments are no elements: passing over them or not finds the same sibling.
XMLSection* XmlGetSiblingByName(XMLSection* parent, XMLEntity* node, const wxString& name, bool) {
    int index = XmlChildIndex(parent, node);
    if (index < 0) return nullptr;
    for (int i = index + 1; i < parent->GetEntityCount(); ++i) {
        XMLEntity* sibling = parent->GetEntity(i);
        if (sibling && sibling->IsSection() && EqualsNoCase(name, static_cast<XMLSection*>(sibling)->GetNameText())) {
            return static_cast<XMLSection*>(sibling);
        }
    }
    return nullptr;
}

void XmlAddMemberToStruct(XMLSection* structNode, const wxString& name, const wxString& type,
                          const wxString& value) {
    if (!structNode) return;
    XMLSection* member = new XMLSection(L"member");
    XMLSection* nameNode = new XMLSection(L"name");
    nameNode->AddEntity(new XMLText(name.wc_str()));
    member->AddEntity(nameNode);
    XMLSection* valueNode = new XMLSection(L"value");
    XMLSection* typeNode = new XMLSection(type.wc_str());
    typeNode->AddEntity(new XMLText(value.wc_str()));
    valueNode->AddEntity(typeNode);
    member->AddEntity(valueNode);
    structNode->AddEntity(member);
}

bool XmlToString(XMLSection* tree, wxString& out, bool keepDeclaration) {
    if (!tree) return false;
    MyString text;
    if (keepDeclaration) text.AssignWide(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    int lineStart = 1;
    int ok = tree->WriteToString(text, 0, lineStart);
    delete tree;
    if (!ok) return false;
    out += text.GetString();
    return true;
}

int GetMaxNestingDepth() { return maxNestingDepth.load(); }

void SetMaxNestingDepth(int levels) { maxNestingDepth.store(levels < 1 ? 1 : levels); }

uint64_t GetMaxMessageSize() { return maxMessageSize.load(); }

void SetMaxMessageSize(uint64_t bytes) { maxMessageSize.store(bytes); }

uint64_t GetMaxValues() { return maxValues.load(); }

void SetMaxValues(uint64_t values) { maxValues.store(values < 1 ? 1 : values); }

namespace {
// The string bound of the call being read on this thread (0: none).
thread_local uint64_t stringLengthBound = 0;
}  // namespace

StringLengthBound::StringLengthBound() : previous_(stringLengthBound) { stringLengthBound = 0; }

StringLengthBound::~StringLengthBound() { stringLengthBound = previous_; }

void StringLengthBound::Set(uint64_t most) { stringLengthBound = most; }

uint64_t GetStringLengthBound() { return stringLengthBound; }

bool StringBytesWithinBound(uint64_t bytes, const wchar_t* reader) {
    const uint64_t most = stringLengthBound;
    // No character takes more than four bytes (an ill-formed part becomes
    // one character), so more bytes than that are more characters.
    if (most == 0 || bytes / 4 <= most) return true;
    xrlLog(XRL_LOG_ERROR, L"%s --> a string of %llu bytes holds more than the %llu characters the method allows", reader,
           (unsigned long long)bytes, (unsigned long long)most);
    return false;
}

bool StringWithinBound(uint64_t characters, const wchar_t* reader) {
    const uint64_t most = stringLengthBound;
    if (most == 0 || characters <= most) return true;
    xrlLog(XRL_LOG_ERROR, L"%s --> a string of %llu characters is longer than the %llu the method allows", reader,
           (unsigned long long)characters, (unsigned long long)most);
    return false;
}

}  // namespace XRLFunctions
