// The connection-point list of the joint and port dialogs.

#include "multibody/ConnectionPointList.h"

#include <algorithm>

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "foundation/StringHelpers.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/OrientationDialog.h"
#include "multibody/PositionDialog.h"
#include "platform/ctrlconst.h"
#include "platform/winapi.h"
#include "platform/wnd.h"

namespace {

std::wstring TextOf(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

}  // namespace

int CConnectionPointList::AngleUnitOf(const HingePoint3D* point) {
    BodyEditor* model = point ? point->GetOwnerModel() : nullptr;
    return model ? model->GetAngleType() : 1;
}

void CConnectionPointList::SetUp() {
    images.Create(kImages, 16, 0, RGB(192, 192, 192));
    list.ModifyStyle(0, LVS_SHOWSELALWAYS);
    list.SetImageList(&images, LVSIL_SMALL);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    list.InsertColumn(0, g_languageToggle.GetMessageOr(L"IDS_CONNECTION_STRING", L"Connection").c_str(), LVCFMT_LEFT,
                      120);
    list.InsertColumn(1, g_languageToggle.GetMessageOr(L"IDS_CONNECTED_BODY_STRING", L"Connected Body").c_str(),
                      LVCFMT_LEFT, 130);
}

void CConnectionPointList::Rebuild(const MyArray<HingePoint3D*>& points) {
    const int remembered = SelectedRow();
    list.DeleteAllItems();
    for (int i = 0; i < points.GetCount(); ++i) {
        HingePoint3D* point = points[i];
        const std::wstring name =
            point ? TextOf(point->GetName())
                  : g_languageToggle.GetMessageOr(L"IDS_UNKNOWN_CONNECTION_POINT", L"Unknown Connection Point");
        Body3D* body = point ? point->GetBody() : nullptr;
        const int row = list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, i, name.c_str(), 0, 0, body ? 0 : 1,
                                        reinterpret_cast<LPARAM>(point));
        list.SetItemText(row, 1, body ? TextOf(body->GetName()).c_str() : L"");
    }
    const int rows = list.GetItemCount();
    if (rows > 0) {
        const int row = remembered >= 0 && remembered < rows ? remembered : 0;
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
}

int CConnectionPointList::SelectedRow() const {
    if (!list.GetSafeHwnd()) return -1;
    void* position = list.GetFirstSelectedItemPosition();
    return position ? list.GetNextSelectedItem(position) : -1;
}

HingePoint3D* CConnectionPointList::SelectedPoint() const {
    const int row = SelectedRow();
    return row >= 0 ? reinterpret_cast<HingePoint3D*>(list.GetItemData(row)) : nullptr;
}

HingePoint3D* CConnectionPointList::SelectedConnectedPoint() const {
    HingePoint3D* point = SelectedPoint();
    return point && point->GetBody() ? point : nullptr;
}

void CConnectionPointList::EditSelectedLabel(bool focus) {
    if (focus) list.SetFocus();
    const int row = SelectedRow();
    if (row >= 0) list.EditLabel(row);
}

int CConnectionPointList::IsEditKey(const NMHDR* keyDown) {
    return reinterpret_cast<const NMLVKEYDOWN*>(keyDown)->wVKey == VK_F2 ? 1 : 0;
}

int CConnectionPointList::EndLabelEdit(const NMLVDISPINFOW* info, BodyEditor* model, CWnd* owner, bool& renamed) {
    renamed = false;
    if (!info->item.pszText) return 0;  // cancelled
    HingePoint3D* point = SelectedPoint();
    if (!point) return 0;
    const std::wstring typed = info->item.pszText;
    MyString text(TrimmedText(typed).c_str());
    std::vector<const HingePoint3D*> points;
    for (int row = 0; row < list.GetItemCount(); ++row)
        points.push_back(reinterpret_cast<const HingePoint3D*>(list.GetItemData(row)));
    if (!AcceptPointName(text, point, points, true, model, owner)) return 0;
    point->SetName(text);
    renamed = true;
    // The row shows the stored name; a typed text with blanks around it is
    // not put back over it.
    const int row = SelectedRow();
    if (row >= 0) list.SetItemText(row, 0, TextOf(text).c_str());
    return TextOf(text) == typed ? 1 : 0;
}

int CConnectionPointList::AcceptPointName(MyString& text, const HingePoint3D* point,
                                          const std::vector<const HingePoint3D*>& points, bool sameHolder,
                                          BodyEditor* model, CWnd* owner) {
    std::wstring refusal;
    if (model && !model->CheckName(text, nullptr)) {
        MyString error;
        model->GetLastError(error);
        refusal = TextOf(error);
    } else {
        // A point's holder's name and a backslash, as its full name starts.
        auto prefixOf = [](const HingePoint3D* of) {
            MyString full;
            of->GetFullName(full);
            const std::wstring text = TextOf(full);
            return text.substr(0, text.size() - std::min(text.size(), TextOf(of->GetName()).size()));
        };
        const std::wstring name = TextOf(text);
        const std::wstring prefix = prefixOf(point);
        for (const HingePoint3D* other : points) {
            if (!other || other == point || TextOf(other->GetName()) != name) continue;
            if (!sameHolder && prefixOf(other) != prefix) continue;
            MyString message;
            message.Format(
                g_languageToggle.GetMessageOr(L"IDS_DUPLICATE_NAME_STRING", L"Error: Duplicate Name Found: \"%s\"", 0)
                    .c_str(),
                (prefix + name).c_str());
            refusal = TextOf(message);
            break;
        }
    }
    if (refusal.empty()) return 1;
    if (owner) owner->MessageBox(refusal.c_str(), L"Gyrant Editor", MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

void CConnectionPointList::DescribeSelection(std::wstring& position, std::wstring& orientation) const {
    position.clear();
    orientation.clear();
    HingePoint3D* point = SelectedConnectedPoint();
    if (!point) return;
    const int unit = AngleUnitOf(point);
    MyString text;
    point->GetPositionRef().GetDescription(text, unit);
    position = TextOf(text);
    GLOrientation copy;
    point->GetOrientation(copy);
    MyString description;
    copy.GetDescription(description, unit);
    orientation = TextOf(description);
}

int CConnectionPointList::EditPosition(CWnd* parent) {
    HingePoint3D* point = SelectedConnectedPoint();
    if (!point) return 0;
    CPositionDialog dialog(point->GetPositionRef(), parent);
    if (dialog.DoModal() != IDOK) return 0;
    GLPosition position;
    point->GetPosition(position);
    dialog.ApplyTo(position);
    point->SetPosition(position);
    return 1;
}

int CConnectionPointList::EditOrientation(CWnd* parent) {
    HingePoint3D* point = SelectedConnectedPoint();
    if (!point) return 0;
    COrientationDialog dialog(point->GetOrientationRef(), AngleUnitOf(point), parent);
    if (dialog.DoModal() != IDOK) return 0;
    GLOrientation orientation;
    dialog.CopyOrientationTo(orientation);
    point->SetOrientation(orientation);
    return 1;
}
