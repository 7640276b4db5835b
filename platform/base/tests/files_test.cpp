// Files and folders: atomic writes that keep the old file on failure, the
// temporary folder and names, the simple file calls, stored paths with
// backslashes, and the process's command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <ctime>
#include <unistd.h>
#include <vector>

#include "testing/ChildProcess.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "testing/FileSizeLimit.h"
#include "testing/TempDir.h"

using platform::Utf8ToWide;
using platform::WideToUtf8;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

// Gives the names directly inside a folder, hidden ones included, without descending. The sort is
// needed because a directory iterator promises no order. Tests compare the whole list, so a
// temporary file left behind fails them as surely as a missing file does.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteFileAtomic, ReplacesTheFileAndKeepsItsMode) {
    TempDir dir;
    std::string path = dir.write("settings.txt", "old");
    // 0640 is neither the 0600 of a private temporary file nor the 0644 a new file gets under the
    // common mask 022, so finding it again afterwards shows that the mode came from the old file.
    chmod(path.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomic(path, "new contents", &error)) << error;
    EXPECT_EQ(ReadFileBytes(path), "new contents");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask 07777 drops the file type from st_mode but keeps the set-id and sticky bits, so an
    // extra bit of that sort would fail the comparison too.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"settings.txt"});
}

// Written through a link, the file the link names takes the bytes (with its
// own mode) and the link stays a link, also through a link to a link in
// another folder.
TEST(WriteFileAtomic, ALinkToAFileStaysAndTheFileItNamesIsReplaced) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("real"));
    const std::string file = dir.write("real/picture.svg", "old");
    chmod(file.c_str(), 0640);
    // This link holds a relative target, which counts from the folder of the link, and the next
    // one an absolute target, so both forms have to be resolved. Resolving the first against the
    // working folder would miss the file.
    std::filesystem::create_symlink("real/picture.svg", dir.file("link.svg"));
    std::filesystem::create_symlink(dir.file("link.svg"), dir.file("link-to-link.svg"));
    // Each round writes the link's own name as the contents, so the second round cannot pass on
    // bytes the first one left.
    for (const char* name : {"link.svg", "link-to-link.svg"}) {
        SCOPED_TRACE(name);
        std::string error;
        ASSERT_TRUE(platform::WriteFileAtomic(dir.file(name), name, &error)) << error;
        EXPECT_EQ(ReadFileBytes(file), name);
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.svg")));
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link-to-link.svg")));
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"link-to-link.svg", "link.svg", "real"}));
    EXPECT_EQ(Entries(dir.file("real")), std::vector<std::string>{"picture.svg"});
    // A link another user made is not followed: it is replaced, the file it
    // names stays (where the tests run as root, which can give a link away).
    if (lchown(dir.file("link.svg").c_str(), 65534, 65534) == 0) {
        std::string error;
        ASSERT_TRUE(platform::WriteFileAtomic(dir.file("link.svg"), "theirs", &error)) << error;
        EXPECT_FALSE(std::filesystem::is_symlink(dir.file("link.svg")));
        EXPECT_EQ(ReadFileBytes(dir.file("link.svg")), "theirs");
        // "link-to-link.svg" is what the second round of the loop above wrote into the real file.
        // Finding it here shows that the last write did not go through the link.
        EXPECT_EQ(ReadFileBytes(file), "link-to-link.svg");
    }
}

TEST(WriteFileAtomic, FailureLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    std::string blocker = dir.write("plain-file", "i am a file");
    std::string folderTarget = dir.file("a-folder");
    // The subfolder makes the target a folder with contents, and the check after the loop that it
    // still exists shows that nothing was cleared away to make room for the file.
    std::filesystem::create_directories(folderTarget + "/inside");
    const std::string pipe = dir.file("a-pipe"), pipeLink = dir.file("a-link-to-the-pipe");
    // The pipe has no reader, so a plain blocking open for writing would hang the test here. A
    // refusal has to come from looking at what kind of entry the path names.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink(pipe, pipeLink);
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"folder below a regular file", blocker + "/target.txt"},
        {"missing folder", dir.file("missing/target.txt")},
        {"a folder cannot be replaced by a file", folderTarget},
        {"a pipe is no file to replace", pipe},
        {"nor is a link to one", pipeLink},
    };
    // Every case must fail and also give a reason. The state of the folder is checked once after
    // the loop, which covers what any of the five attempts might have left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(platform::WriteFileAtomic(c.path, "data", &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(ReadFileBytes(blocker), "i am a file");
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget + "/inside"));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_TRUE(std::filesystem::is_symlink(pipeLink));
    // The list also shows that the folder "missing" was not created on the way to its target.
    EXPECT_EQ(Entries(dir.path()),
              (std::vector<std::string>{"a-folder", "a-link-to-the-pipe", "a-pipe", "plain-file"}));
}

TEST(WriteFileAtomic, AWriteThatFailsHalfwayKeepsTheOldFile) {
    TempDir dir;
    std::string path = dir.write("big.txt", "the old contents");
    // Files may not grow beyond 1 KiB for a moment: the write fails midway.
    std::string error;
    // Declared outside the block so that the result can be checked after the limit object is gone.
    // The expectations and file reads below then run without a limit.
    bool ok = false;
    {
        testing_support::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.ok());
        // 64 KiB against a limit of 1 KiB: the temporary file can be created and take some bytes,
        // but not all of them, so the failure falls in the writing and not in the opening.
        ok = platform::WriteFileAtomic(path, std::string(64 * 1024, 'x'), &error);
    }
    EXPECT_FALSE(ok);
    // The text pins down the step that failed. An error from opening or renaming would mean that
    // the test did not reach the case it is meant for.
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(path), "the old contents");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"big.txt"});
}

// A file written piece by piece: the old file stays whole until the commit,
// the pieces go to "<target>.tmp-XXXXXX", and a write that fails or a writer
// that gives up leaves the old file and nothing beside it.
TEST(ReplacingFile, PiecesReplaceTheFileOnlyWhenCommitted) {
    TempDir dir;
    const std::string path = dir.write("run.csv", "old");
    chmod(path.c_str(), 0640);
    {
        // The block ends the writer's life before the checks that follow it, so they see the
        // folder after the destructor has run as well.
        platform::ReplacingFile file(path);
        ASSERT_TRUE(file.ok()) << file.error();
        EXPECT_TRUE(file.Write("first,"));
        EXPECT_TRUE(file.Write("second"));
        // Read between the pieces and the commit: a reader of the target still gets the complete
        // old contents.
        EXPECT_EQ(ReadFileBytes(path), "old");
        const std::vector<std::string> during = Entries(dir.path());
        ASSERT_EQ(during.size(), 2u);
        // "run.csv" is a prefix of the temporary name and so sorts before it, which puts the
        // temporary file at index 1. "run.csv.tmp-" has 12 characters, and the six that vary make
        // 18.
        EXPECT_EQ(during[1].substr(0, 12), "run.csv.tmp-");
        EXPECT_EQ(during[1].size(), 18u);
        EXPECT_EQ(dir.file(during[1]), file.TemporaryPath());
        ASSERT_TRUE(file.Commit()) << file.error();
    }
    EXPECT_EQ(ReadFileBytes(path), "first,second");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"run.csv"});
    {
        platform::ReplacingFile file(path);
        // No commit follows, so the end of the block is the writer giving up. The destructor has
        // to remove the temporary file and leave the target alone.
        file.Write("given up");
    }
    {
        platform::ReplacingFile file(path);
        testing_support::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.ok());
        // Ten bytes fit under the limit of 16 and the next ten would make 20, so the second write
        // is the one that must fail. The commit after it must be refused as well, or half a file
        // would replace the whole one.
        file.Write("0123456789");
        EXPECT_FALSE(file.Write("0123456789"));
        EXPECT_FALSE(file.Commit());
        EXPECT_NE(file.error().find("cannot write"), std::string::npos) << file.error();
    }
    EXPECT_EQ(ReadFileBytes(path), "first,second");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"run.csv"});
}

// A file added to in place: the pieces are at its end as they are written,
// in the same file (a reader that opened it before reads them), and a write
// that fails is cut back off at once, as an append given up is, so the file
// holds what it held before; space reserved ahead goes back at the commit.
TEST(AppendingFile, PiecesGoToTheEndInPlaceAndAFailureIsCutBack) {
    TempDir dir;
    const std::string path = dir.write("run.csv", "old,");
    // Opened before the append and read after it. Had the file been replaced by a rename, this
    // stream would still be on the old file and would yield "old," alone.
    std::FILE* reader = std::fopen(path.c_str(), "rb");
    ASSERT_NE(reader, nullptr);
    {
        platform::AppendingFile file(path);
        ASSERT_TRUE(file.ok()) << file.error();
        // The four bytes of "old,", which is the length the file has to go back to when an append
        // is given up.
        EXPECT_EQ(file.StartSize(), 4u);
        // A file system may be unable to reserve space, so a false result is no failure here. It
        // only decides whether the block count is checked after the commit.
        const bool reserves = file.Reserve(size_t(8) << 20);
        EXPECT_TRUE(file.Write("first,"));
        EXPECT_TRUE(file.Write("second"));
        // Unlike with ReplacingFile, the bytes are visible before the commit, so the pieces cannot
        // be held back in a buffer of the writer, and no second file appears beside the target.
        EXPECT_EQ(ReadFileBytes(path), "old,first,second");
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"run.csv"});
        ASSERT_TRUE(file.Commit()) << file.error();
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // st_blocks counts units of 512 bytes. The 16 bytes of the file need one block, commonly
        // 4096 bytes, so 8192 leaves some room, while 8 MiB still reserved would be far above it.
        if (reserves) EXPECT_LE(static_cast<size_t>(st.st_blocks) * 512, size_t(8192));
    }
    char read[64] = {};
    // 4 + 6 + 6 = 16 bytes come back although 64 were asked for. The buffer starts zeroed, so what
    // was read is a terminated text for the next comparison.
    EXPECT_EQ(std::fread(read, 1, sizeof read, reader), 16u);
    EXPECT_EQ(std::string(read), "old,first,second");
    std::fclose(reader);
    {
        platform::AppendingFile file(path);
        // Without a commit the destructor has to cut these bytes off again. They are already in
        // the file itself, so leaving them would change what readers see.
        file.Write("given up");
    }
    EXPECT_EQ(ReadFileBytes(path), "old,first,second");
    {
        platform::AppendingFile file(path);
        // The file holds 16 bytes, so a limit of 20 leaves room for four of the ten written below.
        // A write that stops partway like this is the case where something has to be cut back.
        testing_support::FileSizeLimit limit(20);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(file.Write("0123456789"));
        EXPECT_EQ(ReadFileBytes(path), "old,first,second") << "cut back at once";
        // One byte would fit now, since 16 + 1 is below 20. It is refused all the same: after a
        // failed write the writer stays failed, so no later piece can land behind a gap.
        EXPECT_FALSE(file.Write("0"));
        EXPECT_FALSE(file.Commit());
        EXPECT_NE(file.error().find("cannot write"), std::string::npos) << file.error();
    }
    EXPECT_EQ(ReadFileBytes(path), "old,first,second");
    // No file: made, with the mode of a new file.
    const std::string made = dir.file("new.csv");
    {
        platform::AppendingFile file(made);
        // The file is one the writer made itself, so there is no old mode to keep and the
        // process's mask decides, as the check below expects.
        ASSERT_TRUE(file.Write("a") && file.Commit()) << file.error();
    }
    EXPECT_EQ(ReadFileBytes(made), "a");
    struct stat st {};
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, platform::NewFileMode());
    // A pipe is no file to add to.
    const std::string pipe = dir.file("pipe");
    // The refusal must come from the constructor, since no write is tried. Waiting for a reader of
    // this pipe would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    platform::AppendingFile piped(pipe);
    EXPECT_FALSE(piped.ok());
    EXPECT_NE(piped.error().find("no regular file"), std::string::npos) << piped.error();
}

// Space reserved ahead of the writes is the file's only while it is
// written: the committed file has its bytes and no more blocks than they
// need, whether fewer or more bytes were written than reserved.
TEST(ReplacingFile, SpaceReservedAheadIsGivenBackAtCommit) {
    TempDir dir;
    const std::string path = dir.file("records.bin");
    // The first round writes to a free name and the second replaces the file the first one left,
    // so the space is given back in both situations.
    for (const size_t written : {size_t(100000), size_t(3) << 20}) {
        SCOPED_TRACE(written);
        const std::string bytes(written, 'r');
        {
            platform::ReplacingFile file(path);
            ASSERT_TRUE(file.ok()) << file.error();
            if (!file.Reserve(size_t(8) << 20)) GTEST_SKIP() << "the file system reserves no space";
            struct stat during {};
            // Asked through the descriptor, since the target name does not exist yet in the first
            // round. The size must stay 0: a reservation that made the file longer would show up
            // as zero bytes behind the data.
            ASSERT_EQ(fstat(file.Descriptor(), &during), 0);
            EXPECT_EQ(during.st_size, 0);
            ASSERT_TRUE(file.Write(bytes.substr(0, written / 2)));
            EXPECT_TRUE(file.Reserve(size_t(1) << 20));  // below what is reserved: nothing to do
            ASSERT_TRUE(file.Write(bytes.substr(written / 2)));
            ASSERT_TRUE(file.Commit()) << file.error();
        }
        EXPECT_EQ(ReadFileBytes(path), bytes);
        struct stat st {};
        // For 100000 bytes the bound below is 25 blocks of 4096, which is 102400, plus one block,
        // so 106496. For 3 MiB the bytes fill 768 blocks exactly and only the extra block is
        // added. Space kept from the 8 MiB would exceed both.
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // Whole blocks of the bytes, and a block of the file system's own
        // (an extent index) at most.
        EXPECT_LE(static_cast<size_t>(st.st_blocks) * 512, (written + 4095) / 4096 * 4096 + 4096);
    }
}

// A temporary file a killed writer left is removed when the same target is
// written again, once it is an hour old; nothing else is: not a fresh one,
// not one a writer still holds, not another target's, nor a file, link or
// folder of the person's that only looks alike.
TEST(ReplacingFile, WhatAKilledWriterLeftIsRemovedAtTheNextWrite) {
    TempDir dir;
    const std::string path = dir.write("model.vmx", "old");
    // Two hours back is clearly beyond the one hour after which a leftover counts as abandoned, so
    // a slow test run cannot tip the result.
    const long long old = static_cast<long long>(time(nullptr)) - 2 * 3600;
    // Makes a file that looks like a leftover and returns its path. Without aged it keeps the
    // present time and must therefore survive.
    auto leave = [&](const std::string& name, bool aged) {
        const std::string file = dir.write(name, "left");
        if (aged) platform::SetFileModified(file, old);
        return file;
    };
    // A writer killed mid-write (its lock goes with it).
    std::string killed;
    {
        // The pipe carries the name of the child's temporary file to the parent. Its arrival also
        // tells the parent that the file exists, so the kill cannot come too early.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child must not leave this branch. Returning would run the writer's destructor, which
        // removes the file, and would then go on with the parent's tests in a second process. It
        // therefore pauses until it is killed.
        if (child == 0) {
            platform::ReplacingFile file(path);
            file.Write("half");
            const std::string name = file.TemporaryPath();
            (void)!write(ready[1], name.data(), name.size());
            close(ready[1]);
            for (;;) pause();
        }
        // The parent gives up its own writing end. If the child died before sending anything, the
        // read then returns 0 and the assertion below reports it, where an open end would keep the
        // read waiting.
        close(ready[1]);
        char buf[4096];
        ssize_t n = read(ready[0], buf, sizeof buf);
        close(ready[0]);
        kill(child, SIGKILL);
        // Waiting makes sure that the child is gone, and its lock with it, before a later write
        // looks at the file. The check of n comes afterwards, so a failure leaves no child behind.
        waitpid(child, nullptr, 0);
        ASSERT_GT(n, 0);
        killed = std::string(buf, static_cast<size_t>(n));
        platform::SetFileModified(killed, old);
    }
    // A leftover's name is the target, ".tmp-" and six characters. This one fits and is old, so it
    // must go. Each of the next entries breaks one condition: too young, another target, three
    // characters, or text after the six.
    const std::string aged = leave("model.vmx.tmp-Ab12Cd", true);
    const std::string fresh = leave("model.vmx.tmp-Fresh1", false);
    const std::string other = leave("other.vmx.tmp-Ab12Cd", true);
    const std::string shorter = leave("model.vmx.tmp-abc", true);
    const std::string marked = leave("model.vmx.tmp-Ab12Cd.txt", true);
    const std::string hardLinked = leave("model.vmx.tmp-Linked", true);
    // The second name raises the file's link count to two. Someone has kept this file on purpose,
    // so it stays although its name and its age both fit.
    ASSERT_EQ(link(hardLinked.c_str(), dir.file("kept-copy").c_str()), 0);
    std::filesystem::create_symlink(aged, dir.file("model.vmx.tmp-Symlnk"));
    std::filesystem::create_directories(dir.file("model.vmx.tmp-Folder"));
    // One a writer of this process holds, however old it looks.
    platform::ReplacingFile holding(path);
    ASSERT_TRUE(holding.ok());
    // With its time set back, this file differs from a true leftover only in being held by a live
    // writer, so age alone cannot be what decides.
    platform::SetFileModified(holding.TemporaryPath(), old);

    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomic(path, "new", &error)) << error;
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_FALSE(std::filesystem::exists(aged));
    for (const std::string& kept : {fresh, other, shorter, marked, hardLinked, holding.TemporaryPath()})
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    // The link pointed at the aged file, which is gone by now. is_symlink looks at the link
    // itself, so the check works although the link leads nowhere.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("model.vmx.tmp-Symlnk")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("model.vmx.tmp-Folder")));
    // The other writers that rename a file of their own over the target
    // clear the same leftovers.
    const std::string again = leave("model.vmx.tmp-Again1", true);
    const std::string beside = platform::CreateTemporaryFileBeside(path, &error);
    ASSERT_FALSE(beside.empty()) << error;
    // The five added to the length are the characters of ".tmp-". The temporary file lies in the
    // target's own folder, which is what allows a rename over the target.
    EXPECT_EQ(beside.substr(0, path.size() + 5), path + ".tmp-");
    EXPECT_FALSE(std::filesystem::exists(again));
    const std::string copied = leave("model.vmx.tmp-Copy12", true);
    // The source is the fresh file from above, which holds "left". That is why the target reads
    // "left" at the end, and it shows that copying from a name that looks like a leftover works.
    ASSERT_TRUE(CopyFileW(Utf8ToWide(fresh).c_str(), Utf8ToWide(path).c_str(), FALSE));
    EXPECT_FALSE(std::filesystem::exists(copied));
    EXPECT_EQ(ReadFileBytes(path), "left");
}

// A folder is listed for leftovers again only when it may hold new ones, yet
// what qualifies is still removed at the next write of the target: a leftover
// another process made after a write (the folder changed), and one seen young
// that has turned old since (the folder unchanged: only its time changed).
TEST(ReplacingFile, LeftoversAppearingOrAgeingBetweenWritesAreRemoved) {
    TempDir dir;
    const std::string path = dir.write("run.csv", "old");
    const long long old = static_cast<long long>(time(nullptr)) - 2 * 3600;
    const std::string young = dir.write("run.csv.tmp-Young1", "left");
    std::string error;
    // Written twice because the second write may find a folder that has already been looked
    // through. The young file has to survive both ways.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(platform::WriteFileAtomic(path, "first", &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(young));

    const std::string later = dir.write("run.csv.tmp-Later1", "left");
    // Made and aged after the writes above, so whatever they learned about the folder does not
    // include this file.
    ASSERT_TRUE(platform::SetFileModified(later, old));
    ASSERT_TRUE(platform::WriteFileAtomic(path, "second", &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(later));
    EXPECT_TRUE(std::filesystem::exists(young));

    // Another target's write between, then the folder left alone.
    ASSERT_TRUE(platform::WriteFileAtomic(dir.file("other.csv"), "x", &error)) << error;
    // The first of these may have to look at the folder again after the other target's write, and
    // the second follows a write of the same target. The young file is still young in both.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(platform::WriteFileAtomic(path, "third", &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(young));
    // Changing a file's time does not touch the time of its folder. A check based on the folder's
    // time alone would miss that this file now qualifies.
    ASSERT_TRUE(platform::SetFileModified(young, old));
    ASSERT_TRUE(platform::WriteFileAtomic(path, "fourth", &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(young));
    EXPECT_EQ(ReadFileBytes(path), "fourth");
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"other.csv", "run.csv"}));
}

// Writing one file again and again into a folder of many does not list the
// folder for leftovers each time: the trace of a child that writes its file
// ten times shows the folder read by the first write only.
TEST(ReplacingFile, AnUnchangedFolderIsNotListedAgain) {
    // The test starts its own program again under strace. The variable tells the two roles apart:
    // with it set, this process is the traced child and just does the writes.
    if (const char* target = std::getenv("VELTRA_REPLACING_FILE_AGAIN")) {
        for (int i = 0; i < 10; ++i) {
            // A new writer for each round, so what is known about the folder has to outlive a
            // single ReplacingFile for the listing to be spared.
            platform::ReplacingFile file(target, platform::ReplacingFile::Flush::Skipped);
            file.Write("record " + std::to_string(i));
            ASSERT_TRUE(file.Commit()) << file.error();
        }
        return;
    }
    {
        platform::ProcessOptions probe;
        // A trial run on a trivial program. The test is skipped only when strace started and its
        // message names ptrace. If strace is missing, startError is set and the test goes on to
        // fail with the hint about the install script.
        probe.arguments = {"strace", "-o", "/dev/null", "true"};
        probe.output = platform::ChildStream::Null;
        const platform::ProcessResult probed = platform::RunProcess(probe);
        if (!probed.Succeeded() && probed.startError.empty() &&
            probed.errorOutput.find("ptrace") != std::string::npos)
            GTEST_SKIP() << "strace cannot trace here: " << probed.errorOutput;
    }
    TempDir dir;
    for (int i = 0; i < 200; ++i) dir.write("other" + std::to_string(i) + ".csv", "x");
    const std::string path = dir.write("run.csv", "old");
    // The trace lies beside the folder and not in it, since creating it inside would change the
    // very folder whose listings are counted. TempDir does not cover it there, so the end of the
    // test removes it.
    const std::string trace = dir.path() + ".trace";
    platform::ProcessOptions options;
    // The option -y prints each descriptor together with its path, as in 3</tmp/x>, which the
    // search below depends on. The option -f also follows threads and child processes.
    options.arguments = {"strace", "-f", "-y", "-e", "trace=getdents64", "-o", trace, platform::ProgramPath(),
                         "--gtest_filter=ReplacingFile.AnUnchangedFolderIsNotListedAgain"};
    options.environment = platform::Environment::OfThisProcess();
    options.environment->Set("VELTRA_REPLACING_FILE_AGAIN", path);
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // The setting is added behind the options already there, so the others stay in force. Leak
    // checking needs to trace the process itself and fails when strace already does.
    options.environment->Set("ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0");
    options.output = platform::ChildStream::Null;
    const platform::ProcessResult done = platform::RunProcess(options);
    ASSERT_TRUE(done.Succeeded()) << "strace (scripts/install-deps) " << done.startError << done.errorOutput;
    // The rounds run from 0 to 9, so "record 9" shows that the child really did all ten writes.
    // Without this, a child that wrote little could give the same count of listings.
    EXPECT_EQ(ReadFileBytes(path), "record 9");
    // Reads that returned nothing end each listing.
    int listings = 0;
    std::istringstream lines(ReadFileBytes(trace));
    // The path is searched with both angle brackets, so a listing of a subfolder or of a folder
    // with a longer name is not counted.
    for (std::string line; std::getline(lines, line);)
        if (line.find("getdents64(") != std::string::npos && line.find("<" + dir.path() + ">") != std::string::npos &&
            line.find(" = 0") != std::string::npos)
            ++listings;
    // Exactly one: zero would mean that the trace missed the first listing or that leftovers were
    // not looked for at all, and ten would mean a listing for each write.
    EXPECT_EQ(listings, 1) << ReadFileBytes(trace);
    std::remove(trace.c_str());
}

// Writers on several threads into one folder, of one file and of their own.
TEST(ReplacingFile, WritersOnSeveralThreadsShareOneFolder) {
    TempDir dir;
    const std::string shared = dir.write("shared.csv", "old");
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    // Each thread gets its number by value, as the loop variable changes while the threads are
    // already running.
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            const std::string own = dir.file("own" + std::to_string(t) + ".csv");
            // Even rounds write the shared file and odd ones the thread's own, 25 times each. That
            // makes 100 replacements of one name from four threads, mixed with new names appearing
            // in the same folder.
            for (int i = 0; i < 50; ++i) {
                std::string error;
                if (!platform::WriteFileAtomic(i % 2 ? own : shared, std::to_string(t), &error)) ++failures;
            }
        });
    // The joins come before the count and the listing are read. A thread still writing could have
    // its temporary file in the list.
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(Entries(dir.path()),
              (std::vector<std::string>{"own0.csv", "own1.csv", "own2.csv", "own3.csv", "shared.csv"}));
}

// The bytes reach the disk before the new name does: the trace of a child
// that writes a file (piece by piece, or as a copy of another) shows the
// temporary file flushed, then renamed over the target, then the folder
// flushed. A file flushed only when it replaces another is renamed into a
// free name without waiting for the disk.
TEST(ReplacingFile, TheFileIsFlushedBeforeItsNameAndTheFolderAfter) {
    // Three pieces of different letters, 15000 bytes in all, so a piece that is lost, doubled or
    // out of order shows in the comparison. Parent and child both build the text here, before
    // their ways part.
    const std::string content = std::string(5000, 'a') + std::string(5000, 'b') + std::string(5000, 'c');
    if (const char* target = std::getenv("VELTRA_REPLACING_FILE_TARGET")) {
        // In the child, a named source selects the copy as the writer. Otherwise the file is
        // written in pieces, with the flushing chosen by a third variable.
        if (const char* source = std::getenv("VELTRA_REPLACING_FILE_SOURCE")) {
            ASSERT_TRUE(CopyFileW(Utf8ToWide(source).c_str(), Utf8ToWide(target).c_str(), FALSE));
            return;
        }
        platform::ReplacingFile file(target, std::getenv("VELTRA_REPLACING_FILE_WHEN_REPLACING")
                                                 ? platform::ReplacingFile::Flush::WhenReplacing
                                                 : platform::ReplacingFile::Flush::Durable);
        for (int i = 0; i < 3; ++i) file.Write(content.substr(static_cast<size_t>(i) * 5000, 5000));
        ASSERT_TRUE(file.Commit()) << file.error();
        return;
    }
    {
        // A machine whose processes may not trace their children cannot be the
        // witness; strace itself missing is a fault of the set-up.
        platform::ProcessOptions probe;
        probe.arguments = {"strace", "-o", "/dev/null", "true"};
        probe.output = platform::ChildStream::Null;
        const platform::ProcessResult probed = platform::RunProcess(probe);
        if (!probed.Succeeded() && probed.startError.empty() &&
            probed.errorOutput.find("ptrace") != std::string::npos)
            GTEST_SKIP() << "strace cannot trace here: " << probed.errorOutput;
    }
    // The order that survives a power cut: the contents first, then the name that leads to them,
    // then the folder that records the name. Renaming first could leave the new name on a file
    // without its bytes.
    const std::vector<std::string> flushed = {"flush file", "rename", "flush folder"};
    // Each case says who writes, how it flushes, whether the target exists and which calls must
    // appear. The last one replaces nothing, so there are no old contents to lose and the rename
    // is expected alone.
    const struct {
        const char* writer;
        bool whenReplacing;
        bool targetExists;
        std::vector<std::string> calls;
    } cases[] = {
        {"pieces", false, true, flushed},
        {"pieces", false, false, flushed},
        {"CopyFileW", false, true, flushed},
        {"pieces", true, true, flushed},
        {"pieces", true, false, {"rename"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.writer) + (c.whenReplacing ? ", flushed when replacing" : "") +
                     (c.targetExists ? ", over a file" : ", to a free name"));
        TempDir dir;
        const std::string path = c.targetExists ? dir.write("data.bin", "old") : dir.file("data.bin");
        const std::string trace = dir.file("trace.txt");
        platform::ProcessOptions options;
        options.arguments = {"strace", "-f", "-y", "-e", "trace=fsync,fdatasync,rename,renameat,renameat2", "-o", trace,
                             platform::ProgramPath(),
                             "--gtest_filter=ReplacingFile.TheFileIsFlushedBeforeItsNameAndTheFolderAfter"};
        options.environment = platform::Environment::OfThisProcess();
        options.environment->Set("VELTRA_REPLACING_FILE_TARGET", path);
        // The leak checker of a sanitized build cannot run under a tracer.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        options.environment->Set("ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0");
        if (c.whenReplacing) options.environment->Set("VELTRA_REPLACING_FILE_WHEN_REPLACING", "1");
        if (std::string(c.writer) == "CopyFileW") {
            // The source lies in the same folder but does not carry the temporary name, so calls
            // on it would not be counted below.
            const std::string source = dir.write("source.bin", content);
            options.environment->Set("VELTRA_REPLACING_FILE_SOURCE", source);
        }
        options.output = platform::ChildStream::Null;
        const platform::ProcessResult done = platform::RunProcess(options);
        ASSERT_TRUE(done.Succeeded()) << "strace (scripts/install-deps) " << done.startError << done.errorOutput;
        // Checked before the calls, since an order of flushes means nothing if the child wrote the
        // wrong bytes.
        EXPECT_EQ(ReadFileBytes(path), content);
        // The calls on this folder in order: "flush file", "rename", "flush folder".
        std::vector<std::string> calls;
        std::istringstream lines(ReadFileBytes(trace));
        // The six characters at the end are not known in advance, so the temporary file is
        // recognised by the part before them.
        const std::string temporary = path + ".tmp-";
        for (std::string line; std::getline(lines, line);) {
            // A successful flush or rename returns 0. Lines of failed calls and the tracer's notes
            // about signals or exits are passed over.
            if (line.find(" = 0") == std::string::npos) continue;
            // Both names have to be searched, because "fdatasync(" does not contain "fsync(".
            // Either call counts as a flush.
            const bool sync = line.find("fsync(") != std::string::npos || line.find("fdatasync(") != std::string::npos;
            // Flushes take a descriptor, which strace prints as a path in angle brackets, while
            // renames take paths, printed in quotes. The file is matched by an opening bracket and
            // a prefix, the folder by its whole bracketed path, so the two cannot be confused.
            if (sync && line.find("<" + temporary) != std::string::npos) calls.push_back("flush file");
            else if (sync && line.find("<" + dir.path() + ">") != std::string::npos) calls.push_back("flush folder");
            else if (line.find("rename") != std::string::npos && line.find("\"" + temporary) != std::string::npos &&
                     line.find("\"" + path + "\"") != std::string::npos)
                calls.push_back("rename");
        }
        // Comparing the whole list checks order and number at once: an extra flush fails the test
        // just as a missing one does.
        EXPECT_EQ(calls, c.calls) << ReadFileBytes(trace);
    }
}

TEST(ReadWholeFile, ReportsAMissingFile) {
    TempDir dir;
    std::string bytes = "stale";
    // Cleared first, so that an error number left by an earlier call cannot satisfy the check
    // after the read.
    errno = 0;
    EXPECT_FALSE(platform::ReadWholeFile(dir.file("none"), &bytes));
    EXPECT_EQ(errno, ENOENT);
    // The old contents are dropped even when the read fails, so a caller that overlooks the result
    // does not go on with stale bytes.
    EXPECT_TRUE(bytes.empty());
    // The length is given because the text contains a zero byte, where a plain literal would end
    // after the "a". The \r\n shows that line ends are not translated.
    std::string binary("a\0b\r\n", 5);
    EXPECT_TRUE(platform::ReadWholeFile(dir.write("f", binary), &bytes));
    EXPECT_EQ(bytes, binary);
}

// A pipe without a writer, a device and a folder are refused at once: such
// a "file" may never end.
TEST(ReadWholeFile, ReadsRegularFilesOnly) {
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    // Nothing writes to this pipe, so an ordinary blocking open for reading would wait for ever.
    // Reaching the next line is already part of the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string bytes = "stale";
    errno = 0;
    EXPECT_FALSE(platform::ReadWholeFile(fifo, &bytes));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_TRUE(bytes.empty());
    errno = 0;
    EXPECT_FALSE(platform::ReadWholeFile("/dev/zero", &bytes));
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_FALSE(platform::ReadWholeFile(dir.path(), &bytes));
    // A folder has an error number of its own, while the pipe and the device share EINVAL.
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(platform::OpenRegularFile(fifo), nullptr);
    std::FILE* file = platform::OpenRegularFile(dir.write("f", "12 34\n"));
    ASSERT_NE(file, nullptr);
    int a = 0, b = 0;
    EXPECT_EQ(std::fscanf(file, "%d %d", &a, &b), 2);
    // 12 + 34 = 46, so the stream returned stands at the start of the file and can be used like
    // any other stdio stream.
    EXPECT_EQ(a + b, 46);
    std::fclose(file);
}

TEST(TemporaryFiles, TempPathEndsWithASeparatorAndReportsItsSize) {
    wchar_t buffer[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH, buffer);
    ASSERT_GT(length, 0u);
    // The length returned does not count the terminator, so it can be used directly as the length
    // of the text.
    std::wstring path(buffer, length);
    EXPECT_EQ(path.back(), L'/');
    EXPECT_EQ(WideToUtf8(path), platform::TemporaryFolder() + "/");
    wchar_t tiny[2] = {L'x', L'y'};
    // Two answers share one return value: when the buffer suffices it is the length without the
    // terminator, otherwise the size needed with it. A caller tells them apart by comparing with
    // the size it passed.
    EXPECT_EQ(GetTempPathW(2, tiny), length + 1) << "too small: the size needed with the terminator";
    EXPECT_EQ(tiny[0], L'x');
}

// A temporary folder named with Latin-1 bytes (no UTF-8) is given as the wide
// name that opens it.
TEST(TemporaryFiles, TempPathKeepsAFolderNamedWithOtherBytes) {
    TempDir dir;
    // The byte E9 would begin a three-byte sequence in UTF-8, but a plain "t" follows, so the name
    // cannot be decoded. The escape ends before the "t" because that is no hex digit.
    const std::string folder = dir.file("tmp-\xE9t\xE9");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // The value is copied into a string before setenv runs, since the pointer from getenv need not
    // stay valid once the variable changes.
    const char* saved = std::getenv("TMPDIR");
    const std::string before = saved ? saved : "";
    setenv("TMPDIR", folder.c_str(), 1);
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, buffer);
    // Put back before the first assertion, as an assertion that fails leaves the test at once and
    // later tests would inherit the odd folder.
    if (saved) setenv("TMPDIR", before.c_str(), 1);
    else unsetenv("TMPDIR");
    ASSERT_GT(length, 0u);
    EXPECT_EQ(platform::WideToFileName(std::wstring(buffer, length)), folder + "/");
}

TEST(TemporaryFiles, GetTempFileNameCreatesDistinctFiles) {
    TempDir dir;
    std::wstring folder = Utf8ToWide(dir.path());
    std::set<std::wstring> names;
    for (int i = 0; i < 40; ++i) {
        wchar_t name[MAX_PATH];
        // With the number 0 the call looks for a free name itself, creates the file and returns
        // the number used, so 0 can stand for failure.
        UINT number = GetTempFileNameW(folder.c_str(), L"QRMX", 0, name);
        ASSERT_NE(number, 0u);
        std::wstring n(name);
        // Only three characters of the prefix are used: "QRMX" becomes "QRM". The four added to
        // the length of the folder are the slash and these three.
        EXPECT_EQ(n.substr(0, folder.size() + 4), folder + L"/QRM");
        EXPECT_EQ(n.substr(n.size() - 4), L".tmp");
        struct stat st {};
        ASSERT_EQ(stat(WideToUtf8(n).c_str(), &st), 0) << "the file is created";
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 077, 0u) << "only the user may use it";
        names.insert(n);
    }
    EXPECT_EQ(names.size(), 40u);

    // A given number only makes the name; backslashes are separators.
    std::wstring stored = folder;
    for (wchar_t& c : stored)
        if (c == L'/') c = L'\\';
    wchar_t name[MAX_PATH];
    // The number appears in the name as hex digits in capitals, and the separator already at the
    // end of the folder is not doubled. A prefix shorter than three characters is used as it is.
    EXPECT_EQ(GetTempFileNameW((stored + L"\\").c_str(), L"ab", 0x1A2B, name), 0x1A2Bu);
    EXPECT_EQ(std::wstring(name), folder + L"/ab1A2B.tmp");
    // With a number given, no file is made, so such a name is not reserved and the caller has to
    // check for itself whether it is free.
    EXPECT_FALSE(std::filesystem::exists(WideToUtf8(name)));

    EXPECT_EQ(GetTempFileNameW((folder + L"/missing").c_str(), L"x", 0, name), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(GetTempFileNameW(std::wstring(300, L'd').c_str(), L"x", 0, name), 0u);
}

TEST(TemporaryFiles, CreateTemporaryFileMakesPrivateDistinctFiles) {
    TempDir dir;
    std::string a = platform::CreateTemporaryFile("frame", dir.path());
    std::string b = platform::CreateTemporaryFile("frame", dir.path());
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    // rfind with position 0 can match only at the start, so this asks whether the path begins with
    // the folder, a slash and the given prefix.
    EXPECT_EQ(a.rfind(dir.path() + "/frame", 0), 0u);
    struct stat st {};
    ASSERT_EQ(stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    std::string error;
    // On failure the result is empty rather than a name that could not be created, and the reason
    // goes to the third argument.
    EXPECT_EQ(platform::CreateTemporaryFile("x", dir.file("missing"), &error), "");
    EXPECT_FALSE(error.empty());
}

TEST(FileCalls, CopyFile) {
    TempDir dir;
    // Seven letters, a zero byte and FF make the nine bytes. A copy that handled the contents as
    // text would stop after seven.
    std::string src = dir.write("src.bin", std::string("payload\0\xFF", 9));
    // An unusual mode with execute bits, which a newly created file would not get by itself, so it
    // must have been taken from the source.
    chmod(src.c_str(), 0751);
    std::wstring wsrc = Utf8ToWide(src), wdst = Utf8ToWide(dir.file("dst.bin"));

    // TRUE means that an existing target is an error. The name is free here, so the copy goes
    // ahead. The same call below meets "keep me" and must leave it alone.
    ASSERT_TRUE(CopyFileW(wsrc.c_str(), wdst.c_str(), TRUE));
    EXPECT_EQ(ReadFileBytes(dir.file("dst.bin")), std::string("payload\0\xFF", 9));
    struct stat st {};
    ASSERT_EQ(stat(dir.file("dst.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0751u);

    dir.write("dst.bin", "keep me");
    EXPECT_FALSE(CopyFileW(wsrc.c_str(), wdst.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(ReadFileBytes(dir.file("dst.bin")), "keep me");

    EXPECT_TRUE(CopyFileW(wsrc.c_str(), wdst.c_str(), FALSE));
    EXPECT_EQ(ReadFileBytes(dir.file("dst.bin")), std::string("payload\0\xFF", 9));

    EXPECT_FALSE(CopyFileW(Utf8ToWide(dir.file("none")).c_str(), wdst.c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(CopyFileW(Utf8ToWide(dir.path()).c_str(), Utf8ToWide(dir.file("x")).c_str(), FALSE))
        << "a folder is not copied";
    // The folders on the way are not created for the copy. The listing below would show "no"
    // otherwise.
    EXPECT_FALSE(CopyFileW(wsrc.c_str(), Utf8ToWide(dir.file("no/such/folder/x")).c_str(), FALSE));
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"dst.bin", "src.bin"}))
        << "no temporary file is left";
}

TEST(FileCalls, FoldersFilesAndAttributes) {
    TempDir dir;
    std::wstring base = Utf8ToWide(dir.path());
    std::wstring folder = base + L"\\sub"; // a stored path with a backslash
    // The wide name has the single character U+00E9, while the file is created below with the
    // bytes C3 A9. The calls find it only if they convert wide names to UTF-8.
    std::wstring file = base + L"/sub/f\u00E9.txt";

    EXPECT_EQ(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub")));
    EXPECT_FALSE(CreateDirectoryW(folder.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryW((base + L"/a/b").c_str(), nullptr)) << "the parent must exist";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    dir.write("sub/f\xC3\xA9.txt", "x");
    EXPECT_EQ(GetFileAttributesW(folder.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributesW(file.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    // With no write bits left, the attribute is READONLY in place of NORMAL, not in addition to
    // it.
    chmod(dir.file("sub/f\xC3\xA9.txt").c_str(), 0444);
    EXPECT_EQ(GetFileAttributesW(file.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));

    // The order matters: the folder still holds the file and is refused, and the same call
    // succeeds further down once the file has been deleted.
    EXPECT_FALSE(RemoveDirectoryW(folder.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_FALSE(DeleteFileW(folder.c_str())) << "a folder is not a file";
    // The file still has the mode 0444 and is deleted all the same, because on a POSIX system
    // removing a name depends on the folder and not on the file's own write bits.
    EXPECT_TRUE(DeleteFileW(file.c_str()));
    EXPECT_FALSE(DeleteFileW(file.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(RemoveDirectoryW(folder.c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir.file("sub")));
}

TEST(FileCalls, NativePathTurnsBackslashesIntoSlashes) {
    // The wide form also converts to UTF-8. A drive letter gets no special treatment: "C:" stays
    // as the first part of the path.
    EXPECT_EQ(platform::NativePath(std::wstring_view(L"C:\\models\\\u00E9.mdl")), "C:/models/\xC3\xA9.mdl");
    EXPECT_EQ(platform::NativePath(std::string_view("/home/u/a\\b")), "/home/u/a/b");
    EXPECT_EQ(platform::NativePath(std::string_view("")), "");
}

TEST(Folders, RuntimeAndConfigurationFoldersExist) {
    // Both checks compare with variables of the environment, so the test program has to be started
    // with VELTRA_HOME and XDG_RUNTIME_DIR set.
    EXPECT_EQ(platform::ConfigurationFolder(), std::string(std::getenv("VELTRA_HOME")));
    std::string runtime = platform::RuntimeFolder();
    EXPECT_EQ(runtime, std::string(std::getenv("XDG_RUNTIME_DIR")) + "/veltra");
    struct stat st {};
    ASSERT_EQ(stat(runtime.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// Environment variables set for one test and put back after it.
class ScopedVariables {
public:
    // Remembers each variable before changing it. A null value removes the variable, which is
    // different from setting it to an empty text. Name each variable once: values are put back in
    // list order, so a second entry would restore what the first had set.
    ScopedVariables(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    // Runs also when an assertion leaves the test early. Nested objects end in reverse order, so
    // an inner one first restores what the outer one had set.
    ~ScopedVariables() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // No value means that the variable was not set before, and it is then removed again rather
    // than left empty.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The working folder for one test, put back after it.
class ScopedWorkingFolder {
public:
    // The old folder is read before the change. The working folder belongs to the whole process,
    // so nothing else may use relative paths while such an object lives. A folder that cannot be
    // entered throws, with the old one still in place.
    explicit ScopedWorkingFolder(const std::string& folder) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingFolder() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

// Uses lstat, so a link is described itself and not what it names. -1 stands for an entry that
// cannot be read and cannot equal a mode.
int ModeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// The runtime folder holds the named objects that single-instance checks
// use, so it is one folder for all of the user's processes, wherever they
// were started, and nobody else's.
TEST(Folders, TheRuntimeFolderIsAbsoluteAndPrivate) {
    TempDir dir;
    // Sends the fallback into this test's folder, so the check does not touch the user's real one.
    ScopedVariables temporary({{"TMPDIR", dir.path().c_str()}});
    // The fallback carries the user's number, since a temporary folder is usually shared by
    // several users and each needs a folder of their own.
    const std::string fallback = dir.path() + "/veltra-" + std::to_string(getuid());
    // "run" exists in both working folders, so a relative value would work if it were accepted.
    // The test can then fail only for the right reason.
    std::filesystem::create_directories(dir.file("a/run"));
    std::filesystem::create_directories(dir.file("b/run"));
    {
        // A relative value is no runtime folder: processes started in two
        // folders would not see each other's objects.
        ScopedVariables runtime({{"XDG_RUNTIME_DIR", "run"}});
        std::string inA, inB;
        {
            ScopedWorkingFolder cd(dir.file("a"));
            inA = platform::RuntimeFolder();
        }
        {
            ScopedWorkingFolder cd(dir.file("b"));
            inB = platform::RuntimeFolder();
        }
        EXPECT_EQ(inA, fallback);
        EXPECT_EQ(inB, fallback);
        EXPECT_FALSE(std::filesystem::exists(dir.file("a/run/veltra")));
    }
    {
        // A folder of ours open to others is closed and used.
        std::filesystem::create_directories(dir.file("open/veltra"));
        // Set separately, because the process's mask takes bits away when a folder is created.
        // 0777 is certain only after the chmod.
        chmod(dir.file("open/veltra").c_str(), 0777);
        ScopedVariables runtime({{"XDG_RUNTIME_DIR", dir.file("open").c_str()}});
        EXPECT_EQ(platform::RuntimeFolder(), dir.file("open/veltra"));
        // Checked after the call above, since it is that call which narrows the mode from 0777 to
        // 0700.
        EXPECT_EQ(ModeOf(dir.file("open/veltra")), 0700);
    }
    {
        // A link (planted by someone who can write the folder) is not
        // followed: the objects would lie in the folder it names.
        std::filesystem::create_directories(dir.file("elsewhere"));
        std::filesystem::create_directories(dir.file("linked"));
        std::filesystem::create_directory_symlink(dir.file("elsewhere"), dir.file("linked/veltra"));
        ScopedVariables runtime({{"XDG_RUNTIME_DIR", dir.file("linked").c_str()}});
        EXPECT_EQ(platform::RuntimeFolder(), fallback);
        // Creating a named object makes the program use its runtime folder in earnest: a "sync"
        // folder appears in it, and the checks below see on which side of the link it was made.
        HANDLE mutex = CreateMutexW(nullptr, FALSE, L"runtime-folder-test");
        ASSERT_NE(mutex, nullptr);
        CloseHandle(mutex);
        EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere/sync")));
        EXPECT_TRUE(std::filesystem::exists(fallback + "/sync"));
    }
}

TEST(Folders, ARelativeConfigurationHomeIsIgnored) {
    TempDir dir;
    // VELTRA_HOME has to be absent, since it would decide the folder by itself. HOME points into
    // the test's folder, so the expected fallback stays inside it.
    ScopedVariables variables(
        {{"VELTRA_HOME", nullptr}, {"HOME", dir.path().c_str()}, {"XDG_CONFIG_HOME", "settings"}});
    // If the relative value were used, "settings" would be created right here, where the last
    // check looks for it.
    ScopedWorkingFolder cd(dir.path());
    EXPECT_EQ(platform::ConfigurationFolder(), dir.path() + "/.config/veltra");
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings")));
}

TEST(CommandLine, SplitFollowsTheQuotingRules) {
    // Backslashes are special only in front of a quote. Three of them and a quote give one
    // backslash and a literal quote, so a\\\"b becomes a\"b. Two before a closing quote give one
    // and the quote still closes, while those in a\b\c stay. Inside quotes, a doubled quote is one
    // literal quote.
    struct Case {
        std::wstring line;
        std::vector<std::wstring> args;
    } cases[] = {
        {L"prog a b", {L"prog", L"a", L"b"}},
        {L"  prog\t\"a b\"  c ", {L"prog", L"a b", L"c"}},
        {L"p \"\" x", {L"p", L"", L"x"}},
        {L"p a\\\"b", {L"p", L"a\"b"}},
        {L"p \"a\\\\\" b", {L"p", L"a\\", L"b"}},
        {L"p a\\\\\\\"b", {L"p", L"a\\\"b"}},
        {L"p a\\b\\c", {L"p", L"a\\b\\c"}},
        {L"p \"a\"\"b\"", {L"p", L"a\"b"}},
        {L"p ab\"c d\"e", {L"p", L"abc de"}},
        {L"p \"unterminated text", {L"p", L"unterminated text"}},
        {L"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SplitCommandLine(c.line), c.args) << WideToUtf8(c.line);
}

TEST(CommandLine, CommandWordsKeepBackslashesAndShellCharacters) {
    // Here a backslash does not escape a quote: in "C:\a b\" the last quote closes the word and
    // the backslash stays. SplitCommandLine would read that same ending as a literal quote.
    // Characters such as ; $ and | are ordinary text, as no shell sees them.
    struct Case {
        std::wstring command;
        std::vector<std::wstring> words;
    } cases[] = {
        {L"make -C \"my dir\" all", {L"make", L"-C", L"my dir", L"all"}},
        {L"  tool\t\"\"  x ", {L"tool", L"", L"x"}},
        {L"copy C:\\out\\ \"C:\\a b\\\"", {L"copy", L"C:\\out\\", L"C:\\a b\\"}},
        {L"run a;touch$(x) |b", {L"run", L"a;touch$(x)", L"|b"}},
        {L"p ab\"c d\"e \"open end", {L"p", L"abc de", L"open end"}},
        {L"", {}},
        {L" \t ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SplitCommandWords(c.command), c.words) << WideToUtf8(c.command);
}

TEST(CommandLine, OwnCommandLineNamesThisProgram) {
    std::vector<std::wstring> args = platform::CommandLineArguments();
    ASSERT_FALSE(args.empty());
    struct stat self {
    }, named{};
    // The first argument may be a relative path or a link, so it is compared as a file and not as
    // text. The inode number is unique only within one device, which is why both are checked.
    ASSERT_EQ(stat("/proc/self/exe", &self), 0);
    ASSERT_EQ(stat(WideToUtf8(args[0]).c_str(), &named), 0);
    EXPECT_EQ(self.st_ino, named.st_ino);
    EXPECT_EQ(self.st_dev, named.st_dev);
    EXPECT_EQ(platform::SplitCommandLine(GetCommandLineW()), args);
    // This compares the pointers: repeated calls return the same buffer, so a caller may keep the
    // pointer without copying the text.
    EXPECT_EQ(GetCommandLineW(), GetCommandLineW()) << "the same text every time";
}

TEST(CommandLine, QuotingOfAChildMatchesAnIndependentQuoter) {
    const std::string child = child_test::RegistryChildPath();
    // The arguments cover what quoting has to protect: blanks, a tab, an empty text, quotes, and
    // backslashes at the end or before a quote. The literal with the umlaut is split because "b"
    // and "e" are hex digits and would be drawn into the escape before them.
    const std::vector<std::string> args = {
        "plain",
        "two words",
        "",
        "tab\there",
        "quote\"inside",
        "trailing\\",
        "slash\\\"quote",
        "spaced trailing\\\\",
        "\xC3\xBC"
        "ber \xE2\x82\xAC",
        "C:\\path with\\blanks\\",
    };
    std::vector<std::string> argv = {child, "cmdline"};
    argv.insert(argv.end(), args.begin(), args.end());
    auto [rc, out] = child_test::Run(argv);
    ASSERT_EQ(rc, 0);
    std::vector<std::string> lines;
    size_t pos = 0;
    // The child ends every line with a newline and prints the empty argument as an empty line.
    // That line has to be kept, or the arguments after it would be compared with the wrong ones.
    while (pos < out.size()) {
        size_t end = out.find('\n', pos);
        lines.push_back(child_test::Unhex(out.substr(pos, end - pos)));
        pos = end + 1;
    }
    // The first line is the whole command line and the arguments follow, the program's own name
    // among them. With ten arguments, argv has 12 entries and the output 13 lines.
    ASSERT_EQ(lines.size(), argv.size() + 1);
    for (size_t i = 0; i < argv.size(); ++i)
        EXPECT_EQ(lines[i + 1], argv[i]);
    std::wstring line = Utf8ToWide(lines[0]);
    std::vector<std::wstring> wideArgs;
    for (const std::string& a : argv)
        wideArgs.push_back(Utf8ToWide(a));
    // The command line the child reports must split back into the same arguments, which ties its
    // quoting to the rules tested above.
    EXPECT_EQ(platform::SplitCommandLine(line), wideArgs);

    // Python's quoter for such command lines writes the same text.
    const char* python = "/usr/bin/python3";
    if (access(python, X_OK) != 0) GTEST_SKIP() << "no " << python;
    // With -c, Python's first argument is "-c" itself, so the slice from 1 is exactly argv.
    // os.fsencode gives back the original bytes, and hex carries them through the output
    // unchanged.
    std::vector<std::string> py = {
        python, "-c",
        "import os, subprocess, sys\n"
        "sys.stdout.write(os.fsencode(subprocess.list2cmdline(sys.argv[1:])).hex())\n"};
    py.insert(py.end(), argv.begin(), argv.end());
    auto [prc, pout] = child_test::Run(py);
    ASSERT_EQ(prc, 0);
    EXPECT_EQ(lines[0], child_test::Unhex(pout));
}

// What a path names, for every kind of entry, following links or not.
TEST(PathCalls, StatusOfPathNamesEveryKind) {
    TempDir dir;
    const std::string file = dir.write("f.txt", "12345");
    ASSERT_TRUE(platform::CreateFolder(dir.file("sub")));
    ASSERT_EQ(symlink(file.c_str(), dir.file("link").c_str()), 0);
    // The target is never created. Followed, this link names nothing, and looked at itself it is
    // still a link, so the two ways of asking give different answers.
    ASSERT_EQ(symlink(dir.file("gone").c_str(), dir.file("dangling").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    using K = platform::FileStatus;
    // The same link appears with and without following, which shows that the flag has an effect.
    // An empty path gives kNone rather than the working folder.
    const struct {
        std::string path;
        bool followLinks;
        K::Kind kind;
    } cases[] = {
        {file, true, K::kFile},           {dir.file("sub"), true, K::kFolder},
        {dir.file("link"), true, K::kFile}, {dir.file("link"), false, K::kLink},
        {dir.file("dangling"), true, K::kNone}, {dir.file("dangling"), false, K::kLink},
        {dir.file("pipe"), true, K::kOther}, {dir.file("missing"), true, K::kNone},
        {"", true, K::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.followLinks ? " followed" : " itself"));
        EXPECT_EQ(platform::StatusOfPath(c.path, c.followLinks).kind, c.kind);
    }
    const platform::FileStatus status = platform::StatusOfPath(file);
    EXPECT_EQ(status.size, 5u);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(status.modified, static_cast<long long>(st.st_mtime));
}

TEST(PathCalls, AccessFoldersFilesAndModes) {
    TempDir dir;
    const std::string file = dir.write("f", "x");
    chmod(file.c_str(), 0400);
    EXPECT_TRUE(platform::FileAccessible(file, platform::kFileExists));
    EXPECT_TRUE(platform::FileAccessible(file, platform::kFileReadable));
    // The superuser passes the check for writing whatever the mode says, so the refusal can be
    // expected only for other users.
    if (geteuid() != 0) {
        EXPECT_FALSE(platform::FileAccessible(file, platform::kFileWritable));
    }
    EXPECT_FALSE(platform::FileAccessible(dir.file("missing"), platform::kFileExists));
    EXPECT_FALSE(platform::FileAccessible("", platform::kFileExists));

    EXPECT_TRUE(platform::SetFileMode(file, 0640));
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // 0666 without the bits of 027 is 0640. The mask belongs to the whole process, so it is put
    // back straight after the check, and that check is an EXPECT so that a failure still reaches
    // the restoring line.
    const mode_t mask = umask(027);
    EXPECT_EQ(platform::NewFileMode(), 0640u) << "the mask as set";
    umask(mask);
    EXPECT_EQ(platform::NewFileMode(), 0666u & ~static_cast<unsigned>(mask)) << "and set back";
    ASSERT_TRUE(platform::SetFileModified(file, 1000000000));
    EXPECT_EQ(platform::StatusOfPath(file).modified, 1000000000);
    EXPECT_FALSE(platform::SetFileModified(dir.file("missing"), 1000000000));

    EXPECT_FALSE(platform::CreateFolder(dir.file("a/b"))) << "the parent must exist";
    ASSERT_TRUE(platform::CreateFolder(dir.file("a")));
    EXPECT_FALSE(platform::CreateFolder(dir.file("a"))) << "it is there already";
    EXPECT_FALSE(platform::RemoveFile(dir.file("a"))) << "a folder is not a file";
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("a")));
    EXPECT_TRUE(platform::RemoveFile(file));
    EXPECT_FALSE(platform::RemoveFile(file));

    // The stale entry shows that ListFolder replaces the list rather than adding to it. After the
    // failing call below the list is empty and does not keep the earlier names.
    std::vector<std::string> names{"stale"};
    dir.write("a/\xC3\xA9.txt", "");
    dir.write("a/b", "");
    ASSERT_TRUE(platform::ListFolder(dir.file("a"), &names));
    // The folder is read in no fixed order. Strings compare by unsigned bytes, so "b" (62) comes
    // before the name that starts with C3.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "\xC3\xA9.txt"}));
    EXPECT_FALSE(platform::ListFolder(dir.file("missing"), &names));
    EXPECT_TRUE(names.empty());
}

TEST(PathCalls, WorkingFolderResolvedPathsAndTheProgram) {
    TempDir dir;
    // Kept because the working folder belongs to the whole process and has to be left again before
    // TempDir clears up.
    const std::string before = platform::CurrentFolder();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(platform::CreateFolder(dir.file("w")));
    ASSERT_TRUE(platform::ChangeCurrentFolder(dir.file("w")));
    const std::string inside = platform::CurrentFolder();
    EXPECT_FALSE(platform::ChangeCurrentFolder(dir.file("missing")));
    EXPECT_EQ(platform::CurrentFolder(), inside);
    ASSERT_TRUE(platform::ChangeCurrentFolder(before));
    // The system reports the working folder with links resolved, while the path of the temporary
    // folder may contain some. The resolved form is therefore the one to compare with.
    EXPECT_EQ(inside, platform::ResolvedPath(dir.file("w")));
    EXPECT_EQ(platform::ResolvedPath(dir.file("w/../w/.")), inside);
    ASSERT_EQ(symlink(dir.file("w").c_str(), dir.file("l").c_str()), 0);
    EXPECT_EQ(platform::ResolvedPath(dir.file("l")), inside);
    // Resolving needs the entry to exist, and an empty text says that it does not. AbsolutePath,
    // in contrast, also works on names of nothing.
    EXPECT_EQ(platform::ResolvedPath(dir.file("missing")), "");

    const std::string program = platform::ProgramPath();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(std::filesystem::path(program).filename(), "platform_base_tests");
    EXPECT_EQ(platform::StatusOfPath(program).kind, platform::FileStatus::kFile);
    EXPECT_FALSE(platform::MachineName().empty());
}

// One file reached by another name (relative, through a link, with "." and
// ".." parts) is the same file; a name that differs only in case is another
// file; names of files that do not exist match when their absolute forms do.
TEST(PathCalls, SameFileByDeviceAndInodeElseByAbsolutePath) {
    TempDir dir;
    const std::string a = dir.write("Model.gyx", "a");
    // Differs from the first name in one letter's case and has other contents, so the file system
    // must tell the two apart for this test to hold.
    const std::string other = dir.write("model.gyx", "b");
    ASSERT_TRUE(platform::CreateFolder(dir.file("sub")));
    ASSERT_EQ(symlink(a.c_str(), dir.file("link.gyx").c_str()), 0);
    ASSERT_EQ(symlink(dir.path().c_str(), dir.file("folder").c_str()), 0);
    // Missing files are compared by their absolute names, and a relative one starts from the
    // working folder as the system reports it, with links resolved. The cases for "gone.gyx"
    // therefore start from this form.
    const std::string real = platform::ResolvedPath(dir.path());
    const std::string before = platform::CurrentFolder();
    // From "sub" the name "../Model.gyx" leads to the file, which gives the relative cases
    // something to resolve.
    ASSERT_TRUE(platform::ChangeCurrentFolder(dir.file("sub")));
    struct Case {
        std::string first, second;
        bool same;
    };
    const Case cases[] = {
        {a, a, true},
        {a, "../Model.gyx", true},
        {a, dir.file("sub/../Model.gyx"), true},
        {a, dir.file("./Model.gyx"), true},
        {a, dir.file("link.gyx"), true},
        {a, dir.file("folder/Model.gyx"), true},
        {a, other, false},
        {a, dir.file("MODEL.GYX"), false},
        {real + "/gone.gyx", "../gone.gyx", true},
        {real + "/gone.gyx", real + "/sub/../gone.gyx", true},
        {real + "/gone.gyx", real + "/Gone.gyx", false},
        {a, "", false},
    };
    // Each pair is asked in both orders, since the two names may be of different kinds, such as an
    // existing file and a missing one, and the answer must not depend on which comes first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " | " + c.second);
        EXPECT_EQ(platform::IsSameFile(c.first, c.second), c.same);
        EXPECT_EQ(platform::IsSameFile(c.second, c.first), c.same);
    }
    // Wide paths with backslashes as stored texts write them.
    EXPECT_TRUE(platform::IsSameFile(Utf8ToWide(a), L"..\\Model.gyx"));
    // Step by step: "x", then "." adds nothing, "y" is added, the doubled slash counts as one,
    // ".." takes "y" away and "z" follows, which leaves x/z. None of these folders exists, so the
    // work is done on the text alone.
    EXPECT_EQ(platform::AbsolutePath("x/./y//../z"), platform::CurrentFolder() + "/x/z");
    // Above the root there is nothing, so a ".." there is dropped.
    EXPECT_EQ(platform::AbsolutePath("/../a"), "/a");
    ASSERT_TRUE(platform::ChangeCurrentFolder(before));
}

} // namespace
