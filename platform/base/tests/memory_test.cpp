// Page memory and code memory (checked against the kernel's view in
// /proc/self/maps) and global memory blocks.
#include "platform/memory.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The permissions ("rw-p", "r-xp", ...) of the mapping holding `address`,
// as the kernel reports them; empty when nothing is mapped there.
std::string Permissions(const void* address) {
    uintptr_t wanted = reinterpret_cast<uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        uintptr_t start = 0, end = 0;
        char perms[8] = {0};
        // A line counts only when all three fields parse. The range is half open, so an address
        // equal to `end` belongs to the next mapping. The width 7 leaves room for the terminator
        // in `perms`.
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " %7s", &start, &end, perms) == 3 &&
            wanted >= start && wanted < end)
            return perms;
    }
    return std::string();
}

bool WritableAndExecutable(const std::string& perms) {
    // In "rwxp" index 1 is write and index 2 is execute. The size check covers the empty string
    // that Permissions gives for an unmapped address.
    return perms.size() >= 3 && perms[1] == 'w' && perms[2] == 'x';
}

const size_t kPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));

TEST(CodeMemory, RunsCodeAfterMakeExecutableAndIsNeverWritableAndExecutable) {
    // mov eax, 42; ret
    const unsigned char code[] = {0xB8, 0x2A, 0x00, 0x00, 0x00, 0xC3};
    platform::CodeMemory memory;
    ASSERT_TRUE(memory.Allocate(sizeof code));
    ASSERT_NE(memory.data(), nullptr);
    EXPECT_EQ(Permissions(memory.data()), "rw-p");
    EXPECT_TRUE(memory.Write(0, code, sizeof code));
    // Offset 1 plus 6 bytes ends at 7, beyond the 6 asked for, so the bound is the requested size
    // and not the whole page.
    EXPECT_FALSE(memory.Write(1, code, sizeof code)); // past the end
    EXPECT_EQ(memory.Entry(), nullptr);

    // The address is kept now because data() gives null once the memory is executable, while the
    // mapping is still to be looked up later.
    const void* address = memory.data();
    ASSERT_TRUE(memory.MakeExecutable());
    EXPECT_EQ(Permissions(address), "r-xp");
    EXPECT_EQ(memory.data(), nullptr);
    EXPECT_FALSE(memory.Write(0, code, 1));
    auto function = memory.EntryAs<int (*)()>();
    ASSERT_NE(function, nullptr);
    // The bytes are x86 machine code, so this call needs an x86 processor. The operand 2A 00 00 00
    // is little-endian for 42.
    EXPECT_EQ(function(), 42);

    // Moving keeps the code; the destructor of the last holder unmaps it.
    {
        platform::CodeMemory moved(std::move(memory));
        EXPECT_EQ(moved.EntryAs<int (*)()>()(), 42);
        EXPECT_EQ(memory.Entry(), nullptr);
    }
    EXPECT_EQ(Permissions(address), "");
}

TEST(VirtualMemory, WritableAndExecutableAtOnceIsRefused) {
    for (DWORD protect : {DWORD(PAGE_EXECUTE_READWRITE), DWORD(PAGE_EXECUTE_WRITECOPY), DWORD(0x1234)}) {
        // Clearing the error first ensures that the code read below was set by this call and not
        // by the previous round.
        SetLastError(0);
        EXPECT_EQ(VirtualAlloc(nullptr, 100, MEM_COMMIT | MEM_RESERVE, protect), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    void* memory = VirtualAlloc(nullptr, 100, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(memory, nullptr);
    DWORD old = 0;
    EXPECT_FALSE(VirtualProtect(memory, 100, PAGE_EXECUTE_READWRITE, &old));
    // The refused change must leave the earlier protection in force, not a half-applied one.
    EXPECT_EQ(Permissions(memory), "rw-p");
    EXPECT_TRUE(VirtualProtect(memory, 100, PAGE_EXECUTE_READ, &old));
    EXPECT_EQ(old, static_cast<DWORD>(PAGE_READWRITE));
    EXPECT_EQ(Permissions(memory), "r-xp");
    EXPECT_FALSE(WritableAndExecutable(Permissions(memory)));
    EXPECT_TRUE(VirtualFree(memory, 0, MEM_RELEASE));
}

TEST(VirtualMemory, ReserveCommitDecommitRelease) {
    // Four pages are reserved without access, so the kernel shows them as "---p": address space is
    // held but cannot be read or written.
    auto* base = static_cast<unsigned char*>(VirtualAlloc(nullptr, 4 * kPage, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(Permissions(base), "---p");

    // Commit the second page (an address inside it is rounded down).
    unsigned char* page = base + kPage;
    EXPECT_EQ(VirtualAlloc(page + 10, 20, MEM_COMMIT, PAGE_READWRITE), page);
    EXPECT_EQ(Permissions(page), "rw-p");
    EXPECT_EQ(Permissions(base), "---p");
    EXPECT_EQ(page[100], 0);
    // This marker tells two cases apart later: it must survive a change of protection, yet read as
    // 0 after the page is decommitted and committed again.
    page[100] = 7;

    DWORD old = 0;
    EXPECT_TRUE(VirtualProtect(page, kPage, PAGE_READONLY, &old));
    EXPECT_EQ(old, static_cast<DWORD>(PAGE_READWRITE));
    EXPECT_EQ(Permissions(page), "r--p");
    EXPECT_EQ(page[100], 7);
    // The pointer for the old protection is required; with null the call fails.
    EXPECT_FALSE(VirtualProtect(page, kPage, PAGE_READONLY, nullptr));
    // Reserved pages cannot be protected or locked.
    EXPECT_FALSE(VirtualProtect(base, kPage, PAGE_READWRITE, &old));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ADDRESS));
    EXPECT_FALSE(VirtualLock(base, kPage));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOACCESS));

    // Decommitted pages lose their contents.
    EXPECT_TRUE(VirtualFree(page, kPage, MEM_DECOMMIT));
    EXPECT_EQ(Permissions(page), "---p");
    EXPECT_EQ(VirtualAlloc(page, kPage, MEM_COMMIT, PAGE_READWRITE), page);
    EXPECT_EQ(page[100], 0);

    // Committing outside any reserved region fails.
    int local = 0;
    EXPECT_EQ(VirtualAlloc(&local, 4, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ADDRESS));

    // Release takes the region's base and size 0 only.
    EXPECT_FALSE(VirtualFree(base, 4 * kPage, MEM_RELEASE));
    EXPECT_FALSE(VirtualFree(page, 0, MEM_RELEASE));
    EXPECT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
    EXPECT_EQ(Permissions(base), "");
    // The region is already released, so a second release has nothing to find and must fail.
    EXPECT_FALSE(VirtualFree(base, 0, MEM_RELEASE));
}

// Removes CAP_IPC_LOCK (which lets mlock ignore the limit) from the calling
// thread's effective set and sets the locked-memory limit to 0, until the
// object goes.
class NoLockedMemory {
public:
    NoLockedMemory() {
        // Version 3 of this interface describes the capabilities in two 32-bit halves, hence the
        // arrays of two. A pid of 0 means the calling thread.
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        capsRead_ = syscall(SYS_capget, &header_, saved_) == 0;
        if (capsRead_) {
            __user_cap_data_struct changed[2];
            std::memcpy(changed, saved_, sizeof changed);
            // The index picks the 32-bit half and the mask the bit within it: capability 14 is bit
            // 14 of element 0. Only the effective set is changed; the permitted set keeps the
            // capability, which lets the destructor raise it again.
            changed[CAP_TO_INDEX(CAP_IPC_LOCK)].effective &= ~CAP_TO_MASK(CAP_IPC_LOCK);
            syscall(SYS_capset, &header_, changed);
        }
        limitRead_ = getrlimit(RLIMIT_MEMLOCK, &limit_) == 0;
        rlimit none = limit_;
        // Only the soft limit drops to 0. The hard limit stays, so an unprivileged process may
        // raise the soft one back afterwards.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_MEMLOCK, &none);
    }
    // Puts back only what the constructor managed to read, so zeroed members are never applied as
    // if they were saved settings.
    ~NoLockedMemory() {
        if (limitRead_) setrlimit(RLIMIT_MEMLOCK, &limit_);
        if (capsRead_) syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    rlimit limit_{};
    bool capsRead_ = false;
    bool limitRead_ = false;
};

TEST(VirtualMemory, LockFailsCleanlyAtTheLockedMemoryLimit) {
    void* memory = VirtualAlloc(nullptr, 2 * kPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(memory, nullptr);
    // Under the usual limit one page may or may not be lockable; a refusal
    // is reported, never a crash.
    if (VirtualLock(memory, kPage))
        EXPECT_TRUE(VirtualUnlock(memory, kPage));
    else
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WORKING_SET_QUOTA));
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) // the sanitizers turn mlock into a no-op
    {
        // The inner scope ends the restriction before the block is used and freed, and also when
        // an expectation in it fails.
        NoLockedMemory noLocking;
        SetLastError(0);
        EXPECT_FALSE(VirtualLock(memory, 2 * kPage));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WORKING_SET_QUOTA));
    }
#endif
    static_cast<char*>(memory)[0] = 1; // still usable
    EXPECT_TRUE(VirtualFree(memory, 0, MEM_RELEASE));
}

TEST(GlobalMemory, FixedAndMoveableBlocks) {
    // Each row pairs allocation flags with what must follow from them: whether the handle differs
    // from the address, and whether the bytes start as zero.
    struct Case {
        UINT flags;
        bool moveable;
        bool zeroed;
    } cases[] = {
        {GMEM_FIXED, false, false},
        {GPTR, false, true},
        {GMEM_MOVEABLE, true, false},
        {GHND, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        HGLOBAL block = GlobalAlloc(c.flags, 100);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(GlobalSize(block), 100u);
        auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
        ASSERT_NE(bytes, nullptr);
        // A fixed block's handle is its address.
        EXPECT_EQ(bytes == block, !c.moveable);
        // Contents are checked only for the zeroed kinds, since the other flags promise nothing
        // about the initial bytes.
        if (c.zeroed) {
            for (int i = 0; i < 100; ++i)
                ASSERT_EQ(bytes[i], 0) << i;
        }
        std::memset(bytes, 0xAB, 100);
        // FALSE is not a failure here: it is also the answer when no lock remains. The last error
        // tells the cases apart, NO_ERROR meaning the block is simply unlocked.
        EXPECT_FALSE(GlobalUnlock(block));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
        EXPECT_EQ(GlobalFree(block), nullptr);
    }
}

TEST(GlobalMemory, MoveableLockCount) {
    HGLOBAL block = GlobalAlloc(GHND, 16);
    ASSERT_NE(block, nullptr);
    // The count goes 1, 2 with the two locks, both giving the same address. The first unlock
    // leaves 1 and returns TRUE, the second leaves 0 and returns FALSE with NO_ERROR, and a third
    // finds no lock and reports ERROR_NOT_LOCKED.
    void* first = GlobalLock(block);
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, ReAllocKeepsTheContents) {
    const std::string text = "fixed block text";
    // A fixed block may move; its new handle is its new address.
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, text.size() + 1);
    std::memcpy(fixed, text.c_str(), text.size() + 1);
    // The block grows from 17 bytes (16 characters and the terminator) to 1 MiB. After success
    // only `grown` may be used, as the old handle may no longer be valid. The zero flag covers the
    // added part, which the check of the last byte confirms.
    HGLOBAL grown = GlobalReAlloc(fixed, 1 << 20, GMEM_ZEROINIT);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(GlobalLock(grown), grown);
    EXPECT_EQ(std::string(static_cast<char*>(grown)), text);
    EXPECT_EQ(GlobalSize(grown), 1u << 20);
    EXPECT_EQ(static_cast<unsigned char*>(grown)[(1 << 20) - 1], 0);
    EXPECT_EQ(GlobalFree(grown), nullptr);

    // A moveable block keeps its handle.
    HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 8);
    // Seven digits and the terminator fill the 8 bytes exactly. The lock taken here is
    // deliberately left open for the refused call below.
    std::memcpy(GlobalLock(moveable), "1234567", 8);
    // While locked it cannot grow, and stays as it was.
    EXPECT_EQ(GlobalReAlloc(moveable, 4096, 0), nullptr);
    EXPECT_EQ(GlobalSize(moveable), 8u);
    // Dropping the only lock allows the block to move, so the same request for more room can now
    // succeed under the unchanged handle.
    GlobalUnlock(moveable);
    EXPECT_EQ(GlobalReAlloc(moveable, 1 << 20, 0), moveable);
    EXPECT_EQ(GlobalSize(moveable), 1u << 20);
    EXPECT_STREQ(static_cast<char*>(GlobalLock(moveable)), "1234567");
    GlobalUnlock(moveable);
    EXPECT_EQ(GlobalReAlloc(moveable, 4, 0), moveable);
    // Shrinking to 4 bytes cuts off the terminator, so the contents are compared by length and not
    // as a string.
    EXPECT_EQ(std::memcmp(GlobalLock(moveable), "1234", 4), 0);
    GlobalUnlock(moveable);
    EXPECT_EQ(GlobalFree(moveable), nullptr);
}

TEST(GlobalMemory, UnknownHandlesAreRefused) {
    int local = 0;
    // The address of a local variable is a valid pointer that GlobalAlloc never returned, so it
    // stands for a foreign handle.
    HGLOBAL unknown = &local;
    // GlobalFree gives null on success and the handle itself on failure, so getting `unknown` back
    // means refusal. A null handle gives null as well.
    EXPECT_EQ(GlobalFree(unknown), unknown);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalLock(unknown), nullptr);
    EXPECT_EQ(GlobalSize(unknown), 0u);
    EXPECT_EQ(GlobalReAlloc(unknown, 10, 0), nullptr);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    // A freed block is unknown afterwards.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    EXPECT_EQ(GlobalFree(block), nullptr);
    // The stale handle is passed only as a value to look up, and coming back unchanged shows that
    // the second free was refused.
    EXPECT_EQ(GlobalFree(block), block);
}

} // namespace
