// The editor's command line: the host's named arguments in any case, with
// numbers scanned as decimal (a window handle past 2^32 read exactly, a
// number that does not scan leaving its field), an empty submodel name, and
// the framework's own parsing of every parameter (a leading "=" is a file
// name, the last parameter turns New into Open).
#include "multibody/MyCCommandLineInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/app.h"

namespace {

TEST(MyCCommandLineInfo, NamedArgumentsSetTheirFieldsWhenTheyScan) {
    struct Case {
        const wchar_t* param;
        uint64_t windowHandle;
        int32_t callbackMessageId;
        const wchar_t* submodelName;
    };
    // Each case starts from handle 7, message 9 and the name "Old".
    const Case cases[] = {
        {L"WindowHandle=123", 123, 9, L"Old"},
        {L"windowhandle=4294967297", 4294967297ull, 9, L"Old"},
        {L"WINDOWHANDLE=18446744073709551615", 18446744073709551615ull, 9, L"Old"},
        {L"WindowHandle= 42", 42, 9, L"Old"},
        {L"WindowHandle=12x", 12, 9, L"Old"},
        {L"WindowHandle=abc", 7, 9, L"Old"},
        {L"WindowHandle=", 7, 9, L"Old"},
        {L"WindowHandle=-5", 7, 9, L"Old"},
        {L"WindowHandle=18446744073709551616", 7, 9, L"Old"},
        {L"CallbackMessageID=1025", 7, 1025, L"Old"},
        {L"callbackmessageid=-3", 7, -3, L"Old"},
        {L"CallbackMessageID=2147483648", 7, 9, L"Old"},
        {L"CallbackMessageID=-2147483648", 7, INT32_MIN, L"Old"},
        {L"SubmodelName=", 7, 9, L""},
        {L"submodelname=Arm A=B", 7, 9, L"Arm A=B"},
        {L"=WindowHandle=5", 7, 9, L"Old"},
        {L"WindowHandle", 7, 9, L"Old"},
        {L"Window Handle=5", 7, 9, L"Old"},
    };
    for (const Case& c : cases) {
        for (BOOL flag : {FALSE, TRUE}) {
            MyCCommandLineInfo info;
            info.windowHandle = 7;
            info.callbackMessageId = 9;
            info.submodelName.AssignWide(L"Old");
            info.ParseParam(c.param, flag, FALSE);
            EXPECT_EQ(c.windowHandle, info.windowHandle) << c.param;
            EXPECT_EQ(c.callbackMessageId, info.callbackMessageId) << c.param;
            EXPECT_STREQ(c.submodelName, info.submodelName.Text()) << c.param;
        }
    }
}

TEST(MyCCommandLineInfo, TheFrameworksParsingRunsForEveryParameter) {
    struct Case {
        const wchar_t* commandLine;
        int shellCommand;
        const wchar_t* fileName;
        uint64_t windowHandle;
        const wchar_t* submodelName;
    };
    const Case cases[] = {
        {L"", CCommandLineInfo::FileNew, L"", 0, L""},
        {L"/WindowHandle=5000000000 /CallbackMessageID=1234 /SubmodelName=Arm", CCommandLineInfo::FileNew, L"", 5000000000ull,
         L"Arm"},
        {L"WindowHandle=77 /tmp/model.gyx", CCommandLineInfo::FileOpen, L"WindowHandle=77", 77, L""},
        {L"/tmp/model.gyx -SubmodelName=", CCommandLineInfo::FileOpen, L"/tmp/model.gyx", 0, L""},
        {L"=x.gyx", CCommandLineInfo::FileOpen, L"=x.gyx", 0, L""},
        {L"/p model.gyx", CCommandLineInfo::FilePrint, L"model.gyx", 0, L""},
    };
    for (const Case& c : cases) {
        CWinApp app(L"CommandLineTest", CWinApp::LibraryObject{});
        std::wstring line = c.commandLine;
        app.m_lpCmdLine = line.data();
        MyCCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(c.shellCommand, info.m_nShellCommand) << c.commandLine;
        EXPECT_EQ(std::wstring(c.fileName), info.m_strFileName.GetString()) << c.commandLine;
        EXPECT_EQ(c.windowHandle, info.windowHandle) << c.commandLine;
        EXPECT_STREQ(c.submodelName, info.submodelName.Text()) << c.commandLine;
    }
}

}  // namespace
