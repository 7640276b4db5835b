// Method libraries, the loader and the built-in system library.
#include <filesystem>
#include <memory>

#include "testing/TempDir.h"
#include "messages/tests/message_test_support.h"
#include "testing/TestData.h"
#include "platform/text.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlSystem.h"

using xrl_test::Utf8;

namespace {

// A loader holding the system library, as a server sets it up.
class SystemLoader : public ::testing::Test {
protected:
    void SetUp() override {
        auto* system = new xrlSystem();
        system->SetLoaderPtr(&loader);
        xrlSpecification* specification = xrlSystem::CreateSpecification();
        ASSERT_NE(specification, nullptr);
        ASSERT_EQ(loader.AddLibrary(specification, system, true), 7) << log.all();
    }

    // Reads the call text, runs its method, answers the response text.
    std::wstring Run(const std::wstring& callText) {
        XRL_FAULT fault = 0;
        std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromXmlString(&loader, callText, &fault));
        if (!call) return L"fault " + std::to_wstring(fault);
        xrlMethod* method = loader.GetMethod(call->GetMethodId());
        if (!method) return L"no method";
        xrlMethodResponse* response = method->CreateMethodResponse();
        bool ok = method->Invoke(call.get(), response);
        if (!ok && !response->IsFault()) response->SetFaultCode(XRL_FAULT_INVOKE_NO_FAULT);
        std::wstring text(response->ToXMLString().wc_str());
        method->ClearMethodResponse(response);
        const std::wstring head = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><methodResponse>";
        return text.substr(head.size(), text.size() - head.size() - 17);
    }

    static std::wstring Call(const std::wstring& name, const std::wstring& argument = L"") {
        std::wstring text = L"<methodCall><methodName>" + name + L"</methodName>";
        if (!argument.empty()) text += L"<params><param><value><string>" + argument + L"</string></value></param></params>";
        return text + L"</methodCall>";
    }
    static std::wstring Strings(std::initializer_list<const wchar_t*> items) {
        std::wstring text = L"<params><param><value><array><data>";
        for (const wchar_t* item : items) text += L"<value><string>" + std::wstring(item) + L"</string></value>";
        return text + L"</data></array></value></param></params>";
    }
    static std::wstring Fault(int code, const wchar_t* text) {
        return L"<fault><value><struct><member><name>faultCode</name><value><int>" + std::to_wstring(code) +
               L"</int></value></member><member><name>faultString</name><value>" + text +
               L"</value></member></struct></value></fault>";
    }

    xrl_test::LogCapture log;
    xrlLoader loader;
};

}  // namespace

TEST_F(SystemLoader, SystemMethodsAnswer) {
    struct Case {
        std::wstring call;
        std::wstring response;
    };
    const Case cases[] = {
        {Call(L"system.listMethods"),
         Strings({L"system.methodSpecification", L"system.getVersionString", L"system.listLibraries",
                  L"system.methodHelp", L"system.librarySpecification", L"system.listMethods",
                  L"system.methodSignature"})},
        {Call(L"system.listLibraries"), Strings({L"system"})},
        {Call(L"system.methodHelp", L"system.listMethods"),
         L"<params><param><value><string>method has no description</string></value></param></params>"},
        {Call(L"system.methodHelp", L"system.methodHelp"),
         L"<params><param><value><string>This method returns a text description of a particular method.</string>"
         L"</value></param></params>"},
        {Call(L"system.methodHelp", L"no.such"),
         L"<params><param><value><string>method does not exist</string></value></param></params>"},
        {Call(L"system.methodSignature", L"system.listMethods"),
         L"<params><param><value><array><data><value><array><data><value><string>array</string></value><value>"
         L"<string>XRL_TYPE_NIL</string></value></data></array></value></data></array></value></param></params>"},
        {Call(L"system.methodSignature", L"system.methodHelp"),
         L"<params><param><value><array><data><value><array><data><value><string>string</string></value><value>"
         L"<string>string</string></value></data></array></value></data></array></value></param></params>"},
        {Call(L"system.methodSignature", L"no.such"), Fault(-20, L"System: The server can not find the method")},
        {Call(L"system.getVersionString"), L"<params><param><value><string>1.3.0.1399</string></value></param></params>"},
        {Call(L"system.librarySpecification", L"nothing"), Fault(-29, L"System: The server can not find the library")},
        {Call(L"system.methodSpecification", L"SYSTEM.LISTMETHODS"),
         Fault(-20, L"System: The server can not find the method")},
        {Call(L"system.nothing"), L"fault -20"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.call), c.response) << Utf8(c.call);
}

TEST_F(SystemLoader, SpecificationMethodsAnswerLoadableTexts) {
    std::wstring library = Run(Call(L"system.librarySpecification", L"SYSTEM"));
    ASSERT_EQ(library.rfind(L"<params><param><value><string>", 0), 0u) << Utf8(library);
    // The answer carries the library text; unescaped it loads as a specification.
    xrlType value{wxString(library.substr(15, library.size() - 15 - 17))};
    ASSERT_EQ(value.GetType(), XRL_TYPE_STRING);
    xrlSpecification again;
    EXPECT_TRUE(again.LoadFromString(value.GetStringPtr()));
    EXPECT_EQ(again.GetName(), L"system");
    EXPECT_EQ(again.GetMethodCount(), 7);

    std::wstring method = Run(Call(L"system.methodSpecification", L"system.methodHelp"));
    EXPECT_NE(method.find(L"&lt;methodName&gt;system.methodHelp&lt;/methodName&gt;"), std::wstring::npos);
}

TEST_F(SystemLoader, LookupsAndDescriptions) {
    EXPECT_NE(loader.GetLibrary(L"SYSTEM"), nullptr);
    EXPECT_EQ(loader.GetMethod(wxString(L"SYSTEM.listMethods")), nullptr);
    EXPECT_NE(loader.GetMethod(wxString(L"system.listMethods")), nullptr);
    xrlLibrary* system = loader.GetLibrary(L"system");
    EXPECT_EQ(system->GetMethod("SYSTEM.LISTMETHODS"), system->GetMethod(XRLFunctions::MethodNameToMethodId(L"system.listMethods")));
    EXPECT_EQ(loader.GetMethodDescription(wxString(L"x.y")), L"method does not exist");
    EXPECT_EQ(loader.GetMethodCount(), 7);
    EXPECT_EQ(loader.GetMethodSpecificationCount(), 7);
    // Loading the same specification again with an equal version changes nothing.
    EXPECT_TRUE(loader.LoadSpecification(xrlSystem::CreateSpecification(), true));
    EXPECT_EQ(loader.GetMethodSpecificationCount(), 7);
    loader.UnloadAll();
    EXPECT_EQ(loader.GetMethodCount(), 0);
    EXPECT_EQ(loader.GetLibraryCount(), 0);
    EXPECT_EQ(loader.GetMethodSpecificationCount(), 0);
}

TEST(Libraries, FreshLibraryAndBinding) {
    xrl_test::LogCapture log;
    class Nothing : public xrlMethod {
    public:
        bool Invoke(xrlMethodCall*, xrlMethodResponse*) override { return true; }
    };
    xrlLibrary library;
    EXPECT_STREQ(library.GetImplementationVersion(), L"0.0.0.0");
    EXPECT_STREQ(library.GetInterfaceVersion(), L"0.0.0.0");
    EXPECT_STREQ(library.GetName(), L"");
    EXPECT_EQ(library.InitializeMethods(), 0);
    EXPECT_EQ(library.TerminateMethods(), 0);
    auto* first = new Nothing();
    library.AddMethod(first, "system.listMethods");
    library.AddMethod(new Nothing(), "system.listMethods");
    library.AddMethod(new Nothing(), "system.notInTheSpecification");
    EXPECT_EQ(library.GetMethodCount(), 3);
    EXPECT_EQ(library.GetMethod("system.listMethods"), first);
    EXPECT_EQ(first->CreateMethodResponse(), nullptr);
    first->ClearMethodResponse(nullptr);
    EXPECT_EQ(library.InitializeMethods(), 0);
    EXPECT_TRUE(log.contains("Trying to initialize methods before with a NULL specification"));
    std::unique_ptr<xrlSpecification> specification(xrlSystem::CreateSpecification());
    library.SetSpecification(specification.get());
    EXPECT_EQ(library.InitializeMethods(), 2);
    EXPECT_TRUE(log.contains("Trying to initialize method system.notInTheSpecification with no specification"));
    xrlLoader loader;
    EXPECT_EQ(loader.AddLibrary(specification.get(), &library, false), -1);  // a method lacks its specification
    library.SetSpecification(nullptr);
}

TEST(Loader, FolderWithAModuleAndSpecifications) {
    xrl_test::LogCapture log;
    testing_support::TempDir folder;
    std::filesystem::copy_file(XMLRPC_ECHO_MODULE, folder.file("echo.so"));
    std::filesystem::copy_file(testing_support::TestDataFile(__FILE__, "echo.xrl"), folder.file("echo.xrl"));
    // A specification without its module beside it.
    std::filesystem::copy_file(xrl_test::MessageDataFile("test.xrl"), folder.file("lonely.xrl"));
    folder.write("notes.txt", "not a library");

    // A loader made from the folder and a suffix loads the same.
    {
        xrlLoader fromFolder(xrl_test::FromUtf8(folder.path()), L".xrl");
        EXPECT_EQ(fromFolder.GetLibraryCount(), 1) << log.all();
        EXPECT_NE(fromFolder.GetMethod(wxString(L"echo.echo")), nullptr);
        xrlLoader fromNowhere(L"/nonexistent/folder", L".xrl");
        EXPECT_EQ(fromNowhere.GetLibraryCount(), 0);
        EXPECT_TRUE(log.contains(50, "LoadLibraries --> directory : /nonexistent/folder does not exist!")) << log.all();
        log.clear();
    }
    xrlLoader loader;
    EXPECT_EQ(loader.LoadLibraries(xrl_test::FromUtf8(folder.path()), L".xrl", L""), 1) << log.all();
    EXPECT_TRUE(log.contains("Could not find the library : " + folder.file("lonely.so")));
    EXPECT_TRUE(log.contains("Failed to load library : " + folder.file("lonely.xrl")));
    EXPECT_EQ(loader.GetMethodCount(), 2);
    xrlMethod* echo = loader.GetMethod(wxString(L"echo.echo"));
    ASSERT_NE(echo, nullptr);
    XRL_FAULT fault = 0;
    std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromXmlString(
        &loader, L"<methodCall><methodName>echo.echo</methodName><params><param><value>hé</value></param></params>"
                 L"</methodCall>",
        &fault));
    ASSERT_NE(call, nullptr);
    xrlMethodResponse* response = echo->CreateMethodResponse();
    ASSERT_TRUE(echo->Invoke(call.get(), response));
    EXPECT_STREQ(response->GetStringPtr(), L"hé");
    echo->ClearMethodResponse(response);
    EXPECT_EQ(loader.GetLibrary(L"echo")->GetLibraryPath(), xrl_test::FromUtf8(folder.file("echo.so")));

    // Specifications alone: the lonely one loads; folders without matches.
    EXPECT_EQ(loader.LoadSpecifications(xrl_test::FromUtf8(folder.path()), L".xrl", L"lonely"), 1);
    EXPECT_TRUE(loader.MethodSpecificationExists(wxString(L"test.sum")));
    EXPECT_FALSE(loader.MethodExists(wxString(L"test.sum")));
    EXPECT_EQ(loader.GetMethodDescription(wxString(L"test.sum")), L"method does not exist");
    EXPECT_EQ(loader.LoadLibraries(xrl_test::FromUtf8(folder.path()), L".none", L""), 0);
    EXPECT_TRUE(log.contains("No Libraries found in directory : " + folder.path() +
                             " with suffix \".none\" and prefix \"\"."));
    EXPECT_EQ(loader.LoadSpecifications(xrl_test::FromUtf8(folder.path()), L".none", L""), 0);
    EXPECT_EQ(loader.LoadLibraries(L"/nonexistent/folder", L".xrl", L""), 0);

    loader.Unload(loader.GetLibrary(L"echo"));
    EXPECT_EQ(loader.GetMethod(wxString(L"echo.echo")), nullptr);
    EXPECT_EQ(loader.GetLibraryCount(), 0);
    EXPECT_EQ(loader.GetMethodSpecificationCount(), 5);  // the lonely specification stays
}

// A folder named with Latin-1 bytes (no UTF-8): its library loads and names
// its module so, and a specification in it loads by its path.
TEST(Loader, AFolderNamedWithOtherBytesLoadsItsLibraryAndSpecifications) {
    xrl_test::LogCapture log;
    testing_support::TempDir temp;
    const std::string folder = temp.file("biblioth\xE8que \xE9");
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(XMLRPC_ECHO_MODULE, folder + "/echo.so");
    std::filesystem::copy_file(testing_support::TestDataFile(__FILE__, "echo.xrl"), folder + "/echo.xrl");
    std::filesystem::copy_file(xrl_test::MessageDataFile("test.xrl"), folder + "/sp\xE9" "cification.xrl");
    xrlLoader loader;
    EXPECT_EQ(loader.LoadLibraries(wxString(platform::FileNameToWide(folder)), L".xrl", L"echo"), 1) << log.all();
    EXPECT_NE(loader.GetMethod(wxString(L"echo.echo")), nullptr);
    ASSERT_NE(loader.GetLibrary(L"echo"), nullptr);
    EXPECT_EQ(platform::WideToFileName(loader.GetLibrary(L"echo")->GetLibraryPath()), folder + "/echo.so");
    EXPECT_TRUE(loader.LoadSpecificationFromFile(wxString(platform::FileNameToWide(folder + "/sp\xE9" "cification.xrl"))))
        << log.all();
    EXPECT_TRUE(loader.MethodSpecificationExists(wxString(L"test.sum")));
    loader.Unload(loader.GetLibrary(L"echo"));
}

TEST(Loader, DuplicatesAndVersions) {
    xrl_test::LogCapture log;
    xrlLoader loader;
    auto* first = new xrlSystem();
    first->SetLoaderPtr(&loader);
    ASSERT_EQ(loader.AddLibrary(xrlSystem::CreateSpecification(), first, true), 7);
    // A second library with the same methods loads, its methods skipped.
    std::wstring text = xrlSystem::SpecificationText();
    text.replace(text.find(L"<name>system</name>"), 19, L"<name>other</name>");
    auto* specification = new xrlSpecification();
    ASSERT_TRUE(specification->LoadFromString(text));
    auto* second = new xrlSystem();
    EXPECT_EQ(loader.AddLibrary(specification, second, true), 0);
    EXPECT_EQ(loader.GetLibraryCount(), 2);
    // A specification of a loaded name with another interface version is refused.
    std::wstring newer = xrlSystem::SpecificationText();
    newer.replace(newer.find(L"<interfaceVersion><major>1"), 26, L"<interfaceVersion><major>9");
    xrlSpecification later;
    ASSERT_TRUE(later.LoadFromString(newer));
    EXPECT_FALSE(loader.LoadSpecification(&later, false));
    EXPECT_TRUE(log.contains("Specification with name system has already been loaded. Version loaded 1.1.0.0 supplied "
                             "9.1.0.0"));
}
