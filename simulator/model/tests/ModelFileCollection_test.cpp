// Renaming a submodel as the host reports it, followed by every holder of
// variable names, and the files a model depends on.
#include <gtest/gtest.h>

#include <string>

#include "foundation/MyArray.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/TextSlots.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "plot/PlotManagerTable.h"
#include "testing/TempDir.h"

using testing_support::TempDir;

namespace {

std::wstring Name(Variable* v) { return v ? std::wstring(v->GetOwnName().Text()) : L"(none)"; }

// The variable must exist, hence the ASSERT_NE before the call. The list starts with the
// variable's own name, followed by its aliases.
std::vector<std::wstring> AllNames(Variable* v) {
    std::vector<std::wstring> out;
    for (const MyString& n : v->GetAliasNames()) out.emplace_back(n.Text());
    return out;
}

}  // namespace

// The old name is replaced where it is the whole first part of a path. So Plant\x becomes
// Process\x and the variable Plant becomes Process, but Plant2\x merely starts with the same
// letters, and in Sub\Plant\x the part is not the first. Both keep their names.
TEST(SubmodelRenaming, EveryHolderFollowsTheRule) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    ModelHolder model = GetModelFromIndex(host.Index());
    double a = 1, b = 2, c = 3, d = 4, e = 5;
    ASSERT_TRUE(host.Declare(L"Plant\\x", 'V', &a));
    ASSERT_TRUE(host.Declare(L"Plant2\\x", 'V', &b));
    ASSERT_TRUE(host.Declare(L"Sub\\Plant\\x", 'V', &c));
    ASSERT_TRUE(host.Declare(L"Plant", 'V', &d));
    ASSERT_TRUE(host.Declare(L"y", 'V', &e));
    // An alias outside the path of its own variable: it has to be renamed while the main name
    // Sub\Plant\x stays.
    model->Variables().AddAliasVariableName(MyString(L"Sub\\Plant\\x"), MyString(L"Plant\\alias"), 0);
    model->Variables().AddVariableToFavorites(MyString(L"Plant\\x"));
    const int handle = model->GetPlotManagerIndex();
    ASSERT_NE(PlotManagerRegisterVariable(handle, L"Plant\\x", &a, 1.0), nullptr);

    model->ChangedSubmodelName(MyString(L"Plant"), MyString(L"Process"));
    Variable* renamed = model->Variables().FindVariable(MyString(L"Process\\x"), nullptr, nullptr, 1);
    EXPECT_EQ(Name(renamed), L"Process\\x");
    EXPECT_EQ(Name(model->Variables().FindVariable(MyString(L"Plant2\\x"), nullptr, nullptr, 1)), L"Plant2\\x");
    EXPECT_EQ(Name(model->Variables().FindVariable(MyString(L"Process"), nullptr, nullptr, 1)), L"Process");
    Variable* sub = model->Variables().FindVariable(MyString(L"Sub\\Plant\\x"), nullptr, nullptr, 1);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(AllNames(sub), (std::vector<std::wstring>{L"Sub\\Plant\\x", L"Process\\alias"}));
    MyString favourite;
    ASSERT_EQ(model->Variables().GetEntryName(kFavoriteVariables, 0, favourite), 1);
    EXPECT_STREQ(favourite.Text(), L"Process\\x");
    // The plot data went with the name.
    EXPECT_EQ(PlotManagerRemoveVariableData(handle, L"Plant\\x"), 0);
    // Removing the data serves as the probe: 0 means nothing was stored under the name. It also
    // takes the data away, so nothing after this can rely on it.
    EXPECT_NE(PlotManagerRemoveVariableData(handle, L"Process\\x"), 0);

    // An empty old prefix puts the new one before every hierarchical name.
    model->ChangedSubmodelName(MyString(L""), MyString(L"Top"));
    // Top is put before Process\x with a separator of its own, while y has no backslash and so is
    // not hierarchical.
    EXPECT_EQ(Name(model->Variables().FindVariable(MyString(L"Top\\Process\\x"), nullptr, nullptr, 1)), L"Top\\Process\\x");
    EXPECT_EQ(Name(model->Variables().FindVariable(MyString(L"y"), nullptr, nullptr, 1)), L"y");

    // The pairs are kept in call order and not merged, so replaying them from the first on turns
    // Plant\x into Top\Process\x.
    const auto pairs = model->GetRenamedSubmodels();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_STREQ(pairs[0].first.Text(), L"Plant");
    EXPECT_STREQ(pairs[0].second.Text(), L"Process");
    EXPECT_STREQ(pairs[1].first.Text(), L"");
    EXPECT_STREQ(pairs[1].second.Text(), L"Top");
}

TEST(ModelFiles, ExperimentFolderAndCollectedFiles) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    ModelHolder model = GetModelFromIndex(host.Index());
    // Starts with text to show that a failed call empties the argument and does not leave the old
    // folder in it.
    MyString folder(L"unchanged");
    EXPECT_EQ(model->GetExperimentDirectory(folder), 0);
    EXPECT_STREQ(folder.Text(), L"");
    MyString none;
    EXPECT_EQ(model->GetModelFileName(none), 0);

    TempDir temp;
    const std::string experiment = temp.write("models/run.vmx", "<Model/>");
    temp.write("models/beside.dat", "1");
    const std::string absolute = temp.write("elsewhere/abs.dat", "2");
    model->SetExperimentFileName(MyString(experiment.c_str(), 1));
    ASSERT_EQ(model->GetExperimentDirectory(folder), 1);
    EXPECT_EQ(std::string(folder.ToUtf8()), temp.file("models"));
    // A name without a folder part gives no directory. The full path is set again below because
    // beside.dat is looked up in that folder.
    model->SetExperimentFileName(MyString(L"bare.vmx"));
    EXPECT_EQ(model->GetExperimentDirectory(folder), 0);
    model->SetExperimentFileName(MyString(experiment.c_str(), 1));

    // Text parameters naming files.
    const char* texts[] = {"beside.dat", absolute.c_str(), "nowhere.txt", "plain words", ""};
    double storage[5] = {};
    // Declared after storage, so it is destroyed first, while the cells it was given still exist.
    host::ReleasedTextSlots storageTexts{storage, 5};
    ASSERT_TRUE(model->Variables().AddVariable(MyString(L"files"), 'P', kArithmeticString, 0, storage, MyString(L""),
                                   MyString(L""), 5, 1));
    Variable* files = model->Variables().FindVariable(MyString(L"files"), nullptr, nullptr, 1);
    ASSERT_NE(files, nullptr);
    for (int r = 0; r < 5; ++r) files->SetText(r, 0, texts[r]);

    MyDeepDeleteArray<MyString*> list;
    // Five texts and five results, but not one to one: beside.dat gives two entries, the absolute
    // path and nowhere.txt one each, "plain words" and the empty text none, and the experiment
    // file itself comes first.
    ASSERT_EQ(model->CollectModelFiles(list), 1);
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) names.emplace_back(list[i]->ToUtf8());
    // The experiment; the one beside it by its full path and as written; the
    // absolute one; the missing one with an extension as written.
    EXPECT_EQ(names, (std::vector<std::string>{experiment, temp.file("models") + "/beside.dat", "beside.dat",
                                               absolute, "nowhere.txt"}));
}
