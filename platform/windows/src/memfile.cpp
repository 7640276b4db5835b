// Files in memory: CFile, CMemFile and CSharedFile.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/memfile.h"

// ---- CFile: a file that holds nothing ----

CFile::~CFile() = default;
UINT CFile::Read(void*, UINT) { return 0; }
BOOL CFile::Write(const void*, UINT count) { return count == 0; }
LONGLONG CFile::Seek(LONGLONG, UINT) { return -1; }
ULONGLONG CFile::GetLength() const { return 0; }
BOOL CFile::SetLength(ULONGLONG length) { return length == 0; }
ULONGLONG CFile::GetPosition() const { return 0; }
void CFile::Close() {}
void CFile::Flush() {}

// ---- CMemFile ----

CMemFile::CMemFile(UINT growBytes) : growBytes_(growBytes ? growBytes : 1024) {}

CMemFile::~CMemFile() {
    // A derived file has freed its own memory already (its destructor runs
    // first); what is left is a heap buffer of this class.
    if (buffer_) std::free(buffer_);
}

BYTE* CMemFile::Alloc(SIZE_T bytes) { return static_cast<BYTE*>(std::malloc(bytes ? bytes : 1)); }
BYTE* CMemFile::Realloc(BYTE* buffer, SIZE_T bytes) { return static_cast<BYTE*>(std::realloc(buffer, bytes ? bytes : 1)); }
void CMemFile::Free(BYTE* buffer) { std::free(buffer); }

bool CMemFile::Grow(SIZE_T bytes) {
    if (bytes <= bufferSize_) return true;
    if (growBytes_ == 0) return false;
    SIZE_T step = growBytes_;
    if (bytes > std::numeric_limits<SIZE_T>::max() - step) return false;
    SIZE_T size = (bytes + step - 1) / step * step;
    BYTE* grown = buffer_ ? Realloc(buffer_, size) : Alloc(size);
    if (!grown) return false;
    buffer_ = grown;
    bufferSize_ = size;
    return true;
}

UINT CMemFile::Read(void* buffer, UINT count) {
    if (!buffer || count == 0 || position_ >= fileSize_) return 0;
    SIZE_T n = std::min<SIZE_T>(count, fileSize_ - position_);
    std::memcpy(buffer, buffer_ + position_, n);
    position_ += n;
    return static_cast<UINT>(n);
}

BOOL CMemFile::Write(const void* buffer, UINT count) {
    if (count == 0) return TRUE;
    if (!buffer || position_ > std::numeric_limits<SIZE_T>::max() - count) return FALSE;
    SIZE_T endAt = position_ + count;
    if (!Grow(endAt)) return FALSE;
    // A gap left by seeking past the end reads as zero bytes.
    if (position_ > fileSize_) std::memset(buffer_ + fileSize_, 0, position_ - fileSize_);
    std::memcpy(buffer_ + position_, buffer, count);
    position_ = endAt;
    if (endAt > fileSize_) fileSize_ = endAt;
    return TRUE;
}

LONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG base = from == begin ? 0 : from == current ? static_cast<LONGLONG>(position_)
                                     : from == end ? static_cast<LONGLONG>(fileSize_) : -1;
    if (base < 0) return -1;
    if ((offset > 0 && base > std::numeric_limits<LONGLONG>::max() - offset) || base + offset < 0) return -1;
    position_ = static_cast<SIZE_T>(base + offset);
    return static_cast<LONGLONG>(position_);
}

BOOL CMemFile::SetLength(ULONGLONG length) {
    if (length > std::numeric_limits<SIZE_T>::max()) return FALSE;
    SIZE_T n = static_cast<SIZE_T>(length);
    if (n > fileSize_) {
        if (!Grow(n)) return FALSE;
        std::memset(buffer_ + fileSize_, 0, n - fileSize_);
    }
    fileSize_ = n;
    if (position_ > n) position_ = n;
    return TRUE;
}

void CMemFile::Close() {
    if (buffer_) Free(buffer_);
    buffer_ = nullptr;
    bufferSize_ = fileSize_ = position_ = 0;
}

BYTE* CMemFile::Detach() {
    BYTE* buffer = buffer_;
    buffer_ = nullptr;
    bufferSize_ = fileSize_ = position_ = 0;
    return buffer;
}

// ---- CSharedFile ----

CSharedFile::CSharedFile(UINT allocFlags, UINT growBytes) : CMemFile(growBytes), allocFlags_(allocFlags | GMEM_MOVEABLE) {}

CSharedFile::~CSharedFile() { Close(); }

BYTE* CSharedFile::Alloc(SIZE_T bytes) {
    block_ = GlobalAlloc(allocFlags_, bytes);
    if (!block_) return nullptr;
    return static_cast<BYTE*>(GlobalLock(block_));
}

BYTE* CSharedFile::Realloc(BYTE*, SIZE_T bytes) {
    // A locked block cannot grow: unlock, resize, lock again (it may move).
    GlobalUnlock(block_);
    HGLOBAL grown = GlobalReAlloc(block_, bytes, allocFlags_);
    if (grown) block_ = grown;
    BYTE* address = static_cast<BYTE*>(GlobalLock(block_));
    return grown ? address : nullptr;
}

void CSharedFile::Free(BYTE*) {
    if (!block_) return;
    GlobalUnlock(block_);
    GlobalFree(block_);
    block_ = nullptr;
}

HGLOBAL CSharedFile::Detach() {
    HGLOBAL block = block_;
    if (block) GlobalUnlock(block);
    block_ = nullptr;
    CMemFile::Detach();
    return block;
}

void CSharedFile::SetHandle(HGLOBAL block, BOOL allowGrow) {
    Close();
    BYTE* address = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    if (!address) return;
    block_ = block;
    buffer_ = address;
    bufferSize_ = fileSize_ = GlobalSize(block);
    position_ = 0;
    growBytes_ = allowGrow ? (growBytes_ ? growBytes_ : 4096) : 0;
}

void CSharedFile::Close() {
    // The block is this file's own: free it through Free above.
    if (block_) Free(buffer_);
    buffer_ = nullptr;
    bufferSize_ = fileSize_ = position_ = 0;
}
