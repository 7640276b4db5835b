// The generated texts against the golden texts that
// tests/data/make_dorrel_texts.py composes from their formats, and the four
// icons' backgrounds and figures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dorrel/DorrelTexts.h"
#include "platform/text.h"
#include "testing/TestData.h"

using dorrel::DorrelDescription;

namespace {

// Builds descriptions in code and compares the type, implementation and icon texts made from them
// with golden sections or with literal text. Named supplies descriptions with chosen signals, and
// GoldenCases gathers those that have golden sections. The same cases are also written out, read
// back and written again, which must give the same text. The icon test counts figures line by
// line, because the drawing depends on how many signals there are and not on their names.
DorrelDescription Named(std::vector<const wchar_t*> inputs, std::vector<const wchar_t*> outputs) {
    DorrelDescription d(L"DorrelNetwork", 0, 5, 0);
    for (const wchar_t* name : inputs)
        d.AddInputName(name);
    for (const wchar_t* name : outputs)
        d.AddOutputName(name);
    return d;
}

// The name is also the key into the golden file: "default" leads to the sections "default.type"
// and "default.implementation".
struct GoldenCase {
    const char* name;
    DorrelDescription description;
};

std::vector<GoldenCase> GoldenCases() {
    std::vector<GoldenCase> cases;
    cases.push_back({"default", DorrelDescription()});
    cases.push_back({"no_signals", Named({}, {})});
    // Sets the numeric options explicitly. The members of a pair differ, such as the two
    // constants, or reading weights on and writing them off, so that exchanging them would not go
    // unnoticed.
    DorrelDescription two = Named({L"u", L"v"}, {L"y"});
    two.hiddenCount = 7;
    two.learningRate = 0.025;
    two.activationType = 1;
    two.outputType = 1;
    two.momentum = 0.9;
    two.constant1 = 1.7159;
    two.constant2 = 0.6666666666666666;
    two.readWeights = 1;
    two.writeWeights = 0;
    two.fillScale = 0.5;
    cases.push_back({"two_inputs_one_output", two});
    // The editor's test types these same names and compares its texts with this case's sections.
    cases.push_back({"two_outputs_a_b", Named({L"x"}, {L"a", L"b"})});
    DorrelDescription discrete = Named({L"p", L"q", L"r"}, {L"s", L"t", L"w"});
    discrete.discrete = 1;
    cases.push_back({"discrete", discrete});
    return cases;
}

std::string Utf8(const MyString& text) {
    return platform::WideToUtf8(text.Text());
}

// Counts the lines that begin with start and hold contains anywhere; the default empty contains
// fits every line. A final newline adds no empty line: in "a\nb\n" the position reaches 4, the
// size, after two lines.
int CountLines(const std::string& text, const std::string& start, const std::string& contains = "") {
    int count = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind(start, 0) == 0 && line.find(contains) != std::string::npos) ++count;
        // A last line without a newline has been counted by now, and there is nothing after it.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return count;
}

} // namespace

TEST(DorrelTexts, TypeAndImplementationTextsEqualTheGoldenTexts) {
    const testing_support::TextSections golden =
        testing_support::ReadTextSections(testing_support::TestDataFile(__FILE__, "generated.txt"));
    // Five cases with two sections each. A new case needs both of its sections in the golden file
    // and a new number here.
    ASSERT_EQ(golden.size(), 10u);
    // The reference is not const because building a text also stores it in the description, which
    // the second check reads. That check must follow the first.
    for (GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(dorrel::BuildTypeText(c.description)), golden.at(std::string(c.name) + ".type"));
        EXPECT_EQ(Utf8(c.description.typeText), golden.at(std::string(c.name) + ".type"));
        EXPECT_EQ(Utf8(dorrel::BuildImplementationText(c.description, L"Dorrel")),
                  golden.at(std::string(c.name) + ".implementation"));
    }
}

TEST(DorrelTexts, TheDefaultTypeTextHasSixLines) {
    DorrelDescription d;
    EXPECT_EQ(Utf8(dorrel::BuildTypeText(d)),
              "type DorrelNetwork\nports\nsignal in Input0;\nsignal out Output0;\nsignal in Output0_error;\nend;\n");
    // Without signals the ports line disappears too, not just the signal lines.
    DorrelDescription none = Named({}, {});
    EXPECT_EQ(Utf8(dorrel::BuildTypeText(none)), "type DorrelNetwork\nend;\n");
}

// The implementation text starts with the description block, which reads
// back into the same description.
TEST(DorrelTexts, TheImplementationTextCarriesTheDescription) {
    for (GoldenCase& c : GoldenCases()) {
        const std::string text = Utf8(dorrel::BuildImplementationText(c.description, L"Dorrel"));
        // Starts with another name and hidden count, so a value that the block fails to bring back
        // shows up as a difference in the rebuilt text.
        DorrelDescription read(L"other", 0, 1, 0);
        read.SetImplementationText(platform::Utf8ToWide(text).c_str());
        EXPECT_EQ(Utf8(dorrel::BuildImplementationText(read, L"Dorrel")), text) << c.name;
    }
}

TEST(DorrelTexts, FourIconsByTheNumbersOfSignals) {
    // The dotted count includes the dotted open lines: 3 dotted with 1 open leaves 2 that are
    // dotted only.
    struct IconCase {
        std::vector<const wchar_t*> inputs, outputs;
        const char* background;
        int lines, dotted, dottedOpen, ellipses;
    };
    // The choice is between exactly one signal and any other number, on each side. No signals at
    // all therefore gives the same icon as two inputs and two outputs. Relative to one and one, a
    // side with more adds 5 lines, one of them dotted, and 1 ellipse.
    const IconCase cases[] = {
        {{L"a"}, {L"y"}, "   rectangle 120.45188524565 285.09670085376 238.97947385732 344.90329914624 fill 15132390;",
         9, 1, 1, 5},
        {{L"a"}, {L"y", L"z"},
         "   rectangle 111.45187639576 369.09669998304 229.97946845871 428.90330001696 fill 15132390;", 14, 2, 1, 6},
        {{L"a", L"b"}, {L"y"},
         "   rectangle 270.45188335957 285.09669990663 388.97947572539 344.90330009337 fill 15132390;", 14, 2, 1, 6},
        {{L"a", L"b"}, {L"y", L"z"},
         "   rectangle 276.45187133532 369.09669744184 394.97947347083 428.90330255816 fill 15132390;", 19, 3, 1, 7},
        {{}, {}, "   rectangle 276.45187133532 369.09669744184 394.97947347083 428.90330255816 fill 15132390;", 19, 3, 1,
         7},
    };
    for (const IconCase& c : cases) {
        DorrelDescription d = Named(c.inputs, c.outputs);
        const std::string icon = Utf8(dorrel::BuildIconText(d));
        SCOPED_TRACE(icon);
        // A result of 0 means that the icon begins with this text, so the background is its first
        // figure.
        EXPECT_EQ(icon.rfind(std::string(" icon bg\n  figures\n") + c.background + "\n", 0), 0u);
        EXPECT_EQ(icon.substr(icon.size() - 6), " end;\n");
        EXPECT_EQ(CountLines(icon, "   rectangle "), 1);
        EXPECT_EQ(CountLines(icon, "   line "), c.lines);
        EXPECT_EQ(CountLines(icon, "   line ", " dotted"), c.dotted);
        EXPECT_EQ(CountLines(icon, "   line ", " dotted open;"), c.dottedOpen);
        EXPECT_EQ(CountLines(icon, "   ellipse "), c.ellipses);
        // Every line and ellipse has this fill. For one input and one output that is 9 + 5 = 14.
        EXPECT_EQ(CountLines(icon, "   line ", "fill 16777215") + CountLines(icon, "   ellipse ", "fill 16777215"),
                  c.lines + c.ellipses);
    }
    // The drawing of one input and one output, line by line.
    DorrelDescription one;
    const std::string icon = Utf8(dorrel::BuildIconText(one));
    // The newlines inside the searched text also fix which figures are neighbours: the dotted open
    // line stands right before an ellipse, and the second search ties the last ellipse to the
    // closing end.
    EXPECT_NE(icon.find("\n   line 178.6321672657 292.62337438661 178.6321672657 335.32579733519 fill 16777215 "
                        "dotted open;\n   ellipse 210.98057706815"),
              std::string::npos);
    EXPECT_NE(icon.find("\n   ellipse 136.92634774369 309.00556897316 147.2939418743 320.74824922924 fill "
                        "16777215;\n end;\n"),
              std::string::npos);
    EXPECT_EQ(Utf8(one.iconText), icon);
}
