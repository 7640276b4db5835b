// The library's message log ring: the last 100 logged texts of all models.
//
// A model hands each new text to the ring, which keeps it in the next slot
// (99 wraps to 0) and posts the registered message "LogVeltraMessage" to the
// model's notify window with the slot as wParam; the host then fetches the
// slot's text. Repeats are the writer's business: each model drops a text
// equal to its own last posted one (Model::Log), so two models never
// suppress each other's lines. A slot's text stays readable until 100
// further texts have been written.
//
// One mutex guards the slots and the next slot number, so a reader never sees a
// half-written slot.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/types.h"

constexpr int kLogRingSlots = 100;

// Empties the ring: 100 empty slots, next slot 0.
VELTRA_EXPORT void InitLogRing();

// Writes the text into the next slot and posts `message` (wParam the slot,
// lParam as given) to `window`; the slot.
VELTRA_EXPORT int WriteLogRing(const wchar_t* text, HWND window, UINT message, LPARAM lParam);

// The text of a slot; the empty text outside 0 to 99.
VELTRA_EXPORT MyString GetLogMessageText(int slot);

// The library-wide switch for messages that belong to no model: while it is
// set, ShowUnboundMessage shows them in a message box.
VELTRA_EXPORT void SetUnboundMessageSwitch(void* value);
// Shows a message that belongs to no model when the switch is set; 1 when
// shown, else 0.
VELTRA_EXPORT int ShowUnboundMessage(int kind, const wchar_t* text);

// The value the host passes with SetLogBlock (kept, never called).
VELTRA_EXPORT void SetHostLogBlock(void* block);
VELTRA_EXPORT void* GetHostLogBlock();
