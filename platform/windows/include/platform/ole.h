// Data transfer in the shape of OLE: data sources offering global memory
// blocks by clipboard format, data objects reading them (from a source or
// from the clipboard), drop targets registered for windows, and the drag
// loop.
//
// Copying to the clipboard:
//
//     auto* source = new COleDataSource;
//     source->CacheGlobalData(format, file.Detach());
//     source->SetClipboard();          // the clipboard takes the source over
//
// Dragging: COleDataSource::DoDragDrop runs on the calling thread and asks
// the UI driver where the data goes (platform::UiDriver::OnDragDrop); the
// drop target registered for that window (or its nearest ancestor with one)
// sees OnDragEnter, OnDragOver, then OnDrop (or OnDragLeave when the drag is
// cancelled or refused), with a COleDataObject over the source's data. The
// target's handlers run on the dragging thread. Without a driver the drag is
// cancelled and the platform log says so.
#pragma once

#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/memfile.h"
#include "platform/wnd.h"

typedef WORD CLIPFORMAT;
typedef DWORD DROPEFFECT;

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000u

#ifndef MK_ALT
#define MK_ALT 0x0020
#endif

#define DVASPECT_CONTENT 1
#define TYMED_HGLOBAL 1

// A format and how its data travels (here always a global memory block).
struct FORMATETC {
    CLIPFORMAT cfFormat;
    void* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};
typedef FORMATETC* LPFORMATETC;

// Dropped files (CF_HDROP): a global memory block holding a DROPFILES
// header, then the names one after the other, each ending with a NUL
// character, and one more NUL after the last. With fWide the names are
// wchar_t texts, else UTF-8 bytes. The block is the HDROP handle.
#define CF_HDROP 15
typedef HGLOBAL HDROP;
struct DROPFILES {
    DWORD pFiles;  // offset of the first name from the start of the block
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};
typedef DROPFILES* LPDROPFILES;

// index 0xFFFFFFFF: the number of names. Otherwise, with a null `file`, the
// length of name `index` without its NUL; with one, the name cut to `max` - 1
// characters and a NUL, and the number of characters copied. 0 for an index
// past the last name or a block that is not such a list. Only the block's
// bytes are read: a name that runs to the end of the block without its NUL
// ends the list before it.
PLATFORM_API UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT max);
// Nothing to free beyond the block, which its holder frees.
PLATFORM_API void DragFinish(HDROP drop);

namespace platform {
// A CF_HDROP block of wide names (the caller frees it, or hands it to a data
// source); null when memory runs out.
PLATFORM_API HGLOBAL MakeDropFiles(const std::vector<std::wstring>& names);
}  // namespace platform

// Nothing to set up without a desktop; TRUE.
PLATFORM_API BOOL AfxOleInit();

namespace platform {

// What a data object reads: the formats on offer and a copy of each block.
// Counted references: the last Release deletes it.
class PLATFORM_API DataOffer {
public:
    virtual ~DataOffer();
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // The formats on offer, ascending.
    virtual std::vector<CLIPFORMAT> Formats() = 0;
    // A copy of the block of a format (the caller frees it); null when the
    // format is not on offer or memory runs out.
    virtual HGLOBAL CopyBlock(CLIPFORMAT format) = 0;
};

}  // namespace platform

typedef platform::DataOffer* LPDATAOBJECT;

// Data offered by blocks of global memory, one per format. Made with new: it
// counts references (one at construction), and SetClipboard hands the
// caller's reference over to the clipboard.
class PLATFORM_API COleDataSource : public platform::DataOffer {
public:
    COleDataSource();
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Takes the block over (freeing an earlier block of the format). Only
    // global memory data is offered: a FORMATETC asking for another medium
    // is refused and the caller keeps the block.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC formatEtc = nullptr);
    // Frees every block.
    void Empty();
    // Puts the blocks on the clipboard (emptying it first) and releases the
    // caller's reference. FALSE (the blocks freed, the reference released
    // all the same) when another thread has the clipboard open or it refuses
    // a block.
    BOOL SetClipboard();
    // Runs the drag loop (see the top of the file): the effect the drop
    // target chose among `allowedEffects`, DROPEFFECT_NONE when the drag was
    // cancelled or refused. The drag always leaves `startRect`.
    DROPEFFECT DoDragDrop(DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT startRect = nullptr);

    ULONG AddRef() override;
    ULONG Release() override;
    DWORD InternalAddRef() { return AddRef(); }
    DWORD InternalRelease() { return Release(); }
    std::vector<CLIPFORMAT> Formats() override;
    HGLOBAL CopyBlock(CLIPFORMAT format) override;

private:
    ULONG references_ = 1;
    std::vector<std::pair<CLIPFORMAT, HGLOBAL>> blocks_;  // ascending by format
};

// Reads data offered by a data source (Attach) or by the clipboard
// (AttachClipboard).
class PLATFORM_API COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // With `autoRelease`, Release (and the destructor) release the data.
    void Attach(LPDATAOBJECT data, BOOL autoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    // Reads what is on the clipboard whenever asked (it need not be open).
    BOOL AttachClipboard();

    BOOL IsDataAvailable(CLIPFORMAT format, LPFORMATETC formatEtc = nullptr);
    // A copy of the block of a format, which the caller frees (GlobalFree);
    // null when the format is not on offer.
    HGLOBAL GetGlobalData(CLIPFORMAT format, LPFORMATETC formatEtc = nullptr);
    // The formats on offer, one per GetNextFormat (FALSE after the last).
    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC formatEtc);

private:
    LPDATAOBJECT data_ = nullptr;
    bool autoRelease_ = false;
    std::vector<CLIPFORMAT> formats_;
    size_t nextFormat_ = 0;
};

// A window's acceptance of dropped data. Register makes it the target of a
// window (one per window); the destructor revokes it. The defaults pass the
// calls on to the window when it is a CView (CView::OnDragEnter, ...) and
// refuse otherwise.
class PLATFORM_API COleDropTarget {
public:
    COleDropTarget() = default;
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // FALSE when the window is missing or has a target already.
    BOOL Register(CWnd* window);
    void Revoke();

    // The effect that a drop at `point` (client coordinates of `window`)
    // would have; `keyState` holds MK_* flags.
    virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave(CWnd* window);
    // Takes the data; FALSE refuses it.
    virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point);
    // The effect of the drop among `dropList`, or (DROPEFFECT)-1 to leave it
    // to OnDrop.
    virtual DROPEFFECT OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    // DROPEFFECT_SCROLL (with an effect) while the window scrolls itself
    // under the pointer; OnDragOver is not asked then.
    virtual DROPEFFECT OnDragScroll(CWnd* window, DWORD keyState, CPoint point);

    HWND m_hWnd = nullptr;
};

namespace platform::user {
// Carries data over `window` as a person's drag does: at `point` (client
// coordinates) with `keyState` (MK_*), OnDragEnter and OnDragOver of the
// target registered for the window or its nearest ancestor, then OnDrop
// (`drop`) or OnDragLeave. The effect the target chose among `allowed`;
// DROPEFFECT_NONE when no window there takes drops, the target refused, or
// the data was not dropped.
PLATFORM_API DROPEFFECT DropData(HWND window, POINT point, LPDATAOBJECT data, DWORD keyState = MK_LBUTTON,
                                 DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                                 bool drop = true);
}  // namespace platform::user
