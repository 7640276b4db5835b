// Fixture files of a test: they lie in the `data` folder beside the test's
// source file (`<area>/tests/data`).
#pragma once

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

}  // namespace testing_support
