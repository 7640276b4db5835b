// The struct member: construction and assignment (the value part is xrlType's).
#include "xmlrpc/xrlStructEntry.h"

xrlStructEntry::xrlStructEntry(XRL_TYPE kind, const wxString& name, const wxString& description)
    : xrlType(kind), name(name), description(description) {}

xrlStructEntry::xrlStructEntry(XMLEntity* typeNode, const wxString& name, const wxString& description)
    : xrlType(typeNode), name(name), description(description) {}

xrlStructEntry::xrlStructEntry(const xrlStructEntry& other)
    : xrlType(other), name(other.name), description(other.description), wasRead(other.wasRead) {}

xrlStructEntry::~xrlStructEntry() {
    name.clear();
    description.clear();
}

// Replaces the value part alone: name, description and wasRead stay as they were, so a struct
// member can be given a new value without losing its place under its name.
xrlStructEntry& xrlStructEntry::operator=(const xrlType& other) {
    xrlType::operator=(other);
    return *this;
}

// Replaces the whole member. The qualified base call is needed for the value part, since the
// fields copied here are only those that this class adds.
xrlStructEntry& xrlStructEntry::operator=(const xrlStructEntry& other) {
    if (this == &other) return *this;
    name = other.name;
    description = other.description;
    wasRead = other.wasRead;
    xrlType::operator=(other);
    return *this;
}
