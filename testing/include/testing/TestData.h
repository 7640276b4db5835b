// Fixture files of a test: they lie in the `data` folder beside the test's
// source file (`<area>/tests/data`).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// The path of `name` in the data folder beside `sourceFile` (pass __FILE__).
// A relative __FILE__ (the compiler cache compiles with paths relative to the
// build folder) is resolved against the build folder.
std::string TestDataFile(const char* sourceFile, const std::string& name);

// Reference values stored by a script beside the test data: lines of a name
// followed by numbers, gathered per name in file order. Empty when the file
// cannot be read.
using NamedRows = std::map<std::string, std::vector<std::vector<double>>>;
NamedRows ReadNamedRows(const std::string& path);

// Golden texts stored by a script beside the test data: sections, each a
// line "@@ <name>" followed by its text (its lines with their line feeds).
// Empty when the file cannot be read.
using TextSections = std::map<std::string, std::string>;
TextSections ReadTextSections(const std::string& path);

// Corpus files hold a text on one line: UnescapeLine reads \n, \r, \t and
// \\ back (a backslash before any other character stands for that character);
// PinnedText writes a text of up to 1500 characters so escaped, a longer one
// as "#" its length ":" and a hash of its characters in hexadecimal.
std::wstring UnescapeLine(const std::wstring& line);
std::wstring PinnedText(const std::wstring& text);

// Results of a corpus of cases pinned in a file: the results of case i
// (0 to cases - 1) are lines of text (the first one naming the case), compared in order with as
// many lines of the file, each case a test failure of its own. When the
// environment variable is set the file is written anew from the results
// instead.
void CheckPinnedResults(const std::string& path, const char* rewriteVariable, size_t cases,
                        const std::function<std::string(size_t)>& results);

}  // namespace testing_support
