// Owner-drawn controls: a button and a fixed owner-drawn combo box without
// strings ask their parent to draw them (WM_DRAWITEM), and the parent's
// default handling hands the record to the control's own DrawItem.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls.h"
#include "platform/paint.h"
#include "platform/wnd.h"

namespace {

struct DrawRecord {
    UINT type;
    UINT id;
    int item;
    UINT action;
    UINT state;
    ULONG_PTR data;
    RECT rect;
};

std::vector<DrawRecord>& Drawn() {
    static std::vector<DrawRecord> drawn;
    return drawn;
}

void Note(const DRAWITEMSTRUCT* item) {
    Drawn().push_back({item->CtlType, item->CtlID, static_cast<int>(item->itemID), item->itemAction, item->itemState,
                       item->itemData, item->rcItem});
}

class RecordingButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        Note(item);
        CDC* dc = CDC::FromHandle(item->hDC);
        dc->FillSolidRect(&item->rcItem, RGB(255, 0, 0));
    }
};

class RecordingCombo : public CComboBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        Note(item);
        CDC* dc = CDC::FromHandle(item->hDC);
        if (item->itemState & ODS_SELECTED) dc->FillSolidRect(&item->rcItem, RGB(0, 0, 255));
    }
};

// A plain parent window without a WM_DRAWITEM handler of its own.
struct OwnerDrawWindow {
    CWnd parent;
    RecordingButton button;
    RecordingCombo combo;
    OwnerDrawWindow() {
        parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 160, nullptr, nullptr);
        button.Create(L"", BS_OWNERDRAW | WS_VISIBLE, RECT{10, 10, 50, 30}, &parent, 21);
        combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VISIBLE, RECT{80, 10, 200, 120}, &parent, 22);
        for (ULONG_PTR data : {40, 41, 42, 43}) combo.AddString(reinterpret_cast<LPCWSTR>(data));
        Drawn().clear();
    }
    ~OwnerDrawWindow() {
        parent.DestroyWindow();
        Drawn().clear();
    }
    std::vector<DrawRecord> Render() {
        Drawn().clear();
        last.DeleteObject();
        EXPECT_TRUE(platform::RenderWindow(parent.GetSafeHwnd(), &last));
        return Drawn();
    }
    CBitmap last;
};

}  // namespace

TEST(OwnerDraw, ComboItemsWithoutStringsKeepTheirDataWords) {
    OwnerDrawWindow w;
    EXPECT_EQ(4, w.combo.GetCount());
    EXPECT_EQ(42u, w.combo.GetItemData(2));
    EXPECT_EQ(0, w.combo.GetLBTextLen(2));
    // Searches compare data words.
    EXPECT_EQ(3, w.combo.FindStringExact(-1, reinterpret_cast<LPCWSTR>(ULONG_PTR{43})));
    EXPECT_EQ(CB_ERR, w.combo.FindStringExact(-1, reinterpret_cast<LPCWSTR>(ULONG_PTR{7})));
    EXPECT_EQ(1, w.combo.SelectString(-1, reinterpret_cast<LPCWSTR>(ULONG_PTR{41})));
    EXPECT_EQ(1, w.combo.GetCurSel());
}

TEST(OwnerDraw, PaintingReachesTheControlsOwnDrawItem) {
    OwnerDrawWindow w;
    w.combo.SetCurSel(2);
    std::vector<DrawRecord> closed = w.Render();
    ASSERT_EQ(2u, closed.size());
    const DrawRecord& button = closed[0].type == ODT_BUTTON ? closed[0] : closed[1];
    const DrawRecord& field = closed[0].type == ODT_BUTTON ? closed[1] : closed[0];
    EXPECT_EQ(21u, button.id);
    EXPECT_EQ(UINT{ODA_DRAWENTIRE}, button.action);
    EXPECT_EQ(40, button.rect.right);
    EXPECT_EQ(RGB(255, 0, 0), w.last.GetPixel(20, 20));
    // The closed box shows the selected item in its field.
    EXPECT_EQ(UINT{ODT_COMBOBOX}, field.type);
    EXPECT_EQ(22u, field.id);
    EXPECT_EQ(2, field.item);
    EXPECT_EQ(42u, field.data);
    EXPECT_EQ(UINT{ODA_DRAWENTIRE}, field.action);
    EXPECT_TRUE(field.state & ODS_COMBOBOXEDIT);

    // Dropped, every row that fits below the box draws, the selected one
    // with ODS_SELECTED.
    w.combo.ShowDropDown(TRUE);
    std::vector<DrawRecord> dropped = w.Render();
    std::vector<DrawRecord> rows;
    for (const DrawRecord& r : dropped)
        if (r.type == ODT_COMBOBOX && !(r.state & ODS_COMBOBOXEDIT)) rows.push_back(r);
    ASSERT_EQ(4u, rows.size());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(i, rows[static_cast<size_t>(i)].item);
        EXPECT_EQ(static_cast<ULONG_PTR>(40 + i), rows[static_cast<size_t>(i)].data);
        EXPECT_EQ(UINT{ODA_DRAWENTIRE}, rows[static_cast<size_t>(i)].action);
        EXPECT_EQ(i == 2 ? UINT{ODS_SELECTED} : 0u, rows[static_cast<size_t>(i)].state & ODS_SELECTED);
        if (i > 0) {
            EXPECT_EQ(rows[static_cast<size_t>(i - 1)].rect.bottom, rows[static_cast<size_t>(i)].rect.top);
        }
    }
    // The selected row is painted where the list lies (window coordinates).
    const RECT& selected = rows[2].rect;
    EXPECT_EQ(RGB(0, 0, 255), w.last.GetPixel(80 + (selected.left + selected.right) / 2, 10 + (selected.top + selected.bottom) / 2));

    // Moving the selection in the dropped list draws the two rows' states.
    Drawn().clear();
    w.combo.SetCurSel(0);
    ASSERT_EQ(2u, Drawn().size());
    EXPECT_EQ(2, Drawn()[0].item);
    EXPECT_EQ(UINT{ODA_SELECT}, Drawn()[0].action);
    EXPECT_EQ(0u, Drawn()[0].state & ODS_SELECTED);
    EXPECT_EQ(0, Drawn()[1].item);
    EXPECT_EQ(UINT{ODA_SELECT}, Drawn()[1].action);
    EXPECT_EQ(UINT{ODS_SELECTED}, Drawn()[1].state & ODS_SELECTED);

    // Closed again, only the field draws.
    w.combo.ShowDropDown(FALSE);
    EXPECT_EQ(2u, w.Render().size());
}
