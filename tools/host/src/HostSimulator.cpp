// The host stand-in over the simulator library's C interface.

#include "host/HostSimulator.h"

#include <algorithm>
#include <map>

#include "engine/EngineExports.h"
#include "engine/IntegrationMethod.h"
#include "engine/SimulatorTable.h"
#include "platform/format.h"
#include "platform/text.h"

namespace host {

// From here until the destructor, message boxes are answered with OK and their texts kept in
// messages, so no run waits for a user. The hook holds this object's address and must not outlive
// it. A negative index means that no simulator was made.
HostSimulator::HostSimulator() : index(CreateSimulator()) {
    previousHook =
        platform::SetMessageBoxHook([this](HWND, const std::wstring& text, const std::wstring&, UINT) {
            std::lock_guard<std::mutex> lock(messageMutex);
            messages.push_back(text);
            return IDOK;
        });
}

// The methods are cleared while their simulator still exists, then the simulator. The hook goes
// back last, so a message raised during the clearing is still caught.
HostSimulator::~HostSimulator() {
    if (index >= 0) {
        ClearIntegrationMethodsWithSimulator(index);
        ClearSimulator(index);
    }
    platform::SetMessageBoxHook(previousHook);
}

// Gives the index of a new method that belongs to this simulator, or -1 for a key that is not in
// the table. Keys match exactly, case included, and the model file's loader uses the same eleven.
int HostSimulator::CreateMethod(const std::string& keyName) {
    static const std::map<std::string, int (*)(int)> creators = {
        {"Euler", CreateEulerMethod},
        {"BackwardEuler", CreateBackwardEulerMethod},
        {"AdamsBashforth", CreateAdamsBashforth2},
        {"RungeKutta2", CreateRungeKutta2},
        {"RungeKutta4", CreateRungeKutta4},
        {"RungeKutta8", CreateRungeKutta8},
        {"RungeKuttaFehlberg", CreateRungeKuttaFehlberg},
        {"VodeAdams", CreateVodeAdams},
        {"BDFMethod", CreateBDFMethod},
        {"MeBDFiMethod", CreateMeBDFiMethod},
        {"GeneralizedAdamsMoulton", CreateGeneralizedAdamsMoulton},
    };
    auto creator = creators.find(keyName);
    return creator == creators.end() ? -1 : creator->second(index);
}

void HostSimulator::SelectMethod(int methodIndex) {
    SetIntegrationMethod(index, methodIndex);
}

std::wstring HostSimulator::MethodName() const {
    const wchar_t* name = GetIntegrationMethodName(index);
    // A wstring cannot be built from a null pointer, so a missing name becomes an empty one.
    return name ? name : L"";
}

bool HostSimulator::LoadRunSpecs(const std::string& fileName) {
    // The leading :: reaches the library's function; without it the name would mean this method,
    // which hides it.
    return ::LoadRunSpecs(index, platform::FileNameToWide(fileName).c_str()) == 1;
}

bool HostSimulator::SetMethodSetting(int methodIndex, const wchar_t* name, double value) {
    IntegrationMethod* method = GetIntegrationMethod(methodIndex);
    if (!method) return false;
    MyString key(name);
    // The library takes settings as text. 17 significant digits are enough for a double to read
    // back unchanged: 0.1 goes out as 0.10000000000000001.
    MyString setting(platform::FormatW(L"%.17lg", value).c_str());
    return method->GetOrSetSetting(key, setting) == 1;
}

// The vectors are fetched again after each successful allocation, since the pointers have to
// belong to the new sizes. On failure they stay as they were.
bool HostSimulator::Allocate(int nIndep, int nDep, int nAlgLoop, int nConstraint) {
    if (AllocateStatesAndRates(index, nIndep, nDep, nAlgLoop, nConstraint) != 1) return false;
    FetchVectors();
    return true;
}

// These pointers lead into the simulator's own memory: they are not freed here and hold only until
// the next allocation or the simulator's end.
void HostSimulator::FetchVectors() {
    states = GetIndepStates(index);
    rates = GetIndepRates(index);
    initialStates = GetInitialStates(index);
    loopInputs = GetAlgLoopIn(index);
    loopOutputs = GetAlgLoopOut(index);
    constraintInputs = GetConstraintIn(index);
    constraintOutputs = GetConstraintOut(index);
    time = GetSimulationTime(index);
}

bool HostSimulator::Initialize(double start, double finish) {
    return InitializeSimulatorTime(index, start, finish) == 1;
}

int HostSimulator::Step() {
    return SimulatorStep(index);
}

// Creates the method, selects it and then sets its step size. For an unknown key it returns -1 and
// leaves the selected method as it was.
int HostSimulator::UseMethod(const std::string& keyName, double stepSize) {
    const int method = CreateMethod(keyName);
    if (method < 0) return -1;
    SelectMethod(method);
    // A method without a step size keeps its own settings; the run then says
    // what it thinks of it.
    SetMethodSetting(method, L"stepsize", stepSize);
    return method;
}

// Calls atPoint once before the first step and once after each step, the last one included: a run
// that ends with its third step gives four calls. Step answers 1 while the run goes on, and any
// other code ends the loop and is returned.
int HostSimulator::RunToEnd(const std::function<void()>& atPoint) {
    atPoint();
    // A run ends at its finish time or at an error, whatever the number of
    // steps: a step count is no reason to stop, and a run stopped short of
    // its end would be reported as failed without a reason.
    int code = 1;
    while (code == 1) {
        code = Step();
        atPoint();
    }
    return code;
}

// The simulator's own error text comes first. When it has none, the latest message box text stands
// in, and with neither the result is empty.
std::wstring HostSimulator::LastError() const {
    const wchar_t* text = SimulatorGetLastError(index);
    if (text && *text) return text;
    std::lock_guard<std::mutex> lock(messageMutex);
    return messages.empty() ? L"" : messages.back();
}

std::vector<std::wstring> HostSimulator::Messages() const {
    std::lock_guard<std::mutex> lock(messageMutex);
    return messages;
}

// Instructions keep the addresses given out here, so numbers are stored in blocks that never move
// or grow. valueBlocks owns them and has to live as long as the instructions are used.
double* ModelBuilder::Constant(double value) {
    if (blockUsed == blockSize) {
        // Each new block is twice the last, up to 1048576 numbers: the first holds 256, and the
        // 257th number opens a block of 512. The full block stays where it is.
        blockSize = blockSize ? std::min<size_t>(2 * blockSize, size_t{1} << 20) : 256;
        valueBlocks.push_back(std::make_unique<double[]>(blockSize));
        blockUsed = 0;
    }
    double* const at = &valueBlocks.back()[blockUsed++];
    *at = value;
    return at;
}

double* ModelBuilder::Temporary() {
    return Constant(0.0);
}

// Dynamic and Output draw on the same line counter, so an instruction's number is its place among
// the calls to both.
void ModelBuilder::Dynamic(const wchar_t* name, double* d, double* a, double* b) {
    AddDynamicInstruction(simulator.Index(), name, d, a, b, line++);
}

// Adds an instruction that raises the number by one whenever the dynamic block is evaluated; the
// caller reads the count through the returned pointer.
double* ModelBuilder::CountEvaluations() {
    double* count = Temporary();
    Dynamic(L"add", count, count, Constant(1.0));
    return count;
}

void ModelBuilder::Output(const wchar_t* name, double* d, double* a, double* b) {
    AddOutputInstruction(simulator.Index(), name, d, a, b, line++);
}

} // namespace host
