// Node operations of the XML tree: building, searching, attributes.
#include <cwchar>
#include <vector>

#include "foundation/StringHelpers.h"
#include "foundation/XMLEntities.h"
#include "foundation/XMLTree.h"
#include "platform/text.h"

namespace {

// A null string from GetString counts as the empty name, so wcscmp gets no null on the left;
// wanted must not be null. The match is exact, case included.
bool NameIs(const MyString& name, const wchar_t* wanted) {
    return std::wcscmp(name.GetString() ? name.GetString() : L"", wanted) == 0;
}

// The first element child of the section with exactly that name.
XMLSection* FirstChildNamed(const XMLSection& section, const wchar_t* name) {
    int position = 0;
    return section.GetNextSectionByName(name, position);
}

}  // namespace

// The wide text is filled first because the bytes are its source. The swap with a temporary gives
// up the byte buffer's memory, and the flag changes last. From then on the wide text is the one
// form held, and later appends go there.
void XMLText::ConvertUtf8() const {
    text.AssignWide(platform::Utf8ToWide(utf8).c_str());
    std::string().swap(utf8);
    heldAsUtf8 = false;
}

// New bytes must join the form held at that moment. Once the text is wide, each piece is converted
// alone, so a piece must not end in the middle of a multi-byte character.
void XMLText::AppendUtf8(std::string_view bytes) {
    if (heldAsUtf8) {
        utf8.append(bytes);
    } else {
        text.AppendWide(platform::Utf8ToWide(bytes).c_str());
    }
}

XMLSection::XMLSection(const wchar_t* sectionName, int level) : XMLEntity(0, level), name(sectionName) {}

XMLSection::~XMLSection() {
    // A section whose children hold no elements of their own deletes them
    // at once (last first). Below that, the subtree is taken apart through a
    // list of its own: each section gives its children to the list before it
    // is deleted, so deleting a tree of any depth goes one level deep only.
    bool deep = false;
    for (int i = 0; i < children.GetCount() && !deep; ++i) {
        const XMLEntity* child = children[i];
        deep = child && child->IsSection() && static_cast<const XMLSection*>(child)->children.GetCount() > 0;
    }
    if (deep) {
        std::vector<XMLEntity*> doomed;
        auto takeChildren = [&doomed](XMLSection& section) {
            for (int i = section.children.GetCount() - 1; i >= 0; --i) {
                if (section.children[i]) doomed.push_back(section.children[i]);
            }
            // RemoveAll leaves the nodes alive. The list owns them now, and a pointer left in the
            // array would be deleted again by the section's destructor.
            section.children.RemoveAll();
        };
        takeChildren(*this);
        for (size_t next = 0; next < doomed.size(); ++next) {
            // The pointer is copied out first, since takeChildren appends to the same list and may
            // move its storage. Because a node's children are taken before it is deleted, its own
            // destructor finds none. For a > b > c the list starts as b, gains c, then b and c are
            // deleted in turn.
            XMLEntity* node = doomed[next];
            if (node->IsSection()) takeChildren(*static_cast<XMLSection*>(node));
            delete node;
        }
    }
    // Attributes go last.
    children.DeleteAll();
    attributes.DeleteAll();
}

// Takes ownership of the node whatever the outcome: after a 0 for a non-null node the caller must
// not touch it again. With append 0 the node goes in front of the other children.
int XMLSection::AddEntity(XMLEntity* node, int append) {
    if (!node) return 0;
    int index = (append || children.GetCount() == 0) ? children.Add(node) : children.InsertAt(0, node);
    if (index < 0) {
        // The section could not take it; it still owns nothing of it, so
        // the node is freed here rather than leaked.
        delete node;
        return 0;
    }
    return 1;
}

// The value is stored as given, while the overload taking a pair resolves entities in it first.
// Keys are not checked for duplicates; lookups by key find the earliest.
int XMLSection::AddAttribute(const wchar_t* key, const wchar_t* value) {
    KeyValuePair* pair = new KeyValuePair(key, value);
    if (attributes.Add(pair) < 0) {
        delete pair;
        return 0;
    }
    return 1;
}

// Owns the pair from the call on and frees it if the array refuses it.
void XMLSection::AddAttribute(KeyValuePair* attribute) {
    if (!attribute) return;
    ReplaceXmlEntities(attribute->value);
    if (attributes.Add(attribute) < 0) delete attribute;
}

void XMLSection::MoveEntityToFront(XMLEntity* entity) {
    const int index = children.Find(entity);
    // Index 0 is already in front, and a negative index means the entity is not a child here.
    if (index <= 0) return;
    children.RemoveAt(index);
    children.InsertAt(0, entity);
}

int XMLSection::GetChildText(const wchar_t* path, MyString& text) const {
    const XMLSection* section = FindSection(path);
    if (!section) return 0;
    // Only the very first child counts: a section that begins with an element yields 0, even if a
    // text follows.
    const XMLText* first = section->GetTextEntity(0);
    if (!first) return 0;
    text.Assign(first->text);
    return 1;
}

void XMLSection::SetName(const wchar_t* newName) { name.AssignWide(newName ? newName : L""); }

// The flag makes the writer put this text in place of the tags, attributes and children. An empty
// raw text therefore writes nothing for the section.
int XMLSection::SetRawText(const MyString& text) {
    if (!rawText) rawText = std::make_unique<MyString>();
    rawText->Assign(text);
    rawFlag = 1;
    return 1;
}

XMLEntity* XMLSection::GetEntity(int index) const {
    if (index < 0 || index >= children.GetCount()) return nullptr;
    return children[index];
}

KeyValuePair* XMLSection::GetAttributeAt(int index) const {
    if (index < 0 || index >= attributes.GetCount()) return nullptr;
    return attributes[index];
}

// The index counts all children, not just texts: in "one<E/>two" index 1 is null and "two" stands
// at 2. CDATA nodes are returned as well.
XMLText* XMLSection::GetTextEntity(int index) const {
    XMLEntity* child = GetEntity(index);
    if (!child || child->kind != 1) return nullptr;
    return static_cast<XMLText*>(child);
}

// On success position stays on the section found, so a caller must add one before asking for the
// next, or it gets the same one again. On null it is unchanged.
XMLSection* XMLSection::GetNextSection(int& position) const {
    int count = children.GetCount();
    if (position < 0 || position >= count) return nullptr;
    for (int i = position; i < count; ++i) {
        XMLEntity* child = children[i];
        if (child && child->kind == 0) {
            position = i;
            return static_cast<XMLSection*>(child);
        }
    }
    return nullptr;
}

XMLSection* XMLSection::GetNextSectionByName(const wchar_t* sectionName, int& position) const {
    int count = children.GetCount();
    if (!sectionName || position < 0 || position >= count) return nullptr;
    for (int i = position; i < count; ++i) {
        XMLEntity* child = children[i];
        if (child && child->kind == 0 && NameIs(static_cast<XMLSection*>(child)->name, sectionName)) {
            position = i;
            return static_cast<XMLSection*>(child);
        }
    }
    return nullptr;
}

KeyValuePair* XMLSection::GetNextAttribute(int& position) const {
    int count = attributes.GetCount();
    if (position < 0) return nullptr;
    for (int i = position; i < count; ++i) {
        if (attributes[i]) {
            position = i;
            return attributes[i];
        }
    }
    return nullptr;
}

KeyValuePair* XMLSection::FindAttribute(const wchar_t* key) const {
    if (!key) return nullptr;
    for (int i = 0; i < attributes.GetCount(); ++i) {
        KeyValuePair* pair = attributes[i];
        if (pair && NameIs(pair->key, key)) return pair;
    }
    return nullptr;
}

// Leaves value untouched when the key is missing, so a caller can preset a default.
int XMLSection::GetAttribute(const wchar_t* key, MyString& value) const {
    const KeyValuePair* pair = FindAttribute(key);
    if (!pair) return 0;
    value.Assign(pair->value);
    return 1;
}

// Each step takes the first child of that name and never goes back: "a.b" is null if only the
// second "a" holds a "b". A name that itself contains a dot cannot be reached.
XMLSection* XMLSection::FindSection(const wchar_t* path) const {
    if (!path) return nullptr;
    if (!std::wcschr(path, L'.')) return FirstChildNamed(*this, path);

    MyDeepDeleteArray<MyString*> parts;
    SplitAtSeparators(path, parts, L".");
    const XMLSection* current = this;
    for (int i = 0; i < parts.GetCount() && current; ++i) {
        current = FirstChildNamed(*current, parts[i]->GetString());
    }
    return const_cast<XMLSection*>(current);
}
