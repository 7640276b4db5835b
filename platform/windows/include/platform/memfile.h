// Files in memory: CFile (the interface), CMemFile (a growing buffer) and
// CSharedFile (a movable global memory block that can be handed on, for the
// clipboard and for drag and drop).
//
//     CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, 4096);
//     file.Write(text.data(), bytes);
//     HGLOBAL block = file.Detach();   // the caller owns the block now
#pragma once

#include "platform/export.h"
#include "platform/memory.h"
#include "platform/types.h"

// Global memory flags that only matter between processes elsewhere; here a
// block is always private to the process.
#ifndef GMEM_SHARE
#define GMEM_SHARE 0x2000
#endif
#ifndef GMEM_DDESHARE
#define GMEM_DDESHARE GMEM_SHARE
#endif

// A file: reading and writing at a position. The base holds no data; the
// files below keep theirs in memory.
class PLATFORM_API CFile {
public:
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // The number of bytes read (fewer at the end of the file).
    virtual UINT Read(void* buffer, UINT count);
    // False when the file cannot take the bytes (out of memory, nothing open).
    virtual BOOL Write(const void* buffer, UINT count);
    // The new position; a position before the start fails and returns -1
    // (the position stays). Positions past the end are allowed; writing
    // there fills the gap with zero bytes.
    virtual LONGLONG Seek(LONGLONG offset, UINT from);
    virtual ULONGLONG GetLength() const;
    // Cuts or extends (with zero bytes) the file.
    virtual BOOL SetLength(ULONGLONG length);
    virtual ULONGLONG GetPosition() const;
    virtual void Close();
    virtual void Flush();
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return static_cast<ULONGLONG>(Seek(0, end)); }
};

// A file in a buffer that grows in steps of `growBytes` (rounded up).
class PLATFORM_API CMemFile : public CFile {
public:
    explicit CMemFile(UINT growBytes = 1024);
    ~CMemFile() override;

    UINT Read(void* buffer, UINT count) override;
    BOOL Write(const void* buffer, UINT count) override;
    LONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return fileSize_; }
    BOOL SetLength(ULONGLONG length) override;
    ULONGLONG GetPosition() const override { return position_; }
    // Frees the buffer and empties the file.
    void Close() override;
    // Hands the buffer (made with malloc) over to the caller and empties the
    // file.
    BYTE* Detach();

protected:
    // Memory of the buffer; a derived file keeps it elsewhere.
    virtual BYTE* Alloc(SIZE_T bytes);
    virtual BYTE* Realloc(BYTE* buffer, SIZE_T bytes);
    virtual void Free(BYTE* buffer);
    // Makes the buffer hold at least `bytes`; false when it cannot (no
    // growing allowed, out of memory).
    bool Grow(SIZE_T bytes);

    BYTE* buffer_ = nullptr;
    SIZE_T bufferSize_ = 0;
    SIZE_T fileSize_ = 0;
    SIZE_T position_ = 0;
    UINT growBytes_ = 1024;  // 0: the buffer cannot grow
};

// A memory file in a movable global memory block (flags as GlobalAlloc
// takes them), growing in steps of `growBytes`. Detach hands the block to
// the caller: it holds the file's bytes, its size is the buffer's (whole
// steps), the bytes past the file zero when GMEM_ZEROINIT was given.
class PLATFORM_API CSharedFile : public CMemFile {
public:
    explicit CSharedFile(UINT allocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT growBytes = 4096);
    ~CSharedFile() override;

    // The file's block, unlocked; the caller owns it. Null when nothing was
    // written.
    HGLOBAL Detach();
    // Takes over a block (the file's length is the block's size); with
    // `allowGrow` false the file cannot grow beyond it.
    void SetHandle(HGLOBAL block, BOOL allowGrow = TRUE);
    void Close() override;

protected:
    BYTE* Alloc(SIZE_T bytes) override;
    BYTE* Realloc(BYTE* buffer, SIZE_T bytes) override;
    void Free(BYTE* buffer) override;

private:
    UINT allocFlags_;
    HGLOBAL block_ = nullptr;  // locked while the file holds it
};
