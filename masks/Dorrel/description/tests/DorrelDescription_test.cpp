// The perceptron element's description and its block.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "dorrel/DorrelDescription.h"
#include "platform/text.h"

using dorrel::DorrelDescription;

namespace {

std::string Block(DorrelDescription& d) {
    std::ostringstream out;
    d.WriteDescription(out);
    return out.str();
}

std::wstring Text(const MyString& s) {
    return s.Text();
}

} // namespace

TEST(DorrelDescription, TheDefaultBlockLineByLine) {
    DorrelDescription d;
    EXPECT_EQ(Block(d),
              "/*\nNetworkName\t\"DorrelNetwork\"\nNrHiddenNeurons\t5\nMomentumConstant\t0\nLearningRate\t0.1\n"
              "ActivationFunctionType\t0\nOutputType\t0\nScalingFactor1\t1\nScalingFactor2\t1\nReadWeights\t0\n"
              "WriteWeights\t1\nInitialFillScale\t1\nDiscrete\t0\nInputNumber\t1\n\"Input0\"\nOutputNumber\t1\n"
              "\"Output0\"\nNetworkEnd\n*/\n");
}

TEST(DorrelDescription, ABlockReadsBackEveryField) {
    DorrelDescription d(L"N\u00e9t", 3, 9, 2);
    d.momentum = 0.25;
    d.learningRate = 1.0 / 7;
    d.activationType = 1;
    d.outputType = 1;
    d.fillScale = 0.5;
    d.constant1 = 2;
    d.constant2 = -3;
    d.readWeights = 1;
    d.writeWeights = 0;
    d.discrete = 1;
    const std::string block = Block(d);
    DorrelDescription read;
    read.ReadDescription(block);
    EXPECT_EQ(Text(read.networkName), L"N\u00e9t");
    EXPECT_EQ(read.hiddenCount, 9);
    EXPECT_EQ(read.momentum, 0.25);
    EXPECT_NEAR(read.learningRate, 1.0 / 7, 1e-13);
    EXPECT_EQ(read.activationType + read.outputType + read.readWeights + read.discrete, 4);
    EXPECT_EQ(read.writeWeights, 0);
    EXPECT_EQ(read.constant2, -3.0);
    ASSERT_EQ(read.GetNrOfInputs(), 3);
    EXPECT_EQ(Text(read.InputName(2)), L"Input2");
    ASSERT_EQ(read.GetNrOfOutputs(), 2);
    EXPECT_EQ(Text(read.OutputName(1)), L"Output1");
    EXPECT_EQ(Block(read), block);
    DorrelDescription copy(read);
    EXPECT_EQ(Block(copy), block);
}

TEST(DorrelDescription, TheReadersLineRules) {
    DorrelDescription d;
    // An empty second line: the third is taken.
    d.ReadDescription("/*\n\nNetworkName\t\"Net\"\nNetworkEnd\n");
    EXPECT_EQ(Text(d.networkName), L"Net");
    EXPECT_EQ(d.GetNrOfInputs() + d.GetNrOfOutputs(), 0);
    // A name line without quotes keeps the name; a line without a quote adds
    // no input; a type of 7 is the bipolar one; an unreadable value keeps
    // its field; the names of repeated counts accumulate.
    d.ReadDescription("/*\r\nNetworkName\tNone\r\nInputNumber\t2\r\n\"a\"\r\nb\r\nActivationFunctionType\t7\r\n"
                      "LearningRate\tx\r\nOutputType\t3\r\nInputNumber\t1\r\n\"c\r\nNetworkEnd\r\nNrHiddenNeurons\t9\r\n");
    EXPECT_EQ(Text(d.networkName), L"Net");
    ASSERT_EQ(d.GetNrOfInputs(), 2);
    EXPECT_EQ(Text(d.InputName(0)), L"a");
    EXPECT_EQ(Text(d.InputName(1)), L"c");
    EXPECT_EQ(d.activationType, 1);
    EXPECT_EQ(d.outputType, 1);
    EXPECT_EQ(d.learningRate, 0.1);
    EXPECT_EQ(d.hiddenCount, 5);  // after NetworkEnd nothing is read
    // Counts beyond the lines present take only the lines there are.
    d.ReadDescription("/*\nOutputNumber\t2000000000\n\"y\"\n");
    EXPECT_EQ(d.GetNrOfOutputs(), 1);
    d.SetImplementationText(L"");
    EXPECT_EQ(d.GetNrOfInputs() + d.GetNrOfOutputs(), 0);
    EXPECT_EQ(Text(d.networkName), L"Net");
}
