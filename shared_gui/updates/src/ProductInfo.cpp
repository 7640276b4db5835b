// The product information document and the comparison of versions.
#include "shared_gui/ProductInfo.h"

#include "foundation/XMLDocument.h"
#include "platform/text.h"
#include "shared_gui/ProductInfoFetch.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlConfiguration.h"
#include "xmlrpc/xrlSpecification.h"

namespace {

// Loads a product document, selects one product in it and compares its releases with the current
// version. The order of calls is Load or LoadText, then FindProduct, then either comparison;
// loading again drops the selection, which points into the old document. Both comparisons first
// run the same checks over all releases, then choose one release, read its details and order it
// against the current version. One comparison looks at major and minor only, the other at releases
// within the current major and minor.
constexpr int kReleaseNewer = 1;
// Also the answer of CheckReleases and ReadRelease for "nothing wrong", so their callers pass on
// any other value as the result.
constexpr int kReleaseEqual = 0;
constexpr int kReleaseOlder = -1;
constexpr int kNoRelease = -2;
constexpr int kNoDocument = -10;
constexpr int kDocumentNotUsable = -11;
constexpr int kNoProduct = -12;
constexpr int kReleaseWithoutVersion = -13;
constexpr int kReleaseIncomplete = -15;
constexpr int kNoOrder = -16;

// The version of a release; false when it has none or it does not read.
bool ReleaseVersion(xrlStruct* entry, xrlVersionInfo* version) {
    const wchar_t* text = entry->GetStringPtr(L"version");
    return text && version->SetVersion(text);
}

// Seen from the release: release 5.3 against current 5.2 gives 1, the reverse gives -1. The last
// return is reached only when none of the three relations holds.
int Order(const xrlVersionInfo& release, const xrlVersionInfo& current) {
    if (release > current) return kReleaseNewer;
    if (release == current) return kReleaseEqual;
    if (release < current) return kReleaseOlder;
    return kNoOrder;
}

}  // namespace

ProductInfo::ProductInfo() = default;

ProductInfo::~ProductInfo() = default;

bool ProductInfo::Load(const std::wstring& address, const std::atomic<bool>* stop) {
    // The old document goes before the fetch, so after a failed download the comparisons answer
    // -10 and not a result from old data. The selection must go with it, as it points inside.
    document_.reset();
    selected_ = nullptr;
    std::string body;
    if (!FetchProductInfo(address, &body, stop, nullptr)) return false;
    // Decoded as the configuration decodes its own files: a product file
    // saved in UTF-16 or declared ISO-8859-1 keeps its letters.
    return LoadText(XmlFileText(body));
}

bool ProductInfo::LoadText(const std::wstring& text) {
    selected_ = nullptr;
    document_ = std::make_unique<xrlConfiguration>();
    if (document_->LoadFromString(wxString(text))) return true;
    // A document that did not load is dropped, so the comparisons report it as missing (-10), not
    // as unusable (-11).
    document_.reset();
    return false;
}

// Takes the first match. An entry before it that is no struct or has no name ends the search with
// false; entries after it are not looked at. The name and version are stored only on a match, and
// the version is not parsed until a comparison needs it.
bool ProductInfo::FindProduct(const std::wstring& productName, const std::wstring& currentVersion) {
    selected_ = nullptr;
    if (!document_ || !document_->IsOk()) return false;
    xrlArray* products = document_->GetArrayPtr(L"products");
    if (!products) return false;
    for (int i = 0; i < products->GetSize(); ++i) {
        xrlStruct* product = products->GetStructPtr(i);
        if (!product) return false;
        const wchar_t* name = product->GetStringPtr(L"product");
        if (!name) return false;
        if (platform::EqualsNoCase(name, productName)) {
            productName_ = productName;
            currentVersion_ = currentVersion;
            selected_ = product;
            return true;
        }
    }
    return false;
}

// The checks both comparisons start with: the document, the product and its
// releases, every release a struct with a version.
int ProductInfo::CheckReleases(xrlArray** versions) {
    if (!document_) return kNoDocument;
    if (!document_->IsOk()) return kDocumentNotUsable;
    if (!selected_) return kNoProduct;
    *versions = selected_->GetArrayPtr(L"versions");
    // A product without a release list counts as no document (-10), while an empty list is -2.
    if (!*versions) return kNoDocument;
    if ((*versions)->GetSize() == 0) return kNoRelease;
    // Every release is checked, not just the one chosen later, so a single unreadable version
    // fails the whole comparison. In return, the loops of the callers can use each entry and its
    // version without testing them again.
    for (int i = 0; i < (*versions)->GetSize(); ++i) {
        xrlStruct* entry = (*versions)->GetStructPtr(i);
        if (!entry) return kNoDocument;
        xrlVersionInfo version;
        if (!ReleaseVersion(entry, &version)) return kReleaseWithoutVersion;
    }
    return kReleaseEqual;
}

// Nothing is written to `out` unless all four values are present and the date is valid. A null
// `out` makes this a check only.
int ProductInfo::ReadRelease(xrlStruct* entry, ProductRelease* out) {
    const wchar_t* version = entry->GetStringPtr(L"version");
    const wchar_t* info = entry->GetStringPtr(L"infourl");
    const wchar_t* download = entry->GetStringPtr(L"downloadurl");
    wxDateTime date;
    if (!version || !info || !download || !entry->GetDateTime(L"date", &date) || !date.IsValid())
        return kReleaseIncomplete;
    if (out) {
        out->version = version;
        out->infoAddress = info;
        out->downloadAddress = download;
        out->date = date.Format(L"%Y-%m-%d").ToStdWstring();
    }
    return kReleaseEqual;
}

int ProductInfo::CompareVersion(ProductRelease* latest) {
    xrlArray* versions = nullptr;
    if (int checked = CheckReleases(&versions); checked != kReleaseEqual) return checked;
    xrlStruct* newest = versions->GetStructPtr(0);
    xrlVersionInfo newestVersion;
    ReleaseVersion(newest, &newestVersion);
    for (int i = 1; i < versions->GetSize(); ++i) {
        xrlStruct* entry = versions->GetStructPtr(i);
        xrlVersionInfo version;
        ReleaseVersion(entry, &version);
        // Strictly greater, so of equal versions the first in the document stays.
        if (version > newestVersion) {
            newest = entry;
            newestVersion = version;
        }
    }
    // Only the chosen release needs its addresses and date. `latest` is filled before the current
    // version is parsed, so it holds the release even when the answer is 0, -1 or -16.
    if (int read = ReadRelease(newest, latest); read != kReleaseEqual) return read;
    xrlVersionInfo current;
    if (!current.SetVersion(wxString(currentVersion_))) return kNoOrder;
    // Major and minor only: the current version takes the release's revision
    // and patch.
    current.SetRevision(newestVersion.GetRevision());
    current.SetPatchVersion(newestVersion.GetPatch());
    // With newest 5.2.7 and current 5.2.3, the current one has become 5.2.7 and the answer is 0.
    // With newest 5.3.0 and current 5.2.9 it has become 5.2.0, and the answer is 1.
    return Order(newestVersion, current);
}

int ProductInfo::CompareRevision(ProductRelease* latest) {
    xrlArray* versions = nullptr;
    if (int checked = CheckReleases(&versions); checked != kReleaseEqual) return checked;
    // Parsed before the choice, unlike in CompareVersion, because its major and minor decide which
    // releases count.
    xrlVersionInfo current;
    if (!current.SetVersion(wxString(currentVersion_))) return kNoOrder;
    xrlStruct* chosen = nullptr;
    xrlVersionInfo chosenVersion;
    for (int i = 0; i < versions->GetSize(); ++i) {
        xrlStruct* entry = versions->GetStructPtr(i);
        xrlVersionInfo version;
        ReleaseVersion(entry, &version);
        if (version.GetMajorVersion() != current.GetMajorVersion() ||
            version.GetMinorVersion() != current.GetMinorVersion())
            continue;
        // For current 5.2.3 and releases 5.2.4, 5.3.0 and 5.2.6, the second is passed over and
        // 5.2.6 is chosen, which gives 1.
        if (!chosen || version.GetRevision() > chosenVersion.GetRevision()) {
            chosen = entry;
            chosenVersion = version;
        }
    }
    // Releases exist, but none with the current major and minor; the answer is the same -2 as for
    // an empty list.
    if (!chosen) return kNoRelease;
    if (int read = ReadRelease(chosen, latest); read != kReleaseEqual) return read;
    return Order(chosenVersion, current);
}
