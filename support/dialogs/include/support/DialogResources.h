// Resource and control ids of the support library's small dialogs.
#pragma once

// Dialogs.
#define IDD_CHOICE_LIST 141
#define IDD_GET_NAME 187
#define IDD_TEXT_INPUT 6000
// Icons: the dialogs' window icon and the prompt icon beside their texts.
#define IDI_SUPPORT_DIALOG 138
#define IDI_SUPPORT_PROMPT 140
// Controls.
#define IDC_SUPPORT_LIST 1012
#define IDC_SUPPORT_ICON 1013
#define IDC_SUPPORT_FONT_DESCRIPTION 1458
#define IDC_SUPPORT_NAME 1460
#define IDC_SUPPORT_PROMPT 1461
#define IDC_SUPPORT_CHANGE_FONT 1491
#define IDC_SUPPORT_TEXT 6000
