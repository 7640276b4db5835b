// The fixture of the legacy 3D plot dialog's tests: a host model with a
// legacy plot that holds one object of every kind (tests/data/every_kind.xml)
// and variables for the chooser (a 3 x 1 vector v, a 1 x 3 row w, a 3 x 3
// matrix R and a 4 x 4 matrix T); dialogs of the test's thread over the plot; what the tree
// shows; the scene's XML form.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "legacy_animation/D3DPlotDialog.h"
#include "legacy_scene/D3DBasicObject.h"
#include "model/Model.h"
#include "model/VariableStructure.h"
#include "platform/menu.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"
#include "testing/VariableChooserSteps.h"

namespace legacy_dialog_test {

namespace user = platform::user;

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One item of the tree as shown: depth, label, image pair.
struct TreeRow {
    int depth;
    std::wstring label;
    int image, selectedImage;
    bool operator==(const TreeRow& other) const {
        return depth == other.depth && label == other.label && image == other.image &&
               selectedImage == other.selectedImage;
    }
};

inline void CollectRows(CTreeCtrl& tree, HTREEITEM item, int depth, std::vector<TreeRow>& rows) {
    for (; item; item = tree.GetNextSiblingItem(item)) {
        int image = -1, selected = -1;
        tree.GetItemImage(item, image, selected);
        rows.push_back({depth, std::wstring(tree.GetItemText(item).GetString()), image, selected});
        CollectRows(tree, tree.GetChildItem(item), depth + 1, rows);
    }
}

inline std::vector<TreeRow> TreeRows(CTreeCtrl& tree) {
    std::vector<TreeRow> rows;
    CollectRows(tree, tree.GetRootItem(), 0, rows);
    return rows;
}

inline std::wstring NameOf(const D3DValue* value) {
    MyString name;
    if (value) value->GetVariableName(name);
    return name.GetString() ? name.GetString() : L"";
}

// A chooser step that picks one variable, then OK.
inline std::vector<platform::ScriptedUiDriver::Step> PickInChooser(std::wstring name) {
    return {chooser_steps::Pick(std::move(name)), [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }};
}

class LegacyPlotDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index()).get();
        handle = model->GetPlotManagerIndex();
        plotId = PlotManagerCreateD3DPlot(handle);
        ASSERT_GE(plotId, 0);
        plot = PlotManagerGetD3DPlot(handle, plotId);
        ASSERT_NE(nullptr, plot);
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"v"), 'V', kArithmeticReal, 0, vector, MyString(L""), MyString(L""),
                                       3, 1));
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"R"), 'V', kArithmeticReal, 0, rotation, MyString(L""),
                                       MyString(L""), 3, 3));
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"T"), 'V', kArithmeticReal, 0, transform, MyString(L""),
                                       MyString(L""), 4, 4));
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"w"), 'V', kArithmeticReal, 0, row, MyString(L""), MyString(L""),
                                       1, 3));
        LoadFixture();
    }
    void TearDown() override {
        model->Animations().SetSelectedD3DObject(nullptr);
        if (loggedP) PlotManagerReleaseVariableData(handle, L"p");
    }

    // A logged run of a variable "p": the samples 0, 10, 20 and 30.
    void LogRunOfP() {
        ASSERT_NE(nullptr, PlotManagerRegisterVariable(handle, L"p", &p, 1.0));
        PlotManagerAddRefVariableData(handle, L"p");
        loggedP = true;
        PlotManagerCreateNewRun(handle);
        for (int i = 0; i < 4; ++i) {
            p = 10.0 * i;
            PlotManagerAddCurrentValues(handle);
        }
    }

    // The plot's scene replaced by the fixture.
    void LoadFixture() {
        XMLDocument document;
        const std::string text = ReadFile(testing_support::TestDataFile(__FILE__, "every_kind.xml"));
        ASSERT_TRUE(document.LoadString(std::wstring(text.begin(), text.end()).c_str()));
        int position = 0;
        XMLSection* root = document.GetRoot()->GetNextSection(position);
        ASSERT_NE(nullptr, root);
        ASSERT_EQ(1, plot->ReadXML(root, kPlotXmlVersion));
    }
    // The plot's XML form, its whole scene included.
    std::wstring SceneXml() const {
        MyString out;
        int depth = 0;
        AppendXmlStartTag(out, L"Plot", depth);
        plot->WriteXML(out, depth);
        AppendXmlEndTag(out, L"Plot", depth);
        return out.GetString() ? out.GetString() : L"";
    }

    // A dialog of this thread over the plot, its window made and shown.
    std::unique_ptr<CD3DPlotDialog> OpenHere() {
        auto dialog = std::make_unique<CD3DPlotDialog>(model);
        dialog->SetPlot(plot);
        EXPECT_EQ(1, dialog->CreateHidden());
        dialog->ShowWindow(SW_SHOW);
        return dialog;
    }
    static void Close(std::unique_ptr<CD3DPlotDialog>& dialog) {
        if (dialog && dialog->GetSafeHwnd()) dialog->DestroyWindow();
        dialog.reset();
    }
    static bool Select(CD3DPlotDialog& dialog, std::vector<std::wstring> path) {
        HTREEITEM item = user::FindTreeItem(dialog.GetSafeHwnd(), CD3DPlotDialog::kTree, path);
        return item && user::SelectTreeItem(dialog.GetSafeHwnd(), CD3DPlotDialog::kTree, item);
    }
    static std::wstring SelectedLabel(CD3DPlotDialog& dialog) {
        HTREEITEM item = dialog.GetTree().GetSelectedItem();
        return item ? std::wstring(dialog.GetTree().GetItemText(item).GetString()) : L"";
    }

    host::HostModel host{L"legacy3d"};
    Model* model = nullptr;
    int handle = -1;
    int plotId = -1;
    Plot* plot = nullptr;
    double vector[3] = {};
    double rotation[9] = {};
    double transform[16] = {};
    double row[3] = {};
    double p = 0.0;
    bool loggedP = false;
};

}  // namespace legacy_dialog_test
