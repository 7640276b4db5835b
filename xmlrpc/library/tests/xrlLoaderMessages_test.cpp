// Messages made from a loader's specifications: responses read from the
// binary form by their method id, and calls read from XML files.
#include <memory>
#include <string>
#include <wx/mstream.h>

#include "messages/tests/message_test_support.h"
#include "testing/TempDir.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"

namespace {

std::string LoaderLe(uint64_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += (char)(v >> (8 * i));
    return out;
}

std::string LoaderId(const wchar_t* method) { return LoaderLe(XRLFunctions::MethodNameToMethodId(method), 8); }

class LoaderMessages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(loader.LoadSpecificationFromFile(xrl_test::FromUtf8(xrl_test::MessageDataFile("test.xrl"))))
            << log.all();
        log.clear();
    }

    xrlMethodResponse* Read(const std::string& bytes) {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        return XRLFunctions::MethodResponseFromSerialStream(&loader, &in);
    }

    xrl_test::LogCapture log;
    xrlLoader loader;
};

}  // namespace

TEST_F(LoaderMessages, SerialResponsesAreMadeFromTheirMethodsSpecification) {
    // The value 2.5 of test.sum as its response writes it.
    xrlMethodResponse written(loader.GetMethodResponseSpecification(wxString(L"test.sum")));
    ASSERT_TRUE(written.SetDouble(2.5));
    wxMemoryOutputStream out;
    ASSERT_TRUE(written.ToOutputStream(&out));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    const std::string doubleValue = bytes.substr(9);
    struct Case {
        const char* what;
        std::string bytes;
        const char* result;  // "none", "double", "fault <code>", "custom <code> <text>"
        XRL_LOG level;       // 0: nothing logged
        const char* logged;
    };
    const Case cases[] = {
        {"id 0", LoaderLe(0, 8) + "\xff" + doubleValue, "none", 0, ""},
        {"unknown id", LoaderLe(12345, 8) + "\xff" + doubleValue, "none", 50, "Not a valid method id 12345"},
        {"invalid header", LoaderId(L"test.sum") + "\x01", "none", 50,
         "MethodResponse could not be read, invalid header"},
        {"short id", LoaderLe(7, 3), "none", 200, "Error: Unable to read methodId from stream."},
        {"no header", LoaderId(L"test.sum"), "none", 200, "Error: Unable to read responseType from stream."},
        {"value", LoaderId(L"test.sum") + "\xff" + doubleValue, "double", 0, ""},
        {"value cut short", LoaderId(L"test.sum") + "\xff" + doubleValue.substr(0, 5), "none", 200,
         "MethodResponse could not be read, structData read failed."},
        // A length beyond the bytes received is refused before anything
        // of that size is made.
        {"string beyond its bytes", LoaderId(L"test.echo") + "\xff\x04" + LoaderLe(0xFFFFFFF0u, 4) + "abc", "none", 200,
         "MethodResponse could not be read, structData read failed."},
        {"system fault", LoaderId(L"test.sum") + std::string("\x00", 1) + LoaderLe((uint32_t)-20, 4), "fault -20", 0,
         ""},
        {"custom fault", LoaderId(L"test.sum") + "\x80" + LoaderLe(3, 4) + LoaderLe(2, 4) + "no", "custom 3 no", 0, ""},
    };
    for (const Case& c : cases) {
        log.clear();
        std::unique_ptr<xrlMethodResponse> response(Read(c.bytes));
        std::string result = "none";
        if (response && response->IsCustomFault()) {
            result = "custom " + std::to_string(response->GetFaultCode()) + " " + xrl_test::Utf8(response->GetFaultString());
        } else if (response && response->IsFault()) {
            result = "fault " + std::to_string(response->GetFaultCode());
        } else if (response) {
            double value = 0;
            result = response->GetDouble(&value) && value == 2.5 ? "double" : "other";
            EXPECT_EQ(response->GetMethodName(), L"test.sum");
        }
        EXPECT_EQ(result, c.result) << c.what;
        if (c.level == 0) {
            EXPECT_TRUE(log.lines().empty()) << c.what << ": " << log.all();
        } else {
            EXPECT_TRUE(log.contains(c.level, c.logged)) << c.what << ": " << log.all();
        }
    }
    wxMemoryInputStream empty("", 0);
    EXPECT_EQ(XRLFunctions::MethodResponseFromSerialStream(static_cast<xrlLoader*>(nullptr), &empty), nullptr);
    EXPECT_EQ(XRLFunctions::MethodResponseFromSerialStream(&loader, nullptr), nullptr);
    EXPECT_TRUE(log.contains(200, "error -> ( ( loader == NULL ) || (inputStream == NULL) ) ")) << log.all();
}

TEST_F(LoaderMessages, CallsFromXmlFiles) {
    testing_support::TempDir folder;
    folder.write("sum.xml",
                 "<?xml version=\"1.0\"?>\n<methodCall><methodName>test.sum</methodName><params><param><value><array>"
                 "<data><value><double>1.5</double></value><value><double>2</double></value></data></array></value>"
                 "</param></params></methodCall>\n");
    folder.write("unknown.xml", "<methodCall><methodName>test.nothing</methodName></methodCall>");
    struct Case {
        const char* what;
        xrlLoader* loader;
        std::string file;
        bool made;
        XRL_FAULT fault;      // after the call; 77 is the value it had before
        const char* logged;  // at level 200; empty: nothing asked
    };
    xrlLoader empty;
    const std::string missing = folder.file("missing.xml");
    const Case cases[] = {
        {"a call", &loader, folder.file("sum.xml"), true, 0, ""},
        {"an unknown method", &loader, folder.file("unknown.xml"), false, -20, ""},
        {"a missing file", &loader, missing, false, 77, ""},
        {"a folder", &loader, folder.path(), false, 77, ""},
        {"no file name", &loader, "", false, 77, "MethodCallFromFile --> Invalid filename "},
        {"no loader", nullptr, folder.file("sum.xml"), false, 77, "MethodCallFromFile --> ( loader == NULL )"},
        {"an empty loader", &empty, folder.file("sum.xml"), false, 77,
         "MethodCallFromFile --> ( No method specifications are loaded )"},
    };
    for (const Case& c : cases) {
        log.clear();
        XRL_FAULT fault = 77;
        std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromXmlFile(c.loader, xrl_test::FromUtf8(c.file), &fault));
        EXPECT_EQ(call != nullptr, c.made) << c.what << log.all();
        EXPECT_EQ(fault, c.fault) << c.what;
        if (*c.logged) {
            EXPECT_TRUE(log.contains(200, c.logged)) << c.what << log.all();
        }
        if (call) {
            double second = 0;
            ASSERT_NE(call->GetArrayPtr(), nullptr);
            EXPECT_TRUE(call->GetArrayPtr()->GetDouble(1, &second));
            EXPECT_EQ(second, 2.0);
        }
    }
    log.clear();
    XRL_FAULT fault = 77;
    EXPECT_EQ(XRLFunctions::MethodCallFromXmlFile(&loader, xrl_test::FromUtf8(missing), &fault), nullptr);
    EXPECT_TRUE(log.contains(200, "MethodCallFromFile --> File does not exist " + missing)) << log.all();
    EXPECT_EQ(fault, 77);
}
