// The registry's key tree and the files that keep it, one per root.
//
// File format (UTF-8 text; lines end in LF, CR LF is read as well):
//
//   veltra-registry 1
//   []
//   [Software]
//   [Software\Veltra]
//   [Software\Veltra\version 4.6\tools\general]
//   language=sz:EN
//   StartupInfo=dword:1
//   =sz:the key's default value
//   Logo=binary:89504e47
//   Other=hex(11):0100000000000000
//
// - The first line is the header "veltra-registry 1".
// - "[path]" starts a key: the key's names from the root, joined by '\'; "[]"
//   is the root itself. Every key has its line (also a key without values),
//   parents before children, sub-keys in their enumeration order. Missing
//   parents of a key are created when read.
// - "name=type:data" is a value of the key above it; values are listed in
//   their order. An empty name is the key's default value.
// - Key names, value names and string data are escaped: the bytes below
//   0x20, 0x7F and the characters % = [ ] \ are written as '%' and two hex
//   digits; every other byte (non-ASCII UTF-8 too) is written as it is. So a
//   raw '=' ends a value's name and a raw '\' separates key names.
// - Types: "sz" (REG_SZ) and "expand_sz" (REG_EXPAND_SZ) hold the escaped
//   text without its terminator; "dword" (REG_DWORD) a decimal number from 0
//   to 4294967295; "binary" (REG_BINARY) the bytes as pairs of lower-case hex
//   digits; "hex(N)" a value of any other type number N, its bytes as hex.
// - Empty lines are ignored. Anything else (a bad escape, text that is not
//   UTF-8, an unknown type, a value before the first key, a value name twice
//   in one key) makes the file damaged: it is logged, renamed to
//   "<file>.bad" (or ".bad-2", ...) so nothing is lost, and the root starts
//   empty.
//
// Every call reads the file; its text is parsed again only when its bytes
// changed. Every change takes the root's lock file, reads the file, changes
// the tree and writes the file atomically (temporary file and rename), so a
// reader sees either the old or the new file and no update is lost.
#include "registry_store.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <cwctype>
#include <sys/stat.h>
#include <unistd.h>

#include "format_impl.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"

namespace platform::registry {

namespace {

const char kHeader[] = "veltra-registry 1";

bool NeedsEscape(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '%' || c == '=' || c == '[' || c == ']' || c == '\\';
}

// A byte a file name keeps (FileNameToWide's U+DC80-U+DCFF).
bool IsKeptByte(wchar_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// The text as UTF-8 with the special bytes escaped; a byte a file name that
// is no UTF-8 keeps is escaped too, so the file stays UTF-8 and the name
// reads back as it was.
void AppendEscaped(std::string* out, std::wstring_view text) {
    static const char hex[] = "0123456789ABCDEF";
    auto escape = [&](unsigned char c) {
        out->push_back('%');
        out->push_back(hex[c >> 4]);
        out->push_back(hex[c & 15]);
    };
    while (!text.empty()) {
        size_t run = 0;
        while (run < text.size() && !IsKeptByte(text[run]))
            ++run;
        for (unsigned char c : WideToUtf8(text.substr(0, run))) {
            if (NeedsEscape(c)) {
                escape(c);
            } else {
                out->push_back(static_cast<char>(c));
            }
        }
        if (run < text.size()) {
            escape(static_cast<unsigned char>(text[run] - 0xDC00));
            ++run;
        }
        text.remove_prefix(run);
    }
}

// The text of an escaped field: the unescaped parts are UTF-8; an escaped
// byte above 0x7F is one a file name kept.
bool Unescape(std::string_view text, std::wstring* out, std::string* error) {
    out->clear();
    std::string bytes;
    auto flush = [&]() {
        const std::wstring wide = Utf8ToWide(bytes);
        if (WideToUtf8(wide) != bytes) return false;
        out->append(wide);
        bytes.clear();
        return true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            int hi = i + 2 < text.size() ? detail::HexDigit(text[i + 1]) : -1;
            int lo = i + 2 < text.size() ? detail::HexDigit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                *error = "bad escape";
                return false;
            }
            const int byte = hi * 16 + lo;
            i += 2;
            if (byte < 0x80) {
                bytes.push_back(static_cast<char>(byte));
                continue;
            }
            if (!flush()) break;
            out->push_back(static_cast<wchar_t>(0xDC00 + byte));
        } else if (NeedsEscape(static_cast<unsigned char>(c))) {
            *error = "unescaped character";
            return false;
        } else {
            bytes.push_back(c);
        }
    }
    if (!flush()) {
        *error = "text that is not UTF-8";
        return false;
    }
    return true;
}

void AppendHex(std::string* out, std::string_view bytes) {
    static const char hex[] = "0123456789abcdef";
    for (unsigned char c : bytes) {
        out->push_back(hex[c >> 4]);
        out->push_back(hex[c & 15]);
    }
}

bool ParseHex(std::string_view text, std::string* out) {
    if (text.size() % 2) return false;
    out->clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = detail::HexDigit(text[i]), lo = detail::HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out->push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

// A decimal number within [0, max] and nothing else.
bool ParseUnsigned(std::string_view text, uint64_t max, uint64_t* out) {
    if (text.empty() || text.size() > 20) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        if (v > (max - static_cast<uint64_t>(c - '0')) / 10) return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    *out = v;
    return true;
}

void SerializeKey(const Key& key, const std::string& path, std::string* out) {
    out->append("[").append(path).append("]\n");
    for (const Value& v : key.values) {
        AppendEscaped(out, v.name);
        out->push_back('=');
        switch (v.type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            out->append(v.type == REG_SZ ? "sz:" : "expand_sz:");
            AppendEscaped(out, StringValueText(v.data));
            break;
        case REG_DWORD: {
            DWORD d = 0;
            std::memcpy(&d, v.data.data(), sizeof d);
            out->append("dword:").append(std::to_string(d));
            break;
        }
        case REG_BINARY:
            out->append("binary:");
            AppendHex(out, v.data);
            break;
        default:
            out->append("hex(").append(std::to_string(v.type)).append("):");
            AppendHex(out, v.data);
            break;
        }
        out->push_back('\n');
    }
    for (const auto& [folded, sub] : key.subkeys) {
        std::string subPath = path;
        if (!subPath.empty()) subPath.push_back('\\');
        AppendEscaped(&subPath, sub->name);
        SerializeKey(*sub, subPath, out);
    }
}

// Reads one "name=type:data" line into *value.
bool ParseValue(std::string_view line, Value* value, std::string* error) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        *error = "a line that is neither a key nor a value";
        return false;
    }
    if (!Unescape(line.substr(0, eq), &value->name, error)) return false;
    std::string_view rest = line.substr(eq + 1);
    size_t colon = rest.find(':');
    if (colon == std::string_view::npos) {
        *error = "a value without a type";
        return false;
    }
    std::string_view type = rest.substr(0, colon), data = rest.substr(colon + 1);
    if (type == "sz" || type == "expand_sz") {
        value->type = type == "sz" ? REG_SZ : REG_EXPAND_SZ;
        std::wstring text;
        if (!Unescape(data, &text, error)) return false;
        value->data = StringValueBytes(text);
        return true;
    }
    if (type == "dword") {
        uint64_t v = 0;
        if (!ParseUnsigned(data, 0xFFFFFFFFu, &v)) {
            *error = "a bad dword value";
            return false;
        }
        DWORD d = static_cast<DWORD>(v);
        value->type = REG_DWORD;
        value->data.assign(reinterpret_cast<const char*>(&d), sizeof d);
        return true;
    }
    if (type == "binary") {
        value->type = REG_BINARY;
    } else if (type.size() > 5 && type.substr(0, 4) == "hex(" && type.back() == ')') {
        uint64_t v = 0;
        if (!ParseUnsigned(type.substr(4, type.size() - 5), 0xFFFFFFFFu, &v)) {
            *error = "a bad type number";
            return false;
        }
        value->type = static_cast<DWORD>(v);
    } else {
        *error = "an unknown value type";
        return false;
    }
    if (!ParseHex(data, &value->data)) {
        *error = "bad hex data";
        return false;
    }
    return true;
}

} // namespace

std::wstring FoldName(std::wstring_view name) {
    return platform::FoldCase(name);
}

std::string StringValueBytes(std::wstring_view text) {
    std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    bytes.append(sizeof(wchar_t), '\0');
    return bytes;
}

std::wstring StringValueText(std::string_view bytes) {
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    size_t nul = text.find(L'\0');
    if (nul != std::wstring::npos) text.resize(nul);
    return text;
}

Key* Key::FindSubkey(std::wstring_view name) const {
    auto it = subkeys.find(FoldName(name));
    return it == subkeys.end() ? nullptr : it->second.get();
}

Key* Key::AddSubkey(std::wstring_view name) {
    auto key = std::make_unique<Key>();
    key->name = std::wstring(name);
    Key* raw = key.get();
    subkeys[FoldName(name)] = std::move(key);
    return raw;
}

bool Key::RemoveSubkey(std::wstring_view name) {
    return subkeys.erase(FoldName(name)) > 0;
}

const Value* Key::FindValue(std::wstring_view name) const {
    std::wstring folded = FoldName(name);
    for (const Value& v : values)
        if (FoldName(v.name) == folded) return &v;
    return nullptr;
}

Value* Key::FindValue(std::wstring_view name) {
    return const_cast<Value*>(static_cast<const Key*>(this)->FindValue(name));
}

bool Key::RemoveValue(std::wstring_view name) {
    std::wstring folded = FoldName(name);
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (FoldName(it->name) == folded) {
            values.erase(it);
            return true;
        }
    }
    return false;
}

Key* FindKey(const Key& root, const std::vector<std::wstring>& path) {
    Key* key = const_cast<Key*>(&root);
    for (const std::wstring& name : path) {
        key = key->FindSubkey(name);
        if (!key) return nullptr;
    }
    return key;
}

std::string SerializeTree(const Key& root) {
    std::string out = kHeader;
    out.push_back('\n');
    SerializeKey(root, std::string(), &out);
    return out;
}

bool ParseTree(std::string_view text, Key* root, std::string* error) {
    Key* current = nullptr;
    size_t lineNumber = 0;
    size_t pos = 0;
    auto fail = [&](const std::string& what) {
        *error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNumber == 1) {
            if (line != kHeader)
                return fail("not a registry file (the first line is not \"" + std::string(kHeader) + "\")");
            continue;
        }
        if (line.empty()) continue;
        std::string why;
        if (line.front() == '[') {
            if (line.back() != ']') return fail("a key line without its closing bracket");
            std::string_view path = line.substr(1, line.size() - 2);
            current = root;
            size_t start = 0;
            while (!path.empty() && start <= path.size()) {
                size_t sep = path.find('\\', start);
                if (sep == std::string_view::npos) sep = path.size();
                std::wstring name;
                if (!Unescape(path.substr(start, sep - start), &name, &why))
                    return fail(why + " in a key name");
                if (name.empty()) return fail("an empty key name");
                Key* sub = current->FindSubkey(name);
                current = sub ? sub : current->AddSubkey(name);
                start = sep + 1;
            }
            continue;
        }
        if (!current) return fail("a value before the first key");
        Value value;
        if (!ParseValue(line, &value, &why)) return fail(why);
        if (current->FindValue(value.name)) return fail("a value name given twice in one key");
        current->values.push_back(std::move(value));
    }
    if (lineNumber == 0) {
        *error = "an empty file";
        return false;
    }
    return true;
}

std::string Store::FilePath() const {
    return ConfigurationFolder() + "/" + baseName_ + ".txt";
}

std::string Store::LockPath() const {
    return ConfigurationFolder() + "/" + baseName_ + ".lock";
}

bool Store::SetAsideLocked(const std::string& path, const std::string& why) {
    std::string target = path + ".bad";
    struct stat st {};
    for (int n = 2; lstat(target.c_str(), &st) == 0 && n < 1000; ++n)
        target = path + ".bad-" + std::to_string(n);
    if (lstat(target.c_str(), &st) == 0 || rename(path.c_str(), target.c_str()) != 0) {
        Log(LogLevel::Error, "registry: the file " + path + " is damaged (" + why +
                                 ") and cannot be moved aside (" + std::strerror(errno) +
                                 "); its keys are unavailable");
        return false;
    }
    Log(LogLevel::Error, "registry: the file " + path + " is damaged (" + why + "); it was kept as " +
                             target + " and the registry starts empty");
    return true;
}

LONG Store::LoadLocked(const std::string& path, bool haveFileLock) {
    std::string bytes;
    bool exists = ReadWholeFile(path, &bytes);
    if (!exists && errno != ENOENT) {
        Log(LogLevel::Error, "registry: cannot read " + path + ": " + std::strerror(errno));
        return ERROR_REGISTRY_IO_FAILED;
    }
    if (valid_ && path == cachedPath_ && exists == cachedExists_ && bytes == cachedBytes_)
        return ERROR_SUCCESS;

    auto tree = std::make_unique<Key>();
    std::string error;
    if (exists && !ParseTree(bytes, tree.get(), &error)) {
        if (!haveFileLock) {
            // Moving the file aside must not race with a writer that is
            // replacing it: look again under the lock.
            FileLock lock(LockPath());
            if (!lock.locked()) {
                Log(LogLevel::Error, "registry: cannot lock " + LockPath() + ": " + std::strerror(errno));
                return ERROR_REGISTRY_IO_FAILED;
            }
            return LoadLocked(path, true);
        }
        if (!SetAsideLocked(path, error)) return ERROR_REGISTRY_IO_FAILED;
        tree = std::make_unique<Key>();
        exists = false;
        bytes.clear();
    }
    tree_ = std::move(tree);
    cachedPath_ = path;
    cachedExists_ = exists;
    cachedBytes_ = std::move(bytes);
    valid_ = true;
    return ERROR_SUCCESS;
}

LONG Store::Read(const std::function<LONG(const Key& root)>& read) {
    std::lock_guard<std::mutex> lock(mutex_);
    LONG rc = LoadLocked(FilePath(), false);
    if (rc != ERROR_SUCCESS) return rc;
    return read(*tree_);
}

LONG Store::Write(const std::function<LONG(Key& root, bool* changed)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string path = FilePath();
    FileLock fileLock(LockPath());
    if (!fileLock.locked()) {
        Log(LogLevel::Error, "registry: cannot lock " + LockPath() + ": " + std::strerror(errno));
        return ERROR_REGISTRY_IO_FAILED;
    }
    LONG rc = LoadLocked(path, true);
    if (rc != ERROR_SUCCESS) return rc;
    bool changed = false;
    rc = change(*tree_, &changed);
    if (!changed) return rc;
    std::string bytes = SerializeTree(*tree_);
    std::string error;
    if (!WriteFileAtomic(path, bytes, &error)) {
        valid_ = false; // the tree holds a change the file does not
        Log(LogLevel::Error, "registry: " + error);
        return ERROR_REGISTRY_IO_FAILED;
    }
    cachedPath_ = path;
    cachedExists_ = true;
    cachedBytes_ = std::move(bytes);
    return rc;
}

Store& StoreOf(Root root) {
    // Never destroyed: code that runs while the process ends (an application
    // saving its settings on exit) may still use the registry.
    static Store* const stores[kRootCount] = {new Store("registry-classes"), new Store("registry-user"),
                                              new Store("registry-machine")};
    return *stores[root];
}

} // namespace platform::registry
