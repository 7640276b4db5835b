// The motor editor's lists.

#include "torvane/MyListCtrl.h"

#include "platform/text.h"
#include "torvane/MyMotor.h"
#include "torvane/MyParameter.h"

BOOL MyListCtrl::SortColumn(int column) {
    const BOOL sorted = COXGridList::SortColumn(column);
    const int selected = GetNextItem(-1, LVNI_SELECTED);
    if (selected >= 0) EnsureVisible(selected, TRUE);
    return sorted;
}

int CompareMotorListRows(const OXGridListSortInfo& info, LPARAM first, LPARAM second, MyParameter* parameter1,
                         MyParameter* parameter2) {
    int result = 0;
    auto* motor1 = reinterpret_cast<MyMotor*>(first);
    if (motor1 && parameter1 && parameter2 && parameter1->GetType() == MyParameter::kNumber &&
        parameter2->GetType() == MyParameter::kNumber) {
        MyString unit1;
        MyString unit2;
        motor1->GetUnit(*parameter1, unit1);
        motor1->GetUnit(*parameter2, unit2);
        const double value1 = parameter1->GetValueAsDouble(unit1);
        const double value2 = parameter2->GetValueAsDouble(unit2);
        result = value1 == value2 ? 0 : value1 < value2 ? -1 : 1;
    } else {
        LVFINDINFOW find{};
        find.flags = LVFI_PARAM;
        find.lParam = first;
        const int row1 = info.list->FindItem(&find);
        find.lParam = second;
        const int row2 = info.list->FindItem(&find);
        result = platform::CompareNoCase(info.list->GetItemText(row1, info.column).GetString(),
                                         info.list->GetItemText(row2, info.column).GetString());
    }
    return info.ascending ? result : -result;
}
