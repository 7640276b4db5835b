// Page memory (Virtual*), code memory and global memory blocks (Global*).
//
// Page memory is never writable and executable at once: code is written into
// read-write pages, which are then switched to read-execute. A request for
// PAGE_EXECUTE_READWRITE (or PAGE_EXECUTE_WRITECOPY) fails with
// ERROR_INVALID_PARAMETER.
//
// Global memory blocks are heap blocks. A fixed block's handle is its address,
// so it is passed on and used as an address; GlobalLock returns it. A
// moveable block's handle is not an address; GlobalLock gives the address,
// which stays valid while the block is locked (a locked block never moves).
#pragma once

#include <cstddef>

#include "platform/lasterror.h"
#include "platform/types.h"

// Allocation types.
#define MEM_COMMIT 0x00001000
#define MEM_RESERVE 0x00002000
#define MEM_DECOMMIT 0x00004000
#define MEM_RELEASE 0x00008000

// Page protections.
#define PAGE_NOACCESS 0x01
#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define PAGE_EXECUTE 0x10
#define PAGE_EXECUTE_READ 0x20
#define PAGE_EXECUTE_READWRITE 0x40
#define PAGE_EXECUTE_WRITECOPY 0x80

// Reserves and/or commits whole pages. MEM_RESERVE maps address space without
// access; MEM_COMMIT (on its own with a NULL address: reserve and commit)
// gives pages the protection asked for, zero-filled when new. `address`
// with MEM_RESERVE asks for that place (fails when it is taken); with
// MEM_COMMIT alone it must lie in a region reserved here.
PLATFORM_API LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect);
// Changes the protection of committed pages; *oldProtect (required) receives
// the former protection of the first page.
PLATFORM_API BOOL VirtualProtect(LPVOID address, SIZE_T size, DWORD newProtect, DWORD* oldProtect);
// MEM_RELEASE frees a whole region (address = its base, size 0);
// MEM_DECOMMIT returns pages to the reserved state.
PLATFORM_API BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType);
// Keeps pages in physical memory (mlock). When the system refuses (the
// locked-memory limit, missing privilege) the result is FALSE with
// ERROR_WORKING_SET_QUOTA; pages reserved here but not committed give
// ERROR_NOACCESS.
PLATFORM_API BOOL VirtualLock(LPVOID address, SIZE_T size);
PLATFORM_API BOOL VirtualUnlock(LPVOID address, SIZE_T size);

// Global memory flags.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// NULL on failure. GMEM_ZEROINIT zero-fills the block; other flags than the
// ones above have no effect.
PLATFORM_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's address (NULL for an unknown handle); a moveable block counts
// one lock more.
PLATFORM_API LPVOID GlobalLock(HGLOBAL block);
// Counts one lock less; TRUE while the block stays locked, else FALSE with
// last error NO_ERROR (ERROR_NOT_LOCKED for a moveable block that was not
// locked, ERROR_INVALID_HANDLE for an unknown handle).
PLATFORM_API BOOL GlobalUnlock(HGLOBAL block);
// NULL on success; the handle itself when it is unknown.
PLATFORM_API HGLOBAL GlobalFree(HGLOBAL block);
// The block's size as allocated; 0 for an unknown handle.
PLATFORM_API SIZE_T GlobalSize(HGLOBAL block);
// Resizes a block keeping its contents (GMEM_ZEROINIT zero-fills the added
// bytes). A fixed block may move: its new handle (and address) is returned.
// A moveable block keeps its handle; while it is locked it cannot grow.
// NULL on failure, the block then being unchanged.
PLATFORM_API HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);

namespace platform {

// Memory for generated native code: allocated read-write, filled, then made
// read-execute; it is never writable and executable at once. Freed by the
// destructor.
class PLATFORM_API CodeMemory {
public:
    CodeMemory() = default;
    ~CodeMemory();
    CodeMemory(CodeMemory&& other) noexcept;
    CodeMemory& operator=(CodeMemory&& other) noexcept;
    CodeMemory(const CodeMemory&) = delete;
    CodeMemory& operator=(const CodeMemory&) = delete;

    // Frees what was held and allocates `size` writable bytes (whole pages).
    bool Allocate(size_t size);
    // The writable bytes; NULL once executable or when nothing is allocated.
    unsigned char* data() { return executable_ ? nullptr : base_; }
    size_t size() const { return size_; }
    // Copies bytes in at `offset`; false when out of range or executable.
    bool Write(size_t offset, const void* bytes, size_t count);
    // Switches the pages to read-execute.
    bool MakeExecutable();
    bool executable() const { return executable_; }
    // The address of the code at `offset` once executable, else NULL.
    const void* Entry(size_t offset = 0) const {
        return executable_ && offset < size_ ? base_ + offset : nullptr;
    }
    template <typename Function> Function EntryAs(size_t offset = 0) const {
        return reinterpret_cast<Function>(const_cast<void*>(Entry(offset)));
    }
    void Free();

private:
    unsigned char* base_ = nullptr;
    size_t size_ = 0;
    bool executable_ = false;
};

} // namespace platform
