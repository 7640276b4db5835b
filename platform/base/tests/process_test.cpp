// Child processes: a table of starts of real programs (arguments kept as
// given, own environment, working folder, missing program, a child that
// outlives its time, output larger than a pipe holds), talking to a child
// over its pipes, and the environment block.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>

#include "platform/process.h"
#include "testing/TempDir.h"

using platform::ChildStream;
using platform::Environment;
using platform::Process;
using platform::ProcessOptions;
using platform::ProcessResult;
using platform::RunProcess;

namespace {

using Outcome = ProcessResult::Outcome;

// Runs real programs through three entry points and checks what becomes of them. RunProcess starts
// a child, collects its output and waits within a time limit; Process gives step by step control
// over pipes, waiting and ending; StartDetached returns only an id. The two small helpers build
// the environment block and the options that these share. Tests that must act on a child in a
// known state first read a line from it, because a started child may not yet have run any of its
// own code. The last tests check the environment block alone.
Environment Only(const std::vector<std::pair<std::string, std::string>>& variables) {
    Environment e;
    for (const auto& [name, value] : variables)
        e.Set(name, value);
    return e;
}

// With no environment given the option stays unset, which is different from an empty block: the
// child can then still be found by its bare name, as with printf or cat.
ProcessOptions Start(std::vector<std::string> arguments, std::optional<Environment> environment = std::nullopt,
                     std::string folder = std::string()) {
    ProcessOptions options;
    options.arguments = std::move(arguments);
    options.environment = std::move(environment);
    options.folder = std::move(folder);
    return options;
}

TEST(RunProcess, TableOfStarts) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.file("work dir"));
    // pwd prints the resolved path, so a temporary folder reached through a symbolic link would
    // not compare equal without canonical.
    const std::string work = std::filesystem::canonical(dir.file("work dir")).string();
    dir.write("bin/tool", "#!/bin/sh\necho found on the block PATH\n");
    // Without the execute bit the script could not be started, however well the PATH search works.
    std::filesystem::permissions(dir.file("bin/tool"), std::filesystem::perms::owner_all);
    const std::string py = "/usr/bin/python3";
    // Both amounts exceed the usual 64 KiB of a Linux pipe. The child fills standard output first,
    // so a parent that waited for its end before reading, or read standard error to its end first,
    // would block forever.
    const std::string big = "import sys; sys.stdout.write('x' * 300000); sys.stderr.write('y' * 200000)";

    struct Case {
        const char* name;
        ProcessOptions options;
        // Two rows depend on this. sleep needs 60 s and gets 200 ms, so it must time out; for cat,
        // the 5 s turn an input that never ends into a failure instead of a hang.
        int timeoutMs;
        Outcome outcome;
        // The meaning follows the outcome: an exit code for Exited, a signal number for Signalled
        // and TimedOut, 0 for NotStarted.
        int code;
        std::string output;       // the whole standard output
        std::string errorOutput;  // the whole standard error
    } cases[] = {
        {"arguments reach the child as given",
         Start({"printf", "[%s]\\n", "a b", "say \"hi\"", "x;y", "$(id)", "`id`", "'q'", ""}),
         -1, Outcome::Exited, 0, "[a b]\n[say \"hi\"]\n[x;y]\n[$(id)]\n[`id`]\n['q']\n[]\n", ""},
        {"own environment only", Start({"env"}, Only({{"PATH", "/usr/bin:/bin"}, {"ALPHA", "one two"}})),
         -1, Outcome::Exited, 0, "PATH=/usr/bin:/bin\nALPHA=one two\n", ""},
        {"program found on the block's PATH", Start({"tool"}, Only({{"PATH", dir.file("bin") + ":/usr/bin:/bin"}})),
         -1, Outcome::Exited, 0, "found on the block PATH\n", ""},
        {"working folder", Start({"pwd"}, std::nullopt, work), -1, Outcome::Exited, 0, work + "\n", ""},
        {"exit code and error stream", Start({py, "-c", "import sys; print('out'); sys.stderr.write('err\\n'); sys.exit(3)"}),
         -1, Outcome::Exited, 3, "out\n", "err\n"},
        {"false", Start({"false"}), -1, Outcome::Exited, 1, "", ""},
        {"missing program", Start({"no-such-program-of-ours"}), -1, Outcome::NotStarted, 0, "", ""},
        {"missing program on the block's PATH", Start({"printf"}, Only({{"PATH", dir.path()}})),
         -1, Outcome::NotStarted, 0, "", ""},
        {"missing working folder", Start({"pwd"}, std::nullopt, dir.file("nowhere")), -1, Outcome::NotStarted, 0, "", ""},
        {"no arguments", Start({}), -1, Outcome::NotStarted, 0, "", ""},
        {"ended by a signal", Start({py, "-c", "import os, signal; os.kill(os.getpid(), signal.SIGTERM)"}),
         -1, Outcome::Signalled, SIGTERM, "", ""},
        {"input is empty", Start({"cat"}), 5000, Outcome::Exited, 0, "", ""},
        {"outlives its time", Start({"sleep", "60"}), 200, Outcome::TimedOut, SIGKILL, "", ""},
        {"more than a pipe holds", Start({py, "-c", big}), -1, Outcome::Exited, 0, std::string(300000, 'x'),
         std::string(200000, 'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        ProcessResult r = RunProcess(c.options, c.timeoutMs);
        EXPECT_EQ(r.outcome, c.outcome) << r.startError;
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.output, c.output);
        EXPECT_EQ(r.errorOutput, c.errorOutput);
        // No row sets a limit of its own, so even the 300000 bytes must arrive complete.
        EXPECT_FALSE(r.truncated);
        // A start error is present exactly when the child was not started; a program that fails by
        // its exit code leaves it empty.
        EXPECT_EQ(r.startError.empty(), c.outcome != Outcome::NotStarted) << r.startError;
        if (c.outcome == Outcome::TimedOut) {
            // Half of the 60 s sleep: generous for a slow machine, yet short enough to show that
            // the child was cut off.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        }
    }
}

TEST(RunProcess, OutputBeyondTheLimitIsDroppedAndTheChildStillEnds) {
    ProcessOptions options = Start({"head", "-c", "1000000", "/dev/zero"});
    // Of the 1000000 bytes the first 1000 are kept. The rest must still be read and dropped, since
    // head would otherwise block on a full pipe and run into the time limit instead of exiting.
    options.outputLimit = 1000;
    ProcessResult r = RunProcess(options, 60000);
    EXPECT_EQ(r.outcome, Outcome::Exited);
    EXPECT_EQ(r.output, std::string(1000, '\0'));
    EXPECT_TRUE(r.truncated);
}

TEST(RunProcess, StreamsToNullAndPassedThrough) {
    ProcessOptions options = Start({"printf", "passed through by a test\\n"});
    options.output = ChildStream::Null;
    ProcessResult r = RunProcess(options, 10000);
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.output, "");
    // The text now goes to the test's own standard output, so only success can be checked.
    options.output = ChildStream::Inherit;
    EXPECT_TRUE(RunProcess(options, 10000).Succeeded());
}

TEST(Process, TalksToAChildOverItsPipes) {
    ProcessOptions options = Start({"cat"});
    options.input = ChildStream::Pipe;
    std::string error;
    std::unique_ptr<Process> child = Process::Start(options, &error);
    ASSERT_TRUE(child) << error;
    EXPECT_GT(child->Id(), 0);
    ASSERT_TRUE(child->Write("first line\n", 5000));
    std::string seen;
    // Output may arrive in pieces, so it is gathered up to the newline. A Pump result other than
    // Data ends the loop, and the comparison below then reports what is lacking.
    while (seen.find('\n') == std::string::npos && child->Pump(10000) == Process::PumpResult::Data)
        seen += child->TakeOutput();
    EXPECT_EQ(seen, "first line\n");
    // cat runs for as long as its input is open, so this wait has to expire; CloseInput below
    // gives it the end of file that lets it exit.
    EXPECT_FALSE(child->Wait(50));
    EXPECT_EQ(child->Exit().kind, platform::ProcessExit::Kind::Running);
    child->CloseInput();
    ASSERT_TRUE(child->Wait(10000));
    EXPECT_EQ(child->Exit().kind, platform::ProcessExit::Kind::Exited);
    EXPECT_EQ(child->Exit().code, 0);
    // With the child ended and its output taken, Pump reports the end even with no time to wait.
    EXPECT_EQ(child->Pump(0), Process::PumpResult::End);
}

TEST(Process, WritingToAChildThatHasEndedFailsWithoutASignal) {
    ProcessOptions options = Start({"true"});
    options.input = ChildStream::Pipe;
    std::unique_ptr<Process> child = Process::Start(options);
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->Wait(10000));
    // With no reader left, a write to a pipe raises SIGPIPE, which by default would end the test
    // program. The failure must come back as false instead. The 1 MiB is also more than a pipe
    // usually buffers.
    EXPECT_FALSE(child->Write(std::string(1 << 20, 'z'), 10000));
}

TEST(Process, EndingAChildAffectsOnlyThatChild) {
    std::unique_ptr<Process> first = Process::Start(Start({"sleep", "60"}));
    std::unique_ptr<Process> second = Process::Start(Start({"sleep", "60"}));
    ASSERT_TRUE(first && second);
    // The exit state is read right after this call, so Kill must have collected the child's status
    // before it returns.
    first->Kill();
    EXPECT_EQ(first->Exit().kind, platform::ProcessExit::Kind::Signalled);
    EXPECT_EQ(first->Exit().code, SIGKILL);
    EXPECT_FALSE(second->Wait(100));
    second.reset();  // ends the child it still runs
}

// A script's own child outlives the script ended alone; a script that leads
// a group of its own takes it along when it is ended.
TEST(Process, AChildLeadingItsOwnGroupIsEndedWithWhatItStarted) {
    // Gone, or a zombie waiting for its new parent.
    auto ended = [](const std::string& pid) {
        std::ifstream stat("/proc/" + pid + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return true;
        // The line looks like "4711 (sleep) Z 1 ...". The name in parentheses may itself contain
        // spaces or a closing parenthesis, so the search runs from the end; here it finds index
        // 11, and the state letter stands at 13.
        const size_t paren = line.rfind(')');
        return paren != std::string::npos && line.size() > paren + 2 && line[paren + 2] == 'Z';
    };
    for (const bool group : {false, true}) {
        SCOPED_TRACE(group ? "own group" : "the caller's group");
        // The script prints the process id of its background sleep, then waits, so that it is
        // still running when Kill comes.
        ProcessOptions options = Start({"/bin/sh", "-c", "sleep 60 & echo $!; wait"});
        options.ownProcessGroup = group;
        std::unique_ptr<Process> script = Process::Start(options);
        ASSERT_TRUE(script);
        std::string out;
        // Stops at the newline and not at the end of output: the background sleep inherits the
        // same pipe and would keep it open for 60 s.
        while (out.find('\n') == std::string::npos && script->Pump(10000) == Process::PumpResult::Data)
            out += script->TakeOutput();
        const std::string sleeper = out.substr(0, out.find('\n'));
        ASSERT_FALSE(sleeper.empty());
        script->Kill();
        EXPECT_EQ(script->Exit().code, SIGKILL);
        if (group) {
            // Kill collects only the script, so the end of the sleep is polled for. The 30 s are
            // less than its 60 s, so a sleep that ended by itself cannot pass for one that was
            // killed.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!ended(sleeper) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_TRUE(ended(sleeper)) << "the script's child was ended with it";
        } else {
            EXPECT_FALSE(ended(sleeper)) << "only the script was ended";
            ::kill(std::stoi(sleeper), SIGKILL);
        }
    }
}

TEST(Process, TerminateLetsTheChildCleanUpAndEndsOneThatDoesNot) {
    const std::string py = "/usr/bin/python3";
    struct Case {
        const char* name;
        const char* script;
        platform::ProcessExit::Kind kind;
        int code;
        // A child that ends on the request is given until it has ended (the
        // wait ends with it), however long a loaded machine takes to run its
        // handler; one that ignores it is ended after a short grace.
        int graceMs;
    } cases[] = {
        {"ends on the request", "import time; print('ready', flush=True); time.sleep(60)",
         platform::ProcessExit::Kind::Signalled, SIGTERM, -1},
        {"cleans up first",
         "import signal, sys, time\n"
         "signal.signal(signal.SIGTERM, lambda *a: sys.exit(5))\n"
         "print('ready', flush=True)\ntime.sleep(60)",
         platform::ProcessExit::Kind::Exited, 5, -1},
        {"ignores the request", "import signal, time\nsignal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
                                "print('ready', flush=True)\ntime.sleep(60)",
         platform::ProcessExit::Kind::Signalled, SIGKILL, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Process> child = Process::Start(Start({py, "-c", c.script}));
        ASSERT_TRUE(child);
        std::string out;
        // "ready" is printed after the handler is set. A request sent earlier would meet the
        // default action and end the child by SIGTERM in the second and third case as well.
        while (out.find('\n') == std::string::npos && child->Pump(10000) == Process::PumpResult::Data)
            out += child->TakeOutput();
        ASSERT_EQ(out, "ready\n");
        // Asks with SIGTERM and turns to SIGKILL once the grace has passed. The state is read
        // directly afterwards, so the child has to be collected by then.
        child->Terminate(c.graceMs);
        EXPECT_EQ(child->Exit().kind, c.kind);
        EXPECT_EQ(child->Exit().code, c.code);
    }
}

TEST(StartDetached, StartsWithArgumentsEnvironmentAndFolderAndReapsTheChild) {
    testing_support::TempDir dir;
    // The script writes to a relative name, so the file turns up here only if the folder was
    // applied. It is renamed when complete, so the loop below never reads half a text. The second
    // "sh" in the arguments fills $0, which makes the text after it $1.
    const std::string out = dir.file("out");
    // The child writes its argument, a variable and its folder, then ends.
    const int id = platform::StartDetached(
        Start({"sh", "-c", "printf '%s|%s|%s' \"$1\" \"$ONLY\" \"$(pwd)\" > out.part && mv out.part out", "sh",
               "one argument; not a line"},
              Only({{"ONLY", "here"}, {"PATH", "/usr/bin:/bin"}}), dir.path()));
    ASSERT_GT(id, 0);
    std::string bytes;
    // Polls for up to 500 * 10 ms, about 5 s; an empty result counts as not there yet.
    for (int i = 0; i < 500 && (bytes = testing_support::ReadFileBytes(out)).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(bytes, "one argument; not a line|here|" + std::filesystem::canonical(dir.path()).string());
    // Reaped once it ended: no zombie stays behind.
    const std::string status = "/proc/" + std::to_string(id);
    // The /proc entry of an ended child lasts until its parent collects it. This test never waits
    // for the child, so its disappearance shows that StartDetached arranged for that.
    bool gone = false;
    for (int i = 0; i < 500 && !(gone = !std::filesystem::exists(status)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(gone);

    std::string reason;
    EXPECT_EQ(platform::StartDetached(Start({"no-such-program-of-ours"}), &reason), 0);
    EXPECT_FALSE(reason.empty());
    // A failed start gives 0, and the reason may be left out with a null pointer.
    EXPECT_EQ(platform::StartDetached(Start({}), nullptr), 0);
}

TEST(Environment, SetGetRemoveKeepOrder) {
    Environment e;
    e.Set("A", "1");
    e.Set("B", "x=y");
    e.Set("AB", "2");
    e.Set("A", "3");
    // Setting A again replaces its value in place instead of moving it to the end.
    EXPECT_EQ(e.Entries(), (std::vector<std::string>{"A=3", "B=x=y", "AB=2"}));
    EXPECT_EQ(e.Get("B"), "x=y");
    // Names are case-sensitive.
    EXPECT_EQ(e.Get("a"), std::nullopt);
    e.Remove("A");
    EXPECT_EQ(e.Get("A"), std::nullopt);
    // Removing A must compare whole names; a match by prefix would have taken AB too.
    EXPECT_EQ(e.Get("AB"), "2");
    setenv("VELTRA_PROCESS_TEST_VARIABLE", "seen", 1);
    EXPECT_EQ(Environment::OfThisProcess().Get("VELTRA_PROCESS_TEST_VARIABLE"), "seen");
    unsetenv("VELTRA_PROCESS_TEST_VARIABLE");
}

// A name no variable can have, or a value with a NUL, would make an entry
// that sets another variable ("A=B" sets A) or none: refused.
TEST(Environment, NamesNoVariableCanHaveAreRefused) {
    Environment e;
    EXPECT_FALSE(e.Set("A=B", "c"));
    EXPECT_FALSE(e.Set("", "c"));
    // The explicit length matters: built from the literal alone, the view would stop at the NUL
    // and be the valid name "A".
    EXPECT_FALSE(e.Set(std::string_view("A\0B", 3), "c"));
    EXPECT_FALSE(e.Set("A", std::string_view("c\0d", 3)));
    EXPECT_TRUE(e.Entries().empty());
    EXPECT_TRUE(e.Set("A", "c=d"));
    EXPECT_EQ(e.Entries(), std::vector<std::string>{"A=c=d"});
    EXPECT_EQ(e.Get("A"), "c=d");
    // The entry reads "A=c=d", but the name ends at the first equals sign, so a lookup that only
    // compared the beginning of the entry would wrongly find "d" here.
    EXPECT_EQ(e.Get("A=c"), std::nullopt);
}

}  // namespace
