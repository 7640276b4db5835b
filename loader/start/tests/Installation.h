// An installed loader for the tests: the program (with links to the shared
// libraries it was built with), the host image and the stand-in engine in a
// "bin" folder of a temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "testing/TempDir.h"

namespace loader_test {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

// An installed loader: the program, the image and the engine in one folder,
// "bin" of the temporary folder or of the folder `under` in it.
struct Installation {
    TempDir dir;
    std::string bin;
    std::string record;

    explicit Installation(bool withImage = true, bool withEngine = true, const std::string& under = "") {
        const std::string binName = under.empty() ? std::string("bin") : under + "/bin";
        bin = dir.file(binName);
        fs::create_directories(bin);
        fs::copy_file(LOADER_PROGRAM, bin + "/veltra");
        // The program finds its shared libraries beside itself.
        const fs::path built = fs::path(LOADER_PROGRAM).parent_path();
        for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".so" && name.rfind("zurazo", 0) != 0)
                fs::create_symlink(entry.path(), bin + "/" + name);
        }
        if (withImage) dir.write(binName + "/veltra.im", "image");
        if (withEngine) fs::copy_file(LOADER_STUB_ENGINE, bin + "/zurazo.so");
        record = dir.file("record.txt");
    }

    // Runs the loader with these arguments (after the program), in `folder`
    // and with the configuration folder `home` when given; the result holds
    // its exit and error output.
    platform::ProcessResult Run(const std::vector<std::string>& arguments, const std::string& folder = "",
                                const std::string& home = "") const {
        platform::ProcessOptions options;
        options.arguments.push_back(bin + "/veltra");
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        options.environment = platform::Environment::OfThisProcess();
        options.environment->Set("LOADER_STUB_RECORD", record);
        if (!home.empty()) options.environment->Set("VELTRA_HOME", home);
        options.folder = folder;
        return platform::RunProcess(options, 60000);
    }

    // The engine's starts: one line each, split at tabs.
    std::vector<std::vector<std::string>> Starts() const {
        std::vector<std::vector<std::string>> starts;
        const std::string bytes = ReadFileBytes(record);
        size_t at = 0;
        while (at < bytes.size()) {
            size_t end = bytes.find('\n', at);
            if (end == std::string::npos) end = bytes.size();
            std::vector<std::string> fields;
            size_t field = at;
            for (int i = 0; i < 3; ++i) {
                size_t tab = bytes.find('\t', field);
                fields.push_back(bytes.substr(field, tab - field));
                field = tab + 1;
            }
            fields.push_back(bytes.substr(field, end - field));
            starts.push_back(fields);
            at = end + 1;
        }
        return starts;
    }
};

}  // namespace loader_test
