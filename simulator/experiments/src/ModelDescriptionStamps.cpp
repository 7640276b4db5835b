// The description block of a model file: its library path, time stamp and
// version.

#include "experiments/ModelDescriptionStamps.h"

#include <string>

#include "base/SimulatorProfile.h"
#include "foundation/MyArray.h"
#include "foundation/PathLists.h"
#include "foundation/StringHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/timing.h"

namespace {

// The document of a text; true when it parsed, a null or empty text giving
// an empty document.
bool ParseDescription(const wchar_t* xmlText, XMLDocument& document) {
    // No text is not an error: the document simply stays without a root, so TopElement finds
    // nothing and the callers build a fresh element. Only a text that is there and does not parse
    // gives false.
    if (!xmlText || !*xmlText) return true;
    return document.LoadString(xmlText) != 0;
}

// Looks among the direct children from the first one on, so a section nested deeper is not found.
// Null when there is none.
XMLSection* ChildNamed(const XMLSection& parent, const wchar_t* name) {
    int position = 0;
    return parent.GetNextSectionByName(name, position);
}

// The document's top element (the first element below the document node).
XMLSection* TopElement(const XMLDocument& document) {
    int position = 0;
    // Position 0 asks for the first element below the document node. A document that was never
    // loaded has no root, which gives null instead of a crash.
    return document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
}

// A section named so: the top element itself, else a direct child of it.
XMLSection* TopOrChild(const XMLDocument& document, const wchar_t* name) {
    XMLSection* top = TopElement(document);
    if (!top) return nullptr;
    // The top element's own name wins over a child of that name, so a bare "Description" text and
    // one wrapped in another element are both found.
    return MyStringEqualsWide(top->GetName(), name) ? top : ChildNamed(*top, name);
}

// Takes a section out of its parent's children without deleting it.
void Detach(XMLSection& parent, const XMLSection* child) {
    // Compares addresses, not names, so a twin section of the same name stays. After this the
    // parent no longer deletes the child; the caller must give it a new owner.
    for (int i = 0; i < parent.children.GetCount(); ++i) {
        if (parent.children[i] == child) {
            parent.children.RemoveAt(i);
            return;
        }
    }
}

MyString SectionText(XMLSection& section) {
    MyString out;
    int lineStart = 1;
    section.WriteToString(out, 0, lineStart);
    return out;
}

}  // namespace

// Local time, not UTC. The date has no padding while the clock has: month 3, day 7 at five past
// nine end as "-3-7 09:05:00", so the stamp has no fixed width and does not sort as text.
MyString ModelTimeStamp() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const std::wstring text = platform::FormatW(L"%d-%d-%d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay,
                                                now.wHour, now.wMinute, now.wSecond);
    return MyString(text.c_str());
}

// A null path counts as an empty one. The folders come from the user's profile on each call, split
// at commas, semicolons and line ends, so the same library may be stored differently after that
// setting changes.
MyString RelativeLibraryPath(const wchar_t* libraryPath) {
    MyString path(libraryPath ? libraryPath : L"");
    const std::wstring folders = SimulatorProfile().GetProfileString(L"tools\\graph editor", L"libraryPaths", L"");
    MyDeepDeleteArray<MyString*> list;
    SplitAtSeparators(folders.c_str(), list, L",;\n\r");
    RemoveDirectoryPrefix(path, list);
    return path;
}

// The caller looks up the child and passes it in; passing null although one exists would add a
// second element of the same name. Empty text never creates a child, but it does empty one that is
// there.
XMLSection* SetXmlChildRawElement(const wchar_t* text, const wchar_t* name, XMLSection* child, XMLSection* parent,
                                  int escape) {
    if (!parent || !name) return nullptr;
    const bool empty = !text || !*text;
    if (empty && !child) return nullptr;
    if (!child) {
        child = new XMLSection(name);
        if (!parent->AddEntity(child)) {
            // The parent refused the new section and so does not own it; it is deleted here.
            delete child;
            return nullptr;
        }
    }
    // The raw text is the whole element with its tags, not just the content, so the name goes into
    // it again.
    MyString element;
    AppendXmlElement(element, name, text ? text : L"", 2, 0, escape);
    child->SetRawText(element);
    return child;
}

// Only the information element is written to the output; anything else around it in the text is
// dropped. When the text does not parse the result is 0 and the output is left as it was.
int PrepareModelInformationForSave(const wchar_t* libraryPath, const wchar_t* xmlText, MyString& out) {
    XMLDocument document;
    if (!ParseDescription(xmlText, document)) return 0;
    const MyString relative = RelativeLibraryPath(libraryPath);
    const MyString stamp = ModelTimeStamp();
    XMLSection* information = TopOrChild(document, L"Information");
    XMLSection* description = TopOrChild(document, L"Description");
    // Owns an information element made here. One found in the text belongs to the document, so the
    // plain pointer is used for both and never deleted.
    std::unique_ptr<XMLSection> made;
    if (!information && !description) {
        made = std::make_unique<XMLSection>(L"Information");
        information = made.get();
    } else if (!information) {
        // The description moves into a new information element, out of the
        // document or out of the top element.
        made = std::make_unique<XMLSection>(L"Information");
        information = made.get();
        XMLSection* top = TopElement(document);
        // A description that is itself the top element hangs below the document node, any other
        // below the top element. Without the detaching, both the document and the new element
        // would own it and delete it twice.
        Detach(top == description ? *document.GetRoot() : *top, description);
        information->AddEntity(description);
    }
    // Looked up again inside the information element: a description standing beside an existing
    // information element is not the one that gets stamped.
    description = ChildNamed(*information, L"Description");
    if (!description) {
        description = new XMLSection(L"Description");
        information->AddEntity(description);
    }
    // A path that comes out empty adds no LibraryPath, yet clears one already there, so no stale
    // path stays behind.
    SetXmlChildRawElement(relative.Text(), L"LibraryPath", ChildNamed(*description, L"LibraryPath"), description, 1);
    SetXmlChildRawElement(stamp.Text(), L"TimeStamp", ChildNamed(*description, L"TimeStamp"), description, 1);
    SetXmlChildRawElement(kModelDescriptionVersion, L"Version", ChildNamed(*description, L"Version"), description, 1);
    out.Assign(SectionText(*information));
    return 1;
}

// Writes out the description element alone, even when it was found inside another element. Library
// path and version stay as they are; only the time stamp changes.
int UpdateDescriptionTimeStamp(const wchar_t* xmlText, MyString& out) {
    XMLDocument document;
    if (!ParseDescription(xmlText, document)) return 0;
    const MyString stamp = ModelTimeStamp();
    XMLSection* description = TopOrChild(document, L"Description");
    std::unique_ptr<XMLSection> made;
    if (!description) {
        made = std::make_unique<XMLSection>(L"Description");
        description = made.get();
    }
    SetXmlChildRawElement(stamp.Text(), L"TimeStamp", ChildNamed(*description, L"TimeStamp"), description, 1);
    out.Assign(SectionText(*description));
    return 1;
}

XMLSection* FindPropertiesBlock(const XMLDocument& document, XMLSection** top) {
    // A "Description" below an "Information" root is found by the first
    // look-up too; its top element is then the "Information" element, so
    // that a store keeps the whole of it.
    XMLSection* root = TopElement(document);
    XMLSection* holder = nullptr;
    XMLSection* block = nullptr;
    // Without this branch the look-up below would find the same description but report it as its
    // own top, and a store would lose the information element around it.
    if (root && MyStringEqualsWide(root->GetName(), L"Information")) {
        block = ChildNamed(*root, L"Description");
        if (block) holder = root;
    }
    if (!block) block = holder = TopOrChild(document, L"Description");
    if (!block) block = holder = TopOrChild(document, L"ModelInfo");
    // Reached when the information element is a child of some other top element; the description
    // is then two levels below the top.
    if (!block) {
        holder = TopOrChild(document, L"Information");
        block = holder ? ChildNamed(*holder, L"Description") : nullptr;
    }
    // The top is reported only together with a block: an information element without a description
    // gives null for both.
    if (top) *top = block ? holder : nullptr;
    return block;
}

// The same names in the same order of preference, but below an element the caller already holds.
// The block stays owned by that element.
XMLSection* FindChildPropertiesBlock(const XMLSection& element) {
    if (XMLSection* block = ChildNamed(element, L"Description")) return block;
    if (XMLSection* block = ChildNamed(element, L"ModelInfo")) return block;
    XMLSection* information = ChildNamed(element, L"Information");
    return information ? ChildNamed(*information, L"Description") : nullptr;
}

// A missing child and an empty one both give an empty string; callers cannot tell them apart.
MyString PropertiesChildText(const XMLSection& block, const wchar_t* name) {
    MyString text;
    if (!block.GetChildText(name, text)) return MyString();
    return MyString(NormalizeLineBreaks(text.Text()).c_str());
}

// Follows the rules of SetXmlChildRawElement: empty text clears an existing child and adds none.
void SetPropertiesChild(XMLSection& parent, const wchar_t* name, const wchar_t* text) {
    SetXmlChildRawElement(text, name, parent.FindSection(name), &parent, 1);
}

// Text that does not parse is treated like text without a block: it is replaced by a new
// description holding only what the callback sets. The callback must not be empty, and must not
// keep the block, which dies with this call.
int StorePropertiesText(MyString& text, const std::function<void(XMLSection& block)>& set) {
    XMLDocument document;
    XMLSection* top = nullptr;
    XMLSection* block = ParseDescription(text.Text(), document) ? FindPropertiesBlock(document, &top) : nullptr;
    std::unique_ptr<XMLSection> made;
    if (!block) {
        made = std::make_unique<XMLSection>(L"Description");
        block = top = made.get();
    }
    set(*block);
    text.Assign(SectionText(*top));
    return 1;
}

// Gives 0 for a text that does not parse, has no block, or has a missing or empty path; the output
// is then untouched, so a caller's default survives.
int ReadLibraryPathFromDescription(const wchar_t* xmlText, MyString& out) {
    XMLDocument document;
    if (!ParseDescription(xmlText, document)) return 0;
    const XMLSection* block = FindPropertiesBlock(document);
    if (!block) return 0;
    const MyString path = PropertiesChildText(*block, L"LibraryPath");
    if (path.GetLength() == 0) return 0;
    out.Assign(path);
    return 1;
}
