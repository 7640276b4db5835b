// Declares, inside an instruction class, the two native-code operations of a
// kind that has a native sequence of its own (see NativeCode.h).
#pragma once

#include "foundation/MyArray.h"

class Instruction;

#define VELTRA_NATIVE_SEQUENCE                                                                               \
    int GetNativeCodeSize() const override;                                                                  \
    bool EmitNativeCode(MyArray<Instruction*>& block, unsigned char*& writePosition) override;
