// The main dialog of the cell-gridding program (resource 102, menu 129): the
// user chooses a submodel file, whose ports the support library's model text
// gives; connects ports of neighbouring cells; sets the number of cells, the
// meta parameters and the per-cell parameter relations; generates the
// gridded submodel file; and saves or opens these settings in an XML file.
#pragma once

#include <string>

#include "foundation/MyString.h"
#include "gridding/GriddingSettings.h"
#include "gridding/ModelPortList.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gridlist.h"
#include "platform/image.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "platform/oxedit.h"
#include "platform/oxstatic.h"

// The messages of the dialog.
extern const wchar_t kMesharoSupportMissing[];  // "Error: Support.dll is missing, cannot read model info"
extern const wchar_t kMesharoClearQuestion[];   // "Do you wish to clear the parameters?"

class CMesharoDlg : public CDialog {
public:
    explicit CMesharoDlg(CWnd* parent = nullptr);
    ~CMesharoDlg() override;

    // The name the support library is loaded by: "Support.dll", looked up in
    // the program's folder first.
    void SetSupportLibraryName(const wchar_t* name) { supportLibrary_ = name ? name : L""; }

    const MyString& GetModelPath() const { return modelPath_; }
    const MyString& GetModelName() const { return modelName_; }
    const MyString& GetDescription() const { return description_; }
    int GetCellCount() const { return cellCount_; }
    const ModelPortList& GetPortList() const { return ports_; }
    // The model picture drawn in the picture frame.
    const platform::Image& GetPicture() const { return picture_; }

    // The description text of the model file through the support library:
    // 1 when a text was obtained, else 0 (a missing library is reported).
    int LoadModelText(const MyString& path, MyString& text);
    // The model's icon through the outside icon library: 1 when one was had.
    int LoadModelIcon(const MyString& path, HICON& icon);
    // Loads the model of the model path: picture, description, name, ports
    // (the connections go); with refresh the controls show it.
    void LoadModel(BOOL refresh);
    // Empties the ports, connections, relations, parameter rows and model
    // name; 10 cells.
    void ClearModel(BOOL refresh);
    void FillPortGrid();
    void RefreshConnectionList();
    // File > Save and File > Open, after the values were taken.
    void SaveSettings();
    void LoadSettings();

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnPaint();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnChooseModel();
    void OnAddParameter();
    void OnDeleteParameter();
    void OnAddConnection();
    void OnDeleteConnection();
    void OnGenerate();
    void OnFileOpen();
    void OnFileSave();

    DECLARE_MESSAGE_MAP()

private:
    void SetUpGrid(COXGridList& grid, const wchar_t* first, int firstWidth, const wchar_t* second, int secondWidth);
    void SetUpLayout();
    // The picture of an icon (the application icon when null).
    void MakePicture(HICON icon);
    // The dialog's state as the settings file and the generator take it.
    GriddingSettings CollectSettings() const;
    std::vector<MyString> RelationLines() const;
    void ShowError(const wchar_t* text, const wchar_t* caption);

    MyString modelPath_;
    MyString modelName_;
    MyString description_;
    ModelPortList ports_;
    int cellCount_ = 20;
    platform::Image picture_;
    HICON icon_ = nullptr;
    std::wstring supportLibrary_ = L"Support.dll";

    CMenu menu_;
    CListCtrl portGrid_;
    CListBox connectionList_;
    COXGridList parameterGrid_;
    COXGridList iteratorGrid_;
    COXStatic relationsLabel_;
    COXStatic portRelationsLabel_;
    COXEdit relationsEditor_;
    COXEdit portRelationsEditor_;
    CFont labelFont_;
    COXLayoutManager layout_;
};
