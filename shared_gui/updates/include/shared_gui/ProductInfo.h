// The product information file: the products the maker publishes, each with
// its releases, read from the address the configuration gives, and the
// comparison of the current version with the newest release and with the
// newest revision of the current major and minor version.
//
// Results of the comparisons: 1 a newer one exists, 0 equal, -1 the current
// one is newer, -2 no release to compare with, -10 no document (or a release
// that is not a struct), -11 a document that is not usable, -12 no product
// selected, -13 a release without a version, -15 a release without its
// version, info address, download address or date, -16 no order.
#pragma once

#include <atomic>
#include <memory>
#include <string>

class xrlConfiguration;
class xrlStruct;

// What a comparison found of the release it chose.
struct ProductRelease {
    std::wstring version;
    std::wstring date;  // as "%Y-%m-%d"
    std::wstring infoAddress;
    std::wstring downloadAddress;
};

class ProductInfo {
public:
    ProductInfo();
    virtual ~ProductInfo();

    // Reads the document from the address (see ProductInfoFetch.h); a set
    // `stop` aborts a download. True when it was read as a configuration.
    bool Load(const std::wstring& address, const std::atomic<bool>* stop = nullptr);
    // Reads the document from a text, as Load does from the bytes it gets.
    bool LoadText(const std::wstring& text);
    // Selects the product of that name (compared without case).
    bool FindProduct(const std::wstring& productName, const std::wstring& currentVersion);
    int CompareVersion(ProductRelease* latest);
    int CompareRevision(ProductRelease* latest);

private:
    int CheckReleases(class xrlArray** versions);
    static int ReadRelease(xrlStruct* entry, ProductRelease* out);

    std::unique_ptr<xrlConfiguration> document_;
    std::wstring productName_;
    std::wstring currentVersion_;
    xrlStruct* selected_ = nullptr;  // in document_, not owned
};
