// Timing of templates for doubling n: a template of n lines, each naming two
// of n tokens, with n / 4 conditional blocks, through the token engine
// (conditional blocks and calls, then substitution) and through the code
// generator's preprocessor (conditional blocks, then keyword replacement).
// Prints the seconds of each and the growth from the previous n (about 2 is
// linear, 4 quadratic). Then a template of n lines each calling a replacement
// on one of n tokens, through the token engine's preprocessing. Last, blocks
// nested d deep (each with a line before and after its inner block, every
// fifth on a condition that fails and kept by its %ELSE%), through the code
// generator's preprocessor, for doubling d from 1000. Between them, 1000
// small texts, each with a block and a call, against n tokens, through the
// token engine one after the other, as a configuration run takes its files.
//
//   veltra-bench-templates [largest n] [largest d]   (defaults 32000, 16000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/TemplatePreprocessor.h"
#include "support/Zandor.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::wstring Name(const wchar_t* prefix, size_t i) { return prefix + std::to_wstring(i); }

// Line i names tokens i and 7i + 3; every fourth line opens a block on a
// condition that holds for every other block, with two lines in each branch.
std::wstring Template(size_t n) {
    std::wstring text;
    for (size_t i = 0; i < n; ++i) {
        if (i % 4 == 0) text += L"%IF% %" + Name(L"C", i / 4) + L"%\n";
        if (i % 4 == 2) text += L"%ELSE%\n";
        text += L"line " + std::to_wstring(i) + L": %" + Name(L"T", i) + L"% and %" + Name(L"T", (7 * i + 3) % n) +
                L"%;\n";
        if (i % 4 == 3 || i + 1 == n) text += L"%ENDIF%\n";
    }
    return text;
}

// Line i calls a replacement on token i.
std::wstring CallsTemplate(size_t n) {
    std::wstring text;
    for (size_t i = 0; i < n; ++i)
        text += L"line " + std::to_wstring(i) + L": %REPLACE(%" + Name(L"T", i) + L"%,\"a\",\"b\")%\n";
    return text;
}

// Blocks nested `depth` deep around one line, each block's inner block in its
// kept part (every fifth block's after its %ELSE%); and the text they give.
std::wstring NestedTemplate(size_t depth, std::wstring* resolved) {
    std::wstring text, opened, closed;
    for (size_t i = 0; i < depth; ++i) {
        const std::wstring open = L"open " + std::to_wstring(i) + L"\n";
        text += i % 5 == 4 ? L"%IF%%NO%\nnot " + std::to_wstring(i) + L"\n%ELSE%\n" + open : L"%IF%%YES%\n" + open;
        opened += open;
    }
    text += L"middle\n";
    for (size_t i = depth; i-- > 0;) {
        text += L"close " + std::to_wstring(i) + L"\n%ENDIF%\n";
        closed += L"close " + std::to_wstring(i) + L"\n";
    }
    *resolved = opened + L"middle\n" + closed;
    return text;
}

std::string Growth(double now, double last) {
    return last > 0 ? "x" + std::to_string(now / last).substr(0, 4) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    const size_t largest = argc > 1 ? (size_t)std::strtoul(argv[1], nullptr, 10) : 32000;
    double lastTokens = 0, lastGenerator = 0;
    std::printf("%8s %12s %7s %12s %7s\n", "n", "tokens", "growth", "generator", "growth");
    for (size_t n = 2000; n <= largest; n *= 2) {
        const std::wstring text = Template(n);
        MyDeepDeleteArray<keywordStruct*> keywords;
        Zandor zandor;
        for (size_t i = 0; i < n; ++i) {
            const std::wstring name = Name(L"T", i), value = L"value " + std::to_wstring(i);
            keywords.Add(new keywordStruct(name.c_str(), value.c_str()));
            zandor.SetToken(MyString(name.c_str()), MyString(value.c_str()));
        }
        for (size_t i = 0; i < n / 4 + 1; ++i) {
            const std::wstring name = Name(L"C", i), value = i % 2 ? L"false" : L"true";
            keywords.Add(new keywordStruct(name.c_str(), value.c_str()));
            zandor.SetToken(MyString(name.c_str()), MyString(value.c_str()));
        }

        auto start = Clock::now();
        MyString tokensText(text.c_str()), tokensOut;
        if (!zandor.PreparseConditionalTokens(tokensText) || !zandor.Substitute(tokensText, tokensOut)) return 1;
        const double tokens = Seconds(start);

        start = Clock::now();
        MyString generatorText(text.c_str()), generatorOut;
        if (!PreprocessText(generatorText, keywords)) return 1;
        ReplaceKeywords(generatorText, generatorOut, keywords, 0);
        const double generator = Seconds(start);

        // Both ways give the same text here: no token refers to another.
        if (std::wstring(tokensOut.GetString()) != generatorOut.GetString()) return 1;
        std::printf("%8zu %10.4f s %6s %10.4f s %6s\n", n, tokens,
                    lastTokens > 0 ? ("x" + std::to_string(tokens / lastTokens).substr(0, 4)).c_str() : "",
                    generator,
                    lastGenerator > 0 ? ("x" + std::to_string(generator / lastGenerator).substr(0, 4)).c_str() : "");
        lastTokens = tokens;
        lastGenerator = generator;
    }

    // Replacement calls: n lines each calling a replacement on one of n tokens,
    // through the token engine's preprocessing.
    std::printf("\n%8s %12s %7s\n", "n", "calls", "growth");
    double lastCalls = 0;
    for (size_t n = 2000; n <= largest; n *= 2) {
        Zandor zandor;
        for (size_t i = 0; i < n; ++i)
            zandor.SetToken(MyString(Name(L"T", i).c_str()), MyString((L"a value " + std::to_wstring(i)).c_str()));
        MyString text(CallsTemplate(n).c_str());
        const auto start = Clock::now();
        if (!zandor.PreparseConditionalTokens(text)) return 1;
        const double calls = Seconds(start);
        // Every call resolved: "a value i" became "b vblue i".
        if (std::wstring(text.GetString()).find(L"b vblue " + std::to_wstring(n - 1) + L"\n") == std::wstring::npos)
            return 1;
        std::printf("%8zu %10.4f s %6s\n", n, calls, Growth(calls, lastCalls).c_str());
        lastCalls = calls;
    }

    // Many small files against one table: m texts of a few lines, each with
    // a block and a replacement call, through the token engine as a
    // configuration run takes them, for doubling numbers of tokens n.
    const size_t files = 1000;
    std::printf("\n%8s %12s %7s   (%zu texts)\n", "n", "files", "growth", files);
    double lastFiles = 0;
    for (size_t n = 2000; n <= largest; n *= 2) {
        Zandor zandor;
        for (size_t i = 0; i < n; ++i)
            zandor.SetToken(MyString(Name(L"T", i).c_str()), MyString((L"a value " + std::to_wstring(i)).c_str()));
        const auto start = Clock::now();
        for (size_t f = 0; f < files; ++f) {
            const std::wstring name = Name(L"T", f % n);
            MyString text((L"%IF% %" + name + L"%\nkept %" + name + L"%\n%ENDIF%\n%REPLACE(%" + name +
                           L"%,\"a\",\"b\")%\n")
                              .c_str());
            MyString out;
            zandor.SetSystemToken(MyString(L"FILE_NAME"), MyString(Name(L"file", f).c_str()));
            if (!zandor.PreparseConditionalTokens(text) || !zandor.Substitute(text, out)) return 1;
            if (std::wstring(out.GetString()) !=
                L"kept a value " + std::to_wstring(f % n) + L"\nb vblue " + std::to_wstring(f % n) + L"\n")
                return 1;
        }
        const double seconds = Seconds(start);
        std::printf("%8zu %10.4f s %6s\n", n, seconds, Growth(seconds, lastFiles).c_str());
        lastFiles = seconds;
    }

    // Nested blocks through the code generator's preprocessor.
    const size_t deepest = argc > 2 ? (size_t)std::strtoul(argv[2], nullptr, 10) : 16000;
    std::printf("\n%8s %12s %7s\n", "depth", "nested", "growth");
    double lastNested = 0;
    MyDeepDeleteArray<keywordStruct*> flags;
    flags.Add(new keywordStruct(L"YES", L"1"));
    flags.Add(new keywordStruct(L"NO", L"0"));
    for (size_t d = 1000; d <= deepest; d *= 2) {
        std::wstring resolved;
        MyString text(NestedTemplate(d, &resolved).c_str());
        const auto start = Clock::now();
        if (!PreprocessText(text, flags)) return 1;
        const double nested = Seconds(start);
        // Every block resolved: the middle line with the kept lines around it.
        if (resolved != text.GetString()) return 1;
        std::printf("%8zu %10.4f s %6s\n", d, nested, Growth(nested, lastNested).c_str());
        lastNested = nested;
    }
    return 0;
}
