// Timing of the matrix editor on square matrices of doubling element counts:
// the time until its window shows, and the time to close it with OK, with
// Cancel and with the close box. Prints the seconds of each and the growth
// from the previous size (about 2 is linear, 4 quadratic).
//
//   veltra-bench-matrix-editor [largest side]   (default 200)

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dialogs/MatrixEditor.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Opens the editor on a side x side matrix and ends it the given way (0 OK,
// 1 Cancel, 2 the close box): the seconds to open and to close.
void Time(int side, int how, double* open, double* close) {
    std::vector<double> values(static_cast<size_t>(side) * side, 2.0);
    CMatrixEditor editor;
    editor.SetSize(side, side);
    editor.SetValues(values.data());
    Clock::time_point start;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[&](HWND d) {
                      *open = Seconds(start);
                      start = Clock::now();
                      if (how == 0) platform::user::Click(d, IDOK);
                      else if (how == 1) platform::user::Click(d, IDCANCEL);
                      else SendMessageW(d, WM_CLOSE, 0, 0);
                  }});
    platform::UiDriverScope scope(&driver);
    start = Clock::now();
    if (editor.DoModal() != (how == 0 ? IDOK : IDCANCEL)) std::exit(1);
    *close = Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 200;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const char* names[] = {"OK", "Cancel", "close box"};
    double last[4] = {0, 0, 0, 0};
    for (double s = 50; s <= largest + 0.5; s *= std::sqrt(2.0)) {
        const int side = static_cast<int>(std::lround(s));
        double now[4] = {0, 0, 0, 0};
        for (int how = 0; how < 3; ++how) Time(side, how, &now[0], &now[how + 1]);
        std::printf("%4d x %-4d open %7.3f s", side, side, now[0]);
        if (last[0] > 0) std::printf(" x%.1f", now[0] / last[0]);
        for (int how = 0; how < 3; ++how) {
            std::printf("   %s %7.3f s", names[how], now[how + 1]);
            if (last[how + 1] > 0) std::printf(" x%.1f", now[how + 1] / last[how + 1]);
        }
        std::printf("\n");
        for (int i = 0; i < 4; ++i) last[i] = now[i];
    }
    return 0;
}
