// The profile generators' wizard pages: their pictures.

#include "masks/GeneratorWizardPage.h"

#include "platform/ctrlconst.h"
#include "platform/modules.h"
#include "platform/resources.h"

namespace masks {

bool ShowPictureResource(CWnd& dialog, int controlId, UINT bitmapId, CBitmap& bitmap) {
    CWnd* control = dialog.GetDlgItem(controlId);
    if (!control) return false;
    const HMODULE module = platform::ModuleOfAddress(&platform::kThisModuleAnchor);
    if (!bitmap.GetSafeHandle() && !bitmap.LoadBitmap(bitmapId, module)) return false;
    control->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(bitmap.GetSafeHandle())));
    return true;
}

void ShowPictureResources(CWnd& dialog, std::span<const int> ids, std::span<const UINT> bitmapIds, CBitmap* bitmaps) {
    for (size_t i = 0; i < ids.size() && i < bitmapIds.size(); ++i)
        ShowPictureResource(dialog, ids[i], bitmapIds[i], bitmaps[i]);
}

void ShowOneOf(CWnd& dialog, std::span<const int> ids, int shown) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (CWnd* control = dialog.GetDlgItem(ids[i]))
            control->ShowWindow(static_cast<int>(i) == shown ? SW_SHOW : SW_HIDE);
}

void AppendSummaryNumber(MyString& text, const wchar_t* label, double value) {
    MyString number;
    number.Format(L"%.13lg", value);
    text.AppendWide(label);
    text.Append(number);
    text.AppendWide(L"\n");
}

}  // namespace masks
