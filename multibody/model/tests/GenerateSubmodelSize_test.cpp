// The size of a generation run for long chains: the mass matrix's blocks
// each write the sum of the bodies below them, so the text grows as the cube
// of the chain's length, while the run's tree holds one sum per row of
// blocks; and a text too long to be read is refused, before the blocks are
// built when their sums alone would pass the limit.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../src/generator/GeneratorRun.h"
#include "ModelTestScene.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"

namespace generate_submodel_size_test {

using model_test::Mechanism;
using model_test::Text;

// A fixed base and n bodies, each hanging from the one before by a rotation
// joint.
struct Chain : Mechanism {
    explicit Chain(int n) {
        Body3D* previous = AddBody(L"Base", L"Base");
        previous->SetIsFixedWorld(1);
        for (int i = 1; i <= n; ++i) {
            const std::wstring name = L"L" + std::to_wstring(i);
            Body3D* body = AddBody(name.c_str(), name.c_str());
            AddJoint(previous, body, (name + L"Hinge").c_str());
            previous = body;
        }
    }
    // A run as GenerateModel makes it, with the text limit given; 1 and the
    // text appended to output, or 0 with the model's error text.
    int Generate(long long limit, MyString& output) {
        generator::GeneratorRun run;
        run.textLimit = limit;
        int result = model.BuildGenerationRun(run, 4.6);
        if (result) result = generator::WriteSubmodelText(run, MyString(L"Chain"), MyString(), MyString(), output);
        model.ClearGenerationData();
        model.ClearPortNodes();
        run.tree.reset();
        // The editing hierarchy comes back; the reason of a failure stays.
        const MyString reason(model.GetErrorText());
        model.CreateHierarchy(0);
        model.SetErrorText(reason.Text());
        return result;
    }
};

TEST(GenerateSubmodelSize, AChainsTreeHoldsOneSumPerRowOfTheMassMatrix) {
    const int n = 60;
    Chain s(n);
    generator::GeneratorRun run;
    ASSERT_EQ(s.model.BuildGenerationRun(run, 4.6), 1) << platform::WideToUtf8(Text(s.model.GetErrorText()));
    std::vector<Node*> nodes;
    run.tree->GetNodes(nodes);
    int sums = 0;
    for (Node* node : nodes)
        if (dynamic_cast<PlusNode*>(node)) ++sums;
    MyString text;
    run.tree->WriteModelText(text);
    s.model.ClearGenerationData();
    s.model.ClearPortNodes();
    run.tree.reset();
    s.model.CreateHierarchy(0);
    // The blocks' sums write n^3 / 6 terms (36000 here); the tree holds
    // about n^2 / 2 sums for them and as many for the momentum rows.
    EXPECT_LT(sums, 2 * n * n);
    // Body k + 1 is link k (the base is body 1); every block of a row still
    // writes the whole sum below its body.
    std::wstring sum;
    for (int k = 3; k <= n + 1; ++k)
        sum += (k > 3 ? L" + M" : L"M") + std::to_wstring(k);
    const std::wstring written = Text(text);
    EXPECT_NE(written.find(L"\tM3_2 = AdjX3_T * ((" + sum + L") * AdjX2);\n"), std::wstring::npos);
    EXPECT_NE(written.find(L"\tM3_3 = AdjX3_T * ((" + sum + L") * AdjX3);\n"), std::wstring::npos);
    EXPECT_NE(written.find(L"\tM61_40 = AdjX61_T * (M61 * AdjX40);\n"), std::wstring::npos);
}

// Bodies that all hang from the fixed base: each Jacobian and each row of
// the mass matrix selects a block for every body, and those selections
// share one literal per index (and one range of the six rows) instead of
// making two or three nodes each, which were most of the tree.
TEST(GenerateSubmodelSize, TheSelectionsOfTheTablesShareTheirIndices) {
    const int n = 60;
    Mechanism s;
    Body3D* base = s.AddBody(L"Base", L"Base");
    base->SetIsFixedWorld(1);
    for (int i = 1; i <= n; ++i) {
        const std::wstring name = L"L" + std::to_wstring(i);
        s.AddJoint(base, s.AddBody(name.c_str(), name.c_str()), (name + L"Hinge").c_str());
    }
    generator::GeneratorRun run;
    ASSERT_EQ(s.model.BuildGenerationRun(run, 4.6), 1) << platform::WideToUtf8(Text(s.model.GetErrorText()));
    std::vector<Node*> nodes;
    run.tree->GetNodes(nodes);
    int literals = 0, ranges = 0;
    for (Node* node : nodes) {
        if (dynamic_cast<LiteralNode*>(node)) ++literals;
        if (dynamic_cast<RangeNode*>(node)) ++ranges;
    }
    MyString text;
    run.tree->WriteModelText(text);
    s.model.ClearGenerationData();
    s.model.ClearPortNodes();
    run.tree.reset();
    s.model.CreateHierarchy(0);
    // 2 n^2 + n^2 selections (10800 here) in the text; the elements' own
    // equations hold some 60 literals a body.
    EXPECT_LT(literals, 100 * n);
    EXPECT_LT(ranges, 20 * n);
    const std::wstring written = Text(text);
    EXPECT_NE(written.find(L"\tJ3[1:6, 2] = AdjX3;\n"), std::wstring::npos);
    EXPECT_NE(written.find(L"\tJ3[1:6, 60] = 0;\n"), std::wstring::npos);
    EXPECT_NE(written.find(L"\tMassMatrix[60, 2] = 0;\n"), std::wstring::npos);
    EXPECT_NE(written.find(L"\tMassMatrix[60, 60] = M61_61;\n"), std::wstring::npos);
}

// The limit counts the text's own characters: a text of exactly the limit
// is written, one character more is refused, and a limit below what the
// blocks' sums alone take refuses before the blocks are built, naming that
// figure. A refusal leaves the output as it was.
TEST(GenerateSubmodelSize, ATextPastTheLimitIsRefusedAndTheOutputKept) {
    Chain s(20);
    MyString whole;
    ASSERT_EQ(s.Generate(generator::kMaxSubmodelCharacters, whole), 1)
        << platform::WideToUtf8(Text(s.model.GetErrorText()));
    const std::wstring text = Text(whole);
    // What the sums take, read off the text: each block's "((...) * AdjX",
    // or "(M21 * AdjX" for a sum of one.
    long long sums = 0;
    const std::wregex block(L"\tM[0-9]+_[0-9]+ = AdjX[0-9]+_T \\* \\((\\((.*)\\)|M[0-9]+) \\* AdjX[0-9]+\\);\n");
    for (std::wsregex_iterator at(text.begin(), text.end(), block), end; at != end; ++at)
        sums += static_cast<long long>((*at)[2].matched ? (*at)[2].length() : (*at)[1].length());
    ASSERT_GT(sums, 0);
    const long long length = static_cast<long long>(text.size());

    const std::wstring tooLarge =
        L"Error Generating Code.\nThe submodel would be larger than 1 GiB (1073741824 bytes), the largest file the "
        L"system reads whole";
    struct LimitCase {
        long long limit;
        std::wstring message;  // empty: written
    };
    const LimitCase cases[] = {
        {sums - 1, tooLarge + L": the sums of its mass matrix alone take " + std::to_wstring(sums) +
                       L" characters (a block of a chain of bodies sums all bodies below it, so they grow as the "
                       L"cube of the chain's length)."},
        {sums, tooLarge + L"."},
        {length - 1, tooLarge + L"."},
        {length, L""},
    };
    for (const LimitCase& c : cases) {
        MyString output(L"kept\n");
        const int result = s.Generate(c.limit, output);
        if (c.message.empty()) {
            EXPECT_EQ(result, 1) << c.limit << ": " << platform::WideToUtf8(Text(s.model.GetErrorText()));
            EXPECT_EQ(Text(output), L"kept\n" + text) << c.limit;
        } else {
            EXPECT_EQ(result, 0) << c.limit;
            EXPECT_EQ(Text(output), L"kept\n") << c.limit;
            EXPECT_EQ(Text(s.model.GetErrorText()), c.message) << c.limit;
        }
    }
}

} // namespace generate_submodel_size_test
