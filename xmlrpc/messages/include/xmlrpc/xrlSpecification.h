// Library specifications: one library (xrlSpecification), its methods
// (xrlMethodSpecification), its fault codes (xrlMethodFaultResponsesSpecification)
// and four-part versions (xrlVersionInfo).
//
// A specification is read from XML (a file, a stream or a text) through
// foundation's XML tree, then only queried; several threads may read it at
// once, but loading must not overlap with readers. Element names are found
// without regard to case; the root's name is not examined; comments are
// ignored.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <wx/string.h>

class XMLDocument;
class XMLSection;
class wxInputStream;
class xrlMethodCall;
class xrlMethodResponse;
class xrlMethodFaultResponsesSpecification;

class xrlVersionInfo {
public:
    xrlVersionInfo() = default;
    xrlVersionInfo(unsigned long major, unsigned long minor, unsigned long revision, unsigned long patch);
    explicit xrlVersionInfo(const wxString& text);
    virtual ~xrlVersionInfo() = default;

    virtual bool operator==(const xrlVersionInfo& other) const;
    virtual bool operator!=(const xrlVersionInfo& other) const { return !(*this == other); }
    virtual bool operator>(const xrlVersionInfo& other) const;
    virtual bool operator>=(const xrlVersionInfo& other) const { return !(*this < other); }
    virtual bool operator<(const xrlVersionInfo& other) const;
    virtual bool operator<=(const xrlVersionInfo& other) const { return !(*this > other); }
    // "%lu.%lu.%lu" when shortFormIfNoPatch and the patch is 0, else four parts.
    virtual const wxString& GetVersion(bool shortFormIfNoPatch);
    // Up to four parts split at "."; false when a part is not a number.
    virtual bool SetVersion(const wxString& text);
    virtual unsigned long GetMajorVersion() const { return major; }
    virtual void SetMajorVersion(unsigned long v) { major = (uint32_t)v; }
    virtual unsigned long GetMinorVersion() const { return minor; }
    virtual void SetMinorVersion(unsigned long v) { minor = (uint32_t)v; }
    virtual unsigned long GetRevision() const { return revision; }
    virtual void SetRevision(unsigned long v) { revision = (uint32_t)v; }
    virtual unsigned long GetPatch() const { return patch; }
    virtual void SetPatchVersion(unsigned long v) { patch = (uint32_t)v; }
    virtual void InitializeMembers();

    // From a version element (major, minor, revision required; patch
    // optional); null when a required part is missing.
    static xrlVersionInfo* XmlToVersionInfo(XMLSection* element);

private:
    uint32_t major = 0, minor = 0, revision = 0, patch = 0;
    wxString text;
};

class xrlMethodFaultResponsesSpecification {
public:
    explicit xrlMethodFaultResponsesSpecification(XMLSection* element);
    virtual ~xrlMethodFaultResponsesSpecification() = default;
    virtual bool IsOk() const { return ok; }
    virtual int GetFaultCount() const { return (int)faults.size(); }
    virtual bool FaultExists(int code) const { return faults.count(code) != 0; }
    virtual wxString GetFaultString(int code) const;
    virtual bool ParseSpecification(XMLSection* element);
    virtual bool ParseFaultResponse(XMLSection* element);

private:
    bool ok = false;
    std::map<int, wxString> faults;
};

class xrlMethodSpecification {
public:
    xrlMethodSpecification(XMLSection* element, xrlMethodFaultResponsesSpecification* faults);
    virtual ~xrlMethodSpecification();
    xrlMethodSpecification(const xrlMethodSpecification&) = delete;
    xrlMethodSpecification& operator=(const xrlMethodSpecification&) = delete;

    virtual bool IsOk() const { return ok; }
    virtual wxString GetMethodName() const;
    virtual wxString GetMethodDescription() const { return description; }
    virtual uint64_t GetMethodId() const;
    virtual xrlMethodCall* GetMethodCallSpecification() const { return callTemplate; }
    virtual xrlMethodResponse* GetMethodResponseSpecification() const { return responseTemplate; }
    virtual xrlMethodFaultResponsesSpecification* GetMethodFaultResponsesSpecification() const { return faults; }
    // The most characters a string value of a call may hold, from the
    // attribute maxStringLength of <methodCall>; 0 without one (strings are
    // then bounded by the message size). The message readers refuse a call
    // with a longer string before its text is converted.
    uint64_t GetMaxStringLength() const { return maxStringLength; }
    // A <method> element holding the call and response templates; null when
    // a template is missing or does not write.
    virtual XMLSection* ToXML(XMLSection* parent);
    virtual void InitializeMembers();
    virtual bool ParseMethod(XMLSection* element);
    // The first child element named so (any case); the first child element
    // at all for an empty name.
    virtual XMLSection* GetChild(XMLSection* element, const wxString& name);

private:
    bool ok = false;
    wxString description = L"method has no description";
    xrlMethodCall* callTemplate = nullptr;
    xrlMethodResponse* responseTemplate = nullptr;
    xrlMethodFaultResponsesSpecification* faults = nullptr;  // the library's, not owned
    uint64_t maxStringLength = 0;
};

class xrlSpecification {
public:
    xrlSpecification();
    // Loads the file at the path.
    explicit xrlSpecification(const wxString& path);
    // Reads the stream (LoadFromStream).
    explicit xrlSpecification(wxInputStream& stream);
    virtual ~xrlSpecification();
    xrlSpecification(const xrlSpecification&) = delete;
    xrlSpecification& operator=(const xrlSpecification&) = delete;

    virtual bool IsOk() const { return ok; }
    virtual bool LoadFromFile(const wxString& path);
    virtual bool LoadFromStream(wxInputStream& stream);
    virtual bool LoadFromString(const wxString& text);
    // The document as loaded (without comments), indented.
    virtual bool SaveToString(wxString* text);
    virtual wxString GetName() const { return name; }
    virtual wxString GetDescription() const { return description; }
    virtual wxString GetInterfaceVersionAsString();
    virtual xrlVersionInfo* GetInterfaceVersion() const { return interfaceVersion.get(); }
    virtual wxString GetImplementationVersionAsString();
    virtual xrlVersionInfo* GetImplementationVersion() const { return implementationVersion.get(); }
    virtual const std::vector<wxString>& GetMethodNames() const { return methodNames; }
    virtual int GetMethodCount() const { return (int)methodNames.size(); }
    virtual xrlMethodSpecification* GetMethodSpecification(uint64_t methodId) const;
    virtual xrlMethodSpecification* GetMethodSpecification(const wxString& methodName) const;
    virtual void InitializeMembers();
    virtual void ClearMembers();

    // Set by the library loader when it owns the specification.
    bool ownedByLoader = false;

protected:
    virtual bool Parse(XMLDocument* document);
    virtual bool ParseMethods(XMLSection* methodsElement);
    bool LoadText(const wchar_t* text);

private:
    std::unique_ptr<XMLDocument> document;
    wxString name;
    wxString description;
    std::unique_ptr<xrlVersionInfo> interfaceVersion;
    std::unique_ptr<xrlVersionInfo> implementationVersion;
    std::unique_ptr<xrlMethodFaultResponsesSpecification> faultResponses;
    bool ok = false;
    std::map<uint64_t, std::unique_ptr<xrlMethodSpecification>> methods;
    std::vector<wxString> methodNames;
};
