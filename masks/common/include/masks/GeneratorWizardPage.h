// What the pages of the profile generators' wizards share: the two pointers
// every page begins with (the sheet that holds it and the description it
// edits, neither owned), the page built on its own dialog template with the
// help flag, and the pictures that a page shows one at a time.
#pragma once

#include <span>

#include "foundation/MyString.h"
#include "platform/dc.h"
#include "platform/propsheet.h"

namespace masks {

template <class SheetType, class DescriptionType>
class GeneratorWizardPage : public CPropertyPage {
public:
    explicit GeneratorWizardPage(const platform::DialogTemplate& dialog) : CPropertyPage(dialog.id) {
        m_lpDialogTemplate = &dialog;
        m_psp.dwFlags |= PSP_HASHELP;
    }

    void SetSheetAndDescription(SheetType* sheet, DescriptionType* description) {
        Sheet = sheet;
        Description = description;
    }

    SheetType* Sheet = nullptr;
    DescriptionType* Description = nullptr;

protected:
    // The wizard buttons, posted to the sheet window.
    void SetButtons(DWORD buttons) {
        if (Sheet) Sheet->SetWizardButtons(buttons);
    }
};

// Loads the bitmap resource `bitmapId` of the library that holds this code
// into `bitmap` and shows it in the picture control `controlId` of `dialog`.
// false when the control or the bitmap is missing.
bool ShowPictureResource(CWnd& dialog, int controlId, UINT bitmapId, CBitmap& bitmap);

// The same for each control of `ids` with the bitmap of the same place in
// `bitmapIds`, loaded into the same place of `bitmaps` (as many as ids).
void ShowPictureResources(CWnd& dialog, std::span<const int> ids, std::span<const UINT> bitmapIds, CBitmap* bitmaps);

// Shows the control `ids[shown]` of `dialog` and hides the others; an index
// outside the list hides them all.
void ShowOneOf(CWnd& dialog, std::span<const int> ids, int shown);

// Appends a line of a summary text: the label, the value with "%.13lg" and a
// line feed.
void AppendSummaryNumber(MyString& text, const wchar_t* label, double value);

// A page whose radio buttons, from the first one on, choose one of the Count
// motion types, each shown by its picture control with its bitmap (both by
// choice). The generator's page says what a choice means for its
// description.
template <class SheetType, class DescriptionType, int Count>
class GeneratorMotionTypePage : public GeneratorWizardPage<SheetType, DescriptionType> {
public:
    GeneratorMotionTypePage(const platform::DialogTemplate& dialog, int firstRadio, const int (&pictures)[Count],
                            const UINT (&bitmaps)[Count])
        : GeneratorWizardPage<SheetType, DescriptionType>(dialog),
          firstRadio_(firstRadio),
          pictures_(pictures),
          bitmaps_(bitmaps) {}

    void DoDataExchange(CDataExchange* dx) override {
        CPropertyPage::DoDataExchange(dx);
        DDX_Radio(dx, firstRadio_, MotionChoice);
    }
    BOOL OnInitDialog() override {
        CPropertyPage::OnInitDialog();
        ShowPictureResources(*this, pictures_, bitmaps_, loaded_);
        return TRUE;
    }

    int MotionChoice = 0;

protected:
    // The chosen type's picture, the others hidden.
    void ShowChoicePicture() { ShowOneOf(*this, pictures_, MotionChoice); }

private:
    int firstRadio_;
    std::span<const int, Count> pictures_;
    std::span<const UINT, Count> bitmaps_;
    CBitmap loaded_[Count];
};

}  // namespace masks
