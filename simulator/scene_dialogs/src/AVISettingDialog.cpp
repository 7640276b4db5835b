// The movie file settings dialog.

#include "scene_dialogs/AVISettingDialog.h"

#include <cstdio>
#include <cwchar>
#include <string>

#include "animation/VideoTargets.h"
#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/FileHelpers.h"
#include "foundation/LanguageToggle.h"
#include "foundation/PathHelpers.h"
#include "foundation/PathLists.h"
#include "platform/commctrl.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/image.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace {

using A = CAVISettingDialog;
// Resource ids that OnInitDialog passes to LoadIconW: the first is the face of the Browse button,
// the second stands in the target list for a target whose own icon cannot be loaded.
constexpr int kBrowseIcon = 189;
constexpr int kTargetIcon = 190;

// The order of the rows matters. A label's mnemonic moves the focus to the next control that can
// take it, so each labelled box follows its label. WS_GROUP on Profile 1 opens the radio group and
// WS_GROUP on the file name label closes it, which is what lets DDX_Radio count exactly three
// buttons. Positions and sizes are dialog units, not pixels.
const platform::DialogItemTemplate kAviItems[] = {
    {A::kTargetListStatic, L"IDC_TARGET_LIST_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 100, 8, L"Target List:"},
    {A::kTargetList, nullptr, WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 7, 17, 150, 80,
     L""},
    {A::kDescriptionBox, L"IDC_DESCRIPTION_BOX_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 164, 7, 150, 50, L"Description"},
    {A::kDescription, L"IDC_DESCRIPTION_STATIC", WC_STATIC, SS_LEFT | SS_NOPREFIX, 0, 170, 18, 138, 34, L""},
    {A::kProfilesGroup, L"IDC_PROFILES_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 164, 60, 150, 46, L"Profiles"},
    {A::kProfile1, L"IDC_PROFILE1_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 170, 71, 138, 10,
     L"Profile 1"},
    {A::kProfile2, L"IDC_PROFILE2_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 170, 82, 138, 10, L"Profile 2"},
    {A::kProfile3, L"IDC_PROFILE3_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 170, 93, 138, 10, L"Profile 3"},
    {A::kFileNameStatic, L"IDC_OUTPUT_NAME_STATIC", WC_STATIC, SS_LEFT | WS_GROUP, 0, 7, 112, 60, 8, L"File Name:"},
    {A::kFileName, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 70, 110, 244, 12, L""},
    {A::kOutputFolderStatic, L"IDC_OUTPUT_DIRECTORY_STATIC", WC_STATIC, SS_LEFT, 0, 7, 128, 60, 8,
     L"Output Directory:"},
    {A::kOutputFolder, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 70, 126, 224, 12, L""},
    {A::kBrowse, L"IDC_TARGET_DIR_BROWSE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 298, 125, 16, 14,
     L"Browse"},
    {A::kRaytraceCheck, L"IDC_RAYTRACE_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 144, 70, 10,
     L"Raytracing"},
    {A::kMore, L"IDC_MORE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 264, 142, 50, 14, L"More >>"},
    {A::kLengthGroup, L"IDC_FRAME_SELECTION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 162, 150, 40, L"Length"},
    {A::kSpeedUpStatic, L"IDC_SPEED_UP_STATIC", WC_STATIC, SS_LEFT, 0, 14, 174, 62, 8, L"Sp&eed Up Factor:"},
    {A::kSpeedUp, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 80, 172, 50, 12, L""},
    {A::kDurationStatic, L"IDC_DURATION_STATIC", WC_STATIC, SS_LEFT, 0, 14, 188, 62, 8, L"Duration:"},
    {A::kDuration, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 80, 186, 50, 12, L""},
    {A::kDurationUnit, nullptr, WC_STATIC, SS_LEFT, 0, 134, 188, 18, 8, L"{s}"},
    {A::kRaytraceOptions, L"IDC_RAYTRACE_OPTIONS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 164, 162, 150, 40,
     L"Raytrace Options"},
    {A::kDepthStatic, L"IDC_RAYTRACE_DEPTH_STATIC", WC_STATIC, SS_LEFT, 0, 170, 174, 50, 8, L"Trace Depth:"},
    {A::kDepth, nullptr, WC_EDIT, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0, 226, 172, 40, 12, L""},
    {A::kDepthSpin, nullptr, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 266, 172, 10, 12, L""},
    {A::kAntialias, L"IDC_ANTIALIAS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, 0, 170, 188, 60, 10,
     L"Antialias:"},
    {A::kVideoFormat, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 7, 206, 307, 44, L"Video Format"},
    {A::kWidthStatic, L"IDC_WIDHT_STATIC", WC_STATIC, SS_LEFT, 0, 14, 220, 30, 8, L"W&idth:"},
    {A::kWidth, nullptr, WC_EDIT, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0, 46, 218, 40, 12, L""},
    {A::kWidthSpin, nullptr, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 86,
     218, 10, 12, L""},
    {A::kHeightStatic, L"IDC_HEIGHT_STATIC", WC_STATIC, SS_LEFT, 0, 100, 220, 30, 8, L"Hei&ght:"},
    {A::kHeight, nullptr, WC_EDIT, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0, 132, 218, 40, 12, L""},
    {A::kHeightSpin, nullptr, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 172,
     218, 10, 12, L""},
    {A::kFrameRateStatic, nullptr, WC_STATIC, SS_LEFT, 0, 186, 220, 44, 8, L"Fra&meRate:"},
    {A::kFrameRate, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 232, 218, 40, 12, L""},
    {A::kFrameRateSpin, nullptr, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 272, 218, 10, 12, L""},
    {A::kResizeNow, L"IDC_RESIZE_NOW_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 14, 233, 60, 13,
     L"Resize Now"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 150, 258, 60, 14, L"Create &Movie"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 214, 258, 50, 14, L"&Cancel"},
    {A::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 268, 258, 46, 14, L"&Help"},
};
// The template has the height of the expanded dialog; UpdateLayout fits the window to the parts
// that are shown as soon as the dialog is set up.
const platform::DialogTemplate kAviSettings = {
    A::IDD, L"IDD_AVI_SETTINGS_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 321, 279,
    L"Movie file options", 8, L"MS Sans Serif", PLATFORM_ITEMS(kAviItems)};
const platform::ResourceEntry kAviResources[] = {PLATFORM_DIALOG(kAviSettings)};
PLATFORM_MODULE_RESOURCES(kAviResources);

// Icons are loaded from the module that holds this code, found by an address inside it, which need
// not be the module of the running program.
HINSTANCE AviModule() { return platform::ModuleOfAddress(&platform::kThisModuleAnchor); }

// These are enabled or disabled together by ApplyTargetSelection: a profile fixes size and rate,
// so labels, boxes and spins all turn grey. Showing and hiding them is the work of the expanded
// list below.
const int kMovieSizeControls[] = {A::kWidthStatic, A::kHeightStatic, A::kFrameRateStatic, A::kWidth,    A::kHeight,
                             A::kFrameRate,   A::kWidthSpin,    A::kHeightSpin,      A::kFrameRateSpin};
// Shown while the dialog is expanded and raytracing is ticked. Both ApplyTargetSelection and
// UpdateLayout apply that condition, so a change to it belongs in both.
const int kMovieTraceControls[] = {A::kRaytraceOptions, A::kDepthStatic, A::kDepth, A::kDepthSpin, A::kAntialias};
// Everything that More and Less switch, apart from the raytrace controls, whose visibility also
// hangs on the check box. The three duration controls need a known run length as well, which
// UpdateLayout tests by their ids.
const int kMovieExpandedControls[] = {A::kLengthGroup, A::kSpeedUpStatic, A::kSpeedUp,      A::kVideoFormat,
                                 A::kWidthStatic, A::kHeightStatic,  A::kFrameRateStatic, A::kWidth,
                                 A::kHeight,      A::kFrameRate,     A::kWidthSpin,    A::kHeightSpin,
                                 A::kFrameRateSpin, A::kResizeNow,   A::kDurationStatic, A::kDuration,
                                 A::kDurationUnit};

// A value kept to four significant digits ("%.4lg" read back).
double FourDigits(double value) {
    char text[64];
    // For example 12.34567 becomes the text "12.35" and then the number 12.35, and 0.333333
    // becomes 0.3333, so the box shows a short number and the member holds the same one.
    std::snprintf(text, sizeof text, "%.4g", value);
    // Starting from the value means that a text that cannot be read back returns the number
    // unrounded instead of something undefined.
    double back = value;
    std::sscanf(text, "%lg", &back);
    return back;
}

// The string is returned by value, so a caller's c_str() lasts only to the end of the full
// expression it stands in. Keep the string in a variable if the pointer is needed longer.
std::wstring AviText(const wchar_t* key, const wchar_t* english) { return SimulatorMessage(key, english); }

}  // namespace

// The three radios share one handler, which learns the chosen one through DDX_Radio. The list
// needs two notifications: the item change also covers the keyboard, while the click covers a
// second click on the row already selected, where no item changes.
BEGIN_MESSAGE_MAP(CAVISettingDialog, CDialog)
    ON_BN_CLICKED(CAVISettingDialog::kBrowse, &CAVISettingDialog::OnBrowse)
    ON_BN_CLICKED(CAVISettingDialog::kHelpButton, &CAVISettingDialog::OnHelpButton)
    ON_BN_CLICKED(CAVISettingDialog::kMore, &CAVISettingDialog::OnMore)
    ON_BN_CLICKED(CAVISettingDialog::kResizeNow, &CAVISettingDialog::OnResizeNow)
    ON_BN_CLICKED(CAVISettingDialog::kRaytraceCheck, &CAVISettingDialog::OnRaytrace)
    ON_BN_CLICKED(CAVISettingDialog::kProfile1, &CAVISettingDialog::OnProfile)
    ON_BN_CLICKED(CAVISettingDialog::kProfile2, &CAVISettingDialog::OnProfile)
    ON_BN_CLICKED(CAVISettingDialog::kProfile3, &CAVISettingDialog::OnProfile)
    ON_EN_SETFOCUS(CAVISettingDialog::kSpeedUp, &CAVISettingDialog::OnSpeedUpFocus)
    ON_EN_KILLFOCUS(CAVISettingDialog::kSpeedUp, &CAVISettingDialog::OnSpeedUpLeft)
    ON_EN_KILLFOCUS(CAVISettingDialog::kDuration, &CAVISettingDialog::OnDurationLeft)
    ON_NOTIFY(NM_CLICK, CAVISettingDialog::kTargetList, &CAVISettingDialog::OnClickTargetList)
    ON_NOTIFY(LVN_ITEMCHANGED, CAVISettingDialog::kTargetList, &CAVISettingDialog::OnTargetItemChanged)
END_MESSAGE_MAP()

CAVISettingDialog::CAVISettingDialog(CWnd* parent) : CDialog(IDD, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// The button shows this icon for as long as the dialog lives, so it is released here and not after
// set-up. It is null when LoadIconW failed.
CAVISettingDialog::~CAVISettingDialog() {
    if (browseIcon) ::DestroyIcon(browseIcon);
}

// Runs in both directions: UpdateData(TRUE) reads the boxes into the members, UpdateData(FALSE)
// writes them out. A text that does not read or lies outside its range makes UpdateData(TRUE)
// return FALSE after telling the person, which is why the handlers test it. Each range check must
// directly follow the exchange of its own box, because the check reports against the box exchanged
// last.
void CAVISettingDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kBrowse, browseButton);
    DDX_Control(dx, kHeightSpin, heightSpin);
    DDX_Control(dx, kWidthSpin, widthSpin);
    DDX_Text(dx, kOutputFolder, outputFolder);
    DDX_Text(dx, kFileName, fileName);
    DDX_Control(dx, kFrameRateSpin, frameRateSpin);
    // The ranges are those of what a person types: while a profile is
    // chosen its size and rate stand in disabled boxes and are taken as the
    // profile gives them (a high-speed rate, a wall-sized movie), so that
    // the profile can be switched and recorded.
    const auto typed = [this](int id) {
        // With no window or no such box the range applies. With a profile of 1000 frames per
        // second the rate box is disabled and 1000 is accepted; typed into an enabled box, 1000 is
        // refused against the limit of 200.
        const HWND box = GetSafeHwnd() ? ::GetDlgItem(GetSafeHwnd(), id) : nullptr;
        return !box || ::IsWindowEnabled(box);
    };
    DDX_Text(dx, kFrameRate, frameRate);
    if (typed(kFrameRate)) DDV_MinMaxDouble(dx, frameRate, 0.0, 200.0);
    DDX_Text(dx, kWidth, width);
    if (typed(kWidth)) DDV_MinMaxInt(dx, width, 0, 10000);
    DDX_Text(dx, kHeight, height);
    if (typed(kHeight)) DDV_MinMaxInt(dx, height, 0, 10000);
    // The index counts from the first radio of the group: 0 to 2 for the three profiles, and -1
    // when none is checked, the value ApplyTargetSelection uses for a target without profiles.
    DDX_Radio(dx, kProfile1, profileIndex);
    DDX_Text(dx, kDescription, description);
    DDX_Control(dx, kTargetList, targetList);
    DDX_Check(dx, kRaytraceCheck, raytracing);
    DDX_Text(dx, kDepth, traceDepth);
    // The same limits as the spin beside the box, so that the arrows cannot reach a depth that the
    // next read would refuse.
    DDV_MinMaxInt(dx, traceDepth, 1, 100);
    DDX_Control(dx, kDepthSpin, depthSpin);
    DDX_Check(dx, kAntialias, antialias);
    DDX_Text(dx, kSpeedUp, speedUpFactor);
    // In effect only a negative factor is refused. Zero passes, so code that divides by the factor
    // has to test it, as OnSpeedUpLeft does.
    DDV_MinMaxDouble(dx, speedUpFactor, 0.0, 1e308);
    DDX_Text(dx, kDuration, duration);
}

// The base call comes first because its data exchange attaches the control members used below.
// After that the order is: fill the list, set up the spins, write the fields, apply the first
// target, and fit the window to what is then visible.
BOOL CAVISettingDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    layout.Attach(this);
    g_languageToggle.TranslateWindow(this, IDD);
    targetList.SetBkColor(::GetSysColor(COLOR_WINDOW));
    browseIcon = ::LoadIconW(AviModule(), MAKEINTRESOURCEW(kBrowseIcon));
    // Without the icon the button keeps its style and therefore shows its text, "Browse".
    if (browseIcon) {
        browseButton.ModifyStyle(0, BS_ICON);
        browseButton.SetIcon(browseIcon);
    }
    fileName = modelName;
    if (targets) {
        // InsertItem below uses the row number as the image number, so each pass of the loop has
        // to put one image into the list, the target's own or the fallback, to keep pictures and
        // names in step.
        images.Create(32, 32, ILC_COLOR24 | ILC_MASK, targets->GetCount(), 1);
        HICON fallback = ::LoadIconW(AviModule(), MAKEINTRESOURCEW(kTargetIcon));
        for (int i = 0; i < targets->GetCount(); ++i) {
            const VideoTarget* target = targets->GetTarget(i);
            // The "Icon" path as it stands, else beside the targets file.
            MyString path(target->GetIcon());
            if (!FileExists(path.Text())) {
                MyString folder;
                // With the targets file in /data/targets and the icon given as movie.ico, the
                // second attempt is /data/targets/movie.ico. The slash is added only when the
                // folder does not end in one.
                GetPathDirectory(targets->GetFileName().Text(), folder, 1);
                path = folder;
                if (path.GetLength() > 0 && path.GetAt(path.GetLength() - 1) != L'/') path.AppendWide(L"/");
                path.Append(target->GetIcon());
            }
            bool added = false;
            platform::Image picture;
            CBitmap bitmap;
            // The empty test is needed because an empty icon name would leave the path naming just
            // the folder. The picture is added only when loading and conversion both succeed;
            // black pixels become transparent.
            if (!target->GetIcon().IsEmpty() && FileExists(path.Text()) &&
                picture.Load(platform::WideToUtf8(path.Text()), platform::ImageFormat::Ico) &&
                picture.ToBitmap(&bitmap))
                added = images.Add(&bitmap, RGB(0, 0, 0)) >= 0;
            if (!added && fallback) images.Add(fallback);
        }
        // The image list holds its own copies of the icons added to it, so the fallback can go
        // once the loop is done.
        if (fallback) ::DestroyIcon(fallback);
        targetList.SetImageList(&images, LVSIL_SMALL);
        targetList.ModifyStyle(0, LVS_SHOWSELALWAYS);
    }
    // In report view the rows need a column to appear in. Its header is switched off by the list's
    // style, so the title is not seen.
    targetList.InsertColumn(0, AviText(L"IDS_TARGET_NAME", L"Target Name").c_str(), LVCFMT_LEFT, 225);
    for (int i = 0; targets && i < targets->GetCount(); ++i) {
        std::wstring name = targets->GetTarget(i)->GetName().Text();
        if (name.size() > 1024) name.resize(1024);
        targetList.InsertItem(i, name.c_str(), i);
    }
    if (targetList.GetItemCount() > 0) {
        // SetItemState sends an item change at once. With selectedTarget already 0,
        // OnTargetItemChanged takes the row as applied and returns; otherwise it would read the
        // boxes here, before UpdateData(FALSE) has filled them.
        selectedTarget = 0;  // applied below, once the fields are filled
        targetList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        targetList.EnsureVisible(0, FALSE);
    }
    // The arrows cover less than the box accepts: up to 60 by spin, up to 200 by typing. For
    // width, height and depth the two ranges agree.
    frameRateSpin.SetBuddy(GetDlgItem(kFrameRate));
    frameRateSpin.SetRange(0, 60);
    widthSpin.SetBuddy(GetDlgItem(kWidth));
    widthSpin.SetRange(0, 10000);
    heightSpin.SetBuddy(GetDlgItem(kHeight));
    heightSpin.SetRange(0, 10000);
    depthSpin.SetBuddy(GetDlgItem(kDepth));
    depthSpin.SetRange(1, 100);
    // Written as a negation so that a run length that is not a number hides the duration controls
    // too, as zero and negative lengths do.
    if (!(runLength > 0.0))
        for (int id : {kDurationStatic, kDuration, kDurationUnit}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    // ApplyTargetSelection begins by reading the boxes back, so they must be written first or the
    // members would be overwritten with blanks. Recording shownFolder now keeps the folder from
    // looking like one the person typed.
    UpdateData(FALSE);
    shownFolder = outputFolder;
    ApplyTargetSelection();
    UpdateLayout();
    return TRUE;
}

// The one place where list selection, profile and fields are brought together: it reads the boxes,
// takes over the selected row, derives description, folder, size and rate from it, and writes all
// back. If the boxes do not read it returns before selectedTarget changes, and the list handlers
// recognise a refusal by that.
void CAVISettingDialog::ApplyTargetSelection(bool targetChosen) {
    if (!UpdateData(TRUE)) return;
    // A folder the person typed or chose with Browse is kept until another
    // target is chosen.
    if (!targetChosen && outputFolder.Compare(shownFolder) != 0) followTarget = 0;
    selectedTarget = targetList.GetNextItem(-1, LVNI_SELECTED);
    const VideoTarget* target = targets ? targets->GetTarget(selectedTarget) : nullptr;
    bool sizeEnabled = true;
    const int radios[] = {kProfile1, kProfile2, kProfile3};
    if (target) {
        description = target->GetDescription();
        // The target's folder wins if it exists. If not, a current folder that exists is kept.
        // Failing that, an absolute folder is taken unseen, and a relative one is joined to the
        // experiment file's folder: "movies" with an experiment in /work/run gives
        // /work/run/movies. Without an experiment file the field stays as it was, and OnOK refuses
        // it if it is empty.
        if (followTarget) {
            const MyString& wanted = target->GetOutputDir();
            if (!wanted.IsEmpty() && DirectoryExists(wanted.Text())) {
                outputFolder = wanted;
            } else if (outputFolder.IsEmpty() || !DirectoryExists(outputFolder.Text())) {
                if (wanted.GetLength() > 0 && wanted.GetAt(0) == L'/') {
                    outputFolder = wanted;  // an absolute folder, made when recording
                } else {
                    MyString folder;
                    if (!experimentFileName.IsEmpty() && GetPathDirectory(experimentFileName.Text(), folder, 1)) {
                        if (!wanted.IsEmpty()) {
                            if (folder.GetLength() > 0 && folder.GetAt(folder.GetLength() - 1) != L'/')
                                folder.AppendWide(L"/");
                            folder.Append(wanted);
                        }
                        outputFolder = folder;
                    }
                }
            }
        }
        const int profiles = target->GetProfiles().GetCount();
        GetDlgItem(kProfilesGroup)->ShowWindow(profiles > 0 ? SW_SHOW : SW_HIDE);
        // The dialog has three radios, so a target with five profiles offers its first three.
        for (int i = 0; i < 3; ++i) {
            GetDlgItem(radios[i])->ShowWindow(profiles > i ? SW_SHOW : SW_HIDE);
            if (profiles > i) SetDlgItemTextW(m_hWnd, radios[i], target->GetProfile(i)->GetName().Text());
        }
        if (profiles > 0) {
            // An index left over from another target may not fit. Coming from the third profile
            // (2) to a target with two, or from a target without profiles (-1), the first profile
            // is taken.
            if (profileIndex < 0 || profileIndex >= profiles || profileIndex >= 3) profileIndex = 0;
            const VideoProfile* profile = target->GetProfile(profileIndex);
            width = profile->GetWidth();
            height = profile->GetHeight();
            frameRate = FrameRateOfText(profile->GetFrameRateText().Text(), frameRate);
            sizeEnabled = false;
        } else {
            // No radio is checked then, and width, height and rate keep what was read from the
            // boxes, which stay open for typing.
            profileIndex = -1;
        }
    } else {
        description.AssignWide(L"");
        outputFolder.AssignWide(L"");
        // With no target the folder is cleared, and following is switched on again so that the
        // next target can supply one.
        followTarget = 1;
        GetDlgItem(kProfilesGroup)->ShowWindow(SW_HIDE);
        for (int id : radios) GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    if (sampleCount != -1 && width != -1 && height != -1) {
        for (int id : kMovieSizeControls) GetDlgItem(id)->EnableWindow(sizeEnabled);
        const bool showTrace = expanded && raytracing;
        for (int id : kMovieTraceControls) GetDlgItem(id)->ShowWindow(showTrace ? SW_SHOW : SW_HIDE);
    }
    UpdateData(FALSE);
    // Taken after the write, so that at the next call a difference between box and shownFolder can
    // only be an edit made since.
    shownFolder = outputFolder;
}

void CAVISettingDialog::UpdateLayout() {
    for (int id : kMovieExpandedControls) {
        const bool duration = id == kDurationStatic || id == kDuration || id == kDurationUnit;
        GetDlgItem(id)->ShowWindow(expanded && (!duration || runLength > 0.0) ? SW_SHOW : SW_HIDE);
    }
    // The box is asked directly because OnMore calls this method without reading the fields first,
    // so the raytracing member may lag behind what is on screen.
    const int checked = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kRaytraceCheck, BM_GETCHECK, 0, 0));
    for (int id : kMovieTraceControls) GetDlgItem(id)->ShowWindow(expanded && checked ? SW_SHOW : SW_HIDE);
    SetDlgItemTextW(m_hWnd, kMore,
                    expanded ? AviText(L"IDS_LESS_STRING", L"Less <<").c_str()
                             : AviText(L"IDS_MORE_STRING", L"More >>").c_str());
    // The three buttons 5 pixels under the last visible part.
    layout.RemoveAllChildren();
    const int anchor = expanded ? kVideoFormat : kMore;
    for (int id : {int(IDOK), int(IDCANCEL), int(kHelpButton)}) layout.SetConstraint(id, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, anchor);
    // The buttons must be in their new places before the Help button is measured below, as the
    // window's size is derived from it.
    layout.RedrawLayout();
    // The window ends 10 pixels beyond the Help button.
    CRect help;
    GetDlgItem(kHelpButton)->GetWindowRect(&help);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    CRect frame;
    GetWindowRect(&frame);
    if (::GetWindowPlacement(m_hWnd, &placement)) frame = placement.rcNormalPosition;
    // Left and top stay, only the far edges move: a Help button ending at 600, 400 on the screen
    // gives a window ending at 610, 410.
    frame.bottom = help.bottom + 10;
    frame.right = help.right + 10;
    MoveWindow(&frame);
}

void CAVISettingDialog::ResizePlotWindow() {
    // The callback is optional; without one, choosing a size changes just the fields.
    if (resizePlotWindow) resizePlotWindow(width, height);
}

void CAVISettingDialog::OnResizeNow() {
    if (!UpdateData(TRUE)) return;
    ResizePlotWindow();
}

// The raytrace group stands in the same row as the length group, so showing or hiding it does not
// change the window's height and no new layout is needed.
void CAVISettingDialog::OnRaytrace() { ApplyTargetSelection(); }

void CAVISettingDialog::OnProfile() {
    // The selection is applied first because it reads the new radio and replaces width and height
    // by the profile's; the plot window is then sized from those members.
    ApplyTargetSelection();
    ResizePlotWindow();
}

void CAVISettingDialog::OnSpeedUpFocus() { ApplyTargetSelection(); }

void CAVISettingDialog::OnSpeedUpLeft() {
    if (!(runLength > 0.0) || !UpdateData(TRUE)) return;
    // A run of 10 s at factor 3 shows 3.333 s. Factor 0 would divide by zero and shows 0 instead.
    duration = speedUpFactor > 0.0 ? FourDigits(runLength / speedUpFactor) : 0.0;
    UpdateData(FALSE);
}

void CAVISettingDialog::OnDurationLeft() {
    if (!(runLength > 0.0) || !UpdateData(TRUE)) return;
    // The reverse of OnSpeedUpLeft: a run of 10 s to be shown in 4 s gives factor 2.5. A duration
    // of zero or less falls back to factor 1.
    speedUpFactor = duration > 0.0 ? FourDigits(runLength / duration) : 1.0;
    UpdateData(FALSE);
}

void CAVISettingDialog::OnClickTargetList(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    int clicked = click ? click->iItem : -1;
    if (click && clicked < 0) {
        // Beside the name: the row at that height, followed as the keys' rows are.
        clicked = targetList.RowAtHeight(click->ptAction.y);
        if (clicked >= 0) {
            // This raises the item change, so OnTargetItemChanged has applied the row, or refused
            // it, before the next test compares it with selectedTarget.
            targetList.SetItemState(clicked, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            targetList.EnsureVisible(clicked, FALSE);
        }
    }
    // A clicked target other than the one applied was refused: the fields
    // left did not read, and said so once.
    if (clicked >= 0 && clicked != selectedTarget) return;
    // After an accepted click the two agree and the applied target is simply applied again, which
    // also brings the plot window back to the movie's size. They differ when the click left no row
    // selected, where the list returns -1.
    const bool chosen = targetList.GetNextItem(-1, LVNI_SELECTED) != selectedTarget;
    if (chosen) followTarget = 1;
    ApplyTargetSelection(chosen);
    ResizePlotWindow();
}

void CAVISettingDialog::OnTargetItemChanged(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    // A target selected by a person (a click, the arrows, Home, End) is
    // applied: its description, profiles and folder show, and it is the
    // target the movie is made for. When the fields left do not read, the
    // selection goes back to the target applied.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Moving the selection reports the row that loses it as well as the row that gains it; only
    // the gain counts. The second test stops the selections made by set-up and by the restore
    // below from being applied again.
    if (!ListViewItemBecameSelected(change) || change->iItem == selectedTarget) return;
    // Kept because ApplyTargetSelection overwrites selectedTarget when it succeeds.
    const int left = selectedTarget;
    followTarget = 1;
    ApplyTargetSelection(true);
    if (selectedTarget != change->iItem) {
        // The list allows a single selection, so selecting the old row drops the refused one. The
        // handler is entered again by this call and leaves at once, since that row is still
        // selectedTarget. With no earlier target there is nothing to go back to.
        if (left >= 0) targetList.SetItemState(left, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    ResizePlotWindow();
}

void CAVISettingDialog::OnBrowse() {
    MyString chosen;
    if (!BrowseForFolder(chosen, outputFolder, MyString(L""))) return;
    outputFolder = chosen;
    followTarget = 0;
    // The chosen folder must reach its box before ApplyTargetSelection reads the boxes, or the old
    // text would replace it. With followTarget at 0 the target then leaves the folder alone.
    UpdateData(FALSE);
    ApplyTargetSelection();
}

void CAVISettingDialog::OnHelpButton() { ShowHelpTopic(L"Toolboxes/Zaziradoz_Irevaze/3DAnimation/3DAnimationAviFiles.htm", 2); }

void CAVISettingDialog::OnMore() {
    expanded = !expanded;
    UpdateLayout();
}

// The checks run from the name to the folder and the first that fails gives the message; the
// dialog stays open with the fields as typed. It closes itself with EndDialog rather than through
// the base class, which would read the fields a second time.
void CAVISettingDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    // The name and the folder reach a script run by the command interpreter.
    const wchar_t* refused = nullptr;
    // Declared outside the branch that fills it, because refused points into its buffer until the
    // message box has been shown.
    std::wstring emptyFolder;
    if (fileName.IsEmpty()) {
        refused = L"The movie file name is empty: type the name the movie is to have.";
    } else if (outputFolder.IsEmpty()) {
        // A relative folder of the target lies beside the model's experiment
        // file; a model without one leaves the folder to the person.
        const VideoTarget* target = targets ? targets->GetTarget(selectedTarget) : nullptr;
        emptyFolder = L"The output directory is empty";
        if (target && !target->GetOutputDir().IsEmpty() && experimentFileName.IsEmpty())
            emptyFolder += std::wstring(L": the target's output directory ") + target->GetOutputDir().Text() +
                           L" is relative, and the model has no experiment file for it to lie beside";
        emptyFolder += L". Choose a folder with Browse or type one.";
        refused = emptyFolder.c_str();
    } else if (!IsSafeVideoName(fileName.Text())) {
        refused = L"The movie file name may hold letters, digits, blanks, '.', '_' and '-' only, and may not "
                  L"start with '-'.";
    } else if (!IsSafeVideoFolder(outputFolder.Text())) {
        refused = L"The output directory may hold letters, digits, blanks, '.', '_', '-' and '/' only, and may "
                  L"not start with '-'.";
    }
    if (refused) {
        ::MessageBox(GetSafeHwnd(), refused, AviText(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(),
                     MB_OK | MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}
