// MATLAB instructions: a running model exchanges data with a MATLAB
// workspace through the simulator's MatlabConnection.
//
//   toMatlab    D (a variable record) is put into the workspace variable
//               named by A (a string constant)
//   fromMatlab  the workspace variable named by A is read into D (a variable
//               record); a variable of another shape is refused
//   doMatlab    the command D (a string constant) is run
//
// Each instruction takes the simulator's connection at the first execution
// of a run (and at every execution of the initial evaluation) and counts
// one use of it until the simulator releases it at the end of the run or
// the instruction is deleted. Every failure stops the run; the connection's
// own text follows the instruction's message.
#pragma once

#include "engine/Instruction.h"

class MatlabConnection;
class RunContext;

class MatlabInstruction : public Instruction {
public:
    MatlabInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}
    // Gives the connection back.
    ~MatlabInstruction() override;

    // Gives the connection back and forgets it.
    void ReleaseConnection();

    RunContext* simulator;
    MatlabConnection* connection = nullptr;

protected:
    // Takes the simulator's connection when needed; false (reported) when
    // there is none.
    bool Connect();
    // Reports the connection's last error text with the instruction's line.
    void ReportConnectionError();
};

class toMatlabInstruction : public MatlabInstruction {
public:
    using MatlabInstruction::MatlabInstruction;
    int Execute() override;
    bool IsIndirectResult(int position) const override { return position == 0; }
    const wchar_t* GetName() const override { return L"toMatlab"; }
};

class fromMatlabInstruction : public MatlabInstruction {
public:
    using MatlabInstruction::MatlabInstruction;
    int Execute() override;
    bool IsIndirectResult(int position) const override { return position == 0; }
    const wchar_t* GetName() const override { return L"fromMatlab"; }
};

class doMatlabInstruction : public MatlabInstruction {
public:
    using MatlabInstruction::MatlabInstruction;
    int Execute() override;
    const wchar_t* GetName() const override { return L"doMatlab"; }
};
