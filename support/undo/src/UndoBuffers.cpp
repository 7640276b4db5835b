// The graph editor's undo buffers and their exports.
#include <cwchar>
#include <memory>
#include <new>
#include <vector>

#include "foundation/StringHelpers.h"
#include "support/UndoBuffer.h"

namespace {

// The data of the entry replayed last, shared by all buffers: an export
// reads it right after its replay.
GEUndoData* g_last_replayed = nullptr;

// The buffers by index; a removed buffer leaves a null slot that the next
// create takes. The host calls from its user-interface thread only.
std::vector<std::unique_ptr<UndoBuffer<GEUndoData*>>>& Buffers() {
    static std::vector<std::unique_ptr<UndoBuffer<GEUndoData*>>> buffers;
    return buffers;
}

UndoBuffer<GEUndoData*>* BufferAt(int index) {
    auto& buffers = Buffers();
    if (index < 0 || static_cast<size_t>(index) >= buffers.size()) return nullptr;
    return buffers[static_cast<size_t>(index)].get();
}

GEUndoData* DataOf(UndoBufferEntry<GEUndoData*>* entry) { return entry ? g_last_replayed : nullptr; }

}  // namespace

GEUndoEntry::GEUndoEntry(const wchar_t* text1, const wchar_t* text2, int32_t number1, int32_t number2,
                         const wchar_t* label)
    : UndoBufferEntry<GEUndoData*>(nullptr, label ? label : L"") {
    auto data = std::make_unique<GEUndoData>();
    data->text1 = NewWideCopy(text1);
    data->text2 = nullptr;
    try {
        data->text2 = NewWideCopy(text2);
    } catch (...) {
        delete[] data->text1;
        throw;
    }
    data->number1 = number1;
    data->number2 = number2;
    size = std::wcslen(data->text1);
    this->data = data.release();
}

GEUndoEntry::~GEUndoEntry() {
    if (g_last_replayed == data) g_last_replayed = nullptr;
    delete[] data->text1;
    delete[] data->text2;
    delete data;
}

void GEUndoEntry::Replay() { g_last_replayed = data; }

template class UndoBuffer<GEUndoData*>;

int CreateGEUndoBuffer() {
    auto& buffers = Buffers();
    try {
        auto buffer = std::make_unique<UndoBuffer<GEUndoData*>>();
        for (size_t i = 0; i < buffers.size(); ++i) {
            if (!buffers[i]) {
                buffers[i] = std::move(buffer);
                return static_cast<int>(i);
            }
        }
        buffers.push_back(std::move(buffer));
        return static_cast<int>(buffers.size()) - 1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

void RemoveGEUndoBuffer(int index) {
    if (BufferAt(index)) Buffers()[static_cast<size_t>(index)].reset();
}

void AddGEUndoEntry1(int index, const GEUndoData* data, const wchar_t* label) {
    if (!data) return;
    AddGEUndoEntry2(index, data->text1, data->text2, data->number1, data->number2, label);
}

void AddGEUndoEntry2(int index, const wchar_t* text1, const wchar_t* text2, int number1, int number2,
                     const wchar_t* label) {
    UndoBuffer<GEUndoData*>* buffer = BufferAt(index);
    if (!buffer) return;
    try {
        buffer->Add(std::make_unique<GEUndoEntry>(text1, text2, number1, number2, label));
    } catch (const std::bad_alloc&) {
        // Nothing is added; the buffer stays as it was.
    }
}

GEUndoData* GEUndo(int index) {
    g_last_replayed = nullptr;
    UndoBuffer<GEUndoData*>* buffer = BufferAt(index);
    return buffer ? DataOf(buffer->Undo()) : nullptr;
}

GEUndoData* GEUndoLast(int index) {
    UndoBuffer<GEUndoData*>* buffer = BufferAt(index);
    return buffer ? DataOf(buffer->Last()) : nullptr;
}

GEUndoData* GERedo(int index) {
    UndoBuffer<GEUndoData*>* buffer = BufferAt(index);
    return buffer ? DataOf(buffer->Redo()) : nullptr;
}

int GECanUndo(int index) {
    UndoBuffer<GEUndoData*>* buffer = BufferAt(index);
    return buffer && buffer->CanUndo() ? 1 : 0;
}

int GECanRedo(int index) {
    UndoBuffer<GEUndoData*>* buffer = BufferAt(index);
    return buffer && buffer->CanRedo() ? 1 : 0;
}

void GEClearUndoBuffer(int index) {
    if (UndoBuffer<GEUndoData*>* buffer = BufferAt(index)) buffer->Clear();
}
