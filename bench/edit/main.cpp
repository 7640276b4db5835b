// Timing of keys in a single-line edit (ES_AUTOHSCROLL, 300 x 22 pixels)
// that holds a long line, as a long expression pasted into a field: for
// doubling lengths n from 11 000 characters, 20 characters typed at the end
// of the line, then 20 typed in its middle, each key followed by nothing
// ("keys") or by a paint of the field (rendered into an image, "painted"),
// as a display paints it after each key. Prints the milliseconds a key and
// the growth from the previous n (about 2 is linear).
//
// A second table times keys in a multi-line edit (300 x 200 pixels, its
// own vertical bar) holding 1000 and 4000 lines of 40 characters, as the long
// texts of a dialog's code and description editors: 20 characters typed in
// its middle line, with its lines wrapped at its width and, unwrapped, with
// its own horizontal bar.
//
// A third table times keys in the middle of one paragraph of n characters
// (words and spaces, no line end) in a wrapping multi-line edit of the same
// size, as a long description pasted into a dialog's field: 20 characters
// typed, for doubling n from 5000.
//
//   veltra-bench-edit-typing [largest n] [largest paragraph]   (defaults 44000, 40000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/paint.h"
#include "platform/winapi.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The milliseconds a key: 20 characters typed at `at` (-1: the end) into an
// edit holding `n` characters, each key followed by a paint when `paint`.
double MillisecondsAKey(int n, int at, bool paint) {
    HWND top = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 40, nullptr, nullptr, nullptr,
                               nullptr);
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 300, 22, top,
                                nullptr, nullptr, nullptr);
    if (!edit) std::exit(1);
    std::wstring text;
    while (static_cast<int>(text.size()) < n) text += L"gain*(x1 + 2.5e-3*y) - ";
    text.resize(static_cast<size_t>(n));
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SetFocus(edit);
    const int from = at < 0 ? n : at;
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(from), from);
    CBitmap image;
    const wchar_t typed[] = L"offset+1.0/(tau*s+1)";
    const auto start = Clock::now();
    for (int k = 0; k < 20; ++k) {
        SendMessageW(edit, WM_CHAR, typed[k], 0);
        if (paint && !platform::RenderWindow(edit, &image)) std::exit(1);
    }
    const double ms = Seconds(start) * 1000.0 / 20;
    if (GetWindowTextLengthW(edit) != n + 20) std::exit(1);
    DestroyWindow(top);
    return ms;
}

// The milliseconds a key: 20 characters typed in the middle line of a
// multi-line edit of `lines` lines, wrapped at its width or (`wrap` false)
// with its own horizontal bar.
double MillisecondsAKeyInLines(int lines, bool wrap) {
    HWND top = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 220, nullptr, nullptr, nullptr,
                               nullptr);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL |
                        (wrap ? 0 : WS_HSCROLL | ES_AUTOHSCROLL);
    HWND edit = CreateWindowExW(0, L"Edit", L"", style, 0, 0, 300, 200, top, nullptr, nullptr, nullptr);
    if (!edit) std::exit(1);
    std::wstring text;
    for (int i = 0; i < lines; ++i) {
        std::wstring line = L"y" + std::to_wstring(i) + L" = gain*(x1 + 2.5e-3*y) - k*u;";
        line.resize(40, L' ');
        text += line + L"\r\n";
    }
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SetFocus(edit);
    const int from = static_cast<int>(text.size() / 2);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(from), from);
    const wchar_t typed[] = L"offset+1.0/(tau*s+1)";
    const auto start = Clock::now();
    for (int k = 0; k < 20; ++k) SendMessageW(edit, WM_CHAR, typed[k], 0);
    const double ms = Seconds(start) * 1000.0 / 20;
    if (GetWindowTextLengthW(edit) != static_cast<int>(text.size()) + 20) std::exit(1);
    DestroyWindow(top);
    return ms;
}

// The milliseconds a key: 20 characters typed in the middle of a paragraph
// of `n` characters that a wrapping multi-line edit breaks into lines.
double MillisecondsAKeyInParagraph(int n) {
    HWND top = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 220, nullptr, nullptr, nullptr,
                               nullptr);
    HWND edit = CreateWindowExW(0, L"Edit", L"",
                                WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL, 0, 0,
                                300, 200, top, nullptr, nullptr, nullptr);
    if (!edit) std::exit(1);
    std::wstring text;
    for (int i = 0; static_cast<int>(text.size()) < n; ++i) text += L"the gain k" + std::to_wstring(i) + L" of the loop ";
    text.resize(static_cast<size_t>(n));
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(n / 2), n / 2);
    const wchar_t typed[] = L"offset+1.0/(tau*s+1)";
    const auto start = Clock::now();
    for (int k = 0; k < 20; ++k) SendMessageW(edit, WM_CHAR, typed[k], 0);
    const double ms = Seconds(start) * 1000.0 / 20;
    if (GetWindowTextLengthW(edit) != n + 20) std::exit(1);
    DestroyWindow(top);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 44000;
    std::printf("%8s %14s %14s %14s %14s\n", "chars", "end keys", "end painted", "middle keys", "middle painted");
    double last[4] = {0, 0, 0, 0};
    for (int n = 11000; n <= largest; n *= 2) {
        const double now[4] = {MillisecondsAKey(n, -1, false), MillisecondsAKey(n, -1, true),
                               MillisecondsAKey(n, n / 2, false), MillisecondsAKey(n, n / 2, true)};
        std::printf("%8d", n);
        for (int i = 0; i < 4; ++i) {
            char growth[16] = "";
            if (last[i] > 0) std::snprintf(growth, sizeof growth, "x%.1f", now[i] / last[i]);
            std::printf(" %7.2f ms %-4s", now[i], growth);
            last[i] = now[i];
        }
        std::printf("\n");
    }
    std::printf("\n%8s %14s %14s\n", "lines", "wrapped keys", "unwrapped keys");
    for (const int lines : {1000, 4000})
        std::printf("%8d %11.2f ms %11.2f ms\n", lines, MillisecondsAKeyInLines(lines, true),
                    MillisecondsAKeyInLines(lines, false));
    const int largestParagraph = argc > 2 ? std::atoi(argv[2]) : 40000;
    std::printf("\n%8s %14s\n", "chars", "paragraph keys");
    double lastParagraph = 0;
    for (int n = 5000; n <= largestParagraph; n *= 2) {
        const double ms = MillisecondsAKeyInParagraph(n);
        char growth[16] = "";
        if (lastParagraph > 0) std::snprintf(growth, sizeof growth, "x%.1f", ms / lastParagraph);
        std::printf("%8d %11.2f ms %-4s\n", n, ms, growth);
        lastParagraph = ms;
    }
    return 0;
}
