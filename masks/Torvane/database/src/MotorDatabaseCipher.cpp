// The enciphered form of motor database files.

#include "torvane/MotorDatabaseCipher.h"

#include <cstdint>

#include "platform/text.h"
#include "torvane/TorvaneProfile.h"

namespace torvane {
namespace {

constexpr std::string_view kCipherMark = "VMDB-CSE1\n";
constexpr size_t kCheckBytes = 4;
constexpr const wchar_t* kDefaultDatabaseKey = L"Veltra Servo Motor Editor";

uint32_t Fnv1a32(uint32_t hash, std::string_view bytes) {
    for (unsigned char b : bytes) {
        hash ^= b;
        hash *= 16777619u;
    }
    return hash;
}

uint32_t CheckWord(const std::string& key, std::string_view text) {
    uint32_t hash = Fnv1a32(2166136261u, key);
    hash = Fnv1a32(hash, std::string_view("\0", 1));
    return Fnv1a32(hash, text);
}

// The key stream: xorshift64* seeded by the key's 64-bit FNV-1a hash.
class KeyStream {
public:
    explicit KeyStream(const std::string& key) {
        uint64_t hash = 14695981039346656037ull;
        for (unsigned char b : key) {
            hash ^= b;
            hash *= 1099511628211ull;
        }
        state = hash ? hash : 0x9E3779B97F4A7C15ull;
    }
    unsigned char Next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return static_cast<unsigned char>((state * 0x2545F4914F6CDD1Dull) >> 56);
    }

private:
    uint64_t state;
};

std::string Transform(std::string_view bytes, const std::string& key) {
    KeyStream stream(key);
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ stream.Next());
    return out;
}

}  // namespace

std::wstring MotorDatabaseKey() {
    return TorvaneProfile().GetProfileString(L"tools\\servo motor", L"DatabaseKey", kDefaultDatabaseKey);
}

std::string EncipherMotorDatabase(std::string_view text, const std::wstring& key) {
    const std::string keyBytes = platform::WideToUtf8(key);
    const uint32_t check = CheckWord(keyBytes, text);
    std::string out(kCipherMark);
    for (size_t i = 0; i < kCheckBytes; ++i) out += static_cast<char>((check >> (8 * i)) & 0xFF);
    out += Transform(text, keyBytes);
    return out;
}

bool DecipherMotorDatabase(std::string_view bytes, const std::wstring& key, std::string* text) {
    if (bytes.size() < kCipherMark.size() + kCheckBytes || bytes.substr(0, kCipherMark.size()) != kCipherMark)
        return false;
    uint32_t stored = 0;
    for (size_t i = 0; i < kCheckBytes; ++i)
        stored |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[kCipherMark.size() + i])) << (8 * i);
    const std::string keyBytes = platform::WideToUtf8(key);
    std::string plain = Transform(bytes.substr(kCipherMark.size() + kCheckBytes), keyBytes);
    if (CheckWord(keyBytes, plain) != stored) return false;
    *text = std::move(plain);
    return true;
}

}  // namespace torvane
