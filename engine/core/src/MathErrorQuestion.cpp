// The math-error question: the box, its text and the silence window.

#include "engine/MathErrorQuestion.h"

#include <atomic>

#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/timing.h"

namespace {

uint32_t SystemMilliseconds() {
    return static_cast<uint32_t>(timeGetTime());
}

std::atomic<MathErrorClock> g_clock{&SystemMilliseconds};

// Clock value of the last Yes answer; 0 = no silence. Process-wide: a Yes
// silences the boxes of every simulator.
std::atomic<uint32_t> g_silenceStart{0};

} // namespace

std::wstring MathErrorQuestionText(const wchar_t* message) {
    return platform::FormatW(L"%s\n\nIf this message is not shown during a simulation,\n"
                             L"and this error is persistent for a certain action,\n"
                             L"please contact Brantwell.\n\n"
                             L"If you wish to suppress Math Error messages\n"
                             L"for the next 10 seconds, press \"Yes\",\n"
                             L"otherwise press \"No\".",
                             message ? message : L"");
}

void AskMathErrorQuestion(const MathErrorRecord&, const wchar_t* message) {
    const uint32_t start = g_silenceStart.load();
    const uint32_t now = g_clock.load()();
    // Unsigned difference, so that the window survives the clock wrapping.
    if (start == 0 || now - start >= kMathErrorSilenceMs) {
        const std::wstring text = MathErrorQuestionText(message);
        const int answer =
            MessageBox(nullptr, text.c_str(), L"Veltra Error", MB_YESNO | MB_ICONERROR | MB_SETFOREGROUND);
        g_silenceStart.store(answer == IDYES ? g_clock.load()() : 0);
    }
    // The flag is set and the call answers 0 by the caller (HandleMathError).
}

void InstallMathErrorQuestion() {
    SetMathErrorHandler(&AskMathErrorQuestion);
}

MathErrorClock SetMathErrorClock(MathErrorClock clock) {
    const MathErrorClock previous = g_clock.exchange(clock ? clock : &SystemMilliseconds);
    // A time of the old clock means nothing on the new one.
    g_silenceStart.store(0);
    return previous;
}
