// Settings files: the chain user -> system -> program folder, saving and
// resetting, refused files.
#include <filesystem>

#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/xrlConfiguration.h"

namespace {

std::string Member(const std::string& name, const std::string& value) {
    return "<member><name>" + name + "</name><value>" + value + "</value></member>";
}

std::string Nested(const std::string& path, const std::string& leaf) {
    // "a.b" with a leaf member: <struct><member><name>a</name><value><struct>...
    size_t dot = path.find('.');
    if (dot == std::string::npos) return Member(path, leaf);
    return Member(path.substr(0, dot), "<struct>" + Nested(path.substr(dot + 1), leaf) + "</struct>");
}

class ConfigurationChain : public ::testing::Test {
protected:
    void SetUp() override {
        program = root.file("program");
        system = root.file("system");
        user = root.file("user");
        std::filesystem::create_directories(program);
        root.write("program/config.xml",
                   "<?xml version=\"1.0\"?>\n<struct>\n" +
                       Nested("server.protocols.http.port", "<int>1580</int>") +
                       Member("onlyProgram", "<string>program</string>") +
                       Member("flag", "<boolean>1</boolean>") + "\n</struct>\n");
    }
    void WriteSystem() {
        std::filesystem::create_directories(system + "/Maker/Veltra/4.6");
        root.write("system/Maker/Veltra/4.6/config.xml",
                   "<struct>" + Nested("server.protocols.http.port", "<int>1600</int>") +
                       Member("onlySystem", "<string>system</string>") + "</struct>");
    }
    std::unique_ptr<xrlConfiguration> Build() {
        return std::make_unique<xrlConfiguration>(L"config.xml", L"Maker", L"Veltra", L"4.6",
                                                  xrl_test::FromUtf8(program), xrl_test::FromUtf8(system),
                                                  xrl_test::FromUtf8(user));
    }

    xrl_test::LogCapture log;
    testing_support::TempDir root;
    std::string program, system, user;
};

}  // namespace

TEST_F(ConfigurationChain, ValuesComeThroughTheChain) {
    auto config = Build();
    ASSERT_TRUE(config->IsOk()) << log.all();
    int port = 0;
    EXPECT_TRUE(config->GetInteger(L"server.protocols.http.port", &port));
    EXPECT_EQ(port, 1580);
    WriteSystem();
    config = Build();
    ASSERT_TRUE(config->IsOk());
    EXPECT_TRUE(config->GetInteger(L"server.protocols.http.port", &port));
    EXPECT_EQ(port, 1600);
    EXPECT_NE(config->GetStringPtr(L"onlySystem"), nullptr);
    EXPECT_EQ(config->GetStringPtr(L"onlyProgram"), nullptr);  // defaults of the defaults are not consulted
    wxString path;
    EXPECT_TRUE(config->GetSystemFileName(&path));
    EXPECT_FALSE(config->GetUserFileName(&path));
    EXPECT_EQ(xrl_test::Utf8(path), user + "/Maker/Veltra/4.6/config.xml");
}

TEST_F(ConfigurationChain, ChangesSaveToTheUserFileAndReset) {
    auto config = Build();
    ASSERT_TRUE(config->IsOk());
    EXPECT_FALSE(config->SetInteger(L"flag", 3));  // the default is a boolean
    EXPECT_TRUE(config->SetBoolean(L"flag", false));
    EXPECT_TRUE(config->SetInteger(L"server.protocols.http.port", 8080));
    bool flag = true;
    EXPECT_TRUE(config->GetBoolean(L"flag", &flag));
    EXPECT_FALSE(flag);
    EXPECT_EQ(config->GetDefaults()->GetCount(), 3);
    wxString userFile;
    config->GetUserFileName(&userFile);
    ASSERT_TRUE(config->Save(userFile));  // makes the three folder levels
    // Well-formed for Python's XML parser.
    child_test::Child python({XMLRPC_PYTHON, "-c",
                              "import sys, xml.dom.minidom as m; d = m.parse(sys.argv[1]); print(d.documentElement.tagName)",
                              xrl_test::Utf8(userFile)});
    EXPECT_EQ(python.ReadLine(), "struct");
    EXPECT_EQ(python.Wait(), 0);

    auto again = Build();
    ASSERT_TRUE(again->IsOk());
    int port = 0;
    EXPECT_TRUE(again->GetInteger(L"server.protocols.http.port", &port));
    EXPECT_EQ(port, 8080);
    EXPECT_TRUE(again->ResetEntry(L"flag"));
    EXPECT_TRUE(again->GetBoolean(L"flag", &flag));
    EXPECT_TRUE(flag);
    xrlConfiguration alone;
    EXPECT_TRUE(alone.IsOk());
    EXPECT_FALSE(alone.ResetEntry(L"flag"));
}

// A user file that holds part of a struct: what it lacks comes from the
// levels behind it, member by member, through the whole chain.
TEST_F(ConfigurationChain, StructsMergeThroughTheChain) {
    root.write("program/config.xml",
               "<struct>" +
                   Member("server",
                          "<struct>" +
                              Member("protocols",
                                     "<struct>" +
                                         Member("http", "<struct>" + Member("enabled", "<boolean>1</boolean>") +
                                                            Member("port", "<int>1580</int>") + "</struct>") +
                                         Member("tcp", "<struct>" + Member("enabled", "<boolean>0</boolean>") +
                                                           Member("port", "<int>1502</int>") + "</struct>") +
                                         "</struct>") +
                              Member("paths", "<struct>" + Member("store", "<string>out</string>") + "</struct>") +
                              Member("mode", "<struct>" + Member("a", "<int>1</int>") + "</struct>") + "</struct>") +
                   "</struct>");
    WriteSystem();  // server.protocols.http.port 1600
    std::filesystem::create_directories(user + "/Maker/Veltra/4.6");
    root.write("user/Maker/Veltra/4.6/config.xml",
               "<struct>" +
                   Member("server",
                          "<struct>" + Nested("protocols.tcp.enabled", "<boolean>1</boolean>") +
                              Member("mode", "<string>plain</string>") + Member("extra", "<int>7</int>") +
                              "</struct>") +
                   "</struct>");
    auto config = Build();
    ASSERT_TRUE(config->IsOk()) << log.all();
    xrlStruct server;
    ASSERT_TRUE(config->GetStructWithDefaults(L"server", &server));
    bool enabled = false;
    int number = 0;
    EXPECT_TRUE(server.GetBoolean(L"protocols.http.enabled", &enabled) && enabled);
    EXPECT_TRUE(server.GetInteger(L"protocols.http.port", &number));
    EXPECT_EQ(number, 1600);  // the system file's
    EXPECT_TRUE(server.GetBoolean(L"protocols.tcp.enabled", &enabled) && enabled);  // the user's
    EXPECT_TRUE(server.GetInteger(L"protocols.tcp.port", &number));
    EXPECT_EQ(number, 1502);
    ASSERT_NE(server.GetStringPtr(L"paths.store"), nullptr);
    EXPECT_EQ(wxString(server.GetStringPtr(L"paths.store")), wxString(L"out"));
    ASSERT_NE(server.GetStringPtr(L"mode"), nullptr);  // a member of another type replaces the struct
    EXPECT_EQ(wxString(server.GetStringPtr(L"mode")), wxString(L"plain"));
    EXPECT_TRUE(server.GetInteger(L"extra", &number));
    EXPECT_EQ(number, 7);
    // A level's part is the struct of that level; the file is not changed.
    xrlStruct own;
    ASSERT_TRUE(config->GetStruct(L"server", &own));
    EXPECT_FALSE(own.GetInteger(L"protocols.tcp.port", &number));
    ASSERT_TRUE(config->GetStructWithDefaults(L"server.protocols.http", &server));
    EXPECT_EQ(server.GetCount(), 2);
    EXPECT_FALSE(config->GetStructWithDefaults(L"nowhere", &server));
    EXPECT_FALSE(config->GetStructWithDefaults(L"server.protocols.http.port", &server));  // not a struct
}

TEST_F(ConfigurationChain, RefusedFiles) {
    std::filesystem::create_directories(user + "/Maker/Veltra/4.6");
    root.write("user/Maker/Veltra/4.6/config.xml", "<Struct></Struct>");
    EXPECT_FALSE(Build()->IsOk());
    EXPECT_TRUE(log.contains("xrlConfiguration::Parse() : the root node of xmlDocument is not <struct> but <Struct>."));
    std::filesystem::remove(program + "/config.xml");
    EXPECT_FALSE(Build()->IsOk());
    EXPECT_TRUE(log.contains("The Default Configuration could not be loaded : " + program + "/config.xml"));
    xrlConfiguration empty(L"", L"a", L"b", L"c", L"/x", L"/y", L"/z");
    EXPECT_FALSE(empty.IsOk());
    xrlConfiguration optional;
    EXPECT_TRUE(optional.LoadFromFile(L"/nonexistent/config.xml", false));
    // A URL is refused with its reason; a path (a drive letter too) is a file.
    for (const wchar_t* url : {L"http://example.org/config.xml", L"ftp://host/c.xml", L"file:///tmp/c.xml"}) {
        xrlConfiguration remote(url);
        EXPECT_FALSE(remote.IsOk());
        EXPECT_TRUE(log.contains("xrlConfiguration::LoadFromURL() loading method libraries from a URL is not supported : " +
                                 xrl_test::Utf8(url)));
    }
    xrlConfiguration drive(L"C://config.xml");
    EXPECT_FALSE(drive.IsOk());
    EXPECT_TRUE(log.contains("xrlConfiguration::LoadFromFile() Could not find the specification : C://config.xml"));
}
