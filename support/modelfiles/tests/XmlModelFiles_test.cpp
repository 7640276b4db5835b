// XML model files through the library's exports: new and updated files, the
// model text with its version warnings, the main-model flag and icon bytes.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/uidriver.h"
#include "support/ModelFileExports.h"
#include "support/SupportFrame.h"
#include "testing/ChildProcess.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }

std::string Fixture(const std::string& name) { return ReadFileBytes(std::string(SUPPORT_MODELFILES_DATA_DIR) + "/" + name); }

// A 32 x 32 icon of 24 bits a pixel, rows padded to four bytes.
std::vector<unsigned char> IconPixels() {
    // A row takes 32 x 3 = 96 bytes, already a multiple of four, so no padding bytes are needed
    // and the whole picture is 3072 bytes.
    std::vector<unsigned char> pixels(32 * 32 * 3);
    // The cast keeps the value modulo 256: byte 36 is 252 and byte 37 is 259 - 256 = 3.
    // Neighbouring bytes therefore differ, and the picture is not one flat colour.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
    return pixels;
}

// Reads the text through GetModelFromFile and checks on every call that the pointer is not null
// and that the length counts wide characters without the closing null. A null pointer fails the
// test but still gives an empty string, so the caller can go on.
std::wstring ModelText(const std::string& path) {
    int length = -1;
    const wchar_t* text = GetModelFromFile(W(path).c_str(), &length);
    EXPECT_NE(text, nullptr);
    std::wstring t = text ? text : L"";
    EXPECT_EQ(length, static_cast<int>(t.size()));
    return t;
}

TEST(XmlModelFiles, ANewFileReadsBackWithCarriageReturns) {
    TempDir dir;
    const std::string path = dir.file("model.vmx");
    const std::vector<unsigned char> icon = IconPixels();
    // The text holds "]]>", which would end a CDATA section early if written as it stands, along
    // with characters outside ASCII.
    ASSERT_EQ(SaveModelToXML(W(path).c_str(), L"first line\nsecond ]]> line\nGröße €", icon.data(), 32, 24), 1);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find("build=\"0.0.0.0\""), std::string::npos) << "the test program has no version";
    EXPECT_EQ(ModelText(path), L"first line\rsecond ]]> line\rGröße €");
    unsigned char buffer[kModelIconBufferBytes];
    const int n = ReadModelIconBytes(W(path).c_str(), buffer, kModelIconBufferBytes);
    // This must stop the test on failure, because n - 1 is used as a buffer size below.
    ASSERT_GT(n, 24);
    // The icon comes back as a PNG file, not as the raw pixels passed in. The length 8 is given
    // explicitly because the buffer is not a null-terminated string.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 8), "\x89PNG\r\n\x1a\n");
    // One byte less than the icon needs is the closest case that must be refused.
    EXPECT_EQ(ReadModelIconBytes(W(path).c_str(), buffer, n - 1), 0) << "too small a buffer";
}

// Whatever line ends the caller's text has (CR, LF or CR LF), each line
// break comes back as one CR, from a new file and from an updated one.
TEST(XmlModelFiles, LineBreaksComeBackOnceWhateverTheirForm) {
    struct Case {
        const wchar_t* saved;
        const wchar_t* read;
    };
    // CR LF counts as one break, but LF CR counts as two. Two CR LF pairs in a row are an empty
    // line and must come back as two CRs, not one or four.
    const Case cases[] = {
        {L"a\r\nb", L"a\rb"},
        {L"a\rb", L"a\rb"},
        {L"a\nb", L"a\rb"},
        {L"a\r\n\r\nb\r\n", L"a\r\rb\r"},
        {L"a\n\rb", L"a\r\rb"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.saved));
        const std::string fresh = dir.file("fresh.vmx");
        // The cases share one file name, so the file of the previous case is removed first;
        // otherwise the first save would be an update too. For the first case there is nothing to
        // remove, and the result is ignored.
        std::remove(fresh.c_str());
        ASSERT_EQ(SaveModelToXML(W(fresh).c_str(), c.saved, nullptr, 0, 0), 1);
        EXPECT_EQ(ModelText(fresh), c.read);
        // Saved again over itself: the update path.
        ASSERT_EQ(SaveModelToXML(W(fresh).c_str(), c.saved, nullptr, 0, 0), 1);
        // A second save must not change the breaks, for example by turning "a\rb" into "a\r\rb".
        EXPECT_EQ(ModelText(fresh), c.read);
    }
}

TEST(XmlModelFiles, UpdatingAFileKeepsWhatItDoesNotOwn) {
    TempDir dir;
    // The starting file has an older version, an extra attribute on Model, and elements both
    // beside Model and inside it, none of which the save is given.
    const std::string path = dir.write("model.vmx",
                                       "<?xml version=\"1.0\"?>\r\n<Document>\r\n  <Experiments><Experiment><Name>e1</Name>"
                                       "</Experiment></Experiments>\r\n  <Model version=\"4.5\" other=\"kept\">\r\n"
                                       "    <Tarsk><![CDATA[old]]></Tarsk>\r\n    <Settings>s</Settings>\r\n  </Model>\r\n"
                                       "  <Extra a=\"1\"/>\r\n</Document>\r\n");
    const std::vector<unsigned char> icon = IconPixels();
    const std::wstring text = L"model with ]]> and ünïcödé\nline two";
    ASSERT_EQ(SaveModelToXML(W(path).c_str(), text.c_str(), icon.data(), 32, 24), 1);
    EXPECT_EQ(ModelText(path), L"model with ]]> and ünïcödé\rline two");

    // This file holds the text as it was passed to the save, with LF, while GetModelFromFile
    // returns CR.
    const std::string expected = dir.write("expected.txt", platform::WideToUtf8(text));
    // The last three arguments name elements of the starting file that lie outside the model text.
    // The script's output becomes the message when it exits with anything but 0.
    const auto [status, out] = child_test::Run({"/usr/bin/python3", std::string(SUPPORT_MODELFILES_DATA_DIR) + "/check_model_file.py",
                                                path, expected, "Experiments/Experiment/Name", "Extra", "Model/Settings"});
    EXPECT_EQ(status, 0) << out;
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find("other=\"kept\""), std::string::npos);
    // The version goes from 4.5 to 4.6 with the save, while the unknown attribute next to it
    // stays.
    EXPECT_NE(bytes.find("version=\"4.6\""), std::string::npos);

    // Without pixels the icon stays as it is.
    std::vector<unsigned char> before(kModelIconBufferBytes), after(kModelIconBufferBytes);
    const int n = ReadModelIconBytes(W(path).c_str(), before.data(), kModelIconBufferBytes);
    ASSERT_GT(n, 0);
    ASSERT_EQ(SaveModelToXML(W(path).c_str(), L"again", nullptr, 0, 0), 1);
    ASSERT_EQ(ReadModelIconBytes(W(path).c_str(), after.data(), kModelIconBufferBytes), n);
    // Both buffers start out all zero, so comparing them whole also covers the bytes after the
    // first n.
    EXPECT_EQ(before, after);
    EXPECT_EQ(ModelText(path), L"again");
}

TEST(XmlModelFiles, FilesThatCannotBeUpdatedStayAsTheyAre) {
    TempDir dir;
    struct Case {
        const char* what;
        std::string content;
    };
    // The first content breaks off with open elements. The second is well-formed and even has a
    // Model, but under another root, so finding a Model is not enough.
    const Case cases[] = {
        {"not XML", "<Document><Model>"},
        {"no Document", "<?xml version=\"1.0\"?>\n<Other><Model/></Other>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("bad.vmx", c.content);
        EXPECT_EQ(SaveModelToXML(W(path).c_str(), L"text", nullptr, 0, 0), 0);
        EXPECT_EQ(ReadFileBytes(path), c.content);
    }
    // A "tmp" file is always written anew, whatever it held.
    const std::string tmp = dir.write("scratch.TMP", "<Document><Model>");
    // The same broken content is refused above under a .vmx name. The ending is in capitals here,
    // so its case must not matter.
    ASSERT_EQ(SaveModelToXML(W(tmp).c_str(), L"fresh", nullptr, 0, 0), 1);
    EXPECT_EQ(ModelText(tmp), L"fresh");
    // A missing .vmx file gives an empty text, not a null pointer: ModelText would report null as
    // a failure.
    EXPECT_EQ(ModelText(dir.file("missing.vmx")), L"");
}

TEST(XmlModelFiles, VersionWarningsReachTheUserOnlyWhenAllowed) {
    TempDir dir;
    struct Case {
        const char* attributes;
        const char* compatibility;
        const wchar_t* message;  // null: no box
    };
    // Version 4.6 alone gives no box. A newer version warns about the format, a newer
    // originalVersion about the program that saved the file, and the Compatibility text is added
    // to either. The version "5" is shown as "V 5", but "4.7" as "V4.7".
    const Case cases[] = {
        {"version=\"4.6\"", nullptr, nullptr},
        {"version=\"4.7\" originalVersion=\"5\"", nullptr,
         L"This model is saved in a newer version format: V4.7\nIt was saved by version: V 5"},
        {"version=\"4.6\" originalVersion=\"4.7\"", nullptr, L"The model was saved by version: V4.7"},
        {"version=\"4.7\"", "plots", L"This model is saved in a newer version format: V4.7\n"
                                     L"The following things may not work properly:\n\nplots"},
        {"version=\"4.6\" originalVersion=\"5\"", "3D scenes",
         L"The model was saved by version: V 5\n\nThe following things may not work properly:\n\n3D scenes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::string content = std::string("<Document><Model ") + c.attributes + "><Tarsk><![CDATA[m]]></Tarsk>";
        if (c.compatibility) content += std::string("<Compatibility>") + c.compatibility + "</Compatibility>";
        content += "</Model></Document>";
        const std::string path = dir.write("w.vmx", content);
        // Each file is read twice, with boxes allowed and then not; the setting may change the box
        // but never the text returned.
        for (int allowed : {1, 0}) {
            platform::ScriptedUiDriver driver;
            // The answer is queued in every round, also where no box is expected, and the events
            // decide afterwards whether one appeared.
            driver.MessageBox(IDOK);
            // The driver is declared before the scope and so outlives it, as the scope holds a
            // pointer to it.
            platform::UiDriverScope scope(&driver);
            SetSupportMessageBoxesAllowed(allowed);
            EXPECT_EQ(ModelText(path), L"m");
            // The setting outlasts the call, so it is turned on again right after the read, before
            // any check can leave the round or the test.
            SetSupportMessageBoxesAllowed(1);
            std::vector<platform::UiEvent> boxes;
            for (const auto& e : driver.Events()) {
                if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e);
            }
            if (!c.message || !allowed) {
                EXPECT_TRUE(boxes.empty());
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.message);
            EXPECT_EQ(boxes[0].caption, L"Veltra Warning");
        }
    }
}

TEST(XmlModelFiles, AnOlderFileIsReadInItsCodePage) {
    TempDir dir;
    // The fixture's bytes are copied unchanged, so its own encoding reaches the reader. The
    // expected text keeps the space at its end.
    const std::string path = dir.write("old.vmx", Fixture("version41.vmx"));
    EXPECT_EQ(ModelText(path), L"Größe = 2 € ");
}

TEST(XmlModelFiles, MainModelFlagAndIconText) {
    TempDir dir;
    struct Case {
        const char* content;
        int result;
    };
    // The result is the reverse of the element's value: 0 gives 1, while 1, something that is not
    // a number, or no element at all gives 0.
    const Case flags[] = {
        {"<Document><IsMainModel>0</IsMainModel></Document>", 1},
        {"<Document><IsMainModel>1</IsMainModel></Document>", 0},
        {"<Document><IsMainModel>x</IsMainModel></Document>", 0},
        {"<Document></Document>", 0},
    };
    for (const Case& c : flags) {
        EXPECT_EQ(GetIsMainModel(W(dir.write("f.vmx", c.content)).c_str()), c.result) << c.content;
    }
    EXPECT_EQ(GetModelFromFileNew(), 0);

    unsigned char buffer[kModelIconBufferBytes];
    struct IconCase {
        std::string hex;
        int result;
    };
    // Two hexadecimal digits make one byte, so "00ff10" is the three bytes 00, ff and 10. The
    // 131074 digits of the last case stand for 65537 bytes.
    const IconCase icons[] = {
        {"00ff10", 3},
        {"0g", 0},                                    // a pair that is not two digits
        {std::string(131074, 'a'), 0},                // does not fit the buffer
    };
    for (const IconCase& c : icons) {
        const std::string path = dir.write("i.vmx", "<Document><Icons><Icon size=\"32\" bpp=\"24\" format=\"png\"><![CDATA[" +
                                                        c.hex + "]]></Icon></Icons></Document>");
        // Only the first eight digits go into the message, as the longest case would flood the
        // output.
        EXPECT_EQ(ReadModelIconBytes(W(path).c_str(), buffer, kModelIconBufferBytes), c.result) << c.hex.substr(0, 8);
    }
    // The first case put ff here. It must still be there after the two refused ones; the long run
    // of "a" would have left aa.
    EXPECT_EQ(buffer[1], 0xff);
    EXPECT_EQ(ReadModelIconBytes(W(dir.file("none.vmx")).c_str(), buffer, kModelIconBufferBytes), 0);
}

// The library as the host loads it writes its own version as the build.
TEST(XmlModelFiles, TheLibraryWritesItsOwnBuild) {
    // RTLD_LOCAL keeps the library's symbols out of the program's global scope. The functions are
    // therefore fetched through the handle, apart from the exports the test program calls
    // directly, which write build 0.0.0.0.
    void* library = dlopen(SUPPORT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Save = int (*)(const wchar_t*, const wchar_t*, const unsigned char*, int, int);
    using Init = int (*)();
    // The cast checks nothing, so the Save and Init types have to be kept in step with the exports
    // by hand.
    auto save = reinterpret_cast<Save>(dlsym(library, "SaveModelToXML"));
    auto initialize = reinterpret_cast<Init>(dlsym(library, "SupportInitialize"));
    auto terminate = reinterpret_cast<Init>(dlsym(library, "SupportTerminate"));
    // A missing export ends the test here, before a null pointer could be called.
    ASSERT_TRUE(save && initialize && terminate);
    EXPECT_EQ(initialize(), 1);
    TempDir dir;
    const std::string path = dir.file("built.vmx");
    EXPECT_EQ(save(W(path).c_str(), L"m", nullptr, 0, 0), 1);
    EXPECT_NE(ReadFileBytes(path).find("build=\"4.6.0.0\""), std::string::npos) << ReadFileBytes(path);
    // Terminate comes before dlclose, because the function pointers must not be used once the
    // library may be unloaded.
    EXPECT_EQ(terminate(), 1);
    dlclose(library);
}

}  // namespace
