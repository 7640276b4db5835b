#include "lumbrel/LumbrelListCtrlComm.h"

#include <cmath>
#include <cwchar>

#include "lumbrel/Lumbrel.h"
#include "lumbrel/MotionLaws.h"
#include "lumbrel/ProfileSettingsPage.h"
#include "platform/format.h"

namespace lumbrel {

namespace {

constexpr int kStartTimeColumn = 2;
constexpr int kStopTimeColumn = 3;
constexpr int kStartLevelColumn = 4;
constexpr int kEndLevelColumn = 5;

// The later regions' starts follow the regions before them, so only the
// first region's start is edited directly.
bool Editable(int row, int column) {
    if (column == kStopTimeColumn || column == kEndLevelColumn) return true;
    return row == 0 && (column == kStartTimeColumn || column == kStartLevelColumn);
}

}  // namespace

int CLumbrelListCtrlComm::CanEditCell(int row, int column, MyString*) {
    if (!page) return 1;
    return Editable(row, column) ? 1 : 0;
}

int CLumbrelListCtrlComm::EndEditCell(int row, int column, const MyString& typed, MyString*) {
    if (!page) return 1;
    Lumbrel* document = page->GetDocument();
    if (!document || !Editable(row, column)) return 1;
    // Read in the C locale, as the cells are shown. "nan" and "inf" read too:
    // such a time or level would carry into every later region and could not
    // be typed away again.
    const wchar_t* end = typed.Text();
    const double value = platform::StrToDouble(typed.Text(), &end);
    if (end == typed.Text() || !std::isfinite(value)) return 0;
    int done = 0;
    switch (column) {
        case kStartTimeColumn: done = document->SetRegionStartTime(0, value); break;
        case kStartLevelColumn: done = document->SetRegionStartLevel(0, value); break;
        case kStopTimeColumn: done = document->SetRegionStopTime(row, value); break;
        case kEndLevelColumn: done = document->SetRegionStopLevel(row, value); break;
        default: return 1;
    }
    if (done) {
        page->SetRescalePlot();
        page->UpdateRegionList(0);
    }
    return done;
}

void CLumbrelListCtrlComm::ComboSelected(int law, const wchar_t*) {
    if (!page) return;
    Lumbrel* document = page->GetDocument();
    const int selected = page->GetSelectedRegion();
    Wendrix* region = document ? document->GetRegion(selected) : nullptr;
    const int current = region ? FindMotionLawByName(region->GetName()) : -1;
    if (region && law >= 0 && law < kMotionLawCount && law != current) {
        if (Wendrix* replacement = CreateMotionLaw(law)) document->ReplaceRegion(selected, replacement, 1);
    }
    page->SetRescalePlot();
    page->UpdateRegionList(0);
}

}  // namespace lumbrel
