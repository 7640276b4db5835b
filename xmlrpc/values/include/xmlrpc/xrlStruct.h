// The XML-RPC struct: an ordered list of named members (xrlStructEntry).
//
// Keys compare exactly (case-sensitive). With the recursion flag on (the
// default) a key such as "protocols.tcp.port" is a path through nested
// structs. A struct may be bound to a specification struct (a template of
// keys, types and descriptions): it then holds exactly the specification's
// members in its order and refuses to gain or lose members or to change a
// member's type (a "scalar" member takes the first scalar type set).
//
// Members handed out by pointer stay owned by the struct. A struct carries no
// lock: one thread at a time.
#pragma once

#include <memory>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

#include "xmlrpc/xrlStructEntry.h"
#include "xmlrpc/xrlType.h"

class xrlStruct {
public:
    xrlStruct();
    // Bound to the specification when it is not null; IsOk tells the result.
    explicit xrlStruct(xrlStruct* specification);
    xrlStruct(const xrlStruct& other);
    // Reads the node; IsOk tells the result.
    explicit xrlStruct(XMLSection* node);
    virtual ~xrlStruct();

    virtual xrlStruct& operator=(const xrlStruct& other);
    virtual bool operator==(const xrlStruct& other) const { return Compare(other); }
    virtual bool operator!=(const xrlStruct& other) const { return !Compare(other); }
    // Equal when the text forms without descriptions are equal.
    virtual bool Compare(const xrlStruct& other) const;

    virtual XMLSection* ToXML(XMLSection* parent, bool withDescriptions);
    virtual bool ToXMLString(wxString& out, bool withDescriptions) const;
    // The same appended as UTF-8 bytes.
    bool AppendXml(std::string& out, bool withDescriptions) const;
    virtual bool FromXML(XMLSection* node);
    virtual bool ToOutputStream(wxDataOutputStream* data, wxOutputStream* stream);
    virtual bool FromInputStream(wxDataInputStream* data, wxInputStream* stream);

    virtual bool IsOk() const { return ok; }
    virtual void SetProperties(const xrlStruct& other);
    virtual bool GetRecursion() const { return recursion; }
    virtual void SetRecursion(bool on);
    virtual bool GetOverwrite() const { return overwrite; }
    virtual void SetOverwrite(bool on);

    virtual bool SetInteger(const wxString& key, int value);
    virtual bool GetInteger(const wxString& key, int* value);
    virtual bool SetBoolean(const wxString& key, bool value);
    virtual bool GetBoolean(const wxString& key, bool* value);
    virtual bool SetDouble(const wxString& key, double value);
    virtual bool GetDouble(const wxString& key, double* value);
    virtual bool SetDateTime(const wxString& key, wxDateTime value);
    virtual bool GetDateTime(const wxString& key, wxDateTime* value);
    virtual bool SetString(const wxString& key, const wchar_t* value);
    virtual bool SetString(const wxString& key, const wxString& value);
    virtual const wchar_t* GetStringPtr(const wxString& key);
    virtual bool SetBinaryData(const wxString& key, xrlBinaryData& value);
    virtual bool GetBinaryData(const wxString& key, xrlBinaryData* value);
    virtual xrlBinaryData* GetBinaryDataPtr(const wxString& key);
    virtual bool SetArray(const wxString& key, xrlArray& value);
    virtual bool GetArray(const wxString& key, xrlArray* value);
    virtual xrlArray* GetArrayPtr(const wxString& key);
    virtual bool SetStruct(const wxString& key, xrlStruct& value);
    virtual bool GetStruct(const wxString& key, xrlStruct* value);
    virtual xrlStruct* GetStructPtr(const wxString& key);
    virtual bool GetType(const wxString& key, XRL_TYPE& type);

    virtual bool SetSpecification(xrlStruct* specification);
    virtual xrlStruct* GetSpecification() const { return specification; }
    virtual int GetCount() const { return (int)entries.size(); }
    virtual int GetTypeCount(XRL_TYPE type) const;
    virtual xrlStructEntry* GetEntry(const wxString& key);
    virtual xrlStructEntry* GetEntry(unsigned int index);
    virtual xrlStructEntry* AddEntry(const wxString& key, XRL_TYPE type, const wxString& description);
    virtual bool DeleteEntry(const wxString& key);
    virtual bool IsComplete() { return true; }
    // The first member of this bound struct that its last reading from XML
    // or the stream left without a value, as a path ("a.b", "list[2].x"),
    // looked for in its nested structs and in the structs of its arrays too;
    // empty when every member was read or the struct is not bound.
    wxString MemberNotRead() const;
    virtual xrlStructEntry* GetEntryCheck(const wxString& key);
    virtual xrlStructEntry* SetEntryCheck(const wxString& key, XRL_TYPE type);
    virtual bool ReplaceEntry(const wxString& key, xrlStructEntry* entry);
    virtual void InitializeMembers();
    virtual void ReserveStorage(int count);
    virtual void DeleteAllEntries();

protected:
    // The first entry whose key is exactly the key, or null.
    xrlStructEntry* FindLiteral(const wxString& key) const;
    bool EraseLiteral(const wxString& key);
    xrlStructEntry* AppendNew(XRL_TYPE type, const wxString& key, const wxString& description);

    bool ok = true;
    bool recursion = true;
    bool overwrite = false;
    xrlStruct* specification = nullptr;  // not owned
    std::vector<std::unique_ptr<xrlStructEntry>> entries;
};
