// Language string tables.
//
// Every text shown to a user is looked up here: messages by a key
// ("DivisionByZeroInInstruction"), captions of windows, controls and menu
// items by resource id, and a few free texts by their English wording. The
// tables come from a language file (XML, extension ".lan", root
// "Languages") or, when none is found, from the built-in language text in
// the same format. One language is selected; the English language of the
// built-in text is the fallback for every message the selected one lacks.
//
// Threads: the tables are built when a language is selected and only read
// between such calls; a shared lock keeps readers off a table that is being
// rebuilt. Every look-up result lives in a buffer of the calling thread, so
// texts looked up by two threads never overwrite each other. A returned text
// stays valid on its thread until the next call that uses the same buffer.
#pragma once

#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class CMenu;
class CWnd;
class LanguageStrings;
class LanguageToggle;
class XMLDocument;
class XMLSection;
struct TranslationPlan;

// A requested language: code ("EN") and name ("English"); either may be empty.
struct LanguageIdentity {
    LanguageIdentity() = default;
    LanguageIdentity(const wchar_t* code, const wchar_t* name) : code(code), name(name) {}

    // 1 when a language with this identity answers the request: the codes are
    // equal ignoring case (or both are one of "UK", "GB", "EN"), and the
    // request's name is empty or equal to this name ignoring case.
    int IsSame(const LanguageIdentity& request) const;
    int Differs(const LanguageIdentity& request) const { return IsSame(request) ? 0 : 1; }

    MyString code;
    MyString name;
};
using LanguageId = LanguageIdentity;

// The matching rule of LanguageIdentity::IsSame.
int LanguagePairMatches(const LanguageIdentity& language, const LanguageIdentity& request);
// The code of a language element without "code": exactly "English" gives
// "GB", a name containing "Dutch" "NL", one containing "German" "DE". 0 (code
// empty) for any other name.
int DeriveLanguageCode(const wchar_t* name, MyString& code);

// A resource symbol: its name, its numeric id (-1 when no define gave one)
// and whether an entry of a language referred to it.
struct IdValuePair {
    std::wstring name;
    int value = -1;
    int used = 0;
};

// One ID entry: the symbol (owned by the toggle's define list), the text and
// its context (kept, not used by look-ups).
struct IdStringPair {
    IdValuePair* id = nullptr;
    std::wstring text;
    std::wstring context;
};

// The ID entries of one window; window is null for the language-wide
// context.
struct WindowIdContext {
    LanguageStrings* owner = nullptr;
    IdValuePair* window = nullptr;
    std::vector<std::unique_ptr<IdStringPair>> strings;
};

// A String entry (name: the English wording) and a Message entry.
struct StringStringPair {
    std::wstring name;
    std::wstring text;
    std::wstring context;
};
struct KeyStringPair {
    std::wstring key;
    std::wstring text;
    std::wstring context;
};

// One language of a table.
class LanguageStrings {
public:
    LanguageStrings(LanguageToggle* owner, const wchar_t* code, const wchar_t* name);
    LanguageStrings(const LanguageStrings&) = delete;
    LanguageStrings& operator=(const LanguageStrings&) = delete;

    const wchar_t* GetCode() const { return code.c_str(); }
    const wchar_t* GetName() const { return name.c_str(); }
    const wchar_t* GetComment() const { return comment.c_str(); }
    void GetLanguageId(LanguageIdentity& id) const;

    // The ID text of one window (window id W, string id S): looked up in the
    // window's context, then in the language-wide context; unescaped when
    // the flag is set. Empty when not found. In this language's buffer of the
    // calling thread.
    const wchar_t* GetWindowString(int windowId, int stringId, int unescape);

    // Sets the caption of the window (looked up by its own id) and of its
    // direct children (by control id) from the window's context, with both
    // sequences unescaped, then translates the window's menu and redraws it.
    void TranslateWindow(CWnd* window, int windowId);
    // Replaces the texts of a menu's items and submenus: command items by
    // their id in the language-wide context, submenu items by their current
    // text as TranslateText does. Items without a translation, or with an
    // empty one, keep their text; ids, submenus and states stay.
    void TranslateMenu(CMenu* menu);

    // Look-ups behind the public calls. The context of a window id: the first
    // window context whose symbol has that value, else the language-wide
    // one (also for -1 or when there are no window contexts).
    const WindowIdContext& SelectContext(int windowId) const;
    // The entry of an id in a selected context, falling back from a window
    // context to the language-wide one; null when there is none.
    const IdStringPair* LookupId(const WindowIdContext& context, int id) const;
    const KeyStringPair* FindMessage(const wchar_t* key) const;
    const StringStringPair* FindString(const wchar_t* stringName) const;

    // Reads the entries of a "Language" element.
    void ReadEntries(const XMLSection& language);

    std::wstring code;
    std::wstring name;
    std::wstring comment;
    LanguageToggle* owner;
    WindowIdContext languageContext;
    std::vector<std::unique_ptr<WindowIdContext>> windowContexts;
    std::vector<std::unique_ptr<StringStringPair>> strings;
    std::vector<std::unique_ptr<KeyStringPair>> messages;

private:
    friend class LanguageToggle;
    // The changes a translation makes, gathered without touching a window.
    void PlanWindow(CWnd* window, int windowId, TranslationPlan& plan) const;
    void PlanMenu(CMenu* menu, TranslationPlan& plan) const;

    void ReadIdEntry(const XMLSection& entry, WindowIdContext& context);
    void ReadMessage(const XMLSection& entry);
    void ReadString(const XMLSection& entry);
    void ReadWindowContext(const XMLSection& entry);
};

// The resource symbols of the application (dialogs, controls, strings, menu
// commands) as pairs of names and ids, used when a language file has no
// "Resource" element. The application installs its table builder at start-up;
// without one the table is empty.
typedef void (*ResourceSymbolTableBuilder)(MyArray<MyString*>& names, MyArray<int>& ids);
// Installs a builder (null: none) and returns the previous one.
ResourceSymbolTableBuilder SetResourceSymbolTableBuilder(ResourceSymbolTableBuilder builder);
// Appends the pairs of the installed builder; the names are new strings that
// the caller owns.
void BuildResourceSymbolTable(MyArray<MyString*>& names, MyArray<int>& ids);
// Appends rows given as plain lists to a builder's two arrays, as new
// strings the caller owns (a row whose name cannot be added is left out).
void AppendResourceSymbolRows(const std::vector<std::wstring>& rowNames, const std::vector<int>& rowIds,
                              MyArray<MyString*>& names, MyArray<int>& ids);

// The language service.
class LanguageToggle {
public:
    LanguageToggle();
    ~LanguageToggle();
    LanguageToggle(const LanguageToggle&) = delete;
    LanguageToggle& operator=(const LanguageToggle&) = delete;

    // The file name that asks for the built-in text only.
    static constexpr const wchar_t* kBuiltinOnlyFileName = L"GabbaGabbaHey.xxx";

    // Stores the built-in language text.
    void SetBuiltinText(const wchar_t* text);
    void SetBuiltInText(const wchar_t* text) { SetBuiltinText(text); }
    void SetEmbeddedLanguageText(const wchar_t* text) { SetBuiltinText(text); }
    void SetBuiltinLanguageText(const wchar_t* text) { SetBuiltinText(text); }

    // Selects a language: loads the list of languages when none is loaded
    // (from the file, else the file last used, else the default file, else
    // the built-in text), then loads again with the first language that
    // answers the request selected. 1 when one was found and loaded; 0 (the
    // selection unchanged) otherwise.
    int SetLanguage(const LanguageIdentity& request, const wchar_t* fileName = nullptr);
    int SelectLanguage(const LanguageIdentity& request, const wchar_t* fileName = nullptr) {
        return SetLanguage(request, fileName);
    }
    int SelectLanguage(const wchar_t* code, const wchar_t* name, const wchar_t* fileName = nullptr) {
        return SetLanguage(LanguageIdentity(code, name), fileName);
    }

    // Reads a language file (or the built-in text) and selects every
    // language that answers a request with a non-empty code, the last one
    // staying selected. 1 on success; 0 with the error text set.
    int Load(const wchar_t* fileName, const LanguageIdentity& request);

    // The selected language, null when none is.
    LanguageStrings* GetCurrentLanguage() const;
    // 1 and the selected language's code and name; 0 (unchanged) when none.
    int GetCurrentLanguageId(LanguageIdentity& id) const;
    int GetCurrentLanguageId(MyString& code, MyString& name) const;
    int GetCurrentLanguagePair(LanguageIdentity& id) const { return GetCurrentLanguageId(id); }
    // The loaded languages in file order; read them only while no other
    // thread selects a language.
    const std::vector<std::unique_ptr<LanguageStrings>>& GetLanguages() const { return languages_; }
    const std::vector<std::unique_ptr<IdValuePair>>& GetDefines() const { return defines_; }
    // The id of a resource symbol; -1 when it has none.
    int GetDefineValue(const wchar_t* symbol) const;

    // Message look-up: the selected language's text when it is not empty,
    // else the default (English) language's text; with unescape set the
    // two-character sequences backslash-n and backslash-t become a line feed
    // and a tab. GetMessageInto fills the caller's text and returns 1 when a
    // text was found; it returns 0 with the text untouched when no language
    // is selected.
    int GetMessageInto(const wchar_t* key, MyString& text, int unescape = 0);
    // The text GetMessageInto finds when it is not empty, else the caller's
    // English text (empty for null): the one rule for a message with a
    // built-in default. The result buffers are left alone.
    std::wstring GetMessageOr(const wchar_t* key, const wchar_t* english, int unescape = 0);
    // The same into the calling thread's result buffers 1 to 4; an empty text
    // when nothing is found or no language is selected.
    const wchar_t* GetMessage(const wchar_t* key, int unescape = 0);
    const wchar_t* GetMessage2(const wchar_t* key, int unescape = 0);
    const wchar_t* GetMessage3(const wchar_t* key, int unescape = 0);
    const wchar_t* GetMessage4(const wchar_t* key, int unescape = 0);

    // Translates a window, its direct child controls and its menu with the
    // selected language; nothing when none is selected.
    void TranslateWindow(CWnd* window, int windowId);

    // The ID text of one window: null when no language is selected; the
    // selected language's text, else the default language's; empty when
    // neither has it.
    const wchar_t* GetWindowString(int windowId, int stringId, int unescape = 0);

    // The selected language's String translation of a text (found by the
    // text itself or, for a text already translated into the previous
    // language, by that entry's name); the text itself when there is none or
    // no language is selected.
    const wchar_t* TranslateText(const wchar_t* text);
    const wchar_t* Translate(const wchar_t* text) { return TranslateText(text); }
    const wchar_t* TranslatePhrase(const wchar_t* text) { return TranslateText(text); }

    // While a language is selected: 0 at once. Otherwise the text of that
    // number in the string table of the module that carries this code
    // (unescaped when the flag is set) and 1, or 0 when there is none.
    int GetStringById(int id, MyString& text, int unescape = 0);

    // The text of the last load failure.
    const wchar_t* GetErrorText() const { return errorText_.c_str(); }
    int GetLastError(MyString& text) const;

private:
    friend class LanguageStrings;

    int LoadLocked(const wchar_t* fileName, const LanguageIdentity& request);
    // The file a load with this name reads (empty: the built-in text only).
    static std::wstring SourcePath(const std::wstring& given);
    // The document of a source (the file, else the built-in text) and its
    // root; 0 with the error text set when there is none or it does not
    // read, 0 too without a "Languages" or "Body" root.
    int ReadSourceLocked(const std::wstring& path, XMLDocument& document, XMLSection*& root);
    // The code and name of a "Language" element (the code derived from the
    // name when it has none); 0 for one without a name.
    static int IdentityOfElement(const XMLSection& element, LanguageIdentity& id);
    void EnsureFallback();
    void DiscardLanguages();
    void ReadResourceDefines(const XMLSection* resource);
    // The define of a symbol; a missing one is appended with value -1. Both
    // are marked used.
    IdValuePair* ReferDefine(const std::wstring& symbol);
    LanguageStrings* CurrentLocked() const;
    // The String translation of a text (TranslateText without the buffer).
    std::wstring TranslateTextLocked(const wchar_t* text) const;
    const wchar_t* MessageIntoBuffer(int slot, const wchar_t* key, int unescape);

    // tablesLock_ guards every field below: readers hold it shared, a load
    // holds it exclusively.
    mutable std::shared_mutex tablesLock_;
    std::unique_ptr<LanguageToggle> fallback_;
    LanguageStrings* defaultLanguage_ = nullptr;
    std::wstring errorText_;
    std::vector<std::unique_ptr<LanguageStrings>> languages_;
    int current_ = -1;
    std::vector<std::unique_ptr<IdValuePair>> defines_;
    std::vector<std::unique_ptr<StringStringPair>> previousStrings_;
    std::wstring filePath_;
    std::wstring builtinText_;
};

// Turns the two-character sequences backslash-n and backslash-t into a line
// feed and a tab.
std::wstring UnescapeLanguageText(const std::wstring& text);

// The language service of this library.
extern LanguageToggle g_languageToggle;

// The built-in language text compiled into the library (XML, UTF-8): the
// English messages and texts of the system. The application hands it to
// LanguageToggle::SetBuiltinText at start-up.
const char* BuiltinLanguageText();
