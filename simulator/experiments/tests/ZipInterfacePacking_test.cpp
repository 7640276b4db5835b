// Packed model archives through their dialogs, as the host drives them: the
// pack dialog's rows and texts, the archive and its description as Python's
// zipfile reads them, unpacking into a folder and at the recorded paths, and
// the overwrite question with its answers to all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <dirent.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "ArchiveTools.h"
#include "experiments/PackDialog.h"
#include "experiments/SimZipInterface.h"
#include "experiments/UnpackDialog.h"
#include "experiments/YesNoToAllDialog.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "platform/commctrl.h"
#include "platform/uidriver.h"
#include "testing/ChildPeak.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

using platform::ScriptedUiDriver;
namespace user = platform::user;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

MyString W(const std::string& utf8) { return MyString(utf8.c_str(), 1); }
std::string U(const MyString& s) { return MyString(s).ToUtf8(); }

std::wstring ListText(HWND dialog, int row, int column) {
    return user::ListItemText(dialog, CPackDialog::kFileList, row, column);
}

int ListRows(HWND dialog) { return user::ListRowCount(dialog, CPackDialog::kFileList); }

// The list row showing a file name; -1 when none.
int RowOf(HWND dialog, const std::wstring& fileName) {
    for (int row = 0; row < ListRows(dialog); ++row)
        if (ListText(dialog, row, CPackDialog::kColumnName) == fileName) return row;
    return -1;
}

bool Ticked(HWND dialog, int row) { return user::ListItemChecked(dialog, CPackDialog::kFileList, row); }

bool Exists(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0;
}

class Packing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index()).shared();
        ASSERT_TRUE(model);
        previous = platform::SetUiDriver(&driver);
        modelFile = temp.write("work/pendulum.vmx", "<Model name=\"pendulum\"/>\n");
        dataFile = temp.write("work/data/table.csv", "t,x\n0,1\n");
        model->SetExperimentFileName(W(modelFile));
        model->SetModelFileName(W(modelFile));
    }
    void TearDown() override {
        platform::SetUiDriver(previous);
        EXPECT_TRUE(driver.Problems().empty());
    }

    TempDir temp;
    host::HostModel host;
    std::shared_ptr<Model> model;
    ScriptedUiDriver driver;
    platform::UiDriver* previous = nullptr;
    std::string modelFile, dataFile;
};

}  // namespace

TEST(PackDialogTexts, SizeAndDateTexts) {
    const struct {
        uint64_t size;
        const wchar_t* text;
    } sizes[] = {
        {0, L"0KB"},           {1000, L"1KB"},          {5000, L"4KB"},
        {2048000, L"2,000KB"}, {1048576000, L"1,024,000KB"}, {1610612736, L"1.5GB"},
        {1073741823, L"1,048,575KB"},
    };
    for (const auto& c : sizes) EXPECT_STREQ(CPackDialog::SizeText(c.size).Text(), c.text) << c.size;

    fileInformation row;
    row.month = 2;
    row.day = 7;
    row.year = 2009 - 1980;
    const struct {
        int hour, minute;
        const wchar_t* text;
    } times[] = {{14, 5, L"3/7/09 2:05 PM"}, {0, 30, L"3/7/09 0:30 AM"}, {12, 0, L"3/7/09 12:00 PM"},
                 {11, 59, L"3/7/09 11:59 AM"}};
    for (const auto& c : times) {
        row.hour = c.hour;
        row.minute = c.minute;
        EXPECT_STREQ(CPackDialog::DateText(row).Text(), c.text);
    }
}

TEST_F(Packing, CollectedFilesArePackedWithTheirDescription) {
    SimZipInterface zip(model);
    ASSERT_EQ(zip.CollectInformation(), 1);
    zip.AddFileNameCombination(W("data\\table.csv"), W(dataFile));
    zip.AddFileNameCombination(W("missing.dat"), W(temp.file("work/missing.dat")));
    zip.AddFileNameCombination(W("again.csv"), W(dataFile));  // the same real file: dropped
    ASSERT_EQ(zip.GetPackList().GetCount(), 3);
    std::string added = temp.write("extra/notes.txt", "notes");
    std::string archive = temp.file("pendulum.vmz");

    driver.Dialog(L"Veltra Pack",
                  {[&](HWND d) {
                       EXPECT_EQ(user::Text(d, CPackDialog::kArchiveName), std::wstring(W(archive).Text()));
                       ASSERT_EQ(ListRows(d), 3);
                       // The packed-file icon on the frame and beside the name; a row the
                       // shell gives no icon for shows the default one.
                       EXPECT_NE(::SendMessageW(d, WM_GETICON, ICON_BIG, 0), 0);
                       EXPECT_NE(::SendDlgItemMessageW(d, CPackDialog::kIcon, STM_GETICON, 0, 0), 0);
                       HIMAGELIST images = reinterpret_cast<HIMAGELIST>(::SendDlgItemMessageW(
                           d, CPackDialog::kFileList, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
                       EXPECT_EQ(ImageList_GetImageCount(images), 3);
                       int row = RowOf(d, L"pendulum.vmx");
                       ASSERT_GE(row, 0);
                       EXPECT_EQ(ListText(d, row, CPackDialog::kColumnSize), L"1KB");
                       EXPECT_EQ(ListText(d, row, CPackDialog::kColumnDirectory), std::wstring(W(temp.file("work")).Text()));
                       int missing = RowOf(d, L"missing.dat");
                       ASSERT_GE(missing, 0);
                       EXPECT_EQ(ListText(d, missing, CPackDialog::kColumnType), L"Unknown Type");
                       EXPECT_EQ(ListText(d, missing, CPackDialog::kColumnSize), L"No Size");
                       EXPECT_EQ(ListText(d, missing, CPackDialog::kColumnModified), L"No Date");
                       EXPECT_FALSE(Ticked(d, missing));
                       EXPECT_TRUE(Ticked(d, row));
                       EXPECT_TRUE(user::Click(d, CPackDialog::kAddFilesButton));
                   },
                   [&](HWND d) {
                       int row = RowOf(d, L"notes.txt");
                       ASSERT_GE(row, 0);
                       EXPECT_EQ(ListText(d, row, CPackDialog::kColumnComment), L"User Added File");
                       // The added file is the focused and selected row, where the sorted list put it.
                       EXPECT_EQ(::SendDlgItemMessageW(d, CPackDialog::kFileList, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED),
                                 row);
                       EXPECT_NE(::SendDlgItemMessageW(d, CPackDialog::kFileList, LVM_GETITEMSTATE, WPARAM(row), LVIS_SELECTED),
                                 0);
                       EXPECT_TRUE(user::Click(d, IDOK));
                   }})
        .Files({W(added).Text()});
    ASSERT_EQ(zip.Pack(W(archive)), 1) << RunTool("unzip -l " + ShellQuoted(archive)).output;
    EXPECT_TRUE(driver.Finished());

    EXPECT_EQ(RunTool("unzip -tq " + ShellQuoted(archive)).status, 0);
    ToolResult listed = RunPython("import sys,zipfile\n"
                                  "z=zipfile.ZipFile(sys.argv[1])\n"
                                  "for i in z.infolist(): print(i.filename, i.comment.decode())\n"
                                  "print(z.read('ReadMe.txt').decode(), end='')\n",
                                  archive);
    std::string expected =
        modelFile + " \n" + "data/table.csv \n" + added + " User Added File\n" +
        "ReadMe.txt Description of the Veltra packed files\n" +
        ";This is an automatic generated file\r\n;It describes the files in this package\r\n"
        ";Do not edit this file by hand\r\n\r\n[Packed Files]\r\n"
        ";This section describes the names of the files\r\n;in the package. First name is how it appears in\r\n"
        ";the experiment. The second name is the fully expanded\r\n;filename.\r\n"
        "ModelFileName=\"" + modelFile + "\"\r\n" +
        "\"" + modelFile + "\"=\"" + modelFile + "\"\r\n" +
        "\"data\\table.csv\"=\"" + dataFile + "\"\r\n" +
        "\"" + added + "\"=\"" + added + "\"\r\n";
    EXPECT_EQ(listed.output, expected);
}

TEST_F(Packing, AnArchiveUnpacksToAFolderAndNamesItsModel) {
    SimZipInterface zip(model);
    ASSERT_EQ(zip.CollectInformation(), 1);
    zip.AddFileNameCombination(W("data/table.csv"), W(dataFile));
    std::string archive = temp.file("pendulum.vmz");
    driver.Dialog(L"Veltra Pack", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    ASSERT_EQ(zip.Pack(W(archive)), 1);

    std::string folder = temp.file("unpacked");
    SimZipInterface unpack(model);
    driver.Dialog(L"Veltra Unpack", {[&](HWND d) {
                      // The packed-file icon on the frame and beside the packed file's name.
                      EXPECT_NE(::SendMessageW(d, WM_GETICON, ICON_BIG, 0), 0);
                      EXPECT_NE(::SendDlgItemMessageW(d, CUnpackDialog::kIcon, STM_GETICON, 0, 0), 0);
                      EXPECT_EQ(user::Checked(d, CUnpackDialog::kToDirectory), 1);
                      EXPECT_TRUE(user::IsEnabled(d, CUnpackDialog::kFolder));
                      EXPECT_TRUE(user::SetText(d, CUnpackDialog::kFolder, W(folder).Text()));
                      EXPECT_TRUE(user::Click(d, IDOK));
                  }});
    ASSERT_EQ(unpack.UnPack(W(archive)), 1);
    MyString extracted;
    ASSERT_EQ(unpack.GetModelFileName(extracted), 1);
    EXPECT_EQ(U(extracted), folder + "/pendulum.vmx");
    EXPECT_EQ(ReadFileBytes(folder + "/pendulum.vmx"), "<Model name=\"pendulum\"/>\n");
    EXPECT_EQ(ReadFileBytes(folder + "/data/table.csv"), "t,x\n0,1\n");

    // A second unpacking asks before each existing file: Yes To All answers
    // the rest, also in a later unpacking by the same object.
    driver.Dialog(L"Veltra Unpack", {[&](HWND d) {
                      EXPECT_TRUE(user::SetText(d, CUnpackDialog::kFolder, W(folder).Text()));
                      EXPECT_TRUE(user::Click(d, IDOK));
                  }})
        .Dialog(L"Veltra Question", {[](HWND d) { EXPECT_TRUE(user::Click(d, CYesNoToAllDialog::kYesToAll)); }})
        .Dialog(L"Veltra Unpack", {[&](HWND d) {
                    EXPECT_TRUE(user::SetText(d, CUnpackDialog::kFolder, W(folder).Text()));
                    EXPECT_TRUE(user::Click(d, IDOK));
                }});
    ASSERT_EQ(unpack.UnPack(W(archive)), 1);
    EXPECT_EQ(unpack.GetOverwriteAnswer(), SimZipInterface::kAnswerYesToAll);
    ASSERT_EQ(unpack.UnPack(W(archive)), 1);
    EXPECT_TRUE(driver.Finished());

    // Cancel in the question fails the unpacking.
    SimZipInterface cautious(model);
    driver.Dialog(L"Veltra Unpack", {[&](HWND d) {
                      EXPECT_TRUE(user::SetText(d, CUnpackDialog::kFolder, W(folder).Text()));
                      EXPECT_TRUE(user::Click(d, IDOK));
                  }})
        .Dialog(L"Veltra Question", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
    EXPECT_EQ(cautious.UnPack(W(archive)), 0);
    EXPECT_TRUE(driver.Finished());
}

TEST_F(Packing, UnpackingAtRecordedPathsAsksBeforeWritingOutsideTheArchivesFolder) {
    // An archive without description whose names leave its folder.
    temp.write("box/placeholder.txt", "");
    std::string archive = temp.file("box/hostile.vmz");
    ASSERT_EQ(RunPython("import sys,zipfile\n"
                        "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                        "z.writestr('sub/model.vmx',b'<Model/>')\n"
                        "z.writestr('sub/../../evil.txt',b'evil')\n"
                        "z.close()\n",
                        archive)
                  .status,
              0);
    SimZipInterface zip(model);
    driver.Dialog(L"Veltra Unpack", {[](HWND d) {
                      EXPECT_TRUE(user::Click(d, CUnpackDialog::kFullPath));
                      EXPECT_FALSE(user::IsEnabled(d, CUnpackDialog::kFolder));
                      EXPECT_TRUE(user::Click(d, IDOK));
                  }})
        .MessageBox(IDNO);
    EXPECT_EQ(zip.UnPack(W(archive)), 0);
    EXPECT_FALSE(Exists(temp.file("evil.txt")));
    EXPECT_FALSE(Exists(temp.file("box/sub/model.vmx")));
    std::vector<platform::UiEvent> events = driver.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.back().text.find(L"evil.txt"), std::wstring::npos);
    EXPECT_EQ(events.back().text.find(L"model.vmx"), std::wstring::npos);

    // With the names inside its folder nothing is asked.
    std::string tidy = temp.file("box/tidy.vmz");
    ASSERT_EQ(RunPython("import sys,zipfile\n"
                        "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                        "z.writestr('sub/model.vmx',b'<Model/>')\n"
                        "z.close()\n",
                        tidy)
                  .status,
              0);
    driver.Dialog(L"Veltra Unpack", {[](HWND d) {
        EXPECT_TRUE(user::Click(d, CUnpackDialog::kFullPath));
        EXPECT_TRUE(user::Click(d, IDOK));
    }});
    EXPECT_EQ(zip.UnPack(W(tidy)), 1);
    EXPECT_EQ(ReadFileBytes(temp.file("box/sub/model.vmx")), "<Model/>");
    MyString extracted;
    ASSERT_EQ(zip.GetModelFileName(extracted), 1);
    EXPECT_EQ(U(extracted), temp.file("box/sub/model.vmx"));
    EXPECT_TRUE(driver.Finished());
}

// A packed file whose name holds an equals sign ("run=2.csv" in a folder
// "set=a") is described in ReadMe.txt as written and unpacks under its name,
// into a folder and at its recorded path: the line was split at the first
// equals sign, inside the quoted name, so the archive named an entry it does
// not hold and unpacked nothing.
TEST_F(Packing, NamesWithAnEqualsSignUnpackUnderTheirNames) {
    const std::string odd = temp.write("work/set=a/run=2.csv", "t,x\n0,2\n");
    SimZipInterface zip(model);
    ASSERT_EQ(zip.CollectInformation(), 1);
    zip.AddFileNameCombination(W("set=a/run=2.csv"), W(odd));
    const std::string archive = temp.file("work/odd.vmz");
    driver.Dialog(L"Veltra Pack", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    ASSERT_EQ(zip.Pack(W(archive)), 1);
    EXPECT_NE(RunPython("import sys,zipfile\nprint(zipfile.ZipFile(sys.argv[1]).read('ReadMe.txt').decode())\n", archive)
                  .output.find("\"set=a/run=2.csv\"=\"" + odd + "\"\r\n"),
              std::string::npos);

    const std::string folder = temp.file("unpacked");
    SimZipInterface unpack(model);
    driver.Dialog(L"Veltra Unpack", {[&](HWND d) {
                      EXPECT_TRUE(user::SetText(d, CUnpackDialog::kFolder, W(folder).Text()));
                      EXPECT_TRUE(user::Click(d, IDOK));
                  }});
    ASSERT_EQ(unpack.UnPack(W(archive)), 1) << U(unpack.LastErrorText());
    EXPECT_EQ(ReadFileBytes(folder + "/set=a/run=2.csv"), "t,x\n0,2\n");
    EXPECT_EQ(ReadFileBytes(folder + "/pendulum.vmx"), "<Model name=\"pendulum\"/>\n");
    ASSERT_EQ(unpack.GetPackList().GetCount(), 2);
    EXPECT_EQ(U(unpack.GetPackList()[1]->name), "set=a/run=2.csv");
    EXPECT_EQ(U(unpack.GetPackList()[1]->realFileName), odd);

    // At the recorded paths (inside the archive's folder: no question).
    ASSERT_EQ(std::remove(odd.c_str()), 0);
    SimZipInterface back(model);
    driver.Dialog(L"Veltra Unpack", {[&](HWND d) {
                      EXPECT_TRUE(user::Click(d, CUnpackDialog::kFullPath));
                      EXPECT_TRUE(user::Click(d, IDOK));
                  }})
        .Dialog(L"Veltra Question", {[](HWND d) { EXPECT_TRUE(user::Click(d, CYesNoToAllDialog::kYesToAll)); }});
    ASSERT_EQ(back.UnPack(W(archive)), 1) << U(back.LastErrorText());
    EXPECT_EQ(ReadFileBytes(odd), "t,x\n0,2\n");
    EXPECT_TRUE(driver.Finished());
}

TEST_F(Packing, CancelledDialogsAndUntickedRows) {
    SimZipInterface zip(model);
    ASSERT_EQ(zip.CollectInformation(), 1);
    zip.AddFileNameCombination(W("data/table.csv"), W(dataFile));
    std::string archive = temp.file("p.vmz");
    driver.Dialog(L"Veltra Pack", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
    EXPECT_EQ(zip.Pack(W(archive)), 0);
    EXPECT_FALSE(Exists(archive));
    // Unticked: neither in the archive nor in the description.
    driver.Dialog(L"Veltra Pack", {[](HWND d) {
        int row = RowOf(d, L"table.csv");
        ASSERT_GE(row, 0);
        EXPECT_TRUE(user::ToggleListCheck(d, CPackDialog::kFileList, row));
        EXPECT_TRUE(user::Click(d, IDOK));
    }});
    ASSERT_EQ(zip.Pack(W(archive)), 1);
    ToolResult listed = RunPython("import sys,zipfile\n"
                                  "z=zipfile.ZipFile(sys.argv[1])\n"
                                  "print(len(z.namelist()), 'table' in z.read('ReadMe.txt').decode())\n",
                                  archive);
    EXPECT_EQ(listed.output, "2 False\n");
    // Without a model nothing is packed or unpacked.
    SimZipInterface alone;
    EXPECT_EQ(alone.Pack(W(archive)), 0);
    EXPECT_EQ(alone.UnPack(W(archive)), 0);
    EXPECT_EQ(alone.CollectInformation(), 0);
    EXPECT_TRUE(driver.Finished());
}

namespace {

// Makes the hostile archives of the listing table with Python's zipfile:
// "bomb" a description that inflates to 200 MB (about 300 KB packed), "liar"
// a 4 MB description whose records declare 1000 bytes, "huge" a model file
// whose records declare 3 GiB.
const char kHostileArchives[] = R"(
import struct, sys, zipfile
kind, path = sys.argv[1], sys.argv[2]
def declare(path, name, size):
    data = bytearray(open(path, 'rb').read())
    for signature, offset in ((b'PK\x03\x04', 22), (b'PK\x01\x02', 24)):
        at = data.find(signature)
        while at >= 0:
            start = at + (30 if signature == b'PK\x03\x04' else 46)
            if data[start:start + len(name)] == name.encode():
                struct.pack_into('<I', data, at + offset, size)
            at = data.find(signature, at + 4)
    open(path, 'wb').write(bytes(data))
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    z.writestr('model.vmx', '<Model/>')
    if kind == 'bomb':
        with z.open('ReadMe.txt', 'w') as f:
            f.write(b'[Packed Files]\r\n')
            line = b'a\r\n' * (1 << 19)
            for i in range(200 * 1024 * 1024 // len(line)): f.write(line)
    elif kind == 'liar':
        z.writestr('ReadMe.txt', b'[Packed Files]\r\n' + b'a\r\n' * (4 << 18))
if kind == 'liar': declare(path, 'ReadMe.txt', 1000)
if kind == 'huge': declare(path, 'model.vmx', 3 << 30)
print(__import__('os').path.getsize(path))
)";

// The names in a folder.
int EntriesIn(const std::string& folder) {
    int count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") ++count;
        closedir(dir);
    }
    return count;
}

}  // namespace

// Each hostile archive is refused with a reason, in a small multiple of its
// own size, and leaves nothing in the temporary folder; the child's peak
// memory is the kernel's account of it.
TEST(PackedArchiveLimits, HostileArchivesAreRefusedWithinTheirLimits) {
    const struct {
        const char* kind;
        bool list;                 // listed, else the model file extracted
        const char* reasonPart;    // a part of the reason given
    } cases[] = {
        {"bomb", true, "ReadMe.txt"},
        {"liar", true, "ReadMe.txt"},
        {"huge", false, "3221225472 bytes"},
    };
    const long kPeakGrowthLimitKiB = 64 * 1024;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDir temp;
        std::string archive = temp.file(std::string(c.kind) + ".vmz");
        ToolResult made = RunPython(kHostileArchives, c.kind, archive);
        ASSERT_EQ(made.status, 0) << made.output;
        ASSERT_LT(std::atol(made.output.c_str()), 400 * 1024) << made.output;
        std::string temporary = temp.file("tmp");
        ASSERT_EQ(mkdir(temporary.c_str(), 0700), 0);
        std::string reasonFile = temp.file("reason.txt");
        std::string target = temp.file("out/model.vmx");

        testing_support::ChildPeak run = testing_support::RunInChild([&] {
            setenv("TMPDIR", temporary.c_str(), 1);
            SimZipInterface zip;
            zip.SetZipFileName(W(archive));
            int result;
            if (c.list) {
                MyArray<MyString*> names;
                result = zip.GetContentsOfFile(names);
                ZipInterface::CleanStringArray(names);
            } else {
                result = zip.ExtractFile(W("model.vmx"), W(target));
            }
            if (std::FILE* out = std::fopen(reasonFile.c_str(), "wb")) {
                std::string reason = U(zip.LastErrorText());
                std::fwrite(reason.data(), 1, reason.size(), out);
                std::fclose(out);
            }
            return result == 0 ? 0 : 1;
        });
        EXPECT_EQ(run.status, 0) << "the archive was not refused";
        EXPECT_LT(run.GrowthKiB(), kPeakGrowthLimitKiB) << run.peakKiB << " KiB at the peak";
        RecordProperty(std::string(c.kind) + "_growth_KiB", std::to_string(run.GrowthKiB()));
        std::string reason = ReadFileBytes(reasonFile);
        EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << reason;
        EXPECT_EQ(EntriesIn(temporary), 0) << "a temporary file was left";
        EXPECT_FALSE(Exists(target));
        EXPECT_EQ(EntriesIn(temp.file("out")), 0);
    }
}

// Unpacking an archive whose description is refused shows the reason and
// writes nothing.
TEST_F(Packing, ARefusedDescriptionIsShownAndUnpacksNothing) {
    std::string archive = temp.file("bomb.vmz");
    ToolResult made = RunPython(kHostileArchives, "liar", archive);
    ASSERT_EQ(made.status, 0) << made.output;
    std::string out = temp.file("unpacked");
    driver.Dialog(L"Veltra Unpack", {[&](HWND d) {
                      EXPECT_TRUE(user::SetText(d, CUnpackDialog::kFolder, W(out).Text()));
                      EXPECT_TRUE(user::Click(d, IDOK));
                  }})
        .MessageBox(IDOK);
    SimZipInterface zip(model);
    EXPECT_EQ(zip.UnPack(W(archive)), 0);
    std::wstring shown;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) shown = event.text;
    EXPECT_NE(shown.find(L"ReadMe.txt"), std::wstring::npos) << U(MyString(shown.c_str()));
    EXPECT_EQ(EntriesIn(out), 0);
    EXPECT_TRUE(driver.Finished());
}

// Unpacking an archive cut short (a download that stopped) shows why and
// writes nothing.
TEST_F(Packing, ADamagedArchiveIsShownAndUnpacksNothing) {
    std::string whole = temp.file("whole.vmz");
    ASSERT_EQ(RunPython("import sys,zipfile\n"
                        "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                        "z.writestr('pendulum.vmx',b'<Model/>'*100)\n"
                        "z.close()\n",
                        whole)
                  .status,
              0);
    const std::string bytes = ReadFileBytes(whole);
    std::string archive = temp.write("cut.vmz", bytes.substr(0, bytes.size() / 2));
    std::string out = temp.file("unpacked");
    driver.Dialog(L"Veltra Unpack", {[&](HWND d) {
                      EXPECT_TRUE(user::SetText(d, CUnpackDialog::kFolder, W(out).Text()));
                      EXPECT_TRUE(user::Click(d, IDOK));
                  }})
        .MessageBox(IDOK);
    SimZipInterface zip(model);
    EXPECT_EQ(zip.UnPack(W(archive)), 0);
    std::wstring shown;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) shown = event.text;
    EXPECT_NE(shown.find(L"cut.vmz"), std::wstring::npos) << U(MyString(shown.c_str()));
    EXPECT_NE(shown.find(L"damaged"), std::wstring::npos) << U(MyString(shown.c_str()));
    EXPECT_EQ(EntriesIn(out), 0);
    EXPECT_TRUE(driver.Finished());
}
