// One language: reading its entries and looking them up.
#include <cwchar>

#include "ResultBuffers.h"
#include "foundation/LanguageToggle.h"
#include "foundation/XMLTree.h"

namespace {

bool SectionNamed(const XMLSection& section, const wchar_t* name) {
    return std::wcscmp(section.GetNameText(), name) == 0;
}

// The first child of an element when it is character data.
bool ElementText(const XMLSection& element, std::wstring& text) {
    const XMLText* first = element.GetTextEntity(0);
    if (!first) return false;
    text = first->GetText();
    return true;
}

bool Attribute(const XMLSection& element, const wchar_t* key, std::wstring& value) {
    const KeyValuePair* pair = element.FindAttribute(key);
    if (!pair) return false;
    value = pair->GetValue();
    return true;
}

// An entry in one of its two forms: (1) attribute "name" and a text, with
// an optional "Context"; (2) the attributes in order, "Context" setting the
// context and the first other attribute being the entry (its name the
// symbol or key, its value the text); later attributes are ignored.
bool ReadEntryForms(const XMLSection& entry, std::wstring& symbol, std::wstring& text, std::wstring& context) {
    std::wstring name;
    if (Attribute(entry, L"name", name) && ElementText(entry, text)) {
        symbol = name;
        Attribute(entry, L"Context", context);
        return true;
    }
    for (int i = 0; i < entry.GetAttributeCount(); ++i) {
        const KeyValuePair* pair = entry.GetAttributeAt(i);
        if (!pair) continue;
        if (std::wcscmp(pair->GetKey(), L"Context") == 0) {
            context = pair->GetValue();
            continue;
        }
        symbol = pair->GetKey();
        text = pair->GetValue();
        return true;
    }
    return false;
}

}  // namespace

LanguageStrings::LanguageStrings(LanguageToggle* owner, const wchar_t* languageCode, const wchar_t* languageName)
    : code(languageCode ? languageCode : L""), name(languageName ? languageName : L""), owner(owner) {
    languageContext.owner = this;
}

void LanguageStrings::GetLanguageId(LanguageIdentity& id) const {
    id.code.AssignWide(code.c_str());
    id.name.AssignWide(name.c_str());
}

// ---------------------------------------------------------------------------
// Reading

void LanguageStrings::ReadEntries(const XMLSection& language) {
    int position = 0;
    if (const XMLSection* commentSection = language.GetNextSectionByName(L"Comment", position)) {
        ElementText(*commentSection, comment);
    }
    position = 0;
    while (const XMLSection* entry = language.GetNextSection(position)) {
        if (SectionNamed(*entry, L"ID")) {
            ReadIdEntry(*entry, languageContext);
        } else if (SectionNamed(*entry, L"String")) {
            ReadString(*entry);
        } else if (SectionNamed(*entry, L"Message")) {
            ReadMessage(*entry);
        } else if (SectionNamed(*entry, L"WindowContext")) {
            ReadWindowContext(*entry);
        }
        ++position;
    }
}

void LanguageStrings::ReadIdEntry(const XMLSection& entry, WindowIdContext& context) {
    std::wstring symbol, text, entryContext;
    if (!ReadEntryForms(entry, symbol, text, entryContext)) return;
    auto pair = std::make_unique<IdStringPair>();
    pair->id = owner->ReferDefine(symbol);
    pair->text = text;
    pair->context = entryContext;
    context.strings.push_back(std::move(pair));
}

void LanguageStrings::ReadMessage(const XMLSection& entry) {
    std::wstring key, text, entryContext;
    if (!ReadEntryForms(entry, key, text, entryContext)) return;
    auto message = std::make_unique<KeyStringPair>();
    message->key = key;
    message->text = text;
    message->context = entryContext;
    messages.push_back(std::move(message));
}

void LanguageStrings::ReadString(const XMLSection& entry) {
    auto pair = std::make_unique<StringStringPair>();
    if (!Attribute(entry, L"name", pair->name)) return;
    ElementText(entry, pair->text);
    Attribute(entry, L"Context", pair->context);
    strings.push_back(std::move(pair));
}

void LanguageStrings::ReadWindowContext(const XMLSection& entry) {
    std::wstring symbol;
    WindowIdContext* context = &languageContext;
    if (Attribute(entry, L"name", symbol) || Attribute(entry, L"ID", symbol)) {
        auto windowContext = std::make_unique<WindowIdContext>();
        windowContext->owner = this;
        windowContext->window = owner->ReferDefine(symbol);
        context = windowContext.get();
        windowContexts.push_back(std::move(windowContext));
    }
    int position = 0;
    while (const XMLSection* child = entry.GetNextSection(position)) {
        ReadIdEntry(*child, *context);
        ++position;
    }
}

// ---------------------------------------------------------------------------
// Look-ups

const WindowIdContext& LanguageStrings::SelectContext(int windowId) const {
    if (windowId == -1) return languageContext;
    for (const auto& context : windowContexts) {
        if (context->window && context->window->value == windowId) return *context;
    }
    return languageContext;
}

const IdStringPair* LanguageStrings::LookupId(const WindowIdContext& context, int id) const {
    for (const auto& entry : context.strings) {
        if (entry->id && entry->id->value == id) return entry.get();
    }
    if (&context != &languageContext) return LookupId(languageContext, id);
    return nullptr;
}

const KeyStringPair* LanguageStrings::FindMessage(const wchar_t* key) const {
    if (!key) return nullptr;
    for (const auto& message : messages) {
        if (message->key == key) return message.get();
    }
    return nullptr;
}

const StringStringPair* LanguageStrings::FindString(const wchar_t* stringName) const {
    if (!stringName) return nullptr;
    for (const auto& entry : strings) {
        if (entry->name == stringName) return entry.get();
    }
    return nullptr;
}

const wchar_t* LanguageStrings::GetWindowString(int windowId, int stringId, int unescape) {
    std::wstring& buffer = ThreadResultBuffer(owner, kLanguageBuffer);
    buffer.clear();
    if (const IdStringPair* entry = LookupId(SelectContext(windowId), stringId)) {
        buffer = unescape ? UnescapeLanguageText(entry->text) : entry->text;
    }
    return buffer.c_str();
}
