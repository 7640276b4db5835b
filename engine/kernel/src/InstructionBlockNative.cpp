// Native code of instruction blocks. No instruction kind emits native code
// yet, so compiling fails with the compiler's error text and the block keeps
// running interpreted.

#include "engine/InstructionBlock.h"
#include "engine/Simulator.h"

bool InstructionBlock::Compile() {
    runCounter = 0;
    FreeNativeCode();
    simulator->ReportError(L"Error generating compiled code", -1);
    return false;
}

bool InstructionBlock::CompileIfNeeded() {
    runCounter = 0;
    if (simulator->warp != 1 || nativeEntry) return true;
    return Compile();
}

void InstructionBlock::FreeNativeCode() {
    nativeCode = nullptr;
    nativeCodeSize = 0;
    nativeEntry = nullptr;
}
