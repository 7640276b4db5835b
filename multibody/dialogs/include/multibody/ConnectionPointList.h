// The connection-point list of the joint and port dialogs: one row per
// connection point ("Connection", "Connected Body"), image 0 for a point on
// a body and 1 for a free one, the point itself as the row's data. The
// points are live hinge points of the model: a rename, a new position or
// orientation acts on them at once.
//
// The dialog owns the list control (DDX_Control on Control()) and routes
// the list's notifications here; the helper knows nothing of the joint or
// the port.
#pragma once

#include <string>
#include <vector>

#include "foundation/MyArray.h"
#include "platform/commctrl.h"
#include "platform/listctrl.h"

class BodyEditor;
class CWnd;
class HingePoint3D;
class MyString;

class CConnectionPointList {
public:
    // The images of the rows (bitmap resource, 16 pixels wide).
    static constexpr int kImages = 10157;

    CListCtrl& Control() { return list; }

    // Image list, styles and the two columns (after the data exchange has
    // attached the control).
    void SetUp();
    // Deletes and inserts the rows for the points (null entries show as
    // "Unknown Connection Point"); the selected row is kept, or row 0 is
    // selected when none was or the list grew shorter.
    void Rebuild(const MyArray<HingePoint3D*>& points);
    // The selected row (-1 for none) and its point (null for none).
    int SelectedRow() const;
    HingePoint3D* SelectedPoint() const;
    // The selected point when it lies on a body, else null.
    HingePoint3D* SelectedConnectedPoint() const;

    // Starts the in-place edit of the selected row (F2, "Edit Name"); with
    // focus set first for the button. Nothing without a selected row.
    void EditSelectedLabel(bool focus);
    // 1 for F2 in a key-down notification.
    static int IsEditKey(const NMHDR* keyDown);
    // The end of an in-place edit: a given text, trimmed, that
    // AcceptPointName accepts among the list's points becomes the selected
    // point's name; a refused one is shown in a "Gyrant Editor" box over the
    // owner.
    // Returns the notification's result (1 to keep the typed text as the
    // label) and sets renamed when a point got a new name.
    int EndLabelEdit(const NMLVDISPINFOW* info, BodyEditor* model, CWnd* owner, bool& renamed);
    // The checks of an in-place rename of `point`, shared by every list of
    // connection points: the text (trimmed in place) must pass the model's
    // name check (no reference name, so an empty text passes) and must not
    // give the point the full name of another point of `points` (its
    // holder's name, a backslash, its own name), which the generated model
    // would declare twice. With `sameHolder` the points all belong to one
    // pair and their own names are compared. A refusal is shown in a
    // "Gyrant Editor" box over the owner; 1 when the name may be taken.
    static int AcceptPointName(MyString& text, const HingePoint3D* point, const std::vector<const HingePoint3D*>& points,
                               bool sameHolder, BodyEditor* model, CWnd* owner);

    // The selected point's pose as texts (empty for none or a free point).
    void DescribeSelection(std::wstring& position, std::wstring& orientation) const;
    // Runs the position or orientation dialog over the selected point on a
    // body; 1 when the point took the result.
    int EditPosition(CWnd* parent);
    int EditOrientation(CWnd* parent);

    // The angle unit of a hinge point's model, degrees without one.
    static int AngleUnitOf(const HingePoint3D* point);

private:
    CListCtrl list;
    CImageList images;
};

