// Motor database files: read as plain text and as the enciphered form, then
// composed, saved and read again; the enciphered form of any text deciphers
// to that text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "torvane/MotorDatabaseCipher.h"
#include "torvane/MyMotorManagement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Rejected records show a message box each; the fuzzer answers them.
    platform::SetMessageBoxHook([](HWND, const std::wstring&, const std::wstring&, UINT) { return IDOK; });
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"motors.csv", "motors.cse"}) {
        const std::wstring path = platform::Utf8ToWide(fuzz_support::WriteInputFile(name, data, size));
        MyMotorManagement database;
        if (!database.Load(path.c_str())) continue;
        MyArray<MyString*> names, descriptions;
        database.GetSearchColumns(names, descriptions);
        MyString key(L"Motor1");
        database.FindMotorByKey(key);
        database.AddNewMotor(nullptr);
        const std::wstring saved = platform::Utf8ToWide(fuzz_support::PrivateHome() + "/saved.csv");
        if (!database.SaveText(saved.c_str())) std::abort();
        MyMotorManagement again;
        if (!again.Load(saved.c_str())) std::abort();
        names.RemoveAll();
        descriptions.RemoveAll();
    }
    const std::wstring key = L"fuzz key";
    std::string text;
    if (!torvane::DecipherMotorDatabase(torvane::EncipherMotorDatabase(bytes, key), key, &text) || text != bytes)
        std::abort();
    return 0;
}
