// Test support for the kernel: a run context of the test's own, with no
// simulator behind it.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/RunContext.h"

// A run context that keeps its variables in its own tables and records what
// the instructions report and ask for.
class FakeRunContext : public RunContext {
public:
    // Gaps that GetVariable left in the variables table are null, and deleting null does nothing,
    // so the loop needs no test.
    ~FakeRunContext() override {
        for (auto* table : {&variables, &constants, &references})
            for (int i = 0; i < table->GetCount(); ++i) delete (*table)[i];
    }

    // The table grows with null entries up to the index, so a first request for index 3 leaves 0
    // to 2 empty. The record is made on the first request and reused after that; later rows and
    // columns are then ignored.
    double* GetVariable(int index, int rows, int columns, int wantRecord) override {
        while (variables.GetCount() <= index) variables.Add(nullptr);
        SimulationVariable*& record = variables[index];
        if (!record) record = NewRecord(rows, columns);
        return wantRecord ? AsSlot(record) : record->values;
    }
    // A first request for element 2 creates a 3 by 1 record. An existing record is not enlarged,
    // so the element must lie inside it.
    double* GetVariableElement(int index, int element) override {
        return GetVariable(index, element + 1, 1, 0) + element;
    }
    // Each call makes a record of its own, even for equal values, so the unshared variant can
    // simply forward here.
    SimulationVariable* AddConstant(double value) override {
        SimulationVariable* record = NewRecord(1, 1);
        record->values[0] = value;
        constants.Add(record);
        return record;
    }
    SimulationVariable* AddUnsharedConstant(double value) override { return AddConstant(value); }
    SimulationVariable* AddStringConstant(const wchar_t*) override { return nullptr; }
    // The record points at the caller's double and does not copy it, so that double must outlive
    // any use of the record. ownsStorage is not set here, unlike in NewRecord.
    SimulationVariable* AddVariableReference(double* address) override {
        auto* record = new SimulationVariable;
        record->values = address;
        record->rows = record->columns = 1;
        references.Add(record);
        return record;
    }

    void LogMessage(const wchar_t* text) override { logs.push_back(text); }
    void ReportWarning(const wchar_t* text, int) override { warningsSeen.push_back(text); }
    // A negative line means that no line is known: the text is kept and the error line stays as it
    // was.
    void ReportError(const wchar_t* text, int line) override {
        errors.push_back(text);
        if (line >= 0) SetErrorLine(line);
    }

    void SeedRandom(int seed) override { seeds.push_back(seed); }
    void TriggerDiscreteSystem(int discreteIndex) override { triggered.push_back(discreteIndex); }
    double* GetSampleTime(int) const override { return nullptr; }
    double GetMethodLastStepSize() const override { return 0.0; }
    double GetMethodInitialStepSize() const override { return 0.0; }
    // State addresses are handed back unchanged, so instructions work directly on the doubles they
    // were given.
    double* MapStatePointer(double* address) override { return address; }
    ContinuousStateMapper* GetStateMapper(int) override { return nullptr; }
    void UpdateSteadyStateAnalyzers() override {}
    void SampleDelayInputs() override {}
    void RecordTimeDelays() override {}
    void AddConstraint(double*, double*, double*) override { ++constraints; }
    void SetWarpCode(int flag) override { warp = flag; }
    const MyString& GetModelFileName() const override { return modelFile; }
    int ConnectToMatlab() override { return 0; }
    MatlabConnection* GetMatlabConnection() const override { return nullptr; }

    std::vector<std::wstring> logs, warningsSeen, errors;
    std::vector<int> seeds, triggered;
    int constraints = 0;
    MyString modelFile;

private:
    // calloc fills the storage with zeros, so a variable reads 0 until something writes it.
    static SimulationVariable* NewRecord(int rows, int columns) {
        auto* record = new SimulationVariable;
        record->rows = rows;
        record->columns = columns;
        record->capacity = rows * columns;
        record->values = static_cast<double*>(std::calloc(rows * columns, sizeof(double)));
        record->ownsStorage = 1;
        return record;
    }
};

