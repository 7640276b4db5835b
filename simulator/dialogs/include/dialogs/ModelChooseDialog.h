// The submodel chooser: the submodels of a variable tree, of which the user
// picks one; its hierarchical path is handed back after OK.
//
// As it stands the chooser lists the submodel paths below the tree's root
// (the root itself as the empty path first); the tree view with the
// submodels' icons is to come.
#pragma once

#include <vector>

#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class Model;
class TModel;

class VELTRA_EXPORT CModelChooseDialog : public CDialog {
public:
    enum { IDD = 168 };
    static constexpr int kSubmodelList = 1038;
    static constexpr int kExplanation = 1039;

    // The tree is not owned.
    explicit CModelChooseDialog(TModel* tree, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Appends to the path selected when the chooser opens.
    void SetPreselectedPath(const wchar_t* path) { preselected.AppendWide(path); }
    // Shown above the list when not empty.
    void SetExplanation(const MyString& text) { explanation.Assign(text); }
    void SetModel(Model* owner) { model = owner; }
    // The path chosen with OK.
    const MyString& GetChosenPath() const { return chosen; }

private:
    void Collect(const TModel& node, const MyString& path);

    TModel* tree;
    Model* model = nullptr;
    MyString preselected;
    MyString explanation;
    MyString chosen;
    std::vector<MyString> paths;
    CListBox list;
};
