// Common dialogs answered by the scripted driver.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/commdlg.h"
#include "platform/text.h"
#include "testing/LogCapture.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

using platform::ScriptedUiDriver;

namespace {
// The temporary directory hands out narrow UTF-8 paths while the dialogs take and return wide
// strings, so paths pass through here before they are scripted or compared.
std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }
}  // namespace

TEST(FileDialog, SaveAppendsTheDefaultExtensionAndAsksBeforeReplacing) {
    testing_support::TempDir dir;
    dir.write("plot.png", "old");
    CFileDialog dialog(FALSE, L"png", L"plot", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"PNG (*.png)|*.png|BMP (*.bmp)|*.bmp||");
    ScriptedUiDriver driver;
    // Answers are used in the order they are chained. "plot" gains the default "png" and so meets
    // the file written above; the No sends the dialog round again, and the second answer also
    // picks filter 2.
    driver.File(W(dir.file("plot")))           // exists once the extension is added
        .MessageBox(IDNO)                      // do not replace: asked again
        .File(W(dir.file("other.bmp")), 2);
    // Declared after the driver, so it is destroyed first and the driver outlives its
    // installation.
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(W(dir.file("other.bmp")), dialog.GetPathName());
    EXPECT_EQ(L"other.bmp", dialog.GetFileName());
    EXPECT_EQ(L"bmp", dialog.GetFileExt());
    EXPECT_EQ(L"other", dialog.GetFileTitle());
    EXPECT_EQ(W(dir.path()), dialog.GetFolderPath());
    // Filter indexes count from 1, so 2 is the BMP pair.
    EXPECT_EQ(2u, dialog.m_ofn.nFilterIndex);
    auto events = driver.Events();
    // One event per prompt: the file dialog, the replace question, then the file dialog again.
    ASSERT_EQ(3u, events.size());
    EXPECT_EQ(L"PNG (*.png)|*.png|BMP (*.bmp)|*.bmp||", events[0].text);
    EXPECT_EQ(W(dir.file("plot.png")) + L" already exists.\nDo you want to replace it?", events[1].text);
    EXPECT_EQ((std::vector<std::wstring>{L"Yes", L"No"}), events[1].buttons);
    EXPECT_TRUE(driver.Problems().empty());
}

TEST(FileDialog, OpenRefusesAMissingFileAndCancelIsCancel) {
    testing_support::TempDir dir;
    std::string present = dir.write("a.exp", "x");
    CFileDialog dialog(TRUE, L"exp", nullptr, OFN_FILEMUSTEXIST, L"Experiments (*.exp)|*.exp||");
    ScriptedUiDriver driver;
    // The missing file brings up a message box; after its OK the dialog asks again and takes the
    // file that exists.
    driver.File(W(dir.file("missing.exp"))).MessageBox(IDOK).File(W(present));
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(W(present), dialog.GetPathName());

    CFileDialog cancelled(TRUE);
    ScriptedUiDriver second;
    second.CancelFile();
    // Installed while the first scope is still alive: the innermost driver answers, and the scopes
    // unwind in reverse order.
    platform::UiDriverScope scope2(&second);
    EXPECT_EQ(IDCANCEL, cancelled.DoModal());
    EXPECT_EQ(L"", cancelled.GetPathName());
}

TEST(FileDialog, Win32FormFillsTheCallersBufferWithSeveralFiles) {
    wchar_t buffer[512] = L"";
    OPENFILENAMEW ofn;
    ofn.lpstrFilter = L"Text\0*.txt\0\0";
    ofn.lpstrFile = buffer;
    // Counted in characters, not bytes.
    ofn.nMaxFile = 512;
    ofn.Flags = OFN_ALLOWMULTISELECT;
    ScriptedUiDriver driver;
    driver.Files({L"/data/x.txt", L"/data/y.txt"});
    platform::UiDriverScope scope(&driver);
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    // With several files the buffer holds the folder, then each name, each ended by a null.
    // "/data" fills 0 to 4 with its null at 5, so "x.txt" starts at 6, its null is at 11, and
    // "y.txt" starts at 12.
    EXPECT_STREQ(L"/data", buffer);
    EXPECT_STREQ(L"x.txt", buffer + 6);
    EXPECT_STREQ(L"y.txt", buffer + 12);
    EXPECT_EQ(6, ofn.nFileOffset);
    EXPECT_EQ(L"Text|*.txt||", driver.Events()[0].text);

    // The path scripted below needs 19 characters and a null, far more than these 4.
    wchar_t tiny[4] = L"";
    ofn.lpstrFile = tiny;
    ofn.nMaxFile = 4;
    ofn.Flags = 0;
    driver.File(L"/data/long-name.txt");
    EXPECT_FALSE(GetSaveFileNameW(&ofn));  // does not fit: refused, nothing overrun
}

TEST(CommonDialogs, ColourFontPrintAndFolder) {
    LOGFONTW chosen{};
    chosen.lfHeight = -16;
    chosen.lfWeight = FW_BOLD;
    wcscpy(chosen.lfFaceName, L"Arial");
    platform::PrintSetup setup;
    setup.printer = L"Office";
    setup.landscape = true;
    ScriptedUiDriver driver;
    // The order here must match the order in which the dialogs run below; the cancelled colour is
    // left for the last one.
    driver.Color(RGB(1, 2, 3)).Font(chosen, RGB(200, 0, 0)).Print(setup).Folder(L"/home/models").CancelColor();
    platform::UiDriverScope scope(&driver);

    CColorDialog color(RGB(9, 9, 9));
    EXPECT_EQ(IDOK, color.DoModal());
    EXPECT_EQ(RGB(1, 2, 3), color.GetColor());

    CFontDialog font;
    EXPECT_EQ(IDOK, font.DoModal());
    EXPECT_EQ(L"Arial", font.GetFaceName());
    EXPECT_TRUE(font.IsBold());
    // The size is in tenths of a point: 16 * 72 / 96 = 12 points, hence 120.
    EXPECT_EQ(120, font.GetSize());  // 16 pixels are 12 points
    EXPECT_EQ(RGB(200, 0, 0), font.GetColor());

    CPageSetupDialog page;
    EXPECT_EQ(IDOK, page.DoModal());
    EXPECT_EQ(L"Office", page.GetDeviceName());
    // Page setup is answered by the scripted print setup. Landscape puts the longer side first: A4
    // in tenths of a millimetre.
    EXPECT_EQ(CSize(2970, 2100), page.GetPaperSize());

    wchar_t name[MAX_PATH];
    BROWSEINFOW info;
    info.pszDisplayName = name;
    info.lpszTitle = L"Select a Folder";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST list = SHBrowseForFolderW(&info);
    ASSERT_NE(nullptr, list);
    wchar_t path[MAX_PATH];
    EXPECT_TRUE(SHGetPathFromIDListW(list, path));
    // The caller owns the returned list and frees it; the path has already been copied out.
    CoTaskMemFree(list);
    EXPECT_STREQ(L"/home/models", path);
    EXPECT_STREQ(L"models", name);

    // A cancelled dialog keeps the colour it was constructed with.
    CColorDialog again(RGB(4, 4, 4));
    EXPECT_EQ(IDCANCEL, again.DoModal());
    EXPECT_EQ(RGB(4, 4, 4), again.GetColor());
    EXPECT_TRUE(driver.Finished());
}

TEST(CommonDialogs, WithoutADriverTheyAreCancelled) {
    testing_support::LogCapture log;  // keeps the cancellations out of the test output
    platform::UiDriverScope none(nullptr);
    CFileDialog file(TRUE);
    EXPECT_EQ(IDCANCEL, file.DoModal());
    CColorDialog color;
    EXPECT_EQ(IDCANCEL, color.DoModal());
    std::wstring folder;
    EXPECT_FALSE(platform::BrowseForFolder(nullptr, L"t", L"", &folder));
    // A message box takes its default button.
    EXPECT_EQ(IDNO, MessageBox(nullptr, L"Replace?", L"Q", MB_YESNO | MB_DEFBUTTON2));
}

TEST(CommonDialogs, ThePrintDialogsPrinterWritesEachJobAsAPdf) {
    testing_support::TempDir dir;
    platform::PrintSetup setup;
    setup.printer = L"PDF";
    setup.outputFile = platform::Utf8ToWide(dir.file("printed.pdf"));
    ScriptedUiDriver driver;
    driver.Print(setup);
    platform::UiDriverScope scope(&driver);
    CPrintDialog dialog(FALSE);
    ASSERT_EQ(IDOK, dialog.DoModal());
    CDC printer;
    // The CDC now holds the dialog's handle; it is detached again before DeleteDC so that the
    // handle is not deleted twice.
    ASSERT_TRUE(printer.Attach(dialog.GetPrinterDC()));
    EXPECT_TRUE(printer.IsPrinting());
    ASSERT_GT(printer.StartDoc(L"Veltra 4.6"), 0);
    for (const wchar_t* text : {L"one", L"two"}) {
        printer.StartPage();
        printer.TextOut(100, 100, text);
        printer.EndPage();
    }
    // The job has to be ended before pdfinfo reads the file.
    ASSERT_GT(printer.EndDoc(), 0);
    ::DeleteDC(printer.Detach());
    // Error output joins the report, so a failed check prints the reason.
    std::string command = "pdfinfo " + dir.file("printed.pdf") + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, p);
    std::string report;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) report += buffer;
    pclose(p);
    // The match includes pdfinfo's column padding; two pages come from the two passes of the loop.
    EXPECT_NE(std::string::npos, report.find("Pages:           2")) << report;
    EXPECT_TRUE(driver.Finished());
    // The current print setup outlives this dialog, so the output path is cleared to keep later
    // print jobs from inheriting it.
    CPrintDialog::Current().outputFile.clear();
}
