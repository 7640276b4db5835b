// The worked files of docs/experiments.md: the oscillator's experiment as the
// model writes it in the text form and in the XML form, and both read back
// into a model whose values differ.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "experiments/ExperimentFile.h"
#include "host/HostExports.h"
#include "host/ModelFileExports.h"
#include "host/ModelFile.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/ModelVariables.h"
#include "model/Variable.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The document's block of a kind ("```kind" to "```"), with LF line ends.
std::string Block(const std::string& kind) {
    const std::string text = Text(std::string(VELTRA_SOURCE_DIR) + "/docs/experiments.md");
    const std::string open = "```" + kind + "\n";
    const size_t start = text.find(open);
    if (start == std::string::npos) return {};
    const size_t end = text.find("```\n", start + open.size());
    return end == std::string::npos ? std::string() : text.substr(start + open.size(), end - start - open.size());
}

std::string WithoutCarriageReturns(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

double* Storage(int index, const wchar_t* name) {
    auto model = GetModelFromIndex(index);
    Variable* variable = model ? model->Variables().FindVariable(MyString(name), nullptr, nullptr, 1) : nullptr;
    return variable ? variable->GetValueStorage() : nullptr;
}

std::unique_ptr<host::LoadedModel> Oscillator() {
    std::wstring error;
    auto loaded = host::LoadModelFile(platform::Utf8ToWide(std::string(VELTRA_EXAMPLES_DIR) + "/oscillator/oscillator.vmx"), error);
    EXPECT_TRUE(loaded) << platform::WideToUtf8(error);
    return loaded;
}

}  // namespace

TEST(ExperimentForms, TheWorkedFilesAreWhatTheModelWritesAndReads) {
    testing_support::TempDir dir;
    auto loaded = Oscillator();
    ASSERT_TRUE(loaded);
    auto model = GetModelFromIndex(loaded->Index());
    ASSERT_TRUE(model);
    const std::string text = dir.file("oscillator.exp");
    ASSERT_EQ(ExperimentFile(*model).WriteExperimentText(MyString(platform::Utf8ToWide(text).c_str()), 3.6), 1);
    const std::string written = Text(text);
    EXPECT_NE(written.find("\r\n"), std::string::npos) << "the text form has CR LF line ends";
    EXPECT_EQ(WithoutCarriageReturns(written), Block("experiment-text")) << written;
    const std::string xml = dir.file("oscillator-experiment.vmx");
    ASSERT_EQ(WriteExperiment(loaded->Index(), platform::Utf8ToWide(xml).c_str()), 1);
    EXPECT_EQ(WithoutCarriageReturns(Text(xml)), Block("experiment-xml")) << Text(xml);

    // Both forms read back into a model whose damper and start differ.
    for (const std::string& file : {text, xml}) {
        SCOPED_TRACE(file);
        auto other = Oscillator();
        ASSERT_TRUE(other);
        *Storage(other->Index(), L"damper\\c") = 0.9;
        EXPECT_EQ(LoadExperiment(other->Index(), platform::Utf8ToWide(file).c_str()), 1);
        EXPECT_EQ(*Storage(other->Index(), L"damper\\c"), 0.4);
    }
}
