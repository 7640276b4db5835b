// Deep documents: a tree nested far deeper than the stack of a thread could
// hold one call per level is written, read in each form, built from the
// parser's nodes and deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/XMLDocument.h"
#include "foundation/XMLValueProblems.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLNodeBounds.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "xml_test_support.h"

namespace {

constexpr int kDeepXmlLevels = 100000;

// A nameless root holding a chain of `levels` elements "n", every
// thousandth with an attribute, the last one holding a text.
XMLSection* DeepXmlChain(int levels) {
    XMLSection* root = new XMLSection(L"");
    XMLSection* parent = root;
    for (int i = 0; i < levels; ++i) {
        XMLSection* section = new XMLSection(L"n");
        if (i % 1000 == 0) section->AddAttribute(L"at", std::to_wstring(i).c_str());
        parent->AddEntity(section);
        parent = section;
    }
    parent->AddEntity(new XMLText(L"bottom & end"));
    return root;
}

std::wstring DeepXmlWritten(XMLSection& root) {
    MyString out;
    int lineStart = 1;
    EXPECT_EQ(root.WriteToStringEx(out, 0, lineStart, 1), 1);
    return out.GetString() ? out.GetString() : L"";
}

// The levels of a loaded chain below the root, and the text at its bottom.
int DeepXmlLevels(const XMLDocument& document, std::wstring& bottom) {
    int levels = 0;
    const XMLSection* section = document.GetRoot();
    for (int position = 0; section; position = 0) {
        const XMLSection* child = section->GetNextSection(position);
        if (!child) break;
        section = child;
        ++levels;
    }
    const XMLText* text = section ? section->GetTextEntity(0) : nullptr;
    bottom = text ? text->GetText() : L"";
    return levels;
}

TEST(XmlDepth, AHundredThousandLevelsAreWrittenReadAndDeleted) {
    XMLSection* built = DeepXmlChain(kDeepXmlLevels);
    const std::wstring written = DeepXmlWritten(*built);
    delete built;
    // Each element starts a line of its own, indented by its depth.
    EXPECT_EQ(std::count(written.begin(), written.end(), L'\n'), 2 * kDeepXmlLevels - 1);
    EXPECT_EQ(written.substr(0, 14), L"<n at=\"0\">\n <n");
    EXPECT_NE(written.find(L"<n>bottom &amp; end</n>"), std::wstring::npos);

    // Read as a wide text (parsed nodes, then the tree built from them), as
    // UTF-8 bytes (the tree built at once) and as a file; each writes the
    // same text back.
    testing_support::TempDir dir;
    const std::string path = dir.file("deep.xml");
    {
        XMLDocument saved;
        ASSERT_EQ(saved.LoadString(written.c_str()), 1) << platform::WideToUtf8(saved.GetErrorText());
        ASSERT_EQ(saved.SaveFile(platform::Utf8ToWide(path).c_str(), 0), 1);
    }
    XMLDocument wide, utf8, file;
    ASSERT_EQ(wide.LoadString(written.c_str()), 1) << platform::WideToUtf8(wide.GetErrorText());
    ASSERT_EQ(utf8.LoadUtf8(platform::WideToUtf8(written)), 1) << platform::WideToUtf8(utf8.GetErrorText());
    ASSERT_EQ(file.LoadFile(platform::Utf8ToWide(path).c_str()), 1) << platform::WideToUtf8(file.GetErrorText());
    for (XMLDocument* document : {&wide, &utf8, &file}) {
        std::wstring bottom;
        EXPECT_EQ(DeepXmlLevels(*document, bottom), kDeepXmlLevels);
        EXPECT_EQ(bottom, L"bottom & end");
        EXPECT_TRUE(xml_test::Written(*document) == written);
    }
    // Loading again deletes the deep tree held before.
    EXPECT_EQ(wide.LoadString(L"<small/>"), 1);
}

TEST(XmlDepth, AValueThatDoesNotReadDeepDownIsNamed) {
    XMLSection* built = DeepXmlChain(kDeepXmlLevels);
    const std::wstring written = DeepXmlWritten(*built);
    delete built;
    XMLDocument document;
    ASSERT_EQ(document.LoadString(written.c_str()), 1);
    const XMLSection* section = document.GetRoot();
    for (int position = 0; const XMLSection* child = section->GetNextSection(position); position = 0) section = child;
    XmlValueProblems problems(&document);
    int value = 0;
    EXPECT_EQ(GetXmlChildInt(section, nullptr, value), 0);
    ASSERT_EQ(problems.Texts().size(), 1u);
    EXPECT_EQ(problems.Texts()[0].substr(0, 28), L"Cannot read \"bottom & end\" a");
}

TEST(XmlDepth, DocumentsThatEndInsideADeepNestingFail) {
    // As deep as a load reads, without its end tags, and with a broken tag
    // at the bottom: the parse fails and whatever it had built goes.
    std::string open;
    for (int i = 0; i < kXmlMaxDepth; ++i) open += "<n>";
    for (const std::string& text : {open, open + "<n x=>"}) {
        XMLDocument utf8, wide;
        EXPECT_EQ(utf8.LoadUtf8(text), 0);
        EXPECT_EQ(wide.LoadString(platform::Utf8ToWide(text).c_str()), 0);
        EXPECT_EQ(utf8.GetErrorCode(), wide.GetErrorCode());
        EXPECT_EQ(utf8.GetRoot(), nullptr);
    }
}

}  // namespace
