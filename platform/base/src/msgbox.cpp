// Message boxes through the replaceable hook, with the default answer and a
// log line when no hook is installed.
#include "platform/msgbox.h"

#include <errno.h>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/text.h"

namespace platform {

namespace {

// g_hookLock guards g_hook (the installed hook, null when none). A box takes
// its own reference and calls the hook after the lock is released, because
// the hook may run a modal loop that shows further boxes.
std::mutex g_hookLock;
std::shared_ptr<const MessageBoxHook> g_hook;

std::shared_ptr<const MessageBoxHook> CurrentHook() {
    std::lock_guard<std::mutex> lock(g_hookLock);
    return g_hook;
}

constexpr UINT kButtonSetMask = 0x0000000Fu;
constexpr UINT kDefButtonMask = 0x00000F00u;

const wchar_t* ButtonName(int id) {
    switch (id) {
    case IDOK: return L"OK";
    case IDCANCEL: return L"Cancel";
    case IDABORT: return L"Abort";
    case IDRETRY: return L"Retry";
    case IDIGNORE: return L"Ignore";
    case IDYES: return L"Yes";
    case IDNO: return L"No";
    }
    return L"none";
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    std::shared_ptr<const MessageBoxHook> next;
    if (hook) next = std::make_shared<const MessageBoxHook>(std::move(hook));
    std::shared_ptr<const MessageBoxHook> previous;
    {
        std::lock_guard<std::mutex> lock(g_hookLock);
        previous = std::exchange(g_hook, std::move(next));
    }
    return previous ? *previous : MessageBoxHook();
}

std::vector<int> MessageBoxButtons(UINT type) {
    switch (type & kButtonSetMask) {
    case MB_OK: return {IDOK};
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    }
    return {};
}

int MessageBoxDefaultButton(UINT type) {
    const std::vector<int> buttons = MessageBoxButtons(type);
    if (buttons.empty()) return 0;
    const size_t index = (type & kDefButtonMask) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

void LogMessageBoxAnswer(const std::wstring& caption, const std::wstring& text, int answer) {
    Log(LogLevel::Info, FormatW(L"message box: %s: %s -> %s", caption.c_str(), text.c_str(), ButtonName(answer)));
}

}  // namespace platform

int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    const std::wstring textValue = text ? text : L"";
    const std::wstring captionValue = caption ? caption : L"Error";
    if (platform::MessageBoxButtons(type).empty()) {
        platform::Log(platform::LogLevel::Warning,
                      platform::FormatW(L"message box: %s: %s: invalid type 0x%x", captionValue.c_str(),
                                        textValue.c_str(), type));
        return 0;
    }
    if (const std::shared_ptr<const platform::MessageBoxHook> hook = platform::CurrentHook())
        return (*hook)(owner, textValue, captionValue, type);

    const int answer = platform::MessageBoxDefaultButton(type);
    platform::LogMessageBoxAnswer(captionValue, textValue, answer);
    return answer;
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT /*helpId*/) {
    const std::wstring caption = platform::Utf8ToWide(program_invocation_short_name);
    return MessageBox(nullptr, text, caption.c_str(), type);
}
