// The "Port Connection" dialog through the UI driver, as the main dialog
// runs it: with the free ports of the list, then AddConnection with the pair
// it returns after OK.
#include "gridding/CPortConnectionDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridding/ModelPortList.h"
#include "gridding/PortConnectionResources.h"
#include "ListBoxTexts.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using platform::ScriptedUiDriver;
namespace user = platform::user;

using gridding_test::ListBoxSelection;
using gridding_test::ListBoxTexts;

class PortConnectionDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ports.ParsePorts(MyString(L"M\nports\n\tsignal in u;\n\tsignal out y;\n\tpower in p;\n"
                                             L"\tpower out q;\n\tsignal in w;\nend;")),
                  1);
    }
    // Runs the dialog with the list's free ports under the script and adds
    // the pair it returned after OK; the dialog's result.
    INT_PTR Run(ScriptedUiDriver& driver) {
        MyArray<PortDescription*> free;
        ports.CollectFreePorts(free);
        CPortConnectionDlg dialog(free);
        INT_PTR result;
        {
            platform::UiDriverScope scope(&driver);
            result = dialog.DoModal();
        }
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        if (result == IDOK && dialog.GetFirstPort() && dialog.GetSecondPort())
            ports.AddConnection(dialog.GetFirstPort(), dialog.GetSecondPort());
        return result;
    }
    ModelPortList ports;
};

TEST_F(PortConnectionDialog, AddsACompatiblePair) {
    ScriptedUiDriver driver;
    driver.Dialog(L"Port Connection",
                  {[](HWND d) {
                       EXPECT_EQ(ListBoxTexts(d, IDC_PORT_CONNECTION_FREE),
                                 (std::vector<std::wstring>{L"u", L"y", L"p", L"q", L"w"}));
                       EXPECT_EQ(ListBoxSelection(d, IDC_PORT_CONNECTION_FREE), 0);
                       // The ports that fit u; none chosen yet.
                       EXPECT_EQ(ListBoxTexts(d, IDC_PORT_CONNECTION_ADJACENT), std::vector<std::wstring>{L"y"});
                       EXPECT_EQ(ListBoxSelection(d, IDC_PORT_CONNECTION_ADJACENT), LB_ERR);
                       EXPECT_TRUE(user::SelectListBoxItem(d, IDC_PORT_CONNECTION_FREE, 1));
                   },
                   [](HWND d) {
                       EXPECT_EQ(ListBoxTexts(d, IDC_PORT_CONNECTION_ADJACENT),
                                 (std::vector<std::wstring>{L"u", L"w"}));
                       EXPECT_EQ(ListBoxSelection(d, IDC_PORT_CONNECTION_ADJACENT), 0);
                       EXPECT_TRUE(user::SelectListBoxItem(d, IDC_PORT_CONNECTION_FREE, 3));
                   },
                   [](HWND d) {
                       EXPECT_EQ(ListBoxTexts(d, IDC_PORT_CONNECTION_ADJACENT), std::vector<std::wstring>{L"p"});
                       EXPECT_TRUE(user::SelectListBoxItem(d, IDC_PORT_CONNECTION_FREE, 1));
                       EXPECT_TRUE(user::SelectListBoxItem(d, IDC_PORT_CONNECTION_ADJACENT, 1));
                   },
                   [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    EXPECT_EQ(Run(driver), IDOK);
    ASSERT_EQ(ports.GetConnectionCount(), 1);
    EXPECT_EQ(ports.GetConnection(0)->first, ports.FindPort(L"y"));
    EXPECT_EQ(ports.GetConnection(0)->second, ports.FindPort(L"w"));

    // The connected ports are no longer offered.
    ScriptedUiDriver again;
    again.Dialog(L"Port Connection", {[](HWND d) {
                     EXPECT_EQ(ListBoxTexts(d, IDC_PORT_CONNECTION_FREE),
                               (std::vector<std::wstring>{L"u", L"p", L"q"}));
                     EXPECT_TRUE(ListBoxTexts(d, IDC_PORT_CONNECTION_ADJACENT).empty());
                     EXPECT_TRUE(user::Click(d, IDCANCEL));
                 }});
    EXPECT_EQ(Run(again), IDCANCEL);
}

TEST_F(PortConnectionDialog, OkWithoutAnAdjacentPortAddsNothing) {
    ScriptedUiDriver driver;
    driver.Dialog(L"Port Connection", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    EXPECT_EQ(Run(driver), IDOK);
    EXPECT_EQ(ports.GetConnectionCount(), 0);
}

TEST_F(PortConnectionDialog, NoFreePortsShowTwoEmptyLists) {
    ASSERT_EQ(ports.ParsePorts(MyString(L"M\nports\n\tsignal in u;\n\tsignal out y;\nend;")), 1);
    ASSERT_TRUE(ports.AddConnectionByNames(L"y", L"u"));
    ScriptedUiDriver driver;
    driver.Dialog(L"Port Connection", {[](HWND d) {
                      EXPECT_TRUE(ListBoxTexts(d, IDC_PORT_CONNECTION_FREE).empty());
                      EXPECT_TRUE(ListBoxTexts(d, IDC_PORT_CONNECTION_ADJACENT).empty());
                      EXPECT_TRUE(user::Click(d, IDOK));
                  }});
    EXPECT_EQ(Run(driver), IDOK);
    EXPECT_EQ(ports.GetConnectionCount(), 1);
}

TEST_F(PortConnectionDialog, CancelAddsNothing) {
    ScriptedUiDriver driver;
    driver.Dialog(L"Port Connection", {[](HWND d) {
                      EXPECT_TRUE(user::SelectListBoxItem(d, IDC_PORT_CONNECTION_FREE, 1));
                  },
                  [](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
    EXPECT_EQ(Run(driver), IDCANCEL);
    EXPECT_EQ(ports.GetConnectionCount(), 0);
}

}  // namespace
