// The product information file and the comparison of the current version
// with the releases it lists, and which addresses it is read from.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "UpdateCheckFixture.h"
#include "platform/text.h"
#include "shared_gui/ProductInfo.h"
#include "shared_gui/ProductInfoFetch.h"

namespace {

using update_test::ProductFile;
using update_test::Release;

// Checks how product information is fetched, decoded and compared with a current version. The
// comparison tests build their text in memory and hand it to LoadText, so they need neither files
// nor a server. The address test calls the classification alone, and the fetch tests work with
// real files, a local server, a pipe and a device. Expected results are the numeric codes and
// exact error texts, so a change to either shows up here.
struct ComparisonCase {
    const char* what;
    std::string current;
    std::vector<Release> releases;
    int version;
    std::string latestVersion;
    int revision;
    std::string latestRevision;
};

// The version result looks at the first two numbers and the revision result at releases that share
// them. So 4.6.5 against 4.6.4 is 0 as a version but -1 as a revision, and 4.6.3 against 4.7.1 and
// 5.0 is 1 as a version but -2 as a revision, since no 4.6 is listed. One incomplete release fails
// both comparisons, even beside a complete one.
TEST(ProductInfoComparison, VersionsAndRevisionsOfATable) {
    const std::vector<ComparisonCase> cases = {
        {"newer version and revision", "4.6.3", {{"4.7.0"}, {"4.6.4"}, {"4.6.2"}}, 1, "4.7.0", 1, "4.6.4"},
        {"newer than the only revision", "4.6.5", {{"4.6.4"}}, 0, "4.6.4", -1, "4.6.4"},
        {"up to date", "4.6.3", {{"4.6.3"}}, 0, "4.6.3", 0, "4.6.3"},
        {"no entry of 4.6", "4.6.3", {{"4.7.1"}, {"5.0"}}, 1, "5.0", -2, ""},
        {"newer than the latest version", "5.1.0", {{"4.6.3"}, {"5.0.9"}}, -1, "5.0.9", -2, ""},
        {"the first of equal versions counts", "4.6.1", {{"4.6.2", "https://a"}, {"4.6.2", "https://b"}}, 0,
         "4.6.2", 1, "4.6.2"},
        {"a patch counts in the revision", "4.6.3", {{"4.6.3.1"}}, 0, "4.6.3.1", 1, "4.6.3.1"},
        {"no releases", "4.6.3", {}, -2, "", -2, ""},
        {"a release without a date", "4.6.3", {{"4.6.4", "https://i", "https://d", ""}}, -15, "", -15, ""},
        {"a release without a version", "4.6.3", {{"4.6.4"}, {""}}, -13, "", -13, ""},
    };
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Release> releases = c.releases;
        std::string text = ProductFile("Veltra", releases);
        // The std::string makes this a comparison of the text and not of two pointers.
        if (c.what == std::string("a release without a version")) {
            // The second release's version member left out.
            const std::string empty = "<member><name>version</name><value><string></string></value></member>";
            // Searched from the end, because the incomplete release is the last one. Taking the
            // member out tests a missing version and not an empty one.
            text.replace(text.rfind(empty), empty.size(), "");
        }
        ProductInfo info;
        ASSERT_TRUE(info.LoadText(platform::Utf8ToWide(text)));
        // Asserted, so that the codes below come from the releases and not from a product that was
        // not selected.
        ASSERT_TRUE(info.FindProduct(L"Veltra", platform::Utf8ToWide(c.current)));
        // New for each case: an expected empty version then shows that a failed comparison filled
        // nothing in.
        ProductRelease version, revision;
        EXPECT_EQ(info.CompareVersion(&version), c.version);
        EXPECT_EQ(info.CompareRevision(&revision), c.revision);
        EXPECT_EQ(platform::WideToUtf8(version.version), c.latestVersion);
        EXPECT_EQ(platform::WideToUtf8(revision.version), c.latestRevision);
    }
}

TEST(ProductInfoComparison, TheReleasesAddressesAndDateAreRead) {
    ProductInfo info;
    ASSERT_TRUE(info.LoadText(platform::Utf8ToWide(
        ProductFile("Veltra", {{"4.6.9", "https://x/info", "https://x/get", "20240229T12:00:00"}}))));
    ASSERT_TRUE(info.FindProduct(L"Veltra", L"4.6.3"));
    ProductRelease release;
    EXPECT_EQ(info.CompareRevision(&release), 1);
    EXPECT_EQ(release.infoAddress, L"https://x/info");
    EXPECT_EQ(release.downloadAddress, L"https://x/get");
    // The stored time of day is dropped and the date is written with dashes; 29 February also
    // shows that a leap day is kept.
    EXPECT_EQ(release.date, L"2024-02-29");
}

TEST(ProductInfoComparison, TheProductIsFoundWithoutCaseOrNotAtAll) {
    const std::string text = ProductFile("VELTRA", {{"4.7.0"}});
    ProductInfo info;
    ASSERT_TRUE(info.LoadText(platform::Utf8ToWide(text)));
    EXPECT_TRUE(info.FindProduct(L"veltra", L"4.6.3"));
    // The failed search also drops the product selected one line earlier, which is why the
    // comparison below gives -12 and not a result for VELTRA.
    EXPECT_FALSE(info.FindProduct(L"Other", L"4.6.3"));
    ProductRelease release;
    EXPECT_EQ(info.CompareVersion(&release), -12) << "no product selected";

    ProductInfo empty;
    // Searching before anything is loaded is allowed and just fails. Its code, -10, differs from
    // the -12 of a loaded document without a selected product.
    EXPECT_FALSE(empty.FindProduct(L"Veltra", L"4.6.3"));
    EXPECT_EQ(empty.CompareVersion(&release), -10) << "no document";
    EXPECT_EQ(empty.CompareRevision(&release), -10);
    // Well-formed but with an array where a struct is expected; the refused text leaves the object
    // without a document.
    EXPECT_FALSE(empty.LoadText(L"<array></array>"));
    EXPECT_EQ(empty.CompareVersion(&release), -10);

    // A product that is not a struct ends the search.
    ProductInfo broken;
    // The list of products is present, so loading succeeds, but its one entry is the number 1 and
    // the search has to cope with it.
    ASSERT_TRUE(broken.LoadText(
        L"<struct><member><name>products</name><value><array><data><value><int>1</int></value>"
        L"</data></array></value></member></struct>"));
    EXPECT_FALSE(broken.FindProduct(L"Veltra", L"4.6.3"));
}

TEST(ProductInfoAddress, OnlyHttpsLoopbackHttpAndFilesAreRead) {
    struct AddressCase {
        const wchar_t* address;
        ProductAddressKind kind;
        std::string path;
    };
    const std::vector<AddressCase> cases = {
        {L"https://updates.example.com/products.xml", ProductAddressKind::Https, ""},
        {L"HTTPS://updates.example.com/p", ProductAddressKind::Https, ""},
        {L"http://127.0.0.1:8080/products.xml", ProductAddressKind::LoopbackHttp, ""},
        {L"http://localhost/products.xml", ProductAddressKind::LoopbackHttp, ""},
        {L"http://127.1.2.3/p", ProductAddressKind::LoopbackHttp, ""},
        {L"http://[::1]:99/p", ProductAddressKind::LoopbackHttp, ""},
        {L"http://updates.example.com/products.xml", ProductAddressKind::Refused, ""},
        {L"http://127.0.0.1.example.com/p", ProductAddressKind::Refused, ""},
        {L"http://192.0.2.1:9/p", ProductAddressKind::Refused, ""},
        {L"ftp://127.0.0.1/products.xml", ProductAddressKind::Refused, ""},
        {L"gopher://localhost/x", ProductAddressKind::Refused, ""},
        {L"file:///etc/products%20list.xml", ProductAddressKind::File, "/etc/products list.xml"},
        {L"file://otherhost/etc/products.xml", ProductAddressKind::Refused, ""},
        {L"/srv/products.xml", ProductAddressKind::File, "/srv/products.xml"},
        {L"products.xml", ProductAddressKind::File, "products.xml"},
        {L"", ProductAddressKind::Refused, ""},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.address));
        std::string path;
        EXPECT_EQ(ClassifyProductAddress(c.address, &path), c.kind);
        // The path is filled in for files alone, so the other kinds have nothing to compare.
        if (c.kind == ProductAddressKind::File) {
            EXPECT_EQ(path, c.path);
        }
    }
}

class ProductInfoFetchTest : public update_test::UpdateCheckTest {};

TEST_F(ProductInfoFetchTest, AnotherHostsHttpAddressIsRefusedWithoutAConnection) {
    update_test::ProductServer server(ServedFolder());
    ASSERT_TRUE(server.started());
    WriteProductFile("products.xml", ProductFile("Veltra", {{"4.7.0"}}));
    std::string body, error;
    // Comes first to show that http works for the local server, so the refusal below is due to the
    // host. It also fills the body, which gives the last check of this test its meaning.
    ASSERT_TRUE(FetchProductInfo(platform::Utf8ToWide(server.Address("products.xml")), &body, nullptr, &error))
        << error;
    EXPECT_EQ(server.NextRequest(5000), "GET /products.xml");
    // A non-routable host: a connection attempt would wait for its time-out.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(FetchProductInfo(L"http://192.0.2.1:9/products.xml", &body, nullptr, &error));
    // Far below the 15 seconds allowed for connecting, so an attempt to reach the host would show
    // as a failure here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(error, "the address of the product information is not supported");
    // The body held the served file before; a refused fetch must not leave the old content behind.
    EXPECT_TRUE(body.empty());
}

TEST_F(ProductInfoFetchTest, FilesAreReadAndBoundedByTheLimit) {
    const std::string small = WriteProductFile("small.xml", "<struct></struct>");
    std::string body, error;
    // The same file is read twice, once as a file address and once as a plain path, since the two
    // are classified in different ways.
    ASSERT_TRUE(FetchProductInfo(platform::Utf8ToWide("file://" + small), &body, nullptr, &error)) << error;
    EXPECT_EQ(body, "<struct></struct>");
    ASSERT_TRUE(FetchProductInfo(platform::Utf8ToWide(small), &body, nullptr, &error)) << error;

    // One byte over the limit, the smallest size that must fail. Spaces will do, because fetching
    // does not look at the content.
    const std::string large = WriteProductFile("large.xml", std::string(kProductInfoLimit + 1, ' '));
    EXPECT_FALSE(FetchProductInfo(platform::Utf8ToWide(large), &body, nullptr, &error));
    EXPECT_EQ(error, "the product information is larger than 1 MiB");
    EXPECT_FALSE(FetchProductInfo(platform::Utf8ToWide(root_.file("missing.xml")), &body, nullptr, &error));

    // The same limit over HTTP.
    update_test::ProductServer server(ServedFolder());
    ASSERT_TRUE(server.started());
    // The served file is the one written above, so both routes are held to the same bound and the
    // same message.
    EXPECT_FALSE(FetchProductInfo(platform::Utf8ToWide(server.Address("large.xml")), &body, nullptr, &error));
    EXPECT_EQ(error, "the product information is larger than 1 MiB");
    EXPECT_FALSE(FetchProductInfo(platform::Utf8ToWide(server.Address("missing.xml")), &body, nullptr, &error));
}

// A pipe or a device named as the product information is refused at once: a
// pipe without a writer would hold the check (and the dialog that waits for
// it) for good, a device may never end.
TEST_F(ProductInfoFetchTest, APipeOrADeviceIsRefusedWithoutWaiting) {
    const std::string pipe = root_.file("products.fifo");
    // Nobody opens the pipe for writing, so a plain blocking open for reading would not return.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        // Runs on a thread of its own so that the test can give up waiting. The path is captured
        // by value and the strings are local, so the fetch shares nothing with the loop.
        auto fetch = std::async(std::launch::async, [path] {
            std::string body, error;
            const bool read = FetchProductInfo(platform::Utf8ToWide(path), &body, nullptr, &error);
            return std::make_pair(read, error);
        });
        if (fetch.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            // Let a reader held at the pipe's open go, so the test ends.
            const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            // Opening the writing end releases a reader blocked in its open, and closing it gives
            // that reader the end of the file. O_NONBLOCK makes the open fail instead of waiting
            // when no reader is there.
            if (writer >= 0) close(writer);
            ADD_FAILURE() << "the read of the pipe was still waiting";
        }
        // Waits for the fetch to end, which is why a held reader has to be released first.
        const auto [read, error] = fetch.get();
        EXPECT_FALSE(read);
        // The second half of the message appears only if errno is still EINVAL when ReadLocalFile
        // looks at it, so this covers that agreement too.
        EXPECT_EQ(error, "cannot open " + path + ": it is no regular file");
    }
}

// The file is read in the encoding XML files name for themselves, as the
// configuration reads its own files: a byte-order mark of UTF-8 or UTF-16,
// a declared ISO-8859-1, and CR LF line ends. UTF-16 without a mark is no
// XML and is refused.
TEST_F(ProductInfoFetchTest, TheFileIsReadInTheEncodingItNames) {
    // The accented letter is there on purpose: plain ASCII would read the same in UTF-8 and
    // ISO-8859-1 and would hide a wrong decoding.
    const std::string utf8 =
        ProductFile("Veltra", {{"4.7.0", "https://example.com/neu-\xc3\xa9", "https://example.com/get"}});
    auto utf16 = [](const std::string& text, bool bigEndian, bool mark) {
        std::string wide = platform::WideToUtf16LE(platform::Utf8ToWide(text));
        if (bigEndian)
            for (size_t i = 0; i + 1 < wide.size(); i += 2) std::swap(wide[i], wide[i + 1]);
        if (!mark) return wide;
        return std::string(bigEndian ? "\xFE\xFF" : "\xFF\xFE") + wide;
    };
    std::string latin1 = utf8;
    // Puts the encoding into the XML declaration just before its end.
    latin1.replace(latin1.find("?>"), 2, " encoding=\"ISO-8859-1\"?>");
    // The letter takes two bytes in UTF-8, C3 A9, and the single byte E9 in ISO-8859-1; the bytes
    // have to agree with the declaration.
    latin1.replace(latin1.find("\xc3\xa9"), 2, "\xe9");
    // Every member on a line of its own.
    std::string crlf;
    for (char c : utf8) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The step of 10 covers the two inserted characters and the eight of the tag. A smaller one
    // could find the same tag again and insert without end.
    for (size_t at = crlf.find("<member>"); at != std::string::npos; at = crlf.find("<member>", at + 10))
        crlf.insert(at, "\r\n");
    struct EncodingCase {
        const char* what;
        std::string bytes;
        bool read;
    };
    const std::vector<EncodingCase> cases = {
        {"UTF-8", utf8, true},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, true},
        {"UTF-16LE with its mark", utf16(utf8, false, true), true},
        {"UTF-16BE with its mark", utf16(utf8, true, true), true},
        {"declared ISO-8859-1", latin1, true},
        {"CR LF line ends", crlf, true},
        {"UTF-16LE without a mark", utf16(utf8, false, false), false},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteProductFile("products.xml", c.bytes);
        ProductInfo info;
        // Load goes through the file, so the raw bytes pass the fetch before they are decoded;
        // LoadText would start from text already decoded.
        const bool read = info.Load(platform::Utf8ToWide(path));
        EXPECT_EQ(read, c.read);
        // A refused file has no releases to look at.
        if (!read) continue;
        ASSERT_TRUE(info.FindProduct(L"Veltra", L"4.6.3"));
        ProductRelease release;
        EXPECT_EQ(info.CompareVersion(&release), 1);
        EXPECT_EQ(release.version, L"4.7.0");
        // The same letter must come out of each encoding that is read, whatever its bytes were in
        // the file.
        EXPECT_EQ(release.infoAddress, L"https://example.com/neu-\u00e9");
        EXPECT_EQ(release.downloadAddress, L"https://example.com/get");
    }
}

}  // namespace
