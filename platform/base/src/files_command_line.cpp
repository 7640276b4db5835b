// The process's command line: its arguments as the process was started, and
// the one-text form with quoting that SplitCommandLine reads back.
#include <mutex>

#include "platform/files.h"
#include "platform/text.h"

namespace platform {

namespace {

bool IsSpaceOrTab(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// One argument in the quoted form: quoted when empty or holding a blank or
// tab; every quote escaped, and the backslashes right before a quote (or
// before the closing quote) doubled. Only those four characters count, so
// the bytes of a narrow argument are quoted as its characters are.
template <class Text>
void AppendQuoted(Text* out, const Text& arg) {
    using Char = typename Text::value_type;
    const Char blank = ' ', tab = '\t', quoteChar = '"', backslash = '\\';
    bool quote = arg.empty() || arg.find(blank) != Text::npos || arg.find(tab) != Text::npos;
    if (quote) out->push_back(quoteChar);
    size_t backslashes = 0;
    for (Char c : arg) {
        if (c == backslash) {
            ++backslashes;
            continue;
        }
        if (c == quoteChar) {
            out->append(backslashes * 2 + 1, backslash);
        } else {
            out->append(backslashes, backslash);
        }
        backslashes = 0;
        out->push_back(c);
    }
    out->append(quote ? backslashes * 2 : backslashes, backslash);
    if (quote) out->push_back(quoteChar);
}

template <class Text>
Text QuoteArguments(const std::vector<Text>& arguments) {
    Text line;
    bool first = true;
    for (const Text& arg : arguments) {
        if (!first) line.push_back(' ');
        AppendQuoted(&line, arg);
        first = false;
    }
    return line;
}

} // namespace

std::vector<std::string> CommandLineArgumentBytes() {
    std::vector<std::string> args;
    std::string bytes;
    if (!ReadWholeFile("/proc/self/cmdline", &bytes)) return args;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string::npos) end = bytes.size();
        args.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

std::vector<std::wstring> CommandLineArguments() {
    std::vector<std::wstring> args;
    for (const std::string& bytes : CommandLineArgumentBytes()) args.push_back(FileNameToWide(bytes));
    return args;
}

std::vector<std::wstring> SplitCommandLine(std::wstring_view line) {
    std::vector<std::wstring> args;
    size_t i = 0;
    const size_t n = line.size();
    for (;;) {
        while (i < n && IsSpaceOrTab(line[i]))
            ++i;
        if (i >= n) break;
        std::wstring arg;
        bool quoted = false;
        while (i < n) {
            wchar_t c = line[i];
            if (c == L'\\') {
                size_t count = 0;
                while (i < n && line[i] == L'\\') {
                    ++count;
                    ++i;
                }
                if (i < n && line[i] == L'"') {
                    arg.append(count / 2, L'\\');
                    if (count % 2 == 1) {
                        arg.push_back(L'"');
                        ++i;
                    }
                    // An even count leaves the quote to act as a delimiter.
                } else {
                    arg.append(count, L'\\');
                }
                continue;
            }
            if (c == L'"') {
                if (quoted && i + 1 < n && line[i + 1] == L'"') {
                    arg.push_back(L'"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            if (!quoted && IsSpaceOrTab(c)) break;
            arg.push_back(c);
            ++i;
        }
        args.push_back(std::move(arg));
    }
    return args;
}

std::vector<std::wstring> SplitCommandWords(std::wstring_view command) {
    std::vector<std::wstring> words;
    size_t i = 0;
    const size_t n = command.size();
    for (;;) {
        while (i < n && IsSpaceOrTab(command[i]))
            ++i;
        if (i >= n) break;
        std::wstring word;
        bool quoted = false;
        for (; i < n; ++i) {
            const wchar_t c = command[i];
            if (c == L'"') {
                quoted = !quoted;
                continue;
            }
            if (!quoted && IsSpaceOrTab(c)) break;
            word.push_back(c);
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::wstring QuoteCommandLine(const std::vector<std::wstring>& arguments) { return QuoteArguments(arguments); }

std::string QuoteCommandLine(const std::vector<std::string>& arguments) { return QuoteArguments(arguments); }

} // namespace platform

LPWSTR GetCommandLineW() {
    // Built once; the text lives as long as the process.
    static std::wstring line;
    static std::once_flag once;
    std::call_once(once, [] { line = platform::QuoteCommandLine(platform::CommandLineArguments()); });
    return line.data();
}
