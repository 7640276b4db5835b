// The MATLAB bridge binding: the year search, the entry points by name,
// start counting and the transfers with their failure texts.

#include "engine/MatlabConnection.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "platform/lasterror.h"
#include "platform/modules.h"
#include "platform/text.h"

namespace {

constexpr int kCandidateYears[] = {2015, 2014, 2010};

std::atomic<int (*)()> g_readVersion{nullptr};
std::atomic<void (*)(int)> g_writeVersion{nullptr};

std::mutex& BridgeFolderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::wstring& BridgeFolder() {
    static std::wstring folder;
    return folder;
}

int ReadRememberedYear() {
    int (*read)() = g_readVersion.load();
    return read ? read() : 0;
}

void WriteRememberedYear(int year) {
    if (void (*write)(int) = g_writeVersion.load()) write(year);
}

// The bridge's truth result: true for 1, false for 0; -1 broke off.
bool Succeeded(int result) {
    if (result == -1) throw MatlabBrokeOff();
    return result == 1;
}

}  // namespace

void MatlabConnection::SetVersionSetting(int (*read)(), void (*write)(int year)) {
    g_readVersion.store(read);
    g_writeVersion.store(write);
}

void MatlabConnection::SetBridgeFolder(const wchar_t* folder) {
    std::lock_guard<std::mutex> hold(BridgeFolderMutex());
    BridgeFolder() = folder ? folder : L"";
}

MatlabConnection::~MatlabConnection() {
    if (module) ::FreeLibrary(module);
}

void MatlabConnection::Unbind() {
    if (module) ::FreeLibrary(module);
    module = nullptr;
    startMatlab = nullptr;
    sendMatrixToMatlab = nullptr;
    getMatrixFromMatlab = nullptr;
    getRowsColumnsFromMatlab = nullptr;
    sendABCDToMatlab = nullptr;
    getABCDFromMatlab = nullptr;
    execute = nullptr;
    request = nullptr;
    getLastMatlabError = nullptr;
    stopMatlab = nullptr;
}

bool MatlabConnection::TryYear(int year, MyString& loadFailure) {
    if (!module) {
        std::wstring name = L"Orbic" + std::to_wstring(year) + L".so";
        std::wstring path;
        {
            std::lock_guard<std::mutex> hold(BridgeFolderMutex());
            path = BridgeFolder().empty() ? name : BridgeFolder() + L"/" + name;
        }
        HMODULE loaded = ::LoadLibraryW(path.c_str());
        if (!loaded) {
            const DWORD code = ::GetLastError();
            std::wstring text = name + L" failed with error " + std::to_wstring(code) + L": " +
                                platform::Utf8ToWide(platform::LastModuleError());
            if (text.size() > 1024) text.resize(1024);
            loadFailure.AssignWide(text.c_str());
            SetError(text.c_str());
            return false;
        }
        module = loaded;
        auto bind = [&](auto& slot, const char* entry) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(GetProcAddressUnderscored(module, entry));
        };
        bind(startMatlab, "StartMatlab");
        if (!startMatlab) {
            Unbind();
            SetError(L"Function \"StartMatlab\" not found");
            return false;
        }
        bind(sendMatrixToMatlab, "SendMatrixToMatlab");
        bind(getMatrixFromMatlab, "GetMatrixFromMatlab");
        bind(getRowsColumnsFromMatlab, "GetRowsColumnsFromMatlab");
        bind(sendABCDToMatlab, "SendABCDToMatlab");
        bind(getABCDFromMatlab, "GetABCDFromMatlab");
        bind(request, "Request");
        bind(execute, "Execute");
        bind(getLastMatlabError, "GetLastMatlabError");
        bind(stopMatlab, "StopMatlab");
        referenceCount = 0;
    }
    int started = 0;
    try {
        started = startMatlab("");
    } catch (...) {
        started = 0;  // counts as a failed start
    }
    if (started == 1) {
        ++referenceCount;
        return true;
    }
    Unbind();
    SetError(L"Function \"StartMatlab()\" returned FALSE.");
    return false;
}

bool MatlabConnection::Start(MyString& loadErrors) {
    const int remembered = ReadRememberedYear();
    std::vector<std::wstring> failures;
    MyString failure;
    auto attempt = [&](int year) {
        failure.AssignWide(L"");
        if (TryYear(year, failure)) return true;
        if (!failure.IsEmpty()) failures.emplace_back(failure.Text());
        return false;
    };
    if (remembered > 0 && attempt(remembered)) return true;
    for (int year : kCandidateYears) {
        if (year == remembered) continue;
        if (attempt(year)) {
            WriteRememberedYear(year);
            return true;
        }
    }
    if (!failures.empty()) {
        std::wstring lines;
        for (const std::wstring& line : failures) lines += (lines.empty() ? L"" : L"\n") + line;
        loadErrors.AssignWide(lines.c_str());
    }
    WriteRememberedYear(0);
    return false;
}

bool MatlabConnection::Release() {
    if (!module) return false;
    if (--referenceCount != 0) return true;
    if (stopMatlab) {
        try {
            stopMatlab();
        } catch (...) {
            // The bridge goes all the same.
        }
    }
    Unbind();
    return true;
}

void MatlabConnection::SetBridgeError(const wchar_t* fallback) {
    const char* text = getLastMatlabError ? getLastMatlabError() : nullptr;
    if (text) {
        const std::wstring message = L"MatlabConnection: " + platform::Utf8ToWide(text);
        SetError(message.c_str());
    } else {
        SetError(fallback);
    }
}

int MatlabConnection::SendMatrix(const char* name, const double* values, int rows, int cols) {
    if (!sendMatrixToMatlab) return 0;
    if (Succeeded(sendMatrixToMatlab(name, values, rows, cols))) return 1;
    // The bridge's text alone here.
    const char* text = getLastMatlabError ? getLastMatlabError() : nullptr;
    if (text)
        SetError(platform::Utf8ToWide(text).c_str());
    else
        SetError(L"MatlabConnection: Error sending matrix to matlab");
    return 0;
}

int MatlabConnection::GetRowsColumns(const char* name, int* rows, int* cols) {
    return Transfer(getRowsColumnsFromMatlab, L"MatlabConnection: Error retrieving matrix dimensions", name, rows, cols);
}

int MatlabConnection::GetMatrix(const char* name, double* values, int capacity, int* rows, int* cols,
                                int elementIndex) {
    if (!getRowsColumnsFromMatlab || !getMatrixFromMatlab || !rows || !cols) {
        SetError(kNoFunctionsText);
        return 0;
    }
    int matlabRows = 0, matlabCols = 0;
    if (!Succeeded(getRowsColumnsFromMatlab(name, &matlabRows, &matlabCols))) {
        SetBridgeError(L"MatlabConnection: Error retrieving matrix dimensions");
        return 0;
    }
    int offset = 0;
    const bool otherSize = matlabRows != *rows || matlabCols != *cols;
    if (otherSize && elementIndex >= 0 && matlabRows == 1 && matlabCols == 1) offset = elementIndex;
    // The bridge gets the room that is left after the offset, and an element
    // beyond the buffer is refused rather than written past it.
    if (offset >= capacity) {
        SetError(L"MatlabConnection: Error getting matrix values");
        return 0;
    }
    if (Succeeded(getMatrixFromMatlab(name, values + offset, capacity - offset, rows, cols))) return 1;
    SetBridgeError(L"MatlabConnection: Error getting matrix values");
    return 0;
}

int MatlabConnection::SendABCD(const char* name, const double* A, const double* B, const double* C, const double* D,
                               int rows, int cols) {
    return Transfer(sendABCDToMatlab, L"MatlabConnection: Error sending ABCD values", name, A, B, C, D, rows, cols);
}

int MatlabConnection::GetABCD(const char* name, double* A, double* B, double* C, double* D, int* rows, int* cols) {
    return Transfer(getABCDFromMatlab, L"MatlabConnection: Error getting ABCD values", name, A, B, C, D, rows, cols);
}

int MatlabConnection::Execute(const char* command) {
    return Transfer(execute, L"MatlabConnection: Error in Matlab Execute", command);
}

const char* MatlabConnection::Request(const char* command) {
    if (!request) {
        SetError(kNoFunctionsText);
        return nullptr;
    }
    const char* answer = request(command);
    if (!answer) SetBridgeError(L"MatlabConnection: Error in MatlabRequest");
    return answer;
}
