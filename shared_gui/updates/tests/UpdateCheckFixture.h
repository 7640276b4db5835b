// What the update check's tests share: a configuration chain in a temporary
// folder, product information files and a loopback HTTP server that serves
// them (Python's own, started as a child).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/text.h"
#include "shared_gui/SharedGuiFrame.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "xmlrpc/xrlConfiguration.h"

namespace update_test {

struct Release {
    std::string version;
    std::string info = "https://example.com/info";
    std::string download = "https://example.com/download";
    std::string date = "20250101T00:00:00";  // empty: no date member
};

inline std::string Member(const std::string& name, const std::string& value) {
    return "<member><name>" + name + "</name><value>" + value + "</value></member>";
}

inline std::string Struct(const std::string& members) { return "<struct>" + members + "</struct>"; }

inline std::string Array(const std::vector<std::string>& values) {
    std::string out = "<array><data>";
    for (const std::string& v : values) out += "<value>" + v + "</value>";
    return out + "</data></array>";
}

inline std::string ReleaseStruct(const Release& r) {
    std::string members = Member("version", "<string>" + r.version + "</string>") +
                          Member("infourl", "<string>" + r.info + "</string>") +
                          Member("downloadurl", "<string>" + r.download + "</string>");
    if (!r.date.empty()) members += Member("date", "<dateTime.iso8601>" + r.date + "</dateTime.iso8601>");
    return Struct(members);
}

// A product information file listing one product's releases.
inline std::string ProductFile(const std::string& product, const std::vector<Release>& releases) {
    std::vector<std::string> versions;
    for (const Release& r : releases) versions.push_back(ReleaseStruct(r));
    return "<?xml version=\"1.0\"?>\n" +
           Struct(Member("products", Array({Struct(Member("product", "<string>" + product + "</string>") +
                                                   Member("versions", Array(versions)))})));
}

// The loopback server of product_server.py over `folder`.
class ProductServer {
public:
    explicit ProductServer(const std::string& folder)
        : child_({"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "product_server.py"), folder}) {
        port_ = child_.ReadLine();
    }
    std::string Address(const std::string& path) const { return "http://127.0.0.1:" + port_ + "/" + path; }
    bool started() const { return !port_.empty(); }
    // The next request line, or empty after `milliseconds`.
    std::string NextRequest(int milliseconds) { return child_.ReadLine(milliseconds); }

private:
    child_test::Child child_;
    std::string port_;
};

// Each test's own configuration chain: the default file (with the settings
// given) beside a program folder of its own, the user file below the
// product's folders.
class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_.file("program"));
        std::filesystem::create_directories(root_.file("system"));
        std::filesystem::create_directories(root_.file("user"));
        SetSharedGuiConfigurationFolders(Wide(root_.file("program")), Wide(root_.file("system")),
                                         Wide(root_.file("user")));
        SetProductIdentity(DefaultProductIdentity());
    }
    void TearDown() override {
        SetSharedGuiConfigurationFolders(L"", L"", L"");
        SetProductIdentity(DefaultProductIdentity());
    }

    static std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

    // The default file with the members of "tools.general.checkForUpdate".
    void WriteSettings(const std::string& checkForUpdateMembers) {
        root_.write("program/config.xml",
                    "<?xml version=\"1.0\"?>\n" +
                        Struct(Member("tools", Struct(Member(
                                                   "general", Struct(Member("checkForUpdate",
                                                                            Struct(checkForUpdateMembers))))))));
    }
    void WriteAddress(const std::string& address) {
        WriteSettings(Member("productsurl", "<string>" + address + "</string>"));
    }
    std::string WriteProductFile(const std::string& name, const std::string& text) {
        ServedFolder();
        return root_.write("served/" + name, text);
    }
    std::string ServedFolder() {
        std::filesystem::create_directories(root_.file("served"));
        return root_.file("served");
    }
    // The user file's path.
    std::string UserFile() const {
        return root_.file("user") + "/" + platform::WideToUtf8(DefaultProductIdentity().companyFolder) +
               "/Veltra/4.6/config.xml";
    }
    std::unique_ptr<xrlConfiguration> Settings() { return LoadSharedGuiConfiguration(); }

    testing_support::TempDir root_;
};

}  // namespace update_test
