// Scenery texts of the older scene kind.

#include "legacy_scene/D3DScenery.h"

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"

namespace {

constexpr wchar_t kSceneryElement[] = L"Scenery3D";
constexpr char kSceneryDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The object element of a parsed scenery text: the first element inside
// "Scenery3D"; null when the document holds no such element.
const XMLSection* SceneryObjectSection(const XMLDocument& document) {
    const XMLSection* scenery = document.FindSection(kSceneryElement);
    if (!scenery) {
        // The root is the nameless document node: its first element may be
        // "Scenery3D" itself.
        int position = 0;
        const XMLSection* top = document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
        if (top && top->GetNameText() && std::wstring_view(top->GetNameText()) == std::wstring_view(kSceneryElement)) scenery = top;
        else if (top) scenery = top->FindSection(kSceneryElement);
    }
    if (!scenery) return nullptr;
    int position = 0;
    return scenery->GetNextSection(position);
}

D3DBasicObject* ReadFromXml(D3DBasicObject& parent, XMLDocument& document, bool& wasScenery) {
    wasScenery = false;
    const XMLSection* element = SceneryObjectSection(document);
    if (!element) return nullptr;
    wasScenery = true;
    return parent.ReadChildFromXML(element);
}

// The bytes of a file in the text form as the line reader takes them: a
// byte order mark an editor put first is no text of the file (it would hide
// the keyword of the first line), and a carriage return alone (an older
// editor's line end) ends a line as CR LF does, instead of making the whole
// file one line too long to read.
std::string TextFileLines(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::string text(bytes);
    for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1))
        if (at + 1 == text.size() || text[at + 1] != '\n') text[at] = '\n';
    return text;
}

D3DBasicObject* ReadFromText(D3DBasicObject& parent, std::string bytes, double version) {
    LegacyTextReader reader(std::move(bytes));
    return parent.ReadChildFromText(reader, version);
}

D3DBasicObject* Finish(D3DBasicObject* child) {
    if (child) child->UpdateObject();
    return child;
}

}  // namespace

int WriteSceneryText(D3DBasicObject& object, MyString& out) {
    // A subtree deeper than the readers take would not read back, nor would a
    // geometry file's sub-object alone: it is made only by its file.
    if (object.TreeLevels() > D3DBasicObject::kMaxReadNesting || object.GetKind() == kD3DKindXFileChild) return 0;
    int depth = 0;
    AppendXmlStartTag(out, kSceneryElement, depth);
    if (!object.WriteXMLTree(out, depth)) return 0;
    AppendXmlEndTag(out, kSceneryElement, depth);
    return 1;
}

std::string SceneryFileBytes(const MyString& text) {
    const std::string utf8 = kSceneryDeclaration + platform::WideToUtf8(text.GetString() ? text.GetString() : L"");
    std::string bytes;
    bytes.reserve(utf8.size() + utf8.size() / 16);
    for (char c : utf8) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

D3DBasicObject* ReadSceneryText(D3DBasicObject& parent, const std::wstring& text, double version) {
    XMLDocument document;
    if (document.LoadString(text.c_str())) {
        bool wasScenery = false;
        D3DBasicObject* child = ReadFromXml(parent, document, wasScenery);
        if (wasScenery) return Finish(child);
    }
    return Finish(ReadFromText(parent, platform::WideToUtf8(text), version));
}

D3DBasicObject* ReadSceneryBytes(D3DBasicObject& parent, std::string_view bytes, double version) {
    XMLDocument document;
    if (document.LoadUtf8(bytes)) {
        bool wasScenery = false;
        D3DBasicObject* child = ReadFromXml(parent, document, wasScenery);
        if (wasScenery) return Finish(child);
    }
    return Finish(ReadFromText(parent, TextFileLines(bytes), version));
}
