// The library's free functions: method ids, escaping, texts to booleans,
// time splits, query strings, MIME types and tree helpers.
#include <fstream>
#include <sstream>

#include "xmlrpc/xrlMemoryPool.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "testing/TestData.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"

using namespace XRLFunctions;
using xrl_test::FromUtf8;

// Each row of the data file holds a method name, a tab and the expected id in decimal.
TEST(XrlFunctions, MethodIdsEqualPythonsHashOverUtf16Units) {
    std::ifstream file(testing_support::TestDataFile(__FILE__, "method_ids.txt"));
    ASSERT_TRUE(file.good());
    std::string line;
    int rows = 0;
    while (std::getline(file, line)) {
        // The last tab splits the row, so a name may hold tabs itself.
        size_t tab = line.rfind('\t');
        ASSERT_NE(tab, std::string::npos);
        // Ids fill the unsigned 64-bit range, so a signed parse would fail on those with the top
        // bit set.
        uint64_t expected = std::stoull(line.substr(tab + 1));
        EXPECT_EQ(MethodNameToMethodId(FromUtf8(line.substr(0, tab))), expected) << line;
        ++rows;
    }
    // Without a lower bound, an empty data file would pass with no name checked.
    EXPECT_GE(rows, 8);
    EXPECT_EQ(MethodNameToMethodId(wxString()), 0u);
}

TEST(XrlFunctions, EscapingReplacesFiveCharactersAndCarriageReturn) {
    // StringToXML appends to its output, so the text already there has to survive unescaped.
    wxString out = L"kept:";
    // A parser turns a literal carriage return into a line feed, so it has to go out as &#13; to
    // survive a round trip. Line feed and tab need no such form here and stay.
    StringToXML(out, L"<a href=\"x\">&'é€😀</a>\r\n\t");
    EXPECT_EQ(out, L"kept:&lt;a href=&quot;x&quot;&gt;&amp;&apos;é€😀&lt;/a&gt;&#13;\n\t");
}

TEST(XrlFunctions, CharactersXmlCannotHoldBecomeReplacementCharacters) {
    const struct {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"a\x01" L"b", L"a\uFFFD" L"b"},
        {L"\x08\x0B\x0C\x0E\x1F", L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {L"x\uFFFE\uFFFFy", L"x\uFFFD\uFFFDy"},
        {L"<\x02&", L"&lt;\uFFFD&amp;"},
        // Kept as they are: tab, line feed, the other letters.
        {L"\t\n\x7F\uFFFD\uE000\U0001F600", L"\t\n\x7F\uFFFD\uE000\U0001F600"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, as the function would append to the last result.
        wxString out;
        StringToXML(out, c.text);
        EXPECT_EQ(out, c.expected) << out;
    }
}

TEST(XrlFunctions, MemoryPoolAndCharges) {
    xrlMemoryPool pool(1000);
    EXPECT_TRUE(pool.Take(600));
    // 600 + 401 is one over the limit of 1000. The refusal takes nothing, which is why the next
    // 400 still fits exactly.
    EXPECT_FALSE(pool.Take(401));
    EXPECT_TRUE(pool.Take(400));
    pool.Give(1000);
    EXPECT_EQ(pool.Used(), 0u);
    EXPECT_TRUE(xrlChargeMemory(1ull << 60));  // no charge on this thread: nothing is taken
    {
        // While this object lives, xrlChargeMemory on this thread draws on the pool.
        xrlMemoryCharge charge(&pool);
        EXPECT_TRUE(xrlChargeMemory(700));
        {
            xrlMemoryCharge inner(&pool);  // changes nothing
            EXPECT_TRUE(xrlChargeMemory(200));
        }
        // Closing the inner scope gives nothing back: its 200 count with the outer charge, so 700
        // + 200 = 900 remain taken.
        EXPECT_EQ(pool.Used(), 900u);
        // 900 + 101 would pass 1000. The refused amount is not added to what the charge will
        // return.
        EXPECT_FALSE(xrlChargeMemory(101));
        EXPECT_EQ(charge.Taken(), 900u);
    }
    // The end of the outer charge returned its whole 900 to the pool.
    EXPECT_EQ(pool.Used(), 0u);
    // A pool made without a limit accepts any single amount tried here, even 2^62.
    xrlMemoryPool unlimited;
    EXPECT_TRUE(unlimited.Take(1ull << 62));
}

TEST(XrlFunctions, TextsToBooleans) {
    // True is the word "true" in either case, or a text that is a nonzero integer as a whole.
    // Leading space and a minus sign are accepted, but "1x" fails for its tail, and other words
    // such as "yes" are false.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"TRUE", true}, {L"true", true}, {L"1", true}, {L"-3", true}, {L" 2", true},
        {L"False", false}, {L"0", false}, {L"", false}, {L"yes", false}, {L"1x", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(wxStringToBool(text), expected) << xrl_test::Utf8(text);
}

TEST(XrlFunctions, TimeSplit) {
    int64_t ms = 0;
    // 2.7503 splits into 2 s and 750 ms; the remaining 0.3 ms is lost.
    EXPECT_EQ(TimeSplitSecMilliSec(2.7503, &ms), 2);
    EXPECT_EQ(ms, 750);
    // The split goes toward zero and both parts carry the sign, so -1 s and -500 ms add up to -1.5
    // s. Rounding down would give -2 and 500.
    EXPECT_EQ(TimeSplitSecMilliSec(-1.5, &ms), -1);
    EXPECT_EQ(ms, -500);
    // The milliseconds are optional: a null pointer is accepted.
    EXPECT_EQ(TimeSplitSecMilliSec(3.0, nullptr), 3);
}

TEST(XrlFunctions, QueryStringValues) {
    struct Case {
        const wchar_t* query;
        bool found;
        const wchar_t* value;
    };
    // Both & and ; separate pairs, and an empty pair is passed over. The value starts after the
    // first = and may hold more of them, so "id=a=b" gives "a=b". A bare "id" counts as found but
    // has no value to store, while "id=" stores an empty one.
    const Case cases[] = {
        {L"x=1&id=7", true, L"7"},     {L"id&x=1", true, L"old"},  {L"idx=3&id=7", false, L"old"},
        {L"a=1;id=9", true, L"9"},     {L"", false, L"old"},       {L"x=1&&id=", true, L""},
        {L"x=1", false, L"old"},       {L"id=a=b", true, L"a=b"},
    };
    for (const Case& c : cases) {
        // A preset value tells an output left alone ("old") from one written as empty.
        wxString value = L"old";
        EXPECT_EQ(GetValueFromQueryString(c.query, L"id", &value), c.found) << xrl_test::Utf8(c.query);
        EXPECT_EQ(value, c.value) << xrl_test::Utf8(c.query);
    }
}

TEST(XrlFunctions, MimeTypesFromTheBuiltInTable) {
    xrl_test::LogCapture log;
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"html", L"text/html"}, {L"HTM", L"text/html"},     {L"css", L"text/css"},
        {L"js", L"text/javascript"}, {L"json", L"application/json"}, {L"xml", L"text/xml"},
        {L"xrl", L"text/xml"},   {L"png", L"image/png"},     {L"JPG", L"image/jpeg"},
        {L"svg", L"image/svg+xml"}, {L"ico", L"image/x-icon"}, {L"pdf", L"application/pdf"},
        {L"csv", L"text/csv"},   {L"txt", L"text/plain"},
    };
    for (const auto& [extension, type] : cases) {
        wxString out;
        EXPECT_TRUE(GetMimeTypeFromExtension(extension, &out));
        EXPECT_EQ(out, type);
    }
    // Checked before the unknown extension below, since that lookup does write to the log.
    EXPECT_TRUE(log.lines().empty());
    wxString out = L"x";
    // An unknown extension is no failure: the caller gets true and a usable type, and only the log
    // tells of the fallback. The false result is for a missing output.
    EXPECT_TRUE(GetMimeTypeFromExtension(L"exe", &out));
    EXPECT_EQ(out, L"text/plain");
    EXPECT_TRUE(log.contains("mime-type for extension exe could not be found fallback on text/plain"));
    EXPECT_FALSE(GetMimeTypeFromExtension(L"html", nullptr));
}

TEST(XrlFunctions, TypeOfNodes) {
    // Element names match in any case, and params counts as an array. A name that is no known
    // type, here nil, is read as a string.
    const std::pair<const wchar_t*, XRL_TYPE> cases[] = {
        {L"int", XRL_TYPE_INT},        {L"I4", XRL_TYPE_INT},         {L"BOOLEAN", XRL_TYPE_BOOLEAN},
        {L"double", XRL_TYPE_DOUBLE},  {L"dateTime.ISO8601", XRL_TYPE_DATETIME},
        {L"base64", XRL_TYPE_BINARY},  {L"struct", XRL_TYPE_STRUCT},  {L"array", XRL_TYPE_ARRAY},
        {L"PARAMS", XRL_TYPE_ARRAY},   {L"scalar", XRL_TYPE_SCALAR},  {L"nil", XRL_TYPE_STRING},
    };
    for (const auto& [name, type] : cases) {
        XMLSection node(name);
        node.AddEntity(new XMLText(L" t "));
        wxString text;
        EXPECT_EQ(GetTypeAndValueFromXmlNode(&node, &text), type) << xrl_test::Utf8(name);
        // The text comes back untrimmed, whatever the type; trimming here would damage strings.
        EXPECT_EQ(text, L" t ");
    }
    wxString text = L"old";
    // A missing node reads as an empty string, and the old output is cleared.
    EXPECT_EQ(GetTypeAndValueFromXmlNode(nullptr, &text), XRL_TYPE_STRING);
    EXPECT_EQ(text, L"");
}

TEST(XrlFunctions, TreeHelpers) {
    // Allocated with new because XmlToString deletes the tree it writes. The lookups therefore
    // come before that call, and structNode must not be used after it.
    XMLSection* structNode = new XMLSection(L"struct");
    XmlAddMemberToStruct(structNode, L"key", L"int", L"5");
    EXPECT_EQ(XmlGetChildByName(structNode, L"MEMBER"), structNode->GetEntity(0));
    EXPECT_EQ(XmlGetChildByName(structNode, L"other"), nullptr);
    wxString text;
    ASSERT_TRUE(XmlToString(structNode, text, false));
    std::wstring compact;
    // Line breaks and spaces are dropped so that the writer's indentation doesn't matter; no name
    // or value here holds either.
    for (wchar_t c : std::wstring(text.wc_str())) {
        if (c != L'\n' && c != L' ') compact += c;
    }
    EXPECT_EQ(compact, L"<struct><member><name>key</name><value><int>5</int></value></member></struct>");
    EXPECT_FALSE(XmlToString(nullptr, text, false));
}

TEST(XrlFunctions, NullLogFunctionDropsMessages) {
    RegisterLogFunc(nullptr);
    xrlLog(50, L"dropped %s", L"x");  // must not crash
    // Capturing after the null registration shows that logging can be taken up again. Wide
    // arguments arrive in the captured lines as UTF-8.
    xrl_test::LogCapture log;
    xrlLog(50, L"kept %s %i", L"äx", 3);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"kept äx 3"});
}

TEST(XrlFunctions, StartAndStopNeedNothing) {
    // Two starts in a row both succeed, with no stop between them, and the stops may come with
    // either flag in another order.
    EXPECT_TRUE(Initialize(true));
    EXPECT_TRUE(Initialize(false));
    Uninitialize(false);
    Uninitialize(true);
}

TEST(XrlFunctions, ArrayMembersAndSiblings) {
    xrl_test::LogCapture log;
    XMLSection structNode(L"struct");
    XmlAddMemberToStruct(&structNode, L"first", L"int", L"1");
    xrlArray numbers(XRL_TYPE_INT);
    numbers.AddInteger(4);
    numbers.AddInteger(5);
    XmlAddArrayToStruct(&structNode, L"numbers", &numbers);
    // One child per member: "first" and "numbers".
    ASSERT_EQ(structNode.GetEntityCount(), 2);
    // The same member form as a scalar's: name first, then the value.
    xrlStruct read(&structNode);
    ASSERT_TRUE(read.IsOk()) << log.all();
    xrlArray* back = read.GetArrayPtr(L"numbers");
    ASSERT_NE(back, nullptr);
    int second = 0;
    EXPECT_TRUE(back->GetInteger(1, &second));
    EXPECT_EQ(second, 5);
    auto* member = static_cast<XMLSection*>(structNode.GetEntity(1));
    EXPECT_EQ(std::wstring(static_cast<XMLSection*>(XmlGetChildren(member, true))->GetNameText()), L"name");

    // An array that writes nothing leaves the struct as it was.
    struct NoXmlArray : xrlArray {
        // Returning no tree from ToXML is the way to reach the failure branch of
        // XmlAddArrayToStruct.
        NoXmlArray() : xrlArray(XRL_TYPE_INT) {}
        XMLSection* ToXML(XMLSection*) override { return nullptr; }
    } bad;
    XmlAddArrayToStruct(&structNode, L"bad", &bad);
    // Still 2: no member with a name but no value was left behind.
    EXPECT_EQ(structNode.GetEntityCount(), 2);
    EXPECT_TRUE(log.contains(50, "array->ToXML() returned NULL")) << log.all();

    // Children and siblings, with and without passing over comments (kept
    // in this tree because it asks for them).
    XMLDocument document;
    document.SetKeepComments(1);
    ASSERT_TRUE(document.LoadString(L"<r><only><!-- a --><!-- b --></only>text<!-- c --><a/><B/><b/></r>"));
    // GetNextSection moves this position forward, so it has to start at 0 to find the first
    // element.
    int position = 0;
    XMLSection* root = document.GetRoot()->GetNextSection(position);
    ASSERT_NE(root, nullptr);
    XMLEntity* only = XmlGetChildren(root, false);
    ASSERT_NE(only, nullptr);
    // Children that are all comments: none when skipping, else the first.
    EXPECT_EQ(XmlGetChildren(static_cast<XMLSection*>(only), true), nullptr);
    XMLEntity* firstComment = XmlGetChildren(static_cast<XMLSection*>(only), false);
    ASSERT_NE(firstComment, nullptr);
    ASSERT_TRUE(firstComment->IsComment());
    EXPECT_EQ(std::wstring(static_cast<XMLComment*>(firstComment)->GetText()), L" a ");
    // The only sibling after the first comment is another comment, so skipping finds nothing.
    EXPECT_EQ(XmlGetNext(static_cast<XMLSection*>(only), firstComment, true), nullptr);
    XMLEntity* text = XmlGetNext(root, only, true);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsText());
    XMLEntity* comment = XmlGetNext(root, text, false);
    ASSERT_NE(comment, nullptr);
    EXPECT_TRUE(comment->IsComment());
    // From the same text node, skipping passes over the comment c and lands on a.
    XMLEntity* a = XmlGetNext(root, text, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::wstring(static_cast<XMLSection*>(a)->GetNameText()), L"a");
    EXPECT_EQ(XmlGetNext(root, comment, false), a);
    // The search begins after the given node and the name matches in any case, so B is found ahead
    // of b. Going on from B then reaches b.
    XMLSection* b = XmlGetSiblingByName(root, only, L"b", true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::wstring(b->GetNameText()), L"B");
    EXPECT_EQ(std::wstring(XmlGetSiblingByName(root, b, L"b", false)->GetNameText()), L"b");
    // The start node itself is no candidate: no other a follows it.
    EXPECT_EQ(XmlGetSiblingByName(root, a, L"a", true), nullptr);
    EXPECT_EQ(XmlGetNext(root, root->GetEntity(root->GetEntityCount() - 1), true), nullptr);
    // Null parents and null start nodes give null, so calls can be chained without checks between
    // them.
    EXPECT_EQ(XmlGetChildren(nullptr, true), nullptr);
    EXPECT_EQ(XmlGetNext(root, nullptr, true), nullptr);
    EXPECT_EQ(XmlGetNext(nullptr, a, true), nullptr);
    EXPECT_EQ(XmlGetSiblingByName(root, nullptr, L"a", true), nullptr);

    // Removing the comments: only the root's own without the flag, all with it.
    XmlRemoveCommentNodes(root, false);
    // With c gone, a directly follows the text even when comments are not skipped. From here on
    // the pointer comment must not be used.
    EXPECT_EQ(XmlGetNext(root, text, false), a);
    EXPECT_NE(XmlGetChildren(static_cast<XMLSection*>(only), false), nullptr);
    XmlRemoveCommentNodes(root, true);
    EXPECT_EQ(XmlGetChildren(static_cast<XMLSection*>(only), false), nullptr);
    XmlRemoveCommentNodes(nullptr, true);
}
