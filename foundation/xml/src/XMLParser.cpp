// The XML tokenizer and parser.
#include "XMLParser.h"

#include <cstring>
#include <cwchar>
#include <string_view>
#include <type_traits>

#include "foundation/XMLEntities.h"
#include "foundation/XMLNodeBounds.h"
#include "foundation/XMLTree.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// The four characters XML counts as white space, and no others; a no-break space is data and is
// kept.
bool IsXmlSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

// A code unit as a character for the tests below: in UTF-8 every byte of a
// multi-byte character is 0x80 or above, which counts as a name character.
template <class Char>
wchar_t Unit(Char c) {
    // Goes through the unsigned type because a plain char may be signed: the byte 0xC3 would
    // otherwise turn into a huge or negative value instead of 0xC3, and the tests for 0x80 and
    // above would fail.
    return (wchar_t)(std::make_unsigned_t<Char>)c;
}

// A colon counts as a letter, so a prefix is simply part of the name: "a:Body" is one name, and no
// namespace is resolved.
bool IsNameStart(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c == L':' || c >= 0x80;
}

bool IsNameChar(wchar_t c) { return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.'; }

// Works on wide text and on UTF-8 alike, as no byte of a multi-byte character can equal one of the
// white space characters.
template <class String>
String Trimmed(const String& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsXmlSpace(Unit(text[begin]))) ++begin;
    while (end > begin && IsXmlSpace(Unit(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// True for an empty text as well. DropIndentation relies on that: a text node has its characters
// in one of its two fields, and the other is empty.
template <class String>
bool IsAllSpace(const String& text) {
    for (auto c : text) {
        if (!IsXmlSpace(Unit(c))) return false;
    }
    return true;
}

// Keep-text mode: white space between child elements is indentation, not
// data, and goes once the element is complete.
void DropIndentation(XmlParsedNode& element) {
    auto& children = element.children;
    bool hasElement = false;
    for (const auto& child : children) hasElement = hasElement || child->kind == XmlParsedNode::Element;
    // Without a child element the white space is the element's own value and stays. CDATA is never
    // dropped, whatever it holds.
    if (!hasElement) return;
    std::erase_if(children, [](const std::unique_ptr<XmlParsedNode>& child) {
        return child->kind == XmlParsedNode::Text && IsAllSpace(child->text) && IsAllSpace(child->utf8);
    });
}

// The first unit c at or after s in n units, or null.
const wchar_t* FindUnit(const wchar_t* s, wchar_t c, size_t n) { return std::wmemchr(s, c, n); }
// Searches bytes for an ASCII character, which is sound in UTF-8 because such a byte never occurs
// inside a multi-byte character.
const char* FindUnit(const char* s, char c, size_t n) { return static_cast<const char*>(std::memchr(s, c, n)); }

// Wide text of a piece of the source.
std::wstring WideOf(const wchar_t* s, size_t n) { return std::wstring(s, n); }
std::wstring WideOf(const char* s, size_t n) { return platform::Utf8ToWide(std::string_view(s, n)); }
void AppendWide(std::wstring& out, const wchar_t* s, size_t n) { out.append(s, n); }
void AppendWide(std::wstring& out, const char* s, size_t n) { platform::AppendUtf8AsWide(out, std::string_view(s, n)); }

// Character data in the source's own form: wide for a wide source, UTF-8
// bytes for a UTF-8 source.
template <class Char>
using SourceText = std::basic_string<Char>;

void AppendDecoded(std::wstring& text, wchar_t c) { text += c; }
// A decoded reference has to take the form of the source around it: U+00E9 is appended as the two
// bytes 0xC3 0xA9.
void AppendDecoded(std::string& text, wchar_t c) { platform::AppendWideAsUtf8(text, std::wstring_view(&c, 1)); }

// Where character data of that form goes in a node.
std::wstring& TextOf(XmlParsedNode& node, const wchar_t*) { return node.text; }
// The pointer only selects the overload by its type and is not read, so the templates below can
// name the field that fits their source.
std::string& TextOf(XmlParsedNode& node, const char*) { return node.utf8; }

// The innermost bounds open on this thread. A parse picks them up when its Run is constructed, so
// they must be opened before the parse begins.
thread_local const XmlNodeBounds* currentBounds = nullptr;

std::unique_ptr<XmlParsedNode> NewNode(XmlParsedNode::Kind kind) {
    auto node = std::make_unique<XmlParsedNode>();
    node->kind = kind;
    return node;
}

}  // namespace

XmlParsedNode& XmlParsedNode::operator=(XmlParsedNode&& other) {
    if (this == &other) return *this;
    // The old children are released through the flat list first; assigning over them directly
    // would destroy a deep tree by recursion.
    ReleaseChildren();
    kind = other.kind;
    name = std::move(other.name);
    text = std::move(other.text);
    utf8 = std::move(other.utf8);
    attributes = std::move(other.attributes);
    children = std::move(other.children);
    return *this;
}

// Destroys the tree without recursion. Each node hands its children to the pending list before it
// goes, so its own destructor finds nothing below it; the depth of a document then costs heap
// memory and not stack.
void XmlParsedNode::ReleaseChildren() {
    std::vector<std::unique_ptr<XmlParsedNode>> pending = std::move(children);
    children.clear();
    while (!pending.empty()) {
        std::unique_ptr<XmlParsedNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children) pending.push_back(std::move(child));
        node->children.clear();
    }
}

// A limit of zero means no limit, and a step of zero is taken as one. The enclosing bounds are
// remembered so that scopes can nest.
XmlNodeBounds::XmlNodeBounds(size_t limit, std::function<bool(size_t)> gate, size_t step)
    : limit(limit), gate(std::move(gate)), step(step ? step : 1), previous_(currentBounds) {
    currentBounds = this;
}

// Puts the enclosing bounds back. Scopes on one thread must therefore end in the reverse order of
// their opening, as local variables do.
XmlNodeBounds::~XmlNodeBounds() { currentBounds = previous_; }

const XmlNodeBounds* XmlNodeBounds::Current() { return currentBounds; }

namespace {

// What a parse builds, as a policy of the parse. Elements are opened with
// their name and attributes (values as written) and get character data,
// CDATA and the other nodes in order.
//
// ParsedNodes builds the parser's own nodes (XmlParsedNode).
struct ParsedNodes {
    using Element = XmlParsedNode;

    static bool NameIs(const Element& element, const std::wstring& name) { return element.name == name; }
    static std::wstring NameOf(const Element& element) { return element.name; }
    // The returned pointer stays good while siblings are added: the list holds owning pointers, so
    // its growth moves those and not the nodes. The parser's stack of open elements depends on
    // this.
    static Element* AddElement(Element& parent, const std::wstring& name,
                               std::vector<std::pair<std::wstring, std::wstring>> attributes) {
        auto node = NewNode(XmlParsedNode::Element);
        node->name = name;
        node->attributes = std::move(attributes);
        Element* raw = node.get();
        parent.children.push_back(std::move(node));
        return raw;
    }
    // The type of the text decides whether the wide or the UTF-8 field is filled; the other one
    // stays empty, and the tree builder chooses by that.
    template <class Text>
    static void AddText(Element& parent, XmlParsedNode::Kind kind, Text text) {
        auto node = NewNode(kind);
        TextOf(*node, text.data()) = std::move(text);
        parent.children.push_back(std::move(node));
    }
    // Appends to the last child when it is CDATA; false when it is not.
    template <class Char>
    static bool ContinueCData(Element& parent, const Char* text, size_t n) {
        // Checks only the kind of the last child. That the two sections touch in the source has
        // been checked by ParseCData before the call.
        auto& children = parent.children;
        if (children.empty() || children.back()->kind != XmlParsedNode::CData) return false;
        TextOf(*children.back(), text).append(text, n);
        return true;
    }
    static void AddOther(Element& parent, XmlParsedNode::Kind kind, std::wstring name, std::wstring text) {
        auto node = NewNode(kind);
        node->name = std::move(name);
        node->text = std::move(text);
        parent.children.push_back(std::move(node));
    }
    static void DropIndentationOf(Element& element) { DropIndentation(element); }
    // End handlers work on finished sections, so this policy has nothing to hand over and ignores
    // them.
    static void Ended(Element&, Element&, XmlElementEndHandler*) {}
};

// SectionTree builds the XML tree itself (XMLSection, XMLText, XMLCData)
// from UTF-8: texts keep their bytes, attribute values have their entity
// references decoded, comments, instructions and document types are left
// out.
struct SectionTree {
    using Element = XMLSection;

    // A section without a name text is treated as having an empty name, which no end tag can
    // match, because end tags with an empty name fail earlier.
    static bool NameIs(const Element& element, const std::wstring& name) {
        return std::wcscmp(element.GetNameText() ? element.GetNameText() : L"", name.c_str()) == 0;
    }
    static std::wstring NameOf(const Element& element) {
        return element.GetNameText() ? element.GetNameText() : L"";
    }
    // The children's list grows geometrically (the list's own step is one).
    static bool Append(Element& parent, XMLEntity* node) {
        // Room goes 1, 2, 4, 8 and so on, so the cost of copying the list stays in proportion to
        // the number of children.
        const int count = parent.children.GetCount();
        if (count == parent.children.GetCapacity()) parent.children.Reserve(count < 1 ? 1 : 2 * count);
        return parent.AddEntity(node) != 0;
    }
    // Null means that the parent did not take the section. It has then been freed by AddEntity, so
    // it must not be touched again; the parse stops on it.
    static Element* AddElement(Element& parent, const std::wstring& name,
                               std::vector<std::pair<std::wstring, std::wstring>> attributes) {
        XMLSection* section = new XMLSection(name.c_str(), -1);
        if (!attributes.empty()) section->attributes.Reserve((int)attributes.size());
        for (const auto& [key, rawValue] : attributes) {
            // The parser passes values as written, so the references are resolved here. The other
            // policy keeps them raw until XMLDocument builds its sections.
            section->AddAttribute(key.c_str(), DecodeXmlEntities(rawValue).c_str());
        }
        return Append(parent, section) ? section : nullptr;
    }
    static void AddText(Element& parent, XmlParsedNode::Kind kind, std::string text) {
        Append(parent, kind == XmlParsedNode::CData ? new XMLCData(std::move(text)) : new XMLText(std::move(text)));
    }
    static bool ContinueCData(Element& parent, const char* text, size_t n) {
        XMLText* last = parent.GetTextEntity(parent.GetEntityCount() - 1);
        // Ordinary text before a CDATA section must not be extended, since the two differ in how
        // white space is treated and how they are written.
        if (!last || !last->IsCData()) return false;
        last->AppendUtf8(std::string_view(text, n));
        return true;
    }
    // Nothing is stored, yet the parser still counts such a node, so bounds apply to a document
    // made of comments too.
    static void AddOther(Element&, XmlParsedNode::Kind, std::wstring, std::wstring) {}
    // A completed element the handler took leaves the tree (it is the
    // parent's last child, since children of it were added to it).
    static void Ended(Element& parent, Element& element, XmlElementEndHandler* handler) {
        // The handler answers true to have the element removed. It is called when the element is
        // complete and already off the parser's stack, so deleting it leaves no open level
        // pointing at it.
        if (!handler || !handler->Ended(element, parent)) return;
        auto& children = parent.children;
        const int count = children.GetCount();
        // Only an element still standing as the last child is deleted here. A handler that has
        // changed the parent's list itself thus causes no wrong removal.
        if (count == 0 || children[count - 1] != &element) return;
        delete &element;
        children.SetSize(count - 1);
    }
    static void DropIndentationOf(Element& element) {
        auto& children = element.children;
        bool hasElement = false;
        for (int i = 0; i < children.GetCount() && !hasElement; ++i) hasElement = children[i]->IsSection();
        // An element with no child elements keeps its white space, which is then its value.
        if (!hasElement) return;
        // The remaining children are moved forward in the same list. The write position never
        // passes the read position, so no child is overwritten before it has been looked at.
        int kept = 0;
        for (int i = 0; i < children.GetCount(); ++i) {
            XMLEntity* child = children[i];
            // CDATA is a kind of text here, so it is excluded separately below. A text keeps
            // either UTF-8 bytes or wide characters, and the test uses the form it has.
            XMLText* text = child->IsText() ? static_cast<XMLText*>(child) : nullptr;
            if (text && !text->IsCData() &&
                (text->GetUtf8() ? IsAllSpace(*text->GetUtf8()) : IsAllSpace(std::wstring(text->GetText())))) {
                delete child;
                continue;
            }
            children[kept++] = child;
        }
        // The entries behind this point refer to children that were deleted or moved forward, so
        // they have to leave the list.
        children.SetSize(kept);
    }
};

}  // namespace

// One parse of one text: wide (Char wchar_t) or UTF-8 bytes (Char char),
// into the nodes a tree policy builds. Positions count code units; reported
// columns count characters.
template <class Char, class Tree>
class XmlParser::Run {
public:
    using Element = typename Tree::Element;
    // Keeps references to the parser and the root and a pointer to the text, with no copies; all
    // three must outlive the run. The text needs no zero at its end, as every loop is held by the
    // length.
    Run(XmlParser& parser, const Char* text, size_t length, Element& root)
        : parser_(parser), s_(text), n_(length), root_(root) {}

    // Runs once per object, since the position and the stack are not set back.
    bool Parse();

private:
    // The unit at a position as a character for the tests.
    wchar_t At(size_t i) const { return Unit(s_[i]); }
    // Whether the source continues with an ASCII token.
    template <size_t N>
    bool StartsWith(const wchar_t (&token)[N]) const {
        // The array length counts the token's terminating zero, which is not part of the
        // comparison.
        const size_t len = N - 1;
        if (n_ - pos_ < len) return false;
        for (size_t i = 0; i < len; ++i) {
            if (At(pos_ + i) != token[i]) return false;
        }
        return true;
    }
    void SkipSpace() {
        while (pos_ < n_ && IsXmlSpace(At(pos_))) ++pos_;
    }
    std::wstring ReadName() {
        std::wstring name;
        ReadName(name);
        return name;
    }
    // The same into a text whose room is kept between calls.
    void ReadName(std::wstring& name) {
        // When the first character cannot start a name, as in "7a", the position stays and the
        // name comes out empty. The callers test for that instead of a separate result.
        size_t begin = pos_;
        if (pos_ < n_ && IsNameStart(At(pos_))) {
            ++pos_;
            while (pos_ < n_ && IsNameChar(At(pos_))) ++pos_;
        }
        name.clear();
        AppendWide(name, s_ + begin, pos_ - begin);
    }
    Element& Top() { return *stack_.back(); }
    // Whether the nodes made so far stay within the bounds of the thread.
    bool NodesAllowed() {
        if (!bounds_) return true;
        // The limit itself is still allowed: with a limit of 100 the parse stops at node 101.
        if (bounds_->limit && nodes_ > bounds_->limit) return false;
        // With a step of 1000 the gate is asked at nodes 1, 1001, 2001 and so on. The test is
        // repeated after every token, but tokens that make no node do not trigger it again. A
        // refusal ends the parse.
        if (bounds_->gate && nodes_ >= nextGate_) {
            nextGate_ = nodes_ + bounds_->step;
            return bounds_->gate(nodes_);
        }
        return true;
    }

    void Report(int code, size_t at, const std::wstring& detail);
    // Lets a caller report and stop in one return statement. Report alone is used where the parse
    // goes on.
    bool Fail(int code, size_t at, const std::wstring& detail) {
        Report(code, at, detail);
        return false;
    }

    bool ParseText();
    bool ParseStartTag();
    bool ParseEndTag();
    bool ParseComment();
    bool ParseCData();
    bool ParseInstruction();
    bool ParseDocumentType();

    XmlParser& parser_;
    const Char* s_;
    size_t n_;
    Element& root_;
    // Start tags and end tags share it, so a name held through it is good only until the next tag
    // is read.
    std::wstring tagName_;  // the name of the tag being read (its room kept)
    size_t pos_ = 0;
    // The first entry is the root, which stands for the document and is never popped; the rest are
    // the open elements from outside in. An element at document level is thus read while the size
    // is 1.
    std::vector<Element*> stack_;
    bool sawElement_ = false;
    // The starting value is no possible position, so the first CDATA section of a document never
    // counts as a continuation.
    size_t lastCDataEnd_ = (size_t)-1;  // where the last CDATA section ended
    // Taken once at construction; bounds opened during the parse do not affect it.
    const XmlNodeBounds* bounds_ = XmlNodeBounds::Current();
    size_t nodes_ = 0;     // nodes made so far
    size_t nextGate_ = 1;  // when the gate is asked next
    // Line counting for reports: lines up to countedTo_.
    size_t countedTo_ = 0;
    int line_ = 1;
    size_t lineChars_ = 0;  // characters of the line before countedTo_
};

template <class Char, class Tree>
void XmlParser::Run<Char, Tree>::Report(int code, size_t at, const std::wstring& detail) {
    // Without a callback there is nobody to tell, so the counting of lines is saved as well.
    if (!parser_.callback_) return;
    // Reports come in text order, so counting lines goes on from the last
    // report instead of starting over.
    if (at < countedTo_) {
        // A failure may point back to the beginning of a tag or section, before the last place
        // reported; counting then starts again from the top.
        countedTo_ = 0;
        line_ = 1;
        lineChars_ = 0;
    }
    // Columns count characters: in UTF-8 the bytes that start one.
    for (size_t i = countedTo_; i < at && i < n_; ++i) {
        if (At(i) == L'\n') {
            ++line_;
            lineChars_ = 0;
        } else if (sizeof(Char) != 1 || (At(i) & 0xC0) != 0x80) {
            // UTF-8 continuation bytes have the form 10xxxxxx and are passed over: 0xC3 0xA9
            // counts as one character, because 0xA9 & 0xC0 is 0x80.
            ++lineChars_;
        }
    }
    countedTo_ = at;
    int column = (int)lineChars_ + 1;
    parser_.callback_(code, detail.c_str(), line_, column, parser_.context_);
}

// Reads one token per round. Each token function either moves the position past what it read or
// returns false, which is what makes the loop end. Harmless faults are reported and the loop goes
// on; the first false ends the parse.
template <class Char, class Tree>
bool XmlParser::Run<Char, Tree>::Parse() {
    stack_.push_back(&root_);
    // A byte-order mark.
    if constexpr (sizeof(Char) == 1) {
        // Each byte of the mark is compared as one unit. Left in place, the mark would be read as
        // text before the first element.
        if (StartsWith(L"\xEF\xBB\xBF")) pos_ += 3;
    } else if (pos_ < n_ && At(pos_) == 0xFEFF) {
        ++pos_;
    }
    while (pos_ < n_) {
        bool ok;
        // The character after '<' tells most tags apart at once.
        const wchar_t next = pos_ + 1 < n_ ? At(pos_ + 1) : 0;
        if (At(pos_) != L'<') {
            ok = ParseText();
        } else if (next != L'?' && next != L'!' && next != L'/') {
            // The common case is settled with one look ahead. A '<' as the very last character
            // also comes here, with 0 as its next character, and ParseStartTag reports the early
            // end.
            ok = ParseStartTag();
        } else if (StartsWith(L"<?")) {
            ok = ParseInstruction();
        } else if (StartsWith(L"<!--")) {
            ok = ParseComment();
        } else if (StartsWith(L"<![CDATA[")) {
            ok = ParseCData();
        } else if (StartsWith(L"<!DOCTYPE") && stack_.size() == 1) {
            ok = ParseDocumentType();
        } else if (StartsWith(L"<!")) {
            // Must stand after the comment, CDATA and document type tests, which begin with the
            // same two characters. A document type inside an element also ends here, since it is
            // accepted only at document level.
            ok = Fail(kXmlNoToken, pos_, L"Unknown markup after \"<!\".");
        } else if (StartsWith(L"</")) {
            ok = ParseEndTag();
        } else {
            ok = ParseStartTag();
        }
        if (!ok) return false;
        // Asked after every token, and a token makes at most one node, so the tree passes the
        // limit by no more than one node before the parse stops.
        if (!NodesAllowed()) return Fail(kXmlOutOfMemory, pos_, L"The document holds more nodes than allowed.");
    }
    if (stack_.size() > 1) {
        return Fail(kXmlMissingEndTag, n_, L"Element <" + Tree::NameOf(Top()) + L"> has no end tag.");
    }
    // Uses a flag and not the children of the root, because an end handler may have taken the
    // finished elements out of the tree.
    if (!sawElement_) return Fail(kXmlUnexpectedEnd, n_, L"The document holds no element.");
    // The root has no end tag, where the other elements lose their indentation, so its turn comes
    // here.
    if (parser_.keepText_) Tree::DropIndentationOf(root_);
    return true;
}

template <class Char, class Tree>
bool XmlParser::Run<Char, Tree>::ParseText() {
    // The text runs to the next '<' or to the end of the source; a '<' written as a reference does
    // not end it, because references are decoded only afterwards.
    const Char* less = FindUnit(s_ + pos_, (Char)'<', n_ - pos_);
    const size_t end = less ? (size_t)(less - s_) : n_;
    // A text would end at a zero character, losing the rest; zeros after
    // the document's element (a file padded with them) lose nothing.
    if (stack_.size() > 1) {
        if (const Char* zero = FindUnit(s_ + pos_, (Char)0, end - pos_)) {
            return Fail(kXmlIllegalCharacters, (size_t)(zero - s_),
                        L"Element <" + Tree::NameOf(Top()) + L"> holds a zero character.");
        }
    }
    SourceText<Char> text;
    // Decoding only shortens a text, so the written length is room enough.
    text.reserve(end - pos_);
    size_t i = pos_;
    while (i < end) {
        // The characters up to the next reference at once.
        const Char* ampersand = FindUnit(s_ + i, (Char)'&', end - i);
        const size_t run = ampersand ? (size_t)(ampersand - s_) : end;
        text.append(s_ + i, run - i);
        i = run;
        if (i >= end) break;
        size_t nameStart = i + 1;
        // The name ends at a semicolon, at white space or at another ampersand. In "&a &lt;" the
        // first name is "a", which is not closed, and the second reference is still read properly.
        size_t j = nameStart;
        while (j < end && At(j) != L';' && At(j) != L'&' && !IsXmlSpace(At(j))) ++j;
        std::wstring name = WideOf(s_ + nameStart, j - nameStart);
        if (j >= end || At(j) != L';') {
            // An ampersand that starts no complete reference stays as it is.
            Report(kXmlBadEntity, i, L"Bad character entity '&" + name + L"' encountered (no closing ';').");
            // Copies the ampersand and the name, then continues at the character that stopped the
            // search. That is at least one further on, so the loop always advances.
            text.append(s_ + i, j - i);
            i = j;
            continue;
        }
        wchar_t decoded = LookupXmlEntity(name.c_str(), name.size());
        if (decoded) {
            AppendDecoded(text, decoded);
        } else {
            if (!name.empty() && name[0] == L'#') {
                Report(kXmlBadInteger, i, L"Bad character reference '&" + name + L";' encountered.");
            } else {
                Report(kXmlBadEntity, i, L"Bad character entity '&" + name + L";' encountered.");
            }
            // The extra one takes in the semicolon, so an unknown reference such as "&foo;" stays
            // in the text exactly as written.
            text.append(s_ + i, j + 1 - i);
        }
        i = j + 1;
    }
    pos_ = end;
    // Outside keep-text mode the layout between elements trims down to nothing and so makes no
    // node. In keep-text mode it is added at first and dropped when the enclosing element is
    // complete.
    if (!parser_.keepText_) text = Trimmed(text);
    if (!text.empty()) {
        Tree::AddText(Top(), XmlParsedNode::Text, std::move(text));
        ++nodes_;
    }
    return true;
}

template <class Char, class Tree>
bool XmlParser::Run<Char, Tree>::ParseStartTag() {
    // Kept for the reports: when the document ends inside the tag, the place named is where the
    // tag began, not the end of the source.
    size_t at = pos_;
    ++pos_;  // '<'
    if (pos_ >= n_) return Fail(kXmlUnexpectedEnd, at, L"The document ends after '<'.");
    std::wstring& name = tagName_;
    ReadName(name);
    if (name.empty()) return Fail(kXmlIllegalCharacters, pos_, L"'<' is not followed by an element name.");

    std::vector<std::pair<std::wstring, std::wstring>> attributes;
    bool selfClosing = false;
    while (true) {
        SkipSpace();
        if (pos_ >= n_) return Fail(kXmlUnexpectedEnd, at, L"The document ends inside the tag <" + name + L">.");
        wchar_t c = At(pos_);
        if (c == L'>') {
            ++pos_;
            break;
        }
        if (c == L'/') {
            if (pos_ + 1 >= n_) return Fail(kXmlUnexpectedEnd, at, L"The document ends inside the tag <" + name + L">.");
            if (At(pos_ + 1) != L'>') return Fail(kXmlMissingEndBracket, pos_, L"'/' in the tag <" + name + L"> is not followed by '>'.");
            pos_ += 2;
            selfClosing = true;
            break;
        }
        // Caught separately so that a forgotten '>' is reported as such, and not as an illegal
        // character in an attribute name.
        if (c == L'<') return Fail(kXmlMissingEndBracket, pos_, L"The tag <" + name + L"> is not closed before the next '<'.");
        size_t attributeAt = pos_;
        std::wstring key = ReadName();
        if (key.empty()) return Fail(kXmlIllegalCharacters, attributeAt, L"Illegal character in the tag <" + name + L">.");
        SkipSpace();
        if (pos_ >= n_) return Fail(kXmlUnexpectedEnd, at, L"The document ends inside the tag <" + name + L">.");
        if (At(pos_) != L'=') return Fail(kXmlUnexpectedToken, pos_, L"Attribute '" + key + L"' has no value.");
        ++pos_;
        SkipSpace();
        if (pos_ >= n_) return Fail(kXmlUnexpectedEnd, at, L"The document ends inside the tag <" + name + L">.");
        wchar_t quote = At(pos_);
        if (quote != L'"' && quote != L'\'') {
            return Fail(kXmlUnexpectedToken, pos_, L"The value of attribute '" + key + L"' is not quoted.");
        }
        // The value reaches to the next quote of the same kind; the other kind of quote, '<' and
        // '>' may all stand inside it.
        size_t valueStart = pos_ + 1;
        size_t valueEnd = valueStart;
        while (valueEnd < n_ && At(valueEnd) != quote) ++valueEnd;
        if (valueEnd >= n_) return Fail(kXmlUnexpectedEnd, pos_, L"The value of attribute '" + key + L"' is not closed.");
        // Names and values are later handed on as zero-terminated texts, so a zero would cut off
        // the rest of the value unnoticed.
        if (const Char* zero = FindUnit(s_ + valueStart, (Char)0, valueEnd - valueStart)) {
            return Fail(kXmlIllegalCharacters, (size_t)(zero - s_),
                        L"The value of attribute '" + key + L"' holds a zero character.");
        }
        // The value is passed on as written, with its references undecoded; that is left to
        // whoever builds the sections. A key that occurs twice is passed on twice.
        attributes.emplace_back(key, WideOf(s_ + valueStart, valueEnd - valueStart));
        pos_ = valueEnd + 1;
    }

    // The stack holds the root too, so its size is the level the new element would get. With a
    // limit of 3, elements at levels 1 to 3 are accepted and one at level 4 fails, also when it
    // closes itself.
    if (stack_.size() > (size_t)kXmlMaxDepth) {
        return Fail(kXmlOutOfMemory, at, L"Elements are nested too deeply.");
    }
    sawElement_ = true;
    Element* element = Tree::AddElement(Top(), name, std::move(attributes));
    // The policy has already disposed of the refused element, so nothing is left to free here.
    if (!element) return Fail(kXmlOutOfMemory, at, L"The element could not be added.");
    ++nodes_;
    if (selfClosing) {
        // A self-closing element never enters the stack, so the top is still its parent, as the
        // call requires. The handler may delete the element, which is not used again.
        Tree::Ended(Top(), *element, parser_.endHandler_);
    } else {
        stack_.push_back(element);
    }
    return true;
}

template <class Char, class Tree>
bool XmlParser::Run<Char, Tree>::ParseEndTag() {
    size_t at = pos_;
    pos_ += 2;  // "</"
    std::wstring& name = tagName_;
    ReadName(name);
    if (name.empty()) {
        if (pos_ >= n_) return Fail(kXmlUnexpectedEnd, at, L"The document ends inside an end tag.");
        return Fail(kXmlIllegalCharacters, pos_, L"'</' is not followed by an element name.");
    }
    SkipSpace();
    if (pos_ >= n_) return Fail(kXmlUnexpectedEnd, at, L"The document ends inside the end tag </" + name + L">.");
    if (At(pos_) != L'>') return Fail(kXmlMissingEndBracket, pos_, L"The end tag </" + name + L"> has no '>'.");
    ++pos_;

    // Looks for the element from the innermost outward and stops before entry 0, the root. With
    // "a" and "b" open the stack has 3 entries; the end tag of "b" matches at 2 and closes it,
    // while that of "a" matches at 1 and shows that "b" was never closed, which is fatal.
    for (size_t k = stack_.size(); k-- > 1;) {
        if (!Tree::NameIs(*stack_[k], name)) continue;
        if (k != stack_.size() - 1) {
            return Fail(kXmlMissingEndTag, at,
                        L"Element <" + Tree::NameOf(Top()) + L"> has no end tag before </" + name + L">.");
        }
        // Done before the handler is called, so that it sees the element in its final form.
        if (parser_.keepText_) Tree::DropIndentationOf(*stack_.back());
        Element* ended = stack_.back();
        // Popped before the call below, so that the top is the parent and no deleted element can
        // remain on the stack.
        stack_.pop_back();
        Tree::Ended(Top(), *ended, parser_.endHandler_);
        return true;
    }
    Report(kXmlUnexpectedEndTag, at, L"The end tag </" + name + L"> closes no open element.");
    // An end tag that matches nothing open is reported and skipped; the parse continues behind it.
    return true;
}

template <class Char, class Tree>
bool XmlParser::Run<Char, Tree>::ParseComment() {
    size_t at = pos_;
    // The search starts after the four characters of the opening mark, so its hyphens cannot serve
    // as part of the closing one.
    size_t begin = pos_ + 4;
    for (size_t i = begin; i + 3 <= n_; ++i) {
        if (At(i) == L'-' && At(i + 1) == L'-' && At(i + 2) == L'>') {
            Tree::AddOther(Top(), XmlParsedNode::Comment, std::wstring(), WideOf(s_ + begin, i - begin));
            ++nodes_;
            pos_ = i + 3;
            return true;
        }
    }
    return Fail(kXmlUnexpectedEnd, at, L"The document ends inside a comment.");
}

template <class Char, class Tree>
bool XmlParser::Run<Char, Tree>::ParseCData() {
    size_t at = pos_;
    // Passes the nine characters of the opening mark. Everything up to the closing mark is data:
    // no reference is decoded and no white space is trimmed.
    size_t begin = pos_ + 9;
    for (size_t i = begin; i + 3 <= n_; ++i) {
        if (At(i) == L']' && At(i + 1) == L']' && At(i + 2) == L'>') {
            if (const Char* zero = FindUnit(s_ + begin, (Char)0, i - begin)) {
                return Fail(kXmlIllegalCharacters, (size_t)(zero - s_), L"A CDATA section holds a zero character.");
            }
            // A section that directly follows another continues it: that is
            // how a text holding "]]>" is written.
            if (at != lastCDataEnd_ || !Tree::ContinueCData(Top(), s_ + begin, i - begin)) {
                // Reached for a section that stands alone or after other content. Even an empty
                // section makes a node, in contrast to an empty text.
                Tree::AddText(Top(), XmlParsedNode::CData, SourceText<Char>(s_ + begin, i - begin));
                ++nodes_;
            }
            pos_ = i + 3;
            // The next section continues this one only if it begins exactly here; a single blank,
            // a tag or a comment between them makes a separate node.
            lastCDataEnd_ = pos_;
            return true;
        }
    }
    return Fail(kXmlUnexpectedEnd, at, L"The document ends inside a CDATA section.");
}

// The XML declaration is read here as well, as an instruction with the target "xml". Nothing acts
// on its encoding, since the bytes have been decoded before the parse.
template <class Char, class Tree>
bool XmlParser::Run<Char, Tree>::ParseInstruction() {
    size_t at = pos_;
    pos_ += 2;
    std::wstring target = ReadName();
    for (size_t i = pos_; i + 2 <= n_; ++i) {
        if (At(i) == L'?' && At(i + 1) == L'>') {
            Tree::AddOther(Top(), XmlParsedNode::ProcessingInstruction, target, Trimmed(WideOf(s_ + pos_, i - pos_)));
            ++nodes_;
            pos_ = i + 2;
            return true;
        }
    }
    return Fail(kXmlUnexpectedEnd, at, L"The document ends inside a processing instruction.");
}

template <class Char, class Tree>
bool XmlParser::Run<Char, Tree>::ParseDocumentType() {
    // Skipped as a whole: quoted texts, an internal subset in brackets and
    // comments inside it are passed over; nothing is fetched or declared.
    size_t at = pos_;
    // Continues behind the nine characters of the opening mark; the name of the document type
    // needs no special reading.
    size_t i = pos_ + 9;
    int brackets = 0;
    while (i < n_) {
        wchar_t c = At(i);
        if (c == L'"' || c == L'\'') {
            // A quoted text is passed over whole, so that a bracket or '>' inside it does not
            // count.
            size_t close = i + 1;
            while (close < n_ && At(close) != c) ++close;
            if (close >= n_) break;
            i = close + 1;
            continue;
        }
        if (c == L'<' && n_ - i >= 4 && At(i + 1) == L'!' && At(i + 2) == L'-' && At(i + 3) == L'-') {
            // Comments are passed over as a unit because an apostrophe in one would otherwise be
            // taken for an opening quote.
            size_t close = i + 4;
            while (close + 3 <= n_ && !(At(close) == L'-' && At(close + 1) == L'-' && At(close + 2) == L'>')) ++close;
            if (close + 3 > n_) break;
            i = close + 3;
            continue;
        }
        if (c == L'[') {
            ++brackets;
        } else if (c == L']') {
            // A stray closing bracket must not take the count below zero, or the final '>' would
            // never be met at zero.
            if (brackets > 0) --brackets;
        } else if (c == L'>' && brackets == 0) {
            // The '>' of a declaration inside the brackets is met while the count is 1 and passed
            // over; the first one at zero ends the document type. The node carries no name and no
            // text.
            Tree::AddOther(Top(), XmlParsedNode::DocumentType, std::wstring(), std::wstring());
            ++nodes_;
            pos_ = i + 1;
            return true;
        }
        ++i;
    }
    // The breaks for an unclosed quote and an unclosed comment lead here too.
    return Fail(kXmlUnexpectedEnd, at, L"The document ends inside the document type declaration.");
}

// ---------------------------------------------------------------------------

bool XmlParser::ParseText(const wchar_t* text) {
    // The nodes of an earlier parse go first. After a failure the document holds whatever was
    // built up to that point, so callers look at it only when the parse succeeded.
    document_ = XmlParsedNode();
    if (!text) {
        if (callback_) callback_(kXmlNullBuffer, L"No text to parse.", 0, 0, context_);
        return false;
    }
    Run<wchar_t, ParsedNodes> run(*this, text, std::wcslen(text), document_);
    return run.Parse();
}

// Takes the bytes as UTF-8 without looking at a declared encoding; the texts of the nodes go into
// their UTF-8 field.
bool XmlParser::ParseUtf8(std::string_view bytes) {
    document_ = XmlParsedNode();
    Run<char, ParsedNodes> run(*this, bytes.data(), bytes.size(), document_);
    return run.Parse();
}

// Builds straight into the caller's section and leaves the parser's own document empty. After a
// failure the section holds a partial tree; XMLDocument::LoadUtf8 throws it away.
bool XmlParser::ParseUtf8Into(std::string_view bytes, XMLSection& root, XmlElementEndHandler* endHandler) {
    document_ = XmlParsedNode();
    endHandler_ = endHandler;
    Run<char, SectionTree> run(*this, bytes.data(), bytes.size(), root);
    const bool parsed = run.Parse();
    // The handler belongs to the caller and is held for this one parse, so that a later parse
    // cannot reach it.
    endHandler_ = nullptr;
    return parsed;
}

bool XmlParser::ParseFile(const std::string& nativePath) {
    document_ = XmlParsedNode();
    std::string bytes;
    // An unreadable file fails without a call to the error callback. XMLDocument::Load fills in
    // its own failure text when no error was reported.
    if (!platform::ReadWholeFile(nativePath, &bytes)) return false;
    std::wstring text = DecodeXmlFileBytes(bytes);
    // The length comes from the text itself, not from a search for a zero, so characters behind a
    // zero are still seen and a zero inside an element is reported.
    Run<wchar_t, ParsedNodes> run(*this, text.c_str(), text.size(), document_);
    return run.Parse();
}

// Fixed texts that the caller must not free. A code that is not listed gets a general text and
// never null.
const wchar_t* XmlParser::CodeText(int code) {
    switch (code) {
        case kXmlNullBuffer:
            return L"NULL buffer passed in";
        case kXmlUnexpectedEnd:
            return L"Unexpected end of buffer";
        case kXmlOutOfMemory:
            return L"Out of memory";
        case kXmlNoToken:
            return L"Unable to retrieve a token";
        case kXmlIllegalCharacters:
            return L"Illegal characters encountered in token";
        case kXmlUnexpectedToken:
            return L"Unexpected token type";
        case kXmlMissingEndTag:
            return L"Missing end tag";
        case kXmlBadEntity:
            return L"Bad entity string";
        case kXmlBadInteger:
            return L"Bad integer value";
        case kXmlMissingEndBracket:
            return L"Missing end bracket in tag";
        case kXmlUnexpectedEndTag:
            return L"Unexpected end tag";
        default:
            return L"Unknown Error";
    }
}

namespace {

std::string LowerCase(const std::string& text) {
    // Goes through wide text because the case folding works on that form.
    return platform::WideToUtf8(platform::FoldCase(platform::Utf8ToWide(text)));
}

// Only eight codes differ from Latin-1; all others stand for the character with the same number,
// so 0xE9 stays U+00E9 while 0xA4 becomes the euro sign U+20AC.
wchar_t Latin9Character(unsigned char c) {
    switch (c) {
        case 0xA4:
            return 0x20AC;
        case 0xA6:
            return 0x0160;
        case 0xA8:
            return 0x0161;
        case 0xB4:
            return 0x017D;
        case 0xB8:
            return 0x017E;
        case 0xBC:
            return 0x0152;
        case 0xBD:
            return 0x0153;
        case 0xBE:
            return 0x0178;
        default:
            return (wchar_t)c;
    }
}

// The encoding named in an XML declaration at the start of the bytes, lower
// case; empty when there is none.
std::string DeclaredEncoding(std::string_view bytes) {
    // The comparison also fails, without an error, for input shorter than five bytes. Only a
    // declaration at the very start counts, not one after blanks.
    if (bytes.compare(0, 5, "<?xml") != 0) return std::string();
    size_t end = bytes.find("?>");
    // A declaration that does not close within about the first kilobyte is treated as absent.
    if (end == std::string_view::npos || end > 1024) return std::string();
    std::string declaration(bytes.substr(0, end));
    size_t at = declaration.find("encoding");
    if (at == std::string::npos) return std::string();
    // The quote found here also decides which one closes the name, so both kinds are accepted:
    // encoding='ISO-8859-1' gives "iso-8859-1".
    at = declaration.find_first_of("\"'", at);
    if (at == std::string::npos) return std::string();
    size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string::npos) return std::string();
    return LowerCase(declaration.substr(at + 1, close - at - 1));
}

}  // namespace

// A byte-order mark decides before any declaration. The result false leaves the text untouched and
// means that the caller should take the bytes as UTF-8; a declared UTF-8 and an unlisted encoding
// both end that way.
bool DecodeXmlBytes(std::string_view bytes, std::wstring* text) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        *text = platform::Utf8ToWide(bytes.substr(3));
    } else if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        *text = platform::Utf16LEToWide(b + 2, n - 2);
    } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        // The conversion reads low byte first, so each pair is swapped in a copy: 0x00 0x41
        // becomes 0x41 0x00, the letter A. A single byte left at the end is not swapped.
        std::string swapped(bytes.substr(2));
        for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
        *text = platform::Utf16LEToWide(swapped.data(), swapped.size());
    } else {
        std::string encoding = DeclaredEncoding(bytes);
        if (encoding == "windows-1252" || encoding == "cp1252") {
            *text = platform::Cp1252ToWide(bytes);
        } else if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "latin-1" ||
                   encoding == "iso8859-1") {
            text->clear();
            text->reserve(n);
            // In Latin-1 the byte is the character's code. Reading through the unsigned pointer
            // keeps 0xE9 from becoming a negative number.
            for (size_t i = 0; i < n; ++i) *text += (wchar_t)b[i];
        } else if (encoding == "iso-8859-15" || encoding == "latin9" || encoding == "latin-9" ||
                   encoding == "iso8859-15") {
            // Latin-1 but for eight letters, the euro sign among them.
            text->clear();
            text->reserve(n);
            for (size_t i = 0; i < n; ++i) *text += Latin9Character(b[i]);
        } else {
            return false;
        }
    }
    return true;
}

std::wstring DecodeXmlFileBytes(const std::string& bytes) {
    std::wstring text;
    // No mark and no encoding that needs converting: the bytes are UTF-8.
    if (!DecodeXmlBytes(bytes, &text)) text = platform::Utf8ToWide(bytes);

    // Line ends: CR LF and a lone CR read as LF.
    std::wstring normalised;
    normalised.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Done before parsing because the parser itself leaves carriage returns alone. One written
        // as the reference "&#13;" is still undecoded here and so survives, which is what the
        // escaping in XMLEntities.cpp counts on.
        if (text[i] == L'\r') {
            normalised += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        } else {
            normalised += text[i];
        }
    }
    return normalised;
}
