// Shared memory files, data sources and data objects over the clipboard,
// drop targets, and dragging from a tree to another window through the UI
// driver.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/docview.h"
#include "platform/ole.h"
#include "platform/treectrl.h"
#include "platform/uidriver.h"
#include "platform/wnd.h"
#include "testing/LogCapture.h"
#include "testing/ScriptedUiDriver.h"

namespace user = platform::user;

namespace {

// The message map, the tree's creation and DragTreeItem must all use this id, or the drag
// notification does not reach OnBeginDrag.
constexpr UINT IDC_LIBRARY = 1183;

// UTF-16 text written into a shared file without a terminating zero, as the
// editors copy and drag their documents.
HGLOBAL TextBlock(const std::u16string& text) {
    // The zero fill matters because no terminator is written: the unused rest of the 4096 byte
    // step ends the text for BlockText.
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, 4096);
    file.Write(text.data(), static_cast<UINT>(text.size() * sizeof(char16_t)));
    // Detach hands the block over, so the caller must free it or pass it to a data source.
    return file.Detach();
}

// The text of a block: up to its first zero code unit or its end.
std::u16string BlockText(HGLOBAL block) {
    const auto* units = static_cast<const char16_t*>(GlobalLock(block));
    // A block that cannot be locked gives a marker that no test text equals, so a missing copy
    // shows as a failed comparison.
    if (!units) return u"<none>";
    // The block's size bounds the search, since a text that fills its block has no zero behind it.
    // The block stays the caller's to free.
    size_t n = GlobalSize(block) / sizeof(char16_t), length = 0;
    while (length < n && units[length]) ++length;
    std::u16string text(units, length);
    GlobalUnlock(block);
    return text;
}

// Copies unit by unit, which is enough for the ASCII documents used here; a surrogate pair would
// stay two units.
std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// Registering the same name again returns the same id, so the source and the targets can each call
// this and agree on the format.
UINT BodyFormat() { return RegisterClipboardFormatW(L"CFBodyEditor"); }

}  // namespace

TEST(SharedFile, GrowsInStepsAndHandsItsBlockOn) {
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, 4096);
    EXPECT_EQ(nullptr, CSharedFile().Detach());  // nothing written
    // 5000 bytes go beyond one step of 4096, so the second write has to grow the block and keep
    // the first 3000 bytes.
    std::vector<unsigned char> bytes(5000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    ASSERT_TRUE(file.Write(bytes.data(), 3000));
    ASSERT_TRUE(file.Write(bytes.data() + 3000, 2000));
    EXPECT_EQ(5000u, file.GetLength());
    // A seek to before the start fails with -1 and leaves the position at 5000, where the last
    // write ended.
    EXPECT_EQ(-1, file.Seek(-1, CFile::begin));
    EXPECT_EQ(5000u, file.GetPosition());
    file.SeekToBegin();
    std::vector<unsigned char> back(6000);
    EXPECT_EQ(5000u, file.Read(back.data(), 6000));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.begin()));
    // Writing past the end leaves zero bytes between.
    EXPECT_EQ(5010, file.Seek(10, CFile::end));
    ASSERT_TRUE(file.Write("xy", 2));
    EXPECT_EQ(5012u, file.GetLength());

    // The length at this point is 5012, but the block is as large as the steps taken: 4096 is too
    // little, so it has 8192 bytes. Detaching leaves the file empty.
    HGLOBAL block = file.Detach();
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0u, file.GetLength());
    EXPECT_EQ(8192u, GlobalSize(block));  // two steps
    const auto* data = static_cast<const unsigned char*>(GlobalLock(block));
    EXPECT_EQ(0, std::memcmp(data, bytes.data(), 5000));
    EXPECT_EQ(std::vector<unsigned char>(10, 0), std::vector<unsigned char>(data + 5000, data + 5010));
    EXPECT_EQ('x', data[5010]);
    EXPECT_EQ(0, data[8191]);  // zero-filled to the end
    GlobalUnlock(block);

    // A block taken over without growing: its size is the file's length.
    CSharedFile fixed;
    // FALSE forbids growing. The block does not record that only 5012 bytes were written, so all
    // 8192 count as the file's length; at its end there is no room for even one byte, and a
    // refused write must not change the length.
    fixed.SetHandle(block, FALSE);
    EXPECT_EQ(8192u, fixed.GetLength());
    fixed.SeekToEnd();
    EXPECT_FALSE(fixed.Write("z", 1));
    EXPECT_EQ(8192u, fixed.GetLength());
}

TEST(Ole, ARegisteredFormatGoesThroughTheClipboard) {
    EXPECT_TRUE(AfxOleInit());
    UINT format = BodyFormat();
    ASSERT_NE(0u, format);
    auto* source = new COleDataSource;
    source->CacheGlobalData(static_cast<CLIPFORMAT>(format), TextBlock(u"<Body id=\"Body0\"/>"));
    EXPECT_TRUE(source->SetClipboard());  // the clipboard took the source over

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(static_cast<CLIPFORMAT>(format)));
    EXPECT_FALSE(data.IsDataAvailable(CF_UNICODETEXT));  // emptied before
    HGLOBAL first = data.GetGlobalData(static_cast<CLIPFORMAT>(format));
    HGLOBAL second = data.GetGlobalData(static_cast<CLIPFORMAT>(format));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(first, second);  // each reader gets its own copy
    EXPECT_EQ(u"<Body id=\"Body0\"/>", BlockText(first));
    // The copy is as large as the cached block, not as the text: 4096 bytes for 18 code units.
    EXPECT_EQ(4096u, GlobalSize(first));
    GlobalFree(first);
    // Read only after the first copy was freed, which shows that the two do not share memory.
    EXPECT_EQ(u"<Body id=\"Body0\"/>", BlockText(second));
    GlobalFree(second);
    EXPECT_EQ(nullptr, data.GetGlobalData(CF_UNICODETEXT));
    // Starts the enumeration from the beginning. One format was cached, so the first call delivers
    // it and the second reports the end.
    data.BeginEnumFormats();
    FORMATETC etc{};
    ASSERT_TRUE(data.GetNextFormat(&etc));
    EXPECT_EQ(format, etc.cfFormat);
    EXPECT_EQ(static_cast<DWORD>(TYMED_HGLOBAL), etc.tymed);
    EXPECT_FALSE(data.GetNextFormat(&etc));
    // After Release the object no longer looks at the clipboard, so it has to be attached again
    // before the read further down.
    data.Release();
    EXPECT_FALSE(data.IsDataAvailable(static_cast<CLIPFORMAT>(format)));

    // While another thread has the clipboard open, copying fails and what is
    // on the clipboard stays.
    std::promise<void> opened, done;
    std::thread holder([&] {
        OpenClipboard(nullptr);
        opened.set_value();
        done.get_future().wait();
        CloseClipboard();
    });
    opened.get_future().wait();
    auto* refused = new COleDataSource;
    refused->CacheGlobalData(static_cast<CLIPFORMAT>(format), TextBlock(u"other"));
    EXPECT_FALSE(refused->SetClipboard());
    done.set_value();
    // Joining makes sure that the holder has closed the clipboard before it is attached again.
    holder.join();
    ASSERT_TRUE(data.AttachClipboard());
    HGLOBAL kept = data.GetGlobalData(static_cast<CLIPFORMAT>(format));
    EXPECT_EQ(u"<Body id=\"Body0\"/>", BlockText(kept));
    GlobalFree(kept);
}

namespace {

// A library tree whose drag start offers the item's document text, as the
// tree pages do.
class LibraryHost : public CWnd {
public:
    CTreeCtrl tree;
    std::vector<std::u16string> texts;  // by item data
    // Set anew by each driver case; DoDragDrop offers these effects to the target.
    DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    // Gets one entry for each drag that was carried through, so its size also tells how many drags
    // ran.
    std::vector<DROPEFFECT> effects;
    void OnBeginDrag(NMHDR* header, LRESULT*) {
        auto* nm = reinterpret_cast<NMTREEVIEWW*>(header);
        // The notification gives the point in the tree's client coordinates, as HitTest expects
        // it. A point beside the items starts no drag.
        HTREEITEM hit = tree.HitTest(CPoint(nm->ptDrag));
        if (!hit) return;
        tree.SelectItem(hit);
        DWORD_PTR index = tree.GetItemData(hit);
        // The item data is an index into texts; an item whose data points past the list offers
        // nothing.
        if (index >= texts.size()) return;
        auto* source = new COleDataSource;
        source->CacheGlobalData(static_cast<CLIPFORMAT>(BodyFormat()), TextBlock(texts[index]));
        // Returns only when the drag has ended, with the effect the target carried out or
        // DROPEFFECT_NONE.
        effects.push_back(source->DoDragDrop(allowed));
        // Gives up the reference that new created. The source is reference counted, so it is
        // released and not deleted.
        source->InternalRelease();
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(LibraryHost, CWnd)
    ON_NOTIFY(TVN_BEGINDRAG, IDC_LIBRARY, &LibraryHost::OnBeginDrag)
END_MESSAGE_MAP()

// A drop target that takes document text and says what it saw.
class TextTarget : public COleDropTarget {
public:
    // The effect offered on entering and, if the data has the body format, while hovering; tests
    // set it to provoke a mismatch with the source.
    DROPEFFECT answer = DROPEFFECT_COPY;
    std::vector<std::wstring> log;
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override {
        log.push_back(L"enter");
        return answer;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint point) override {
        // Both the flags passed in and the thread's key state must show Ctrl, which is down when
        // the state is negative. The log therefore proves that the driver set both.
        bool ctrl = (keys & MK_CONTROL) && GetKeyState(VK_CONTROL) < 0;
        // The point is relative to the window the target is registered for. The panel lies at
        // 50,40 in the scene, so its point 5,5 is logged as 55,45.
        log.push_back(L"over " + std::to_wstring(point.x) + L"," + std::to_wstring(point.y) + (ctrl ? L" ctrl" : L""));
        return data->IsDataAvailable(static_cast<CLIPFORMAT>(BodyFormat())) ? answer : DROPEFFECT_NONE;
    }
    void OnDragLeave(CWnd*) override { log.push_back(L"leave"); }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint) override {
        HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(BodyFormat()));
        // The effect is logged as its number, so a copy ends the line with 1.
        log.push_back(L"drop " + Wide(BlockText(block)) + L" " + std::to_wstring(effect));
        GlobalFree(block);
        return TRUE;
    }
};

// The library on one window, a scene window with a panel inside, the target
// registered for the scene.
class DragTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.CreateEx(0, nullptr, L"Library", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300),
                                     nullptr, 0));
        ASSERT_TRUE(library.tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 280), &library, IDC_LIBRARY));
        library.texts = {u"<Body id=\"Body0\"/>"};
        body = library.tree.InsertItem(L"Body");
        // Index 0 leads OnBeginDrag to the only entry of texts.
        library.tree.SetItemData(body, 0);
        ASSERT_TRUE(scene.CreateEx(0, nullptr, L"Scene", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(400, 0, 800, 300),
                                   nullptr, 0));
        ASSERT_TRUE(panel.Create(nullptr, L"panel", WS_CHILD | WS_VISIBLE, CRect(50, 40, 250, 240), &scene, 10));
        ASSERT_TRUE(target.Register(&scene));
        EXPECT_FALSE(TextTarget().Register(&scene));  // one target per window
    }
    void TearDown() override {
        // Revoked first, while the scene's window still exists.
        target.Revoke();
        scene.DestroyWindow();
        library.DestroyWindow();
    }
    // True means that the drag was started, even if it ended in a cancel; the outcome is in
    // library.effects.
    bool Drag() { return user::DragTreeItem(library.GetSafeHwnd(), IDC_LIBRARY, body); }

    LibraryHost library;
    CWnd scene, panel;
    TextTarget target;
    HTREEITEM body = nullptr;
};

}  // namespace

TEST_F(DragTest, TheDriverDropsOrCancelsAndTheSourceLearnsTheEffect) {
    struct Case {
        const char* what;
        // Queues the expected user action on the case's driver before the drag begins.
        std::function<void(platform::ScriptedUiDriver&)> script;
        DWORD allowed;
        DROPEFFECT answer;
        DROPEFFECT effect;
        std::vector<std::wstring> log;
    };
    HWND panelHandle = panel.GetSafeHwnd(), libraryHandle = library.GetSafeHwnd();
    // The log tells how far each drag came. In the last case the target answers move while the
    // source allows only copy; nothing is left in common, so it sees enter, over and leave but no
    // drop, and the source learns DROPEFFECT_NONE.
    const Case cases[] = {
        {"dropped on the panel with Ctrl: the scene's target takes it at its own point",
         [&](auto& d) { d.Drop(panelHandle, POINT{5, 5}, MK_LBUTTON | MK_CONTROL); }, DROPEFFECT_COPY | DROPEFFECT_MOVE,
         DROPEFFECT_COPY, DROPEFFECT_COPY,
         {L"enter", L"over 55,45 ctrl", L"drop <Body id=\"Body0\"/> 1"}},
        {"hovering, then Escape", [&](auto& d) { d.CancelDrag(panelHandle, POINT{5, 5}); },
         DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_NONE,
         {L"enter", L"over 55,45", L"leave"}},
        {"Escape at once", [&](auto& d) { d.CancelDrag(); }, DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_NONE, {}},
        {"a window without a target", [&](auto& d) { d.Drop(libraryHandle, POINT{5, 5}); }, DROPEFFECT_COPY,
         DROPEFFECT_COPY, DROPEFFECT_NONE, {}},
        {"the target wants an effect the source does not allow",
         [&](auto& d) { d.Drop(panelHandle, POINT{0, 0}); }, DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_NONE,
         {L"enter", L"over 50,40", L"leave"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScriptedUiDriver driver;
        c.script(driver);
        platform::UiDriverScope scope(&driver);
        library.allowed = c.allowed;
        target.answer = c.answer;
        // The fixture's windows serve all cases, so what the case before recorded has to go first.
        target.log.clear();
        library.effects.clear();
        ASSERT_TRUE(Drag());
        EXPECT_EQ(std::vector<DROPEFFECT>{c.effect}, library.effects);
        EXPECT_EQ(c.log, target.log);
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_TRUE(driver.Finished());
        std::vector<platform::UiEvent> events = driver.Events();
        ASSERT_EQ(1u, events.size());
        const platform::UiEvent& seen = events.back();
        EXPECT_EQ(platform::UiEvent::Kind::DragDrop, seen.kind);
        EXPECT_EQ(std::vector<UINT>{BodyFormat()}, seen.formats);
        EXPECT_EQ(static_cast<int>(c.effect), seen.answer);
        // The first case holds Ctrl during the drag; a state of zero or more means the key is up.
        EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // the keys of the drag are up again
    }
}

TEST_F(DragTest, WithoutADriverOrADropTheDragIsCancelled) {
    std::vector<std::wstring> logged;
    {
        // The texts are copied out before the capture ends with this block.
        testing_support::LogCapture log;
        platform::UiDriverScope none(nullptr);
        ASSERT_TRUE(Drag());
        logged = log.texts();
    }
    EXPECT_EQ(std::vector<DROPEFFECT>{DROPEFFECT_NONE}, library.effects);
    ASSERT_EQ(1u, logged.size());
    EXPECT_NE(std::wstring::npos, logged[0].find(L"no UI driver")) << logged[0];

    // A scripted driver expecting something else notes the drag as unexpected.
    platform::ScriptedUiDriver driver;
    // The script waits for a message box, so the drag that comes instead matches no step and is
    // cancelled.
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    ASSERT_TRUE(Drag());
    // The list was not cleared in between: the first entry is from the drag without a driver, the
    // second from this one.
    EXPECT_EQ((std::vector<DROPEFFECT>{DROPEFFECT_NONE, DROPEFFECT_NONE}), library.effects);
    EXPECT_TRUE(target.log.empty());
    ASSERT_EQ(1u, driver.Problems().size());
    EXPECT_NE(std::wstring::npos, driver.Problems()[0].find(L"drag"));
}

namespace {

// A view that takes document text where it is dropped.
class DropView : public CView {
public:
    // A plain COleDropTarget passes its calls on to the view it is registered for, which is how
    // the overrides below are reached.
    COleDropTarget dropTarget;
    std::u16string dropped;
    CPoint at;
    void OnDraw(CDC*) override {}
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD, CPoint point) override {
        at = point;
        return data->IsDataAvailable(static_cast<CLIPFORMAT>(BodyFormat())) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    BOOL OnDrop(COleDataObject* data, DROPEFFECT, CPoint point) override {
        HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(BodyFormat()));
        if (!block) return FALSE;
        dropped = BlockText(block);
        at = point;
        GlobalFree(block);
        return TRUE;
    }
};

}  // namespace

TEST(Ole, AViewRegisteredAsDropTargetTakesDataDroppedOnIt) {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    auto* view = new DropView;  // deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &frame, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(view->dropTarget.Register(view));
    // Kept because the view object is gone once the frame is destroyed, while the last drop still
    // needs the handle.
    HWND viewHandle = view->GetSafeHwnd();

    // One source serves several drops, since each reader gets a copy of the block and the cached
    // one stays.
    COleDataSource text;
    text.CacheGlobalData(static_cast<CLIPFORMAT>(BodyFormat()), TextBlock(u"<Port id=\"Port0\"/>"));
    EXPECT_EQ(DROPEFFECT_COPY, user::DropData(viewHandle, POINT{30, 40}, &text));
    EXPECT_EQ(u"<Port id=\"Port0\"/>", view->dropped);
    EXPECT_EQ(CPoint(30, 40), view->at);

    // Data in another format is refused; so is a drop where no target is.
    COleDataSource other;
    other.CacheGlobalData(CF_UNICODETEXT, TextBlock(u"plain"));
    view->dropped.clear();
    // OnDragOver finds no body format and answers none, so OnDrop is not reached and the cleared
    // text stays empty.
    EXPECT_EQ(DROPEFFECT_NONE, user::DropData(viewHandle, POINT{1, 1}, &other));
    EXPECT_TRUE(view->dropped.empty());
    // The view covers this point, but the drop names the frame, which has no target of its own.
    EXPECT_EQ(DROPEFFECT_NONE, user::DropData(frame.GetSafeHwnd(), POINT{1, 1}, &text));

    // A plain target on a window that is no view refuses everything.
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, L"plain", WS_CHILD | WS_VISIBLE, CRect(300, 0, 400, 100), &frame, 11));
    COleDropTarget refusing;
    ASSERT_TRUE(refusing.Register(&plain));
    EXPECT_EQ(DROPEFFECT_NONE, user::DropData(plain.GetSafeHwnd(), POINT{1, 1}, &text));
    frame.DestroyWindow();
    EXPECT_EQ(DROPEFFECT_NONE, user::DropData(viewHandle, POINT{30, 40}, &text));  // gone with its window
}
