// The struct value: members, dotted keys, binding and the XML forms.
#include "xmlrpc/xrlStruct.h"

#include <algorithm>

#include "foundation/XMLTree.h"
#include "ValueAccess.h"
#include "ValueText.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlArray.h"

using XRLFunctions::Wide;
using xrl_access::CallOnValue;
using XRLFunctions::xrlLog;

namespace {

wxString TypeName(XRL_TYPE type) { return xrlType::TypeToString(type); }

// Splits a key at its first dot.
void SplitKey(const wxString& key, wxString* head, wxString* rest) {
    // "a.b.c" becomes "a" and "b.c", and the callers work through the rest one level at a time. An
    // empty rest tells them that no further level follows.
    size_t dot = key.find(L'.');
    if (dot == wxString::npos) {
        *head = key;
        rest->clear();
    } else {
        *head = key.substr(0, dot);
        *rest = key.substr(dot + 1);
    }
}

// The setter name in the type-refusal message.
const wchar_t* SetterSuffix(XRL_TYPE type) {
    // These are the endings of the setter names, which SetEntryCheck puts after "Set" in its
    // message; the type names printed beside them come from TypeName.
    switch (type) {
        case XRL_TYPE_INT:
            return L"Integer";
        case XRL_TYPE_BOOLEAN:
            return L"Boolean";
        case XRL_TYPE_DOUBLE:
            return L"Double";
        case XRL_TYPE_STRING:
            return L"String";
        case XRL_TYPE_DATETIME:
            return L"DateTime";
        case XRL_TYPE_BINARY:
            return L"BinaryData";
        case XRL_TYPE_STRUCT:
            return L"Struct";
        case XRL_TYPE_ARRAY:
            return L"Array";
        default:
            return L"Type";
    }
}

}  // namespace

// Room for 64 members avoids early regrowth. The vector holds owning pointers, so an entry stays
// at its address when the vector grows, and a pointer handed out by GetEntry or AddEntry lasts
// until that entry is removed.
xrlStruct::xrlStruct() { entries.reserve(64); }

// The struct starts with the members and types of spec and is bound to it. A failed binding shows
// in ok; a null spec leaves an ordinary unbound struct.
xrlStruct::xrlStruct(xrlStruct* spec) : xrlStruct() {
    if (spec) ok = SetSpecification(spec);
}

// Each entry is duplicated, but the copy refers to the same specification struct, so it is bound
// to the same set of keys as the source.
xrlStruct::xrlStruct(const xrlStruct& other)
    : ok(other.ok), recursion(other.recursion), overwrite(other.overwrite), specification(other.specification) {
    entries.reserve(std::max<size_t>(64, other.entries.size()));
    for (const auto& entry : other.entries) entries.push_back(std::make_unique<xrlStructEntry>(*entry));
}

xrlStruct::xrlStruct(XMLSection* node) : xrlStruct() { ok = FromXML(node); }

xrlStruct::~xrlStruct() = default;

xrlStruct& xrlStruct::operator=(const xrlStruct& other) {
    // Without this test, clearing the entries would destroy the very ones about to be copied.
    if (this == &other) return *this;
    ok = other.ok;
    recursion = other.recursion;
    overwrite = other.overwrite;
    specification = other.specification;
    entries.clear();
    for (const auto& entry : other.entries) entries.push_back(std::make_unique<xrlStructEntry>(*entry));
    return *this;
}

// Two structs are equal when their XML without descriptions is the same text. The order of the
// members therefore counts, while descriptions and the recursion and overwrite settings do not.
bool xrlStruct::Compare(const xrlStruct& other) const {
    std::string mine, theirs;
    AppendXml(mine, false);
    other.AppendXml(theirs, false);
    return mine == theirs;
}

// --- properties -------------------------------------------------------------

void xrlStruct::SetRecursion(bool on) {
    // Goes down to nested structs even when it is being switched off, unlike SetOverwrite and
    // SetProperties, which stop at this level when recursion is off.
    recursion = on;
    for (auto& entry : entries) {
        if (entry->GetType() == XRL_TYPE_STRUCT && entry->GetStructPtr()) entry->GetStructPtr()->SetRecursion(on);
    }
}

void xrlStruct::SetOverwrite(bool on) {
    overwrite = on;
    if (!recursion) return;
    for (auto& entry : entries) {
        if (entry->GetType() == XRL_TYPE_STRUCT && entry->GetStructPtr()) entry->GetStructPtr()->SetOverwrite(on);
    }
}

void xrlStruct::SetProperties(const xrlStruct& other) {
    // Takes the settings first, because the nested structs then receive them from this struct and
    // not from other.
    recursion = other.recursion;
    overwrite = other.overwrite;
    if (!recursion) return;
    for (auto& entry : entries) {
        if (entry->GetType() == XRL_TYPE_STRUCT && entry->GetStructPtr()) entry->GetStructPtr()->SetProperties(*this);
    }
}

// --- lookup, adding, deleting -----------------------------------------------

xrlStructEntry* xrlStruct::FindLiteral(const wxString& key) const {
    // Compares the whole name, so a dot has no meaning here. FromXML can add the same name twice
    // to an unbound struct; the first one is found, and EraseLiteral likewise removes the first
    // one.
    for (const auto& entry : entries) {
        if (entry->Name() == key) return entry.get();
    }
    return nullptr;
}

bool xrlStruct::EraseLiteral(const wxString& key) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->Name() == key) {
            entries.erase(it);
            return true;
        }
    }
    return false;
}

xrlStructEntry* xrlStruct::AppendNew(XRL_TYPE type, const wxString& key, const wxString& description) {
    // Grows by half of the present size, so 64 entries make room for 96. The minimum of 1 is
    // needed for sizes 0 and 1, where half is 0.
    if (entries.size() == entries.capacity()) ReserveStorage((int)(entries.size() + std::max<size_t>(1, entries.size() / 2)));
    entries.push_back(std::make_unique<xrlStructEntry>(type, key, description));
    xrlStructEntry* entry = entries.back().get();
    // A new nested struct takes over the recursion and overwrite settings, so that adding a dotted
    // key follows the same rules at each level.
    if (type == XRL_TYPE_STRUCT) entry->GetStructPtr()->SetProperties(*this);
    return entry;
}

xrlStructEntry* xrlStruct::GetEntry(const wxString& key) {
    // Without recursion the dot is an ordinary character of the name. With it, "a.b" looks up "a"
    // and then asks the struct found there for "b"; a missing "a" ends the search.
    if (!recursion) return FindLiteral(key);
    wxString head, rest;
    SplitKey(key, &head, &rest);
    xrlStructEntry* entry = FindLiteral(head);
    if (!entry) return nullptr;
    if (rest.empty()) return entry;
    if (entry->GetType() == XRL_TYPE_STRUCT) {
        xrlStruct* nested = entry->GetStructPtr();
        return nested ? nested->GetEntry(rest) : nullptr;
    }
    // Reached when the head names an entry that is not a struct: the full key may still match an
    // entry whose own name contains the dot.
    return FindLiteral(key);
}

xrlStructEntry* xrlStruct::GetEntry(unsigned int index) {
    return index < entries.size() ? entries[index].get() : nullptr;
}

int xrlStruct::GetTypeCount(XRL_TYPE type) const {
    return (int)std::count_if(entries.begin(), entries.end(), [type](const auto& e) { return e->GetType() == type; });
}

xrlStructEntry* xrlStruct::AddEntry(const wxString& key, XRL_TYPE type, const wxString& description) {
    // The specification fixes the set of members. SetSpecification itself adds entries through
    // this method, which is why it stores the pointer after its loop.
    if (specification) {
        xrlLog(XRL_LOG_ERROR,
               L"xrlStruct::AddEntry with key %s and type %s, cannot add entries to a struct with specification",
               Wide(key), Wide(TypeName(type)));
        return nullptr;
    }
    xrlStructEntry* existing = GetEntry(key);
    if (existing) {
        // An entry that already has the wanted type is returned with its value and its description
        // untouched; the description passed in is not applied.
        if (existing->GetType() == type) return existing;
        XRL_TYPE existingType = existing->GetType();
        // A change of type needs overwrite. The old entry is then deleted, value included, and a
        // new one is added at the end, so its position among the members can change.
        if (!overwrite) {
            xrlLog(XRL_LOG_ERROR, L"xrlStruct::AddEntry with type %s, entry %s already exist with type %s",
                   Wide(TypeName(type)), Wide(key), Wide(TypeName(existingType)));
            return nullptr;
        }
        if (!DeleteEntry(key)) {
            xrlLog(XRL_LOG_ERROR, L"xrlStruct::AddEntry with type %s, existing entry %s with type %s could not be deleted.",
                   Wide(TypeName(type)), Wide(key), Wide(TypeName(existingType)));
            return nullptr;
        }
    }
    wxString head, rest;
    SplitKey(key, &head, &rest);
    if (!recursion || rest.empty()) return AppendNew(type, key, description);

    xrlStructEntry* parent = GetEntry(head);
    // A value that is not a struct stands where the dotted key needs one. It may be replaced under
    // the same overwrite rule, and parent is cleared because the entry it pointed to has been
    // destroyed.
    if (parent && parent->GetType() != XRL_TYPE_STRUCT) {
        if (!overwrite) return nullptr;
        XRL_TYPE parentType = parent->GetType();
        if (!DeleteEntry(head)) {
            xrlLog(XRL_LOG_ERROR, L"xrlStruct::AddEntry with type %s, existing entry %s with type %s could not be deleted.",
                   Wide(TypeName(type)), Wide(head), Wide(TypeName(parentType)));
            return nullptr;
        }
        parent = nullptr;
    }
    // Missing levels are made on the way down. In an empty struct with recursion, "a.b.c" creates
    // struct "a" here, whose own AddEntry("b.c") creates "b" and then adds "c" with the wanted
    // type.
    if (!parent) parent = AppendNew(XRL_TYPE_STRUCT, head, wxString());
    xrlStruct* nested = parent->GetStructPtr();
    return nested ? nested->AddEntry(rest, type, description) : nullptr;
}

bool xrlStruct::DeleteEntry(const wxString& key) {
    // Members of a bound struct cannot be removed, as its keys have to stay those of the
    // specification.
    if (specification) return false;
    wxString head, rest;
    SplitKey(key, &head, &rest);
    if (recursion && !rest.empty()) {
        xrlStructEntry* entry = GetEntry(head);
        // A dotted key whose head does not exist counts as deleted, while a plain key that is not
        // there gives false from EraseLiteral.
        if (!entry) return true;
        if (entry->GetType() != XRL_TYPE_STRUCT || !entry->GetStructPtr()) return false;
        return entry->GetStructPtr()->DeleteEntry(rest);
    }
    return EraseLiteral(key);
}

bool xrlStruct::ReplaceEntry(const wxString& key, xrlStructEntry* entry) {
    if (!entry) return false;
    if (!DeleteEntry(key)) return false;
    entries.push_back(std::make_unique<xrlStructEntry>(*entry));
    return true;
}

void xrlStruct::InitializeMembers() {
    // Resets the settings and the binding but leaves the entries in place; DeleteAllEntries
    // removes those.
    ok = true;
    recursion = true;
    overwrite = false;
    specification = nullptr;
    ReserveStorage(64);
}

void xrlStruct::ReserveStorage(int count) {
    // Grows and never shrinks. The test for count > 0 comes first because a negative number cast
    // to size_t would be enormous.
    if (count > 0 && (size_t)count > entries.capacity()) entries.reserve((size_t)count);
}

void xrlStruct::DeleteAllEntries() { entries.clear(); }

// --- typed access -----------------------------------------------------------

xrlStructEntry* xrlStruct::GetEntryCheck(const wxString& key) { return GetEntry(key); }

// Finds the entry a typed setter writes to. An unbound struct gains the entry if it is missing,
// whereas a bound struct refuses an unknown key. A null result has already been logged.
xrlStructEntry* xrlStruct::SetEntryCheck(const wxString& key, XRL_TYPE type) {
    xrlStructEntry* entry = GetEntry(key);
    if (!entry) {
        if (specification) {
            xrlLog(XRL_LOG_ERROR, L"struct: key value %s not found", Wide(key));
            return nullptr;
        }
        entry = AddEntry(key, type, wxString());
        if (!entry) xrlLog(XRL_LOG_ERROR, L"struct: entry with key value %s could not be added", Wide(key));
        return entry;
    }
    if (entry->GetType() == type) return entry;
    if (!specification) {
        // For an entry of another type, AddEntry decides: with overwrite it replaces the entry,
        // without it the set fails and the old value stays.
        entry = AddEntry(key, type, wxString());
        if (!entry) xrlLog(XRL_LOG_ERROR, L"struct: entry with key value %s could not be added", Wide(key));
        return entry;
    }
    // A scalar member of a specification does not fix one type, so the entry is handed on and the
    // setter called on it deals with the value.
    if (entry->GetType() == XRL_TYPE_SCALAR) return entry;
    xrlLog(XRL_LOG_ERROR, L"xrlStruct::Set%s given key value %s is not of type %s but of type %s", SetterSuffix(type),
           Wide(key), Wide(TypeName(type)), Wide(TypeName(entry->GetType())));
    return nullptr;
}

// The typed setters from here on go through SetEntryCheck, which may add or replace an entry. The
// getters go through GetEntryCheck, which looks up and changes nothing, so reading an unknown key
// does not create it.
bool xrlStruct::SetInteger(const wxString& key, int value) {
    return CallOnValue(SetEntryCheck(key, XRL_TYPE_INT), &xrlType::SetInteger, value);
}
bool xrlStruct::GetInteger(const wxString& key, int* value) {
    return CallOnValue(GetEntryCheck(key), &xrlType::GetInteger, value);
}
bool xrlStruct::SetBoolean(const wxString& key, bool value) {
    return CallOnValue(SetEntryCheck(key, XRL_TYPE_BOOLEAN), &xrlType::SetBoolean, value);
}
bool xrlStruct::GetBoolean(const wxString& key, bool* value) {
    return CallOnValue(GetEntryCheck(key), &xrlType::GetBoolean, value);
}
bool xrlStruct::SetDouble(const wxString& key, double value) {
    return CallOnValue(SetEntryCheck(key, XRL_TYPE_DOUBLE), &xrlType::SetDouble, value);
}
bool xrlStruct::GetDouble(const wxString& key, double* value) {
    return CallOnValue(GetEntryCheck(key), &xrlType::GetDouble, value);
}
bool xrlStruct::SetDateTime(const wxString& key, wxDateTime value) {
    return CallOnValue(SetEntryCheck(key, XRL_TYPE_DATETIME), &xrlType::SetDateTime, value);
}
bool xrlStruct::GetDateTime(const wxString& key, wxDateTime* value) {
    return CallOnValue(GetEntryCheck(key), &xrlType::GetDateTime, value);
}
bool xrlStruct::SetString(const wxString& key, const wchar_t* value) {
    // A null pointer is stored as an empty string; building a wxString straight from it is
    // avoided.
    return SetString(key, value ? wxString(value) : wxString());
}
bool xrlStruct::SetString(const wxString& key, const wxString& value) {
    return CallOnValue(SetEntryCheck(key, XRL_TYPE_STRING), &xrlType::SetString, value);
}
const wchar_t* xrlStruct::GetStringPtr(const wxString& key) {
    return CallOnValue(GetEntryCheck(key), &xrlType::GetStringPtr);
}
bool xrlStruct::SetBinaryData(const wxString& key, xrlBinaryData& value) {
    return CallOnValue(SetEntryCheck(key, XRL_TYPE_BINARY), &xrlType::SetBinaryData, value);
}
bool xrlStruct::GetBinaryData(const wxString& key, xrlBinaryData* value) {
    return CallOnValue(GetEntryCheck(key), &xrlType::GetBinaryData, value);
}
xrlBinaryData* xrlStruct::GetBinaryDataPtr(const wxString& key) {
    return CallOnValue(GetEntryCheck(key), &xrlType::GetBinaryDataPtr);
}
bool xrlStruct::SetArray(const wxString& key, xrlArray& value) {
    return CallOnValue(SetEntryCheck(key, XRL_TYPE_ARRAY), &xrlType::SetArray, value);
}
bool xrlStruct::GetArray(const wxString& key, xrlArray* value) {
    return CallOnValue(GetEntryCheck(key), &xrlType::GetArray, value);
}
xrlArray* xrlStruct::GetArrayPtr(const wxString& key) { return CallOnValue(GetEntryCheck(key), &xrlType::GetArrayPtr); }
bool xrlStruct::SetStruct(const wxString& key, xrlStruct& value) {
    return CallOnValue(SetEntryCheck(key, XRL_TYPE_STRUCT), &xrlType::SetStruct, value);
}
bool xrlStruct::GetStruct(const wxString& key, xrlStruct* value) {
    return CallOnValue(GetEntryCheck(key), &xrlType::GetStruct, value);
}
xrlStruct* xrlStruct::GetStructPtr(const wxString& key) {
    return CallOnValue(GetEntryCheck(key), &xrlType::GetStructPtr);
}

bool xrlStruct::GetType(const wxString& key, XRL_TYPE& type) {
    // Set before the lookup, so the caller has a defined type even when the key is missing and
    // false is returned.
    type = XRL_TYPE_NIL;
    xrlStructEntry* entry = GetEntry(key);
    if (!entry) return false;
    type = entry->GetType();
    return true;
}

// --- binding ----------------------------------------------------------------

bool xrlStruct::SetSpecification(xrlStruct* spec) {
    if (!spec) return false;
    // A binding is not exchanged for another: the same specification again is accepted without
    // touching the values, and a different one is refused.
    if (specification) return specification == spec;
    if (!spec->IsOk()) {
        xrlLog(XRL_LOG_ERROR, L"xrlStruct::SetSpecification(xrlStruct* structSpecification) structSpecification is not valid");
        return false;
    }
    // Earlier entries are dropped so that the members are those of the specification. If an entry
    // cannot be added later on, the struct stays unbound with the entries made so far.
    DeleteAllEntries();
    for (int i = 0; i < spec->GetCount(); ++i) {
        xrlStructEntry* model = spec->GetEntry((unsigned)i);
        xrlStructEntry* member = AddEntry(model->Name(), model->GetType(), model->Description());
        if (!member) {
            xrlLog(XRL_LOG_ERROR, L" xrlStruct::SetSpecification() could not add entry %s", Wide(model->Name()));
            return false;
        }
        // Nested structs and arrays are bound to their own part of the specification, so the key
        // and type checks apply below the first level too.
        if (member->GetType() == XRL_TYPE_STRUCT && member->GetStructPtr() && model->GetStructPtr()) {
            member->GetStructPtr()->SetSpecification(model->GetStructPtr());
        } else if (member->GetType() == XRL_TYPE_ARRAY && member->GetArrayPtr() && model->GetArrayPtr()) {
            member->GetArrayPtr()->SetSpecification(model->GetArrayPtr());
        }
    }
    // Must come after the loop, since AddEntry refuses to work once this is set.
    specification = spec;
    return true;
}

// --- XML forms --------------------------------------------------------------

XMLSection* xrlStruct::ToXML(XMLSection* parent, bool withDescriptions) {
    XMLSection* node = new XMLSection(L"struct");
    // With a null parent the returned pointer is the only link to the new tree, so the caller has
    // to keep it.
    if (parent) parent->AddEntity(node);
    for (auto& entry : entries) {
        XMLSection* member = new XMLSection(L"member");
        node->AddEntity(member);
        XMLSection* name = new XMLSection(L"name");
        name->AddEntity(new XMLText(entry->GetName()));
        member->AddEntity(name);
        entry->ToXML(member, withDescriptions);
        // The description must stay behind the value: FromXML reads the children of a member by
        // position, with the name at 0, the value at 1 and the description at 2.
        if (withDescriptions && !entry->Description().empty()) {
            XMLSection* description = new XMLSection(L"description");
            description->AddEntity(new XMLText(entry->GetDescription()));
            member->AddEntity(description);
        }
    }
    return node;
}

bool xrlStruct::ToXMLString(wxString& out, bool withDescriptions) const {
    std::string bytes;
    const bool written = AppendXml(bytes, withDescriptions);
    // Appends to what out already holds. The XML is built as UTF-8 bytes and widened once at the
    // end.
    out += XRLFunctions::FromUtf8(bytes);
    return written;
}

// Writes the same layout as ToXML straight into the string without building a tree. Compare relies
// on this text, so a change to the layout changes what counts as equal as well.
bool xrlStruct::AppendXml(std::string& out, bool withDescriptions) const {
    out += "<struct>";
    for (const auto& entry : entries) {
        out += "<member><name>";
        XRLFunctions::StringToXML(out, entry->Name());
        out += "</name>";
        entry->AppendXml(out, withDescriptions);
        if (withDescriptions && !entry->Description().empty()) {
            out += "<description>";
            XRLFunctions::StringToXML(out, entry->Description());
            out += "</description>";
        }
        out += "</member>";
    }
    out += "</struct>";
    return true;
}

bool xrlStruct::FromXML(XMLSection* node) {
    // An unbound struct takes its members from the XML, so the old ones go even if node is null. A
    // bound struct keeps its entries and has their values read into them.
    if (!specification) DeleteAllEntries();
    // Clears the marks of an earlier read, so that MemberNotRead speaks of this one.
    for (auto& entry : entries) entry->SetRead(false);
    if (!node) {
        xrlLog(XRL_LOG_ERROR, L"xrlStruct::FromXML --> structNode == NULL");
        return false;
    }
    std::vector<XMLSection*> members;
    if (!xrl_text::ElementChildren(node, &members)) return false;
    for (XMLSection* member : members) {
        XMLEntity* nameNode = member->GetEntity(0);
        if (!nameNode || !nameNode->IsSection()) return false;
        wxString key = XRLFunctions::SectionText(static_cast<XMLSection*>(nameNode));
        if (key.empty()) return false;
        XMLEntity* valueNode = member->GetEntity(1);
        if (!valueNode || !valueNode->IsSection()) return false;
        // The value section wraps the element that names the type, so its first child is what the
        // entry reads.
        XMLEntity* typed = static_cast<XMLSection*>(valueNode)->GetEntity(0);
        XMLEntity* descriptionNode = member->GetEntity(2);
        wxString description;
        if (descriptionNode && descriptionNode->IsSection()) {
            description = XRLFunctions::SectionText(static_cast<XMLSection*>(descriptionNode));
        }
        // A member whose value does not read fails the struct: a call must
        // never go on with a value that silently fell back to a default.
        if (!specification) {
            // The entry starts as nil and takes its type while reading. The key is stored
            // literally, so a name with a dot is not split into nested structs here, and a name
            // that occurs twice gives two entries.
            entries.push_back(std::make_unique<xrlStructEntry>(XRL_TYPE_NIL, key, description));
            if (!entries.back()->FromXML(typed)) return false;
            continue;
        }
        // Goes through GetEntry, so with recursion a member named "a.b" in the XML fills "b"
        // inside the bound struct "a". A key outside the specification fails the whole read.
        xrlStructEntry* entry = GetEntry(key);
        if (!entry) {
            xrlLog(XRL_LOG_ERROR, L"struct: key value %s not found", Wide(key));
            return false;
        }
        if (!entry->FromXML(typed)) return false;
        // Marked after the value has been read. Members that the XML leaves out do not fail here;
        // a caller finds them with MemberNotRead.
        entry->SetRead(true);
    }
    return true;
}

wxString xrlStruct::MemberNotRead() const {
    // Without a specification there is no set of expected members, so nothing can be missing. An
    // empty result means that no gap was found.
    if (!specification) return wxString();
    for (const auto& entry : entries) {
        const xrlStruct* nested = entry->GetType() == XRL_TYPE_STRUCT ? entry->GetStructPtr() : nullptr;
        // A member named by a dotted key reads into its nested struct
        // without the struct itself being named.
        if (!entry->WasRead() &&
            !(nested && std::any_of(nested->entries.begin(), nested->entries.end(),
                                    [](const auto& member) { return member->WasRead(); }))) {
            return entry->Name();
        }
        // An entry that was read can still have a gap further down. The path is put together on
        // the way back: "a" with inner "b" gives "a.b", while an inner part that starts with a
        // bracket follows directly, as in "list[2]".
        const wxString inner = entry->MemberNotRead();
        if (!inner.empty()) return entry->Name() + (inner[0] == L'[' ? inner : L"." + inner);
    }
    return wxString();
}
