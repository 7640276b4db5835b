// The colour picker of the UI kits: a popup palette of 40 colours in 4 rows
// of 18 x 18 pixel buttons, with a default button above the colours (it
// picks the default colour) and a custom button below them (it opens the
// colour dialog).
//
// Pick shows the palette next to an anchor rectangle and runs a modal loop
// until a colour is picked or the palette is dismissed (Escape, the loop
// cancelled by the UI driver, or the colour dialog cancelled). Who acts as
// the user is the UI driver (platform/uidriver.h): the palette is a modal
// window whose buttons it clicks, by id or by a point of the window:
//
//     platform::ScriptedUiDriver driver;
//     driver.Dialog(L"", {[](HWND p) { platform::user::Click(p, COXColorPickerCtrl::ColorButtonId(12)); }});
//     platform::UiDriverScope scope(&driver);
//     picker.Pick(COXColorPickerCtrl::AlignBottom, anchor);  // TRUE; GetSelectedColor() is colour 12
#pragma once

#include <array>
#include <string>

#include "platform/controls.h"
#include "platform/wnd.h"

class PLATFORM_API COXColorPickerCtrl : public CWnd {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 10;
    static constexpr int kColorCount = kRows * kColumns;
    // Colour buttons are squares of this many pixels, with no gap between.
    static constexpr int kButtonSize = 18;
    // The "no colour" value of the default colour and of a selection.
    static constexpr COLORREF kNoColor = 0xFFFFFFFFu;
    // Control ids: the colour buttons are kFirstColorId + index (row by row).
    static constexpr UINT kFirstColorId = 1000;
    static constexpr UINT kDefaultButtonId = 1100;
    static constexpr UINT kCustomButtonId = 1101;
    static constexpr UINT ColorButtonId(int index) { return kFirstColorId + static_cast<UINT>(index); }

    // Where the palette goes relative to its anchor rectangle: left of it or
    // right of it (tops aligned), above or below it (left edges aligned).
    enum Alignment : UINT { AlignLeft = 0, AlignRight = 1, AlignTop = 2, AlignBottom = 3 };

    COXColorPickerCtrl();
    ~COXColorPickerCtrl() override;

    // Makes the (hidden) palette window owned by `parent`; FALSE when it
    // cannot be made. Pick makes it when it is not there and destroys it
    // when it returns (the owner stays for the next Pick).
    BOOL Create(CWnd* parent);

    // The colour that the default button picks (kNoColor unless set).
    void SetDefaultColor(COLORREF color) { defaultColor_ = color; }
    COLORREF GetDefaultColor() const { return defaultColor_; }
    // The colour picked last, or the one given before the palette opens (its
    // button is shown pressed); kNoColor for none.
    void SetSelectedColor(COLORREF color) { selectedColor_ = color; }
    COLORREF GetSelectedColor() const { return selectedColor_; }
    // The texts of the default and custom buttons ("Default", "Custom..."
    // unless set).
    void SetDefaultButtonText(LPCWSTR text);
    void SetCustomButtonText(LPCWSTR text);
    const std::wstring& GetDefaultButtonText() const { return defaultText_; }
    const std::wstring& GetCustomButtonText() const { return customText_; }
    // The palette's colours, row by row (index 0 .. kColorCount - 1); the
    // colours the custom button offers first in the colour dialog.
    static COLORREF GetPaletteColor(int index);
    COLORREF* CustomColors() { return customColors_.data(); }

    // Shows the palette aligned to `anchor` (screen coordinates) moved by
    // `offset`, kept on the screen, and returns when the user has picked a
    // colour (TRUE; GetSelectedColor) or dismissed the palette (FALSE; the
    // selection is unchanged). The palette is hidden again afterwards.
    BOOL Pick(UINT alignment, const RECT& anchor, SIZE offset = SIZE{0, 0});

    // The palette's size in pixels and where a colour's button lies in it.
    SIZE GetPaletteSize() const;
    RECT GetColorButtonRect(int index) const;

protected:
    void OnColorButton(UINT id);
    void OnDefaultButton();
    void OnCustomButton();
    void OnCancel();
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    BOOL PreTranslateMessage(MSG* msg) override;

    DECLARE_MESSAGE_MAP()

private:
    BOOL MakeWindow();
    void Finish(BOOL picked, COLORREF color);

    HWND owner_ = nullptr;
    COLORREF defaultColor_ = kNoColor;
    COLORREF selectedColor_ = kNoColor;
    std::wstring defaultText_ = L"Default";
    std::wstring customText_ = L"Custom...";
    std::array<CButton, kColorCount> colorButtons_;
    CButton defaultButton_;
    CButton customButton_;
    std::array<COLORREF, 16> customColors_{};
    BOOL picked_ = FALSE;
    COLORREF pickedColor_ = kNoColor;
};

// The colour-picker button of the UI kits: an owner-drawn push button that
// shows its colour. A click opens the palette (COXColorPickerCtrl) below the
// button with the button's colour selected; a picked colour becomes the
// button's colour, a dismissed palette leaves it. The parent still hears
// the click (BN_CLICKED) after the palette closed.
class PLATFORM_API COXColorPickerButton : public CButton {
public:
    COXColorPickerButton() = default;

    void SetColor(COLORREF color, BOOL redraw = TRUE);
    COLORREF GetColor() const { return color_; }
    // The palette the button opens (its texts and default colour are set
    // there).
    COXColorPickerCtrl& GetColorPickerCtrl() { return picker_; }
    // Opens the palette below the button; TRUE when a colour was picked.
    BOOL PickColor();

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    COLORREF color_ = RGB(0, 0, 0);
    COXColorPickerCtrl picker_;
};
