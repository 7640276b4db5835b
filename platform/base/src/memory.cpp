// Page memory over mmap/mprotect/mlock, code memory on top of it, and global
// memory blocks over the heap.
#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// ---- Page memory ----------------------------------------------------------

struct Region {
    size_t size = 0;
    std::vector<DWORD> pages; // protection of each committed page, 0 while only reserved
};

// g_regionsLock guards g_regions: base address -> region mapped by VirtualAlloc.
std::mutex g_regionsLock;
std::map<uintptr_t, Region> g_regions;

size_t PageSize() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

uintptr_t RoundDown(uintptr_t value) {
    return value & ~(PageSize() - 1);
}

bool RoundUp(uintptr_t value, uintptr_t* result) {
    if (value > UINTPTR_MAX - (PageSize() - 1)) return false;
    *result = RoundDown(value + PageSize() - 1);
    return true;
}

// The system protection for a page protection; false for the refused and
// unknown ones.
bool SystemProtection(DWORD protect, int* prot) {
    switch (protect) {
    case PAGE_NOACCESS:
        *prot = PROT_NONE;
        return true;
    case PAGE_READONLY:
        *prot = PROT_READ;
        return true;
    case PAGE_READWRITE:
        *prot = PROT_READ | PROT_WRITE;
        return true;
    case PAGE_EXECUTE:
        *prot = PROT_EXEC;
        return true;
    case PAGE_EXECUTE_READ:
        *prot = PROT_READ | PROT_EXEC;
        return true;
    default:
        return false; // writable and executable at once is never given
    }
}

// The region holding [start, end) entirely, under g_regionsLock.
Region* RegionOf(uintptr_t start, uintptr_t end, uintptr_t* base) {
    auto it = g_regions.upper_bound(start);
    if (it == g_regions.begin()) return nullptr;
    --it;
    if (end > it->first + it->second.size || end < start) return nullptr;
    *base = it->first;
    return &it->second;
}

// Page-rounded bounds of [address, address + size).
bool PageRange(LPVOID address, SIZE_T size, uintptr_t* start, uintptr_t* end) {
    uintptr_t first = reinterpret_cast<uintptr_t>(address);
    if (size > UINTPTR_MAX - first) return false;
    *start = RoundDown(first);
    return RoundUp(first + size, end);
}

// ---- Global memory --------------------------------------------------------

struct Block {
    void* data = nullptr;
    size_t size = 0;
    bool moveable = false;
    unsigned locks = 0;
};

// g_blocksLock guards g_blocks: handle -> block. A fixed block's handle is its
// data address; a moveable block's handle is the address of its record.
std::mutex g_blocksLock;
std::unordered_map<HGLOBAL, std::unique_ptr<Block>> g_blocks;

Block* BlockOf(HGLOBAL handle) {
    auto it = g_blocks.find(handle);
    return it == g_blocks.end() ? nullptr : it->second.get();
}

} // namespace

LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect) {
    const DWORD known = MEM_COMMIT | MEM_RESERVE;
    int prot = PROT_NONE;
    if (size == 0 || (allocationType & known) == 0 || (allocationType & ~known) != 0 ||
        !SystemProtection(protect, &prot)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool commit = (allocationType & MEM_COMMIT) != 0;
    uintptr_t start = 0, end = 0;
    if (address) {
        if (!PageRange(address, size, &start, &end)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    } else if (!RoundUp(size, &end)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    size_t length = end - start;
    std::lock_guard<std::mutex> lock(g_regionsLock);
    if ((allocationType & MEM_RESERVE) || !address) {
        int flags =
            MAP_PRIVATE | MAP_ANONYMOUS | (commit ? 0 : MAP_NORESERVE) | (address ? MAP_FIXED_NOREPLACE : 0);
        void* mapped = mmap(address ? reinterpret_cast<void*>(start) : nullptr, length,
                            commit ? prot : PROT_NONE, flags, -1, 0);
        if (mapped == MAP_FAILED) {
            SetLastError(address ? ERROR_INVALID_ADDRESS : ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if (address && mapped != reinterpret_cast<void*>(start)) {
            munmap(mapped, length);
            SetLastError(ERROR_INVALID_ADDRESS);
            return nullptr;
        }
        Region& region = g_regions[reinterpret_cast<uintptr_t>(mapped)];
        region.size = length;
        region.pages.assign(length / PageSize(), commit ? protect : 0);
        return mapped;
    }
    // Commit pages of a reserved region.
    uintptr_t base = 0;
    Region* region = RegionOf(start, end, &base);
    if (!region) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return nullptr;
    }
    if (mprotect(reinterpret_cast<void*>(start), length, prot) != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    for (uintptr_t page = start; page < end; page += PageSize())
        region->pages[(page - base) / PageSize()] = protect;
    return reinterpret_cast<LPVOID>(start);
}

BOOL VirtualProtect(LPVOID address, SIZE_T size, DWORD newProtect, DWORD* oldProtect) {
    int prot = PROT_NONE;
    uintptr_t start = 0, end = 0;
    if (!oldProtect || size == 0 || !SystemProtection(newProtect, &prot) ||
        !PageRange(address, size, &start, &end)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(g_regionsLock);
    uintptr_t base = 0;
    Region* region = RegionOf(start, end, &base);
    bool committed = region != nullptr;
    for (uintptr_t page = start; committed && page < end; page += PageSize())
        committed = region->pages[(page - base) / PageSize()] != 0;
    if (!committed) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return FALSE;
    }
    if (mprotect(reinterpret_cast<void*>(start), end - start, prot) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *oldProtect = region->pages[(start - base) / PageSize()];
    for (uintptr_t page = start; page < end; page += PageSize())
        region->pages[(page - base) / PageSize()] = newProtect;
    return TRUE;
}

BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType) {
    std::lock_guard<std::mutex> lock(g_regionsLock);
    uintptr_t first = reinterpret_cast<uintptr_t>(address);
    if (freeType == MEM_RELEASE) {
        auto it = g_regions.find(first);
        if (size != 0 || it == g_regions.end()) {
            SetLastError(size != 0 ? ERROR_INVALID_PARAMETER : ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        munmap(address, it->second.size);
        g_regions.erase(it);
        return TRUE;
    }
    if (freeType == MEM_DECOMMIT) {
        uintptr_t start = 0, end = 0, base = 0;
        Region* region = nullptr;
        if (size == 0) {
            // From the address to the end of its region.
            auto it = g_regions.upper_bound(first);
            if (it != g_regions.begin()) {
                --it;
                if (first >= it->first && first < it->first + it->second.size) {
                    start = RoundDown(first);
                    end = it->first + it->second.size;
                    region = RegionOf(start, end, &base);
                }
            }
        } else if (PageRange(address, size, &start, &end)) {
            region = RegionOf(start, end, &base);
        }
        if (!region) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        // A fresh inaccessible mapping drops the contents (and any lock).
        if (mmap(reinterpret_cast<void*>(start), end - start, PROT_NONE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0) == MAP_FAILED) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return FALSE;
        }
        for (uintptr_t page = start; page < end; page += PageSize())
            region->pages[(page - base) / PageSize()] = 0;
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

BOOL VirtualLock(LPVOID address, SIZE_T size) {
    uintptr_t start = 0, end = 0;
    if (!address || !PageRange(address, size, &start, &end)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    {
        // Pages of a region mapped here must be committed and accessible.
        std::lock_guard<std::mutex> lock(g_regionsLock);
        uintptr_t base = 0;
        if (Region* region = RegionOf(start, end, &base)) {
            for (uintptr_t page = start; page < end; page += PageSize()) {
                DWORD protect = region->pages[(page - base) / PageSize()];
                if (protect == 0 || protect == PAGE_NOACCESS) {
                    SetLastError(ERROR_NOACCESS);
                    return FALSE;
                }
            }
        }
    }
    if (mlock(reinterpret_cast<void*>(start), end - start) != 0) {
        SetLastError(errno == ENOMEM || errno == EPERM || errno == EAGAIN ? ERROR_WORKING_SET_QUOTA
                                                                          : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

BOOL VirtualUnlock(LPVOID address, SIZE_T size) {
    uintptr_t start = 0, end = 0;
    if (!address || !PageRange(address, size, &start, &end)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (munlock(reinterpret_cast<void*>(start), end - start) != 0) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return FALSE;
    }
    return TRUE;
}

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    void* data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto block = std::make_unique<Block>();
    block->data = data;
    block->size = bytes;
    block->moveable = (flags & GMEM_MOVEABLE) != 0;
    HGLOBAL handle = block->moveable ? static_cast<HGLOBAL>(block.get()) : data;
    std::lock_guard<std::mutex> lock(g_blocksLock);
    g_blocks.emplace(handle, std::move(block));
    return handle;
}

LPVOID GlobalLock(HGLOBAL handle) {
    std::lock_guard<std::mutex> lock(g_blocksLock);
    Block* block = BlockOf(handle);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (block->moveable) ++block->locks;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL handle) {
    std::lock_guard<std::mutex> lock(g_blocksLock);
    Block* block = BlockOf(handle);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (block->moveable && block->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (block->moveable && --block->locks > 0) return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    if (!handle) return nullptr;
    std::unique_ptr<Block> block;
    {
        std::lock_guard<std::mutex> lock(g_blocksLock);
        auto it = g_blocks.find(handle);
        if (it == g_blocks.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return handle;
        }
        block = std::move(it->second);
        g_blocks.erase(it);
    }
    std::free(block->data);
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL handle) {
    std::lock_guard<std::mutex> lock(g_blocksLock);
    Block* block = BlockOf(handle);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return block->size;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
    std::lock_guard<std::mutex> lock(g_blocksLock);
    auto it = g_blocks.find(handle);
    if (it == g_blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    Block* block = it->second.get();
    size_t oldSize = block->size;
    if (block->moveable && block->locks > 0) {
        // A locked block keeps its address: it may shrink in place only.
        if (bytes > oldSize) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        block->size = bytes;
        return handle;
    }
    void* data = std::realloc(block->data, bytes ? bytes : 1);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if ((flags & GMEM_ZEROINIT) && bytes > oldSize)
        std::memset(static_cast<char*>(data) + oldSize, 0, bytes - oldSize);
    block->data = data;
    block->size = bytes;
    if (block->moveable) return handle;
    // A fixed block's handle is its address.
    std::unique_ptr<Block> record = std::move(it->second);
    g_blocks.erase(it);
    g_blocks.emplace(data, std::move(record));
    return data;
}

namespace platform {

CodeMemory::~CodeMemory() {
    Free();
}

CodeMemory::CodeMemory(CodeMemory&& other) noexcept
    : base_(other.base_), size_(other.size_), executable_(other.executable_) {
    other.base_ = nullptr;
    other.size_ = 0;
    other.executable_ = false;
}

CodeMemory& CodeMemory::operator=(CodeMemory&& other) noexcept {
    if (this != &other) {
        Free();
        base_ = other.base_;
        size_ = other.size_;
        executable_ = other.executable_;
        other.base_ = nullptr;
        other.size_ = 0;
        other.executable_ = false;
    }
    return *this;
}

bool CodeMemory::Allocate(size_t size) {
    Free();
    if (size == 0) return false;
    base_ =
        static_cast<unsigned char*>(VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!base_) return false;
    size_ = size;
    return true;
}

bool CodeMemory::Write(size_t offset, const void* bytes, size_t count) {
    if (!base_ || executable_ || offset > size_ || count > size_ - offset) return false;
    std::memcpy(base_ + offset, bytes, count);
    return true;
}

bool CodeMemory::MakeExecutable() {
    if (!base_) return false;
    if (executable_) return true;
    DWORD old = 0;
    if (!VirtualProtect(base_, size_, PAGE_EXECUTE_READ, &old)) return false;
    executable_ = true;
    return true;
}

void CodeMemory::Free() {
    if (base_) VirtualFree(base_, 0, MEM_RELEASE);
    base_ = nullptr;
    size_ = 0;
    executable_ = false;
}

} // namespace platform
