// The exports on packed model archives: a table of archive objects.

#include "host/ZipInterfaceExports.h"

#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "experiments/SimZipInterface.h"
#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"

namespace {

// The archive objects by index; a cleared one leaves a null slot.
struct ArchiveTable {
    std::mutex mutex;  // guards objects
    std::vector<std::shared_ptr<SimZipInterface>> objects;
};

ArchiveTable& Archives() {
    static ArchiveTable table;
    return table;
}

// The object of an index, kept alive for the caller; null when none.
std::shared_ptr<SimZipInterface> Archive(int index) {
    ArchiveTable& table = Archives();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (index < 0 || size_t(index) >= table.objects.size()) return nullptr;
    return table.objects[size_t(index)];
}

MyString Text(const wchar_t* text) { return MyString(text ? text : L""); }

// Calls `work` on the archive of the index: its result, else 0 (no archive,
// or the work threw: nothing throws across an export).
template <class Work>
int OnArchive(int index, Work work) {
    auto archive = Archive(index);
    if (!archive) return 0;
    try {
        return work(*archive);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

int CreateZipInterface(void) {
    ArchiveTable& table = Archives();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (table.objects.size() >= 0x7fffffff) return -1;
    table.objects.push_back(std::make_shared<SimZipInterface>());
    return int(table.objects.size() - 1);
}

void ClearZipInterface(int index) {
    std::shared_ptr<SimZipInterface> object;
    ArchiveTable& table = Archives();
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        if (index < 0 || size_t(index) >= table.objects.size()) return;
        object.swap(table.objects[size_t(index)]);
    }
    // The object goes here, outside the table's lock (or with its last user).
}

void SetZipInterfaceModel(int index, int modelIndex) {
    if (auto archive = Archive(index)) archive->SetModel(GetModelFromIndex(modelIndex).shared());
}

void SetZipInterfaceFileName(int index, const wchar_t* name) {
    if (auto archive = Archive(index)) archive->SetZipFileName(Text(name));
}

int CollectZipInterfaceInformation(int index) {
    return OnArchive(index, [](SimZipInterface& archive) { return archive.CollectInformation(); });
}

void AddZipInterfaceFileNameCombination(int index, const wchar_t* name, const wchar_t* realFileName) {
    if (auto archive = Archive(index)) archive->AddFileNameCombination(Text(name), Text(realFileName));
}

int ZipInterfacePack(int index, const wchar_t* archiveName) {
    return OnArchive(index, [&](SimZipInterface& archive) { return archive.Pack(Text(archiveName)); });
}

int ZipInterfaceUnPack(int index, const wchar_t* archiveName) {
    return OnArchive(index, [&](SimZipInterface& archive) { return archive.UnPack(Text(archiveName)); });
}

const wchar_t* ZipInterfaceGetModelFilename(int index) {
    auto archive = Archive(index);
    MyString name;
    if (!archive || !archive->GetModelFileName(name)) return nullptr;
    return ReturnName(name);
}
