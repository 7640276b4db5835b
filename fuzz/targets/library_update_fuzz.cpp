// The update-from-library dialog's reading of the host's texts: the input,
// split at its first form feed, is a model tree text (every "$LIB" in it the
// folder of a library file that exists) and the properties text the host's
// callback hands over for that file, cut to the callback's buffer and left
// unterminated when it fills it. The rows read are compared; each row's
// check box follows its status, every row found names a library file that exists, and
// the replace document loads again with one command per checked row.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "foundation/FileHelpers.h"
#include "foundation/MyString.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/text.h"
#include "properties/UpdateFromLibraryDialog.h"

namespace {

std::wstring g_block;
std::wstring g_libraryFile;

int FuzzXmlBlock(const wchar_t*, wchar_t* buffer, int capacity) {
    if (capacity <= 0) return 0;
    const size_t length = std::min(g_block.size(), static_cast<size_t>(capacity));
    std::copy_n(g_block.data(), length, buffer);
    if (length < static_cast<size_t>(capacity)) buffer[length] = 0;
    return 1;
}

std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to) {
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

int CountCommands(const XMLSection& section) {
    int count = 0, position = 0;
    while (section.GetNextSectionByName(L"Command", position)) {
        ++count;
        ++position;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const uint8_t text[] = "library model";
    const std::string file = fuzz_support::WriteInputFile("library.vmf", text, sizeof text - 1);
    g_libraryFile = platform::Utf8ToWide(file);
    SetXMLBlockCallback(&FuzzXmlBlock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_libraryFile.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\f');
    const std::wstring folder = g_libraryFile.substr(0, g_libraryFile.rfind(L'/'));
    const std::wstring tree = ReplaceAll(platform::Utf8ToWide(bytes.substr(0, split)), L"$LIB", folder);
    g_block = split == std::string::npos ? std::wstring() : platform::Utf8ToWide(bytes.substr(split + 1));

    CUpdateFromLibraryDialog dialog(tree.c_str());
    dialog.LoadModelTree();
    int checked = 0;
    const MyArray<LibraryModelData*>& rows = dialog.GetRows();
    for (int i = 0; i < rows.GetCount(); ++i) {
        const LibraryModelData& row = *rows[i];
        if (row.status < CUpdateFromLibraryDialog::kNewer || row.status > CUpdateFromLibraryDialog::kNotFound)
            std::abort();
        if (row.checked != (row.status == CUpdateFromLibraryDialog::kNewer ? 1 : 0)) std::abort();
        if (row.notFound != (row.status == CUpdateFromLibraryDialog::kNotFound ? 1 : 0)) std::abort();
        const std::wstring file = row.libraryFile.GetString() ? row.libraryFile.GetString() : L"";
        if (row.status != CUpdateFromLibraryDialog::kNotFound && (file.empty() || !FileExists(file.c_str())))
            std::abort();
        checked += row.checked;
    }
    MyString document;
    dialog.WriteReplaceDocument(document);
    XMLDocument written;
    if (!written.LoadString(document.GetString())) std::abort();
    int position = 0;
    const XMLSection* top = written.GetRoot() ? written.GetRoot()->GetNextSection(position) : nullptr;
    if (!top || CountCommands(*top) != checked) std::abort();
    return 0;
}
