// Control instructions: end, stop, warn, initial, trace, flk/hlg and the
// steady-state members.

#include "engine/ControlInstructions.h"

#include <cstring>
#include <string>

#include "engine/EngineMessages.h"
#include "engine/RunContext.h"
#include "platform/text.h"

namespace {

// The text of a string-constant slot as a wide string; empty when the slot
// is absent or holds no text.
std::wstring SlotWideText(const double* slot) {
    const char* text = TextOfSlot(slot);
    return text ? platform::Utf8ToWide(text) : std::wstring();
}

// The search is for a substring, and only the text is case-folded, so the word must be passed in
// folded form, as the lower-case literals below are. "No errors found" therefore counts as
// containing "error".
bool ContainsWord(const std::wstring& text, const wchar_t* word) {
    return platform::FoldCase(text).find(word) != std::wstring::npos;
}

} // namespace

// Asks for the finish with normalStop at 0, the same flag pair a run-time error sets, but logs
// nothing and still returns the next index.
int endInstruction::Execute() {
    simulator->normalStop = 0;
    simulator->finishRequest = 1;
    return index + 1;
}

int stopInstruction::Execute() {
    // Outside a major step nothing is logged and no flag changes. The 0 returned here and at the
    // end also makes ExecuteChecked return before it looks at the destination.
    if (simulator->majorStep != 1) return 0;
    std::wstring location = SlotWideText(operand1);
    if (!location.empty())
        simulator->LogMessage(
            FormatKernelMessage(EngineMessageText(L"StopSimulationReachedIn"), location.c_str()));
    else
        simulator->LogMessage(EngineMessageText(L"StopSimulationReached"));
    bool error = false;
    bool warning = false;
    // The destination slot is an input here: it carries the message text, while operand1 carries
    // the location.
    std::wstring message = SlotWideText(destination);
    if (!message.empty()) {
        simulator->LogMessage(message.c_str());
        error = ContainsWord(message, L"error");
        warning = ContainsWord(message, L"warning");
    }
    // The error branch is tested first, so a message such as "Warning: sensor error" ends with
    // normalStop 0 even though both words were found.
    if (error) {
        simulator->normalStop = 0;
        simulator->finishRequest = 1;
        simulator->SetErrorLine(lineNumber);
    } else {
        simulator->normalStop = 1;
        simulator->finishRequest = 1;
        // A warning still counts as a normal stop but records the line. A message with neither
        // word leaves the error line as it was.
        if (warning) simulator->SetErrorLine(lineNumber);
    }
    return 0;
}

int warnInstruction::Execute() {
    // Re-arms the warning before the once-only test below, so a warning given earlier does not
    // silence it after a new initialisation.
    if (simulator->initialising == 1) fired = 0;
    if (simulator->majorStep != 1) return index + 1;
    // After the first report, a missing or non-zero operand1 keeps the instruction quiet. An
    // operand1 of 0.0 lets it report again at every major step it is executed in.
    if (fired == 1 && !(operand1 && *operand1 == 0.0)) return index + 1;
    std::wstring location = SlotWideText(operand2);
    if (!location.empty())
        simulator->LogMessage(FormatKernelMessage(EngineMessageText(L"WarningIn"), location.c_str()));
    else
        simulator->LogMessage(FormatKernelMessage(L"%s:", EngineMessageText(L"Warning")));
    std::wstring message = SlotWideText(destination);
    if (!message.empty()) simulator->LogMessage(message.c_str());
    fired = 1;
    return index + 1;
}

// Registers the instruction before checking the operands, so one with bad operands is registered
// too. The valid flag is set last, once the shapes match and the buffer exists, and Execute relies
// on it before touching savedValue.
initialInstruction::initialInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : Instruction(index, d, a, b), simulator(simulator) {
    if (simulator) simulator->AddInitialInstruction(this);
    SimulationVariable* target = AsRecord(destination);
    SimulationVariable* input = AsRecord(operand1);
    if (!target || !input) {
        ReportRuntimeErrorText(simulator, lineNumber,
                               L"Error initializing initial Instruction:\nDestination or input missing");
        return;
    }
    if (target->rows != input->rows || target->columns != input->columns) {
        ReportRuntimeErrorText(
            simulator, lineNumber,
            L"Error initializing initial Instruction:\nSize of destination is different from input");
        return;
    }
    rows = target->rows;
    columns = target->columns;
    int n = target->ElementCount();
    // The trailing parentheses zero the buffer, and at least one element is allocated even for an
    // empty matrix.
    savedValue = new double[n > 0 ? n : 1]();
    valid = 1;
}

initialInstruction::~initialInstruction() {
    delete[] savedValue;
}

int initialInstruction::Execute() {
    if (!valid)
        return ReportRuntimeErrorText(simulator, lineNumber,
                                      L"Error during simulation:\nMatrices not good in initial instruction");
    // The records keep at least the shape they had at creation: storage only
    // grows.
    int n = rows > 0 && columns > 0 ? rows * columns : 0;
    // The records are looked up again on each execution because relocation may have changed their
    // values pointers since the last one.
    SimulationVariable* target = AsRecord(destination);
    SimulationVariable* input = AsRecord(operand1);
    // The input is read at the first execution only; later ones repeat the saved copy. If the
    // input is 3.0 at first and 5.0 afterwards, the destination stays 3.0.
    if (captured == 0) {
        if (n > 0) std::memcpy(savedValue, input->values, sizeof(double) * n);
        captured = 1;
    }
    if (n > 0) std::memcpy(target->values, savedValue, sizeof(double) * n);
    return index + 1;
}

// Adds the diagonal of a matrix stored row by row. A matrix that is not square uses its shorter
// side: for 2 rows and 3 columns, n is 2 and the elements added are values[0] and values[4]. An
// empty matrix gives 0.0.
int traceInstruction::Execute() {
    SimulationVariable* matrix = AsRecord(operand1);
    if (!destination || !matrix)
        return ReportRuntimeErrorText(simulator, lineNumber, L"Missing operand in \"%s\" instruction",
                                      GetName());
    int n = matrix->rows < matrix->columns ? matrix->rows : matrix->columns;
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += matrix->values[i * matrix->columns + i];
    *destination = sum;
    return index + 1;
}

// Opens a stretch in which the clock reads startTime. The current time is parked in timeSlot, from
// which sstmExitInstruction takes it back, so the two must share the slot and run in this order.
int sstmInitInstruction::Execute() {
    if (simulator->steadyStateAnalysis) {
        *timeSlot = simulator->time;
        simulator->time = simulator->startTime;
    }
    return index + 1;
}

int sstmExitInstruction::Execute() {
    if (simulator->steadyStateAnalysis) simulator->time = *timeSlot;
    return index + 1;
}

// Minor steps are skipped, so the analyzers are updated from major evaluations alone.
int ssAnalyzeInstruction::Execute() {
    if (simulator->steadyStateAnalysis && simulator->majorStep)
        simulator->UpdateSteadyStateAnalyzers();
    return index + 1;
}

// Create_flk fills the output half of this record and Create_hlg the input half. It is
// thread-local, so programs being built on two threads do not mix their vectors, and each half
// keeps its contents until it is overwritten.
PendingLibraryCall& PendingLibraryCallVectors() {
    thread_local PendingLibraryCall pending;
    return pending;
}

// ---- Creators ----

Instruction* Create_end(int index, double*, double*, double*, RunContext* simulator) {
    return new endInstruction(index, simulator);
}

Instruction* Create_stop(int index, double* d, double* a, double* b, RunContext* simulator) {
    return new stopInstruction(index, d, a, b, simulator);
}

Instruction* Create_warn(int index, double* d, double* a, double* b, RunContext* simulator) {
    warnInstruction* instruction = new warnInstruction(index, d, a, b, simulator);
    // Registered here by the creator, whereas initialInstruction registers itself in its
    // constructor.
    if (simulator) simulator->AddWarnInstruction(instruction);
    return instruction;
}

Instruction* Create_initial(int index, double* d, double* a, double* b, RunContext* simulator) {
    return new initialInstruction(index, d, a, b, simulator);
}

Instruction* Create_trace(int index, double* d, double* a, double* b, RunContext* simulator) {
    return new traceInstruction(index, d, a, b, simulator);
}

// Leaves no work for run time: the vector is noted in the pending record and a nop takes up the
// index. The count is read now, with 0 for a missing operand, and its address is kept beside it.
Instruction* Create_flk(int index, double* d, double* a, double*, RunContext*) {
    PendingLibraryCall& pending = PendingLibraryCallVectors();
    pending.outputVector = d;
    pending.outputCount = a ? Trunc32(*a) : 0;
    pending.outputCountAddress = a;
    return new nopInstruction(index);
}

// The counterpart of Create_flk for the input vector; here the vector comes from the first operand
// and its count from the second.
Instruction* Create_hlg(int index, double*, double* a, double* b, RunContext*) {
    PendingLibraryCall& pending = PendingLibraryCallVectors();
    pending.inputVector = a;
    pending.inputCount = b ? Trunc32(*b) : 0;
    pending.inputCountAddress = b;
    return new nopInstruction(index);
}
