// The host stand-in: builds and runs a simulator through the simulator
// library's C interface only, in the host's calling order: create the
// simulator and its methods, allocate the vectors, push instructions, load
// run specifications, initialise, then step.
//
// ModelBuilder is a few lines of C++ for tests and examples that declare
// states and push instructions with host-owned constants and temporaries;
// it is not a model language.
#pragma once

#include <memory>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/msgbox.h"

namespace host {

class HostModel;

// One simulator of the library, cleared (with its methods) on destruction.
// While it lives, message boxes of the process are answered with OK and
// their texts recorded (the host's user would read them).
class HostSimulator {
public:
    HostSimulator();
    ~HostSimulator();
    HostSimulator(const HostSimulator&) = delete;
    HostSimulator& operator=(const HostSimulator&) = delete;

    int Index() const { return index; }
    bool Valid() const { return index >= 0; }

    // Creates a method by its key name ("Euler", "RungeKutta4", ...); the
    // method index, -1 for an unknown name or when the library refuses.
    int CreateMethod(const std::string& keyName);
    void SelectMethod(int methodIndex);
    // The display name of the current method ("" without one).
    std::wstring MethodName() const;
    bool LoadRunSpecs(const std::string& fileName);
    // Sets one scripting setting of a method ("stepsize", "absolutetolerance",
    // ...); false for an invalid method index or a name it does not take.
    bool SetMethodSetting(int methodIndex, const wchar_t* name, double value);
    // Creates a method by its key name, selects it and sets its step size
    // when it has one; the method index, -1 when it cannot be created.
    int UseMethod(const std::string& keyName, double stepSize);

    // Allocates the continuous states and fetches the vector addresses.
    bool Allocate(int nIndep, int nDep = 0, int nAlgLoop = 0, int nConstraint = 0);
    // Takes the vector addresses again (after the vectors were sized
    // elsewhere, such as by a model).
    void FetchVectors();
    double* States() const { return states; }
    double* Rates() const { return rates; }
    double* InitialStates() const { return initialStates; }
    // The algebraic-loop and constraint variables (null without any).
    double* LoopInputs() const { return loopInputs; }
    double* LoopOutputs() const { return loopOutputs; }
    double* ConstraintInputs() const { return constraintInputs; }
    double* ConstraintOutputs() const { return constraintOutputs; }
    double Time() const { return time ? *time : 0.0; }

    // Initialises a run over [start, finish]; false with the library's error.
    bool Initialize(double start, double finish);
    // One call of the model thread's step: 1 running, 2 finished, 0 error.
    int Step();
    // Steps an initialised run until it is no longer running; `atPoint` sees
    // the initial point and the point after every step. The last step's
    // result (2 finished, 0 error).
    int RunToEnd(const std::function<void()>& atPoint);
    // The simulator's error text with model lines, else the last message box.
    std::wstring LastError() const;
    std::vector<std::wstring> Messages() const;

private:
    mutable std::mutex messageMutex; // guards messages
    std::vector<std::wstring> messages;
    platform::MessageBoxHook previousHook;
    int index = -1;
    double* states = nullptr;
    double* rates = nullptr;
    double* initialStates = nullptr;
    double* loopInputs = nullptr;
    double* loopOutputs = nullptr;
    double* constraintInputs = nullptr;
    double* constraintOutputs = nullptr;
    double* time = nullptr;
};

// Declares a model's states and pushes its instructions.
class ModelBuilder {
public:
    explicit ModelBuilder(HostSimulator& simulator) : simulator(simulator) {}
    // Declares through the model as the host does (its simulator receives
    // the instructions); the model sized the simulator's vectors.
    explicit ModelBuilder(HostModel& model);

    // Declarations through the model (null without a model or when the
    // model refuses): the next independent state and rate in the
    // simulator's vectors, a host-owned parameter holding `value`, a
    // host-owned run variable.
    double* DeclareState(const wchar_t* name);
    double* DeclareRate(const wchar_t* name);
    double* DeclareParameter(const wchar_t* name, double value);
    double* DeclareVariable(const wchar_t* name);

    // Host-owned values: their addresses stay valid while the builder lives.
    // They lie one after the other, as a host lays out a model's values, in
    // blocks that double in size (256 values first).
    double* Constant(double value);
    double* Temporary();
    double* State(int i) const { return simulator.States() + i; }
    double* Rate(int i) const { return simulator.Rates() + i; }
    void SetInitial(int i, double value) { simulator.InitialStates()[i] = value; }

    // d = name(a, b) in the dynamic or output block; the line is counted.
    void Dynamic(const wchar_t* name, double* d, double* a, double* b = nullptr);
    // A host-owned counter raised by one more instruction of the dynamic
    // block at every evaluation of it (pushed where it is called).
    double* CountEvaluations();
    void Output(const wchar_t* name, double* d, double* a, double* b = nullptr);

private:
    HostSimulator& simulator;
    HostModel* model = nullptr;
    std::vector<std::unique_ptr<double[]>> valueBlocks;
    size_t blockSize = 0;
    size_t blockUsed = 0;
    int line = 1;
};

} // namespace host
