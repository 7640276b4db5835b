// The zip class against Debian's zip, unzip and Python's zipfile as the other
// side: archives written here test clean and read back there, archives
// written there extract here, hostile entry names write nothing outside the
// chosen folder.
#include "experiments/ZipInterface.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "ArchiveTools.h"
#include "platform/files.h"
#include "testing/FileSizeLimit.h"
#include "testing/TempDir.h"

using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

MyString W(const std::string& utf8) { return MyString(utf8.c_str(), 1); }

struct Names {
    MyArray<MyString*> list;
    Names(std::initializer_list<std::string> items) {
        for (const std::string& s : items) list.Add(new MyString(W(s)));
    }
    Names() = default;
    ~Names() { list.DeleteAll(); }
    std::string Joined() const {
        std::string out;
        for (int i = 0; i < list.GetCount(); ++i) out += std::string(MyString(*list[i]).ToUtf8()) + "|";
        return out;
    }
};

bool Exists(const std::string& path) {
    struct stat s {};
    return lstat(path.c_str(), &s) == 0;
}

time_t ModifiedTime(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 ? s.st_mtime : 0;
}

void SetModifiedTime(const std::string& path, time_t when) {
    struct timespec times[2] = {{when, 0}, {when, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The ways of writing an archive over the one at the zip file name, each
// with one source file.
struct ArchiveWrite {
    const char* what;
    int (*write)(ZipInterface& zip, const MyString& source);
};

const ArchiveWrite kArchiveWrites[] = {
    {"AddToFile on a closed archive",
     [](ZipInterface& zip, const MyString& s) { return zip.AddToFile(s, W("a.txt"), MyString()); }},
    {"AddAllFiles",
     [](ZipInterface& zip, const MyString& s) {
         MyArray<MyString*> sources, names;
         MyString name(W("a.txt"));
         MyString from(s);
         sources.Add(&from);
         names.Add(&name);
         return zip.AddAllFiles(sources, names);
     }},
    {"AppendOrReplace", [](ZipInterface& zip, const MyString& s) { return zip.AppendOrReplace(s, W("b.txt"), MyString()); }},
};

}  // namespace

TEST(ZipInterface, ArchivesWrittenHereTestCleanAndReadBackElsewhere) {
    TempDir temp;
    std::string a = temp.write("a.txt", "first file\n");
    std::string b = temp.write("b.dat", std::string(100000, 'x') + "end");
    std::string c = temp.write("c.txt", "umlauts");
    SetModifiedTime(a, 1262347384);  // 2010-01-01, a time of its own
    std::string archive = temp.file("pack.vmz");

    ZipInterface zip;
    zip.SetZipFileName(W(archive));
    zip.SetGlobalComment(W("the comment"));
    Names sources{a, b, c};
    Names entries{"a.txt", "sub\\b.dat", "gr\xc3\xbc\xc3\x9f" "e.txt"};
    ASSERT_EQ(zip.AddAllFiles(sources.list, entries.list), 1);
    EXPECT_EQ(zip.IsOpen(), 0);

    EXPECT_EQ(RunTool("unzip -tq '" + archive + "'").status, 0);
    ToolResult listed = RunPython(
        "import sys,zipfile\n"
        "z=zipfile.ZipFile(sys.argv[1])\n"
        "print(z.comment.decode())\n"
        "for i in z.infolist(): print(i.filename, len(z.read(i)), i.flag_bits & 0x800)\n",
        archive);
    EXPECT_EQ(listed.output,
              "the comment\na.txt 11 2048\nsub/b.dat 100003 2048\ngr\xc3\xbc\xc3\x9f" "e.txt 7 2048\n");

    Names contents;
    ASSERT_EQ(zip.GetContentsOfFile(contents.list), 1);
    EXPECT_EQ(contents.Joined(), "a.txt|sub/b.dat|gr\xc3\xbc\xc3\x9f" "e.txt|");
    // The list is appended to, never emptied first.
    ASSERT_EQ(zip.GetContentsOfFile(contents.list), 1);
    EXPECT_EQ(contents.list.GetCount(), 6);

    std::string out = temp.file("out");
    Names three{"a.txt", "sub/b.dat", "gr\xc3\xbc\xc3\x9f" "e.txt"};
    ASSERT_EQ(zip.ExtractAllFilesToPath(three.list, W(out), 1), 1);
    EXPECT_EQ(ReadFileBytes(out + "/a.txt"), "first file\n");
    EXPECT_EQ(ReadFileBytes(out + "/sub/b.dat"), ReadFileBytes(b));
    EXPECT_EQ(ReadFileBytes(out + "/gr\xc3\xbc\xc3\x9f" "e.txt"), "umlauts");
    // The entry's time (kept to the two seconds of its stored form).
    EXPECT_LE(std::labs(long(ModifiedTime(out + "/a.txt") - 1262347384)), 2);

    // Without the entry path every file lands in the folder itself.
    std::string flat = temp.file("flat");
    ASSERT_EQ(zip.ExtractAllFilesToPath(three.list, W(flat), 0), 1);
    EXPECT_EQ(ReadFileBytes(flat + "/b.dat"), ReadFileBytes(b));
}

TEST(ZipInterface, ArchivesWrittenByZipExtractHere) {
    TempDir temp;
    temp.write("src/model.vmx", "<Model/>");
    temp.write("src/data/r\xc3\xa9sum\xc3\xa9.csv", "1,2\n");
    std::string archive = temp.file("made.zip");
    ASSERT_EQ(RunTool("cd '" + temp.file("src") + "' && LC_ALL=C.UTF-8 zip -qr '" + archive + "' .").status, 0);

    ZipInterface zip;
    zip.SetZipFileName(W(archive));
    Names contents;
    ASSERT_EQ(zip.GetContentsOfFile(contents.list), 1);
    std::string joined = contents.Joined();
    EXPECT_NE(joined.find("data/r\xc3\xa9sum\xc3\xa9.csv|"), std::string::npos) << joined;
    std::string out = temp.file("out");
    ASSERT_EQ(zip.ExtractAllFilesToPath(contents.list, W(out), 1), 1);
    EXPECT_EQ(ReadFileBytes(out + "/model.vmx"), "<Model/>");
    EXPECT_EQ(ReadFileBytes(out + "/data/r\xc3\xa9sum\xc3\xa9.csv"), "1,2\n");
    // Entries are found without regard to letter case.
    EXPECT_EQ(zip.LocateFile(W("MODEL.VMX")), 1);
    EXPECT_EQ(zip.IsOpenForReading(), 1);
    EXPECT_EQ(zip.LocateFile(W("missing.vmx")), 0);
    zip.CloseZipFile();
}

// Entries whose names differ only in letter case: each exact name finds its
// own entry, and a name that matches several only without case finds none.
TEST(ZipInterface, ExactNamesWinAndACaseClashIsRefused) {
    TempDir temp;
    std::string archive = temp.file("clash.vmz");
    ASSERT_EQ(RunPython("import sys,zipfile\n"
                        "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                        "z.writestr('Model.vmx',b'upper')\n"
                        "z.writestr('model.vmx',b'lower')\n"
                        "z.writestr('Data.csv',b'1,2')\n"
                        "z.close()\n",
                        archive)
                  .status,
              0);
    ZipInterface zip;
    zip.SetZipFileName(W(archive));
    std::string out = temp.file("out");
    Names both{"Model.vmx", "model.vmx"};
    ASSERT_EQ(zip.ExtractAllFilesToPath(both.list, W(out), 1), 1);
    EXPECT_EQ(ReadFileBytes(out + "/Model.vmx"), "upper");
    EXPECT_EQ(ReadFileBytes(out + "/model.vmx"), "lower");

    const struct {
        const char* name;
        int found;
        const char* content;  // what the entry holds when found
    } cases[] = {{"Model.vmx", 1, "upper"}, {"model.vmx", 1, "lower"}, {"MODEL.VMX", 0, nullptr},
                 {"data.CSV", 1, "1,2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string target = temp.file(std::string("one/") + c.name);
        EXPECT_EQ(zip.ExtractFile(W(c.name), W(target)), c.found);
        if (c.found) {
            EXPECT_EQ(ReadFileBytes(target), c.content);
            EXPECT_TRUE(zip.LastErrorText().IsEmpty());
        } else {
            EXPECT_FALSE(Exists(target));
            std::string reason = MyString(zip.LastErrorText()).ToUtf8();
            EXPECT_NE(reason.find("letter case"), std::string::npos) << reason;
        }
    }
    EXPECT_EQ(zip.LocateFile(W("MODEL.vmx")), 0);
    zip.CloseZipFile();
}

// Entry names that would leave the chosen folder.
TEST(ZipInterface, HostileEntryNamesWriteNothingOutsideTheFolder) {
    struct Case {
        const char* entry;
        int extracted;         // ExtractFileToPath with the entry path
        const char* landsAt;   // below the folder, when extracted
    };
    TempDir temp;
    const std::string absolute = temp.file("outside/abs.txt");
    const Case cases[] = {
        {"../evil", 0, nullptr},
        {"a\\..\\..\\x", 0, nullptr},
        {"a/../../y", 0, nullptr},
        {"..", 0, nullptr},
        {absolute.c_str(), 1, "abs.txt"},  // an absolute name keeps only its file name
        {"C:\\windows\\w.ini", 1, "w.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        TempDir run;
        std::string archive = run.file("hostile.zip");
        ASSERT_EQ(RunPython("import sys,zipfile\n"
                            "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                            "i=zipfile.ZipInfo('placeholder')\n"
                            "i.filename=sys.argv[2]\n"
                            "z.writestr(i,b'payload')\n"
                            "z.writestr('good.txt',b'good')\n"
                            "z.close()\n",
                            archive, c.entry)
                      .status,
                  0);
        std::string folder = run.file("deep/inside");
        ZipInterface zip;
        zip.SetZipFileName(W(archive));
        MyString name = W(c.entry);
        EXPECT_EQ(zip.ExtractFileToPath(name, W(folder), 1), c.extracted);
        // A list holding such a name is refused before anything is written.
        Names list{"good.txt", c.entry};
        EXPECT_EQ(zip.ExtractAllFilesToPath(list.list, W(run.file("list")), 1), c.extracted);
        if (!c.extracted) {
            EXPECT_FALSE(Exists(run.file("list/good.txt")));
            // The reason names the entry.
            const std::string reason = MyString(zip.LastErrorText()).ToUtf8();
            EXPECT_NE(reason.find(std::string("\"") + c.entry + "\" would leave the folder"), std::string::npos)
                << reason;
        }
        if (c.landsAt) {
            EXPECT_EQ(ReadFileBytes(folder + "/" + c.landsAt), "payload");
        }
        EXPECT_FALSE(Exists(run.file("deep/evil")));
        EXPECT_FALSE(Exists(run.file("evil")));
        EXPECT_FALSE(Exists(run.file("x")));
        EXPECT_FALSE(Exists(run.file("y")));
        EXPECT_FALSE(Exists(absolute));
    }
}

TEST(ZipInterface, FailuresAreReportedAndLeaveFilesWhole) {
    TempDir temp;
    std::string a = temp.write("a.txt", "alpha");
    std::string archive = temp.file("x.zip");
    ZipInterface zip;
    zip.SetZipFileName(W(archive));
    // A missing source adds nothing and writes no archive.
    EXPECT_EQ(zip.AddToFile(W(temp.file("missing.txt")), W("m.txt"), MyString()), 0);
    EXPECT_FALSE(Exists(archive));
    // Lists of different length.
    Names one{a}, two{"a.txt", "b.txt"};
    EXPECT_EQ(zip.AddAllFiles(one.list, two.list), 0);
    EXPECT_EQ(zip.IsOpen(), 0);

    // A single AddToFile on a closed object makes an archive of that entry.
    ASSERT_EQ(zip.AddToFile(W(a), W("a.txt"), W("entry comment")), 1);
    ASSERT_EQ(zip.AddToFile(W(a), W("b.txt"), MyString()), 1);
    Names contents;
    ASSERT_EQ(zip.GetContentsOfFile(contents.list), 1);
    EXPECT_EQ(contents.Joined(), "b.txt|");

    // A missing entry is a failure and writes nothing.
    EXPECT_EQ(zip.ExtractFile(W("nothing.txt"), W(temp.file("n.txt"))), 0);
    EXPECT_FALSE(Exists(temp.file("n.txt")));

    // A damaged entry (its checksum no longer matches) leaves the old target whole.
    std::string stored = temp.file("stored.zip");
    ASSERT_EQ(RunPython("import sys,zipfile\n"
                        "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_STORED)\n"
                        "z.writestr('s.txt',b'stored bytes')\n"
                        "z.close()\n",
                        stored)
                  .status,
              0);
    std::string damaged = ReadFileBytes(stored);
    size_t data = damaged.find("stored bytes");
    ASSERT_NE(data, std::string::npos);
    damaged[data] = 'S';
    temp.write("damaged.zip", damaged);
    std::string target = temp.write("target.txt", "old contents");
    ZipInterface broken;
    broken.SetZipFileName(W(temp.file("damaged.zip")));
    EXPECT_EQ(broken.ExtractFile(W("s.txt"), W(target)), 0);
    EXPECT_EQ(ReadFileBytes(target), "old contents");

    // Not an archive at all.
    temp.write("text.zip", "this is not a zip archive, only text");
    ZipInterface notZip;
    notZip.SetZipFileName(W(temp.file("text.zip")));
    Names none;
    EXPECT_EQ(notZip.GetContentsOfFile(none.list), 0);
    EXPECT_EQ(notZip.OpenZipFile(1), 0);
}

TEST(ZipInterface, AppendOrReplaceKeepsTheOtherEntries) {
    TempDir temp;
    std::string archive = temp.file("r.zip");
    ASSERT_EQ(RunPython("import sys,zipfile\n"
                        "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                        "z.writestr(zipfile.ZipInfo('keep.txt',(2001,2,3,4,5,6)),b'kept',zipfile.ZIP_STORED)\n"
                        "z.writestr(zipfile.ZipInfo('swap.txt',(2002,1,1,0,0,0)),b'old',zipfile.ZIP_DEFLATED)\n"
                        "z.writestr(zipfile.ZipInfo('Swap.TXT',(2002,1,1,0,0,0)),b'other case',zipfile.ZIP_DEFLATED)\n"
                        "z.close()\n",
                        archive)
                  .status,
              0);
    std::string fresh = temp.write("fresh.txt", "new");
    ZipInterface zip;
    zip.SetZipFileName(W(archive));
    ASSERT_EQ(zip.AppendOrReplace(W(fresh), W("swap.txt"), W("replaced")), 1);
    ToolResult listed = RunPython(
        "import sys,zipfile\n"
        "z=zipfile.ZipFile(sys.argv[1])\n"
        "for i in z.infolist(): print(i.filename, i.date_time, i.compress_type, z.read(i).decode(), i.comment.decode())\n",
        archive);
    EXPECT_EQ(listed.output.substr(0, listed.output.find('\n') + 1), "keep.txt (2001, 2, 3, 4, 5, 6) 0 kept \n");
    EXPECT_NE(listed.output.find("Swap.TXT (2002, 1, 1, 0, 0, 0) 8 other case \n"), std::string::npos);
    EXPECT_NE(listed.output.find("swap.txt"), std::string::npos);
    EXPECT_EQ(listed.output.find("old"), std::string::npos);
    // The new entry comes last.
    EXPECT_NE(listed.output.rfind(" new replaced\n"), std::string::npos);
    EXPECT_EQ(listed.output.size(), listed.output.rfind(" new replaced\n") + 14);

    // A missing source fails and leaves the archive as it was.
    std::string before = ReadFileBytes(archive);
    EXPECT_EQ(zip.AppendOrReplace(W(temp.file("missing")), W("keep.txt"), MyString()), 0);
    EXPECT_EQ(ReadFileBytes(archive), before);

    // Several at once.
    std::string other = temp.write("other.txt", "other");
    Names sources{fresh, other}, names{"keep.txt", "added.txt"};
    ASSERT_EQ(zip.AppendOrReplaceAllFiles(sources.list, names.list), 1);
    Names contents;
    ASSERT_EQ(zip.GetContentsOfFile(contents.list), 1);
    EXPECT_EQ(contents.Joined(), "Swap.TXT|swap.txt|keep.txt|added.txt|");
    EXPECT_EQ(RunTool("unzip -tq '" + archive + "'").status, 0);
}

// A disk that fills while an archive is written (a file-size limit, whose
// failure shows only when the buffered bytes go out at the close): every way
// of writing an archive answers 0, the archive that was there stays whole and
// no temporary file stays beside it.
TEST(ZipInterface, AWriteCutShortIsReportedAndKeepsTheOldArchive) {
    TempDir temp;
    const std::string source = temp.write("a.txt", "alpha");
    const std::string archive = temp.file("x.zip");
    for (const ArchiveWrite& c : kArchiveWrites) {
        SCOPED_TRACE(c.what);
        std::remove(archive.c_str());
        {
            ZipInterface first;
            first.SetZipFileName(W(archive));
            ASSERT_EQ(first.AddToFile(W(source), W("old.txt"), MyString()), 1);
        }
        const std::string old = ReadFileBytes(archive);
        ASSERT_GT(old.size(), 40u);
        ZipInterface zip;
        zip.SetZipFileName(W(archive));
        int written = -1;
        {
            testing_support::FileSizeLimit limit(old.size() - 10);
            ASSERT_TRUE(limit.ok());
            written = c.write(zip, W(source));
        }
        EXPECT_EQ(written, 0);
        EXPECT_EQ(ReadFileBytes(archive), old);
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(temp.path())) left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"a.txt", "x.zip"}));
    }
}

// An archive is written to "<archive>.tmp-XXXXXX" beside it, and what a
// writer killed mid-write left there (an hour old, held by nobody) is
// cleared by the next write of the archive; another archive's stays.
TEST(ZipInterface, AWriteClearsWhatAKilledWriteOfTheArchiveLeft) {
    TempDir temp;
    const std::string source = temp.write("a.txt", "alpha");
    const std::string archive = temp.file("x.zip");
    const long long old = static_cast<long long>(std::time(nullptr)) - 2 * 3600;
    for (const ArchiveWrite& c : kArchiveWrites) {
        SCOPED_TRACE(c.what);
        const std::string left = temp.write("x.zip.tmp-Ab12Cd", "half an archive");
        const std::string others = temp.write("y.zip.tmp-Ab12Cd", "another's");
        platform::SetFileModified(left, old);
        platform::SetFileModified(others, old);
        ZipInterface zip;
        zip.SetZipFileName(W(archive));
        ASSERT_EQ(c.write(zip, W(source)), 1);
        EXPECT_FALSE(std::filesystem::exists(left));
        EXPECT_TRUE(std::filesystem::exists(others));
        std::remove(others.c_str());
    }
    ZipInterface open;
    open.SetZipFileName(W(archive));
    ASSERT_EQ(open.OpenZipFile(0), 1);
    std::vector<std::string> beside;
    for (const auto& e : std::filesystem::directory_iterator(temp.path()))
        if (e.path().filename().string().rfind("x.zip.tmp-", 0) == 0) beside.push_back(e.path().filename().string());
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(beside[0].size(), std::string("x.zip.tmp-Ab12Cd").size());
    EXPECT_EQ(open.CloseZipFile(), 1);
}

// An archive written in place of another keeps that one's mode, as every
// file written over another does: a private archive stays private. A new
// archive gets the mode of any new file.
TEST(ZipInterface, AnArchiveWrittenOverAnotherKeepsItsMode) {
    TempDir temp;
    const std::string source = temp.write("a.txt", "alpha");
    const std::string archive = temp.file("x.zip");
    for (const ArchiveWrite& c : kArchiveWrites) {
        SCOPED_TRACE(c.what);
        std::remove(archive.c_str());
        {
            ZipInterface first;
            first.SetZipFileName(W(archive));
            ASSERT_EQ(first.AddToFile(W(source), W("old.txt"), MyString()), 1);
        }
        struct stat st {};
        ASSERT_EQ(stat(archive.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, platform::NewFileMode());
        ASSERT_EQ(chmod(archive.c_str(), 0600), 0);
        ZipInterface zip;
        zip.SetZipFileName(W(archive));
        ASSERT_EQ(c.write(zip, W(source)), 1);
        ASSERT_EQ(stat(archive.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

// Entries the reader cannot turn back into their bytes: another method than
// stored or deflated (Python's bzip2 and lzma), an encrypted entry (zip -e),
// a deflated stream that ends before its declared size. Each is refused with
// its reason, the file at the target stays as it was, and rewriting the
// archive keeps it byte for byte.
TEST(ZipInterface, EntriesThatCannotBeReadBackAreRefusedWithTheirReason) {
    const struct {
        const char* kind;
        const char* reason;  // a part of the reason given
    } cases[] = {
        {"bzip2", "method (12)"},
        {"lzma", "method (14)"},
        {"encrypted", "encrypted"},
        {"short", "fewer bytes than it declares"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDir temp;
        const std::string archive = temp.file("a.zip");
        const std::string content = temp.write("m.vmx", std::string(4000, 'm') + "end");
        ToolResult made;
        if (std::string(c.kind) == "encrypted") {
            made = RunTool("cd '" + temp.path() + "' && zip -q -P secret a.zip m.vmx");
        } else {
            made = RunPython("import sys,zipfile,struct\n"
                             "k,p,src=sys.argv[1:4]\n"
                             "data=open(src,'rb').read()\n"
                             "method={'bzip2':zipfile.ZIP_BZIP2,'lzma':zipfile.ZIP_LZMA}.get(k,zipfile.ZIP_DEFLATED)\n"
                             "z=zipfile.ZipFile(p,'w',method)\n"
                             "z.writestr('m.vmx',data)\n"
                             "z.close()\n"
                             "if k=='short':\n"
                             "  b=bytearray(open(p,'rb').read())\n"
                             "  for at,off in ((0,22),(b.rfind(b'PK\\x01\\x02'),24)):\n"
                             "    b[at+off:at+off+4]=struct.pack('<I',len(data)+100)\n"
                             "  open(p,'wb').write(b)\n",
                             c.kind, archive, content);
        }
        ASSERT_EQ(made.status, 0) << made.output;
        const std::string target = temp.write("out/m.vmx", "old contents");
        ZipInterface zip;
        zip.SetZipFileName(W(archive));
        EXPECT_EQ(zip.ExtractFile(W("m.vmx"), W(target)), 0);
        EXPECT_EQ(ReadFileBytes(target), "old contents");
        const std::string reason = MyString(zip.LastErrorText()).ToUtf8();
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_NE(reason.find("m.vmx"), std::string::npos) << reason;

        const std::string before = ReadFileBytes(archive);
        const std::string other = temp.write("other.txt", "other");
        EXPECT_EQ(zip.AppendOrReplace(W(other), W("other.txt"), MyString()), 0);
        EXPECT_EQ(ReadFileBytes(archive), before);
    }
}

// An archive that cannot be opened says why, naming the file.
TEST(ZipInterface, AnArchiveThatCannotBeOpenedSaysWhy) {
    TempDir temp;
    const std::string whole = temp.file("whole.zip");
    ASSERT_EQ(RunPython("import sys,zipfile\n"
                        "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                        "z.writestr('m.vmx',b'model '*1000)\n"
                        "z.close()\n",
                        whole)
                  .status,
              0);
    const std::string bytes = ReadFileBytes(whole);
    const struct {
        const char* name;
        std::string bytes;  // none: the file is missing
        const char* reason;
    } cases[] = {
        {"cut.zip", bytes.substr(0, bytes.size() - 10), "damaged or no zip archive"},
        {"half.zip", bytes.substr(0, bytes.size() / 2), "damaged or no zip archive"},
        {"text.zip", "this is not a zip archive, only text", "damaged or no zip archive"},
        {"missing.zip", std::string(), "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string archive = c.bytes.empty() ? temp.file(c.name) : temp.write(c.name, c.bytes);
        ZipInterface zip;
        zip.SetZipFileName(W(archive));
        Names contents;
        EXPECT_EQ(zip.GetContentsOfFile(contents.list), 0);
        std::string reason = MyString(zip.LastErrorText()).ToUtf8();
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_NE(reason.find(c.name), std::string::npos) << reason;
        EXPECT_EQ(zip.ExtractFile(W("m.vmx"), W(temp.file("out/m.vmx"))), 0);
        reason = MyString(zip.LastErrorText()).ToUtf8();
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

// Archives of a folder (zip -r, Python's zipfile of a tree) list each folder
// before its files; they unpack into a folder that does not exist yet.
TEST(ZipInterface, FolderEntriesUnpackIntoAFolderNotYetMade) {
    TempDir temp;
    temp.write("src/model/m.vmx", "<Model/>");
    temp.write("src/model/data/t.csv", "t,x\n0,1\n");
    const std::string archive = temp.file("tree.zip");
    ASSERT_EQ(RunTool("cd '" + temp.file("src") + "' && zip -qr '" + archive + "' model").status, 0);
    ZipInterface zip;
    zip.SetZipFileName(W(archive));
    Names contents;
    ASSERT_EQ(zip.GetContentsOfFile(contents.list), 1);
    ASSERT_EQ(contents.Joined().rfind("model/|", 0), 0u) << contents.Joined();
    const std::string out = temp.file("new/folder");
    ASSERT_EQ(zip.ExtractAllFilesToPath(contents.list, W(out), 1), 1) << MyString(zip.LastErrorText()).ToUtf8();
    EXPECT_EQ(ReadFileBytes(out + "/model/m.vmx"), "<Model/>");
    EXPECT_EQ(ReadFileBytes(out + "/model/data/t.csv"), "t,x\n0,1\n");
    EXPECT_TRUE(std::filesystem::is_directory(out + "/model/data"));
}

// Entry names with "." steps or an empty step, which Python's zipfile
// writes as given ("./c.txt", "a/./b.txt", "d//e.txt"), extract to the files
// Python's zipfile extracts them to; an entry whose folder cannot be made
// (a file of the archive stands there) is refused with its reason.
TEST(ZipInterface, NamesWithDotOrEmptyStepsExtractAsPythonExtractsThem) {
    TempDir temp;
    const std::string archive = temp.file("steps.zip");
    ASSERT_EQ(RunPython("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                        "z.writestr('./c.txt','lead')\nz.writestr('a/./b.txt','dot')\n"
                        "z.writestr('d//e.txt','double')\nz.close()\n"
                        "zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])\n",
                        archive, temp.file("python"))
                  .status,
              0);
    ZipInterface zip;
    zip.SetZipFileName(W(archive));
    Names contents;
    ASSERT_EQ(zip.GetContentsOfFile(contents.list), 1);
    const std::string out = temp.file("ours");
    ASSERT_EQ(zip.ExtractAllFilesToPath(contents.list, W(out), 1), 1) << MyString(zip.LastErrorText()).ToUtf8();
    for (const char* file : {"c.txt", "a/b.txt", "d/e.txt"}) {
        SCOPED_TRACE(file);
        const std::string python = ReadFileBytes(temp.file("python") + "/" + file);
        EXPECT_FALSE(python.empty());
        EXPECT_EQ(ReadFileBytes(out + "/" + file), python);
    }

    const std::string blocked = temp.file("blocked.zip");
    ASSERT_EQ(RunPython("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
                        "z.writestr('link','a file')\nz.writestr('link/after.txt','x')\nz.close()\n",
                        blocked)
                  .status,
              0);
    zip.SetZipFileName(W(blocked));
    Names listed;
    ASSERT_EQ(zip.GetContentsOfFile(listed.list), 1);
    const std::string folder = temp.file("blocked");
    EXPECT_EQ(zip.ExtractAllFilesToPath(listed.list, W(folder), 1), 0);
    EXPECT_EQ(MyString(zip.LastErrorText()).ToUtf8(),
              "The folder \"" + folder + "/link\" for the entry \"link/after.txt\" of the archive cannot be made.");
    EXPECT_EQ(ReadFileBytes(folder + "/link"), "a file");
}

// An archive without entries (Python's zipfile closed at once, with and
// without a comment), which the zip library cannot open, says so.
TEST(ZipInterface, AnArchiveWithoutEntriesSaysSo) {
    for (const char* comment : {"", "a comment"}) {
        SCOPED_TRACE(comment);
        TempDir temp;
        const std::string archive = temp.file("empty.zip");
        ASSERT_EQ(RunPython("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
                            "z.comment=sys.argv[2].encode()\nz.close()\n",
                            archive, comment)
                      .status,
                  0);
        ZipInterface zip;
        zip.SetZipFileName(W(archive));
        Names contents;
        EXPECT_EQ(zip.GetContentsOfFile(contents.list), 0);
        const std::string reason = MyString(zip.LastErrorText()).ToUtf8();
        EXPECT_NE(reason.find("empty.zip\" holds no files"), std::string::npos) << reason;
    }
}

// Entry names without the UTF-8 flag, in code page 437 as the format has
// them (Windows' own tool writes so), read as Python's zipfile reads them
// and extract under those names. (Unflagged names whose bytes are UTF-8, as
// zip on Unix writes them, stay UTF-8: ArchivesWrittenByZipExtractHere.)
TEST(ZipInterface, NamesNotFlaggedAsUtf8ReadAsPythonReadsThem) {
    TempDir temp;
    const std::string archive = temp.file("oem.zip");
    ToolResult made = RunPython(
        "import sys,zipfile\n"
        "p=sys.argv[1]\n"
        "names={'Mxller.csv':'M\\u00fcller.csv'.encode('cp437'),\n"
        "       'data/Xngstrxm.txt':'data/\\u00c5ngstr\\u00f6m.txt'.encode('cp437')}\n"
        "z=zipfile.ZipFile(p,'w',zipfile.ZIP_DEFLATED)\n"
        "for n in names: z.writestr(n,('content of '+n).encode())\n"
        "z.close()\n"
        "b=open(p,'rb').read()\n"
        "for n,raw in names.items():\n"
        "  assert len(raw)==len(n) and b.count(n.encode())==2\n"
        "  b=b.replace(n.encode(),raw)\n"
        "open(p,'wb').write(b)\n"
        "z=zipfile.ZipFile(p)\n"
        "print('|'.join(i.filename for i in z.infolist())+'|')\n",
        archive);
    ASSERT_EQ(made.status, 0) << made.output;
    ZipInterface zip;
    zip.SetZipFileName(W(archive));
    Names contents;
    ASSERT_EQ(zip.GetContentsOfFile(contents.list), 1);
    EXPECT_EQ(contents.Joined() + "\n", made.output);
    const std::string out = temp.file("out");
    ASSERT_EQ(zip.ExtractAllFilesToPath(contents.list, W(out), 1), 1) << MyString(zip.LastErrorText()).ToUtf8();
    EXPECT_EQ(ReadFileBytes(out + "/M\xc3\xbcller.csv"), "content of Mxller.csv");
    EXPECT_EQ(ReadFileBytes(out + "/data/\xc3\x85ngstr\xc3\xb6m.txt"), "content of data/Xngstrxm.txt");
}

// A file larger than an entry may be is not packed (its archive could not
// be unpacked): the add fails with the reason before a byte is read, and
// the other files of the list are packed.
TEST(ZipInterface, AFileLargerThanAnEntryMayBeIsNotPacked) {
    TempDir temp;
    const std::string large = temp.file("large.dat");
    {
        std::FILE* out = std::fopen(large.c_str(), "wb");
        ASSERT_TRUE(out);
        ASSERT_EQ(ftruncate(fileno(out), off_t(ZipInterface::kEntryLimit + 1)), 0);  // sparse: no disk taken
        std::fclose(out);
    }
    const std::string small = temp.write("small.txt", "small");
    const std::string archive = temp.file("p.zip");
    ZipInterface zip;
    zip.SetZipFileName(W(archive));
    EXPECT_EQ(zip.AddToFile(W(large), W("large.dat"), MyString()), 0);
    EXPECT_FALSE(Exists(archive));
    const std::string reason = MyString(zip.LastErrorText()).ToUtf8();
    EXPECT_NE(reason.find("large.dat\" holds 1073741825 bytes, more than the 1073741824 bytes"), std::string::npos)
        << reason;
    Names sources{small, large}, names{"small.txt", "large.dat"};
    EXPECT_EQ(zip.AddAllFiles(sources.list, names.list), 0);
    ToolResult listed = RunPython("import sys,zipfile\nprint(zipfile.ZipFile(sys.argv[1]).namelist())\n", archive);
    EXPECT_EQ(listed.output, "['small.txt']\n");
}
