// The modal code-generation dialog of a model and one of its generators: the
// user picks a target from the list (one row per target, with its icon), the
// submodel to generate for (through the submodel chooser) and the output
// folder, which may hold tokens (the expanded folder is shown below it when
// the tokens change it). One class serves the three kinds of generator; the
// kind chooses the caption, the icon, the model settings section and the
// chooser's prompt.
//
// OK leaves the choice in the generator (the selected target, its submodel
// and its target folder) and in the model settings; Cancel saves no
// settings, though what the handlers already applied to the target stays.
// The dialog keeps no process-wide state: it runs on the host's thread or on
// a model's thread.
#pragma once

#include "app/ThemeListCtrl.h"
#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/listctrl.h"
#include "platform/types.h"

class CodeGenerator;
class Model;

class VELTRA_EXPORT CCodeGenerationDialog : public CDialog {
public:
    enum { IDD = 205 };
    static constexpr int kTargetListLabel = 1958;
    static constexpr int kTargetList = 1570;
    static constexpr int kDescriptionBox = 1957;
    static constexpr int kDescription = 1461;
    static constexpr int kSubmodelLabel = 1573;
    static constexpr int kSubmodel = 1459;
    static constexpr int kSelectSubmodel = 1572;
    static constexpr int kOutputDirectoryLabel = 1959;
    static constexpr int kOutputDirectory = 1458;
    static constexpr int kBrowse = 1571;
    static constexpr int kConvertedLabel = 1574;
    static constexpr int kConverted = 1575;
    static constexpr int kHelpButton = 1023;
    // The icons: of each kind, and of the two buttons.
    static constexpr int kCCodeIcon = 187;
    static constexpr int kMatlabIcon = 256;
    static constexpr int kDocumentationIcon = 275;
    static constexpr int kSelectIcon = 188;
    static constexpr int kBrowseIcon = 189;

    // The submodel named by the opener (null: none) replaces the stored one.
    CCodeGenerationDialog(Model* model, CodeGenerator* generator, const wchar_t* submodelName = nullptr,
                          CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The list's selected row taken over as the current row, the target's
    // fields shown (refresh).
    void UpdateFromSelection();
    // The stored choice of the kind's settings shown.
    void RestoreSettings();
    // The current row's choice stored in the kind's settings.
    void SaveSettings();
    void OnSelectSubmodel();
    void OnBrowseOutputDirectory();
    void OnClickTargetList(NMHDR* notify, LRESULT* result);
    void OnTargetItemChanged(NMHDR* notify, LRESULT* result);
    void OnSetFocusOutputDirectory();
    void OnSetFocusSubmodel();
    void OnHelp();
    void OnDestroy();

    int GetCurrentRow() const { return currentRow; }
    int GetSmallIcons() const { return smallIcons; }
    CImageList& GetImageList() { return imageList; }

    // Dialog data.
    CString submodelText;
    CString outputDirectoryText;
    CString descriptionText;
    CString convertedDirectoryText;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The fields written to the current row's target (or no selection).
    void ApplyFields();
    // The row selected, made current and scrolled into view.
    void SelectRow(int row);
    const wchar_t* SettingsSection() const;

    Model* model;
    CodeGenerator* generator;
    int kind = 0;
    int currentRow = -1;
    HICON dialogIcon = nullptr;
    HICON selectIcon = nullptr;
    HICON browseIcon = nullptr;
    CImageList imageList;
    MyString storedSubmodelName;
    MyString storedTargetName;
    MyString storedTargetDirectory;
    int smallIcons = 0;
    MyString openerSubmodelName;
    bool hasOpenerSubmodel = false;
    CThemeListCtrl targetList;
};
