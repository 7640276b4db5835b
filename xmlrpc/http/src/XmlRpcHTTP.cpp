// HTTP messages: loading with limits, building and writing.
#include "xmlrpc/XmlRpcHTTP.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <wx/stream.h>

#include "platform/format.h"
#include "platform/files.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/detail/StreamForm.h"

using XRLFunctions::ToUtf8;
using XRLFunctions::ToFileName;
using XRLFunctions::xrlLog;

namespace {

// The status codes by HTTP_RESPONSE_STATUSCODE, with their lines.
const struct {
    // The position in this table is the HTTP_RESPONSE_STATUSCODE value, so a new status needs the
    // same place in both. SetResponse searches by code to find the position, ToString takes the
    // line at the position.
    int code;
    const wchar_t* line;
} kStatuses[] = {{0, L""},
                 {200, L"HTTP/1.1 200 OK\r\n"},
                 {400, L"HTTP/1.1 400 Bad Request\r\n"},
                 {413, L"HTTP/1.1 413 Content Too Large\r\n"},
                 {503, L"HTTP/1.1 503 Service Unavailable\r\n"}};

// Indexed by HTTP_REQUEST_METHOD. A method added here must also raise the bound of 10 in the two
// conversion functions below.
const wchar_t* const kMethods[] = {L"", L"HEAD", L"GET", L"POST", L"PUT", L"DELETE", L"TRACE", L"OPTIONS", L"CONNECT",
                                   L"PATCH"};


// Bodies up to this size are written together with their head.
constexpr size_t kJoinedBodyBytes = 64 * 1024;

// A decimal number that may be surrounded by blanks; false otherwise.
bool ParseLength(const wxString& text, uint64_t* value) {
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty()) return false;
    uint64_t v = 0;
    for (wxString::const_iterator it = trimmed.begin(); it != trimmed.end(); ++it) {
        wchar_t c = *it;
        // Checked before the multiplication, so v * 10 + 9 cannot wrap around. The bound is
        // slightly strict: 18446744073709551615, the largest 64-bit value, is refused. On failure
        // *value is left untouched.
        if (c < L'0' || c > L'9' || v > (UINT64_MAX - 9) / 10) return false;
        v = v * 10 + (unsigned)(c - L'0');
    }
    *value = v;
    return true;
}

}  // namespace

XmlRpcHTTP::XmlRpcHTTP() { InitializeMembers(); }

// The result of Load is not kept; a caller that must know whether loading worked uses the default
// constructor and calls Load itself.
XmlRpcHTTP::XmlRpcHTTP(wxInputStream* stream, bool readBody) : XmlRpcHTTP() { Load(stream, readBody); }

XmlRpcHTTP::~XmlRpcHTTP() { InitializeMembers(); }

// Clears the message but not the limits of SetHeadLimits, which stay in force when the object is
// used again. Called from the constructor or destructor, this version runs even if a derived class
// overrides it.
void XmlRpcHTTP::InitializeMembers() {
    isRequest = true;
    requestMethod = HTTP_METHOD_NONE;
    methodRequest.clear();
    responseVersion.clear();
    responseStatusText.clear();
    statusCode = HTTP_STATUS_NONE;
    headers.clear();
    bodyBytes.clear();
    body.clear();
    bodyConverted = false;
    contentLength = 0;
    bodyIsFile = false;
    bodyTooLarge = false;
}

HTTP_REQUEST_METHOD XmlRpcHTTP::RequestMethodFromString(const wxString& word) {
    for (int i = 1; i < 10; ++i) {
        if (XRLFunctions::EqualsNoCase(word, kMethods[i])) return (HTTP_REQUEST_METHOD)i;
    }
    return HTTP_METHOD_NONE;
}

const wchar_t* XmlRpcHTTP::RequestMethodToString(HTTP_REQUEST_METHOD method) {
    return (method > 0 && method < 10) ? kMethods[method] : L"";
}

wxString XmlRpcHTTP::HttpDate(int64_t seconds) {
    // Fixed English names, since an HTTP date must not follow the locale. They are indexed by
    // tm_wday (0 is Sunday) and tm_mon (0 is January).
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    time_t t = (time_t)seconds;
    std::tm tm{};
    gmtime_r(&t, &tm);
    return wxString(platform::FormatW(L"%S, %02d %S %04d %02d:%02d:%02d GMT", days[tm.tm_wday], tm.tm_mday,
                                      months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec));
}

bool XmlRpcHTTP::SetTypeFromString(const wxString& line) {
    // A status line starts with its version and a request line with its method, so the first four
    // characters decide which parser gets the line.
    if (line.length() >= 4 && XRLFunctions::EqualsNoCase(line.substr(0, 4), L"HTTP")) return SetResponse(line);
    return SetMethodRequest(line);
}

bool XmlRpcHTTP::SetMethodRequest(const wxString& line) {
    size_t blank = line.find(L' ');
    wxString word = line.substr(0, blank);
    HTTP_REQUEST_METHOD method = RequestMethodFromString(word);
    if (method == HTTP_METHOD_NONE) {
        xrlLog(XRL_LOG_ERROR, L"XmlRpcHTTP::SetMethodRequest invalid method!");
        return false;
    }
    // Target and version stay together: "POST /RPC2 HTTP/1.0" stores "/RPC2 HTTP/1.0" in
    // methodRequest. GetMethodRequestQueryString and KeepsConnection split it later. Nothing is
    // stored until both checks have passed, so a refused line leaves the message unchanged.
    wxString rest = blank == wxString::npos ? wxString() : line.substr(blank + 1);
    if (rest.empty()) {
        xrlLog(XRL_LOG_ERROR, L"XmlRpcHTTP::SetMethodRequest no methodRequest data!");
        return false;
    }
    isRequest = true;
    requestMethod = method;
    methodRequest = rest;
    return true;
}

void XmlRpcHTTP::SetMethodRequest(HTTP_REQUEST_METHOD method, const wxString& requestUri) {
    isRequest = true;
    requestMethod = method;
    methodRequest = requestUri;
}

bool XmlRpcHTTP::SetResponse(const wxString& line) {
    size_t blank = line.find(L' ');
    if (blank == wxString::npos) return false;
    wxString version = line.substr(0, blank);
    // For "HTTP/1.1 404 Not Found" the version is "HTTP/1.1", rest is "404 Not Found" and code is
    // "404".
    wxString rest = line.substr(blank + 1);
    wxString code = rest.substr(0, rest.find(L' '));
    if (version.empty() || code.empty() || version.length() < 4 || !XRLFunctions::EqualsNoCase(version.substr(0, 4), L"HTTP")) {
        return false;
    }
    uint64_t number = 0;
    if (!ParseLength(code, &number)) return false;
    isRequest = false;
    responseVersion = version;
    responseStatusText = rest;
    responseStatusText.Trim();
    // A valid number missing from kStatuses, such as 404, still succeeds: the status stays
    // HTTP_STATUS_NONE and callers find the details in responseStatusText.
    statusCode = HTTP_STATUS_NONE;
    for (size_t i = 1; i < std::size(kStatuses); ++i) {
        if ((uint64_t)kStatuses[i].code == number) statusCode = (HTTP_RESPONSE_STATUSCODE)i;
    }
    return true;
}

bool XmlRpcHTTP::SetHeader(const wxString& line) {
    size_t colon = line.find(L':');
    // Splits at the first colon only, so a value such as "localhost:8080" keeps its own.
    if (colon == wxString::npos || colon == 0) return false;
    wxString value = line.substr(colon + 1);
    value.Trim(false);
    if (value.empty()) return false;
    return SetHeader(line.substr(0, colon), value);
}

bool XmlRpcHTTP::SetHeader(const wxString& name, const wxString& value) {
    // A repeated name replaces the earlier value, but the map keeps the spelling of the name it
    // was first given, and that one is written out.
    headers[name] = value;
    return true;
}

bool XmlRpcHTTP::GetHeader(const wxString& name, wxString* value) const {
    auto it = headers.find(name);
    if (it == headers.end()) return false;
    if (value) *value = it->second;
    return true;
}

HTTP_REQUEST_METHOD XmlRpcHTTP::GetMethodRequest(wxString* text) const {
    if (text) *text = methodRequest;
    return requestMethod;
}

bool XmlRpcHTTP::GetMethodRequestQueryString(const wxString& key, wxString* value) const {
    if (methodRequest.empty()) return false;
    // Cuts off the version first, or it would end up in the last value: "/a?x=1 HTTP/1.0" gives
    // the target "/a?x=1" and the query "x=1".
    wxString target = methodRequest.substr(0, methodRequest.find(L' '));
    size_t question = target.find(L'?');
    if (question == wxString::npos) return false;
    return XRLFunctions::GetValueFromQueryString(target.substr(question + 1), key, value);
}

wxString* XmlRpcHTTP::GetBodyPtr() {
    if (!bodyConverted) {
        // Passing c_str() ends the text at the first NUL. For a file body the text is the path,
        // not the contents of the file.
        body = bodyIsFile ? wxString(platform::Utf8ToWide(bodyBytes))
                          : wxString(platform::Utf8ToWide(std::string_view(bodyBytes.c_str())));
        bodyConverted = true;
    }
    // Points at the member, so the next change of the body changes or empties what the caller
    // sees. Edits made through it do not reach bodyBytes, which is what gets sent.
    return &body;
}

void XmlRpcHTTP::SetBody(const wxString& text) {
    SetBodyBytes(platform::WideToUtf8(std::wstring_view(text.wc_str(), text.length())));
}

void XmlRpcHTTP::SetBody(const char* bytes, unsigned count) {
    // strnlen stays within count, so the bytes need no terminating zero; a null pointer gives an
    // empty body.
    SetBodyBytes(bytes ? std::string(bytes, strnlen(bytes, count)) : std::string());
}

// The cached text must be dropped with the old bytes, or GetBodyPtr would go on returning the
// previous body.
void XmlRpcHTTP::SetBodyBytes(std::string bytes) {
    bodyBytes = std::move(bytes);
    body.clear();
    bodyConverted = false;
    bodyIsFile = false;
    SetContentLength();
}

void XmlRpcHTTP::DropBody() {
    // Swapping with an empty string gives the memory back, where clear() could keep the capacity.
    std::string().swap(bodyBytes);
    wxString().swap(body);
    bodyConverted = false;
}

void XmlRpcHTTP::SetBodyFromFile(const wxString& path, uint64_t size) {
    bodyBytes = ToFileName(path);
    body.clear();
    bodyConverted = false;
    bodyIsFile = true;
    // The size is taken from the caller and not measured, so it must match the file when the
    // message is sent.
    contentLength = size;
    SetContentLength();
}

void XmlRpcHTTP::SetContentLength() {
    // Bytes are counted, not characters: a body of one "é" has length 2 in UTF-8. A file body
    // keeps the size it was given.
    if (!bodyIsFile) contentLength = bodyBytes.size();
    headers[L"Content-Length"] = wxString(platform::FormatW(L"%llu", (unsigned long long)contentLength));
}

bool XmlRpcHTTP::BuildResponse(HTTP_RESPONSE_STATUSCODE status, const wxString& text) {
    isRequest = false;
    statusCode = status;
    // Headers set earlier under other names survive, while these are overwritten. A caller that
    // wants another Content-Type must set it after this call.
    SetHeader(L"Connection", L"Keep-Alive");
    SetHeader(L"Server", L"XMLRPC Library Server/1.0");
    SetHeader(L"Date", HttpDate((int64_t)time(nullptr)));
    SetHeader(L"Content-Type", L"text/html");
    if (!text.empty()) {
        SetBody(text);
    } else {
        bodyBytes.clear();
        body.clear();
        bodyConverted = false;
        bodyIsFile = false;
        contentLength = 0;
    }
    SetContentLength();
    return true;
}

bool XmlRpcHTTP::BuildPostRequest(const wxString& text, const wxString& target) {
    return BuildPostRequest(platform::WideToUtf8(std::wstring_view(text.wc_str(), text.length())), target);
}

bool XmlRpcHTTP::BuildPostRequest(std::string text, const wxString& target) {
    isRequest = true;
    requestMethod = HTTP_METHOD_POST;
    // The target is given without a version. Since HTTP/1.0 closes by default, the Connection
    // header below is what asks the peer to keep the connection.
    methodRequest = target + L" HTTP/1.0";
    SetHeader(L"User-Agent", L"XMLRPC CLIENT/1.0");
    const std::string host = platform::MachineName();
    if (!host.empty()) SetHeader(L"Host", wxString(platform::Utf8ToWide(host)));
    SetHeader(L"Content-Type", L"text/xml");
    SetHeader(L"Connection", L"Keep-Alive");
    if (!text.empty()) SetBodyBytes(std::move(text));
    SetContentLength();
    return true;
}

bool XmlRpcHTTP::HeaderToString(wxString* text) const {
    if (!text) return false;
    text->clear();
    for (const auto& [name, value] : headers) {
        *text += name;
        *text += L": ";
        *text += value;
        *text += L"\r\n";
    }
    return true;
}

bool XmlRpcHTTP::ToString(wxString* text, bool withBody) {
    if (!text) return false;
    text->clear();
    // Refreshes the length of a response from the body now held, so even turning it into text can
    // change contentLength and its header.
    if (!isRequest) SetContentLength();
    if (isRequest) {
        if (requestMethod == HTTP_METHOD_NONE || methodRequest.empty()) return false;
        *text += RequestMethodToString(requestMethod);
        *text += L" ";
        *text += methodRequest;
        *text += L"\r\n";
    } else {
        // A response whose status has no line in kStatuses cannot be written; the text is still
        // empty at this point.
        if (statusCode <= HTTP_STATUS_NONE || (size_t)statusCode >= std::size(kStatuses)) return false;
        *text += kStatuses[statusCode].line;
    }
    wxString head;
    HeaderToString(&head);
    *text += head;
    *text += L"\r\n";
    if (withBody) {
        // Text for a file body shows a label and the path, so it is for display only.
        // ToOutputStream asks for the head alone and sends the contents itself.
        if (bodyIsFile) {
            *text += L"Body is a file with filename : ";
        }
        *text += *GetBodyPtr();
    }
    return true;
}

bool XmlRpcHTTP::ToOutputStream(wxOutputStream* stream) {
    if (!stream) return false;
    // Content-Length always states the bytes that follow the head.
    SetContentLength();
    wxString head;
    if (!ToString(&head, false)) return false;
    std::string bytes = ToUtf8(head);
    // A small body goes out with its head in one write (one packet, one
    // call); a large one is not copied for it.
    if (!bodyIsFile && bodyBytes.size() <= kJoinedBodyBytes) {
        // A body of exactly 65536 bytes still takes this path; one byte more and head and body are
        // written separately.
        bytes += bodyBytes;
        return xrl_stream::WriteBytes(stream, bytes.data(), bytes.size());
    }
    if (!xrl_stream::WriteBytes(stream, bytes.data(), bytes.size())) return false;
    if (bodyIsFile) {
        FILE* file = std::fopen(bodyBytes.c_str(), "rb");
        if (!file) return true;
        char buffer[65536];
        size_t n;
        bool ok = true;
        while (ok && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) ok = xrl_stream::WriteBytes(stream, buffer, n);
        std::fclose(file);
        return ok;
    }
    return xrl_stream::WriteBytes(stream, bodyBytes.data(), bodyBytes.size());
}

bool XmlRpcHTTP::KeepsConnection() const {
    wxString connection;
    // An explicit close or keep-alive wins over the version. Other values of the header decide
    // nothing and fall through to the version below.
    if (GetHeader(L"Connection", &connection)) {
        if (XRLFunctions::EqualsNoCase(connection, L"close")) return false;
        if (XRLFunctions::EqualsNoCase(connection, L"keep-alive")) return true;
    }
    wxString version = isRequest ? methodRequest.AfterLast(L' ') : responseVersion;
    return !XRLFunctions::EqualsNoCase(version, L"HTTP/1.0");
}

bool XmlRpcHTTP::Load(wxInputStream* stream, bool readBody) {
    if (!stream) {
        xrlLog(XRL_LOG_ERROR, L"XmlRpcHTTP::Load() - inputStream == NULL");
        return false;
    }
    // The head comes first because it sets the contentLength that LoadBody reads by. Neither half
    // clears the headers of an earlier message, so call InitializeMembers before loading into a
    // used object.
    return LoadHead(stream) && (!readBody || LoadBody(stream));
}

bool XmlRpcHTTP::LoadHead(wxInputStream* stream) {
    if (!stream) return false;
    std::string head;
    std::string run;  // the last run of CR and LF
    for (;;) {
        char c;
        // One byte at a time, so that nothing after the blank line is taken from the stream; those
        // bytes belong to the body.
        stream->Read(&c, 1);
        if (stream->LastRead() != 1) {
            if (head.empty()) {
                xrlLog(300, L"XmlRpcHTTP::Load --> no bytes could be read. Is the socket still open.");
                return false;
            }
            // A stream that ends after some bytes also ends the head, and what has arrived is
            // parsed as it stands.
            break;
        }
        if (c == '\0') {
            // A head never holds a NUL byte; one would cut the line it is in
            // short when the message is written again.
            xrlLog(XRL_LOG_ERROR, L"XmlRpcHTTP::Load --> the head holds a NUL byte");
            return false;
        }
        head += c;
        // The line ends count too: with the default limit a head of 16384 bytes passes and the
        // next byte fails. Checking inside the loop keeps an endless head from filling memory.
        if (head.size() > maxHead) {
            xrlLog(XRL_LOG_ERROR, L"XmlRpcHTTP::Load --> the head is longer than %u bytes", (unsigned)maxHead);
            return false;
        }
        if (c == '\r' || c == '\n') {
            run += c;
        } else {
            run.clear();
        }
        // The run holds only line-end characters since the last other byte, so a single "\r\n"
        // between two headers does not match.
        if (run == "\n\n" || run == "\r\r" || run == "\r\n\r\n") break;
    }
    std::wstring text = platform::Utf8ToWide(head);
    // A head whose bytes are not UTF-8 is refused: each such byte would be
    // written again as a three-byte replacement character, so the message
    // would change and might no longer fit maxHead.
    if (platform::WideToUtf8(text) != head) {
        xrlLog(XRL_LOG_ERROR, L"XmlRpcHTTP::Load --> the head is not UTF-8");
        return false;
    }
    std::vector<wxString> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The end of the text counts as a line end, so a last line without one is kept. In
        // "A\r\nB" the LF finds i equal to start and adds no empty line between "A" and "B".
        if (i == text.size() || text[i] == L'\r' || text[i] == L'\n') {
            if (i > start) lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The extra one is the request or status line: with a limit of 100, 101 lines are allowed.
    if (lines.size() > maxHeaders + 1) {
        xrlLog(XRL_LOG_ERROR, L"XmlRpcHTTP::Load --> more than %u header lines", (unsigned)maxHeaders);
        return false;
    }
    if (!lines.empty() && !SetTypeFromString(lines[0])) {
        xrlLog(300, L"XmlRpcHTTP::Load --> Loading HTTP from stream, not a request or response.");
        return false;
    }
    // The result is ignored, so a line without a colon or without a value is skipped and the rest
    // of the head still loads.
    for (size_t i = 1; i < lines.size(); ++i) SetHeader(lines[i]);
    contentLength = 0;
    wxString lengthText;
    if (GetHeader(L"Content-Length", &lengthText)) {
        uint64_t length = 0;
        if (ParseLength(lengthText, &length)) contentLength = length;
    }
    return true;
}

bool XmlRpcHTTP::LoadBody(wxInputStream* stream) {
    if (!stream) return false;
    bodyTooLarge = false;
    if (contentLength > 0) {
        // Checked before any memory is reserved. The body stays unread in the stream, so the next
        // bytes there are not the start of a new message.
        if (contentLength > XRLFunctions::GetMaxMessageSize()) {
            bodyTooLarge = true;
            xrlLog(XRL_LOG_ERROR, L"XmlRpcHTTP::Load --> Content-Length %llu is above the message-size limit",
                   (unsigned long long)contentLength);
            return false;
        }
        // Read straight into the body, whose room for the stated length is
        // taken at once (within the size limit) and filled as bytes arrive,
        // in pieces: a stream clears the whole room it is asked to fill
        // before each read.
        std::string bytes;
        bytes.reserve((size_t)contentLength);
        size_t have = 0;
        while (have < contentLength) {
            // At most 262144 bytes are asked for at a time: a body of 600000 takes requests of
            // 262144, 262144 and 75712 when each is filled.
            bytes.resize(have + std::min<size_t>((size_t)contentLength - have, 1 << 18));
            stream->Read(bytes.data() + have, bytes.size() - have);
            size_t got = stream->LastRead();
            // Cuts off the room the read did not fill, so the next piece follows directly after
            // the bytes that arrived.
            bytes.resize(have + got);
            if (got == 0) {
                xrlLog(XRL_LOG_ERROR, L"XmlRpcHTTP::Load --> the body ends after %llu of %llu bytes",
                       (unsigned long long)have, (unsigned long long)contentLength);
                return false;
            }
            have += got;
        }
        // The body ends at its first zero byte, but all stated bytes have been taken from the
        // stream, so a following message starts in the right place. contentLength keeps the stated
        // number until SetContentLength runs.
        size_t zero = bytes.find('\0');
        if (zero != std::string::npos) bytes.resize(zero);
        // Stored only once complete; a body that breaks off leaves the previous one in place.
        bodyBytes = std::move(bytes);
        body.clear();
        bodyConverted = false;
        bodyIsFile = false;
    }
    return true;
}
