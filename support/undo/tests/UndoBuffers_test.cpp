// The graph editor's undo buffers through their exports, as the host calls
// them: positions, the redo part, the size limit, clearing and bad indexes.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "support/UndoBuffer.h"

namespace {

std::wstring Text(const GEUndoData* data) { return data ? data->text1 : L"(null)"; }

class UndoBuffers : public ::testing::Test {
protected:
    void SetUp() override { index = CreateGEUndoBuffer(); }
    void TearDown() override { RemoveGEUndoBuffer(index); }
    void Add(const wchar_t* text) { AddGEUndoEntry2(index, text, L"second", 1, 2, L"label"); }
    int index = -1;
};

TEST_F(UndoBuffers, UndoAndRedoWalkTheSnapshots) {
    ASSERT_GE(index, 0);
    Add(L"A");
    EXPECT_EQ(GECanUndo(index), 0) << "the only entry is the initial state";
    EXPECT_EQ(GECanRedo(index), 0);
    EXPECT_EQ(GEUndoLast(index), nullptr);
    GEUndoData b{const_cast<wchar_t*>(L"B"), const_cast<wchar_t*>(L"b2"), 7, -8};
    AddGEUndoEntry1(index, &b, nullptr);
    Add(L"C");
    EXPECT_EQ(Text(GEUndoLast(index)), L"C");
    GEUndoData* undone = GEUndo(index);
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(Text(undone), L"B");
    EXPECT_NE(undone->text1, b.text1) << "the snapshot is a copy";
    EXPECT_EQ(std::wstring(undone->text2), L"b2");
    EXPECT_EQ(undone->number1, 7);
    EXPECT_EQ(undone->number2, -8);
    EXPECT_EQ(Text(GEUndo(index)), L"A");
    EXPECT_EQ(GEUndo(index), nullptr);
    EXPECT_EQ(GECanRedo(index), 1);
    EXPECT_EQ(Text(GERedo(index)), L"B");

    // An add after undoing ends the redo part.
    EXPECT_EQ(Text(GEUndo(index)), L"A");
    Add(L"D");
    EXPECT_EQ(GERedo(index), nullptr);
    EXPECT_EQ(Text(GEUndo(index)), L"A");
    EXPECT_EQ(Text(GERedo(index)), L"D");

    // Null texts of the second form are empty texts; a null snapshot adds nothing.
    AddGEUndoEntry2(index, nullptr, nullptr, 0, 0, nullptr);
    EXPECT_EQ(Text(GEUndoLast(index)), L"");
    AddGEUndoEntry1(index, nullptr, L"x");
    EXPECT_EQ(Text(GEUndoLast(index)), L"");
}

TEST_F(UndoBuffers, ClearingAndTheSizeLimit) {
    Add(L"A");
    Add(L"B");
    GEClearUndoBuffer(index);
    EXPECT_EQ(GEUndo(index), nullptr);
    EXPECT_EQ(GECanRedo(index), 0);
    Add(L"E");
    EXPECT_EQ(GEUndoLast(index), nullptr) << "the one entry stands at position 0";

    Add(L"F");
    const std::wstring huge(16777217, L'x');
    Add(huge.c_str());
    EXPECT_EQ(GECanUndo(index), 0) << "a snapshot over the limit is stored alone";
    GEClearUndoBuffer(index);
    const std::wstring half(8388608, L'y');
    Add(half.c_str());
    Add(half.c_str());
    Add(L"G");
    EXPECT_EQ(GECanUndo(index), 1);
    EXPECT_EQ(GEUndo(index)->text1[0], L'y');
    EXPECT_EQ(GEUndo(index), nullptr) << "the oldest snapshot went over the limit";
}

// A long history at the size limit: each new snapshot drops the oldest, the
// kept ones come back newest first with their own numbers, and a snapshot
// that fills the limit alone drops all the others.
TEST_F(UndoBuffers, ALongHistoryAtTheLimitKeepsTheNewestSnapshots) {
    constexpr int kLength = 4096;  // characters of each snapshot
    constexpr int kKept = 16777216 / kLength;
    constexpr int kAdded = kKept + 3000;
    std::wstring text(kLength, L'.');
    for (int i = 0; i < kAdded; ++i) {
        const std::wstring number = std::to_wstring(i);
        text.replace(0, number.size() + 1, number + L":");
        AddGEUndoEntry2(index, text.c_str(), L"", i, -i, L"edit");
    }
    int undone = 0;
    for (GEUndoData* data = GEUndo(index); data; data = GEUndo(index)) {
        ++undone;
        const int expected = kAdded - 1 - undone;
        ASSERT_EQ(data->number1, expected);
        ASSERT_EQ(std::wcstol(data->text1, nullptr, 10), expected);
    }
    EXPECT_EQ(undone, kKept - 1) << "the first kept snapshot is the state undo stops at";
    GEUndoData* redone = GERedo(index);
    ASSERT_NE(redone, nullptr);
    EXPECT_EQ(std::wcstol(redone->text1, nullptr, 10), kAdded - kKept + 1);

    const std::wstring full(16777216, L'z');
    Add(full.c_str());
    EXPECT_EQ(GECanUndo(index), 0) << "the limit's worth of snapshot is stored alone";
    EXPECT_EQ(GEUndoLast(index), nullptr);
}

// A buffer that keeps a number of entries at most drops its oldest one
// when a new entry comes to a full buffer, after the redo part went.
TEST(UndoBufferCountLimit, KeepsTheNewestEntries) {
    UndoBuffer<int> buffer;
    buffer.countLimit = 3;
    for (int i = 0; i < 5; ++i)
        buffer.Add(std::make_unique<UndoBufferEntry<int>>(i, L"step"));
    ASSERT_EQ(buffer.entries.size(), 3u);
    EXPECT_EQ(buffer.entries.front()->data, 2);
    EXPECT_EQ(buffer.position, 2);
    EXPECT_EQ(buffer.Undo()->data, 3);
    EXPECT_EQ(buffer.Undo()->data, 2);
    EXPECT_EQ(buffer.Undo(), nullptr);
    // Two redo entries go first; the buffer is not full then.
    buffer.Add(std::make_unique<UndoBufferEntry<int>>(9, L"step"));
    ASSERT_EQ(buffer.entries.size(), 2u);
    EXPECT_EQ(buffer.entries.front()->data, 2);
    EXPECT_EQ(buffer.entries.back()->data, 9);
}

TEST(UndoBufferTable, SlotsAndBadIndexes) {
    const int first = CreateGEUndoBuffer();
    const int second = CreateGEUndoBuffer();
    ASSERT_NE(first, second);
    RemoveGEUndoBuffer(first);
    EXPECT_EQ(CreateGEUndoBuffer(), first) << "a removed buffer's slot is taken again";
    for (int bad : {-1, second + 100}) {
        AddGEUndoEntry2(bad, L"a", L"b", 0, 0, L"");
        EXPECT_EQ(GEUndo(bad), nullptr);
        EXPECT_EQ(GEUndoLast(bad), nullptr);
        EXPECT_EQ(GERedo(bad), nullptr);
        EXPECT_EQ(GECanUndo(bad), 0);
        EXPECT_EQ(GECanRedo(bad), 0);
        GEClearUndoBuffer(bad);
        RemoveGEUndoBuffer(bad);
    }
    RemoveGEUndoBuffer(second);
    AddGEUndoEntry2(second, L"a", L"b", 0, 0, L"");
    EXPECT_EQ(GECanUndo(second), 0) << "a removed buffer";
    RemoveGEUndoBuffer(first);
}

}  // namespace
