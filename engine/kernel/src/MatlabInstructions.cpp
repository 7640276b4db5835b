// MATLAB instructions: taking the connection, Execute of each kind and the
// creators.

#include "engine/MatlabInstructions.h"

#include "KindSupport.h"
#include "engine/MatlabConnection.h"
#include "engine/SimulationVariable.h"
#include "engine/RunContext.h"
#include "foundation/MyString.h"

namespace {

const char* TextOrEmpty(const double* slot) {
    const char* text = TextOfSlot(slot);
    return text ? text : "";
}

// A transfer's result: true only for success; MATLAB breaking off is a
// failure of the instruction, not of the run's thread.
template <class Transfer>
bool Transferred(Transfer transfer) {
    try {
        return transfer() == 1;
    } catch (const MatlabBrokeOff&) {
        return false;
    }
}

} // namespace

MatlabInstruction::~MatlabInstruction() {
    ReleaseConnection();
}

void MatlabInstruction::ReleaseConnection() {
    if (connection) connection->Release();
    connection = nullptr;
}

bool MatlabInstruction::Connect() {
    if (simulator->initialEvaluationPending == 1 || !connection) {
        // The new use is counted before the old one is given back, so that a
        // connection in use is never closed and opened again in between.
        MatlabConnection* previous = connection;
        connection = simulator->ConnectToMatlab() ? simulator->GetMatlabConnection() : nullptr;
        if (previous) previous->Release();
    }
    if (connection) return true;
    ReportRuntimeError(simulator, lineNumber, L"CannotConnectToMatlab");
    return false;
}

void MatlabInstruction::ReportConnectionError() {
    if (!connection) return;
    const wchar_t* text = connection->GetErrorText();
    if (text && *text) simulator->ReportError(text, lineNumber);
}

int toMatlabInstruction::Execute() {
    if (!Connect()) return 0;
    const SimulationVariable* variable = AsRecord(destination);
    const char* name = TextOrEmpty(operand1);
    if (Transferred([&] { return connection->SendMatrix(name, variable->values, variable->rows, variable->columns); }))
        return index + 1;
    ReportRuntimeError(simulator, lineNumber, L"ErrorSendingValueToMatlab", MyString(name, 1).GetString());
    ReportConnectionError();
    return 0;
}

int fromMatlabInstruction::Execute() {
    if (!Connect()) return 0;
    const SimulationVariable* variable = AsRecord(destination);
    const char* name = TextOrEmpty(operand1);
    // The variable keeps its shape: the connection receives copies of the
    // size fields and a workspace variable of another shape is refused.
    int rows = variable->rows;
    int columns = variable->columns;
    if (Transferred([&] {
            return connection->GetMatrix(name, variable->values, variable->ElementCount(), &rows, &columns, -1);
        }) &&
        rows == variable->rows && columns == variable->columns)
        return index + 1;
    ReportRuntimeError(simulator, lineNumber, L"ErrorGettingValueFromMatlab", MyString(name, 1).GetString());
    ReportConnectionError();
    return 0;
}

int doMatlabInstruction::Execute() {
    if (!Connect()) return 0;
    if (Transferred([&] { return connection->Execute(TextOrEmpty(destination)); })) return index + 1;
    ReportRuntimeError(simulator, lineNumber, L"ErrorExecutingMatlabCommand");
    ReportConnectionError();
    return 0;
}

// ---- Creators ----

namespace {

template <class Kind>
Instruction* CreateMatlabKind(int index, double* d, double* a, double* b, RunContext* simulator, unsigned uses,
                              const wchar_t* name) {
    if (!simulator || !OperandsGiven(d, a, b, uses, name, simulator)) return nullptr;
    Kind* instruction = new Kind(index, d, a, b, simulator);
    simulator->AddMatlabInstruction(instruction);
    return instruction;
}

} // namespace

Instruction* Create_toMatlab(int index, double* d, double* a, double* b, RunContext* simulator) {
    return CreateMatlabKind<toMatlabInstruction>(index, d, a, b, simulator, kUsesDA, L"toMatlab");
}

Instruction* Create_fromMatlab(int index, double* d, double* a, double* b, RunContext* simulator) {
    return CreateMatlabKind<fromMatlabInstruction>(index, d, a, b, simulator, kUsesDA, L"fromMatlab");
}

Instruction* Create_doMatlab(int index, double* d, double* a, double* b, RunContext* simulator) {
    return CreateMatlabKind<doMatlabInstruction>(index, d, a, b, simulator, kUsesDestination, L"doMatlab");
}
