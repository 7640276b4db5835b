// The generated texts against the golden texts that
// tests/data/make_bspline_texts.py composes from their formats, the
// description carried by the implementation text, and the three icons.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bspline/BSplineTexts.h"
#include "platform/text.h"
#include "testing/TestData.h"

using bspline::CBSplineDescription;
using bspline::CBSplineInput;
using bspline::CBSplineRegion;

namespace {

// Builds descriptions from short tables, generates their type, implementation and icon texts, and
// compares these with golden sections or with counted parts. GoldenCases() supplies the same
// descriptions to the golden comparison and to the test that reads a description back from its own
// text. Building a text also stores it in the description, so the cases are passed as objects that
// can change. A new case needs two sections in the golden file, named after it with ".type" and
// ".implementation".
struct InputCase {
    const wchar_t* name;
    double lower;
    std::vector<std::pair<int, double>> regions;  // splines, upper
};

// Chains the regions: the first starts at the input's lower bound and each next one at the upper
// bound before it. Input B below, from -1.5 with {4, 2.25} and {3, 7}, gets 4 splines on -1.5 to
// 2.25 and 3 splines on 2.25 to 7.
CBSplineDescription WithInputs(std::vector<InputCase> inputs) {
    // Created with no inputs, so that the description ends up with just those of the table.
    CBSplineDescription d(L"BSplineNetwork", 1, 0);
    for (const InputCase& c : inputs) {
        auto* input = new CBSplineInput;
        input->name.AssignWide(c.name);
        double lower = c.lower;
        for (auto [splines, upper] : c.regions) {
            auto* region = new CBSplineRegion;
            region->splines = splines;
            region->lower = lower;
            region->upper = upper;
            input->AddRegion(region);
            lower = upper;
        }
        d.AddInput(input);
    }
    return d;
}

// The name is also the prefix of the case's two golden sections.
struct GoldenCase {
    const char* name;
    CBSplineDescription description;
};

std::vector<GoldenCase> GoldenCases() {
    std::vector<GoldenCase> cases;
    cases.push_back({"default", CBSplineDescription(L"BSplineNetwork", 1, 1)});
    CBSplineDescription select = WithInputs({{L"A", 0, {{10, 100}}}, {L"B", -1.5, {{4, 2.25}, {3, 7}}}});
    select.inputSelectLearn = 1;
    cases.push_back({"select_a_b", select});
    // A very small bound and one with sixteen decimals show how the texts write numbers that a
    // short format would round.
    CBSplineDescription discrete = WithInputs({{L"x", 1e-20, {{25, 0.1234567890123456}}}});
    discrete.name.AssignWide(L"Net");
    discrete.order = 3;
    discrete.learningRate = 0.025;
    discrete.onlineLearning = 0;
    discrete.regularization = 1;
    discrete.regularizationWidth = 0.5;
    discrete.loadWeights = 1;
    discrete.saveWeights = 1;
    discrete.discrete = 1;
    cases.push_back({"discrete_order3", discrete});
    cases.push_back({"no_inputs", WithInputs({})});
    CBSplineDescription noInputsSelect = WithInputs({});
    noInputsSelect.inputSelectLearn = 1;
    cases.push_back({"no_inputs_select", noInputsSelect});
    // The first input has no region at all; the second shows that the text goes on correctly after
    // it.
    cases.push_back({"input_without_regions", WithInputs({{L"u", 0, {}}, {L"v", 0, {{2, 1}}}})});
    // Only exactly 1 is true, and only exactly 1 is discrete.
    CBSplineDescription flags = WithInputs({{L"Input1", 0, {{10, 100}}}});
    flags.onlineLearning = 2;
    flags.regularization = -1;
    flags.loadWeights = 2;
    flags.discrete = 2;
    cases.push_back({"flags_not_one", flags});
    return cases;
}

std::string Utf8(const MyString& text) {
    return platform::WideToUtf8(text.Text());
}

}  // namespace

TEST(BSplineTexts, TypeAndImplementationTextsEqualTheGoldenTexts) {
    const testing_support::TextSections golden =
        testing_support::ReadTextSections(testing_support::TestDataFile(__FILE__, "generated.txt"));
    // Seven cases with two sections each make 14; the other two are the two_inputs sections that
    // the editor test reads.
    ASSERT_EQ(golden.size(), 16u);
    for (GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(bspline::BuildTypeText(c.description)), golden.at(std::string(c.name) + ".type"));
        // The returned text and the copy kept in the description must be the same.
        EXPECT_EQ(Utf8(c.description.typeText), golden.at(std::string(c.name) + ".type"));
        EXPECT_EQ(Utf8(bspline::BuildImplementationText(c.description, L"BSpline")),
                  golden.at(std::string(c.name) + ".implementation"));
        EXPECT_EQ(Utf8(c.description.implementationText), golden.at(std::string(c.name) + ".implementation"));
    }
}

// The implementation text starts with the description block, which reads
// back into the same description.
TEST(BSplineTexts, TheImplementationTextCarriesTheDescription) {
    for (GoldenCase& c : GoldenCases()) {
        const std::string text = Utf8(bspline::BuildImplementationText(c.description, L"BSpline"));
        // Starts from another name, another order and three inputs, so that anything the reading
        // failed to replace would change the rebuilt text. For the case without inputs, the three
        // must disappear.
        CBSplineDescription read(L"other", 2, 3);
        read.ReadDescription(text);
        // Comparing the rebuilt text covers whatever the text holds, without listing the fields.
        EXPECT_EQ(Utf8(bspline::BuildImplementationText(read, L"BSpline")), text) << c.name;
    }
}

// Without inputs the readInputs list is still closed, so the submodel reads.
TEST(BSplineTexts, AListWithoutInputsIsClosed) {
    CBSplineDescription d = WithInputs({});
    const std::string text = Utf8(bspline::BuildImplementationText(d, L"BSpline"));
    // The bracket closes after whichever entry comes last: delayed_error here, learnSelectInput
    // once input select learning is on.
    EXPECT_NE(text.find("\treadInputs = [ bsplineId;\n\t\t\t\t\ttime;\n\t\t\t\t\tdelayed_error];\n"), std::string::npos);
    d.inputSelectLearn = 1;
    const std::string select = Utf8(bspline::BuildImplementationText(d, L"BSpline"));
    EXPECT_NE(select.find("\t\t\t\t\tdelayed_error;\n\t\t\t\t\tlearnSelectInput];\n"), std::string::npos);
}

TEST(BSplineTexts, ThreeIconsByTheOrder) {
    struct IconCase {
        int order;
        const char* background;
        const char* figure;  // one figure line of that drawing
        int filled, triangles, splines;  // bars or bells, hats, splines
    };
    // Order 1 draws bars and order 2 hats; the orders 3, 0 and 25 share the spline drawing, so it
    // is also the one for orders without a drawing of their own.
    const IconCase cases[] = {
        {1, "   rectangle 314.98 435.08 435.02 494.92 fill 15132390;", "color 668459 fill 16757698;", 6, 0, 0},
        {2, "   rectangle 449.98 135.08 570.02 194.92 fill 15132390;", "color 13762483 fill 11796418;", 0, 7, 0},
        {3, "   rectangle 314.98 435.08 435.02 494.92 fill 15132390;", "    spline ", 3, 0, 4},
        {0, "   rectangle 314.98 435.08 435.02 494.92 fill 15132390;", "    spline ", 3, 0, 4},
        {25, "   rectangle 314.98 435.08 435.02 494.92 fill 15132390;", "    spline ", 3, 0, 4},
    };
    auto count = [](const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    for (const IconCase& c : cases) {
        CBSplineDescription d(L"BSplineNetwork", c.order, 1);
        const std::string icon = Utf8(bspline::BuildIconText(d));
        SCOPED_TRACE(icon);
        // A search backwards from position 0 can match only at the start, so this tests the
        // beginning of the text without scanning the rest.
        EXPECT_EQ(icon.rfind(std::string("icon bg\n  figures\n") + c.background + "\n", 0), 0u);
        // The ending is six characters long, counting the line break and the space.
        EXPECT_EQ(icon.substr(icon.size() - 6), "\n end;");
        EXPECT_NE(icon.find(c.figure), std::string::npos);
        // Bars and bells share one fill colour, so order 1 gives 6, order 3 gives 3 and the hats
        // of order 2 give 0.
        EXPECT_EQ(count(icon, "fill 16757698;"), c.filled);
        EXPECT_EQ(count(icon, "fill 11796418;"), c.triangles);
        EXPECT_EQ(count(icon, "spline "), c.splines);
        EXPECT_EQ(count(icon, "color 16711680;"), 2);
    }
}
