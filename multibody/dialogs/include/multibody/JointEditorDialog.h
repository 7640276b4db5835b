// The joint editor ("Joint Editor"): all joints of the model in one
// resizable dialog over JointEditorData. Each action first reads the name
// edit and the five lists into the data, runs one data operation and shows
// the data again. OK checks the names and connections and writes the
// copies; Cancel leaves the model as it was (a live hinge-point edit made
// in the joint properties dialog excepted).
#pragma once

#include <string>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"

class JointEditorData;

class JointEditorDialog : public CDialog {
public:
    enum { IDD = 10133 };
    static constexpr int kPicture = 11035;
    static constexpr int kConnectionsGroup = 11124;
    static constexpr int kJointListLabel = 11023;
    static constexpr int kJointList = 11022;
    static constexpr int kBody1Label = 11029;
    static constexpr int kBody1List = 11027;
    static constexpr int kHinge1Label = 11033;
    static constexpr int kHinge1List = 11025;
    static constexpr int kBody2Label = 11030;
    static constexpr int kBody2List = 11026;
    static constexpr int kHinge2Label = 11034;
    static constexpr int kHinge2List = 11028;
    static constexpr int kNameLabel = 1186;
    static constexpr int kName = 1190;
    static constexpr int kAdd = 11031;
    static constexpr int kDelete = 11032;
    static constexpr int kProperties = 11072;

    // The data is not owned.
    explicit JointEditorDialog(JointEditorData* data, CWnd* parent = nullptr);

    // 1 once a joint properties dialog opened here changed a connection
    // point live (the model changed even after Cancel).
    int ChangedModel() const { return changedModel; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL DestroyWindow() override;

    std::wstring name;

protected:
    void OnAdd();
    void OnDelete();
    void OnJointSelected();
    void OnBody1Selected();
    void OnBody2Selected();
    void OnHinge1Selected();
    void OnHinge2Selected();
    void OnProperties();
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // The name edit and list selections into the data; false when the
    // controls did not read.
    bool Commit();
    void Fill();
    void FocusName();
    void SetLayoutRules();
    void KeepWindowRect();

    JointEditorData* data;
    COXLayoutManager layout;
    CBitmap picture;
    RECT lastRect{};
    int changedModel = 0;
    int listJoint = -1;
    int listBody1 = -1;
    int listBody2 = -1;
    int listHinge1 = -1;
    int listHinge2 = -1;
};
