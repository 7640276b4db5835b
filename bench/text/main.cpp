// The text timing program: operations that measure a MyString once per
// call, repeated over a text of n characters, for doubling n. Each would
// cost the square of n if every call measured the whole text.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/MyString.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 800000;
    std::printf("%9s %10s %10s %10s %10s\n", "n", "lines", "words", "chars", "append");
    double previous[4] = {0, 0, 0, 0};
    for (int n = 100000; n <= largest; n *= 2) {
        // Lines of ten characters, words of five.
        std::wstring base;
        for (int i = 0; i < n; ++i) base += i % 10 == 9 ? L'\n' : i % 5 == 4 ? L' ' : wchar_t(L'a' + i % 7);
        const MyString text(base.c_str());
        long check = 0;
        double seconds[4];

        // The lines through FindCharFrom and Mid.
        auto start = std::chrono::steady_clock::now();
        MyString line;
        for (int p = 0, q; (q = text.FindCharFrom(L'\n', p)) >= 0; p = q + 1) {
            text.Mid(p, q - p, line);
            check += line.GetLength();
        }
        seconds[0] = Seconds(start);

        // The words through FindFrom.
        start = std::chrono::steady_clock::now();
        for (int p = 0; (p = text.FindFrom(L" ", p)) >= 0; ++p)
            ++check;
        seconds[1] = Seconds(start);

        // Every character through GetAt, bounded by GetLength.
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < text.GetLength(); ++i)
            check += text.GetAt(i) == L'\n';
        seconds[2] = Seconds(start);

        // A text built character by character, testing for emptiness.
        start = std::chrono::steady_clock::now();
        MyString built;
        for (int i = 0; i < n; ++i) {
            if (!built.IsEmpty() && i % 10 == 0) built.AppendChar(L',');
            built.AppendChar(L'x');
        }
        seconds[3] = Seconds(start);
        check += built.GetLength();

        std::printf("%9d", n);
        for (int k = 0; k < 4; ++k) {
            if (previous[k] > 0)
                std::printf(" %7.4f x%.1f", seconds[k], seconds[k] / previous[k]);
            else
                std::printf(" %10.4f", seconds[k]);
            previous[k] = seconds[k];
        }
        std::printf("   (%ld)\n", check);
    }
    return 0;
}
