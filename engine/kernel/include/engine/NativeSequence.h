// Declares, inside an instruction class, the native-code operation of a kind
// that has a native sequence of its own (see NativeCode.h).
#pragma once

class CodeWriter;

#define VELTRA_NATIVE_SEQUENCE bool WriteNativeCode(CodeWriter& writer) const override;
