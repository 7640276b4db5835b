// The template of the "Port Connection" dialog.
#include "gridding/PortConnectionResources.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/winconst.h"

namespace {

const platform::DialogItemTemplate kPortConnectionItems[] = {
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 120, 8, L"Free Ports of Cell"},
    {IDC_PORT_CONNECTION_FREE, L"IDC_LIST_PORTS", WC_LISTBOX,
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 18, 120, 100, L""},
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 135, 7, 120, 8,
     L"Connect to Adjacent Cell Port"},
    {IDC_PORT_CONNECTION_ADJACENT, L"IDC_LIST_CONNECT", WC_LISTBOX,
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 135, 18, 120, 100, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 151, 126, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 205, 126, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kPortConnection = {
    IDD_PORT_CONNECTION, L"IDD_PORT_CONNECTION", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 262,
    147, L"Port Connection", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPortConnectionItems)};

const platform::ResourceEntry kPortConnectionResources[] = {PLATFORM_DIALOG(kPortConnection)};
PLATFORM_MODULE_RESOURCES(kPortConnectionResources);

}  // namespace
