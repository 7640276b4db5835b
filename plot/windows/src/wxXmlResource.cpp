/*
 * Finds built-in PNG images by name in the resources of one module. InitXmlResource must name that
 * module first; the next lookup then reads an XML document into a map from names to resource
 * numbers, and LoadBitmap decodes the numbered resource on each call. One mutex guards the module
 * and the map.
 */
#include "plot/wxXmlResource.h"

#include <string_view>

#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/modules.h"
#include "platform/resources.h"

namespace {

// The bytes of a resource of the images' type; empty when there is none.
std::string_view ResourceBytes(HMODULE module, LPCWSTR name) {
    // The view points straight into the loaded module: nothing is copied or freed, and it holds
    // while the module stays loaded.
    HRSRC found = FindResourceW(module, name, kPlotImageResourceType);
    if (!found) return {};
    HGLOBAL data = LoadResource(module, found);
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes) return {};
    return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, found));
}

}  // namespace

wxXmlResource* wxXmlResource::Get() {
    // Never deleted, so it stays usable during program exit.
    static auto* resources = new wxXmlResource;
    return resources;
}

void wxXmlResource::Load(HMODULE from) {
    std::lock_guard<std::mutex> hold(lock);
    // The first module stays; later calls change nothing.
    if (moduleSet) return;
    module = from;
    moduleSet = true;
}

// Callers must hold the lock.
void wxXmlResource::ReadDocument() {
    if (read || !moduleSet) return;
    // Set before parsing, so a broken document is reported once and not read again.
    read = true;
    std::string_view text = ResourceBytes(module, kPlotImageDocumentName);
    XMLDocument document;
    if (text.empty() || !document.LoadUtf8(text) || !document.FindSection(L"resource")) {
        platform::Log(platform::LogLevel::Warning, L"the built-in images' document cannot be read");
        return;
    }
    XMLSection* root = document.FindSection(L"resource");
    if (!root) return;
    int position = 0;
    for (; XMLSection* object = root->GetNextSectionByName(L"object", position); ++position) {
        MyString kind, name;
        if (!object->GetAttribute(L"class", kind) || !MyStringEqualsWide(kind, L"wxBitmap")) continue;
        if (!object->GetAttribute(L"name", name) || name.IsEmpty()) continue;
        XMLText* number = object->GetTextEntity(0);
        int value = number ? platform::StrToInt(number->GetText()) : 0;
        // Resource numbers have 16 bits: 65535 passes, 65536 is skipped. Zero is left to mean "not
        // found" in LoadBitmap.
        if (value <= 0 || value > 0xFFFF) continue;
        // The first object of a name wins.
        numbers.emplace(std::wstring(name.GetString()), value);
    }
}

platform::Image wxXmlResource::LoadBitmap(const wchar_t* name) {
    platform::Image image;
    std::wstring key = name ? name : L"";
    int number = 0;
    HMODULE from = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock);
        ReadDocument();
        auto it = numbers.find(key);
        // Copying number and module here lets loading and decoding run without the lock.
        if (it != numbers.end()) number = it->second, from = module;
    }
    std::string_view bytes = number ? ResourceBytes(from, MAKEINTRESOURCEW(number)) : std::string_view();
    std::string error;
    if (bytes.empty()) {
        platform::Log(platform::LogLevel::Warning, L"no built-in image \"" + key + L"\"");
    } else if (!image.LoadData(bytes.data(), bytes.size(), platform::ImageFormat::Png, &error)) {
        platform::Log(platform::LogLevel::Warning, "built-in image does not decode: " + error);
        // Drops whatever a failed decode left, so the caller gets an empty image.
        image = platform::Image();
    }
    return image;
}

int wxXmlResource::GetBitmapCount() {
    std::lock_guard<std::mutex> hold(lock);
    ReadDocument();
    return static_cast<int>(numbers.size());
}

// The function's own address identifies the module containing this code, be it a DLL or the
// program.
void InitXmlResource() { wxXmlResource::Get()->Load(platform::ModuleOfAddress(reinterpret_cast<const void*>(&InitXmlResource))); }
