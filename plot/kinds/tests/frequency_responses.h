// The frequency responses and stability figures of the Bode, Nyquist and
// Nichols plot tests, as stored by data/make_frequency_responses.py, and
// their logging into a plot manager's variables.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "testing/TestData.h"

struct FrequencyResponses {
    testing_support::NamedRows rows;

    FrequencyResponses()
        : rows(testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "frequency_responses.txt"))) {}

    const std::vector<double>& Row(const std::string& name) const {
        static const std::vector<double> none;
        auto it = rows.find(name);
        return it == rows.end() || it->second.empty() ? none : it->second[0];
    }
    // One column of the rows of a name.
    std::vector<double> Column(const std::string& name, size_t column) const {
        std::vector<double> values;
        auto it = rows.find(name);
        if (it == rows.end()) return values;
        for (const std::vector<double>& row : it->second) values.push_back(column < row.size() ? row[column] : 0.0);
        return values;
    }
    // Logs one column as a new run of a variable.
    void Log(PlotManager& manager, const wchar_t* variable, const std::string& name, size_t column) const {
        VariableData* data = manager.RegisterVariable(variable, nullptr, 1.0);
        data->StartNewRun();
        for (double v : Column(name, column)) data->AddValue(v);
    }
};
