/*
 * Turns command numbers into the texts that a frame shows for them. CommandPromptText goes through
 * the string table to the language table, PromptPart and TipPart cut its result at the first line
 * break, and ShowInMessageBar displays a text. For "Open a file\nOpen" the prompt is "Open a file"
 * and the tip "Open".
 */
#include "FramePrompts.h"

#include "foundation/LanguageToggle.h"
#include "platform/bars.h"
#include "platform/cstring.h"

namespace multibody {

bool CommandPromptText(UINT id, std::wstring* text) {
    CString entry;
    if (!id || !entry.LoadString(id) || entry.IsEmpty()) return false;
    MyString translated;
    // An empty translation counts as none, so the entry itself is used.
    if (g_languageToggle.GetMessageInto(entry.GetString(), translated, 1) && translated.GetLength() > 0)
        *text = translated.Text();
    else
        *text = entry.GetString();
    return true;
}

std::wstring PromptPart(const std::wstring& text) {
    const size_t lineBreak = text.find(L'\n');
    return lineBreak == std::wstring::npos ? text : text.substr(0, lineBreak);
}

std::wstring TipPart(const std::wstring& text) {
    const size_t lineBreak = text.find(L'\n');
    return lineBreak == std::wstring::npos ? text : text.substr(lineBreak + 1);
}

void ShowInMessageBar(CWnd* bar, const std::wstring& text) {
    if (!bar) return;
    if (auto* status = dynamic_cast<CStatusBar*>(bar)) status->SetPaneText(0, text.c_str());
    else bar->SetWindowText(text.c_str());
}

}  // namespace multibody
