// The XML tokenizer and parser behind XMLDocument.
//
// It reads a wide text into a tree of parsed nodes and reports problems
// through a callback with a code, a detail text, the line and the column
// (both from 1). Codes 101 to 110 are fatal for a load; 201 (an end tag
// that closes no open element) is reported and the tag skipped.
//
// What it accepts: an optional XML declaration, processing instructions,
// comments, a document type declaration (skipped as a whole: nothing is
// fetched and no entity it declares is used), CDATA sections, elements with
// attributes in single or double quotes, self-closing elements, the named
// entities of XMLEntities.h and character references in text. A CDATA
// section that directly follows another one continues its text. Attribute
// values are delivered as written (entity references not decoded). Text
// between tags is trimmed at both ends; white space alone gives no text
// node. With keep-text on, character data stays as written, white space
// included; only white space that stands between the child elements of an
// element (indentation) gives no text node. A zero character in a text, an
// attribute value or a CDATA section inside the document's element is
// refused (code 105): the tree's texts would end at it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/XMLNodeBounds.h"

class XMLSection;
class XmlElementEndHandler;

// Parser codes.
enum XmlParseCode {
    kXmlNullBuffer = 101,
    kXmlUnexpectedEnd = 102,
    kXmlOutOfMemory = 103,
    kXmlNoToken = 104,
    kXmlIllegalCharacters = 105,
    kXmlUnexpectedToken = 106,
    kXmlMissingEndTag = 107,
    kXmlBadEntity = 108,
    kXmlBadInteger = 109,
    kXmlMissingEndBracket = 110,
    kXmlUnexpectedEndTag = 201,
};

struct XmlParsedNode {
    enum Kind { Element, Text, CData, Comment, ProcessingInstruction, DocumentType };

    Kind kind = Element;
    std::wstring name;  // element name, or target of a processing instruction
    std::wstring text;  // character data, comment or instruction text
    std::string utf8;   // character data of a UTF-8 parse, as its bytes
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
    std::vector<std::unique_ptr<XmlParsedNode>> children;

    XmlParsedNode() = default;
    XmlParsedNode(XmlParsedNode&&) = default;
    XmlParsedNode& operator=(XmlParsedNode&& other);
    ~XmlParsedNode() { ReleaseChildren(); }

    // Deletes the children and everything below them without recursion, so
    // that a node of any depth goes with a bounded stack.
    void ReleaseChildren();
};

// Called for every problem; the context is the one given to the parser.
typedef int (*XmlParseErrorCallback)(int code, const wchar_t* detail, int line, int column, void* context);

class XmlParser {
public:
    XmlParser() = default;
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    void SetErrorCallback(XmlParseErrorCallback callback, void* context) {
        callback_ = callback;
        context_ = context;
    }
    // Off by default: text is trimmed.
    void SetKeepText(bool keep) { keepText_ = keep; }

    // Parses a text; false when the text cannot be parsed (a fatal problem,
    // reported through the callback first).
    bool ParseText(const wchar_t* text);
    // Parses UTF-8 bytes as they stand: character data (text and CDATA)
    // stays in its UTF-8 bytes (XmlParsedNode::utf8); names, attributes,
    // comments and instructions become wide. Line ends are not changed.
    bool ParseUtf8(std::string_view bytes);
    // The same parse building the XML tree under the root section directly
    // (no parsed nodes; see XMLSection::XMLSectionFromParser for the tree).
    // After a failure the root may hold part of the document.
    // Each element completed is passed to the end handler when one is given
    // (see XmlElementEndHandler).
    bool ParseUtf8Into(std::string_view bytes, XMLSection& root, XmlElementEndHandler* endHandler = nullptr);
    // Reads a file (UTF-8, UTF-16 with a byte-order mark, or Latin-1,
    // Latin-9 / Windows-1252 when its declaration says so), turns CR LF and lone CR
    // into LF and parses it. False when it cannot be read or parsed.
    bool ParseFile(const std::string& nativePath);

    // The nameless document node whose children are the top-level nodes.
    const XmlParsedNode& Document() const { return document_; }
    XmlParsedNode& Document() { return document_; }

    // The short text of a code ("Unknown Error" for a code it does not use).
    static const wchar_t* CodeText(int code);

private:
    template <class Char, class Tree>
    class Run;

    XmlParseErrorCallback callback_ = nullptr;
    void* context_ = nullptr;
    bool keepText_ = false;
    XmlElementEndHandler* endHandler_ = nullptr;  // for ParseUtf8Into only
    XmlParsedNode document_;
};

// Decodes the bytes of an XML file into a wide text (see ParseFile).
std::wstring DecodeXmlFileBytes(const std::string& bytes);
// The text of XML bytes in an encoding other than UTF-8, as their byte-order
// mark (UTF-8 or UTF-16) or declaration (ISO-8859-1, ISO-8859-15,
// windows-1252) names it,
// line ends unchanged; false (nothing decoded) for bytes to be read as UTF-8.
bool DecodeXmlBytes(std::string_view bytes, std::wstring* text);
