// Undo buffers of the host's graph editor: snapshots the host stores after
// each editing action and asks back when the user undoes or redoes. The
// library keeps them and moves a position through them; it never reads
// their contents.
//
// The first entry of a buffer is the initial state: undo never moves the
// position below 1. The sizes of the entries' first texts add up to at most
// 16,777,216 characters; adding past that drops the oldest entries (an entry
// larger than the limit is stored alone). A buffer may also keep a number
// of entries at most (countLimit; 0: no such limit): adding to a full buffer
// drops its oldest entry.
//
// The buffer template is defined here in full, so that every program that
// keeps such a buffer makes its own from this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "platform/export.h"

// One snapshot as the host reads it in place: two texts, then two numbers.
struct GEUndoData {
    wchar_t* text1;
    wchar_t* text2;
    int32_t number1;
    int32_t number2;
};
static_assert(offsetof(GEUndoData, text1) == 0 && offsetof(GEUndoData, text2) == 8);
static_assert(offsetof(GEUndoData, number1) == 16 && offsetof(GEUndoData, number2) == 20);
static_assert(sizeof(GEUndoData) == 24);

// One stored snapshot with its label; replaying it makes its data the one an
// undo or redo answers.
template <class Data>
class UndoBufferEntry {
public:
    UndoBufferEntry(Data data, std::wstring label) : data(std::move(data)), label(std::move(label)) {}
    virtual ~UndoBufferEntry() = default;
    virtual void Replay() {}

    Data data;
    std::wstring label;
    // What the entry counts towards its buffer's limit.
    size_t size = 0;
};

// A graph-editor snapshot: owns its data and both texts.
class GEUndoEntry : public UndoBufferEntry<GEUndoData*> {
public:
    // Copies the texts (a null text is taken as the empty one).
    GEUndoEntry(const wchar_t* text1, const wchar_t* text2, int32_t number1, int32_t number2, const wchar_t* label);
    ~GEUndoEntry() override;
    // Its size is the length of the first text in characters.
    void Replay() override;
};

// The entries of one buffer and its position (-1: none).
template <class Data>
class UndoBuffer {
public:
    static constexpr size_t kSizeLimit = 16777216;

    // Stores the entry after the position, dropping what lay after it and the
    // oldest entries over the limit; the position becomes the new entry.
    void Add(std::unique_ptr<UndoBufferEntry<Data>> entry);
    // The entry now current after stepping back, without moving, or forward;
    // null when there is none (each replays the entry it answers).
    UndoBufferEntry<Data>* Undo();
    UndoBufferEntry<Data>* Last();
    UndoBufferEntry<Data>* Redo();
    bool CanUndo() const { return !entries.empty() && position > 0; }
    bool CanRedo() const { return !entries.empty() && position < static_cast<int>(entries.size()) - 1; }
    // Deletes every entry; the position stays as it was.
    void Clear();

    int position = -1;
    size_t totalSize = 0;
    // The most entries kept; 0 for no such limit.
    size_t countLimit = 0;
    // Oldest first. A double-ended queue, so that dropping the oldest entries
    // of a full buffer costs the same however long its history is.
    std::deque<std::unique_ptr<UndoBufferEntry<Data>>> entries;
};

template <class Data>
void UndoBuffer<Data>::Add(std::unique_ptr<UndoBufferEntry<Data>> entry) {
    totalSize += entry->size;
    // The entries after the position are the redo part, which a new entry ends.
    while (!entries.empty() && static_cast<int>(entries.size()) - 1 > position) {
        totalSize -= entries.back()->size;
        entries.pop_back();
    }
    while (!entries.empty() && totalSize > kSizeLimit) {
        totalSize -= entries.front()->size;
        entries.pop_front();
    }
    while (countLimit > 0 && entries.size() >= countLimit) {
        totalSize -= entries.front()->size;
        entries.pop_front();
    }
    try {
        entries.push_back(std::move(entry));
        position = static_cast<int>(entries.size()) - 1;
    } catch (const std::bad_alloc&) {
        position = -1;
    }
}

template <class Data>
UndoBufferEntry<Data>* UndoBuffer<Data>::Undo() {
    if (!CanUndo()) return nullptr;
    --position;
    entries[static_cast<size_t>(position)]->Replay();
    return entries[static_cast<size_t>(position)].get();
}

template <class Data>
UndoBufferEntry<Data>* UndoBuffer<Data>::Last() {
    if (entries.empty() || position < 1 || position >= static_cast<int>(entries.size())) return nullptr;
    entries[static_cast<size_t>(position)]->Replay();
    return entries[static_cast<size_t>(position)].get();
}

template <class Data>
UndoBufferEntry<Data>* UndoBuffer<Data>::Redo() {
    if (!CanRedo()) return nullptr;
    ++position;
    entries[static_cast<size_t>(position)]->Replay();
    return entries[static_cast<size_t>(position)].get();
}

template <class Data>
void UndoBuffer<Data>::Clear() {
    while (!entries.empty()) entries.pop_back();
    entries.shrink_to_fit();
    totalSize = 0;
}

// The exports; an invalid index does nothing and answers 0 or null.
VELTRA_C_EXPORT int CreateGEUndoBuffer();
VELTRA_C_EXPORT void RemoveGEUndoBuffer(int index);
VELTRA_C_EXPORT void AddGEUndoEntry1(int index, const GEUndoData* data, const wchar_t* label);
VELTRA_C_EXPORT void AddGEUndoEntry2(int index, const wchar_t* text1, const wchar_t* text2, int number1, int number2,
                                     const wchar_t* label);
VELTRA_C_EXPORT GEUndoData* GEUndo(int index);
VELTRA_C_EXPORT GEUndoData* GEUndoLast(int index);
VELTRA_C_EXPORT GEUndoData* GERedo(int index);
VELTRA_C_EXPORT int GECanUndo(int index);
VELTRA_C_EXPORT int GECanRedo(int index);
VELTRA_C_EXPORT void GEClearUndoBuffer(int index);
