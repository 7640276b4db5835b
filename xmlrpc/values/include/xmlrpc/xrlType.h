// XML-RPC values: the value class xrlType (base64 values hold an
// xrlBinaryData; struct members are xrlStructEntry, declared beside it).
//
// A value has a kind (XRL_TYPE) and the datum of that kind, and converts
// itself to and from an element tree (foundation's XML tree), XML text and
// the binary stream form. Struct and array contents live in xrlStruct and
// xrlArray, owned by the value. Failures log through XRLFunctions::xrlLog at
// level 50 and give false or null; nothing throws.
//
// Values carry no lock: a value is used by one thread at a time. Copies of a
// base64 value share one buffer (xrlBinaryData), so copies may live on
// different threads.
#pragma once

#include <cstdint>
#include <string>

#include <wx/datetime.h>
#include <wx/string.h>

#include "xmlrpc/xrlBinaryData.h"
#include "xmlrpc/xrlTypes.h"

class XMLEntity;
class XMLSection;
class xrlStruct;
class xrlArray;
class wxDataInputStream;
class wxDataOutputStream;
class wxInputStream;
class wxOutputStream;

class xrlType {
public:
    explicit xrlType(XRL_TYPE type);
    // Reads a type node (see FromXML); the result is not reported.
    explicit xrlType(XMLEntity* typeNode);
    // Parses XML text whose root is <value>; logs and stays nil otherwise.
    explicit xrlType(const wxString& xmlString);
    xrlType(const xrlType& other);
    virtual ~xrlType();

    // Deletes payload, struct and array and empties the string; the kind stays.
    virtual void ClearData();
    virtual xrlType& operator=(const xrlType& other);
    // Appends a <value> element to the parent (a free element for a null
    // parent); the element, or null for a container kind without its object.
    virtual XMLSection* ToXML(XMLSection* parent, bool withDescriptions);
    // Appends the compact XML text of the value.
    virtual bool ToXMLString(wxString& out, bool withDescriptions);
    // The same appended as UTF-8 bytes (what goes on the wire).
    bool AppendXml(std::string& out, bool withDescriptions);
    // Reads kind and datum from a type node: the child of a <value> (an
    // element, a text node, or null for an empty <value>) or a <params> list.
    virtual bool FromXML(XMLEntity* typeNode);
    // Binary stream form; reads are bounded by the message's byte budget.
    virtual bool ToOutputStream(wxDataOutputStream* data, wxOutputStream* stream);
    virtual bool FromInputStream(wxDataInputStream* data, wxInputStream* stream);

    virtual XRL_TYPE GetType() const { return type; }
    virtual wxString GetTypeString() const { return TypeToString(type); }

    virtual bool SetInteger(int value);
    virtual bool GetInteger(int* value);
    virtual bool SetBoolean(bool value);
    virtual bool GetBoolean(bool* value);
    virtual bool SetDouble(double value);
    virtual bool GetDouble(double* value);
    virtual bool SetString(const wxString& value);
    virtual const wchar_t* GetStringPtr();
    virtual bool SetDateTime(wxDateTime value);
    virtual bool GetDateTime(wxDateTime* value);
    virtual bool SetBinaryData(const xrlBinaryData& value);
    virtual bool GetBinaryData(xrlBinaryData* value);
    virtual xrlBinaryData* GetBinaryDataPtr();
    virtual bool SetStruct(const xrlStruct& value);
    virtual bool GetStruct(xrlStruct* value);
    virtual xrlStruct* GetStructPtr();
    virtual bool SetArray(const xrlArray& value);
    virtual bool GetArray(xrlArray* value);
    virtual xrlArray* GetArrayPtr();

    // Every member back to its initial value; deletes nothing.
    virtual void InitializeMembers();
    // An unset date-time becomes the epoch (with a log).
    virtual void ValidateValues();

    // The first member that the last reading left without a value in the
    // bound structs this value holds (itself a struct, or the elements of
    // its array, whose struct elements read as they came must hold every
    // member the array's specification declares), as a path ("x", "a.b",
    // "[2].x"); empty when none.
    wxString MemberNotRead();

    bool IsOpen() const { return openFlag; }

    static bool IsScalar(XRL_TYPE type) { return type >= XRL_TYPE_INT && type <= XRL_TYPE_BINARY; }
    static wxString TypeToString(XRL_TYPE type);

protected:
    // The one shape of the typed accessors. The datum of a kind lies in a
    // member: a plain one, or the object of a container kind (null when the
    // value has none). A value of another kind refuses with the mismatch log;
    // a value of the open kind takes a scalar kind when it is set.
    template <class T, class M>
    bool SetDatum(XRL_TYPE kind, M member, const T& value, const wchar_t* mismatch);
    template <class T, class M>
    bool GetDatum(XRL_TYPE kind, M member, T* out, const wchar_t* mismatch);
    template <class T>
    T* DatumPtr(XRL_TYPE kind, T* xrlType::*member, const wchar_t* mismatch);
    // Copies kind and datum of the other (new objects; payload shared).
    void CopyValueFrom(const xrlType& other);
    void DeleteObjects();

    XRL_TYPE type = XRL_TYPE_NIL;
    bool openFlag = false;
    int intValue = 0;
    bool boolValue = false;
    double doubleValue = 0.0;
    wxString stringValue;
    wxDateTime dateTimeValue;
    xrlBinaryData* payload = nullptr;
    xrlStruct* structValue = nullptr;
    xrlArray* arrayValue = nullptr;
};

// Struct members (xrlStructEntry) come with the value class.
#include "xmlrpc/xrlStructEntry.h"
