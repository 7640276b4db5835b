// String slots: text blocks whose addresses travel in doubles.

#include "model/StringSlots.h"

#include <cstring>
#include <string>

#include "engine/ModelCall.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace {

// A slot's block: TextOfSlot's rule (the whole address in the double's
// bits; a slot holding an ordinary number names no block).
char* SlotAddress(double slot) { return const_cast<char*>(TextOfSlot(&slot)); }

double SlotOf(const char* address) {
    double slot = 0.0;
    SetTextSlot(&slot, address);
    return slot;
}

// A new block with a copy of `size` bytes and a NUL; null when none.
char* MakeBlock(const char* text, size_t size) {
    auto* block = static_cast<char*>(::GlobalAlloc(GMEM_FIXED, size + 1));
    if (!block) return nullptr;
    std::memcpy(block, text, size);
    block[size] = '\0';
    return block;
}

char* MakeBlock(const char* text) {
    if (!text) text = "";
    return MakeBlock(text, std::strlen(text));
}

void FreeBlock(char* block) {
    if (block) ::GlobalFree(block);
}

}  // namespace

double AllocateCharPointer(const char* text) { return SlotOf(MakeBlock(text)); }

double AllocateCharPointerFromCString(const MyString& text) {
    const wchar_t* wide = text.GetString();
    std::string utf8 = platform::WideToUtf8(wide ? wide : L"");
    return SlotOf(MakeBlock(utf8.data(), utf8.size()));
}

const char* DoubleToCharPointer(double slot) { return SlotAddress(slot); }

void ReleaseCharPointerFromDouble(double slot) { FreeBlock(SlotAddress(slot)); }

void ReleaseCharPointerFromDoubleAndClear(double* slot) {
    if (!slot) return;
    char* block = SlotAddress(*slot);
    if (!block) return;
    FreeBlock(block);
    *slot = SlotOf(nullptr);
}

// The new block is made before the old one goes, since the text may lie in
// the old block.
double ReallocateCharPointer(double slot, const char* text) {
    char* block = MakeBlock(text);
    FreeBlock(SlotAddress(slot));
    return SlotOf(block);
}

double ReallocateCharPointerAndClear(double* slot, const char* text) {
    char* block = MakeBlock(text);
    ReleaseCharPointerFromDoubleAndClear(slot);
    return SlotOf(block);
}
