// The metafile library driven as the host drives it: blocks registered
// through the exports, conversions of EMF fixtures (made by
// data/make_emf_fixtures.py) chosen in the file dialog or put on the
// clipboard, the messages shown, the clipboard copy and the two file
// dialogs, all through the UI driver.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Metafile.h"
#include "platform/clipboard.h"
#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using platform::UiEvent;

// ---- the blocks: every call recorded in order ----

struct BlockCall {
    std::string name;
    // Integers are stored as doubles too, which hold every 32-bit value exactly. How many there
    // are depends on the kind of call.
    std::vector<double> numbers;
    // Copies of the strings, so that they can be compared after the block has returned and its
    // pointers are no longer valid.
    std::vector<std::wstring> texts;
};

// Global because the blocks are plain functions that are given no context pointer. Tests clear it
// before a conversion whose calls they compare.
std::vector<BlockCall> g_blockCalls;

void Note(const char* name, std::vector<double> numbers, std::vector<std::wstring> texts = {}) {
    g_blockCalls.push_back({name, std::move(numbers), std::move(texts)});
}

void RectangleCall(double a, double b, double c, double d) { Note("rect", {a, b, c, d}); }
void EllipseCall(double a, double b, double c, double d) { Note("ellipse", {a, b, c, d}); }
void ArcCall(double a, double b, double c, double d, double s, double e) { Note("arc", {a, b, c, d, s, e}); }
void LineCall(double a, double b, double c, double d) { Note("line", {a, b, c, d}); }
std::vector<double> PointList(const double* x, const double* y, int count) {
    // The count goes first, then the coordinates in pairs: the points (10, 20) and (30, 40) give 2
    // 10 20 30 40. A wrong count therefore shows even before the points are compared.
    std::vector<double> out{double(count)};
    for (int i = 0; i < count; ++i) {
        out.push_back(x[i]);
        out.push_back(y[i]);
    }
    return out;
}
void PolylineCall(const double* x, const double* y, int count) { Note("polyline", PointList(x, y, count)); }
void BezierCall(const double* x, const double* y, int count) { Note("bezier", PointList(x, y, count)); }
void StyleCall(int style, int width, int pen, int brush) { Note("style", {double(style), double(width), double(pen), double(brush)}); }
// The text is taken up to its NUL while the count is recorded as given, so an expectation checks
// that the two agree, as in 4 for 'Café'.
void TextCall(double x, double y, int count, const wchar_t* text) { Note("text", {x, y, double(count)}, {text}); }
void Text2Call(double x, double y, int count, const wchar_t* text, const wchar_t* font, int size, int italic, int bold,
               int underline, int charSet) {
    // The font name moves behind the text into the string list, so the numbers run on from the
    // count to the size without a gap.
    Note("text2", {x, y, double(count), double(size), double(italic), double(bold), double(underline), double(charSet)},
         {text, font});
}

// Passing false stores null in the second text slot, and that matters: a Text2Call left from an
// earlier case would take the text calls away from TextCall.
void RegisterAllBlocks(bool secondText) {
    SetRectangleBlock(RectangleCall);
    SetEllipseBlock(EllipseCall);
    SetArcBlock(ArcCall);
    SetLineBlock(LineCall);
    SetPolylineBlock(PolylineCall);
    SetBezierBlock(BezierCall);
    SetDrawStyleBlock(StyleCall);
    SetTextBlock(TextCall);
    SetTextBlock2(secondText ? Text2Call : nullptr);
}

// The slots live as long as the process, so tests end with this to keep their recorders out of the
// next test.
void RegisterNoBlocks() {
    SetRectangleBlock(nullptr);
    SetEllipseBlock(nullptr);
    SetArcBlock(nullptr);
    SetLineBlock(nullptr);
    SetPolylineBlock(nullptr);
    SetBezierBlock(nullptr);
    SetDrawStyleBlock(nullptr);
    SetTextBlock(nullptr);
    SetTextBlock2(nullptr);
}

// An expected call written as "name n1 n2 ... 'text' ...": the numbers in
// the order the block gets them (a point list: its count, then x and y of
// each point; the second text block: x, y, count, size, italic, bold,
// underline, character set), the texts in quotes (UTF-8, without spaces).
BlockCall ParseCall(const std::string& line) {
    // Splitting at white space is why a quoted text can hold no space; a name such as 'Courier' is
    // one token.
    std::istringstream in(line);
    BlockCall call;
    in >> call.name;
    std::string token;
    while (in >> token) {
        // Extraction never yields an empty token, so front() has a character to read. The quotes
        // are cut by position: 'Ab' has four characters, and two from index 1 leave Ab.
        if (token.front() == '\'')
            call.texts.push_back(platform::Utf8ToWide(token.substr(1, token.size() - 2)));
        else
            call.numbers.push_back(std::strtod(token.c_str(), nullptr));
    }
    return call;
}

std::string Describe(const BlockCall& call) {
    std::ostringstream out;
    // Seventeen digits tell any two different doubles apart, so a failure message cannot print two
    // unequal numbers alike. Whole numbers still print without a decimal point.
    out.precision(17);
    out << call.name;
    for (double v : call.numbers) out << ' ' << v;
    for (const auto& t : call.texts) out << " '" << platform::WideToUtf8(t) << "'";
    return out.str();
}

std::string Describe(const std::vector<BlockCall>& calls) {
    std::string out;
    for (const auto& c : calls) out += "  " + Describe(c) + "\n";
    return out;
}

bool SameCall(const BlockCall& a, const BlockCall& b) {
    // Equal lengths are settled first, because the loop below indexes both number lists by the
    // length of `a`.
    if (a.name != b.name || a.texts != b.texts || a.numbers.size() != b.numbers.size()) return false;
    // The tolerance is relative for large numbers and absolute near zero: an expected 0 allows
    // 1e-9, an expected 16777215 about 0.017, so neighbouring colours still count as different.
    for (size_t i = 0; i < a.numbers.size(); ++i)
        if (std::fabs(a.numbers[i] - b.numbers[i]) > 1e-9 * std::max(1.0, std::fabs(b.numbers[i]))) return false;
    return true;
}

// Compares the whole recording in order, so a missing, an extra or a swapped call fails. An empty
// expectation means that no block was called.
void ExpectCalls(const std::vector<std::string>& expected, const std::string& what) {
    std::vector<BlockCall> want;
    for (const auto& line : expected) want.push_back(ParseCall(line));
    bool same = want.size() == g_blockCalls.size();
    // `same` stands in the loop condition so that lists of different length are never indexed, and
    // the walk stops at the first difference.
    for (size_t i = 0; same && i < want.size(); ++i) same = SameCall(g_blockCalls[i], want[i]);
    // Both lists are printed whole, since one missing call shifts all that follow it. The test
    // goes on after a failure, so the remaining fixtures are still checked.
    EXPECT_TRUE(same) << what << "\nexpected:\n" << Describe(want) << "got:\n" << Describe(g_blockCalls);
}

std::string Fixture(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }

std::string FileBytes(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string rather than an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A scripted driver that also keeps every file dialog's request whole.
class RecordingDriver : public platform::ScriptedUiDriver {
public:
    bool OnFileDialog(HWND owner, const platform::FileDialogRequest& request,
                      platform::FileDialogAnswer* answer) override {
        // Kept before the base class answers, so a dialog that is then cancelled is counted as
        // well.
        requests.push_back(request);
        return ScriptedUiDriver::OnFileDialog(owner, request, answer);
    }
    // Filters the driver's events down to message boxes, in the order they were shown. The result
    // holds copies and can be kept.
    std::vector<UiEvent> Boxes() const {
        std::vector<UiEvent> boxes;
        for (const auto& e : Events())
            if (e.kind == UiEvent::Kind::MessageBox) boxes.push_back(e);
        return boxes;
    }
    std::vector<platform::FileDialogRequest> requests;
};

// Converts a file chosen in the dialog; `message` is the box expected (none
// when empty), answered with OK.
int ConvertChosenFile(const std::string& path, const std::wstring& message = L"") {
    RecordingDriver driver;
    // The path goes through the file name conversion rather than plain UTF-8, because one caller
    // passes names whose bytes are not UTF-8.
    driver.File(platform::FileNameToWide(path));
    if (!message.empty()) driver.MessageBox(IDOK);
    // Declared after the driver and therefore destroyed before it, so the installed driver is
    // alive for as long as the scope lasts.
    platform::UiDriverScope scope(&driver);
    g_blockCalls.clear();
    const int result = MakeMetaFileFromFile();
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list. The box check below relies on the same rule.
    EXPECT_TRUE(driver.Problems().empty()) << path << ": " << platform::WideToUtf8(driver.Problems().front());
    // Catches a scripted answer that was not used, such as an expected message box that did not
    // appear.
    EXPECT_TRUE(driver.Finished()) << path;
    const auto boxes = driver.Boxes();
    if (message.empty()) {
        EXPECT_TRUE(boxes.empty()) << path << ": " << platform::WideToUtf8(boxes.front().text);
    } else if (!boxes.empty()) {
        // Only the beginning is compared, so callers may pass a message without its variable end.
        EXPECT_EQ(boxes.front().text.substr(0, message.size()), message) << platform::WideToUtf8(boxes.front().text);
        EXPECT_EQ(boxes.front().caption, L"error");
    }
    return result;
}

// Puts bytes on the clipboard as a block of a format.
void PutOnClipboard(UINT format, const std::string& bytes) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Drops the blocks of all other formats, so afterwards the clipboard offers just the one set
    // below.
    EmptyClipboard();
    // Clipboard data has to be a movable global block, which is why the bytes are copied through a
    // lock and not into the handle itself.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    // Once this succeeds the block belongs to the clipboard, so it must not be freed here.
    EXPECT_NE(SetClipboardData(format, block), nullptr);
    CloseClipboard();
}

// Registering a name a second time answers the same number, so this matches the format the library
// registers for itself.
UINT EmfFormat() { return RegisterClipboardFormatW(L"image/x-emf"); }

void ClearClipboard() {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

// ---- record translation ----

struct TranslationCase {
    // Doubles as the label in failure messages.
    const char* fixture;
    bool secondText;  // the second text block registered too
    // The full list of calls in order, in the notation of ParseCall; a fixture that must draw
    // nothing has an empty list.
    std::vector<std::string> calls;
};

const std::vector<TranslationCase>& TranslationCases() {
    // In a style call the numbers are style, width, pen colour and brush colour, with -1 for no
    // pen or no brush. Colours are decimal with red in the lowest byte: 255 is red, 65280 is green
    // and 16777215 is white. Each list begins from the start values, because every conversion
    // resets the translator.
    static const std::vector<TranslationCase> cases = {
        {"poly.emf", false,
         {// a one-point polyline: the unfilled style call alone
          "style 0 0 0 -1",
          "style 0 0 0 -1", "polyline 2 10 20 30 40",
          // a one-point polyline-to from the current position (5, 6)
          "style 0 0 0 -1", "polyline 2 5 6 7 8",
          "line 7 8 9 10",
          // a four-point polygon closes itself, without a style call
          "polyline 5 0 0 10 0 10 10 0 10 0 0",
          "style 0 0 0 -1", "bezier 4 0 0 1 2 3 4 5 6",
          "style 0 0 0 -1",
          "style 0 0 0 -1", "bezier 4 9 10 11 12 13 14 15 16",
          "style 0 0 0 -1",
          "line 15 16 17 18",
          // the 16-bit forms
          "style 0 0 0 -1", "polyline 2 -5 7 300 -2",
          "polyline 4 1 2 3 4 5 6 1 2",
          "style 0 0 0 -1", "bezier 4 0 0 1 1 2 2 3 3",
          "style 0 0 0 -1", "bezier 4 17 18 4 4 5 5 -6 -6",
          "style 0 0 0 -1", "polyline 3 -6 -6 7 7 8 8",
          "style 0 0 0 -1"}},
        {"brush.emf", false,
         {"style 0 0 0 1122867", "rect 1 2 3 4",
          // the polyline leaves no brush for the shapes after it
          "style 0 0 0 -1", "polyline 2 0 0 5 5", "rect 1 2 3 4", "ellipse 5 6 7 8",
          // colours lose their top byte; a hollow brush is none
          "style 0 0 0 1193046", "style 0 0 0 -1",
          // the text colour stands in the pen's place, the pen keeps its own
          "style 0 0 255 -1", "style 0 0 0 0"}},
        {"pens.emf", false,  // at the scale 1.5
         {"style 0 4 255 0", "style 5 1 -1 0", "style 2 0 65280 0",
          "style 2 0 65280 16777215", "style 2 0 65280 12632256", "style 2 0 65280 8421504",
          "style 2 0 65280 4210752", "style 2 0 65280 0", "style 2 0 65280 -1",
          "style 2 1 16777215 -1", "style 2 1 0 -1", "style 2 0 -1 -1",
          // stock fonts change nothing; a created pen's selection calls nothing
          "style 2 0 -1 -1", "style 2 0 -1 -1",
          "rect 15 30 45 60"}},
        {"fonts.emf", true,
         {"style 0 0 16711680 0",
          "style 0 0 16711680 0", "text2 20 30 2 11 0 0 0 0 'Ab' 'Times'",
          "style 0 0 16711680 0", "text2 20 30 2 12 1 1 0 0 'Ab' 'Courier'",
          "style 0 0 16711680 0", "text2 20 30 2 13 0 1 1 1 'Ab' 'Symbol'",
          "style 0 0 16711680 0", "text2 20 30 2 14 0 0 0 1 'Ab' 'Arial'",
          "style 0 0 16711680 0", "text2 20 30 2 12 0 0 0 0 'Ab' 'Terminal'",
          "style 0 0 16711680 0", "text2 20 30 2 12 0 0 0 0 'Ab' 'Arial'",
          "style 0 0 16711680 0", "text2 20 30 2 12 0 0 0 0 'Ab' 'Arial'",
          "style 0 0 16711680 0", "text2 20 30 2 12 0 0 0 0 'Ab' 'ABCDEFGHIJKLMNOPQRSTUVWXYZ012345'"}},
        {"texts.emf", false,
         {"style 0 2 128 0", "style 0 2 65280 0",
          "style 0 2 65280 0", "text 20 10 2 'Hi'",
          "style 0 2 65280 0", "text 20 10 4 'Caf\xc3\xa9'",
          // no characters: an outline-free box, then the text's style call
          "style 0 2 -1 0", "rect 2 4 6 8", "style 0 2 65280 0",
          // the pen colour is its own again
          "style 0 2 128 16777215",
          // a box of zero right or bottom: the text structure's rectangle
          "style 0 2 65280 16777215", "text 200 300 3 'Box'",
          "style 0 2 65280 16777215", "text 5 10 3 'Low'",
          "style 0 2 65280 16777215", "text 2 1 2 'x\xf0\x9d\x84\x9e'"}},
        {"arcs.emf", false,
         {"arc 0 0 100 100 0 90", "arc 0 0 100 100 45 180", "arc 0 0 101 101 -90 -134"}},
        {"window_origin.emf", false,  // at the scale 0.5
         {"line 0 0 100 50", "rect 0 0 50 50",
          // the world transform's new x scale enters its new y scale
          "rect 40 47 140 122"}},
        {"stretchblt.emf", false, {"style 0 1 255 0", "style 0 1 -1 0", "rect 5 6 7 8", "style 0 1 255 0"}},
        {"ignored.emf", false, {}},
    };
    return cases;
}

TEST(MetafileTranslation, FixturesGiveTheirBlockCalls) {
    for (const auto& c : TranslationCases()) {
        // Registered anew for each case, since the cases differ in whether the second text block
        // is present.
        RegisterAllBlocks(c.secondText);
        // No message is passed, so a message box of any kind fails the case as well.
        EXPECT_NE(ConvertChosenFile(Fixture(c.fixture)), 0) << c.fixture;
        ExpectCalls(c.calls, c.fixture);
    }
    RegisterNoBlocks();
}

// A metafile chosen in a folder named with Latin-1 bytes (no UTF-8) is read
// under its own name, and the clipboard's metafile is saved so.
TEST(MetafileTranslation, FilesInAFolderNamedWithOtherBytesAreReadAndWritten) {
    testing_support::TempDir dir;
    // Writing a placeholder creates the folder; the output stream below would not create it and
    // would fail to open.
    dir.write("bytes-\xE9t\xE9/.keep", "");
    // The hex escapes end where they should only because 't', '/' and '.' are no hex digits. A
    // letter from a to f right after one would be read as part of it.
    const std::string copy = dir.file("bytes-\xE9t\xE9/dessin-\xE9.emf");
    const std::string bytes = FileBytes(Fixture("fonts.emf"));
    {
        // The inner block closes the stream, so the bytes are on disk before the conversion opens
        // the file.
        std::ofstream out(copy, std::ios::binary);
        out << bytes;
    }
    RegisterAllBlocks(false);
    EXPECT_NE(ConvertChosenFile(copy), 0);
    RegisterNoBlocks();
    const std::string target = dir.file("bytes-\xE9t\xE9/copie-\xE9.emf");
    PutOnClipboard(EmfFormat(), bytes);
    RecordingDriver driver;
    // The scripted answer takes the same route as a typed name: to wide text here, and back to
    // file name bytes in the library before writing.
    driver.File(platform::FileNameToWide(target));
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(CopyMetaFileFromClipboard(), 1);
    // Reading the file back under its original bytes shows both that the name survived and that
    // the content was copied unchanged.
    EXPECT_EQ(FileBytes(target), bytes);
}

TEST(MetafileTranslation, EachConversionStartsFromAFreshState) {
    // The pens fixture ends with a null pen; the brush fixture after it sees
    // the start values again.
    RegisterAllBlocks(false);
    // The order matters. This fixture's last style call has pen -1, so a state carried over would
    // show as -1 in place of the pen's 0 in the brush fixture's first call.
    ASSERT_NE(ConvertChosenFile(Fixture("pens.emf")), 0);
    ASSERT_NE(ConvertChosenFile(Fixture("brush.emf")), 0);
    // Has to stop the test when there are no calls, because front() needs an element.
    ASSERT_FALSE(g_blockCalls.empty());
    EXPECT_EQ(Describe(g_blockCalls.front()), "style 0 0 0 1122867");
    RegisterNoBlocks();
}

TEST(MetafileTranslation, DamagedRecordsEndTheWalkWithTheirReason) {
    struct DamagedCase {
        const char* fixture;
        // The text expected after "is damaged: ", compared to its last character.
        const char* reason;
    };
    // The sizes can be recomputed. A polyline has 28 bytes before its points, so 1000 points of 8
    // bytes need 8028. The 16-bit form takes 4 bytes a point: 28 + 4 * 1073741825 = 4294967328. In
    // 32 bits that sum would wrap to 32 and seem to fit the record's 36 bytes, so this case holds
    // the reader to wider arithmetic. The 104 bytes of the font record are 12 for type, size and
    // index and 92 for the font description.
    const DamagedCase cases[] = {
        {"truncated.emf", "record 2 at byte 132: it claims 44 bytes, 20 are left"},
        {"lying_polyline.emf", "record 2 at byte 132: its 1000 points need 8028 bytes, the record holds 44"},
        {"lying_polyline16.emf", "record 2 at byte 132: its 1073741825 points need 4294967328 bytes, the record holds 36"},
        {"lying_text_count.emf", "record 2 at byte 132: its 100 characters at byte 76 reach beyond its 80 bytes"},
        {"lying_text_offset.emf", "record 2 at byte 132: its 2 characters at byte 4294967280 reach beyond its 80 bytes"},
        {"short_font.emf", "record 2 at byte 132: a record of type 82 has 48 bytes, below its 104"},
        {"short_record.emf", "record 2 at byte 132: it claims 4 bytes, below the 8 of its type and size"},
        {"record_past_end.emf", "record 2 at byte 132: it claims 2147483632 bytes, 68 are left"},
    };
    RegisterAllBlocks(false);
    for (const auto& c : cases) {
        const std::string path = Fixture(c.fixture);
        const std::wstring message = L"The metafile " + platform::Utf8ToWide(path) + L" is damaged: ";
        // Driven by hand rather than through ConvertChosenFile, which compares only the beginning
        // of a message; here the reason at the end is the point.
        RecordingDriver driver;
        driver.File(platform::Utf8ToWide(path)).MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        g_blockCalls.clear();
        EXPECT_EQ(MakeMetaFileFromFile(), 0) << c.fixture;
        const auto boxes = driver.Boxes();
        // Guards the indexing below, and also catches a second box for the same damage.
        ASSERT_EQ(boxes.size(), 1u) << c.fixture;
        EXPECT_EQ(boxes[0].text, message + platform::Utf8ToWide(c.reason));
        EXPECT_EQ(boxes[0].caption, L"error");
        // What came before the damaged record was drawn, nothing after it.
        ExpectCalls({"rect 1 2 3 4"}, c.fixture);
    }
    RegisterNoBlocks();
}

TEST(MetafileTranslation, HeadersWithoutAreaAndFilesThatAreNoMetafileAreRefused) {
    RegisterAllBlocks(false);
    // These files begin like a metafile but fail at the header, so the message differs from that
    // of the files below.
    for (const char* name : {"zero_width.emf", "zero_height.emf", "short_header.emf"}) {
        const std::string path = Fixture(name);
        EXPECT_EQ(ConvertChosenFile(path, L"Could not read header of metafile " + platform::Utf8ToWide(path)), 0)
            << name;
        // The header is read before the record walk starts, so not even a style call may have been
        // made.
        EXPECT_TRUE(g_blockCalls.empty()) << name;
    }
    testing_support::TempDir dir;
    // One file exists with other content and the other was never created. Both end in the same
    // message, because reading the file and recognising its bytes are one condition in the
    // conversion.
    for (const std::string& path : {Fixture("not_a_metafile.emf"), dir.file("missing.emf")}) {
        EXPECT_EQ(ConvertChosenFile(path, L"Could not open the metafile " + platform::Utf8ToWide(path)), 0) << path;
        EXPECT_TRUE(g_blockCalls.empty()) << path;
    }
    RegisterNoBlocks();
}

// ---- the library interface ----

TEST(MetafileInterface, RegistrationsAnswerTheirPointers) {
    EXPECT_EQ(SetRectangleBlock(RectangleCall), RectangleCall);
    EXPECT_EQ(SetEllipseBlock(EllipseCall), EllipseCall);
    EXPECT_EQ(SetArcBlock(ArcCall), ArcCall);
    EXPECT_EQ(SetLineBlock(LineCall), LineCall);
    EXPECT_EQ(SetPolylineBlock(PolylineCall), PolylineCall);
    EXPECT_EQ(SetBezierBlock(BezierCall), BezierCall);
    EXPECT_EQ(SetDrawStyleBlock(StyleCall), StyleCall);
    EXPECT_EQ(SetTextBlock(TextCall), TextCall);
    EXPECT_EQ(SetTextBlock2(Text2Call), Text2Call);
    // Text2Call is in the slot at this point, so the null answer proves that the new value is
    // returned and not the previous one.
    EXPECT_EQ(SetTextBlock2(nullptr), nullptr);
    RegisterNoBlocks();
}

TEST(MetafileInterface, UnregisteredBlocksAreSkippedAndTheOthersGoOn) {
    RegisterNoBlocks();
    // A conversion succeeds when the records are walked to the end, whether or not a block is
    // there to draw them.
    EXPECT_NE(ConvertChosenFile(Fixture("poly.emf")), 0);
    EXPECT_TRUE(g_blockCalls.empty());
    // Only the polyline block switched off: the state still follows the
    // records (the polyline-to's current position reaches the line).
    RegisterAllBlocks(false);
    // Must follow the full registration, which would otherwise fill the two slots again.
    SetPolylineBlock(nullptr);
    SetDrawStyleBlock(nullptr);
    EXPECT_NE(ConvertChosenFile(Fixture("poly.emf")), 0);
    // The line starts at 7 8, where the polyline-to ended, although that polyline was not
    // delivered. It shows that the current position moves on without its block.
    ExpectCalls({"line 7 8 9 10", "bezier 4 0 0 1 2 3 4 5 6", "bezier 4 9 10 11 12 13 14 15 16", "line 15 16 17 18",
                 "bezier 4 0 0 1 1 2 2 3 3", "bezier 4 17 18 4 4 5 5 -6 -6"},
                "poly.emf without the polyline and style blocks");
    RegisterNoBlocks();
}

TEST(MetafileInterface, TheOpenDialogAsksForAMetafileAndACancelDoesNothing) {
    RegisterAllBlocks(false);
    RecordingDriver driver;
    driver.CancelFile();
    platform::UiDriverScope scope(&driver);
    g_blockCalls.clear();
    // Failure is answered with 0 too; the absence of a message box below is what tells a cancel
    // from it.
    EXPECT_EQ(MakeMetaFileFromFile(), 0);
    EXPECT_TRUE(g_blockCalls.empty());
    EXPECT_TRUE(driver.Boxes().empty());
    ASSERT_EQ(driver.requests.size(), 1u);
    const auto& request = driver.requests[0];
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.title, L"Open a metafile from disk");
    EXPECT_EQ(request.filter, L"Meta files (*.emf)|*.emf|All files (*.*)|*.*||");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.initialFile, L"");
    // Only the flags named here are compared, since the dialog class may add others of its own.
    EXPECT_EQ(request.flags & (OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY),
              DWORD(OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY));
    // A typed name need not exist: the conversion reports it.
    EXPECT_EQ(request.flags & OFN_FILEMUSTEXIST, 0u);
    RegisterNoBlocks();
}

TEST(MetafileInterface, ClipboardMetafilesAreConverted) {
    RegisterAllBlocks(false);
    // The clipboard outlives a single test, so an earlier test's metafile must be removed before
    // the empty case is tried.
    ClearClipboard();
    EXPECT_EQ(HasMetaFileOnClipboard(), 0);
    {
        RecordingDriver driver;
        driver.MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        g_blockCalls.clear();
        EXPECT_EQ(MakeMetaFile(), 0);
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].text, L"Could not find metafile on the clipboard");
        EXPECT_EQ(driver.Boxes()[0].caption, L"error");
    }
    // The platform's own metafile pictures are no EMF bytes and are not offered.
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(recorder, nullptr);
    HENHMETAFILE picture = CloseEnhMetaFile(recorder);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard takes over the picture handle, so it is not deleted here.
    SetClipboardData(CF_ENHMETAFILE, picture);
    CloseClipboard();
    EXPECT_EQ(HasMetaFileOnClipboard(), 0);

    // This empties the clipboard first, so the picture is gone and only EMF bytes are offered.
    PutOnClipboard(EmfFormat(), FileBytes(Fixture("arcs.emf")));
    EXPECT_EQ(HasMetaFileOnClipboard(), 1);
    {
        RecordingDriver driver;
        platform::UiDriverScope scope(&driver);
        g_blockCalls.clear();
        EXPECT_NE(MakeMetaFile(), 0);
        // No events at all: a successful conversion from the clipboard shows neither a dialog nor
        // a message.
        EXPECT_TRUE(driver.Events().empty());
        ExpectCalls({"arc 0 0 100 100 0 90", "arc 0 0 100 100 45 180", "arc 0 0 101 101 -90 -134"}, "clipboard");
        // The clipboard is closed again.
        EXPECT_TRUE(OpenClipboard(nullptr));
        // Closes the clipboard that the check itself opened, so that the next step finds it free.
        CloseClipboard();
    }
    // A damaged header names the clipboard where a file name would stand.
    PutOnClipboard(EmfFormat(), FileBytes(Fixture("zero_width.emf")));
    {
        RecordingDriver driver;
        driver.MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(MakeMetaFile(), 0);
        ASSERT_EQ(driver.Boxes().size(), 1u);
        // The last word is the fixed name the conversion uses when it has no path.
        EXPECT_EQ(driver.Boxes()[0].text, L"Could not read header of metafile clipboard");
    }
    RegisterNoBlocks();
}

TEST(MetafileInterface, AClipboardOpenElsewhereIsReported) {
    PutOnClipboard(EmfFormat(), FileBytes(Fixture("arcs.emf")));
    // One promise tells the test that the clipboard is held, the other tells the holder to let go,
    // so the test needs no timed wait.
    std::promise<void> opened, done;
    std::thread holder([&] {
        OpenClipboard(nullptr);
        opened.set_value();
        // The same thread closes the clipboard that opened it, so it has to wait here until both
        // library calls are done.
        done.get_future().wait();
        CloseClipboard();
    });
    // Without this wait the conversion could reach the clipboard before the holder and succeed.
    opened.get_future().wait();
    RecordingDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(MakeMetaFile(), 0);
        // Copying needs the clipboard too, and says nothing.
        EXPECT_EQ(CopyMetaFileFromClipboard(), 0);
    }
    // The holder is released and joined before the next ASSERT. Were that to leave the test with
    // the thread still joinable, the thread's destructor would end the program.
    done.set_value();
    holder.join();
    // Exactly one box for two refused calls: the conversion reported its failure and the copy did
    // not.
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, L"Could not open the clipboard");
    // Asking does not open the clipboard.
    EXPECT_EQ(HasMetaFileOnClipboard(), 1);
}

TEST(MetafileInterface, TheClipboardsMetafileIsCopiedToAFile) {
    testing_support::TempDir dir;
    const std::string target = dir.file("copy.emf");
    {
        // Gives the copy something to replace; the inner block closes the file before the library
        // writes to it.
        std::ofstream old(target, std::ios::binary);
        old << "an older file";
    }
    const std::string bytes = FileBytes(Fixture("fonts.emf"));
    PutOnClipboard(EmfFormat(), bytes);
    {
        // An existing file is replaced without a question.
        RecordingDriver driver;
        driver.File(platform::Utf8ToWide(target));
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(CopyMetaFileFromClipboard(), 1);
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_TRUE(driver.Boxes().empty());
        ASSERT_EQ(driver.requests.size(), 1u);
        EXPECT_FALSE(driver.requests[0].open);
        EXPECT_EQ(driver.requests[0].title, L"Save clipboard contents to metafile");
        EXPECT_EQ(driver.requests[0].filter, L"Enhanced Meta files (*.emf)|*.emf|All files (*.*)|*.*||");
        // The library passes no default extension, and the request shows that as an empty string.
        EXPECT_EQ(driver.requests[0].defaultExtension, L"");
        EXPECT_EQ(driver.requests[0].flags & OFN_OVERWRITEPROMPT, 0u);
    }
    // Equality of all bytes also shows that nothing of the older content is left behind.
    EXPECT_EQ(FileBytes(target), bytes);
    {
        // Cancelled: nothing written.
        RecordingDriver driver;
        driver.CancelFile();
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(CopyMetaFileFromClipboard(), 0);
    }
    {
        // A folder that does not exist: the write fails and says so.
        RecordingDriver driver;
        driver.File(platform::Utf8ToWide(dir.file("no/such/folder/copy.emf")));
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(CopyMetaFileFromClipboard(), 0);
        // The failed write is told only by the answer 0, unlike a failed conversion, which shows a
        // box.
        EXPECT_TRUE(driver.Boxes().empty());
    }
    ClearClipboard();
    {
        // No metafile: no dialog.
        RecordingDriver driver;
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(CopyMetaFileFromClipboard(), 0);
        // The block is looked up before the dialog is built, so the user is not asked for a name
        // that could not be used.
        EXPECT_TRUE(driver.requests.empty());
    }
}

TEST(MetafileInterface, FileOpenDialogTurnsTheFiltersBarsIntoNuls) {
    testing_support::TempDir dir;
    const std::string chosen = dir.file("chosen.txt");
    // The temporary stream is closed at the end of this statement. The file has to exist because
    // the open dialog asks for existing files only.
    std::ofstream(chosen) << "x";
    // An array and not a pointer to the literal, since the library writes into it.
    wchar_t filter[] = L"Text (*.txt)|*.txt|All (*.*)|*.*|";
    // Measured before the call, because afterwards wcslen would stop at the first NUL and give 12.
    // The length is 33, with bars at 12, 18, 28 and 32. The old terminator at 33 makes the second
    // NUL at the end, so the comparison below takes length + 1 characters.
    const size_t length = std::wcslen(filter);
    // Starts different from the 1 the driver will choose, so the test sees both the value going in
    // and the value coming back.
    int index = 2;
    RecordingDriver driver;
    driver.File(platform::Utf8ToWide(chosen), 1);
    platform::UiDriverScope scope(&driver);
    // The converted folder name is a temporary that lives until this statement ends, which covers
    // the whole call.
    const wchar_t* path = FileOpenDialog(L"Pick", L"start.txt", platform::Utf8ToWide(dir.path()).c_str(), filter,
                                         &index, nullptr);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::wstring(path), platform::Utf8ToWide(chosen));
    EXPECT_EQ(index, 1);
    // Every '|' up to the old end is a NUL: the list ends with two.
    EXPECT_EQ(std::wstring(filter, length + 1),
              std::wstring(L"Text (*.txt)\0*.txt\0All (*.*)\0*.*\0\0", length + 1));
    ASSERT_EQ(driver.requests.size(), 1u);
    const auto& request = driver.requests[0];
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.title, L"Pick");
    EXPECT_EQ(request.initialFile, L"start.txt");
    EXPECT_EQ(request.initialFolder, platform::Utf8ToWide(dir.path()));
    // The dialog got the bars although the caller's string has lost them, so the copy was taken
    // before the replacement.
    EXPECT_EQ(request.filter, L"Text (*.txt)|*.txt|All (*.*)|*.*|");
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_NE(request.flags & OFN_FILEMUSTEXIST, 0u);
    EXPECT_NE(request.flags & OFN_HIDEREADONLY, 0u);
}

TEST(MetafileInterface, DialogsWithoutAFilterIndexSelectTheFirstAndCancelGivesNull) {
    testing_support::TempDir dir;
    const std::string chosen = dir.file("a.txt");
    std::ofstream(chosen) << "x";
    RecordingDriver driver;
    // The four answers are used up in order by the calls below: an open, a save, a cancelled save
    // and a cancelled open. Filter 2 is chosen in the first two, where no index pointer is given
    // and the choice is therefore dropped.
    driver.File(platform::Utf8ToWide(chosen), 2).File(platform::Utf8ToWide(dir.file("b")), 2).CancelFile().CancelFile();
    platform::UiDriverScope scope(&driver);
    const wchar_t* opened = FileOpenDialog(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(std::wstring(opened), platform::Utf8ToWide(chosen));
    // The save dialog appends the default extension, asks before a file is
    // replaced and leaves the caller's filter as it was.
    const wchar_t filter[] = L"Data (*.dat)|*.dat||";
    // The driver answers with the name "b", which has no extension, so the path comes back as
    // "b.dat".
    const wchar_t* saved = FileSaveDialog(L"Save", L"b", nullptr, L"dat", filter, nullptr, nullptr);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(std::wstring(saved), platform::Utf8ToWide(dir.file("b.dat")));
    EXPECT_EQ(std::wstring(filter), L"Data (*.dat)|*.dat||");
    int index = 3;
    EXPECT_EQ(FileSaveDialog(nullptr, nullptr, nullptr, nullptr, nullptr, &index, nullptr), nullptr);
    // The index is written back only after OK, so the caller's 3 survives this cancel.
    EXPECT_EQ(index, 3);
    EXPECT_EQ(FileOpenDialog(nullptr, nullptr, nullptr, nullptr, &index, nullptr), nullptr);
    ASSERT_EQ(driver.requests.size(), 4u);
    EXPECT_EQ(driver.requests[0].filterIndex, 1);
    EXPECT_EQ(driver.requests[1].filterIndex, 1);
    EXPECT_FALSE(driver.requests[1].open);
    EXPECT_EQ(driver.requests[1].defaultExtension, L"dat");
    EXPECT_NE(driver.requests[1].flags & OFN_OVERWRITEPROMPT, 0u);
    // A given index is passed on even though there is no filter list; only a null pointer is
    // replaced by 1.
    EXPECT_EQ(driver.requests[2].filterIndex, 3);
}

TEST(MetafileInterface, TheReturnedPathIsTheLatestDialogs) {
    testing_support::TempDir dir;
    const std::string first = dir.file("first.txt");
    std::ofstream(first) << "x";
    RecordingDriver driver;
    driver.File(platform::Utf8ToWide(first)).File(platform::Utf8ToWide(dir.file("second.txt")));
    platform::UiDriverScope scope(&driver);
    // The first result is checked but not kept, because the next dialog call ends its validity.
    ASSERT_NE(FileOpenDialog(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    const wchar_t* second = FileSaveDialog(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::wstring(second), platform::Utf8ToWide(dir.file("second.txt")));
}

// A conversion asked for from inside a block answers 0 at once.
int g_nestedResult = -1;
// Asks for a conversion while one is running and keeps the answer; the rectangle's numbers do not
// matter here.
void NestedConversion(double, double, double, double) { g_nestedResult = MakeMetaFile(); }

TEST(MetafileInterface, AConversionFromInsideABlockAnswersZero) {
    PutOnClipboard(EmfFormat(), FileBytes(Fixture("brush.emf")));
    RegisterNoBlocks();
    // The only block registered, so nothing else can react while the outer conversion runs.
    SetRectangleBlock(NestedConversion);
    RecordingDriver driver;
    platform::UiDriverScope scope(&driver);
    // A value the library does not answer here: if it is still -1 afterwards, the block was never
    // called.
    g_nestedResult = -1;
    EXPECT_NE(MakeMetaFile(), 0);
    // The brush fixture calls the rectangle block twice, and the later answer is the one that
    // stays. The refused first call must therefore have left the library busy; had it cleared the
    // flag, the second would have started a conversion and answered nonzero.
    EXPECT_EQ(g_nestedResult, 0);
    // The refused call is silent, too: the host learns of it only from the 0.
    EXPECT_TRUE(driver.Events().empty());
    RegisterNoBlocks();
}

}  // namespace
