// The code generation dialog ("Veltra Code Generation"): decides what a
// generation produces and under which names: the submodel file, the
// animation scenery file, the submodel name the scenery refers to, and the
// icon. It keeps nothing between runs: the choices are the model's code
// generation settings, loaded when it opens (with file names proposed where
// the stored ones are no longer usable) and written back by OK once every
// check passed. Without a model it works on its construction values and
// writes nothing back.
//
// File names: a relative name means a file in the document's folder; names
// the dialog proposes are built in that folder.
//
// Threads: the editor's user-interface thread only.
#pragma once

#include <string>

#include "platform/dialog.h"

class BodyEditor;
class BodyEditorInterface;

class CCodeGenerationDialog : public CDialog {
public:
    enum { IDD = 11005 };
    static constexpr int kModelGroup = 11060;
    static constexpr int kGenerateModel = 11061;
    static constexpr int kModelPicture = 11069;
    static constexpr int kModelFileLabel = 11073;
    static constexpr int kModelFile = 11055;
    static constexpr int kBrowseModel = 11056;
    static constexpr int kCurrentConfig = 11053;
    static constexpr int kOutputsGroup = 11063;
    static constexpr int kPVector = 11064;
    static constexpr int kPDotVector = 11066;
    static constexpr int kThetaDotVector = 11068;
    static constexpr int kMassMatrix = 11067;
    static constexpr int kCenterOfMass = 11076;
    static constexpr int kSceneryGroup = 11059;
    static constexpr int kGenerateScenery = 11054;
    static constexpr int kSceneryPicture = 11070;
    static constexpr int kNoJoints = 11087;
    static constexpr int kSubmodelLabel = 11074;
    static constexpr int kSubmodelName = 11062;
    static constexpr int kSceneryFileLabel = 11075;
    static constexpr int kSceneryFile = 11057;
    static constexpr int kBrowseScenery = 11058;
    static constexpr int kIconGroup = 1048;
    static constexpr int kGenerateIcon = 11072;
    static constexpr int kIconAutomatic = 1049;
    static constexpr int kIconFromFile = 1050;
    static constexpr int kIconFileLabel = 11077;
    static constexpr int kIconFile = 11667;
    static constexpr int kBrowseIcon = 11071;
    static constexpr int kHelp = 1014;
    // The pictures of the model and scenery parts (icon resources).
    static constexpr int kModelIcon = 11007;
    static constexpr int kSceneryIcon = 11006;

    // Neither the editing interface nor the model is owned; the model may be
    // null. Nothing is read from the model before OnInitDialog.
    CCodeGenerationDialog(BodyEditorInterface* editor, BodyEditor* model, CWnd* parent = nullptr);
    ~CCodeGenerationDialog() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The checks in order (the model file name, the old format's question,
    // the submodel and scenery names when scenery is generated); the first
    // that fails shows its message and keeps the dialog open. Then the
    // members go into the model and the dialog ends with IDOK.
    void OnOK() override;
    // Enables the controls by the three generate flags; 0 when the controls
    // cannot be read.
    int UpdateControls();

    // The name rule of the model and scenery files (ext "vmx" or "scn"): a
    // stored name whose file or folder exists stays; else a name in the
    // document's folder with the stored title (the document's title when
    // none is stored), or "MechanicsModel.<ext>" without a document.
    std::wstring ProposeFileName(const std::wstring& stored, const wchar_t* ext) const;

    // The members, exchanged with their controls in this order.
    BodyEditor* model;
    BodyEditorInterface* editor;
    int GenerateVeltraModel = 0;
    int GenerateVeltraScenery = 0;
    int OutputJMatrix = 0;
    int OutputPVector = 0;
    int OutputPDotVector = 0;
    std::wstring SceneryOutputFileName;
    std::wstring CodeOutputFileName;
    int OutputThetaDotVector = 0;
    int CurrentConfigAsInitial = 0;
    std::wstring CodeSubmodelName;
    int NoJointSceneryObjectGeneration = 1;
    int OutputCenterOfMass = 0;
    int GenerateVeltraIcon = 1;
    // 0: the icon is ray traced from the scene; 1: it is the file
    // IconOutputFileName.
    int IconFromFile = 0;
    std::wstring IconOutputFileName;

protected:
    void OnClickUpdate();
    void OnBrowseModel();
    void OnBrowseScenery();
    void OnBrowseIcon();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void LoadFromModel();
    void StoreInModel();
    // An open-file dialog for the member; OK makes it the chosen path.
    void Browse(std::wstring& member, const wchar_t* defaultExtension, const wchar_t* filter);
    // A message box of the dialog with OK; the caption's key and English.
    void Refuse(const wchar_t* key, const wchar_t* english);
    void EnableControl(int id, int enable);

    // The document's path and title (empty for a document never saved).
    std::wstring documentPath;
    std::wstring documentTitle;
    HICON modelIcon = nullptr;
    HICON sceneryIcon = nullptr;
};
