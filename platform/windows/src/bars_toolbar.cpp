// Toolbars: buttons, their command UI, images and painting, toolbar
// resources and the toolbar control's messages (TB_*).
#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "platform/detail/drawing_internal.h"
#include "platform/bars.h"
#include "platform/dlgres.h"
#include "platform/docview.h"
#include "platform/image.h"
#include "platform/paint.h"
#include "bars_impl.h"

using platform::ui::kBarBorder;

namespace {

// Pixels along the bar, whichever way it runs; a separator ignores the button size.
constexpr int kSeparatorWidth = 8;
// Extra room before the first button of a docked bar with CBRS_GRIPPER. GetItemRect,
// CalcFixedLayout and OnPaint must agree on when it applies.
constexpr int kGripper = 8;
// Classic toolbar bitmaps paint their background in this grey.
constexpr COLORREF kBitmapFace = RGB(192, 192, 192);

// The command UI of one toolbar button.
class ToolCmdUI : public CCmdUI {
public:
    // Set by OnUpdateCmdUI before the first DoUpdate; the overrides use it without a null check.
    CToolBar* bar = nullptr;
    // The complete new style is written in one call, so a button that is already in the wanted
    // state compares equal in SetButtonStyle and causes no repaint.
    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        bar->SetButtonStyle(static_cast<int>(m_nIndex), on ? style : style | TBBS_DISABLED);
    }
    // 0 clears both marks, 1 means checked and 2 indeterminate. TBBS_CHECKBOX is added even for 0,
    // so a command that reports a check state turns its button into a check button for good.
    void SetCheck(int check) override {
        UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (check == 1) style |= TBBS_CHECKED;
        if (check == 2) style |= TBBS_INDETERMINATE;
        bar->SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    // Text from a command handler is dropped; a button's label is set through SetButtonText.
    void SetText(LPCWSTR) override {}
};

// Draws an image of `list` greyed, as a disabled button shows it.
void DrawGreyed(CDC& dc, HIMAGELIST list, int image, int x, int y, int cx, int cy) {
    // The image is drawn on a surface of its own, so the greying touches only its pixels and not
    // the bar already painted below.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    // In this drawing layer an HDC is a pointer to a DcState, which lets ImageList_Draw paint on
    // the surface through a cast.
    auto* state = platform::drawing::NewDcState(s, POINT{0, 0}, RECT{0, 0, cx, cy});
    ImageList_Draw(list, image, reinterpret_cast<HDC>(state), 0, 0, ILD_NORMAL);
    // Drawing has to be finished before GreyImage changes the pixels; the surface itself lives on
    // until the last line.
    platform::drawing::FreeDcState(state);
    platform::drawing::GreyImage(s);
    platform::drawing::PaintImage(reinterpret_cast<platform::drawing::DcState*>(dc.m_hDC), s, x, y, cx, cy);
    cairo_surface_destroy(s);
}

// A bitmap resource with its transparency kept (an ARGB image), for the
// images of a toolbar resource.
bool LoadAlphaBitmap(HINSTANCE module, UINT id, CBitmap* bitmap) {
    HRSRC r = FindResourceW(module, MAKEINTRESOURCE(id), RT_BITMAP);
    const void* data = r ? LockResource(LoadResource(module, r)) : nullptr;
    platform::Image image;
    // Covers a missing resource as well as data the image loader cannot read; the caller's bitmap
    // is untouched in both cases.
    if (!data || !image.LoadData(data, SizeofResource(module, r))) return false;
    cairo_surface_t* s = platform::drawing::ImageSurface(image);
    if (!s) return false;
    bool ok = bitmap->AttachSurface(s) != FALSE;
    // The local reference is dropped whether or not the bitmap accepted the surface.
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

// ---- CToolBarCtrl ----

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

CImageList* CToolBarCtrl::SetImageList(CImageList* images) {
    // The call goes as a message to the bar's own window, where HandleToolBarMessage stores just
    // the handle. The caller must keep the list alive while the bar uses it; null takes the images
    // away.
    auto old = reinterpret_cast<HIMAGELIST>(
        SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr)));
    // The former list comes back as a wrapper around its handle, possibly a temporary one, so it
    // should not be kept for long.
    return CImageList::FromHandle(old);
}

CImageList* CToolBarCtrl::GetImageList() const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETIMAGELIST)));
}

// A button whose image is not in this list falls back to a greyed copy of its normal image.
CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* images) {
    auto old = reinterpret_cast<HIMAGELIST>(
        SendMessage(TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr)));
    return CImageList::FromHandle(old);
}

CImageList* CToolBarCtrl::GetDisabledImageList() const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETDISABLEDIMAGELIST)));
}

// Used for the button under the pointer; images not in this list fall back to the normal one.
CImageList* CToolBarCtrl::SetHotImageList(CImageList* images) {
    auto old = reinterpret_cast<HIMAGELIST>(
        SendMessage(TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr)));
    return CImageList::FromHandle(old);
}

CImageList* CToolBarCtrl::GetHotImageList() const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETHOTIMAGELIST)));
}

int CToolBarCtrl::GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }

// Takes a position, while the state calls below take a command id.
BOOL CToolBarCtrl::GetButton(int index, LPTBBUTTON button) const {
    return static_cast<BOOL>(SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
}

BOOL CToolBarCtrl::GetItemRect(int index, LPRECT rect) const {
    return static_cast<BOOL>(SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

int CToolBarCtrl::CommandToIndex(UINT id) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id)); }

// The state travels in the low word of lParam. The result is FALSE when no button has this id.
BOOL CToolBarCtrl::EnableButton(int id, BOOL enable) {
    return static_cast<BOOL>(SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(id), MAKELPARAM(enable ? 1 : 0, 0)));
}

BOOL CToolBarCtrl::CheckButton(int id, BOOL check) {
    return static_cast<BOOL>(SendMessage(TB_CHECKBUTTON, static_cast<WPARAM>(id), MAKELPARAM(check ? 1 : 0, 0)));
}

BOOL CToolBarCtrl::PressButton(int id, BOOL press) {
    return static_cast<BOOL>(SendMessage(TB_PRESSBUTTON, static_cast<WPARAM>(id), MAKELPARAM(press ? 1 : 0, 0)));
}

BOOL CToolBarCtrl::HideButton(int id, BOOL hide) {
    return static_cast<BOOL>(SendMessage(TB_HIDEBUTTON, static_cast<WPARAM>(id), MAKELPARAM(hide ? 1 : 0, 0)));
}

BOOL CToolBarCtrl::IsButtonEnabled(int id) const {
    return SendMessage(TB_ISBUTTONENABLED, static_cast<WPARAM>(id)) ? TRUE : FALSE;
}

BOOL CToolBarCtrl::IsButtonChecked(int id) const {
    return SendMessage(TB_ISBUTTONCHECKED, static_cast<WPARAM>(id)) ? TRUE : FALSE;
}

BOOL CToolBarCtrl::IsButtonPressed(int id) const {
    return SendMessage(TB_ISBUTTONPRESSED, static_cast<WPARAM>(id)) ? TRUE : FALSE;
}

BOOL CToolBarCtrl::IsButtonHidden(int id) const {
    return SendMessage(TB_ISBUTTONHIDDEN, static_cast<WPARAM>(id)) ? TRUE : FALSE;
}

// Both sizes are packed into 16 bits each. A zero width or height leaves the present button size
// unchanged.
BOOL CToolBarCtrl::SetButtonSize(CSize size) {
    return static_cast<BOOL>(SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}

BOOL CToolBarCtrl::SetBitmapSize(CSize size) {
    return static_cast<BOOL>(SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}

// Width in the low word, height in the high word: 24 by 22 gives 22 * 65536 + 24 = 1441816.
DWORD CToolBarCtrl::GetButtonSize() const { return static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE)); }

void CToolBarCtrl::AutoSize() { SendMessage(TB_AUTOSIZE); }

// ---- CToolBar ----

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateBar(parent, style, id, nullptr); }

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect, UINT id) {
    // Stored first, because CreateBar may already lay out and show the bar, and painting reads
    // this style.
    ctrlStyle_ = ctrlStyle;
    return CreateBar(parent, style, id, nullptr);
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
    const platform::ToolBarTemplate* t = platform::FindToolBarTemplate(nullptr, resourceId);
    // Everything is checked before the bar changes, so a bad template leaves the old buttons in
    // place. The upper limit also keeps the count valid as an int.
    if (!t || t->width == 0 || t->height == 0 || (t->itemCount > 0 && !t->items) || t->itemCount > 0xFFFF)
        return FALSE;
    // A button is its image plus 7 pixels each way: a 16 by 15 image gives a 23 by 22 button.
    SetSizes(CSize(t->width + 7, t->height + 7), CSize(t->width, t->height));
    if (!SetButtons(t->items, static_cast<int>(t->itemCount))) return FALSE;
    // The resource's own images: the bitmap of the same id, found where the
    // toolbar resource is looked for.
    if (images_ == ownImages_.m_hImageList) images_ = nullptr;
    // If images_ pointed at this list it was cleared just before, so it never holds a deleted
    // handle. A list set by the caller stays in use unless the resource's own bitmap loads.
    ownImages_.DeleteImageList();
    CBitmap bitmap;
    bool loaded = false;
    // The resource module is tried first, then the lookup with a null module.
    if (HINSTANCE module = platform::GetResourceModule()) loaded = LoadAlphaBitmap(module, resourceId, &bitmap);
    if (!loaded) loaded = LoadAlphaBitmap(nullptr, resourceId, &bitmap);
    int count = 0;
    // Separators have no picture in the bitmap, so they are left out, in step with the image
    // numbers that SetButtons gives.
    for (size_t i = 0; i < t->itemCount; ++i) count += t->items[i] != ID_SEPARATOR;
    // Pixels in the classic grey become transparent through the mask. images_ changes only if both
    // steps work; otherwise the bar still loads, and the result is TRUE.
    if (loaded && ownImages_.Create(t->width, t->height, ILC_COLOR32 | ILC_MASK, count, 0) &&
        ownImages_.Add(&bitmap, kBitmapFace) >= 0)
        images_ = ownImages_.m_hImageList;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    // Null ids are accepted with a count of 0, which empties the bar.
    if (count < 0 || (count > 0 && !ids)) return FALSE;
    buttons_.clear();
    int image = 0;
    for (int i = 0; i < count; ++i) {
        Button b;
        b.id = ids[i];
        if (b.id == ID_SEPARATOR) {
            b.style = TBBS_SEPARATOR;
        } else {
            // Images are numbered over real buttons only: button, separator, button get images 0,
            // none and 1.
            b.image = image++;
        }
        buttons_.push_back(b);
    }
    // Both fields are positions in the old list and would point at unrelated buttons in the new
    // one.
    pressed_ = hot_ = -1;
    SizeChanged();
    return TRUE;
}

// Everything that may change the bar's length ends here. A floating bar needs its tool frame laid
// out again, a docked one its frame; before the window exists the new values simply wait for
// creation.
void CToolBar::SizeChanged() {
    Invalidate();
    if (!m_hWnd) return;
    if (IsFloating()) {
        if (auto* mini = dynamic_cast<CMiniDockFrameWnd*>(GetParent())) mini->RecalcLayout();
    } else if (auto* frame = GetDockingFrame()) {
        frame->RecalcLayout();
    }
}

// A size that is not positive in both directions means "keep the present one", which lets the two
// size messages each change one value.
void CToolBar::SetSizes(SIZE button, SIZE image) {
    if (button.cx > 0 && button.cy > 0) button_ = button;
    if (image.cx > 0 && image.cy > 0) image_ = image;
    SizeChanged();
}

UINT CToolBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? buttons_[static_cast<size_t>(index)].id : 0;
}

// Separators are skipped, so ID_SEPARATOR finds nothing here, unlike in the status bar. With
// duplicate ids the first button wins.
int CToolBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (buttons_[static_cast<size_t>(i)].id == id && !(buttons_[static_cast<size_t>(i)].style & TBBS_SEPARATOR))
            return i;
    }
    return -1;
}

UINT CToolBar::GetButtonStyle(int index) const {
    return index >= 0 && index < GetCount() ? buttons_[static_cast<size_t>(index)].style : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style) {
    if (index < 0 || index >= GetCount()) return;
    auto& b = buttons_[static_cast<size_t>(index)];
    // Idle updates write every button's style again and again; without this test each round would
    // repaint the bar.
    if (b.style == style) return;
    // The exclusive or leaves the bits that changed. Hiding a button or turning it into a
    // separator moves its neighbours and needs a new layout, while checking one only needs a
    // repaint.
    bool resized = ((b.style ^ style) & (TBBS_HIDDEN | TBBS_SEPARATOR)) != 0;
    b.style = style;
    if (resized) SizeChanged();
    else Invalidate();
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const {
    // A bad index gives image -1, since 0 is a valid image number.
    id = 0, style = 0, image = -1;
    if (index < 0 || index >= GetCount()) return;
    const auto& b = buttons_[static_cast<size_t>(index)];
    id = b.id, style = b.style, image = b.image;
}

// Always lays out again, without comparing old and new values as SetButtonStyle does.
void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image) {
    if (index < 0 || index >= GetCount()) return;
    auto& b = buttons_[static_cast<size_t>(index)];
    b.id = id, b.style = style, b.image = image;
    SizeChanged();
}

// The label does not widen the button, as all buttons share one size; text that needs more room
// calls for SetSizes.
BOOL CToolBar::SetButtonText(int index, LPCWSTR text) {
    if (index < 0 || index >= GetCount()) return FALSE;
    buttons_[static_cast<size_t>(index)].text = text ? text : L"";
    Invalidate();
    return TRUE;
}

CString CToolBar::GetButtonText(int index) const {
    return index >= 0 && index < GetCount() ? buttons_[static_cast<size_t>(index)].text : CString();
}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const {
    // Copied on every call, so the control follows the bar's window when that is created or
    // destroyed later.
    ctrl_.m_hWnd = m_hWnd;  // the same window, not a second owner of it
    return ctrl_;
}

// Buttons follow one another from the bar's start (after its gripper):
// left to right on a horizontal bar, top to bottom on a vertical one.
void CToolBar::GetItemRect(int index, LPRECT rect) const {
    if (!rect) return;
    *rect = CRect(0, 0, 0, 0);
    bool vertical = IsVertical();
    // The first button starts at 3, or at 3 + 8 = 11 on a docked bar with a gripper.
    int lead = kBarBorder + ((barStyle_ & CBRS_GRIPPER) && !(barStyle_ & CBRS_FLOATING) ? kGripper : 0);
    int at = lead;
    // With 24 by 22 buttons, no gripper and the items button, separator, button, the starts are 3,
    // 27 and 35, so the last rectangle is (35, 3) to (59, 25).
    for (int i = 0; i < GetCount(); ++i) {
        const auto& b = buttons_[static_cast<size_t>(i)];
        // A hidden button takes no room and gets an empty rectangle at the place where it would
        // start.
        if (b.style & TBBS_HIDDEN) {
            if (i == index)
                *rect = vertical ? CRect(kBarBorder, at, kBarBorder, at) : CRect(at, kBarBorder, at, kBarBorder);
            continue;
        }
        bool separator = (b.style & TBBS_SEPARATOR) != 0;
        int length = separator ? kSeparatorWidth : (vertical ? button_.cy : button_.cx);
        if (i == index) {
            *rect = vertical ? CRect(kBarBorder, at, kBarBorder + button_.cx, at + length)
                             : CRect(at, kBarBorder, at + length, kBarBorder + button_.cy);
            return;
        }
        at += length;
    }
}

// Disabled buttons are hit as well, so callers test for that themselves. PtInRect leaves out the
// right and bottom edges, so a point on a shared edge belongs to one button only.
int CToolBar::HitButton(CPoint point) const {
    for (int i = 0; i < GetCount(); ++i) {
        const auto& b = buttons_[static_cast<size_t>(i)];
        if (b.style & (TBBS_SEPARATOR | TBBS_HIDDEN)) continue;
        CRect r;
        GetItemRect(i, &r);
        if (r.PtInRect(point)) return i;
    }
    return -1;
}

int CToolBar::BarHeight() const { return button_.cy + 2 * kBarBorder; }

CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    // This sum must follow the same rules as GetItemRect, or the last buttons would be cut off.
    // For the items button, separator, button at 24 by 22 it is 3 + 24 + 8 + 24 + 3 = 62, and the
    // bar is 22 + 6 = 28 high.
    int length = kBarBorder + ((barStyle_ & CBRS_GRIPPER) && !(barStyle_ & CBRS_FLOATING) ? kGripper : 0);
    for (const auto& b : buttons_) {
        if (b.style & TBBS_HIDDEN) continue;
        length += (b.style & TBBS_SEPARATOR) ? kSeparatorWidth : (horz ? button_.cx : button_.cy);
    }
    length += kBarBorder;
    if (horz) return CSize(stretch ? 32767 : length, button_.cy + 2 * kBarBorder);
    return CSize(button_.cx + 2 * kBarBorder, stretch ? 32767 : length);
}

// Works like the status bar's update, but from the first item on. Hidden buttons are updated too,
// so their state is right when they appear.
void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    ToolCmdUI ui;
    ui.bar = this;
    ui.m_pOther = this;
    ui.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const auto& b = buttons_[static_cast<size_t>(i)];
        if (b.style & TBBS_SEPARATOR) continue;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_nID = b.id;
        // Cleared for each button, so that one handler's answer does not count for the next
        // button.
        ui.m_bEnableChanged = FALSE;
        ui.m_bContinueRouting = FALSE;
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

// The toolbar messages are answered here, ahead of the message map, so a CToolBarCtrl on this
// window or a plain SendMessage reaches the same code.
LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleToolBarMessage(message, wParam, lParam, &result)) return result;
    return CControlBar::WindowProc(message, wParam, lParam);
}

// Returns true when the message was a toolbar message, even if its id or index was bad; the answer
// itself is in result. A false return lets the base class have the message.
bool CToolBar::HandleToolBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // wParam names the button by command id and the low word of lParam says on or off. An unknown
    // id answers FALSE and changes nothing.
    auto setState = [&](UINT flag) {
        int i = CommandToIndex(static_cast<UINT>(wParam));
        if (i < 0) return LRESULT(FALSE);
        UINT style = GetButtonStyle(i) & ~flag;
        bool on = LOWORD(lParam) != 0;
        // Sending 1 with TB_ENABLEBUTTON makes `on` false here, which clears the disabled bit.
        if (flag == TBBS_DISABLED) on = !on;  // TB_ENABLEBUTTON says "enabled"
        SetButtonStyle(i, on ? style | flag : style);
        return LRESULT(TRUE);
    };
    auto hasState = [&](UINT flag) {
        int i = CommandToIndex(static_cast<UINT>(wParam));
        return LRESULT(i >= 0 && (GetButtonStyle(i) & flag) != 0);
    };
    // Returns the former handle without destroying the list, which stays with whoever made it.
    auto swapList = [&](HIMAGELIST& slot) {
        HIMAGELIST old = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        Invalidate();
        return reinterpret_cast<LRESULT>(old);
    };
    switch (message) {
        case TB_ENABLEBUTTON: *result = setState(TBBS_DISABLED); return true;
        case TB_CHECKBUTTON: *result = setState(TBBS_CHECKED); return true;
        case TB_PRESSBUTTON: *result = setState(TBBS_PRESSED); return true;
        case TB_HIDEBUTTON: *result = setState(TBBS_HIDDEN); return true;
        // Not written as the reverse of hasState, because an unknown id would then be reported as
        // enabled.
        case TB_ISBUTTONENABLED: {
            int i = CommandToIndex(static_cast<UINT>(wParam));
            *result = i >= 0 && !(GetButtonStyle(i) & TBBS_DISABLED);
            return true;
        }
        case TB_ISBUTTONCHECKED: *result = hasState(TBBS_CHECKED); return true;
        case TB_ISBUTTONPRESSED: *result = hasState(TBBS_PRESSED); return true;
        case TB_ISBUTTONHIDDEN: *result = hasState(TBBS_HIDDEN); return true;
        case TB_BUTTONCOUNT: *result = GetCount(); return true;
        case TB_COMMANDTOINDEX: *result = CommandToIndex(static_cast<UINT>(wParam)); return true;
        case TB_GETBUTTON: {
            auto* out = reinterpret_cast<TBBUTTON*>(lParam);
            int i = static_cast<int>(wParam);
            if (!out || i < 0 || i >= GetCount()) {
                *result = FALSE;
                return true;
            }
            const auto& b = buttons_[static_cast<size_t>(i)];
            *out = TBBUTTON{};
            out->iBitmap = b.image;
            out->idCommand = static_cast<int>(b.id);
            // The control's state has a bit for enabled where the bar's style has one for
            // disabled, so this bit is turned round while the others map directly.
            out->fsState = static_cast<BYTE>(((b.style & TBBS_DISABLED) ? 0 : TBSTATE_ENABLED) |
                                             ((b.style & TBBS_CHECKED) ? TBSTATE_CHECKED : 0) |
                                             ((b.style & TBBS_PRESSED) ? TBSTATE_PRESSED : 0) |
                                             ((b.style & TBBS_HIDDEN) ? TBSTATE_HIDDEN : 0) |
                                             ((b.style & TBBS_INDETERMINATE) ? TBSTATE_INDETERMINATE : 0));
            out->fsStyle = static_cast<BYTE>(((b.style & TBBS_SEPARATOR) ? TBSTYLE_SEP : 0) |
                                             ((b.style & TBBS_CHECKBOX) ? TBSTYLE_CHECK : 0) |
                                             ((b.style & TBBS_GROUP) ? TBSTYLE_GROUP : 0));
            *result = TRUE;
            return true;
        }
        case TB_GETITEMRECT: {
            int i = static_cast<int>(wParam);
            auto* out = reinterpret_cast<RECT*>(lParam);
            *result = out && i >= 0 && i < GetCount();
            // For a bad index the caller's rectangle is left as it was.
            if (*result) GetItemRect(i, out);
            return true;
        }
        case TB_SETBUTTONSIZE:
            // The zero size tells SetSizes to keep the image size; TB_SETBITMAPSIZE does the
            // reverse.
            SetSizes(CSize(LOWORD(lParam), HIWORD(lParam)), CSize(0, 0));
            *result = TRUE;
            return true;
        case TB_SETBITMAPSIZE:
            SetSizes(CSize(0, 0), CSize(LOWORD(lParam), HIWORD(lParam)));
            *result = TRUE;
            return true;
        case TB_GETBUTTONSIZE: *result = MAKELONG(button_.cx, button_.cy); return true;
        case TB_AUTOSIZE: SizeChanged(); return true;
        case TB_SETIMAGELIST: *result = swapList(images_); return true;
        case TB_GETIMAGELIST: *result = reinterpret_cast<LRESULT>(images_); return true;
        case TB_SETDISABLEDIMAGELIST: *result = swapList(disabledImages_); return true;
        case TB_GETDISABLEDIMAGELIST: *result = reinterpret_cast<LRESULT>(disabledImages_); return true;
        case TB_SETHOTIMAGELIST: *result = swapList(hotImages_); return true;
        case TB_GETHOTIMAGELIST: *result = reinterpret_cast<LRESULT>(hotImages_); return true;
        default: return false;
    }
}

// A button's image, centred: from the disabled list for a disabled button
// (greyed from the normal one when that list lacks it), from the hot list
// for the button pointed at, else from the normal list.
void CToolBar::PaintImage(CDC& dc, const Button& b, int index, const CRect& r, bool down) {
    // The normal list is required: without it, or without this image in it, nothing is drawn even
    // if the disabled or hot list has one.
    if (!images_ || b.image < 0 || b.image >= ImageList_GetImageCount(images_)) return;
    int cx = image_.cx, cy = image_.cy;
    // The list's real icon size replaces the configured one where it is available, so centring
    // fits what is drawn.
    if (CImageList* list = CImageList::FromHandle(images_)) list->GetIconSize(&cx, &cy);
    // A 16 pixel image in a 23 pixel button starts (23 - 16) / 2 = 3 pixels in; a button that is
    // down shifts it by one more, to 4.
    int x = r.left + (r.Width() - cx) / 2 + (down ? 1 : 0);
    int y = r.top + (r.Height() - cy) / 2 + (down ? 1 : 0);
    // Decided before the hot list, so a disabled button never shows its hot image.
    if (b.style & TBBS_DISABLED) {
        if (disabledImages_ && b.image < ImageList_GetImageCount(disabledImages_))
            ImageList_Draw(disabledImages_, b.image, dc.m_hDC, x, y, ILD_NORMAL);
        else
            DrawGreyed(dc, images_, b.image, x, y, cx, cy);
        return;
    }
    HIMAGELIST list = images_;
    if (index == hot_ && hotImages_ && b.image < ImageList_GetImageCount(hotImages_)) list = hotImages_;
    ImageList_Draw(list, b.image, dc.m_hDC, x, y, ILD_NORMAL);
}

void CToolBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    bool vertical = IsVertical();
    if ((barStyle_ & CBRS_GRIPPER) && !(barStyle_ & CBRS_FLOATING)) {
        // Two raised ridges, each 2 pixels thick, start at 4 and 7 and so end at 9, inside the 11
        // pixels kept free before the first button.
        for (int k = 0; k < 2; ++k) {
            int at = kBarBorder + 1 + 3 * k;
            CRect g = vertical ? CRect(2, at, client.right - 2, at + 2) : CRect(at, 2, at + 2, client.bottom - 2);
            dc.Draw3dRect(&g, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        }
    }
    bool flat = (ctrlStyle_ & TBSTYLE_FLAT) != 0;
    for (int i = 0; i < GetCount(); ++i) {
        const auto& b = buttons_[static_cast<size_t>(i)];
        if (b.style & TBBS_HIDDEN) continue;
        CRect r;
        GetItemRect(i, &r);
        if (b.style & TBBS_SEPARATOR) {
            if (vertical) {
                // A one pixel line across the middle of the separator's room, at right angles to
                // the bar's direction.
                dc.FillSolidRect(r.left + 2, r.top + r.Height() / 2, r.Width() - 4, 1, GetSysColor(COLOR_BTNSHADOW));
            } else {
                dc.FillSolidRect(r.left + r.Width() / 2, r.top + 2, 1, r.Height() - 4, GetSysColor(COLOR_BTNSHADOW));
            }
            continue;
        }
        // A checked button looks just like a pressed one.
        bool down = (b.style & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
        bool hot = i == hot_ && !(b.style & TBBS_DISABLED);
        if (down) dc.FillSolidRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT));
        // On a flat bar only buttons that are down or pointed at get an edge; otherwise each
        // button has one.
        if (!flat || down || hot) {
            // Swapping the two colours turns the raised edge into a sunken one.
            dc.Draw3dRect(&r, GetSysColor(down ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                          GetSysColor(down ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        }
        PaintImage(dc, b, i, r, down);
        if (!b.text.IsEmpty()) {
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(GetSysColor((b.style & TBBS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
            CRect t = r;
            dc.DrawText(b.text, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
}

void CToolBar::OnLButtonDown(UINT, CPoint point) {
    int i = HitButton(point);
    if (i < 0 || (buttons_[static_cast<size_t>(i)].style & TBBS_DISABLED)) return;
    // Remembered so that the release can be matched with the button where the press began.
    pressed_ = i;
    SetButtonStyle(i, GetButtonStyle(i) | TBBS_PRESSED);
}

void CToolBar::OnLButtonUp(UINT, CPoint point) {
    int i = pressed_;
    // Cleared before anything else, so a release without a press does nothing and the command
    // handler below finds no press pending.
    pressed_ = -1;
    // The button list may have been replaced or shortened since the press.
    if (i < 0 || i >= GetCount()) return;
    // The pressed look goes in every case, also when the pointer has left the button.
    SetButtonStyle(i, GetButtonStyle(i) & ~TBBS_PRESSED);
    // Moving off the button before letting go cancels the click, as does a button that was
    // disabled in the meantime.
    if (HitButton(point) != i || (GetButtonStyle(i) & TBBS_DISABLED)) return;
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    // Kept as the last step, because the handler runs inside this call and may change the buttons
    // or the bar itself.
    if (target) target->SendMessage(WM_COMMAND, MAKEWPARAM(GetItemID(i), 0), 0);
}

void CToolBar::OnMouseMove(UINT, CPoint point) {
    int i = HitButton(point);
    // Repaints only when the pointer enters another button or leaves them all, not on each move.
    if (i != hot_) {
        hot_ = i;
        Invalidate();
    }
    // The prompt is sent on each move over a button, also within the same one; leaving the buttons
    // sends nothing.
    if (i < 0 || !(barStyle_ & CBRS_FLYBY)) return;
    if (CWnd* target = GetOwner() ? GetOwner() : GetParent())
        target->SendMessage(WM_SETMESSAGESTRING, GetItemID(i), 0);
}
