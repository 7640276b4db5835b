// Loading and saving XML documents; building the tree from the parser.
#include "foundation/XMLDocument.h"

#include <memory>
#include <string>
#include <vector>

#include "XMLParser.h"
#include "XMLSink.h"
#include "foundation/PathHelpers.h"
#include "foundation/XMLEntities.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

bool IsFatalCode(int code) { return code >= 101 && code <= 110; }

}  // namespace

namespace {

// A section made for a parsed element, its attributes decoded and room made
// for its children (adding one by one with the grow step of 1 would copy
// the list again for every child).
XMLSection* NewSectionOfParsed(const XmlParsedNode& element, int level) {
    XMLSection* section = new XMLSection(element.name.c_str(), level);
    if (!element.attributes.empty()) section->attributes.Reserve((int)element.attributes.size());
    if (!element.children.empty()) section->children.Reserve((int)element.children.size());
    for (const auto& [key, rawValue] : element.attributes) {
        std::wstring value = DecodeXmlEntities(rawValue);
        section->AddAttribute(key.c_str(), value.c_str());
    }
    return section;
}

// One parsed element whose children are being built.
struct ParsedBuildLevel {
    XmlParsedNode* element;
    XMLSection* section;
    size_t next;  // the next parsed child
};

}  // namespace

// The tree is built through a list of open levels rather than by recursion,
// so that the depth of a document never bounds the stack.
XMLSection* XMLSection::XMLSectionFromParser(XmlParsedNode& element, int level, bool keepComments) {
    XMLSection* top = NewSectionOfParsed(element, level);
    std::vector<ParsedBuildLevel> open{{&element, top, 0}};
    while (!open.empty()) {
        ParsedBuildLevel& current = open.back();
        auto& children = current.element->children;
        if (current.next >= children.size()) {
            children.clear();
            open.pop_back();
            // Each parsed node goes once it is in the tree, so the two
            // trees never stand whole side by side.
            if (!open.empty()) open.back().element->children[open.back().next++].reset();
            continue;
        }
        XmlParsedNode& child = *children[current.next];
        XMLSection* section = current.section;
        switch (child.kind) {
            case XmlParsedNode::CData:
                section->AddEntity(child.utf8.empty() ? new XMLCData(child.text.c_str())
                                                      : new XMLCData(std::move(child.utf8)));
                break;
            case XmlParsedNode::Text:
                section->AddEntity(child.utf8.empty() ? new XMLText(child.text.c_str())
                                                      : new XMLText(std::move(child.utf8)));
                break;
            case XmlParsedNode::Element: {
                XMLSection* built = NewSectionOfParsed(child, -1);
                // A section the parent could not take was freed by it.
                if (!section->AddEntity(built)) break;
                // current is not used past here: the list may move.
                open.push_back({&child, built, 0});
                continue;
            }
            case XmlParsedNode::Comment:
                if (keepComments) section->AddEntity(new XMLComment(child.text.c_str()));
                break;
            default:
                break;  // instructions, document type
        }
        children[current.next++].reset();
    }
    return top;
}

XMLDocument::~XMLDocument() { Clear(); }

void XMLDocument::Clear() {
    delete root;
    root = nullptr;
}

int XMLDocument::OnParseError(int code, const wchar_t* detail, int line, int column, void* context) {
    XMLDocument* document = static_cast<XMLDocument*>(context);
    if (!document) return 0;
    // A fatal report decides the load; a later harmless one must not hide it.
    if (IsFatalCode(document->errorCode) && !IsFatalCode(code)) return 1;
    document->errorCode = code;
    document->errorText.Format(L"XML Parse Error (%d) at line %d, col %d:\n%s\n%s", code, line, column,
                               XmlParser::CodeText(code), detail ? detail : L"");
    return 1;
}

template <class ParseStep>
int XMLDocument::Load(ParseStep parse, const wchar_t* failureText) {
    XmlParser parser;
    parser.SetErrorCallback(&XMLDocument::OnParseError, this);
    parser.SetKeepText(keepText != 0);
    Clear();
    errorText.AssignWide(L"");
    errorCode = 0;

    std::unique_ptr<XMLSection> built = parse(parser);
    if (built && !IsFatalCode(errorCode)) {
        root = built.release();
        return 1;
    }
    if (errorText.IsEmpty()) errorText.AssignWide(failureText);
    return 0;
}

namespace {

// The tree of a parse into the parser's own nodes; null when it failed.
std::unique_ptr<XMLSection> TreeOf(XmlParser& parser, bool parsed, bool keepComments) {
    return std::unique_ptr<XMLSection>(
        parsed ? XMLSection::XMLSectionFromParser(parser.Document(), -1, keepComments) : nullptr);
}

}  // namespace

int XMLDocument::LoadFile(const wchar_t* path, int) {
    std::string nativePath = ToNativePath(path);
    return Load([&](XmlParser& parser) { return TreeOf(parser, path && parser.ParseFile(nativePath), keepComments != 0); },
                L"Unable to read XML File");
}

int XMLDocument::LoadString(const wchar_t* text, int) {
    return Load([&](XmlParser& parser) { return TreeOf(parser, parser.ParseText(text), keepComments != 0); },
                L"Unable to read XML String");
}

int XMLDocument::LoadUtf8(std::string_view bytes) {
    // Bytes that name another encoding are read as the UTF-8 of their text,
    // as a file is, so that a peer writing ISO-8859-1 keeps its letters.
    std::wstring decoded;
    std::string converted;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    } else if (DecodeXmlBytes(bytes, &decoded)) {
        converted = platform::WideToUtf8(decoded);
        bytes = converted;
    }
    // The tree is built as the bytes are parsed (no parsed nodes between).
    return Load(
        [&](XmlParser& parser) {
            auto built = std::make_unique<XMLSection>(L"", -1);
            if (!parser.ParseUtf8Into(bytes, *built, endHandler)) built.reset();
            return built;
        },
        L"Unable to read XML String");
}

int XMLDocument::SaveFile(const wchar_t* path, int writeHeader) {
    XmlStringSink sink;
    int result = 1;
    if (root) {
        if (writeHeader) sink.Put(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        int lineStart = 1;
        result = root->WriteToSinkEx(sink, 0, lineStart, 1);
    }

    // The file is written in text mode: every line break becomes CR LF.
    std::string utf8 = platform::WideToUtf8(sink.out);
    std::string bytes;
    bytes.reserve(utf8.size() + utf8.size() / 16);
    for (char c : utf8) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    if (!path || !*path || !platform::WriteFileAtomic(ToNativePath(path), bytes)) {
        errorText.Format(L"Could not open File \"%s\"", path ? path : L"");
        return 0;
    }
    return result;
}

XMLSection* XMLDocument::FindSection(const wchar_t* path) const {
    if (!root || !path) return nullptr;
    if (MyStringEqualsWide(root->name, path)) return root;
    return root->FindSection(path);
}

std::wstring XmlFileText(const std::string& bytes) { return DecodeXmlFileBytes(bytes); }
