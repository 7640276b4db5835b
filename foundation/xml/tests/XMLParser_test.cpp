// Loading documents: what the tokenizer accepts, the error codes and texts
// it reports, entities, encodings and line ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLNodeBounds.h"
#include "testing/TempDir.h"
#include "xml_test_support.h"

namespace {

std::wstring FirstText(const XMLDocument& document, const wchar_t* path) {
    XMLSection* section = document.FindSection(path);
    if (!section || !section->GetTextEntity(0)) return L"<none>";
    return section->GetTextEntity(0)->GetText();
}

std::wstring Attribute(const XMLDocument& document, const wchar_t* path, const wchar_t* key) {
    XMLSection* section = document.FindSection(path);
    MyString value(L"<none>");
    if (section) section->GetAttribute(key, value);
    return value.GetString();
}

TEST(XmlParser, BrokenDocumentsReportCodeAndText) {
    struct Case {
        const wchar_t* text;
        int code;
        const wchar_t* shortText;
        int line;
        int column;
    };
    // Line and column start at 1 and point at the token that failed. In the first case the text
    // has 11 characters and the end tag of <a> is missed at its end, so column 12. In "<a
    // b=1></a>" the unquoted 1 is the sixth character. An unfinished tag, comment or CDATA section
    // is reported where it begins, not where the buffer ends.
    const Case cases[] = {
        {L"<a><b>x</b>", 107, L"Missing end tag", 1, 12},
        {L"<a>\n  <b x=\"1\"", 102, L"Unexpected end of buffer", 2, 3},
        {L"<a><!-- open", 102, L"Unexpected end of buffer", 1, 4},
        {L"<a><![CDATA[open", 102, L"Unexpected end of buffer", 1, 4},
        {L"<?xml version=\"1.0\"", 102, L"Unexpected end of buffer", 1, 1},
        {L"", 102, L"Unexpected end of buffer", 1, 1},
        {L"  \n ", 102, L"Unexpected end of buffer", 2, 2},
        {L"<a><!ELEMENT x></a>", 104, L"Unable to retrieve a token", 1, 4},
        {L"<a>< b/></a>", 105, L"Illegal characters encountered in token", 1, 5},
        {L"<a><1/></a>", 105, L"Illegal characters encountered in token", 1, 5},
        {L"<a b=1></a>", 106, L"Unexpected token type", 1, 6},
        {L"<a b></a>", 106, L"Unexpected token type", 1, 5},
        {L"<a><b></a>", 107, L"Missing end tag", 1, 7},
        {L"<a>&zz;</a>", 108, L"Bad entity string", 1, 4},
        {L"<a>x & y</a>", 108, L"Bad entity string", 1, 6},
        {L"<a>&#xZZ;</a>", 109, L"Bad integer value", 1, 4},
        {L"<a>&#1114112;</a>", 109, L"Bad integer value", 1, 4},
        {L"<a <b/></a>", 110, L"Missing end bracket in tag", 1, 4},
        {L"<a></a <b/>", 110, L"Missing end bracket in tag", 1, 8},
        {L"<a/ ></a>", 110, L"Missing end bracket in tag", 1, 3},
        // Columns count characters, also when the text is read as UTF-8.
        {L"<a>\u00e4\u20ac\U0001F600&zz;</a>", 108, L"Bad entity string", 1, 7},
        {L"<a>\n\u00fc\u00fc <b x=\"\u00e4\"></a>", 107, L"Missing end tag", 2, 13},
    };
    for (const Case& c : cases) {
        // The same through the wide text and through its UTF-8 bytes.
        for (int utf8 = 0; utf8 < 2; ++utf8) {
            XMLDocument document;
            // A good document goes in first, so that the IsLoaded check below proves that the
            // failed load also dropped the tree held before.
            ASSERT_EQ(document.LoadString(L"<old/>"), 1);
            const std::string bytes = platform::WideToUtf8(c.text);
            EXPECT_EQ(utf8 ? document.LoadUtf8(bytes) : document.LoadString(c.text), 0) << bytes;
            EXPECT_EQ(document.GetErrorCode(), c.code) << bytes;
            // Only the start of the message is compared, up to the short text and its line break.
            // The detail behind it differs by case, so it is merely required to be there.
            std::wstring expectedStart = L"XML Parse Error (" + std::to_wstring(c.code) + L") at line " +
                                         std::to_wstring(c.line) + L", col " + std::to_wstring(c.column) + L":\n" +
                                         c.shortText + L"\n";
            std::wstring error = document.GetErrorText();
            EXPECT_EQ(error.substr(0, expectedStart.size()), expectedStart) << bytes << (utf8 ? " as UTF-8" : "");
            EXPECT_GT(error.size(), expectedStart.size()) << "a detail follows";
            EXPECT_FALSE(document.IsLoaded()) << "a failed load leaves the document empty";
        }
    }
}

TEST(XmlParser, Utf8BytesLoadAsTheirWideText) {
    // Together these cover numeric and named entities, a letter outside the 16-bit range, a "]]>"
    // split over two CDATA sections, a lone carriage return, a leading byte order mark and both
    // kinds of attribute quotes.
    const wchar_t* const documents[] = {
        L"<?xml version=\"1.0\"?><a x=\"\u00e4 &amp; &#x20AC;\"><b>gr\u00fc\u00dfe \U0001F600 &lt;&#13;&gt;</b>"
        L"<!-- note --><c><![CDATA[x]]]]><![CDATA[>y]]></c><d/>a\rb</a>",
        L"\ufeff<r>\n  <v> 1.5 </v>\n  <w>\u00e9</w>\n</r>",
        L"<r><s>a&#233;b &quot;q&quot;</s><t k='v &lt;'/></r>",
    };
    for (const wchar_t* text : documents) {
        const std::string bytes = platform::WideToUtf8(text);
        // Both settings are run because trimming and keeping blanks must each give the same tree
        // on the two load paths. The written text stands in for a comparison node by node.
        for (int keep = 0; keep < 2; ++keep) {
            XMLDocument wide, narrow;
            wide.SetKeepTextAsWritten(keep);
            narrow.SetKeepTextAsWritten(keep);
            ASSERT_EQ(wide.LoadString(text), 1) << bytes << platform::WideToUtf8(wide.GetErrorText());
            ASSERT_EQ(narrow.LoadUtf8(bytes), 1) << bytes;
            EXPECT_EQ(xml_test::Written(narrow), xml_test::Written(wide)) << bytes;
        }
    }
    // A text keeps its bytes until its wide text is asked for.
    XMLDocument document;
    ASSERT_EQ(document.LoadUtf8("<a>gr\xC3\xBC\xC3\x9F &amp; x</a>"), 1);
    XMLText* text = document.FindSection(L"a")->GetTextEntity(0);
    // The order of these checks matters: GetText converts the node and gives up its bytes, so
    // GetUtf8 must be asked before it and is null after it. The entity is already resolved in the
    // bytes. The last check reads the text again, now from the converted form.
    ASSERT_NE(text->GetUtf8(), nullptr);
    EXPECT_EQ(*text->GetUtf8(), "gr\xC3\xBC\xC3\x9F & x");
    EXPECT_EQ(std::wstring(text->GetText()), L"gr\u00fc\u00df & x");
    EXPECT_EQ(text->GetUtf8(), nullptr);
    EXPECT_EQ(std::wstring(text->GetText()), L"gr\u00fc\u00df & x");
}

TEST(XmlParser, DetailNamesTheBadEntity) {
    XMLDocument document;
    EXPECT_EQ(document.LoadString(L"<a>\n &zz; </a>"), 0);
    // The whole message is compared here, detail included. One blank precedes the "&" on the
    // second line, hence column 2.
    EXPECT_EQ(std::wstring(document.GetErrorText()),
              L"XML Parse Error (108) at line 2, col 2:\nBad entity string\nBad character entity '&zz;' encountered.");
}

TEST(XmlParser, NullTextAndUnreadableFile) {
    XMLDocument document;
    EXPECT_EQ(document.LoadString(nullptr), 0);
    EXPECT_EQ(document.GetErrorCode(), 101);
    EXPECT_NE(std::wstring(document.GetErrorText()).find(L"NULL buffer passed in"), std::wstring::npos);

    testing_support::TempDir dir;
    // The same document is used again, so the code 0 below shows that the 101 of the null text
    // does not survive into a file failure, which carries a plain message without code or
    // position.
    EXPECT_EQ(document.LoadFile(xml_test::Wide(dir.file("missing.xml")).c_str()), 0);
    EXPECT_EQ(std::wstring(document.GetErrorText()), L"Unable to read XML File");
    EXPECT_EQ(document.GetErrorCode(), 0);
}

TEST(XmlParser, StrayEndTagIsReportedButDoesNotFailTheLoad) {
    XMLDocument document;
    // The load returns 1 although an error is set, so a caller that looks at the code alone would
    // take this document for a failed one. "<a><b>1</b>" fills columns 1 to 11, which puts the
    // stray tag at 12.
    ASSERT_EQ(document.LoadString(L"<a><b>1</b></c><d>2</d></a>"), 1);
    EXPECT_EQ(document.GetErrorCode(), 201);
    // The 46 characters are the 41 of the first line with its break, plus "Unexp".
    EXPECT_EQ(std::wstring(document.GetErrorText()).substr(0, 46),
              L"XML Parse Error (201) at line 1, col 12:\nUnexp");
    // The element after the stray tag is still a child of <a>, so the tag closed nothing.
    EXPECT_EQ(FirstText(document, L"a.d"), L"2");

    // A fatal report stays decisive even when a harmless one follows.
    EXPECT_EQ(document.LoadString(L"<a>&zz;</b></a>"), 0);
    EXPECT_EQ(document.GetErrorCode(), 108);
}

TEST(XmlParser, EntitiesInTextAndAttributes) {
    XMLDocument document;
    ASSERT_EQ(document.LoadString(L"<a x=\"x&amp;y&zz;w\" y='&lt;&eacute;&#65;' z=\"1 & 2\">"
                                  L"caf&eacute; &lt;&gt;&amp;&apos;&quot; &#233;&#xE9;&iexcl;&yuml;</a>"),
              1)
        << document.GetErrorText();
    EXPECT_EQ(document.GetErrorCode(), 0);
    // Attributes are read more leniently than texts: an unknown entity loses its "&" and ";" and
    // keeps its letters, so "y&zz;w" becomes "yzzw", and a bare "&" stays. In an element's text
    // both end the load with 108.
    EXPECT_EQ(Attribute(document, L"a", L"x"), L"x&yzzw");
    EXPECT_EQ(Attribute(document, L"a", L"y"), L"<\u00e9A");
    EXPECT_EQ(Attribute(document, L"a", L"z"), L"1 & 2");
    EXPECT_EQ(FirstText(document, L"a"), L"caf\u00e9 <>&'\" \u00e9\u00e9\u00a1\u00ff");

    // Written back, the letters stand as themselves; only the five XML
    // characters are written as entities.
    MyString out;
    int lineStart = 1;
    document.FindSection(L"a")->WriteToString(out, 0, lineStart);
    EXPECT_EQ(std::wstring(out.GetString()),
              L"<a x=\"x&amp;yzzw\" y=\"&lt;\u00e9" L"A\" z=\"1 &amp; 2\">caf\u00e9 &lt;&gt;&amp;&apos;&quot; "
              L"\u00e9\u00e9\u00a1\u00ff</a>");
}

// The document type here declares an external and an internal entity and holds a comment with "]"
// and ">" in it. Neither character may end the skipping early, or the rest would be read as
// content.
TEST(XmlParser, DocumentTypeIsSkippedAndNothingIsExpanded) {
    testing_support::TempDir dir;
    std::string secret = dir.write("secret.txt", "SECRET");
    std::wstring text = L"<?xml version=\"1.0\"?>\n<!DOCTYPE a [\n <!ENTITY ext SYSTEM \"file://" +
                        xml_test::Wide(secret) +
                        L"\">\n <!ENTITY e \"expanded\"> <!-- ] > -->\n]>\n<a>x</a>";
    XMLDocument document;
    ASSERT_EQ(document.LoadString(text.c_str()), 1) << document.GetErrorText();
    EXPECT_EQ(FirstText(document, L"a"), L"x");
    // The member root is the nameless node above the document's own element, so a count of 1 means
    // <a> alone.
    EXPECT_EQ(document.root->GetEntityCount(), 1) << "declaration and document type leave no node";

    std::wstring uses = L"<!DOCTYPE a [<!ENTITY ext SYSTEM \"file://" + xml_test::Wide(secret) + L"\">]><a>&ext;</a>";
    // A declared entity stays as unknown as an undeclared one, so its use in a text fails with the
    // same code as "&zz;" and the file's content does not get in.
    EXPECT_EQ(document.LoadString(uses.c_str()), 0);
    EXPECT_EQ(document.GetErrorCode(), 108);
}

TEST(XmlParser, TreeShape) {
    XMLDocument document;
    ASSERT_EQ(document.LoadString(L"\uFEFF<?xml version=\"1.0\"?>\n<!-- top -->\n<Root>\n  <A k='v'/>\n  <!-- c -->\n"
                                  L"  <B>  padded text \n </B>\n  <C><![CDATA[  kept  ]]></C>\n  <D>one<E/>two</D>\n"
                                  L"</Root>\n"),
              1)
        << document.GetErrorText();
    XMLSection* root = document.FindSection(L"Root");
    ASSERT_NE(root, nullptr);
    // The four are A, B, C and D.
    EXPECT_EQ(root->GetEntityCount(), 4) << "comments and white space between tags leave no node";
    EXPECT_EQ(document.root->GetEntityCount(), 1);
    EXPECT_EQ(FirstText(document, L"Root.B"), L"padded text");
    // Blanks inside CDATA stay, while the ordinary text of B above is trimmed at both ends.
    EXPECT_EQ(FirstText(document, L"Root.C"), L"  kept  ");
    XMLSection* d = document.FindSection(L"Root.D");
    ASSERT_EQ(d->GetEntityCount(), 3);
    EXPECT_EQ(std::wstring(d->GetTextEntity(0)->GetText()), L"one");
    // Index 1 is the element <E/>, which splits the text of D into two nodes.
    EXPECT_EQ(d->GetTextEntity(1), nullptr);
    EXPECT_EQ(std::wstring(d->GetTextEntity(2)->GetText()), L"two");
    EXPECT_EQ(Attribute(document, L"Root.A", L"k"), L"v");
    EXPECT_TRUE(static_cast<XMLText*>(document.FindSection(L"Root.C")->GetEntity(0))->IsCData());
}

// Takes every <x> (and counts the parents' names), keeps a count of them in
// the parent's attachment.
struct Taker : XmlElementEndHandler {
    // Each attachment raises the shared counter when made and lowers it when destroyed, so a test
    // can see when a section lets go of its own. The counter lives in the Taker, which must
    // therefore outlive the documents it handled.
    struct Count : XmlSectionAttachment {
        explicit Count(int* alive) : alive(alive) { ++*alive; }
        ~Count() override { --*alive; }
        int* alive;
        int taken = 0;
    };
    // Returning true takes the element out of the load, so it does not become a child of its
    // parent; false keeps it. Each call is noted as "element<parent", which records the order too.
    bool Ended(XMLSection& element, XMLSection& parent) override {
        ended += std::wstring(element.GetNameText()) + L"<" + parent.GetNameText() + L" ";
        if (std::wstring(element.GetNameText()) != L"x") return false;
        // The first element taken under a parent creates the count and later ones find it there.
        // The cast below is valid because this handler is what sets the attachments in these
        // tests.
        if (!parent.attachment) parent.attachment = std::make_unique<Count>(&alive);
        ++static_cast<Count*>(parent.attachment.get())->taken;
        return true;
    }
    std::wstring ended;
    int alive = 0;
};

TEST(XmlParser, EndHandlerTakesCompletedElements) {
    Taker taker;
    {
        // The document lives in an inner block so that it is gone before the last check of the
        // counter, while the taker still exists.
        XMLDocument document;
        document.SetElementEndHandler(&taker);
        ASSERT_EQ(document.LoadUtf8("<r><x>1<y/></x><a/><x/><b>t</b><x>2</x></r>"), 1);
        // Elements are reported as they end, so y comes before the x around it and r comes last.
        // The parent of r is the nameless document node, which leaves nothing after its "<".
        EXPECT_EQ(taker.ended, L"y<x x<r a<r x<r b<r x<r r< ");
        XMLSection* r = document.FindSection(L"r");
        ASSERT_NE(r, nullptr);
        // Five children less the three named x leave a and b. The y is not taken by name but goes
        // with its x.
        ASSERT_EQ(r->GetEntityCount(), 2);
        EXPECT_STREQ(static_cast<XMLSection*>(r->GetEntity(0))->GetNameText(), L"a");
        EXPECT_EQ(FirstText(document, L"r.b"), L"t");
        ASSERT_NE(r->attachment, nullptr);
        EXPECT_EQ(static_cast<Taker::Count*>(r->attachment.get())->taken, 3);
        EXPECT_EQ(taker.alive, 1);

        // The wide load and a load without the handler keep every element.
        document.SetElementEndHandler(nullptr);
        ASSERT_EQ(document.LoadUtf8("<r><x/></r>"), 1);
        EXPECT_EQ(document.FindSection(L"r")->GetEntityCount(), 1);
        // The new load deleted the old tree, and with it the attachment of the old r.
        EXPECT_EQ(taker.alive, 0);
        document.SetElementEndHandler(&taker);
        ASSERT_EQ(document.LoadString(L"<r><x/></r>"), 1);
        EXPECT_EQ(document.FindSection(L"r")->GetEntityCount(), 1);
        // A broken document after taken elements fails as before.
        EXPECT_EQ(document.LoadUtf8("<r><x/><x></r>"), 0);
    }
    EXPECT_EQ(taker.alive, 0);
}

TEST(XmlParser, NodeBoundsEndTheLoad) {
    std::wstring text = L"<a>";
    for (int i = 0; i < 99; ++i) text += L"<b>x</b>";
    text += L"</a>";  // 1 + 99 * 2 = 199 nodes
    struct Case {
        size_t limit;     // 0: none
        size_t refuseAt;  // the gate refuses from this count on; 0: never
        bool loads;
    };
    // The limit is inclusive: 199 nodes pass at 199 and fail at 198. The gate sees 1, 11, 21 and
    // so on, so refusing from 150 takes effect at 151. Refusing from 200 never does, since the
    // last question is at 191. Refusing from 10 stops the load at the second question, with 11.
    const Case cases[] = {{0, 0, true}, {199, 0, true}, {198, 0, false}, {1, 0, false},
                          {0, 150, false}, {0, 200, true}, {0, 10, false}};
    for (const Case& c : cases) {
        XMLDocument document;
        std::vector<size_t> asked;
        std::function<bool(size_t)> gate;
        // With refuseAt 0 the function stays empty, which stands for no gate.
        if (c.refuseAt) {
            gate = [&](size_t nodes) {
                asked.push_back(nodes);
                return nodes < c.refuseAt;
            };
        }
        // The bounds hold for loads on this thread while the object lives, so each case makes its
        // own and drops it at the end of the loop body. The 10 is the distance between two
        // questions to the gate.
        XmlNodeBounds bounds(c.limit, gate, 10);
        EXPECT_EQ(document.LoadString(text.c_str()), c.loads ? 1 : 0) << c.limit << " " << c.refuseAt;
        if (!c.loads) {
            EXPECT_EQ(document.GetErrorCode(), 103);
            EXPECT_NE(std::wstring(document.GetErrorText()).find(L"The document holds more nodes than allowed."),
                      std::wstring::npos);
            EXPECT_EQ(document.GetRoot(), nullptr);
        }
        // The gate is asked after every ten nodes, from the first on.
        for (size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(asked[i], 1 + 10 * i);
    }
    // Without bounds on the thread nothing is limited.
    XMLDocument unbounded;
    EXPECT_EQ(unbounded.LoadString(text.c_str()), 1);
}

TEST(XmlParser, NestingBeyondTheLimitFailsCleanly) {
    std::wstring deep;
    // One level more than is allowed, with all end tags present, so depth is the only thing wrong
    // with the document.
    for (int i = 0; i < kXmlMaxDepth + 1; ++i) deep += L"<n>";
    for (int i = 0; i < kXmlMaxDepth + 1; ++i) deep += L"</n>";
    XMLDocument document;
    EXPECT_EQ(document.LoadString(deep.c_str()), 0);
    EXPECT_EQ(document.GetErrorCode(), 103);
    EXPECT_NE(std::wstring(document.GetErrorText()).find(L"Elements are nested too deeply."), std::wstring::npos);
    // As UTF-8 bytes the same; one level less reads.
    const std::string bytes = platform::WideToUtf8(deep);
    EXPECT_EQ(document.LoadUtf8(bytes), 0);
    EXPECT_EQ(document.GetErrorCode(), 103);
    // Skipping 3 bytes drops the first "<n>", and a length shorter by 7 also drops the last
    // "</n>". That leaves exactly kXmlMaxDepth balanced levels. It works because the text is plain
    // ASCII, one byte for each character.
    EXPECT_EQ(document.LoadUtf8(std::string_view(bytes).substr(3, bytes.size() - 7)), 1);

    std::wstring fine;
    for (int i = 0; i < 1000; ++i) fine += L"<n>";
    for (int i = 0; i < 1000; ++i) fine += L"</n>";
    EXPECT_EQ(document.LoadString(fine.c_str()), 1);
}

TEST(XmlParser, FilesInTheirEncodingsAndLineEnds) {
    testing_support::TempDir dir;
    struct Case {
        std::string name;
        std::string bytes;
    };
    // Every file must give the same text, with all line ends as a single line feed. The first
    // mixes CR LF with a lone CR. The second and the last have no declaration and are told by
    // their byte order marks. The three between write the last letter as the single byte E9, which
    // only the declared encoding explains.
    const Case cases[] = {
        {"utf8.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n <t>l1\r\nl2\rl3 \xc3\xa9</t>\r\n</a>\r\n"},
        {"bom.xml", "\xEF\xBB\xBF<a><t>l1\nl2\nl3 \xc3\xa9</t></a>"},
        {"latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a><t>l1\nl2\nl3 \xe9</t></a>"},
        {"cp1252.xml", "<?xml version='1.0' encoding='windows-1252'?>\n<a><t>l1\nl2\nl3 \xe9</t></a>"},
        {"latin9.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<a><t>l1\nl2\nl3 \xe9</t></a>"},
        {"utf16.xml", std::string("\xFF\xFE", 2) + platform::WideToUtf16LE(L"<a><t>l1\r\nl2\nl3 \u00e9</t></a>")},
    };
    for (const Case& c : cases) {
        XMLDocument document;
        std::string path = dir.write(c.name, c.bytes);
        ASSERT_EQ(document.LoadFile(xml_test::Wide(path).c_str()), 1) << c.name << ": " << platform::WideToUtf8(document.GetErrorText());
        EXPECT_EQ(FirstText(document, L"a.t"), L"l1\nl2\nl3 \u00e9") << c.name;
    }
    // The letters in which Latin-9 differs from Latin-1, as Python reads them.
    XMLDocument latin9;
    // The first eight bytes are the ones that differ between the two encodings. The last, A3, is
    // the same in both and shows that the other letters are left alone. The encoding name is in
    // lower case here and in upper case above.
    const std::string path = dir.write("latin9_letters.xml", "<?xml version=\"1.0\" encoding=\"iso-8859-15\"?>"
                                                             "<a><t>\xa4\xa6\xa8\xb4\xb8\xbc\xbd\xbe\xa3</t></a>");
    ASSERT_EQ(latin9.LoadFile(xml_test::Wide(path).c_str()), 1);
    EXPECT_EQ(FirstText(latin9, L"a.t"), L"\u20ac\u0160\u0161\u017d\u017e\u0152\u0153\u0178\u00a3");
}

// A text or value holding a zero character came back cut short at it while
// the load succeeded. Inside the document's element it is refused; zeros
// after that element (a file padded with them) lose nothing and still load.
TEST(XmlParser, ZeroCharactersInsideTheDocumentAreRefused) {
    testing_support::TempDir dir;
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        int loads;
    };
    // The s suffix matters: a plain literal turned into a std::string would end at its first zero,
    // and the cases would test nothing. The zero stands in a text, an attribute value, a CDATA
    // section and a UTF-16 text; the last case has zeros only after the end tag.
    const Case cases[] = {
        {"<a>x\0y<b>after</b></a>"s, 0},
        {"<a><b k=\"p\0q\"/></a>"s, 0},
        {"<a><![CDATA[p\0q]]></a>"s, 0},
        {"\xFF\xFE"s + platform::WideToUtf16LE(L"<a>x"s + L'\0' + L"y</a>"), 0},
        {"<a>x</a>\0\0\0"s, 1},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("zero.xml", c.bytes);
        XMLDocument fromFile;
        XMLDocument fromBytes;
        // The same bytes go through the file and the memory path, which must agree on the result
        // and on the code.
        EXPECT_EQ(fromFile.LoadFile(xml_test::Wide(path).c_str()), c.loads) << c.bytes;
        EXPECT_EQ(fromBytes.LoadUtf8(c.bytes), c.loads) << c.bytes;
        if (c.loads) {
            EXPECT_EQ(FirstText(fromFile, L"a"), L"x");
            EXPECT_EQ(FirstText(fromBytes, L"a"), L"x");
        } else {
            EXPECT_EQ(fromFile.GetErrorCode(), 105) << c.bytes;
            EXPECT_EQ(fromBytes.GetErrorCode(), 105) << c.bytes;
            EXPECT_NE(std::wstring(fromFile.GetErrorText()).find(L"zero character"), std::wstring::npos);
        }
    }
}

TEST(XmlParser, FixtureRoundTrip) {
    XMLDocument document;
    ASSERT_EQ(document.LoadFile(xml_test::Wide(xml_test::DataFile("experiment.xml")).c_str()), 1)
        << platform::WideToUtf8(document.GetErrorText());
    testing_support::TempDir dir;
    std::string path = dir.file("copy.xml");
    ASSERT_EQ(document.SaveFile(xml_test::Wide(path).c_str(), 1), 1);
    XMLDocument copy;
    ASSERT_EQ(copy.LoadFile(xml_test::Wide(path).c_str()), 1);
    // The two trees are compared by their written text, so a name, value or text changed by saving
    // and loading would show.
    EXPECT_EQ(xml_test::Written(copy), xml_test::Written(document));
    // A second, independent parser checks the saved file, but only on machines that have Python;
    // elsewhere this step is passed over without failing.
    if (xml_test::HavePython()) {
        EXPECT_EQ(xml_test::PythonParses(path), 0);
    }

    double step = 0;
    // The dotted name leads through the child Run to its StepSize, so one call reads a value two
    // levels down.
    EXPECT_EQ(GetXmlChildDouble(document.FindSection(L"Experiment"), L"Run.StepSize", step), 1);
    EXPECT_DOUBLE_EQ(step, 0.001);
    MyString equations;
    EXPECT_EQ(GetXmlChildString(document.FindSection(L"Experiment"), L"Model.Equations", equations), 1);
    // The expected text holds a "<" and a line break followed by blanks, so it also shows that
    // markup characters and inner line breaks come through a load.
    EXPECT_EQ(std::wstring(equations.GetString()), L"x' = -a*x;\n  if x < 0 then y = 1;");
}

}  // namespace

namespace {

// The texts of the children of a section, "<e>" for an element.
std::wstring ChildTexts(const XMLSection* section) {
    std::wstring out;
    // The section is tested inside the loop condition, so a null one gives the same empty result
    // as one without children. The brackets make blanks visible and show where one node ends and
    // the next begins.
    for (int i = 0; section && i < section->GetEntityCount(); ++i) {
        XMLText* text = section->GetTextEntity(i);
        out += L"[" + std::wstring(text ? text->GetText() : L"<e>") + L"]";
    }
    return out;
}

}  // namespace

TEST(XmlParser, KeepTextAsWrittenKeepsBlanksButDropsIndentation) {
    struct Case {
        const wchar_t* text;
        const wchar_t* path;
        const wchar_t* trimmed;
        const wchar_t* kept;
    };
    // White space alone is kept when it is all an element holds, as in the second and third cases,
    // but dropped between element children, as in the fourth. In the last case the blanks beside
    // the CDATA section become nodes of their own when kept, and vanish when trimmed.
    const Case cases[] = {
        {L"<a><s>  x  </s></a>", L"s", L"[x]", L"[  x  ]"},
        {L"<a><s>   </s></a>", L"s", L"", L"[   ]"},
        {L"<a><s>\n\t</s></a>", L"s", L"", L"[\n\t]"},
        {L"<a>\n  <s>1</s>\n  <t/>\n</a>", L"", L"[<e>][<e>]", L"[<e>][<e>]"},
        {L"<a><s> a &amp; b </s></a>", L"s", L"[a & b]", L"[ a & b ]"},
        {L"<a><s> <![CDATA[ c ]]> </s></a>", L"s", L"[ c ]", L"[ ][ c ][ ]"},
    };
    for (const Case& c : cases) {
        for (int keep = 0; keep < 2; ++keep) {
            for (int utf8 = 0; utf8 < 2; ++utf8) {
                XMLDocument document;
                document.SetKeepTextAsWritten(keep);
                const std::string bytes = platform::WideToUtf8(c.text);
                ASSERT_EQ(utf8 ? document.LoadUtf8(bytes) : document.LoadString(c.text), 1) << bytes;
                XMLSection* a = document.FindSection(L"a");
                // An empty path in the table means <a> itself; the others name a child of it.
                const XMLSection* section = *c.path ? a->FindSection(c.path) : a;
                EXPECT_EQ(ChildTexts(section), keep ? c.kept : c.trimmed) << bytes << (utf8 ? " as UTF-8" : "");
            }
        }
    }
    // Top-level white space around the root is never a node of its own.
    XMLDocument document;
    document.SetKeepTextAsWritten(1);
    ASSERT_EQ(document.LoadString(L"\n <a/> \n"), 1);
    // The one child is <a>: the line break and blanks around it leave nothing, even with texts
    // kept as written.
    EXPECT_EQ(document.GetRoot()->GetEntityCount(), 1);
}
