/*
 * Creates the folders and sets the environment on the first PrivateHome() call, which
 * WriteInputFile also goes through. Code that reads those variables must therefore run after that
 * call.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz_support {

namespace {

std::string MakeHome() {
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/veltra-fuzz.XXXXXX";
    // mkdtemp writes the final name over the X characters, so tmpl holds the real path afterwards.
    if (!mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    std::filesystem::create_directories(tmpl + "/config");
    std::filesystem::create_directories(tmpl + "/runtime");
    std::filesystem::create_directories(tmpl + "/input");
    setenv("VELTRA_HOME", (tmpl + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (tmpl + "/runtime").c_str(), 1);
    return tmpl;
}

struct Home {
    std::string path = MakeHome();
    ~Home() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which would end the process from a
        // destructor.
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::string& PrivateHome() {
    static Home home;
    return home.path;
}

std::string WriteInputFile(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = PrivateHome() + "/input/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so the check below also catches late write errors.
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

}  // namespace fuzz_support
