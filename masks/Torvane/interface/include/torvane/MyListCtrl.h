// The motor editor's lists (the motor list and the search page's results):
// grid lists whose header click sorts and then brings the selected row back
// into view.
#pragma once

#include "platform/gridlist.h"

class MyParameter;

class MyListCtrl : public COXGridList {
public:
    // The kit's sort by the column, then the first selected row scrolled
    // into view (partly visible is enough).
    BOOL SortColumn(int column) override;
};

// The order of two rows of a motor list (item data: the motors): two number
// parameters by their values, each converted for the unit the first motor
// gives it, else the rows' texts in the column without case; negated when
// descending. A null parameter compares the texts.
int CompareMotorListRows(const OXGridListSortInfo& info, LPARAM first, LPARAM second, MyParameter* parameter1,
                         MyParameter* parameter2);
