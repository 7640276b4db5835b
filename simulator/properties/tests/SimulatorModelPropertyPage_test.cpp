// The simulator page of a host's model in a sheet, acted on through the UI
// driver: what it shows for each stored way of starting a run, what OK
// stores, the simulator's hold instructions, and a run that then starts
// from zeros.

#include "properties/SimulatorModelPropertyPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "PageSheet.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "host/DecayModel.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "platform/uidriver.h"

namespace {

namespace user = platform::user;
using Page = CSimulatorModelPropertyPage;

// Reads the setting from the model itself rather than from a page, so a test sees what OK really
// stored. In the tests below 0 goes with a start from NaN, 1 with a start from zeros, and 2 with
// the box turned off.
int ClearVars(Model& model) { return model.Properties().GetModelSettingsInt(L"VazOviProps", L"ClearVarsAtStart"); }

int Hold(int simulatorIndex) {
    return WithSimulator(simulatorIndex, -1, [](Simulator& simulator) { return simulator.GetUpdateHoldInstructions(); });
}

// Each case gets its own host and model, so no stored value carries over from the case before. The
// stored value is set first, then the page is shown, checked and acted on, and the model is read
// once the sheet has closed.
TEST(SimulatorModelPropertyPage, ShowsAndStoresHowARunStarts) {
    // (stored value, what the user does) -> the box, NaN, radios enabled, the
    // value stored by OK.
    struct Case {
        int stored;
        std::function<void(HWND)> act;
        // box, nan and enabled describe the page as it opens, before act runs; only result
        // describes what is left after act and OK.
        int box, nan, enabled, result;
    };
    // The returned handler copies id, because it runs long after this outer call has returned.
    auto click = [](int id) { return [id](HWND sheet) { EXPECT_TRUE(user::Click(sheet, id)); }; };
    // In the row {0, click(kInitialize), ..., 2} the page opens with the box ticked and NaN
    // chosen; the click clears the box, so OK stores 2. With 2 stored, the NaN radio still shows
    // as chosen although the radios are disabled.
    const Case cases[] = {
        {2, [](HWND) {}, BST_UNCHECKED, BST_CHECKED, 0, 2},
        {0, [](HWND) {}, BST_CHECKED, BST_CHECKED, 1, 0},
        {1, [](HWND) {}, BST_CHECKED, BST_UNCHECKED, 1, 1},
        {0, click(Page::kInitialize), BST_CHECKED, BST_CHECKED, 1, 2},
        {0, click(Page::kZero), BST_CHECKED, BST_CHECKED, 1, 1},
        {1, click(Page::kNaN), BST_CHECKED, BST_UNCHECKED, 1, 0},
        {2, click(Page::kRestoreDefault), BST_UNCHECKED, BST_CHECKED, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        host::HostModel host(L"simulator");
        ASSERT_TRUE(host.Valid());
        ASSERT_GE(host.Simulator().UseMethod("Euler", 0.01), 0);
        Model& model = *GetModelFromIndex(host.Index());
        // Must come before the sheet runs, since the page is expected to show this value when it
        // opens.
        model.Properties().SetModelSettingsInt(L"VazOviProps", L"ClearVarsAtStart", c.stored);
        Page page;
        page.SetModel(&model);
        // The step runs while the sheet is open, and its last click closes the sheet; Run then
        // gives the id of the button that closed it.
        EXPECT_EQ(page_sheet::Run(&page, {[&](HWND sheet) {
                                               EXPECT_EQ(user::Checked(sheet, Page::kInitialize), c.box);
                                               EXPECT_EQ(user::Checked(sheet, Page::kNaN), c.nan);
                                               EXPECT_EQ(user::IsEnabled(sheet, Page::kZero), c.enabled == 1);
                                               EXPECT_EQ(user::IsEnabled(sheet, Page::kOnLabel), c.enabled == 1);
                                               c.act(sheet);
                                               EXPECT_TRUE(user::Click(sheet, IDOK));
                                           }}),
                  IDOK);
        EXPECT_EQ(ClearVars(model), c.result);
    }
}

TEST(SimulatorModelPropertyPage, TheBoxTurnedOffDisablesTheRadiosAndReopensOff) {
    host::HostModel host(L"simulator");
    ASSERT_TRUE(host.Valid());
    Model& model = *GetModelFromIndex(host.Index());
    Page page;
    page.SetModel(&model);
    EXPECT_EQ(page_sheet::Run(&page, {[&](HWND sheet) {
                                           EXPECT_TRUE(user::Click(sheet, Page::kInitialize));
                                           EXPECT_FALSE(user::IsEnabled(sheet, Page::kNaN));
                                           EXPECT_TRUE(user::Click(sheet, IDOK));
                                       }}),
              IDOK);
    EXPECT_EQ(ClearVars(model), 2);
    // A second page object on the same model: the box it shows unticked must come from the stored
    // 2, not from the state of the first page.
    Page again;
    again.SetModel(&model);
    EXPECT_EQ(page_sheet::Run(&again, {[&](HWND sheet) {
                                            EXPECT_EQ(user::Checked(sheet, Page::kInitialize), BST_UNCHECKED);
                                            // The box is ticked again before Cancel, so the page
                                            // differs from the model and the stored 2 proves that
                                            // the change was dropped.
                                            EXPECT_TRUE(user::Click(sheet, Page::kInitialize));
                                            EXPECT_TRUE(user::IsEnabled(sheet, Page::kNaN));
                                            EXPECT_TRUE(user::Click(sheet, IDCANCEL));
                                        }}),
              IDCANCEL);
    EXPECT_EQ(ClearVars(model), 2) << "Cancel stores nothing";
    EXPECT_EQ(std::wstring(page.GetTitle().Text()), L"Simulator");
}

TEST(SimulatorModelPropertyPage, TheHoldInstructionsAreTheSimulators) {
    host::HostModel host(L"simulator");
    ASSERT_TRUE(host.Valid());
    ASSERT_GE(host.Simulator().UseMethod("Euler", 0.01), 0);
    Model& model = *GetModelFromIndex(host.Index());
    const int simulator = host.Simulator().Index();
    // Starts from 0 so that the page opens unticked and Restore Default makes a visible change; OK
    // must then carry the 1 to the simulator.
    WithSimulator(simulator, [](Simulator& s) { s.SetUpdateHoldInstructions(0); });
    Page page;
    page.SetModel(&model);
    EXPECT_EQ(page_sheet::Run(&page, {[&](HWND sheet) {
                                           EXPECT_EQ(user::Checked(sheet, Page::kHold), BST_UNCHECKED);
                                           EXPECT_TRUE(user::Click(sheet, Page::kRestoreDefault));
                                           EXPECT_EQ(user::Checked(sheet, Page::kHold), BST_CHECKED);
                                           EXPECT_TRUE(user::Click(sheet, IDOK));
                                       }}),
              IDOK);
    EXPECT_EQ(Hold(simulator), 1);
    // The second page opens on the 1 stored above, so one click on the box clears it and OK stores
    // 0. Together the two sheets cover both directions.
    Page off;
    off.SetModel(&model);
    EXPECT_EQ(page_sheet::Run(&off, {[&](HWND sheet) {
                                          EXPECT_TRUE(user::Click(sheet, Page::kHold));
                                          EXPECT_TRUE(user::Click(sheet, IDOK));
                                      }}),
              IDOK);
    EXPECT_EQ(Hold(simulator), 0);
}

TEST(SimulatorModelPropertyPage, ZeroMakesTheNextRunStartFromZeros) {
    host::DecayModel decay(0.5, 0.1);
    ASSERT_TRUE(decay.ok);
    // The run leaves whatever its initialization put into this variable, so the pointer is a
    // probe: 5.0 goes in before each run, NaN comes out after the first and 0.0 after the second.
    double* unused = decay.builder->DeclareVariable(L"unused");
    ASSERT_NE(unused, nullptr);
    *unused = 5.0;
    ASSERT_EQ(decay.host.Run(), 0);
    EXPECT_TRUE(std::isnan(*unused)) << "by default a run starts from NaN";
    Page page;
    page.SetModel(&decay.model());
    EXPECT_EQ(page_sheet::Run(&page, {[&](HWND sheet) {
                                           EXPECT_TRUE(user::Click(sheet, Page::kZero));
                                           EXPECT_TRUE(user::Click(sheet, IDOK));
                                       }}),
              IDOK);
    // The sheet's owner applies the general simulation properties after OK.
    decay.model().Settings().ApplyGeneralSimulationProperties();
    *unused = 5.0;
    // The same model runs a second time, so the only changes since the NaN result are the page's
    // stored choice and its application to the settings.
    ASSERT_EQ(decay.host.Run(), 0);
    EXPECT_EQ(*unused, 0.0);
}

}  // namespace
