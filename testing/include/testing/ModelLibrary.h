// A model run-time library loaded by path from the test program's folder,
// as the engine loads it, and its model functions called by name with
// arrays of their exact sizes (so that the sanitizer build sees any access
// past them). Header only: the test program links foundation and platform.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "platform/modules.h"

namespace testing_support {

class ModelLibrary {
public:
    using ModelFunction = int (*)(double*, int, double*, int, int);

    // The answer of one call: its result and the outputs after it.
    struct Answer {
        int result = 1;
        std::vector<double> out;
    };

    explicit ModelLibrary(const wchar_t* fileName) {
        MyString folder;
        GetExecutableDirectory(folder);
        module = LoadLibraryW((std::wstring(folder.GetString()) + L"/" + fileName).c_str());
    }
    ~ModelLibrary() {
        if (module) FreeLibrary(module);
    }
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

    bool Loaded() const { return module != nullptr; }
    void* Entry(const char* name) const { return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr; }
    // An entry point without arguments (Initialize, Terminate, ...).
    int CallPlain(const char* name) const {
        auto f = reinterpret_cast<int (*)()>(Entry(name));
        EXPECT_NE(f, nullptr) << name;
        return f ? f() : 1;
    }
    // The model function with exactly these inputs and nOut outputs, every
    // output `untouched` before the call.
    Answer Call(const char* name, const std::vector<double>& in, int nOut = 0, int major = 1,
                double untouched = -7) const {
        Answer a{1, std::vector<double>(nOut, untouched)};
        auto f = reinterpret_cast<ModelFunction>(Entry(name));
        EXPECT_NE(f, nullptr) << name;
        if (!f) return a;
        std::unique_ptr<double[]> input(in.empty() ? nullptr : new double[in.size()]);
        std::copy(in.begin(), in.end(), input.get());
        std::unique_ptr<double[]> output(nOut > 0 ? new double[nOut] : nullptr);
        std::copy(a.out.begin(), a.out.end(), output.get());
        a.result = f(input.get(), int(in.size()), output.get(), nOut, major);
        std::copy(output.get(), output.get() + nOut, a.out.begin());
        return a;
    }
    int Result(const char* name, const std::vector<double>& in, int nOut = 0, int major = 1) const {
        return Call(name, in, nOut, major).result;
    }

private:
    HMODULE module = nullptr;
};

} // namespace testing_support
