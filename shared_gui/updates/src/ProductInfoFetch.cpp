// Reading the product information file: https through libcurl, http to
// loopback hosts, files from disk.
#include "shared_gui/ProductInfoFetch.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/files.h"
#include "platform/text.h"

namespace {

// Turns an address into the bytes of the product information. FetchProductInfo asks
// ClassifyProductAddress for the kind of address, and that kind picks the route: ReadLocalFile for
// plain paths and file addresses, Transfer for https and for http to a loopback host. A refused
// address ends there, before a connection is tried. Both routes stop at kProductInfoLimit bytes,
// and after a failed FetchProductInfo the body is empty and the error holds the reason.
constexpr long kProductInfoConnectSeconds = 15;
constexpr long kProductInfoTotalSeconds = 60;

// curl_easy_init would otherwise do the global set-up itself, and two threads making their first
// transfer together could run it at once. call_once lets one do it while the other waits.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlEasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
// Text handed out by curl_url_get belongs to the caller and has to go back through curl_free.
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// A part that is missing and a part that cannot be read both give an empty string, so callers
// cannot tell the two apart.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return std::string();
    std::unique_ptr<char, CurlTextDeleter> owned(text);
    return std::string(text);
}

bool IsLoopbackHost(const std::string& host) {
    const std::string name = platform::FoldCaseUtf8(host);
    if (name == "localhost" || name == "[::1]" || name == "::1") return true;
    // 127.0.0.0/8 written as four decimal numbers.
    unsigned a = 0, b = 0, c = 0, d = 0;
    char tail = 0;
    if (std::sscanf(name.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4)
        return a == 127 && b < 256 && c < 256 && d < 256;
    return false;
}

// "scheme://..." with a scheme of two or more letters (a drive letter is no
// scheme), as the configuration reader tells addresses from paths.
bool HasScheme(const std::string& address, std::string* scheme) {
    const size_t colon = address.find("://");
    if (colon == std::string::npos || colon < 2) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = address[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
    }
    *scheme = platform::FoldCaseUtf8(address.substr(0, colon));
    return true;
}

bool ReadLocalFile(const std::string& path, std::string* body, std::string* error) {
    // Only a regular file: a pipe would hold the check at its open, a device
    // may never end.
    std::unique_ptr<FILE, int (*)(FILE*)> file(platform::OpenRegularFile(path), &std::fclose);
    // EINVAL is the sign that the path exists but is no regular file, so errno must be read before
    // another call can change it.
    if (!file) {
        *error = "cannot open " + path + (errno == EINVAL ? ": it is no regular file" : "");
        return false;
    }
    body->clear();
    char buffer[16384];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        if (n == 0) break;
        // Tested before the append, so the body does not grow past the limit; a file of exactly
        // kProductInfoLimit bytes is still accepted.
        if (body->size() + n > kProductInfoLimit) {
            *error = "the product information is larger than 1 MiB";
            body->clear();
            return false;
        }
        body->append(buffer, n);
    }
    // fread gives 0 at the end of the file and on an error alike; ferror tells a complete body
    // from one cut short.
    if (std::ferror(file.get())) {
        *error = "cannot read " + path;
        body->clear();
        return false;
    }
    return true;
}

// Shared by both libcurl callbacks through their user pointer. It lives on Transfer's stack, which
// is enough because curl_easy_perform returns only after the last callback. The stop flag may be
// null, and then the transfer cannot be aborted from outside.
struct Download {
    std::string* body;
    const std::atomic<bool>* stop;
    bool tooLarge = false;
};

// Returning fewer bytes than were handed over makes libcurl fail the transfer with a general write
// error. tooLarge keeps the real cause for Transfer's message.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* download = static_cast<Download*>(user);
    const size_t n = size * count;
    if (download->body->size() + n > kProductInfoLimit) {
        download->tooLarge = true;
        return 0;
    }
    download->body->append(data, n);
    return n;
}

// libcurl calls this also while no data arrives, so a stalled transfer still notices the stop
// flag. A result other than 0 aborts it.
int DownloadProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* download = static_cast<Download*>(user);
    return download->stop && download->stop->load() ? 1 : 0;
}

bool Transfer(const std::string& address, bool https, std::string* body, const std::atomic<bool>* stop,
              std::string* error) {
    InitialiseCurlOnce();
    std::unique_ptr<CURL, CurlEasyDeleter> easy(curl_easy_init());
    if (!easy) {
        *error = "cannot start a transfer";
        return false;
    }
    body->clear();
    Download download{body, stop};
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, address.c_str());
    // Limits the first request to the scheme that was classified; redirects have their own list
    // below.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, https ? "https" : "http");
    if (https) {
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        // Without this a redirect could lead from https to plain http.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    } else {
        // A loopback address never goes through a proxy and never on to
        // another host.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    }
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kProductInfoConnectSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, kProductInfoTotalSeconds);
    // Keeps libcurl from using signals for its time-outs, which act on the whole process and do
    // not suit a transfer on a background thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Makes a status of 400 or more a failure; otherwise the server's error page would be returned
    // as the product information.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    // Ends the transfer early when the server announces a length over the limit. CollectBody
    // counts the bytes for answers that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kProductInfoLimit));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &DownloadProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &download);
    // Progress calls are off by default; without this line DownloadProgress would not run and the
    // stop flag would have no effect.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = curl_easy_perform(e);
    if (result == CURLE_OK) return true;
    // Part of the body may have arrived before the failure.
    body->clear();
    if (download.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        *error = "the product information is larger than 1 MiB";
    else
        *error = curl_easy_strerror(result);
    return false;
}

}  // namespace

// The path may be null and is written only when the result is File. An address without a scheme is
// a path as it stands, with no percent decoding.
ProductAddressKind ClassifyProductAddress(const std::wstring& address, std::string* path) {
    const std::string narrow = platform::WideToUtf8(address);
    std::string scheme;
    if (!HasScheme(narrow, &scheme)) {
        if (narrow.empty()) return ProductAddressKind::Refused;
        if (path) *path = narrow;
        return ProductAddressKind::File;
    }
    std::unique_ptr<CURLU, CurlUrlDeleter> url(curl_url());
    // The flag lets schemes unknown to libcurl through the parser, so this step refuses malformed
    // addresses and the comparisons below decide on the scheme.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, narrow.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return ProductAddressKind::Refused;
    if (scheme == "https") return ProductAddressKind::Https;
    if (scheme == "http")
        return IsLoopbackHost(UrlPart(url.get(), CURLUPART_HOST)) ? ProductAddressKind::LoopbackHttp
                                                                 : ProductAddressKind::Refused;
    if (scheme == "file") {
        const std::string host = platform::FoldCaseUtf8(UrlPart(url.get(), CURLUPART_HOST));
        if (!host.empty() && host != "localhost") return ProductAddressKind::Refused;
        // Decoded because the result goes to the file system: "/etc/products%20list.xml" names the
        // file "products list.xml".
        const std::string filePath = UrlPart(url.get(), CURLUPART_PATH, CURLU_URLDECODE);
        if (filePath.empty()) return ProductAddressKind::Refused;
        if (path) *path = filePath;
        return ProductAddressKind::File;
    }
    return ProductAddressKind::Refused;
}

// Blocks until the body is read, for a transfer up to kProductInfoTotalSeconds. The body must not
// be null; stop and error may be. The stop flag has no effect on the reading of a file.
bool FetchProductInfo(const std::wstring& address, std::string* body, const std::atomic<bool>* stop,
                      std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    body->clear();
    std::string path;
    switch (ClassifyProductAddress(address, &path)) {
        case ProductAddressKind::File: return ReadLocalFile(path, body, error);
        case ProductAddressKind::Https: return Transfer(platform::WideToUtf8(address), true, body, stop, error);
        case ProductAddressKind::LoopbackHttp:
            return Transfer(platform::WideToUtf8(address), false, body, stop, error);
        case ProductAddressKind::Refused: break;
    }
    *error = "the address of the product information is not supported";
    return false;
}
