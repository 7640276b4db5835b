// XML-RPC struct member (xrlStructEntry).
// Its own header; xrlType.h includes it, so users of the value class see it.
#pragma once

#include <wx/string.h>

#include "xmlrpc/xrlType.h"

// A struct member: a value with a name (the key) and a description.
class xrlStructEntry : public xrlType {
public:
    xrlStructEntry(XRL_TYPE type, const wxString& name, const wxString& description);
    xrlStructEntry(XMLEntity* typeNode, const wxString& name, const wxString& description);
    xrlStructEntry(const xrlStructEntry& other);
    ~xrlStructEntry() override;

    // The value part only; name and description stay.
    xrlStructEntry& operator=(const xrlType& other) override;
    virtual xrlStructEntry& operator=(const xrlStructEntry& other);
    virtual const wchar_t* GetName() const { return name.wc_str(); }
    virtual const wchar_t* GetDescription() const { return description.wc_str(); }

    const wxString& Name() const { return name; }
    const wxString& Description() const { return description; }
    // Whether the last reading of its bound struct gave the member a value
    // (a struct bound to a specification starts with every member, and a
    // message may leave some out).
    bool WasRead() const { return wasRead; }
    void SetRead(bool read) { wasRead = read; }

private:
    wxString name;
    wxString description;
    bool wasRead = false;
};
