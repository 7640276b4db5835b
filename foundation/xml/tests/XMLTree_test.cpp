// Searching the tree and reading typed values out of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLValueProblems.h"

namespace {

// Every test gets its own freshly loaded tree. top and values point into the tree held by
// document, so a test that clears or reloads the document must not use them afterwards.
class XmlTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(document.LoadString(L"<Top>"
                                      L"<a><c>first a</c></a>"
                                      L"<a><b>second a</b></a>"
                                      L"<x><y>1</y></x>"
                                      L"<Values>"
                                      L"<Int> 42abc</Int><Neg>-7</Neg><NoNum>abc</NoNum><Empty></Empty>"
                                      L"<Double>1e-006</Double><Inf>1.#INF</Inf><Float>2.5</Float>"
                                      L"<True>TRUE</True><Yes>yes</Yes><Unsigned>4000000000</Unsigned>"
                                      L"<Minus>-1</Minus><Lines><![CDATA[a\r\nb\rc]]></Lines>"
                                      L"<Nested><Inner>1</Inner></Nested>"
                                      L"</Values>"
                                      L"</Top>"),
                  1)
            << document.GetErrorText();
        top = document.FindSection(L"Top");
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use
        // top and values without a null check.
        ASSERT_NE(top, nullptr);
        values = top->FindSection(L"Values");
        ASSERT_NE(values, nullptr);
    }

    // Tells three outcomes apart without dereferencing null: no section at the path, a section
    // whose entity 0 is not text, and the text itself. Only entity 0 is looked at, so text behind
    // a child element gives "<no text>".
    std::wstring TextAt(const wchar_t* path) {
        XMLSection* section = top->FindSection(path);
        if (!section) return L"<null>";
        XMLText* text = section->GetTextEntity(0);
        return text ? text->GetText() : L"<no text>";
    }

    XMLDocument document;
    XMLSection* top = nullptr;
    XMLSection* values = nullptr;
};

TEST_F(XmlTree, DottedPaths) {
    EXPECT_EQ(TextAt(L"a.c"), L"first a");
    // The second a does hold b, so a search that went back to try later siblings would return
    // "second a" here.
    EXPECT_EQ(TextAt(L"a.b"), L"<null>") << "only the first 'a' is searched";
    EXPECT_EQ(TextAt(L"x.y"), L"1");
    EXPECT_EQ(TextAt(L"x.y."), L"1") << "a trailing dot is ignored";
    // Elements with an empty name come only from trees built by hand.
    XMLSection* p = new XMLSection(L"p");
    XMLSection* nameless = new XMLSection(L"");
    XMLSection* q = new XMLSection(L"q");
    q->AddEntity(new XMLText(L"under empty"));
    nameless->AddEntity(q);
    p->AddEntity(nameless);
    top->AddEntity(p);
    EXPECT_EQ(TextAt(L"p..q"), L"under empty") << "an empty part names an element with an empty name";
    // x has no nameless child, so the empty part fails to match; it is not skipped as the trailing
    // dot is.
    EXPECT_EQ(TextAt(L"x..y"), L"<null>");
    EXPECT_EQ(top->FindSection(nullptr), nullptr);
    EXPECT_EQ(top->FindSection(L"missing"), nullptr);

    EXPECT_EQ(document.FindSection(L""), document.root) << "the nameless root answers its own name";
    EXPECT_EQ(document.FindSection(L"Top.x"), top->FindSection(L"x"));
    XMLDocument empty;
    EXPECT_EQ(empty.FindSection(L"Top"), nullptr);
}

TEST_F(XmlTree, WalkingChildrenAndAttributes) {
    // position is both the index where the search starts and, on success, the index of the match.
    // It is not moved past the match, so the caller must increment it or get the same section
    // again. The entities are a, a, x, Values: the searches from 0 and 1 stop where they start,
    // and the one from 2 finds no further a.
    int position = 0;
    XMLSection* first = top->GetNextSectionByName(L"a", position);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(position, 0);
    ++position;
    XMLSection* second = top->GetNextSectionByName(L"a", position);
    EXPECT_EQ(position, 1);
    EXPECT_NE(first, second);
    ++position;
    EXPECT_EQ(top->GetNextSectionByName(L"a", position), nullptr);
    EXPECT_EQ(position, 2) << "unchanged when nothing follows";

    position = 99;
    EXPECT_EQ(top->GetNextSection(position), nullptr);
    EXPECT_EQ(position, 99);
    position = -1;
    EXPECT_EQ(top->GetNextSection(position), nullptr);

    XMLSection section(L"S");
    section.AddAttribute(L"k", L"1");
    section.AddAttribute(L"k", L"2");
    section.AddEntity(new XMLText(L"text"));
    // Inserting at index 0 pushes the text to index 1. GetTextEntity takes an index among all
    // entities, not among the texts: 0 is an element and gives null, 1 is the text, 2 is past the
    // end.
    section.AddEntity(new XMLSection(L"First"), 0);
    EXPECT_EQ(std::wstring(static_cast<XMLSection*>(section.GetEntity(0))->GetNameText()), L"First");
    EXPECT_EQ(section.GetTextEntity(0), nullptr);
    EXPECT_EQ(std::wstring(section.GetTextEntity(1)->GetText()), L"text");
    EXPECT_EQ(section.GetTextEntity(2), nullptr);

    MyString value(L"unchanged");
    // Keys are compared with case, so K misses, and a miss leaves the output as it was. Of the two
    // attributes named k, a lookup by key returns the one added first; the second is reached by
    // index below.
    EXPECT_EQ(section.GetAttribute(L"K", value), 0);
    EXPECT_EQ(std::wstring(value.GetString()), L"unchanged");
    EXPECT_EQ(section.GetAttribute(L"k", value), 1);
    EXPECT_EQ(std::wstring(value.GetString()), L"1");
    std::wstring wide;
    EXPECT_EQ(section.GetAttributeWx(L"k", wide), 1);
    EXPECT_EQ(wide, L"1");
    int at = 1;
    ASSERT_NE(section.GetNextAttribute(at), nullptr);
    EXPECT_EQ(std::wstring(section.GetNextAttribute(at)->GetValue()), L"2");
}

TEST_F(XmlTree, TypedReaders) {
    int i = -1;
    // Leading blanks are skipped and reading stops at the first character that is not a digit, so
    // " 42abc" gives 42.
    EXPECT_EQ(GetXmlChildInt(values, L"Int", i), 1);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(GetXmlChildInt(values, L"Neg", i), 1);
    EXPECT_EQ(i, -7);
    // 5 is checked only after the five failing reads, so that one check shows that none of them
    // wrote to i.
    i = 5;
    EXPECT_EQ(GetXmlChildInt(values, L"NoNum", i), 0);
    EXPECT_EQ(GetXmlChildInt(values, L"Empty", i), 0);
    EXPECT_EQ(GetXmlChildInt(values, L"Missing", i), 0);
    EXPECT_EQ(GetXmlChildInt(nullptr, L"Int", i), 0);
    EXPECT_EQ(GetXmlChildInt(values, L"Nested", i), 0) << "first child is an element";
    EXPECT_EQ(i, 5);
    EXPECT_EQ(GetXmlChildInt(values->FindSection(L"Neg"), nullptr, i), 1) << "no path: the section itself";
    EXPECT_EQ(i, -7);
    EXPECT_EQ(GetXmlChildInt(values, L"Nested.Inner", &i), 1);
    EXPECT_EQ(i, 1);

    double d = 0;
    EXPECT_EQ(GetXmlChildDouble(values, L"Double", d), 1);
    EXPECT_DOUBLE_EQ(d, 1e-6);
    // Ordinary number parsing would stop at the # and return 1, so this spelling of infinity needs
    // handling of its own.
    EXPECT_EQ(GetXmlChildDouble(values, L"Inf", d), 1);
    EXPECT_TRUE(std::isinf(d));
    d = 3;
    EXPECT_EQ(GetXmlChildDouble(values, L"NoNum", d), 0);
    EXPECT_EQ(d, 3);
    float f = 0;
    EXPECT_EQ(GetXmlChildFloat(values, L"Float", f), 1);
    EXPECT_EQ(f, 2.5f);

    unsigned int u = 9;
    // Here the result 1 does not mean that u was written: it keeps its 9. The int reader returns 0
    // for the same element.
    EXPECT_EQ(GetXmlChildUnsigned(values, L"Empty", u), 1) << "a section without text counts as read";
    EXPECT_EQ(u, 9u);
    EXPECT_EQ(GetXmlChildUnsigned(values, L"Missing", u), 0);
    EXPECT_EQ(GetXmlChildUnsigned(values, L"NoNum", u), 0);
    // 4000000000 is above the largest 32-bit int, 2147483647, so the value cannot pass through a
    // signed int on the way.
    EXPECT_EQ(GetXmlChildUnsigned(values, L"Unsigned", u), 1);
    EXPECT_EQ(u, 4000000000u);
    // A minus sign is accepted and the value wraps: -1 becomes 2^32 - 1.
    EXPECT_EQ(GetXmlChildUnsigned(values, L"Minus", u), 1);
    EXPECT_EQ(u, 4294967295u);

    bool b = false;
    EXPECT_EQ(GetXmlChildBool(values, L"True", b), 1);
    EXPECT_TRUE(b);
    // A word that is not recognised as true still counts as read and stores false; b was true
    // before this call, so the false comes from the reader.
    EXPECT_EQ(GetXmlChildBool(values, L"Yes", b), 1);
    EXPECT_FALSE(b);
    int flag = 7;
    EXPECT_EQ(GetXmlChildBoolInt(values, L"Empty", flag), 0);
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(GetXmlChildBoolInt(values, L"True", flag), 1);
    EXPECT_EQ(flag, 1);

    MyString s(L"unchanged");
    EXPECT_EQ(GetXmlChildString(values, L"Empty", s), 0);
    EXPECT_EQ(std::wstring(s.GetString()), L"unchanged");
    // The pair \r\n becomes one \n and the lone \r becomes another. The reader does this, not the
    // load: GetChildText below returns a CDATA text with its \r\n intact.
    EXPECT_EQ(GetXmlChildString(values, L"Lines", s), 1);
    EXPECT_EQ(std::wstring(s.GetString()), L"a\nb\nc");
}

TEST_F(XmlTree, ClearAndReload) {
    EXPECT_EQ(document.IsLoaded(), 1);
    document.Clear();
    EXPECT_EQ(document.IsLoaded(), 0);
    EXPECT_EQ(document.FindSection(L"Top"), nullptr);
    EXPECT_EQ(document.LoadString(L"<New/>"), 1);
    EXPECT_NE(document.FindSection(L"New"), nullptr);
    EXPECT_EQ(std::wstring(document.GetErrorText()), L"");
}

TEST(XmlTreeEditing, MoveToFrontAddAttributeAndChildText) {
    XMLDocument document;
    ASSERT_EQ(document.LoadString(L"<D><a/><b/><c><x/>text after</c><t>plain</t><d><![CDATA[ kept\r\n ]]></d></D>"), 1);
    XMLSection* d = document.FindSection(L"D");
    ASSERT_NE(d, nullptr);
    // Joins the names of the children in order. The cast holds only because every direct child of
    // D is an element; the loose text lies inside c.
    auto names = [&] {
        std::wstring out;
        for (int i = 0; i < d->GetEntityCount(); ++i) out += static_cast<XMLSection*>(d->GetEntity(i))->GetName().GetString();
        return out;
    };
    // Entity 2 is c, so a b c t d becomes c a b t d and the others keep their order. An entity
    // that is not a child, or is already in front, changes nothing.
    d->MoveEntityToFront(d->GetEntity(2));
    EXPECT_EQ(names(), L"cabtd");
    XMLSection stranger(L"s");
    d->MoveEntityToFront(&stranger);
    d->MoveEntityToFront(d->GetEntity(0));
    EXPECT_EQ(names(), L"cabtd");

    struct Case {
        const wchar_t* value;
        const wchar_t* stored;
    };
    const Case cases[] = {
        {L"a &lt; b &amp; c", L"a < b & c"},
        {L"a & b", L"a & b"},              // no semicolon after the ampersand
        {L"&unknown;x", L"unknownx"},      // an unknown name stays, bare
    };
    XMLSection* a = d->FindSection(L"a");
    for (const Case& c : cases) {
        a->AddAttribute(new KeyValuePair(L"k", c.value));
        // New attributes go to the end, so the last index is the pair just added; a lookup by key
        // would return the first case's value each time.
        EXPECT_STREQ(a->GetAttributeAt(a->GetAttributeCount() - 1)->GetValue(), c.stored);
    }
    MyString found;
    a->GetAttribute(L"k", found);
    EXPECT_STREQ(found.GetString(), L"a < b & c") << "the first attribute of a key stays the one found";

    MyString text(L"unchanged");
    EXPECT_EQ(d->GetChildText(L"c", text), 0) << "the first child is an element";
    EXPECT_EQ(d->GetChildText(L"none", text), 0);
    EXPECT_EQ(d->GetChildText(nullptr, text), 0);
    EXPECT_STREQ(text.GetString(), L"unchanged");
    EXPECT_EQ(d->GetChildText(L"t", text), 1);
    EXPECT_STREQ(text.GetString(), L"plain");
    EXPECT_EQ(d->GetChildText(L"d", text), 1);
    EXPECT_STREQ(text.GetString(), L" kept\r\n ");
}

// Inside a scope the typed readers note each value element that is there but
// does not read, named by its place below the nearest element with a name;
// missing elements, elements holding elements and readers outside a scope
// note nothing.
TEST_F(XmlTree, ValuesThatDoNotReadAreNotedInsideAScope) {
    int i = 5;
    double d = 3;
    // This failure comes before any scope exists and must not turn up in the list checked below.
    EXPECT_EQ(GetXmlChildInt(values, L"NoNum", i), 0);
    {
        XmlValueProblems problems(&document);
        EXPECT_EQ(GetXmlChildInt(values, L"NoNum", i), 0);
        EXPECT_EQ(GetXmlChildDouble(values, L"Empty", d), 0);
        EXPECT_EQ(GetXmlChildInt(values, L"Missing", i), 0);
        EXPECT_EQ(GetXmlChildInt(values, L"Nested", i), 0);
        EXPECT_EQ(GetXmlChildDouble(values, L"NoNum", d), 0) << "noted once";
        {
            // While the inner scope lives it takes the notes, and it lists NoNum although the
            // outer scope has it already: repeats are dropped per scope. Made without a document,
            // it names the place from Values, not from Top.
            XmlValueProblems inner(nullptr);
            unsigned u = 0;
            EXPECT_EQ(GetXmlChildUnsigned(values, L"NoNum", u), 0);
            EXPECT_EQ(inner.Texts(), std::vector<std::wstring>{L"Cannot read \"abc\" as the value of Values/NoNum"});
        }
        // The notes stand in the order of the failed reads. The extra parentheses keep the macro
        // from splitting its arguments at the comma inside the braces.
        EXPECT_EQ(problems.Texts(), (std::vector<std::wstring>{L"Cannot read \"abc\" as the value of Top/Values/NoNum",
                                                               L"Cannot read \"\" as the value of Top/Values/Empty"}));
    }
    EXPECT_EQ(i, 5);
    EXPECT_EQ(d, 3);

    XMLDocument named;
    ASSERT_EQ(named.LoadString(L"<Scene><Body><Name>Lower</Name><Inertia><Mass>heavy</Mass></Inertia></Body></Scene>"), 1);
    XmlValueProblems problems(&named);
    // Body has a Name child, so the place starts there as Body "Lower" and Scene is left out.
    EXPECT_EQ(GetXmlChildDouble(named.FindSection(L"Scene.Body.Inertia"), L"Mass", d), 0);
    EXPECT_EQ(problems.Texts(),
              std::vector<std::wstring>{L"Cannot read \"heavy\" as the value of Body \"Lower\"/Inertia/Mass"});
}

}  // namespace

// Comments are kept only when the reader asks; the walks that know elements
// and character data see the same tree either way, and a kept comment is
// written back in its place.
TEST(XmlTreeComments, KeptOnRequestAndWrittenInPlace) {
    const wchar_t* text = L"<r><!-- first --><a>x<!--in text--></a><b/></r>";
    for (int keep : {0, 1}) {
        SCOPED_TRACE(keep);
        XMLDocument document;
        // Must come before LoadString, since the choice is applied while the text is parsed.
        document.SetKeepComments(keep);
        ASSERT_EQ(document.LoadString(text), 1) << document.GetErrorText();
        XMLSection* r = document.FindSection(L"r");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetEntityCount(), keep ? 3 : 2);
        int position = 0;
        // With comments kept, entity 0 is the comment and the search moves on to a at index 1;
        // otherwise a is at index 0.
        XMLSection* a = r->GetNextSection(position);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(std::wstring(a->GetNameText()), L"a");
        // Null in both runs, for different reasons: entity 0 is the comment when comments are kept
        // and the element a when they are not.
        EXPECT_EQ(r->GetTextEntity(0), nullptr);
        ASSERT_NE(a->GetTextEntity(0), nullptr);
        EXPECT_EQ(std::wstring(a->GetTextEntity(0)->GetText()), L"x");
        EXPECT_EQ(a->GetTextEntity(1), nullptr);
        EXPECT_NE(document.FindSection(L"r.b"), nullptr);
        MyString written;
        int lineStart = 1;
        ASSERT_EQ(a->WriteToString(written, 0, lineStart), 1);
        EXPECT_EQ(std::wstring(written.GetString()), keep ? L"<a>x<!--in text--></a>" : L"<a>x</a>");
        if (keep) {
            ASSERT_TRUE(r->GetEntity(0)->IsComment());
            EXPECT_EQ(std::wstring(static_cast<XMLComment*>(r->GetEntity(0))->GetText()), L" first ");
        }
    }
}
