#include "testing/TestData.h"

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
            sections[current];
        } else {
            sections[current] += line + "\n";
        }
    }
    return sections;
}

}  // namespace testing_support
