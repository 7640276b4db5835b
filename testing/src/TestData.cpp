/*
 * Locates and reads the data files of tests and compares computed results with pinned ones. The
 * two file readers do not report a file that fails to open; they return an empty map. PinnedText
 * puts a text on one line and UnescapeLine undoes its escapes, while CheckPinnedResults either
 * rewrites the pinned file or compares with it case by case.
 */
#include "testing/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

std::string TestDataFile(const char* sourceFile, const std::string& name) {
    std::filesystem::path source(sourceFile);
    if (source.is_relative()) source = std::filesystem::path(VELTRA_BUILD_ROOT) / source;
    return (source.parent_path() / "data" / name).lexically_normal().string();
}

NamedRows ReadNamedRows(const std::string& path) {
    std::ifstream in(path);
    NamedRows rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        std::vector<double> values;
        // Stops at the first word that is not a number. The lines "v 1 2" and "v 3" give v the
        // rows {1, 2} and {3}.
        for (double v; words >> v;) values.push_back(v);
        if (!name.empty()) rows[name].push_back(values);
    }
    return rows;
}

TextSections ReadTextSections(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    TextSections sections;
    std::string line, current;
    while (std::getline(in, line)) {
        if (line.rfind("@@ ", 0) == 0) {
            current = line.substr(3);
            // Enters the section even when no line follows it. Lines before the first heading go
            // under the empty name.
            sections[current];
        } else {
            sections[current] += line + "\n";
        }
    }
    return sections;
}

std::wstring UnescapeLine(const std::wstring& s) {
    std::wstring out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (s[i] != L'\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const wchar_t c = s[++i];
        out += c == L'n' ? L'\n' : c == L'r' ? L'\r' : c == L't' ? L'\t' : c;
    }
    return out;
}

std::wstring PinnedText(const std::wstring& text) {
    // A longer text is pinned as its length and hash only, so UnescapeLine cannot bring it back.
    if (text.size() > 1500) {
        uint64_t hash = 1469598103934665603ull;
        for (wchar_t c : text)
            hash = (hash ^ (uint64_t)(uint32_t)c) * 1099511628211ull;
        std::wostringstream line;
        line << L"#" << text.size() << L':' << std::hex << hash;
        return line.str();
    }
    std::wstring escaped;
    for (wchar_t c : text)
        escaped += c == L'\\' ? L"\\\\" : c == L'\n' ? L"\\n" : c == L'\r' ? L"\\r" : c == L'\t' ? L"\\t" : std::wstring(1, c);
    return escaped;
}

void CheckPinnedResults(const std::string& path, const char* rewriteVariable, size_t cases,
                        const std::function<std::string(size_t)>& results) {
    if (std::getenv(rewriteVariable)) {
        std::ofstream file(path, std::ios::binary);
        for (size_t i = 0; i < cases; ++i)
            file << results(i);
        ASSERT_TRUE(file.good()) << path;
        return;
    }
    std::ifstream expected(path, std::ios::binary);
    ASSERT_TRUE(expected.is_open()) << path;
    std::string want, line;
    for (size_t i = 0; i < cases; ++i) {
        const std::string r = results(i);
        want.clear();
        // Takes as many pinned lines as the result has newlines, so a result must end in one:
        // "a\nb" takes a single line and cannot match. A case that gains a line also shifts the
        // cases after it.
        const size_t lines = (size_t)std::count(r.begin(), r.end(), '\n');
        for (size_t i = 0; i < lines && std::getline(expected, line); ++i)
            want += line + "\n";
        EXPECT_EQ(r, want) << r.substr(0, r.find('\n'));
    }
    EXPECT_FALSE(std::getline(expected, line)) << "more results pinned than cases";
}

}  // namespace testing_support
