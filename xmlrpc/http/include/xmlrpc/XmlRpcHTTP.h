// One HTTP message, request or response, as the XML-RPC server and client
// exchange them: request methods by name, the statuses "200 OK", "400 Bad
// Request", "413 Content Too Large" and "503 Service Unavailable", headers by name (compared without regard to case, kept in that
// order, one value per name), a body held as UTF-8 bytes or named by a file.
//
// Heads and bodies travel as UTF-8 and Content-Length counts bytes. A body
// stays in its bytes; it becomes wide text only when GetBodyPtr asks for it. Loading
// is bounded: the head may hold at most a number of bytes and header lines,
// and a body at most the message-size limit, checked before it is read. One
// object belongs to one thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <wx/string.h>

#include "xmlrpc/XRLFunctions.h"

class wxInputStream;
class wxOutputStream;

enum HTTP_REQUEST_METHOD {
    HTTP_METHOD_NONE = 0,
    HTTP_METHOD_HEAD = 1,
    HTTP_METHOD_GET = 2,
    HTTP_METHOD_POST = 3,
    HTTP_METHOD_PUT = 4,
    HTTP_METHOD_DELETE = 5,
    HTTP_METHOD_TRACE = 6,
    HTTP_METHOD_OPTIONS = 7,
    HTTP_METHOD_CONNECT = 8,
    HTTP_METHOD_PATCH = 9,
};

enum HTTP_RESPONSE_STATUSCODE {
    HTTP_STATUS_NONE = 0,
    HTTP_STATUS_OK = 1,           // "200 OK"
    HTTP_STATUS_BAD_REQUEST = 2,  // "400 Bad Request"
    HTTP_STATUS_CONTENT_TOO_LARGE = 3,    // "413 Content Too Large"
    HTTP_STATUS_SERVICE_UNAVAILABLE = 4,  // "503 Service Unavailable"
};

class XmlRpcHTTP {
public:
    XmlRpcHTTP();
    // A message loaded at once from the stream (Load), its body too when
    // asked.
    XmlRpcHTTP(wxInputStream* stream, bool readBody);
    virtual ~XmlRpcHTTP();

    // Reads one message from the stream; the body too when asked.
    virtual bool Load(wxInputStream* stream, bool readBody);
    // The two halves of Load: the head (request or status line and headers),
    // then the body of Content-Length bytes (nothing when there is none).
    // A body above the message-size limit is not read: LoadBody fails and
    // BodyTooLarge tells it apart from a broken message.
    bool LoadHead(wxInputStream* stream);
    bool LoadBody(wxInputStream* stream);
    bool BodyTooLarge() const { return bodyTooLarge; }
    virtual bool SetTypeFromString(const wxString& line);
    virtual bool SetMethodRequest(const wxString& line);
    // A request of that method for that target, stored without any check.
    virtual void SetMethodRequest(HTTP_REQUEST_METHOD method, const wxString& requestUri);
    virtual bool SetResponse(const wxString& line);
    virtual bool SetHeader(const wxString& line);
    virtual bool SetHeader(const wxString& name, const wxString& value);
    // The value of a header (any case); false when it is not there.
    virtual bool GetHeader(const wxString& name, wxString* value) const;
    virtual HTTP_REQUEST_METHOD GetMethodRequest(wxString* text = nullptr) const;
    virtual bool GetMethodRequestQueryString(const wxString& key, wxString* value) const;
    // The body as text, up to its first NUL (converted on first use).
    virtual wxString* GetBodyPtr();
    // The body's bytes as read or set.
    const std::string& GetBodyBytes() const { return bodyBytes; }
    virtual uint64_t GetContentLength() const { return contentLength; }
    virtual void SetBody(const wxString& text);
    // The body from bytes: a text of `count` bytes (it ends at a zero byte
    // within them); Content-Length states the bytes held.
    virtual void SetBody(const char* bytes, unsigned count);
    void SetBodyBytes(std::string bytes);
    // Frees the body of a message that has been read; the head (with its
    // Content-Length) stays.
    void DropBody();
    virtual void SetBodyFromFile(const wxString& path, uint64_t size);
    virtual void SetContentLength();
    virtual bool BuildResponse(HTTP_RESPONSE_STATUSCODE status, const wxString& text);
    virtual bool BuildPostRequest(const wxString& text, const wxString& target);
    // The same with the body as UTF-8 bytes.
    bool BuildPostRequest(std::string text, const wxString& target);
    virtual bool HeaderToString(wxString* text) const;
    virtual bool ToString(wxString* text, bool withBody);
    virtual bool ToOutputStream(wxOutputStream* stream);
    virtual void InitializeMembers();

    bool IsRequest() const { return isRequest; }
    HTTP_RESPONSE_STATUSCODE GetResponseStatusCode() const { return statusCode; }
    // Makes the message a response with that status.
    void SetResponseStatusCode(HTTP_RESPONSE_STATUSCODE status) {
        isRequest = false;
        statusCode = status;
    }
    wxString GetResponseVersion() const { return responseVersion; }
    // A read reply's status as its status line gives it, after the version
    // ("500 Internal Server Error"); empty for a request.
    const wxString& GetResponseStatusText() const { return responseStatusText; }
    // Whether the peer keeps the connection after this message: the
    // Connection header when present, else the HTTP version (1.1 keeps,
    // 1.0 closes).
    bool KeepsConnection() const;

    static HTTP_REQUEST_METHOD RequestMethodFromString(const wxString& word);
    static const wchar_t* RequestMethodToString(HTTP_REQUEST_METHOD method);
    // "Sun, 06 Nov 1994 08:49:37 GMT" for a time in seconds since 1970.
    static wxString HttpDate(int64_t secondsSince1970);

    // Limits of Load: head bytes, header lines; the body limit is the
    // library's message-size limit.
    void SetHeadLimits(size_t maxHeadBytes, size_t maxHeaderLines) {
        maxHead = maxHeadBytes;
        maxHeaders = maxHeaderLines;
    }

private:
    struct NoCaseLess {
        bool operator()(const wxString& a, const wxString& b) const { return XRLFunctions::CompareNoCase(a, b) < 0; }
    };

    bool isRequest = true;
    HTTP_REQUEST_METHOD requestMethod = HTTP_METHOD_NONE;
    wxString methodRequest;
    wxString responseVersion;
    wxString responseStatusText;
    HTTP_RESPONSE_STATUSCODE statusCode = HTTP_STATUS_NONE;
    std::map<wxString, wxString, NoCaseLess> headers;
    std::string bodyBytes;  // UTF-8, or the path of a file body
    wxString body;          // the text of bodyBytes once asked for
    bool bodyConverted = false;
    uint64_t contentLength = 0;
    bool bodyIsFile = false;
    bool bodyTooLarge = false;
    size_t maxHead = 16 * 1024;
    size_t maxHeaders = 100;
};
