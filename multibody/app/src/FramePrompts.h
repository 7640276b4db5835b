// The command prompts and tooltips of the editor's frames: a command's
// string-table entry is a language key whose text ("prompt\ntip") comes from
// the language table.
#pragma once

#include <string>

#include "platform/types.h"

class CWnd;

namespace multibody {

// The text behind command `id`: the entry's language text with its escapes
// turned into characters, or the entry itself when the language table lacks
// it. False when the string table has no (or an empty) entry for the id.
bool CommandPromptText(UINT id, std::wstring* text);
// The part before the first line break (the whole text without one).
std::wstring PromptPart(const std::wstring& text);
// The part after the first line break (the whole text without one).
std::wstring TipPart(const std::wstring& text);
// Shows the text in the first pane of the status bar `bar` (or as the
// window's text for another kind of bar).
void ShowInMessageBar(CWnd* bar, const std::wstring& text);

}  // namespace multibody
