// Reading the product information file from the address the configuration
// gives: an https:// address through libcurl (certificate and host name
// checked, bounded connect and total times), an http:// address of a
// loopback host only, a file:// address or a local path from disk. Any other
// address is refused without a connection. A body larger than
// kProductInfoLimit is refused.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

constexpr size_t kProductInfoLimit = 1024 * 1024;

enum class ProductAddressKind { Https, LoopbackHttp, File, Refused };

// What kind of address `address` is; `path` receives the file's path for a
// file address or a local path.
ProductAddressKind ClassifyProductAddress(const std::wstring& address, std::string* path = nullptr);

// The body at `address` into `body`. A set `stop` aborts a download in
// progress. False, with the reason in `error`, when it cannot be read.
bool FetchProductInfo(const std::wstring& address, std::string* body, const std::atomic<bool>* stop,
                      std::string* error);
