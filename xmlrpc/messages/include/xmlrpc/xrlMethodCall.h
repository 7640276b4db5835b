// Method calls and responses. A message is its single value (xrlType): a
// call's parameter (or its parameter list read as an array) and a
// response's result. Every message is measured against a specification
// message (the templates of a method specification), which it points to and
// which outlives it. One thread at a time per message; specification
// messages are only read.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "xmlrpc/xrlFaults.h"
#include "xmlrpc/xrlType.h"

class xrlMethod;
class xrlMethodResponse;
class xrlMethodSpecification;
class xrlMethodFaultResponsesSpecification;

class xrlMethodCall : public xrlType {
public:
    // A call for the method its specification call describes.
    explicit xrlMethodCall(xrlMethodCall* callSpecification);
    // A specification call parsed from a <methodCall> element.
    xrlMethodCall(XMLSection* node, xrlMethodSpecification* methodSpecification);
    ~xrlMethodCall() override;

    // The whole message as compact text; the declaration first when asked.
    bool ToXMLString(wxString& out, bool withDeclaration) override;
    // The same as UTF-8 bytes, what goes on the wire.
    void ToXmlBytes(std::string& out, bool withDeclaration);
    // Reads the element after the method name (null: no <params>).
    bool FromXML(XMLEntity* node) override;
    bool FromInputStream(wxDataInputStream* data, wxInputStream* stream) override;
    void InitializeMembers() override;

    virtual wxString GetMethodName() const { return methodName; }
    virtual uint64_t GetMethodId() const { return methodId; }
    virtual xrlMethodSpecification* GetMethodSpecification() const { return methodSpecification; }
    virtual xrlMethodCall* GetMethodCallSpecification() const { return callSpecification; }
    virtual xrlMethodResponse* GetMethodResponseSpecification() const;
    virtual bool IsComplete();
    virtual XMLSection* ToXML(XMLSection* parent);
    // Method id and value in the binary form.
    virtual bool ToOutputStream(wxOutputStream* stream);
    virtual bool IsOk() const { return ok; }
    virtual bool SetTypeSpecifications();
    virtual bool ParseSpecification(XMLSection* node);

    using xrlType::FromInputStream;
    using xrlType::ToOutputStream;
    using xrlType::ToXML;
    using xrlType::ToXMLString;

private:
    wxString methodName;
    uint64_t methodId = 0;
    xrlMethodCall* callSpecification = nullptr;           // not owned
    xrlMethodSpecification* methodSpecification = nullptr;  // not owned
    bool ok = false;
};

class xrlMethodResponse : public xrlType {
public:
    explicit xrlMethodResponse(xrlMethodResponse* responseSpecification);
    xrlMethodResponse(xrlMethodResponse* responseSpecification, xrlMethod* method);
    // A specification response parsed from a <methodResponse> element.
    xrlMethodResponse(XMLSection* node, xrlMethodSpecification* methodSpecification);
    // A response that is only a fault.
    explicit xrlMethodResponse(XRL_FAULT fault);
    ~xrlMethodResponse() override;

    void ClearData() override;
    // Reads the first child of <methodResponse>: a fault or <params>.
    bool FromXML(XMLEntity* node) override;
    bool FromInputStream(wxDataInputStream* data, wxInputStream* stream) override;
    void InitializeMembers() override;

    virtual wxString GetMethodName() const { return methodName; }
    virtual uint64_t GetMethodId() const { return methodId; }
    virtual bool IsComplete();
    virtual void ClearFault();
    virtual xrlMethodSpecification* GetMethodSpecification() const { return methodSpecification; }
    virtual xrlMethodResponse* GetMethodResponseSpecification() const { return responseSpecification; }
    virtual xrlMethodFaultResponsesSpecification* GetMethodFaultResponsesSpecification() const;
    virtual bool SetFaultCode(int code);
    virtual bool SetCustomFault(int code, const char* text);
    virtual bool SetCustomFault(int code, const wxString& text);
    virtual int GetFaultCode() const { return faultCode; }
    virtual wxString GetFaultString() const;
    virtual bool IsFault() const { return !valid; }
    virtual bool IsCustomFault() const { return !valid && !faultString.empty(); }
    virtual bool IsValid() const { return valid; }
    virtual XMLSection* ToXML(XMLSection* parent);
    // The whole message as compact text with the declaration; valid until the
    // next call or the response's end.
    virtual const wxString& ToXMLString();
    // The same as UTF-8 bytes, what goes on the wire.
    void ToXmlBytes(std::string& out);
    virtual bool ToOutputStream(wxOutputStream* stream);
    virtual xrlMethod* GetMethodRef() const { return methodRef; }
    virtual bool IsOk() const { return ok; }
    virtual void ConstructMembers(xrlMethodResponse* responseSpecification);
    virtual bool SetTypeSpecifications();
    virtual bool ParseSpecification(XMLSection* node);

    using xrlType::FromInputStream;
    using xrlType::ToOutputStream;
    using xrlType::ToXML;
    using xrlType::ToXMLString;

private:
    void ClearMessageFields();

    static const xrlFaults faults;  // the system fault table, read-only
    xrlMethodSpecification* methodSpecification = nullptr;  // not owned
    xrlMethodResponse* responseSpecification = nullptr;     // not owned
    bool ok = false;
    bool valid = false;
    int faultCode = 0;
    wxString faultString;
    wxString methodName;
    uint64_t methodId = 0;
    xrlMethod* methodRef = nullptr;  // not owned
    wxString xmlText;
};
