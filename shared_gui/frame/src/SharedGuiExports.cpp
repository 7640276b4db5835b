// The frame's exports: the logo, the configuration file's locations and the
// single-instance test.
#include "shared_gui/SharedGuiExports.h"

#include <mutex>
#include <string>
#include <vector>

#include "SharedGuiFrame_impl.h"
#include "foundation/MyString.h"
#include "platform/sync.h"
#include "shared_gui/SharedGuiCodes.h"
#include "shared_gui/SharedGuiFrame.h"
#include "xmlrpc/xrlConfiguration.h"

namespace {

// The text in which function32, function33 and function35 answer. Those
// three are called from one thread at a time, as their shared answer asks.
MyString& ConfigurationPathText() {
    static MyString text;
    return text;
}

// The mutex handles of the single-instance test, open until the library is
// unloaded, so that the names exist for the life of the process.
struct InstanceHandles {
    std::mutex lock;  // guards handles
    std::vector<HANDLE> handles;
    ~InstanceHandles() {
        for (HANDLE handle : handles) ::CloseHandle(handle);
    }
};

InstanceHandles& Instances() {
    static InstanceHandles instances;
    return instances;
}

enum class ConfigurationFile { User, Default, System };

const char* AnswerConfigurationPath(ConfigurationFile which) {
    MyString& text = ConfigurationPathText();
    text.Empty();
    std::unique_ptr<xrlConfiguration> configuration = LoadSharedGuiConfiguration();
    wxString path;
    switch (which) {
        case ConfigurationFile::User: configuration->GetUserFileName(&path); break;
        case ConfigurationFile::Default: configuration->GetDefaultFileName(&path); break;
        case ConfigurationFile::System: configuration->GetSystemFileName(&path); break;
    }
    text.AssignWide(path.wc_str());
    return text.ToUtf8();
}

}  // namespace

int32_t function30(const unsigned char* rgb, const unsigned char* alpha, int32_t width, int32_t height) {
    if (!rgb || width <= 0 || height <= 0) return kSharedGuiFalseCode;
    platform::Image logo;
    if (!logo.Create(width, height)) return kSharedGuiFalseCode;
    const size_t columns = static_cast<size_t>(width);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const size_t index = static_cast<size_t>(y) * columns + static_cast<size_t>(x);
            const unsigned char* pixel = rgb + index * 3;
            logo.SetPixel(x, y, RGB(pixel[0], pixel[1], pixel[2]), alpha ? alpha[index] : 255);
        }
    }
    ReplaceSharedGuiLogo(std::move(logo));
    return kSharedGuiTrueCode;
}

const char* function32() { return AnswerConfigurationPath(ConfigurationFile::User); }

const char* function33() { return AnswerConfigurationPath(ConfigurationFile::Default); }

const char* function35() { return AnswerConfigurationPath(ConfigurationFile::System); }

void function44(intptr_t, intptr_t, char* result, const unsigned char* const* nameReference) {
    auto answer = [result](char value) {
        if (!result) return;
        result[0] = value;
        result[1] = '\0';
    };
    if (!nameReference || !*nameReference) {
        answer('0');
        return;
    }
    // Each byte of the name becomes one character of the same value.
    std::wstring name;
    for (const unsigned char* c = *nameReference + 4; *c; ++c) name.push_back(static_cast<wchar_t>(*c));
    ::SetLastError(ERROR_SUCCESS);
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) {
        answer('0');
        return;
    }
    const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
    {
        InstanceHandles& instances = Instances();
        std::lock_guard<std::mutex> hold(instances.lock);
        instances.handles.push_back(mutex);
    }
    answer(existed ? '1' : '0');
}
