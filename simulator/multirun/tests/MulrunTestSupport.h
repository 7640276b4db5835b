// The fixture of the multiple-run tests: a fake model with its multiple
// run, varied variables added by name, and the script's reference values.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/FakeRunModel.h"
#include "host/HostExports.h"
#include "host/HostModel.h"
#include "model/LogRing.h"
#include "multirun/MulrunSettings.h"
#include "multirun/MultipleRun.h"
#include "testing/TestData.h"

// A row of the script's reference values (tests/data/reference.txt).
inline std::vector<double> MulrunReference(const std::string& name) {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "reference.txt"));
    auto found = rows.find(name);
    return found == rows.end() || found->second.empty() ? std::vector<double>{} : found->second.front();
}

// A word of a shell command.
inline std::string MulrunShellWord(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What a Python script of tests/data prints for the arguments (each one
// word).
inline std::string MulrunRunScript(const std::string& script, const std::vector<std::string>& arguments) {
    std::string command = "/usr/bin/python3 " + MulrunShellWord(testing_support::TestDataFile(__FILE__, script));
    for (const std::string& argument : arguments) command += " " + MulrunShellWord(argument);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    if (!pipe) return output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
    return output;
}

// A data file as numpy reads it (the script's numbers: rows, columns, then
// the values row by row).
struct MulrunNumpyData {
    size_t rows = 0, columns = 0;
    std::vector<double> values;
};
inline MulrunNumpyData MulrunLoadWithNumpy(const std::string& path, const std::string& script = "read_matlab_data.py") {
    MulrunNumpyData loaded;
    std::istringstream in(MulrunRunScript(script, {path}));
    in >> loaded.rows >> loaded.columns;
    for (double v; in >> v;) loaded.values.push_back(v);
    return loaded;
}

// The texts a model logs, read from a notify window of the calling thread.
class MulrunLogCapture {
public:
    explicit MulrunLogCapture(Model& logging) : model(logging) {
        InitLogRing();
        model.SetNotifyWindow(notify.Handle());
    }
    // The texts of one kind logged so far, in order.
    std::vector<std::wstring> Texts(int kind) {
        notify.Pump();
        std::vector<std::wstring> texts;
        for (const auto& m : notify.Messages())
            if (m.message == GetVeltraLogMessageId() && (m.lParam - model.GetModelIndex()) / 65536 == kind)
                texts.push_back(m.text);
        return texts;
    }

private:
    Model& model;
    host::NotifyWindow notify;
};

// The values a varied variable recorded.
inline std::vector<double> MulrunValues(const MulrunVar& varied) {
    std::unique_ptr<MyArray<double>> copy(varied.CopyValues());
    return std::vector<double>(copy->GetData(), copy->GetData() + copy->GetCount());
}

inline void MulrunExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
}

class FakeModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(model->declared);
        ASSERT_NE(model->GetMultipleRun(), nullptr);
    }
    CMultipleRun& run() { return *model->GetMultipleRun(); }
    MulrunSettings& settings() { return *run().GetSettings(); }
    // A varied variable on the model's parameter or initial value.
    MulrunVar& Vary(const wchar_t* name, double low, double high, int sweepMethod = 1) {
        int row = 0, column = 0;
        Variable* variable = model->Variables().FindParameter(MyString(name), &row, &column, 0);
        EXPECT_NE(variable, nullptr) << name;
        auto* varied = new MulrunVar(variable, MyString(name), row, column);
        varied->SetRange(low, high);
        varied->SweepMethod = sweepMethod;
        settings().AddVariable(varied);
        return *varied;
    }
    void Criterion(int usage, double compareValue) {
        settings().SetResultVariableName(MyString(L"y"));
        settings().ResultVarUsage = usage;
        settings().UseCompareValue = 1;
        settings().CompareValue = compareValue;
    }
    static std::vector<double> Reference(const std::string& name) { return MulrunReference(name); }
    static std::vector<double> Values(const MulrunVar& varied) { return MulrunValues(varied); }
    static void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
        MulrunExpectNear(actual, expected, tolerance);
    }

    std::shared_ptr<host::FakeRunModel> model = host::MakeFakeRunModel();
};
