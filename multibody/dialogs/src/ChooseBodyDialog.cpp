// The body chooser.

#include "multibody/ChooseBodyDialog.h"

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace {

const platform::DialogItemTemplate kChooseBodyItems[] = {
    {CChooseBodyDialog::kBodyList, nullptr, WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SORTASCENDING | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 7, 7, 172, 110,
     L""},
    {IDCANCEL, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 75, 123, 50, 14, L"Cancel"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 129, 123, 50, 14, L"OK"},
};
const platform::DialogTemplate kChooseBodyTemplate = {
    CChooseBodyDialog::IDD, L"IDD_BODY_LIST_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0,
    186, 144, L"Choose Body", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kChooseBodyItems)};
const platform::ResourceEntry kChooseBodyResources[] = {PLATFORM_DIALOG(kChooseBodyTemplate)};
PLATFORM_MODULE_RESOURCES(kChooseBodyResources);

}  // namespace

CChooseBodyDialog::CChooseBodyDialog(BodyEditor* model, CWnd* parent) : CDialog(IDD, parent), model(model) {
    excluded.SetGrowBy(1);
}

void CChooseBodyDialog::AddExcludedBodies(const MyArray<Body3D*>& bodies) {
    for (int i = 0; i < bodies.GetCount(); ++i)
        excluded.Add(bodies.GetAt(i));
}

void CChooseBodyDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kBodyList, list);
}

BOOL CChooseBodyDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    layout.Attach(this);
    images.Create(kElementImages, 16, 0, RGB(192, 192, 192));
    list.SetImageList(&images, LVSIL_SMALL);
    list.ModifyStyle(0, LVS_SHOWSELALWAYS);
    list.InsertColumn(0, L"Bodies", LVCFMT_LEFT, 160);
    if (model) {
        MyArray<Body3D*> bodies;
        model->GetBodies(bodies);
        for (int i = 0; i < excluded.GetCount(); ++i) {
            const int found = bodies.Find(excluded[i]);
            if (found >= 0) bodies.RemoveAt(found);
        }
        for (int i = 0; i < bodies.GetCount(); ++i) {
            Body3D* body = bodies[i];
            if (!body) continue;
            const int image = body->IsReferenceBody() ? kReferenceBodyImage : kBodyImage;
            list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, i, body->GetName().GetString(), 0, 0, image,
                            reinterpret_cast<LPARAM>(body));
        }
    }
    list.SetColumnWidth(0, LVSCW_AUTOSIZE);
    layout.SetConstraint(IDOK, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.SetConstraint(IDCANCEL, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.SetConstraint(IDCANCEL, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, IDOK);
    layout.SetConstraint(kBodyList, OX_LMS_LEFT | OX_LMS_TOP, OX_LMT_SAME, 10);
    layout.SetConstraint(kBodyList, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    layout.SetConstraint(kBodyList, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, IDOK);
    layout.RedrawLayout();
    return TRUE;
}

void CChooseBodyDialog::OnOK() {
    void* position = list.GetFirstSelectedItemPosition();
    if (position) chosen = reinterpret_cast<Body3D*>(list.GetItemData(list.GetNextSelectedItem(position)));
    EndDialog(IDOK);
}
