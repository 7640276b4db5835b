// The movie file settings dialog (template 169): the video target and its
// profile, the movie's file name and output folder, its size and frame
// rate, the speed-up factor or the duration, and the ray-tracing options.
//
// The movie recorder fills the public fields and the context (the model's
// name and experiment file, and how the plot window is resized, which the
// recorder does under the model's lock), runs it modally and reads the
// fields back after OK. OK refuses a file name or an output folder that
// could change what the target's script does (IsSafeVideoName,
// IsSafeVideoFolder) and keeps the dialog open.
#pragma once

#include <functional>

#include "app/ThemeListCtrl.h"
#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"

class VideoTargetList;

class VELTRA_EXPORT CAVISettingDialog : public CDialog {
public:
    enum { IDD = 169 };
    enum : int {
        // The controls named as in the code generation dialog carry its
        // numbers: a language table finds a control by the first number of
        // its name.
        kTargetList = 1570,
        kTargetListStatic = 1958,
        kDescriptionBox = 1957,
        kDescription = 1461,
        kProfilesGroup = 3083,
        kProfile1 = 3064,
        kProfile2 = 3065,
        kProfile3 = 3066,
        kFileNameStatic = 3084,
        kFileName = 3068,
        kOutputFolderStatic = 1959,
        kOutputFolder = 3069,
        kBrowse = 1571,
        kRaytraceCheck = 3087,
        kMore = 3031,
        kLengthGroup = 3088,
        kSpeedUpStatic = 3089,
        kSpeedUp = 1356,
        kDurationStatic = 3090,
        kDuration = 1358,
        kDurationUnit = 2004,
        kRaytraceOptions = 3091,
        kDepthStatic = 3077,
        kDepth = 1362,
        kDepthSpin = 1363,
        kAntialias = 3038,
        kVideoFormat = 1887,
        kWidthStatic = 3078,
        kWidth = 1355,
        kWidthSpin = 1357,
        kHeightStatic = 3079,
        kHeight = 1360,
        kHeightSpin = 1361,
        kFrameRateStatic = 1439,
        kFrameRate = 1351,
        kFrameRateSpin = 1352,
        kResizeNow = 3092,
        kHelpButton = 1023,
    };

    explicit CAVISettingDialog(CWnd* parent = nullptr);
    ~CAVISettingDialog() override;

    void SetVideoTargets(VideoTargetList* list) { targets = list; }
    int GetSelectedTarget() const { return selectedTarget; }

    // What the recorder sets and reads.
    double frameRate = 25.0;
    double speedUpFactor = 1.0;
    double duration = 0.0;
    int width = 0;
    int height = 0;
    int profileIndex = 0;  // -1 with no radio on
    int traceDepth = 5;
    int antialias = 1;
    int raytracing = 0;
    int sampleCount = -1;
    double runLength = 0.0;
    MyString fileName;
    MyString outputFolder;
    MyString description;

    // The context: the model's name (the default file name), its
    // experiment file (where a relative "OutputDir" is made absolute), and
    // the plot window resized to a size (null: no plot).
    MyString modelName;
    MyString experimentFileName;
    std::function<void(int width, int height)> resizePlotWindow;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnBrowse();
    void OnHelpButton();
    void OnMore();
    void OnResizeNow();
    void OnRaytrace();
    void OnProfile();
    void OnSpeedUpFocus();
    void OnSpeedUpLeft();
    void OnDurationLeft();
    void OnClickTargetList(NMHDR* header, LRESULT* result);
    void OnTargetItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // targetChosen: the person has just chosen another target, whose folder
    // the output folder follows again.
    void ApplyTargetSelection(bool targetChosen = false);
    void UpdateLayout();
    void ResizePlotWindow();

    VideoTargetList* targets = nullptr;  // not owned
    int selectedTarget = -1;
    int followTarget = 1;
    // The output folder as the dialog last showed it: a different one read
    // back was typed by the person.
    MyString shownFolder;
    int expanded = 0;
    COXLayoutManager layout;
    CImageList images;
    CButton browseButton;
    CThemeListCtrl targetList;
    CSpinButtonCtrl heightSpin, widthSpin, frameRateSpin, depthSpin;
    HICON browseIcon = nullptr;
};
