// The table page of the wizard, driven through the UI driver: reached from
// the profile definitions when the output is the table file, its Finish
// writing the table (read back by numpy) and closing the wizard without a
// ready message, an empty name refused by the writer, Browse, and Back.

#include "lumbrel/TablePropPage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "lumbrel/Lumbrel.h"
#include "lumbrel/LumbrelExports.h"
#include "lumbrel/ProfileSettingsPage.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

using lumbrel::CTablePropPage;
using lumbrel::Lumbrel;
namespace user = platform::user;

constexpr UINT kReady = 0xC778;

struct TableRun {
    std::vector<std::wstring> messages;
    int posted = 0;
    INT_PTR result = 0;
};

// The wizard over a document with the table output: Next twice to the table
// page, then the steps; `answers` adds the driver's answers to the boxes and
// dialogs the steps open.
TableRun RunToTablePage(Lumbrel& doc, std::vector<std::function<void(HWND)>> steps,
                        platform::ScriptedUiDriver& driver,
                        const std::function<void(platform::ScriptedUiDriver&)>& answers = {}) {
    const HWND host = CreateWindowExW(0, WC_STATIC, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The ready message goes to this hidden host window, so the host must outlive the wizard: it
    // is created first and destroyed after its messages are taken.
    RegisterReadyMessage(host, kReady, 1, 2);
    doc.SetOutputFormat(5);
    lumbrel::CWendrixSheet sheet(&doc, L"Lumbrel");
    std::vector<platform::ScriptedUiDriver::Step> script = {[](HWND w) { user::Click(w, ID_WIZNEXT); },
                                                            [](HWND w) { user::Click(w, ID_WIZNEXT); }};
    // The caller's steps follow the two Next clicks in the same script. Each step ends with a
    // click that changes the page or closes the wizard, so the following step meets a different
    // page.
    for (auto& step : steps) script.emplace_back(step);
    driver.Dialog(L"", script);
    // DoModal does not return until the wizard closes, so answers to boxes and dialogs must be
    // queued before it starts.
    if (answers) answers(driver);
    TableRun run;
    {
        platform::UiDriverScope scope(&driver);
        run.result = sheet.DoModal();
    }
    // EXPECT is used because an ASSERT cannot leave a function that returns a value, and because
    // the messages must still be collected and the host removed after a failure.
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    for (const platform::UiEvent& event : driver.Events()) {
        if (event.kind == platform::UiEvent::Kind::MessageBox) run.messages.push_back(event.text);
    }
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    run.posted = testing_support::TakePostedMessages(host, kReady, &wParam, &lParam);
    // The registration outlives this call, so it is cleared before the window goes; otherwise the
    // next wizard in the process would work with the handle of a destroyed window.
    RegisterReadyMessage(nullptr, 0, 0, 0);
    DestroyWindow(host);
    return run;
}

std::wstring Text(HWND window, int id) {
    // The zeroed buffer makes a failed read come out as an empty string; a text of 512 characters
    // or more is cut to 511 plus the terminator.
    wchar_t text[512] = {};
    GetWindowTextW(user::Control(window, id), text, 512);
    return text;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// numpy's reading of the table against the document's samples: the number
// of rows and the largest difference.
std::string NumpyComparison(const std::string& table, int skipRows, const std::string& reference) {
    // The script prints one line: rows, columns and largest absolute difference. When Python
    // fails, for example on arrays whose shapes do not match, its error goes to stderr, which the
    // pipe does not carry, and the result is empty.
    const std::string command = "/usr/bin/python3 -c \"import numpy, sys; a = numpy.loadtxt(sys.argv[1], skiprows=int("
                                "sys.argv[2])); b = numpy.loadtxt(sys.argv[3]); print(a.shape[0], a.shape[1], "
                                "'%.3g' % abs(a - b).max())\" '" +
                                table + "' " + std::to_string(skipRows) + " '" + reference + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

TEST(TablePropPage, FinishWritesTheTableWithAndWithoutHeader) {
    testing_support::TempDir dir;
    // The document's samples, at full precision.
    Lumbrel samples;
    MyArray<double> t, y, v, a;
    ASSERT_EQ(samples.SampleProfile(&t, &y, &v, &a), 1);
    {
        std::ofstream reference(dir.file("reference.txt"));
        char line[200];
        for (int i = 0; i < t.GetCount(); ++i) {
            // Seventeen significant digits bring a double back unchanged. Four numbers take at
            // most 24 characters each, so a line needs about 100 of its 200. The enclosing block
            // closes the stream before Python reads the file.
            std::snprintf(line, sizeof line, "%.17g %.17g %.17g %.17g\n", t[i], y[i], v[i], a[i]);
            reference << line;
        }
    }
    for (int header : {1, 0}) {
        SCOPED_TRACE(header);
        Lumbrel doc;
        const std::string path = dir.file(header ? "with_header.txt" : "without_header.txt");
        bool finishShown = false;
        std::wstring shownName;
        platform::ScriptedUiDriver driver;
        const TableRun run = RunToTablePage(doc,
                                            {[&](HWND w) {
                                                finishShown = IsWindowEnabled(user::Control(w, ID_WIZFINISH)) != FALSE;
                                                shownName = Text(w, CTablePropPage::kFileNameEdit);
                                                user::SetText(w, CTablePropPage::kFileNameEdit,
                                                              std::wstring(path.begin(), path.end()));
                                                // With header 1 the check box is left alone, so that
                                                // round also proves it starts checked; just the
                                                // other round clears it.
                                                if (!header) user::SetCheck(w, CTablePropPage::kHeaderCheck, BST_UNCHECKED);
                                                user::Click(w, ID_WIZFINISH);
                                            }},
                                            driver);
        EXPECT_TRUE(finishShown);
        EXPECT_EQ(shownName, L"");
        EXPECT_TRUE(run.messages.empty());
        EXPECT_EQ(run.posted, 0) << "the table page posts no ready message";
        EXPECT_EQ(doc.GetWriteTableHeader(), header);
        const std::string bytes = ReadAll(path);
        // rfind with position 0 can match nowhere but at the start of the file, so the comparison
        // is true with a header and false without one.
        EXPECT_EQ(bytes.rfind("t\r\n4\r\n\"time\"\r\n\"position\"\r\n", 0) == 0, header == 1);
        // Six lines are skipped: "t", "4" and one name for each of the four columns.
        const std::string comparison = NumpyComparison(path, header ? 6 : 0, dir.file("reference.txt"));
        EXPECT_EQ(comparison.substr(0, 7), "2006 4 ") << "the default profile's rows, four columns";
        // The number after the last space is the difference: "2006 4 3e-13" gives 3e-13.
        const double difference = std::strtod(comparison.substr(comparison.rfind(' ')).c_str(), nullptr);
        EXPECT_LE(difference, 1e-12) << comparison;
    }
}

TEST(TablePropPage, AnEmptyNameIsRefusedAndTheWizardCloses) {
    Lumbrel doc;
    MyString old;
    old.AssignWide(L"old.txt");
    doc.SetTableFileName(old);
    platform::ScriptedUiDriver driver;
    std::wstring shown;
    const TableRun run = RunToTablePage(doc,
                                        {[&](HWND w) {
                                            shown = Text(w, CTablePropPage::kFileNameEdit);
                                            // Blanks alone count as no name. The message box opens
                                            // during the Finish click, which is why its IDOK
                                            // answer is passed along with the steps.
                                            user::SetText(w, CTablePropPage::kFileNameEdit, L"   ");
                                            user::Click(w, ID_WIZFINISH);
                                        }},
                                        driver, [](platform::ScriptedUiDriver& d) { d.MessageBox(IDOK); });
    EXPECT_EQ(shown, L"old.txt") << "the page shows the document's name";
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], L"No filename given");
    EXPECT_EQ(run.result, ID_WIZFINISH) << "the wizard closes all the same";
    // A refused Finish still changes the document: the earlier old.txt is gone from it.
    EXPECT_STREQ(doc.GetTableFileName(), L"");
    EXPECT_EQ(run.posted, 0);
}

TEST(TablePropPage, BrowseAndBack) {
    Lumbrel doc;
    platform::ScriptedUiDriver driver;
    std::wstring afterCancel, afterChoice, onReturn;
    bool backOnProfile = false;
    RunToTablePage(doc,
                   {[&](HWND w) {
                        user::SetText(w, CTablePropPage::kFileNameEdit, L"typed.txt");
                        // The file dialog answers are used in order: this first Browse is
                        // cancelled, the second returns /tmp/chosen.dat.
                        user::Click(w, CTablePropPage::kBrowseButton);
                        afterCancel = Text(w, CTablePropPage::kFileNameEdit);
                        user::Click(w, CTablePropPage::kBrowseButton);
                        afterChoice = Text(w, CTablePropPage::kFileNameEdit);
                        // The box is cleared just before Back so that a stored value would show:
                        // the document must still hold 1 at the end.
                        user::SetCheck(w, CTablePropPage::kHeaderCheck, BST_UNCHECKED);
                        user::Click(w, ID_WIZBACK);
                    },
                    [&](HWND w) {
                        // The region list belongs to the profile page, so its visibility tells
                        // which page Back reached.
                        backOnProfile = IsWindowVisible(
                                            user::Control(w, lumbrel::CProfileSettingsPage::kRegionList)) != FALSE;
                        user::Click(w, ID_WIZNEXT);
                    },
                    [&](HWND w) {
                        onReturn = Text(w, CTablePropPage::kFileNameEdit);
                        user::Click(w, IDCANCEL);
                    }},
                   driver, [](platform::ScriptedUiDriver& d) { d.CancelFile().File(L"/tmp/chosen.dat"); });
    EXPECT_EQ(afterCancel, L"typed.txt") << "Cancel in the file dialog keeps the typed name";
    EXPECT_EQ(afterChoice, L"/tmp/chosen.dat");
    EXPECT_TRUE(backOnProfile);
    EXPECT_EQ(onReturn, L"") << "Back stores nothing: the page shows the document's values again";
    EXPECT_EQ(doc.GetWriteTableHeader(), 1);
    bool sawSave = false;
    for (const platform::UiEvent& event : driver.Events()) {
        if (event.kind == platform::UiEvent::Kind::FileDialog) sawSave = true;
    }
    EXPECT_TRUE(sawSave);
}

}  // namespace
