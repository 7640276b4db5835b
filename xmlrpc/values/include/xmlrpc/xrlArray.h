// The XML-RPC array: an ordered list of values of one kind.
//
// An array may be bound to a specification array (the template array of a
// method specification), which fixes its element kind; element 0 of the
// specification carries the struct or array specification of new elements.
// An array read from a <params> list keeps params formatting and is written
// back as a <params> list. One thread at a time.
//
// An array of doubles is held packed (the numbers alone, no value object
// per element) until an element is asked for as a value or a value that is
// not a plain double joins it; it then holds value objects for good.
#pragma once

#include <memory>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

#include "xmlrpc/xrlType.h"

class xrlArray {
public:
    // Element kind: 0 unknown (taken from the first element), 64 any scalar
    // until the first element fixes it.
    explicit xrlArray(XRL_TYPE type);
    // Reads an array or params node (see FromXML); IsOk tells the result.
    explicit xrlArray(XMLSection* node);
    // Bound to the specification array when one is given (IsOk tells the
    // result); without one the array is not ok.
    explicit xrlArray(xrlArray* specification);
    xrlArray(const xrlArray& other);
    xrlArray& operator=(const xrlArray& other);
    virtual ~xrlArray();

    virtual void ClearTypeValues();
    virtual XMLSection* ToXML(XMLSection* parent);
    virtual bool ToXMLString(wxString& out);
    // The same appended as UTF-8 bytes.
    bool AppendXml(std::string& out);
    virtual bool FromXML(XMLSection* node);
    virtual bool ToOutputStream(wxDataOutputStream* data, wxOutputStream* stream);
    virtual bool FromInputStream(wxDataInputStream* data, wxInputStream* stream);
    virtual bool IsOk() const { return ok; }
    virtual bool HasParamsFormatting() const { return paramsFormatting; }
    virtual XRL_TYPE GetType() const { return arrayType; }
    virtual int GetSize() const { return packed ? (int)packedDoubles.size() : (int)elements.size(); }
    // Whether the elements are held as packed doubles.
    bool IsPacked() const { return packed; }

    virtual bool AddInteger(int value);
    virtual bool GetInteger(int index, int* value);
    virtual bool AddBoolean(bool value);
    virtual bool GetBoolean(int index, bool* value);
    virtual bool AddDouble(double value);
    virtual bool AddDoubleArray(const double* values, unsigned int count);
    virtual bool GetDouble(int index, double* value);
    virtual bool AddString(const wchar_t* value);
    virtual bool AddString(const wxString& value);
    virtual const wchar_t* GetStringPtr(int index);
    virtual bool AddDateTime(wxDateTime value);
    virtual bool GetDateTime(int index, wxDateTime* value);
    virtual bool AddBinaryData(const xrlBinaryData& value);
    virtual bool GetBinaryData(int index, xrlBinaryData* value);
    virtual xrlBinaryData* GetBinaryDataPtr(int index);
    // An empty struct element (bound to the specification's struct when the
    // array is bound), to be filled in place; null when refused.
    virtual xrlStruct* AddStruct();
    virtual bool AddStruct(const xrlStruct& value);
    virtual bool GetStruct(int index, xrlStruct* value);
    virtual xrlStruct* GetStructPtr(int index);
    virtual bool AddArray(const xrlArray& value);
    virtual bool GetArray(int index, xrlArray* value);
    virtual xrlArray* GetArrayPtr(int index);
    // Takes ownership when it accepts the element; the caller keeps it
    // otherwise.
    virtual bool AddElement(xrlType* element);
    virtual xrlType* GetElement(int index) const;
    virtual bool SetSpecification(xrlArray* specification);
    virtual xrlArray* GetSpecification() const { return specification; }
    virtual void SetCapacity(int capacity);
    // Appends copies of the other's elements (with this array's kind
    // checks); false at the first element refused.
    bool AppendCopiesOf(const xrlArray& other);

private:
    // Adds a new value of the kind after the setter stored the datum.
    template <class Setter>
    bool AddNew(XRL_TYPE kind, Setter set);

    // Whether a double may go to the packed form.
    bool CanPackDouble() const;
    // Turns packed doubles into value objects.
    void Unpack() const;
    // Calls f(xrlType&) for each element in order (a packed double as
    // a transient value); stops at the first false.
    template <class F>
    bool ForEachElement(F f) const {
        if (!packed) {
            for (const auto& element : elements) {
                if (!f(*element)) return false;
            }
            return true;
        }
        xrlType value(XRL_TYPE_DOUBLE);
        for (double number : packedDoubles) {
            value.SetDouble(number);
            if (!f(value)) return false;
        }
        return true;
    }

    bool ok = true;
    XRL_TYPE arrayType = XRL_TYPE_NIL;
    bool paramsFormatting = false;
    mutable std::vector<std::unique_ptr<xrlType>> elements;
    mutable bool packed = false;
    mutable std::vector<double> packedDoubles;
    xrlArray* specification = nullptr;  // not owned
};
