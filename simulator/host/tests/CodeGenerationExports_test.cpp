// The code-generation exports: the host's tokens by kind, the selected
// target's submodel, line ends, tokens and variable lists, and the dialog
// when no target can be read.

#include <gtest/gtest.h>

#include <string>

#include "host/CodeGenerationExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/VariableExports.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "model/VariableStructure.h"

namespace {

// Checks the code-generation exports against the model's own generators. The fixture keeps a host
// model and a holder of the same model, so a test can write through an export and read the
// generator, or prepare a target directly and read it through an export. Exports that concern a
// target need one added and selected first, and the variable lists are read after
// UpdateFavoritesCCodeFor has run.
class CodeGenerationExports : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests use host and
        // model without checking them again.
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
    }
    // Dereferences at once, so the kind must be one that the model has a generator for.
    CodeGenerator& Generator(int kind) { return *model->GetCodeGenerator(kind); }
    // A target of the C generator, selected.
    CCodeTarget& SelectTarget(const wchar_t* submodel) {
        CodeGenerator& generator = Generator(kCCodeGenerator);
        auto* target = new CCodeTarget(&generator, MyString(L"plain C"));
        target->SetSubmodelName(submodel);
        generator.AddTarget(target);
        // Relies on AddTarget appending: after the first target the count is 1 and index 0 is
        // selected.
        generator.SelectTarget(generator.GetTargetCount() - 1);
        // The caller may go on changing the target after it is selected, as the line-end and
        // PREFIX settings below do.
        return *target;
    }
    std::wstring Keyword(int kind, const wchar_t* name) {
        MyString value;
        // The "(none)" text keeps a missing keyword apart from one whose value is empty.
        return Generator(kind).GetKeyword(name, value) ? std::wstring(value.Text()) : std::wstring(L"(none)");
    }

    // Declared before model, so the holder is released first and the host is destroyed after it.
    host::HostModel host;
    ModelHolder model;
};

TEST_F(CodeGenerationExports, TokensKeepOneEntryPerKeywordAndANullKeywordEmptiesTheList) {
    AddCodeKeyword(host.Index(), L"MODEL", L"first", 5);  // another kind is C code
    AddCCodeKeyword(host.Index(), L"MODEL", L"second");
    AddCCodeKeyword(host.Index(), L"STATES", L"2");
    AddMatlabCodeKeyword(host.Index(), L"MODEL", L"matlab");
    // Three calls reached the C list, but MODEL came twice: the second call replaced the value
    // "first", leaving MODEL and STATES.
    EXPECT_EQ(Generator(kCCodeGenerator).GetKeywords().GetCount(), 2);
    EXPECT_EQ(Keyword(kCCodeGenerator, L"MODEL"), L"second");
    EXPECT_EQ(Keyword(kCCodeGenerator, L"model"), L"(none)") << "names keep their case";
    EXPECT_EQ(Keyword(kMatlabCodeGenerator, L"MODEL"), L"matlab");
    // Kind 0 is the C list here as well; the MATLAB list must survive this call.
    AddCodeKeyword(host.Index(), nullptr, nullptr, 0);
    EXPECT_EQ(Generator(kCCodeGenerator).GetKeywords().GetCount(), 0);
    EXPECT_EQ(Keyword(kMatlabCodeGenerator, L"MODEL"), L"matlab") << "each kind has its own list";
}

TEST_F(CodeGenerationExports, WithoutSelectedTargetTheTargetExportsGiveTheirFailureValues) {
    // The 7 is a marker: a failed lookup must leave it alone, while a lookup that finds a scalar
    // writes -1.
    int row = 7, column = 7;
    EXPECT_EQ(GetCCodeNewLineCharacter(host.Index()), -1);
    EXPECT_EQ(GetCCodeSubmodelName(host.Index()), nullptr);
    EXPECT_EQ(GetCodeKeyword(host.Index(), L"PREFIX", 0), nullptr);
    EXPECT_EQ(GenerateCCode(host.Index()), 0);
    EXPECT_EQ(GenerateXMLCode(host.Index()), 0);
    EXPECT_EQ(UpdateFavoritesCCodeFor(host.Index()), 0);
    EXPECT_EQ(GetNthCCodeOutputVar(host.Index(), 0, &row, &column), nullptr);
    EXPECT_EQ(row, 7);
    // No target description can be read: the dialog refuses with the error.
    EXPECT_EQ(ShowCCodeDialog(host.Index()), 0);
    EXPECT_EQ(ShowDocumentationDialog(host.Index()), 0);
    // Posted log lines must be delivered before LogLines can show them.
    host.Notify().Pump();
    int refusals = 0;
    for (const std::wstring& line : host.LogLines()) refusals += line.find(L"target") != std::wstring::npos;
    EXPECT_EQ(refusals, 2);
}

TEST_F(CodeGenerationExports, TheSelectedTargetGivesItsSubmodelLineEndsTokensAndVariables) {
    ASSERT_EQ(ModelAllocateStatesAndRates(host.Index(), 1, 0, 0, 0), 1);
    double scalar = 1.0, matrix[12] = {}, parameter = 2.0, other = 3.0;
    AddVariable(host.Index(), L"plant\\speed", 'V', 0, &scalar, 0, nullptr, nullptr);
    // The empty braces zero the fields that are not set below.
    VariableStructure m{};
    m.name = L"plant\\gains";
    m.letter = 'V';
    m.rows = 3;
    m.columns = 4;
    m.values = matrix;
    AddVariableStructure(host.Index(), &m);
    AddVariable(host.Index(), L"plant\\mass", 'P', 0, &parameter, 0, nullptr, nullptr);
    AddVariable(host.Index(), L"other\\x", 'V', 0, &other, 0, nullptr, nullptr);
    // Two outputs and one parameter lie under plant, and other\x does not; the favorites' order
    // gives the order in the lists.
    for (const wchar_t* name : {L"plant\\speed", L"plant\\gains[2,3]", L"other\\x", L"plant\\mass"})
        AddVariableToFavorites(name, host.Index());

    CCodeTarget& target = SelectTarget(L"plant");
    target.newLineCharacter = 2;
    target.SetKeyword(L"PREFIX", L"abc");
    EXPECT_EQ(GetCCodeNewLineCharacter(host.Index()), 2);
    ASSERT_NE(GetCCodeSubmodelName(host.Index()), nullptr);
    EXPECT_STREQ(GetCCodeSubmodelName(host.Index()), L"plant");
    ASSERT_NE(GetCodeKeyword(host.Index(), L"PREFIX", 0), nullptr);
    EXPECT_STREQ(GetCodeKeyword(host.Index(), L"PREFIX", 0), L"abc");
    // SUBMODEL_NAME is found in the generator's list, as the next check shows, but this export
    // looks only at the selected target's own tokens.
    EXPECT_EQ(GetCodeKeyword(host.Index(), L"SUBMODEL_NAME", 0), nullptr) << "generator tokens are not the target's";
    EXPECT_EQ(Keyword(kCCodeGenerator, L"SUBMODEL_NAME"), L"plant");

    EXPECT_EQ(UpdateFavoritesCCodeFor(host.Index()), 1);
    int row = 7, column = 7;
    ASSERT_NE(GetNthCCodeOutputVar(host.Index(), 0, &row, &column), nullptr);
    EXPECT_STREQ(GetNthCCodeOutputVar(host.Index(), 0, &row, &column), L"plant\\speed");
    // A scalar has no element, which is reported as -1 for both row and column.
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, -1);
    ASSERT_NE(GetNthCodeOutputVar(host.Index(), 1, 0, &row, &column), nullptr);
    EXPECT_STREQ(GetNthCodeOutputVar(host.Index(), 1, 0, &row, &column), L"plant\\gains");
    // The favorite plant\gains[2,3] comes back as the bare name with indices counted from 0: row 2
    // becomes 1 and column 3 becomes 2.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(GetNthCCodeOutputVar(host.Index(), 2, &row, &column), nullptr) << "other\\x lies outside the submodel";
    // Parameters have a list of their own, counted from 0 again, so plant\mass is first here
    // although it was the last favorite.
    ASSERT_NE(GetNthCCodeInputPar(host.Index(), 0, &row, &column), nullptr);
    EXPECT_STREQ(GetNthCCodeInputPar(host.Index(), 0, &row, &column), L"plant\\mass");
    EXPECT_EQ(GetNthMatlabCodeOutputVar(host.Index(), 0, &row, &column), nullptr) << "the MATLAB generator has none";
}

}  // namespace
