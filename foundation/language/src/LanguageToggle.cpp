// The language service: choosing and loading a language, look-ups.
#include "foundation/LanguageToggle.h"

#include <atomic>
#include <cwchar>
#include <mutex>

#include "ResultBuffers.h"
#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "foundation/XMLDocument.h"
#include "platform/log.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/text.h"

LanguageToggle g_languageToggle;

namespace {

// Atomic, so that a builder can be installed while another thread builds a table; null stands for
// no builder.
std::atomic<ResourceSymbolTableBuilder> g_symbolTableBuilder{nullptr};

// Null counts as an empty text, so null and "" are equal.
bool EqualsIgnoringCase(const wchar_t* a, const wchar_t* b) {
    return platform::EqualsNoCase(a ? a : L"", b ? b : L"");
}

bool IsEnglishCode(const wchar_t* code) {
    return EqualsIgnoringCase(code, L"UK") || EqualsIgnoringCase(code, L"GB") || EqualsIgnoringCase(code, L"EN");
}

bool IsFile(const std::wstring& path) {
    return !path.empty() && FileExists(path.c_str()) && !DirectoryExists(path.c_str());
}

// Reads an integer as "%i" does: optional sign, then hexadecimal after "0x",
// octal after a leading 0, else decimal. False when no digit follows.
bool ScanIntegerAnyBase(const wchar_t* text, int& value) {
    const wchar_t* p = text;
    while (*p == L' ' || (*p >= L'\t' && *p <= L'\r')) ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
    int base = 10;
    if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X')) {
        base = 16;
        p += 2;
    } else if (p[0] == L'0') {
        // The leading 0 is not skipped, so a lone "0" still counts as a digit and gives 0. "010"
        // gives 8, and "08" gives 0 because the scan stops at the 8.
        base = 8;
    }
    long long v = 0;
    bool digits = false;
    for (;; ++p) {
        int d;
        if (*p >= L'0' && *p <= L'9') {
            d = *p - L'0';
        } else if (*p >= L'a' && *p <= L'f') {
            d = *p - L'a' + 10;
        } else if (*p >= L'A' && *p <= L'F') {
            d = *p - L'A' + 10;
        } else {
            break;
        }
        if (d >= base) break;
        digits = true;
        // Further digits are consumed but no longer added once v reaches 2^40, which keeps v below
        // 2^44 and the arithmetic free of overflow. The cast below keeps the low 32 bits, so
        // "0xFFFFFFFF" becomes -1.
        if (v < (1LL << 40)) v = v * base + d;
    }
    // "0x" or a word without digits ends here with value untouched, which lets the caller preset a
    // default.
    if (!digits) return false;
    value = (int)(negative ? -v : v);
    return true;
}

// The default language file name: the program's file name with its
// extension replaced by ".lan".
std::wstring DefaultLanguageFileName() {
    MyString exe;
    GetExecutableFileName(exe);
    std::wstring name = exe.GetString();
    size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name.erase(dot);
    return name + L".lan";
}

}  // namespace

// ---------------------------------------------------------------------------
// Identities and symbols

int LanguagePairMatches(const LanguageIdentity& language, const LanguageIdentity& request) {
    const wchar_t* c = language.code.GetString();
    const wchar_t* rc = request.code.GetString();
    // A language "GB" answers a request for "en", since both are English codes. An empty request
    // code matches only a language whose code is empty too.
    bool codes = EqualsIgnoringCase(c, rc) || (IsEnglishCode(c) && IsEnglishCode(rc));
    bool names = request.name.IsEmpty() || EqualsIgnoringCase(language.name.GetString(), request.name.GetString());
    return codes && names ? 1 : 0;
}

int LanguageIdentity::IsSame(const LanguageIdentity& request) const { return LanguagePairMatches(*this, request); }

// The comparisons respect case and run in this order: "English (US)" or "english" gives no code.
// LoadLocked selects only for a non-empty request code, so a language left without a code is
// listed but cannot be selected.
int DeriveLanguageCode(const wchar_t* name, MyString& code) {
    const wchar_t* n = name ? name : L"";
    const wchar_t* derived = nullptr;
    if (std::wcscmp(n, L"English") == 0) {
        derived = L"GB";
    } else if (std::wcsstr(n, L"Dutch")) {
        derived = L"NL";
    } else if (std::wcsstr(n, L"German")) {
        derived = L"DE";
    }
    code.AssignWide(derived ? derived : L"");
    return derived ? 1 : 0;
}

ResourceSymbolTableBuilder SetResourceSymbolTableBuilder(ResourceSymbolTableBuilder builder) {
    return g_symbolTableBuilder.exchange(builder);
}

void BuildResourceSymbolTable(MyArray<MyString*>& names, MyArray<int>& ids) {
    if (ResourceSymbolTableBuilder builder = g_symbolTableBuilder.load()) builder(names, ids);
}

void AppendResourceSymbolRows(const std::vector<std::wstring>& rowNames, const std::vector<int>& rowIds,
                              MyArray<MyString*>& names, MyArray<int>& ids) {
    for (size_t i = 0; i < rowNames.size() && i < rowIds.size(); ++i) {
        auto* name = new MyString(rowNames[i].c_str());
        // The id is added only after its name went in, so equal indexes in the two arrays keep
        // belonging together. A name the array refused is still owned here and must be deleted.
        if (names.Add(name) < 0) {
            delete name;
            continue;
        }
        ids.Add(rowIds[i]);
    }
}

std::wstring UnescapeLanguageText(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash cannot be escaped: with two backslashes before an n, the first is copied and
        // the second still forms a line feed with the n. A backslash at the very end is copied as
        // it is.
        if (text[i] == L'\\' && i + 1 < text.size() && (text[i + 1] == L'n' || text[i + 1] == L't')) {
            out += text[i + 1] == L'n' ? L'\n' : L'\t';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Loading

LanguageToggle::LanguageToggle() = default;

LanguageToggle::~LanguageToggle() = default;

// The text is only stored here. A fallback that has already been built is not built again, so the
// text must be set before the first load if the English fallback is to come from it.
void LanguageToggle::SetBuiltinText(const wchar_t* text) {
    std::unique_lock<std::shared_mutex> lock(tablesLock_);
    builtinText_ = text ? text : L"";
}

int LanguageToggle::SetLanguage(const LanguageIdentity& request, const wchar_t* fileName) {
    // Held to the end of the call. The mutex is not recursive, so the steps below use LoadLocked
    // and ReadSourceLocked; calling Load from here would deadlock.
    std::unique_lock<std::shared_mutex> lock(tablesLock_);
    std::wstring path = fileName ? fileName : filePath_;
    // An empty identity lists the languages of the source without selecting one or reading its
    // entries. LoadLocked also sets filePath_, so after this first load the named file normally
    // counts as the loaded one below.
    if (languages_.empty()) LoadLocked(path.c_str(), LanguageIdentity());
    std::vector<LanguageIdentity> listed;
    const std::wstring source = SourcePath(path);
    if (fileName && source != filePath_) {
        // The file named is not the one the loaded list came from: the
        // request is matched against the named file's own languages, read
        // without touching the tables, so that the selection stays when it
        // has none that matches.
        XMLDocument document;
        XMLSection* root = nullptr;
        if (!ReadSourceLocked(source, document, root)) return 0;
        int position = 0;
        while (const XMLSection* element = root->GetNextSectionByName(L"Language", position)) {
            // Moves past the element just found; otherwise the next search would start on it
            // again.
            ++position;
            LanguageIdentity id;
            if (IdentityOfElement(*element, id)) listed.push_back(id);
        }
    } else {
        for (const auto& language : languages_) {
            listed.emplace_back();
            language->GetLanguageId(listed.back());
        }
    }
    // One match is enough to load, but LoadLocked then tests each language again. With a request
    // "EN" without a name and elements "GB" and "UK", both are read and the later one ends up
    // selected.
    for (const LanguageIdentity& id : listed)
        if (LanguagePairMatches(id, request)) return LoadLocked(path.c_str(), request);
    return 0;
}

std::wstring LanguageToggle::SourcePath(const std::wstring& given) {
    // The given file, nothing for the built-in-only name, else the default
    // file in the installation's "language" folder or beside the program.
    if (IsFile(given)) return given;
    if (given == kBuiltinOnlyFileName) return {};
    std::wstring defaultName = DefaultLanguageFileName();
    MyString installation;
    GetInstallationDirectory(installation);
    std::wstring path = std::wstring(installation.GetString()) + L"/language/" + defaultName;
    if (IsFile(path)) return path;
    MyString program;
    GetExecutableDirectory(program);
    // This last candidate is returned without a check. Callers test it with IsFile and fall back
    // to the built-in text when it is not there.
    return std::wstring(program.GetString()) + L"/" + defaultName;
}

// root points into the caller's document, so the document must live as long as root is used. A
// source that parses but has neither root element returns 0 without changing the error text.
int LanguageToggle::ReadSourceLocked(const std::wstring& path, XMLDocument& document, XMLSection*& root) {
    const bool fromFile = IsFile(path);
    if (!fromFile && builtinText_.empty()) {
        errorText_ = L"No Language File Found";
        return 0;
    }
    int loaded = fromFile ? document.LoadFile(path.c_str()) : document.LoadString(builtinText_.c_str());
    if (!loaded) {
        errorText_ = document.GetErrorText();
        return 0;
    }
    root = document.FindSection(L"Languages");
    if (!root) root = document.FindSection(L"Body");
    return root ? 1 : 0;
}

// The code is looked at only once a name was found, because the name is what a missing code is
// derived from. The listing in SetLanguage and the load share this rule, so they agree on which
// elements count as languages.
int LanguageToggle::IdentityOfElement(const XMLSection& element, LanguageIdentity& id) {
    if (!element.GetAttribute(L"name", id.name)) return 0;
    if (!element.GetAttribute(L"code", id.code)) DeriveLanguageCode(id.name.GetString(), id.code);
    return 1;
}

int LanguageToggle::Load(const wchar_t* fileName, const LanguageIdentity& request) {
    std::unique_lock<std::shared_mutex> lock(tablesLock_);
    return LoadLocked(fileName, request);
}

int LanguageToggle::LoadLocked(const wchar_t* fileName, const LanguageIdentity& request) {
    std::wstring given = fileName ? fileName : L"";
    bool builtinOnly = given == kBuiltinOnlyFileName;

    // 1. The source.
    const std::wstring path = SourcePath(given);

    // 2. Something to read.
    bool fromFile = IsFile(path);
    // The same test as in ReadSourceLocked, made earlier so that a load with nothing to read
    // leaves filePath_ and the fallback as they were.
    if (!fromFile && builtinText_.empty()) {
        errorText_ = L"No Language File Found";
        return 0;
    }
    filePath_ = path;

    // 3. The English fallback.
    if (!builtinOnly) EnsureFallback();

    // 4. and 5. The document and its root.
    XMLDocument document;
    XMLSection* root = nullptr;
    // Returning here keeps the old defines, languages and selection, since nothing has been
    // cleared yet.
    if (!ReadSourceLocked(path, document, root)) return 0;

    // 6. The defines, from the file or from the application's symbol table.
    // 7. The languages read before are discarded.
    int position = 0;
    // This frees the old defines while entries of the old languages still point to them. Nothing
    // may look at those entries until DiscardLanguages has run; the exclusive lock keeps readers
    // out meanwhile. The new defines must be there before ReadEntries, because ID entries refer to
    // them.
    ReadResourceDefines(root->GetNextSectionByName(L"Resource", position));
    DiscardLanguages();

    // 8. The languages of the file; those that answer the request are read.
    position = 0;
    while (XMLSection* element = root->GetNextSectionByName(L"Language", position)) {
        ++position;
        LanguageIdentity id;
        if (!IdentityOfElement(*element, id)) continue;
        // Each named language is listed, matching or not, so that GetLanguages shows the full
        // choice; only a matching one gets its entries.
        languages_.push_back(std::make_unique<LanguageStrings>(this, id.code.GetString(), id.name.GetString()));
        LanguageStrings* language = languages_.back().get();
        if (!request.code.IsEmpty() && LanguagePairMatches(id, request)) {
            // A later match overwrites the index, so the last one stays selected.
            current_ = (int)languages_.size() - 1;
            language->ReadEntries(*element);
        }
    }
    // 1 means that the source was read. When no language answered the request, current_ is still
    // -1 and look-ups behave as with no language selected.
    return 1;
}

void LanguageToggle::EnsureFallback() {
    // Built once, as soon as there is a built-in text to build it from.
    if (fallback_ || builtinText_.empty()) return;
    // The fallback is a second toggle loaded under the built-in-only name. That name makes its
    // LoadLocked skip this method; without it each fallback would build another one without end.
    fallback_ = std::make_unique<LanguageToggle>();
    fallback_->builtinText_ = builtinText_;
    fallback_->LoadLocked(kBuiltinOnlyFileName, LanguageIdentity(L"EN", L"English"));
    defaultLanguage_ = nullptr;
    for (const auto& language : fallback_->languages_) {
        // The codes are compared with case here. An element named "English" without a code
        // qualifies as well, because DeriveLanguageCode gives it "GB".
        if (language->code == L"EN" || language->code == L"GB" || language->code == L"UK") {
            defaultLanguage_ = language.get();
            break;
        }
    }
    if (!defaultLanguage_ && !fallback_->languages_.empty()) defaultLanguage_ = fallback_->languages_.front().get();
}

void LanguageToggle::DiscardLanguages() {
    // The String entries are moved out before clear() destroys their language, so
    // TranslateTextLocked can still trace texts shown in it. With nothing selected the older
    // entries stay, so a load that only lists languages does not lose them.
    if (LanguageStrings* current = CurrentLocked()) previousStrings_ = std::move(current->strings);
    languages_.clear();
    current_ = -1;
}

void LanguageToggle::ReadResourceDefines(const XMLSection* resource) {
    defines_.clear();
    if (resource) {
        int position = 0;
        while (const XMLSection* define = resource->GetNextSectionByName(L"define", position)) {
            ++position;
            // Each attribute of a define element is a symbol of its own, its key the name and its
            // value the id, so one element may carry several.
            for (int i = 0; i < define->GetAttributeCount(); ++i) {
                const KeyValuePair* pair = define->GetAttributeAt(i);
                if (!pair) continue;
                auto entry = std::make_unique<IdValuePair>();
                entry->name = pair->GetKey();
                ScanIntegerAnyBase(pair->GetValue(), entry->value);  // -1 stays for a bad number
                defines_.push_back(std::move(entry));
            }
        }
        return;
    }
    // The builder hands over new strings; this array releases them when the method ends, which is
    // why the entries copy the text.
    MyDeepDeleteArray<MyString*> names;
    MyArray<int> ids;
    BuildResourceSymbolTable(names, ids);
    for (int i = 0; i < names.GetCount() && i < ids.GetCount(); ++i) {
        if (!names[i]) continue;
        auto entry = std::make_unique<IdValuePair>();
        entry->name = names[i]->GetString();
        entry->value = ids[i];
        defines_.push_back(std::move(entry));
    }
}

IdValuePair* LanguageToggle::ReferDefine(const std::wstring& symbol) {
    for (const auto& define : defines_) {
        if (define->name == symbol) {
            define->used = 1;
            return define.get();
        }
    }
    // An unknown symbol is kept with -1 (so it is reported once) and matches
    // no window, control or command.
    platform::Log(platform::LogLevel::Warning, L"language: unknown resource symbol \"" + symbol + L"\" (id -1)");
    auto define = std::make_unique<IdValuePair>();
    define->name = symbol;
    define->value = -1;
    define->used = 1;
    // The list holds pointers to separately allocated entries, so growing it does not move them
    // and symbols handed out earlier stay valid.
    defines_.push_back(std::move(define));
    return defines_.back().get();
}

// ---------------------------------------------------------------------------
// Look-ups

LanguageStrings* LanguageToggle::CurrentLocked() const {
    // Callers must hold tablesLock_, shared or exclusive. An index outside the list, such as the
    // initial -1, means that no language is selected.
    if (current_ < 0 || current_ >= (int)languages_.size()) return nullptr;
    return languages_[(size_t)current_].get();
}

// The lock ends with this call, and the next successful load destroys the language, so the pointer
// must not be kept across a change of language.
LanguageStrings* LanguageToggle::GetCurrentLanguage() const {
    std::shared_lock<std::shared_mutex> lock(tablesLock_);
    return CurrentLocked();
}

int LanguageToggle::GetCurrentLanguageId(LanguageIdentity& id) const {
    std::shared_lock<std::shared_mutex> lock(tablesLock_);
    const LanguageStrings* current = CurrentLocked();
    if (!current) return 0;
    current->GetLanguageId(id);
    return 1;
}

int LanguageToggle::GetCurrentLanguageId(MyString& code, MyString& name) const {
    LanguageIdentity id;
    if (!GetCurrentLanguageId(id)) return 0;
    code.Assign(id.code);
    name.Assign(id.name);
    return 1;
}

int LanguageToggle::GetDefineValue(const wchar_t* symbol) const {
    std::shared_lock<std::shared_mutex> lock(tablesLock_);
    // The first define of a name wins. A result of -1 can also mean a symbol that is listed
    // without a usable number.
    for (const auto& define : defines_) {
        if (symbol && define->name == symbol) return define->value;
    }
    return -1;
}

int LanguageToggle::GetMessageInto(const wchar_t* key, MyString& text, int unescape) {
    std::shared_lock<std::shared_mutex> lock(tablesLock_);
    const LanguageStrings* current = CurrentLocked();
    if (!current) return 0;
    const KeyStringPair* found = current->FindMessage(key);
    if (found) {
        std::wstring value = unescape ? UnescapeLanguageText(found->text) : found->text;
        text.AssignWide(value.c_str());
        // An empty translation has already been written to text but does not end the search: the
        // English text replaces it when there is one.
        if (!value.empty()) return 1;
    }
    // Without a default language a key with an empty text still counts as found, so 1 can come
    // with an empty text. GetMessageOr therefore tests the text as well as the result.
    if (!defaultLanguage_) return found ? 1 : 0;
    const KeyStringPair* english = defaultLanguage_->FindMessage(key);
    if (!english) return 0;
    std::wstring value = unescape ? UnescapeLanguageText(english->text) : english->text;
    text.AssignWide(value.c_str());
    return 1;
}

std::wstring LanguageToggle::GetMessageOr(const wchar_t* key, const wchar_t* english, int unescape) {
    MyString text;
    if (GetMessageInto(key, text, unescape) && !text.IsEmpty()) return text.GetString();
    return english ? english : L"";
}

const wchar_t* LanguageToggle::MessageIntoBuffer(int slot, const wchar_t* key, int unescape) {
    // The text is copied into a buffer of this thread, toggle and slot, so the returned pointer
    // stays good after the lock is released and the tables are rebuilt. Clearing first gives an
    // empty text on the path without a language.
    std::wstring& buffer = ThreadResultBuffer(this, slot);
    buffer.clear();
    std::shared_lock<std::shared_mutex> lock(tablesLock_);
    const LanguageStrings* current = CurrentLocked();
    if (!current) return buffer.c_str();
    if (const KeyStringPair* found = current->FindMessage(key)) {
        buffer = unescape ? UnescapeLanguageText(found->text) : found->text;
        if (!buffer.empty()) return buffer.c_str();
    }
    if (defaultLanguage_) {
        if (const KeyStringPair* english = defaultLanguage_->FindMessage(key)) {
            buffer = unescape ? UnescapeLanguageText(english->text) : english->text;
            return buffer.c_str();
        }
    }
    buffer.clear();
    return buffer.c_str();
}

// The numbered variants differ only in their slot. Two messages needed at once, as arguments of
// one call for instance, must use different variants, since a second GetMessage overwrites the
// first result.
const wchar_t* LanguageToggle::GetMessage(const wchar_t* key, int unescape) {
    return MessageIntoBuffer(kMessageBuffer1, key, unescape);
}

const wchar_t* LanguageToggle::GetMessage2(const wchar_t* key, int unescape) {
    return MessageIntoBuffer(kMessageBuffer2, key, unescape);
}

const wchar_t* LanguageToggle::GetMessage3(const wchar_t* key, int unescape) {
    return MessageIntoBuffer(kMessageBuffer3, key, unescape);
}

const wchar_t* LanguageToggle::GetMessage4(const wchar_t* key, int unescape) {
    return MessageIntoBuffer(kMessageBuffer4, key, unescape);
}

const wchar_t* LanguageToggle::GetWindowString(int windowId, int stringId, int unescape) {
    std::shared_lock<std::shared_mutex> lock(tablesLock_);
    LanguageStrings* current = CurrentLocked();
    if (!current) return nullptr;
    // This is the slot of GetMessage, so either call replaces the other's text on the same thread.
    std::wstring& buffer = ThreadResultBuffer(this, kMessageBuffer1);
    buffer = current->GetWindowString(windowId, stringId, unescape);
    if (!buffer.empty()) return buffer.c_str();
    // This text comes back in the default language's own buffer, not in the slot above.
    if (defaultLanguage_) return defaultLanguage_->GetWindowString(windowId, stringId, unescape);
    return buffer.c_str();
}

std::wstring LanguageToggle::TranslateTextLocked(const wchar_t* text) const {
    const LanguageStrings* current = CurrentLocked();
    if (!current || !text) return text ? text : L"";
    // A text already translated into the previous language leads back to
    // its key.
    const wchar_t* key = text;
    // If the previous language had "Open" as "Offnen", a control still showing "Offnen" leads back
    // to "Open", which is then looked up in the current language. When two entries share a
    // translation, the first one decides.
    for (const auto& previous : previousStrings_) {
        if (previous->text == text) {
            key = previous->name.c_str();
            break;
        }
    }
    const StringStringPair* found = current->FindString(key);
    return found ? found->text : std::wstring(text);
}

const wchar_t* LanguageToggle::TranslateText(const wchar_t* text) {
    std::shared_lock<std::shared_mutex> lock(tablesLock_);
    // The caller's own pointer is returned here, so the result lives only as long as the argument
    // does.
    if (!CurrentLocked() || !text) return text;
    std::wstring& buffer = ThreadResultBuffer(this, kLanguageBuffer);
    // The translation is complete as a separate string before it is assigned, so text may itself
    // be the result of an earlier call in this buffer.
    buffer = TranslateTextLocked(text);
    return buffer.c_str();
}

int LanguageToggle::GetStringById(int id, MyString& text, int unescape) {
    if (GetCurrentLanguage()) return 0;
    // The address of a function in this library finds the module that contains it, which need not
    // be the program's own when the library is built as a DLL.
    HMODULE module = platform::ModuleOfAddress(reinterpret_cast<const void*>(&BuiltinLanguageText));
    const wchar_t* stored = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself and
    // returns its length. That text need not end in a null, so the copy below is made by length.
    int length = LoadStringW(module, (UINT)id, reinterpret_cast<LPWSTR>(&stored), 0);
    if (length <= 0 || !stored) return 0;
    std::wstring value(stored, (size_t)length);
    if (unescape) value = UnescapeLanguageText(value);
    text.AssignWide(value.c_str());
    return 1;
}

// Copies the text under the lock, so a load on another thread cannot change it meanwhile. The
// result is 1 even when no load has failed; the text is then empty.
int LanguageToggle::GetLastError(MyString& text) const {
    std::shared_lock<std::shared_mutex> lock(tablesLock_);
    text.AssignWide(errorText_.c_str());
    return 1;
}
