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
    auto* motor2 = reinterpret_cast<MyMotor*>(second);
    if (motor1 && motor2 && parameter1 && parameter2 && parameter1->GetType() == MyParameter::kNumber &&
        parameter2->GetType() == MyParameter::kNumber) {
        // Each value as its row shows it: a speed that its motor has not yet
        // converted still holds the database's revolutions.
        MyString unit1;
        MyString unit2;
        motor1->ShownUnit(*parameter1, unit1);
        motor2->ShownUnit(*parameter2, unit2);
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
