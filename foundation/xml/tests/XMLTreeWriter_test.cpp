// The written form of trees, elements and texts, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/XMLDocument.h"
#include "foundation/XMLEntities.h"
#include "foundation/XMLFunctions.h"
#include "testing/TempDir.h"
#include "xml_test_support.h"

namespace {

// Builds a heap-allocated section with at most one text child; a null text gives a section without
// children. Callers pass the raw pointer straight to AddEntity, so no test here deletes one of
// these itself.
XMLSection* Element(const wchar_t* name, const wchar_t* text) {
    XMLSection* section = new XMLSection(name, -1);
    if (text) section->AddEntity(new XMLText(text));
    return section;
}

// Run { Start 0, Points { N 10 } }
XMLSection* RunSection() {
    XMLSection* run = new XMLSection(L"Run", -1);
    run->AddEntity(Element(L"Start", L"0"));
    XMLSection* points = new XMLSection(L"Points", -1);
    points->AddEntity(Element(L"N", L"10"));
    run->AddEntity(points);
    return run;
}

// Returns the written form as a plain string so that expectations can compare it directly.
// lineStart is this helper's own copy: WriteToString updates it by reference, but the new value is
// lost on return. A test that needs the value afterwards, as RawText does, has to call
// WriteToString itself.
std::wstring Write(XMLEntity& node, int depth, int lineStart = 1) {
    MyString out;
    node.WriteToString(out, depth, lineStart);
    return out.GetString();
}

TEST(XmlWriter, SectionExampleByteForByte) {
    std::unique_ptr<XMLSection> run(RunSection());
    // At depth 0 the children Start and Points stand at the same column as Run, and the first
    // blank appears one level further down, before N. The closing tag of the section being written
    // gets no line feed, unlike those of the sections inside it.
    EXPECT_EQ(Write(*run, 0),
              L"<Run>\n"
              L"<Start>0</Start>\n"
              L"<Points>\n"
              L" <N>10</N>\n"
              L"</Points>\n"
              L"</Run>");
}

TEST(XmlWriter, SavedFileHasDeclarationIndentationAndCrLf) {
    testing_support::TempDir dir;
    XMLDocument document;
    // The root has an empty name and leaves no tag of its own in the saved file. It only carries
    // the top element, which is why Experiment starts at column zero and Settings has one blank.
    document.root = new XMLSection(L"", -1);
    XMLSection* top = new XMLSection(L"Experiment", -1);
    top->AddAttribute(L"name", L"a<b & \"c\"");
    XMLSection* settings = new XMLSection(L"Settings", -1);
    settings->AddEntity(Element(L"Step", L"0.01"));
    XMLSection* deep = new XMLSection(L"Deep", -1);
    deep->AddEntity(Element(L"Leaf", L"x"));
    settings->AddEntity(deep);
    top->AddEntity(settings);
    top->AddEntity(Element(L"Name", L"m&m"));
    document.root->AddEntity(top);

    std::string path = dir.file("out.xml");
    ASSERT_EQ(document.SaveFile(xml_test::Wide(path).c_str(), 1), 1);
    // The file is compared as raw bytes so that the line ends count. SaveFile ends lines with CR
    // LF, including the last one, whereas WriteToString above uses a bare line feed.
    EXPECT_EQ(testing_support::ReadFileBytes(path),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<Experiment name=\"a&lt;b &amp; &quot;c&quot;\">\r\n"
              " <Settings>\r\n"
              "  <Step>0.01</Step>\r\n"
              "  <Deep>\r\n"
              "   <Leaf>x</Leaf>\r\n"
              "  </Deep>\r\n"
              " </Settings>\r\n"
              " <Name>m&amp;m</Name>\r\n"
              "</Experiment>\r\n");
    // The Python checks are extras that run where the interpreter is found. The expectations
    // around them must hold without it.
    if (xml_test::HavePython()) {
        EXPECT_EQ(xml_test::PythonParses(path), 0);
    }

    XMLDocument again;
    ASSERT_EQ(again.LoadFile(xml_test::Wide(path).c_str()), 1) << again.GetErrorText();
    // Comparing the written forms of both documents covers names, order, attributes and texts in
    // one go, without walking the two trees.
    EXPECT_EQ(xml_test::Written(again), xml_test::Written(document));
}

// Letters beyond ASCII are written as UTF-8 text: Python's parser (which
// knows no HTML names) reads the saved file with the same text and
// attribute, and so does ours; a stored file with the named entities still
// reads.
TEST(XmlWriter, LettersAreWrittenAsUtf8ThatPythonsParserReads) {
    testing_support::TempDir dir;
    // The text mixes Latin-1 letters with a no-break space, which has no entry in the entity name
    // table, a euro sign from outside Latin-1, and the markup characters that must still be
    // escaped.
    const std::wstring text = L"Gr\u00fc\u00dfe \u00e0\u00ff\u00a1 \u00a0\u20ac <&>";
    const std::wstring attribute = L"M\u00fcller & \u00c6";
    XMLDocument document;
    document.root = new XMLSection(L"", -1);
    XMLSection* top = new XMLSection(L"Stra\u00dfe", -1);
    top->AddAttribute(L"name", attribute.c_str());
    top->AddEntity(Element(L"Label", text.c_str()));
    document.root->AddEntity(top);
    const std::string path = dir.file("letters.xml");
    ASSERT_EQ(document.SaveFile(xml_test::Wide(path).c_str(), 1), 1);
    const std::string bytes = testing_support::ReadFileBytes(path);
    EXPECT_EQ(bytes.find("&uuml;"), std::string::npos) << bytes;
    // The literal is split before the e because e is a hex digit: written together, \x9fe would be
    // read as one overlong escape. The bytes c3 bc and c3 9f are the UTF-8 forms of U+00FC and
    // U+00DF.
    EXPECT_NE(bytes.find("Gr\xc3\xbc\xc3\x9f" "e"), std::string::npos) << bytes;

    if (xml_test::HavePython()) {
        // The expected strings travel as UTF-8 arguments, which spares quoting them inside the
        // script. With -c, sys.argv[1] is the path and the expected values follow it. A mismatch
        // exits with 1, and so does a parse error, since an uncaught exception ends Python with
        // that status.
        const std::vector<std::string> argv = {
            xml_test::kPython, "-c",
            "import sys, xml.dom.minidom\n"
            "d = xml.dom.minidom.parse(sys.argv[1])\n"
            "top = d.documentElement\n"
            "label = top.getElementsByTagName('Label')[0].firstChild.data\n"
            "ok = top.tagName == sys.argv[2] and top.getAttribute('name') == sys.argv[3] and label == sys.argv[4]\n"
            "sys.exit(0 if ok else 1)\n",
            path, platform::WideToUtf8(L"Stra\u00dfe"), platform::WideToUtf8(attribute), platform::WideToUtf8(text)};
        EXPECT_EQ(xml_test::Run(argv), 0);
    }

    XMLDocument again;
    ASSERT_EQ(again.LoadFile(xml_test::Wide(path).c_str()), 1) << again.GetErrorText();
    const XMLSection* read = again.FindSection(L"Stra\u00dfe");
    ASSERT_NE(read, nullptr);
    const XMLSection* label = read->FindSection(L"Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(xml_test::Written(again), xml_test::Written(document));

    XMLDocument stored;
    // Named entities are turned into letters while loading, so writing the section again gives the
    // letters themselves and not the names.
    ASSERT_EQ(stored.LoadString(L"<Label>Gr&uuml;&szlig;e &agrave;&yuml;&iexcl;</Label>"), 1);
    MyString out;
    int lineStart = 1;
    stored.FindSection(L"Label")->WriteToString(out, 0, lineStart);
    EXPECT_EQ(std::wstring(out.GetString()), L"<Label>Gr\u00fc\u00dfe \u00e0\u00ff\u00a1</Label>");
}

// Tabs, line feeds and carriage returns in attribute values and texts read
// back as they were, by our reader and by Python's: a reader turns a tab or
// line break written as itself in an attribute into a blank, and any CR (or
// CR LF) written as itself into LF, so those are written as references.
TEST(XmlWriter, BlanksAndLineEndsReadBackUnchangedByOursAndPythons) {
    testing_support::TempDir dir;
    // The values cover a lone CR, a lone LF, the pair, a value of nothing but line ends, and
    // blanks at both edges. The last two show that attribute values, unlike texts, are not trimmed
    // when read.
    const wchar_t* const values[] = {L"a\tb", L"a\rb", L"a\nb", L"a\r\nb", L"\r\n\r\n", L"  two\t\tblanks  "};
    for (const wchar_t* value : values) {
        SCOPED_TRACE(platform::WideToUtf8(value));
        // Texts are trimmed when read, so the text has letters around it.
        const std::wstring text = L"<" + std::wstring(value) + L">";
        XMLDocument document;
        document.root = new XMLSection(L"", -1);
        XMLSection* top = new XMLSection(L"Top", -1);
        top->AddAttribute(L"value", value);
        top->AddEntity(Element(L"Text", text.c_str()));
        document.root->AddEntity(top);
        const std::string path = dir.file("blanks.xml");
        ASSERT_EQ(document.SaveFile(xml_test::Wide(path).c_str(), 1), 1);

        XMLDocument again;
        ASSERT_EQ(again.LoadFile(xml_test::Wide(path).c_str()), 1) << again.GetErrorText();
        MyString read;
        ASSERT_EQ(again.FindSection(L"Top")->GetAttribute(L"value", read), 1);
        EXPECT_EQ(std::wstring(read.GetString()), value);
        // A dotted path descends one section per part, so Top.Text is the Text section inside Top.
        // GetTextEntity(0) then gives its first text.
        const XMLText* readText = again.FindSection(L"Top.Text")->GetTextEntity(0);
        ASSERT_NE(readText, nullptr);
        EXPECT_EQ(std::wstring(readText->GetText()), text);

        if (xml_test::HavePython()) {
            const std::vector<std::string> argv = {
                xml_test::kPython, "-c",
                "import sys, xml.etree.ElementTree as E\n"
                "top = E.parse(sys.argv[1]).getroot()\n"
                "sys.exit(0 if top.get('value') == sys.argv[2] and top.find('Text').text == sys.argv[3] else 1)\n",
                path, platform::WideToUtf8(value), platform::WideToUtf8(text)};
            EXPECT_EQ(xml_test::Run(argv), 0);
        }
    }
}

// A control character other than tab, line feed and carriage return, U+FFFE
// or U+FFFF cannot stand in XML, not even as a reference: in a text, an
// attribute value or a CDATA section it is written as U+FFFD, so Python's
// parser reads the saved file and finds what our reader finds. Files that
// hold such a character as itself still load as they did.
TEST(XmlWriter, CharactersXmlCannotHoldAreWrittenAsReplacementsThatPythonReads) {
    testing_support::TempDir dir;
    // Each character that cannot be held becomes one U+FFFD, so five of them in a row give five
    // replacements and the length is kept. The case with ]]> also makes the CDATA writer split its
    // section while replacing characters in the same text.
    const struct {
        const wchar_t* value;
        const wchar_t* expected;
    } cases[] = {
        {L"a\x01" L"b", L"a\uFFFD" L"b"},
        {L"\x08\x0B\x0C\x0E\x1F", L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {L"x\uFFFE\uFFFFy", L"x\uFFFD\uFFFDy"},
        {L"<\x02&]]>\x1B[0m", L"<\uFFFD&]]>\uFFFD[0m"},
        // Kept as they are: tab, line feed, DEL, the other letters.
        {L"\t\n\x7F\u00e9\uFFFD\uE000\U0001F600", L"\t\n\x7F\u00e9\uFFFD\uE000\U0001F600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.expected));
        // Texts are trimmed when read, so the text has letters around it.
        const std::wstring text = L"[" + std::wstring(c.value) + L"]";
        const std::wstring expectedText = L"[" + std::wstring(c.expected) + L"]";
        XMLDocument document;
        document.root = new XMLSection(L"", -1);
        XMLSection* top = new XMLSection(L"Top", -1);
        top->AddAttribute(L"value", c.value);
        top->AddEntity(Element(L"Text", text.c_str()));
        XMLSection* script = new XMLSection(L"Script", -1);
        script->AddEntity(new XMLCData(text.c_str()));
        top->AddEntity(script);
        document.root->AddEntity(top);
        const std::string path = dir.file("unholdable.xml");
        ASSERT_EQ(document.SaveFile(xml_test::Wide(path).c_str(), 1), 1);

        if (xml_test::HavePython()) {
            // The script strips the texts because the writer puts a line feed between ]]> and the
            // closing tag, and Python counts that line feed as part of the Script text. The
            // brackets around the expected text keep strip from removing any blanks that belong to
            // the value.
            const std::vector<std::string> argv = {
                xml_test::kPython, "-c",
                "import sys, xml.etree.ElementTree as E\n"
                "top = E.parse(sys.argv[1]).getroot()\n"
                "ok = top.get('value') == sys.argv[2] and all(\n"
                "    top.find(n).text.strip() == sys.argv[3] for n in ('Text', 'Script'))\n"
                "sys.exit(0 if ok else 1)\n",
                path, platform::WideToUtf8(c.expected), platform::WideToUtf8(expectedText)};
            EXPECT_EQ(xml_test::Run(argv), 0);
        }

        XMLDocument again;
        ASSERT_EQ(again.LoadFile(xml_test::Wide(path).c_str()), 1) << again.GetErrorText();
        MyString read;
        ASSERT_EQ(again.FindSection(L"Top")->GetAttribute(L"value", read), 1);
        EXPECT_EQ(std::wstring(read.GetString()), c.expected);
        for (const wchar_t* name : {L"Top.Text", L"Top.Script"}) {
            const XMLSection* section = again.FindSection(name);
            ASSERT_NE(section, nullptr) << platform::WideToUtf8(name);
            ASSERT_NE(section->GetTextEntity(0), nullptr);
            EXPECT_EQ(std::wstring(section->GetTextEntity(0)->GetText()), expectedText);
        }

        // The element writers, as the settings tables use them.
        MyString element;
        // The fifth argument asks for a CDATA section and the sixth for escaping. One of them is
        // needed here, because the fourth case holds < and &, which would break the markup if
        // written as they are.
        AppendXmlElement(element, L"Settings", text.c_str(), 0, 1, 0);
        AppendXmlElement(element, L"Escaped", text.c_str(), 0, 0, 1);
        // The two elements stand side by side, and an XML document may have just one top element,
        // so they are wrapped before being parsed.
        const std::wstring wrapped = L"<Top>" + std::wstring(element.GetString()) + L"</Top>";
        XMLDocument elements;
        ASSERT_EQ(elements.LoadString(wrapped.c_str()), 1) << elements.GetErrorText();
        for (const wchar_t* name : {L"Top.Settings", L"Top.Escaped"}) {
            const XMLSection* section = elements.FindSection(name);
            ASSERT_NE(section, nullptr) << platform::WideToUtf8(name);
            ASSERT_NE(section->GetTextEntity(0), nullptr);
            EXPECT_EQ(std::wstring(section->GetTextEntity(0)->GetText()), expectedText);
        }
        if (xml_test::HavePython()) {
            EXPECT_EQ(xml_test::PythonParses(dir.write("elements.xml", platform::WideToUtf8(wrapped))), 0);
        }
    }

    XMLDocument stored;
    // Replacement happens on writing, not on loading: both control characters come back from the
    // reader untouched. The literals are split because b and d are hex digits and would otherwise
    // join the escape before them.
    ASSERT_EQ(stored.LoadString(L"<Top><Text>a\x01" L"b</Text><Script><![CDATA[c\x02" L"d]]></Script></Top>"), 1)
        << stored.GetErrorText();
    EXPECT_EQ(std::wstring(stored.FindSection(L"Top.Text")->GetTextEntity(0)->GetText()), L"a\x01" L"b");
    EXPECT_EQ(std::wstring(stored.FindSection(L"Top.Script")->GetTextEntity(0)->GetText()), L"c\x02" L"d");
}

TEST(XmlWriter, SaveWithoutRootCreatesEmptyFile) {
    testing_support::TempDir dir;
    XMLDocument document;
    std::string path = dir.file("empty.xml");
    // Saving a document that has no root counts as success and leaves a file of zero bytes,
    // without even the declaration.
    EXPECT_EQ(document.SaveFile(xml_test::Wide(path).c_str(), 1), 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(testing_support::ReadFileBytes(path), "");
}

TEST(XmlWriter, SaveFailureSetsErrorText) {
    testing_support::TempDir dir;
    XMLDocument document;
    ASSERT_EQ(document.LoadString(L"<a>1</a>"), 1);
    // SaveFile does not create missing folders. It returns 0 and leaves an error text that quotes
    // the full path as it was passed in.
    std::string missing = dir.file("no/such/folder/out.xml");
    EXPECT_EQ(document.SaveFile(xml_test::Wide(missing).c_str(), 0), 0);
    EXPECT_EQ(std::wstring(document.GetErrorText()), L"Could not open File \"" + xml_test::Wide(missing) + L"\"");

    // A folder in place of the file: the folder stays as it was.
    std::filesystem::create_directory(dir.file("folder.xml"));
    std::string folder = dir.file("folder.xml");
    EXPECT_EQ(document.SaveFile(xml_test::Wide(folder).c_str(), 0), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(XmlWriter, Indentation) {
    struct Case {
        int depth;
        std::wstring expected;
    };
    // Up to depth 9 there is one blank per level. From depth 10 the expected indentation is five
    // blanks fewer than the depth, so 10 gives five and 12 gives seven. Depth -1 writes the tag
    // with neither blanks nor a line feed.
    const Case cases[] = {
        {0, L"<a>\n"},          {4, L"    <a>\n"},          {5, L"     <a>\n"},
        {9, L"         <a>\n"}, {10, L"     <a>\n"},        {11, L"      <a>\n"},
        {12, L"       <a>\n"},  {-1, L"<a>"},
    };
    for (const Case& c : cases) {
        MyString out;
        int depth = c.depth;
        AppendXmlStartTag(out, L"a", depth);
        EXPECT_EQ(std::wstring(out.GetString()), c.expected) << "depth " << c.depth;
        // The start tag raises the caller's depth by one through a reference, also from -1 to 0,
        // so the next tag can be written with the same variable.
        EXPECT_EQ(depth, c.depth + 1);
    }

    MyString out;
    int depth = 2;
    // The end tag lowers the depth first and indents by the new value: from 2 it goes to 1 and
    // writes one blank. From 0 it reaches -1, where the line feed is dropped as well, which
    // matches a start tag written at -1.
    AppendXmlEndTag(out, L"a", depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(std::wstring(out.GetString()), L" </a>\n");
    depth = 0;
    out.Empty();
    AppendXmlEndTag(out, L"a", depth);
    EXPECT_EQ(std::wstring(out.GetString()), L"</a>");
}

TEST(XmlWriter, StartTagWithAttributesKeepsTheirOrderAndEscapesValues) {
    MyString out;
    int depth = 2;
    // Attributes come out in list order, and the backslash is left alone. All five markup
    // characters are escaped in values, the apostrophe included, although the value is enclosed in
    // double quotes.
    AppendXmlStartTag(out, L"Command", {{L"name", L"a\\b"}, {L"cmd", L"replace"}, {L"file", L"<x & \"y\">'"}}, depth);
    EXPECT_EQ(depth, 3);
    EXPECT_EQ(std::wstring(out.GetString()),
              L"  <Command name=\"a\\b\" cmd=\"replace\" file=\"&lt;x &amp; &quot;y&quot;&gt;&apos;\">\n");
    out.Empty();
    depth = -1;
    // A null attribute value is accepted and written as an empty one, so the attribute itself
    // stays visible.
    AppendXmlStartTag(out, L"e", {{L"k", nullptr}}, depth);
    EXPECT_EQ(std::wstring(out.GetString()), L"<e k=\"\">");
}

TEST(XmlWriter, RawText) {
    XMLSection empty(L"Ignored");
    // Raw text that is set but empty still takes the place of the element: nothing is written, not
    // even the tags.
    empty.SetRawText(MyString(L""));
    EXPECT_EQ(Write(empty, 0), L"");

    XMLSection raw(L"Ignored");
    raw.AddEntity(Element(L"Child", L"x"));
    // Raw text replaces both the section's name and its children, so neither Ignored nor Child
    // appears. A line feed is added in front when the output is not at a line start, and one
    // behind when the raw text lacks it.
    raw.SetRawText(MyString(L"<Raw/>"));
    EXPECT_EQ(Write(raw, 0, 1), L"<Raw/>\n");
    EXPECT_EQ(Write(raw, 0, 0), L"\n<Raw/>\n");

    XMLSection ended(L"Ignored");
    ended.SetRawText(MyString(L"<Raw/>\n"));
    int lineStart = 0;
    MyString out;
    // The raw text already ends in a line feed, so no second one follows, and depth 3 adds no
    // blanks. lineStart goes from 0 to 1, telling the next writer that it begins on a fresh line.
    ended.WriteToString(out, 3, lineStart);
    EXPECT_EQ(std::wstring(out.GetString()), L"\n<Raw/>\n");
    EXPECT_EQ(lineStart, 1);
}

TEST(XmlWriter, TextAndCData) {
    MyString out;
    // An empty text writes nothing even when CDATA is asked for, so no empty CDATA section
    // appears.
    AppendXmlText(out, L"", 0, 1);
    EXPECT_EQ(std::wstring(out.GetString()), L"");
    AppendXmlText(out, L"a<b", 0, 1);
    EXPECT_EQ(std::wstring(out.GetString()), L"<![CDATA[a<b]]>\n\n");
    out.Empty();
    AppendXmlText(out, L"a<b", -1, 0);
    EXPECT_EQ(std::wstring(out.GetString()), L"a&lt;b");

    XMLSection script(L"Script");
    script.AddEntity(new XMLCData(L"if a<b then x=1"));
    EXPECT_EQ(Write(script, 0), L"<Script><![CDATA[if a<b then x=1]]>\n</Script>");
}

TEST(XmlWriter, CDataHoldingItsEndIsSplitAndReadsBackUnchanged) {
    // CDATA cannot contain ]]>, so each occurrence is cut after its two brackets and the > opens
    // the next section. Three occurrences therefore give four sections, holding a]], >b]], >]] and
    // >c.
    const wchar_t* text = L"a]]>b]]>]]>c";
    XMLSection script(L"Script");
    script.AddEntity(new XMLCData(text));
    std::wstring written = Write(script, 0);
    EXPECT_EQ(written, L"<Script><![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]]]><![CDATA[>c]]>\n</Script>");

    XMLDocument document;
    ASSERT_EQ(document.LoadString(written.c_str()), 1) << document.GetErrorText();
    XMLSection* read = document.FindSection(L"Script");
    ASSERT_NE(read, nullptr);
    // The reader joins the adjacent CDATA sections into a single entity. Without that, the text at
    // index 0 would end at the first cut.
    ASSERT_EQ(read->GetEntityCount(), 1);
    EXPECT_EQ(std::wstring(read->GetTextEntity(0)->GetText()), text);

    MyString element;
    AppendXmlElement(element, L"Code", L"x]]>y", 0, 1, 0);
    EXPECT_EQ(std::wstring(element.GetString()), L"<Code><![CDATA[x]]]]><![CDATA[>y]]>\n</Code>\n");

    if (xml_test::HavePython()) {
        testing_support::TempDir dir;
        std::string path = dir.write("cdata.xml", platform::WideToUtf8(written));
        EXPECT_EQ(xml_test::PythonParses(path), 0);
    }
}

TEST(XmlWriter, Elements) {
    struct Case {
        std::wstring written;
        std::wstring expected;
    };
    // Runs one append call on a fresh string and returns the result, so every row below is
    // independent of the others.
    auto element = [](auto append) {
        MyString out;
        append(out);
        return std::wstring(out.GetString());
    };
    // CR LF and a lone CR both become LF. With both flags 0 the text goes out unescaped, so the
    // caller must pass valid markup. The integer form of a boolean is true for 1 and false for 2.
    // Floats get six decimals, while doubles take a short form: 0.1 stays 0.1 and does not become
    // 0.10000000000000001.
    const Case cases[] = {
        {element([](MyString& o) { AppendXmlElement(o, L"T", L"a\r\nb\rc", 0, 0, 0); }), L"<T>a\nb\nc</T>\n"},
        {element([](MyString& o) { AppendXmlElement(o, L"T", L"a<b", 1, 0, 1); }), L" <T>a&lt;b</T>\n"},
        {element([](MyString& o) { AppendXmlElement(o, L"T", L"a<b", 1, 0, 0); }), L" <T>a<b</T>\n"},
        {element([](MyString& o) { AppendXmlElement(o, L"T", L"", 0, 1, 1); }), L"<T></T>\n"},
        {element([](MyString& o) { AppendXmlElement(o, L"T", L"x\r\n", 0, 1, 1); }), L"<T><![CDATA[x\n]]>\n</T>\n"},
        {element([](MyString& o) { AppendXmlElement(o, L"T", L"x", -1, 0, 1); }), L"<T>x</T>"},
        {element([](MyString& o) { AppendXmlBoolElement(o, L"B", true, 0); }), L"<B>true</B>\n"},
        {element([](MyString& o) { AppendXmlBoolElement(o, L"B", false, 0); }), L"<B>false</B>\n"},
        {element([](MyString& o) { AppendXmlBoolIntElement(o, L"B", 1, 0); }), L"<B>true</B>\n"},
        {element([](MyString& o) { AppendXmlBoolIntElement(o, L"B", 2, 0); }), L"<B>false</B>\n"},
        {element([](MyString& o) { AppendXmlIntElement(o, L"I", -42, 2); }), L"  <I>-42</I>\n"},
        {element([](MyString& o) { AppendXmlFloatElement(o, L"F", 1.5f, 0); }), L"<F>1.500000</F>\n"},
        {element([](MyString& o) { AppendXmlDoubleElement(o, L"D", 0.1, 0); }), L"<D>0.1</D>\n"},
        {element([](MyString& o) { AppendXmlDoubleElement(o, L"D", 1.0 / 3.0, 0); }), L"<D>0.3333333333333333</D>\n"},
        {element([](MyString& o) { AppendXmlDoubleElement(o, L"D", 1e-6, 0); }), L"<D>1e-06</D>\n"},
        {element([](MyString& o) { AppendXmlUnsignedElement(o, L"U", 4294967295u, 0); }), L"<U>4294967295</U>\n"},
        {element([](MyString& o) {
             AppendCDataStart(o);
             AppendCDataEnd(o);
         }),
         L"<![CDATA[]]>\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);

    MyString header;
    GetXmlHeader(header);
    EXPECT_EQ(std::wstring(header.GetString()), L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

TEST(XmlWriter, FileStreamWritersWriteUtf8) {
    testing_support::TempDir dir;
    std::string path = dir.file("stream.xml");
    // Binary mode keeps the C library from translating line ends, so the bytes compared below are
    // the ones the writers produced.
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    WriteXmlHeader(file);
    int depth = 0;
    WriteXmlStartTag(file, L"Gr\u00fc\u00dfe", depth);
    XMLSection section(L"S");
    section.AddEntity(new XMLText(L"\u20ac \u00e9"));
    int lineStart = 1;
    // The section adds neither blanks nor a closing line feed, so the end tag follows </S> on the
    // same line. That end tag has its own line feed because the start tag had raised depth to 1,
    // and it falls back to 0, not to -1.
    EXPECT_EQ(section.WriteToFileEx(file, depth, lineStart, 0), 1);
    WriteXmlEndTag(file, L"Gr\u00fc\u00dfe", depth);
    std::fclose(file);
    EXPECT_EQ(testing_support::ReadFileBytes(path),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Gr\xc3\xbc\xc3\x9f" "e>\n<S>\xe2\x82\xac \xc3\xa9</S></Gr\xc3\xbc\xc3\x9f" "e>\n");
    // A null stream is reported by returning 0.
    EXPECT_EQ(section.WriteToFileEx(nullptr, 0, lineStart, 0), 0);
}

TEST(XmlEntities, EscapingAndLookup) {
    EXPECT_EQ(EscapeXmlText(L"<&\">'\u00e9\u00a0\u20ac\u00ff\u00a1x"),
              L"&lt;&amp;&quot;&gt;&apos;\u00e9\u00a0\u20ac\u00ff\u00a1x");
    // Every Latin-1 character from U+00A1 on has a name that reads back.
    for (wchar_t c = 0xA1; c <= 0xFF; ++c) {
        const wchar_t* name = XmlEntityNameOf(c);
        ASSERT_NE(name, nullptr) << (int)c;
        EXPECT_EQ(LookupXmlEntity(name), c) << (int)c;
    }
    // The name table covers exactly U+00A1 to U+00FF. Its neighbours on both sides, the no-break
    // space and U+0100, give null, so callers must check before using the result.
    EXPECT_EQ(XmlEntityNameOf(0xA0), nullptr);
    EXPECT_EQ(XmlEntityNameOf(0x100), nullptr);

    struct Case {
        const wchar_t* name;
        wchar_t expected;
    };
    // Names are passed without & and ; and are case-sensitive, while the hex prefix may be x or X.
    // Zero means not found, which also covers a bare #, trailing non-digits as in #12a, code 0,
    // the surrogate D800, and 110000, one past the last Unicode code point.
    const Case cases[] = {
        {L"amp", L'&'},  {L"#233", 0xE9}, {L"#xE9", 0xE9}, {L"#XE9", 0xE9}, {L"#x20AC", 0x20AC},
        {L"AMP", 0},     {L"#", 0},       {L"#x", 0},      {L"#12a", 0},   {L"#0", 0},
        {L"#xD800", 0},  {L"#x110000", 0}, {L"nbsp", 0},   {L"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LookupXmlEntity(c.name), c.expected) << platform::WideToUtf8(c.name);
}

TEST(XmlEntities, TableMatchesPythonsHtmlNames) {
    if (!xml_test::HavePython()) GTEST_SKIP() << "no /usr/bin/python3";
    // Python checks our names (passed as arguments) against its own table.
    std::vector<std::string> argv = {
        xml_test::kPython, "-c",
        "import sys, html.entities as h\n"
        "names = sys.argv[1:]\n"
        "ok = len(names) == 95 and all(h.name2codepoint[n] == 0xA1 + i for i, n in enumerate(names))\n"
        "sys.exit(0 if ok else 1)\n"};
    // The order matters, because Python pairs the name at position i with code A1 + i. The range
    // from A1 to FF holds 95 characters, which is the count the script expects.
    for (wchar_t c = 0xA1; c <= 0xFF; ++c) argv.push_back(platform::WideToUtf8(XmlEntityNameOf(c)));
    EXPECT_EQ(xml_test::Run(argv), 0);
}

TEST(XmlEntities, DecodingReplacesUnknownNamesByTheBareName) {
    struct Case {
        std::wstring in;
        std::wstring out;
    };
    // A name runs from & to the next semicolon, blanks included. In a&b c;d&e the unknown name "b
    // c" loses its & and ;, and the last & stays because no semicolon follows it, giving ab cd&e.
    const Case cases[] = {
        {L"x&amp;y&zz;w", L"x&yzzw"},
        {L"&lt;&#65;&#x42;", L"<AB"},
        {L"a&amp;lt;b", L"a&lt;b"},  // the inserted text is not scanned again
        {L"a & b", L"a & b"},        // no semicolon: nothing to replace
        {L"a&b c;d&e", L"ab cd&e"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        MyString s(c.in.c_str());
        ReplaceXmlEntities(s);
        EXPECT_EQ(std::wstring(s.GetString()), c.out);
    }
}

}  // namespace
