// The mask's description of a network element: defaults, deep copies and the
// description block, written and read back.

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>

#include "bspline/BSplineDescription.h"

using bspline::CBSplineDescription;
using bspline::CBSplineInput;
using bspline::CBSplineRegion;

namespace {

std::wstring Text(const MyString& s) {
    return s.Text();
}

std::string Block(CBSplineDescription& description) {
    std::ostringstream out;
    description.WriteDescription(out);
    return out.str();
}

// A description of two inputs, the second of two regions, with settings
// apart from the defaults.
CBSplineDescription Rich() {
    CBSplineDescription d(L"Gr\u00fcn \u03b1", 3, 2);
    d.learningRate = 0.012345678901234567;
    d.onlineLearning = 0;
    d.regularization = 1;
    d.regularizationWidth = 1.0 / 3;
    d.loadWeights = 1;
    d.saveWeights = 1;
    d.discrete = 1;
    d.inputSelectLearn = 1;
    d.GetInput(1).name.AssignWide(L"Speed");
    d.GetInput(1).GetRegion(0) = CBSplineRegion{4, -2.5, 1e-7};
    d.GetInput(1).AddRegion(new CBSplineRegion{7, 1e-7, 123456789.125});
    return d;
}

} // namespace

TEST(BSplineDescription, ANewDescriptionHasOneInputOfOneRegion) {
    CBSplineDescription d;
    EXPECT_EQ(Text(d.name), L"BSplineNetwork");
    EXPECT_EQ(d.order, 1);
    EXPECT_EQ(d.learningRate, 0.1);
    EXPECT_EQ(d.onlineLearning, 1);
    EXPECT_EQ(d.regularization, 0);
    EXPECT_EQ(d.regularizationWidth, 0.0);
    EXPECT_EQ(d.loadWeights + d.saveWeights + d.discrete + d.inputSelectLearn, 0);
    ASSERT_EQ(d.GetNrOfInputs(), 1);
    EXPECT_EQ(Text(d.GetInput(0).name), L"Input1");
    ASSERT_EQ(d.GetInput(0).GetNrOfRegions(), 1);
    EXPECT_EQ(d.GetInput(0).GetRegion(0).splines, 10);
    EXPECT_EQ(d.GetInput(0).GetRegion(0).lower, 0.0);
    EXPECT_EQ(d.GetInput(0).GetRegion(0).upper, 100.0);
    CBSplineDescription three(L"N", 2, 3);
    ASSERT_EQ(three.GetNrOfInputs(), 3);
    EXPECT_EQ(Text(three.GetInput(2).name), L"Input3");
}

TEST(BSplineDescription, CopiesAreDeep) {
    CBSplineDescription original = Rich();
    original.typeText.AssignWide(L"type");
    original.implementationText.AssignWide(L"implementation");
    CBSplineDescription copy(original);
    CBSplineDescription assigned;
    assigned = original;
    for (CBSplineDescription* d : {&copy, &assigned}) {
        EXPECT_EQ(Block(*d), Block(original));
        EXPECT_EQ(Text(d->typeText), L"type");
        EXPECT_EQ(Text(d->implementationText), L"implementation");
    }
    copy.GetInput(1).GetRegion(1).splines = 99;
    copy.GetInput(1).name.AssignWide(L"changed");
    EXPECT_EQ(original.GetInput(1).GetRegion(1).splines, 7);
    EXPECT_EQ(Text(original.GetInput(1).name), L"Speed");
    EXPECT_EQ(assigned.GetInput(1).GetRegion(1).splines, 7);
}

TEST(BSplineDescription, TheDefaultBlockIsWrittenLineByLine) {
    CBSplineDescription d;
    EXPECT_EQ(Block(d),
              "/*\n"
              "NetworkName\t\"BSplineNetwork\"\n"
              "NetworkOrder\t1\n"
              "LearningRate\t0.1\n"
              "OnlineLearning\t1\n"
              "Regularization\t0\n"
              "RegularizationWidth\t0\n"
              "LoadWeights\t0\n"
              "SaveWeights\t0\n"
              "Discrete\t0\n"
              "InputSelectLearn\t0\n"
              "InputNumber\t1\n"
              "InputName\t\"Input1\"\n"
              "RegionNumber\t1\n"
              "Lower\t0\n"
              "Upper\t100\n"
              "NumberOfSplines\t10\n"
              "RegionEnd\n"
              "InputEnd\n"
              "NetworkEnd\n"
              "*/\n");
}

// Written and read back: the same settings, names and regions, doubles to
// 13 significant digits, in the C locale whatever the process's is.
TEST(BSplineDescription, ABlockRoundTripsToThirteenDigits) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    CBSplineDescription original = Rich();
    const std::string block = Block(original);
    EXPECT_NE(block.find("LearningRate\t0.01234567890123\n"), std::string::npos) << block;
    EXPECT_NE(block.find("NetworkName\t\"Gr\xc3\xbcn \xce\xb1\"\n"), std::string::npos);
    EXPECT_NE(block.find("Upper\t1e-07\n"), std::string::npos);
    CBSplineDescription read;
    read.ReadDescription(block + "rest of the implementation\n");
    std::setlocale(LC_NUMERIC, saved.c_str());

    EXPECT_EQ(Text(read.name), Text(original.name));
    EXPECT_EQ(read.order, 3);
    EXPECT_NEAR(read.learningRate, original.learningRate, 5e-13 * original.learningRate);
    EXPECT_EQ(read.onlineLearning, 0);
    EXPECT_EQ(read.regularization, 1);
    EXPECT_NEAR(read.regularizationWidth, 1.0 / 3, 1e-13);
    EXPECT_EQ(read.loadWeights + read.saveWeights + read.discrete + read.inputSelectLearn, 4);
    ASSERT_EQ(read.GetNrOfInputs(), 2);
    EXPECT_EQ(Text(read.GetInput(0).name), L"Input1");
    EXPECT_EQ(Text(read.GetInput(1).name), L"Speed");
    ASSERT_EQ(read.GetInput(1).GetNrOfRegions(), 2);
    const CBSplineRegion& second = read.GetInput(1).GetRegion(1);
    EXPECT_EQ(second.splines, 7);
    EXPECT_EQ(second.lower, 1e-7);
    EXPECT_EQ(second.upper, 123456789.125);
    EXPECT_EQ(read.GetInput(1).GetRegion(0).lower, -2.5);
    EXPECT_EQ(Block(read), block);
}

TEST(BSplineDescription, AMissingBlockLeavesNoInputsAndTheHeader) {
    for (const char* text : {"", "x = 1;\n", "/*\n\n\nNetworkOrder\t4\n"}) {
        CBSplineDescription d = Rich();
        d.ReadDescription(text);
        EXPECT_EQ(d.GetNrOfInputs(), 0) << text;
        EXPECT_EQ(d.order, 3) << text;  // a second empty line ends the header
        EXPECT_EQ(d.learningRate, Rich().learningRate) << text;
    }
}

TEST(BSplineDescription, TheReadersKeywordRules) {
    CBSplineDescription d = Rich();
    // An empty line after "/*" is skipped; a rate that is no number keeps
    // the earlier one and the header goes on; a name without a closing quote
    // runs to the end of the line; a name line without quotes keeps the name.
    d.ReadDescription("/*\r\n\r\nLearningRate\tfast\r\nNetworkName\t\"Half open\r\nDiscrete\t0\r\n"
                      "NetworkName\tnone\r\nNetworkOrderX\t5\r\nNetworkOrder\t2\r\n");
    EXPECT_EQ(d.learningRate, Rich().learningRate);
    EXPECT_EQ(Text(d.name), L"Half open");
    EXPECT_EQ(d.discrete, 0);
    EXPECT_EQ(d.order, 3);  // NetworkOrderX ended the header
    EXPECT_EQ(d.GetNrOfInputs(), 0);

    // Keywords compare exactly, and the header's are taken in any order.
    d.ReadDescription("/*\nSaveWeights 0\nnetworkorder\t9\nOnlineLearning\t1\n");
    EXPECT_EQ(d.saveWeights, 0);
    EXPECT_EQ(d.order, 3);
    EXPECT_EQ(d.onlineLearning, 0);
}

// Inputs and regions cut short keep what was read; a region keeps its
// starting values (10 splines on [0, 100]) for what it did not reach.
TEST(BSplineDescription, BlocksCutShortKeepWhatWasRead) {
    CBSplineDescription d;
    d.ReadDescription("/*\nNetworkOrder\t2\nInputNumber\t3\n"
                      "InputName\t\"A\"\nRegionNumber\t2\nLower\t1\nUpper\t2\nNumberOfSplines\t3\nRegionEnd\n"
                      "Lower\t5\nUpperX\t6\nInputEnd\n"
                      "\nInputName\t\"B\"\nRegionNumber\tmany\n"
                      "Lower\t7\nNetworkEnd\n*/\n");
    ASSERT_EQ(d.GetNrOfInputs(), 3);
    const CBSplineInput& a = d.GetInput(0);
    EXPECT_EQ(Text(a.name), L"A");
    ASSERT_EQ(a.GetNrOfRegions(), 2);
    EXPECT_EQ(a.GetRegion(0).lower, 1.0);
    EXPECT_EQ(a.GetRegion(0).upper, 2.0);
    EXPECT_EQ(a.GetRegion(0).splines, 3);
    EXPECT_EQ(a.GetRegion(1).lower, 5.0);
    EXPECT_EQ(a.GetRegion(1).upper, 100.0);
    EXPECT_EQ(a.GetRegion(1).splines, 10);
    // "UpperX" stopped the second region; its line was used, and "InputEnd"
    // took the place of the input's end line.
    EXPECT_EQ(Text(d.GetInput(1).name), L"B");
    EXPECT_EQ(d.GetInput(1).GetNrOfRegions(), 0);
    // The third input met "Lower", not "InputName".
    EXPECT_EQ(Text(d.GetInput(2).name), L"");
    EXPECT_EQ(d.GetInput(2).GetNrOfRegions(), 0);
}

// The counts are bounded by the lines present: a count far beyond them makes
// no more inputs or regions than there are lines left to read them from.
TEST(BSplineDescription, CountsAreBoundedByTheLinesPresent) {
    CBSplineDescription d;
    d.ReadDescription("/*\nInputNumber\t2000000000\nInputName\t\"A\"\nRegionNumber\t2000000000\nLower\t1\n");
    ASSERT_EQ(d.GetNrOfInputs(), 1);
    EXPECT_EQ(d.GetInput(0).GetNrOfRegions(), 1);
    d.ReadDescription("/*\nInputNumber\t-5\n");
    EXPECT_EQ(d.GetNrOfInputs(), 0);
    // Lines of any length.
    const std::string longName(100000, 'n');
    d.ReadDescription("/*\nNetworkName\t\"" + longName + "\"\nInputNumber\t0\n");
    EXPECT_EQ(d.name.GetLength(), 100000);
}
