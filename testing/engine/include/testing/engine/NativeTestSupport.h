// Test support for native code: a block of the test's own simulator, run
// interpreted and natively on the same variables and listed by objdump,
// and the locked-memory limit of the calling thread.
#pragma once

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testing/TempDir.h"
#include "testing/engine/InstructionKindTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/DiscreteSystem.h"

// The lines of a listing that match the pattern, in order, and how many.
inline std::vector<std::string> MatchingLines(const std::string& listing, const char* pattern) {
    const std::regex form(pattern);
    std::vector<std::string> matching;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, form)) matching.push_back(line);
    return matching;
}
inline int CountMatches(const std::string& listing, const char* pattern) {
    return static_cast<int>(MatchingLines(listing, pattern).size());
}

class NativeCodeTest : public InstructionKindTest {
protected:
    void SetUp() override {
        InstructionKindTest::SetUp();
        block.SetLockMemory(0);
    }

    Instruction* Add(const wchar_t* name, double* d, double* a = nullptr, double* b = nullptr) {
        Instruction* instruction = block.AddInstructionByName(name, d, a, b, 7);
        EXPECT_NE(instruction, nullptr) << "not added";
        return instruction;
    }
    // The value address of a record slot.
    static double* ValuesAt(double* slot) { return AsRecord(slot)->values; }

    // The values of every variable of the simulator, by variable index.
    using Snapshot = std::map<int, std::vector<double>>;
    Snapshot TakeSnapshot() const {
        Snapshot snapshot;
        for (int i = 0; i < sim.variables.GetCount(); ++i) {
            const SimulationVariable* v = sim.variables[i];
            if (v) snapshot[i] = std::vector<double>(v->values, v->values + v->ElementCount());
        }
        return snapshot;
    }
    // Equal bit for bit (NaN matches the same NaN).
    static ::testing::AssertionResult SameValues(const Snapshot& actual, const Snapshot& expected) {
        if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "variable counts differ";
        for (const auto& [i, values] : expected) {
            const auto found = actual.find(i);
            if (found == actual.end() || found->second.size() != values.size())
                return ::testing::AssertionFailure() << "variable " << i << " differs in shape";
            for (size_t k = 0; k < values.size(); ++k)
                if (!SameBits(found->second[k], values[k]))
                    return ::testing::AssertionFailure() << "variable " << i << " element " << k << ": "
                                                         << found->second[k] << ", expected " << values[k];
        }
        return ::testing::AssertionSuccess();
    }
    void Restore(const Snapshot& snapshot) {
        for (const auto& [i, values] : snapshot)
            std::memcpy(sim.variables[i]->values, values.data(), values.size() * sizeof(double));
    }

    void RunInterpreted() {
        sim.warp = 0;
        block.Execute();
    }
    // Compiles the block (asserting that it really has native code) and runs
    // it once in warp mode.
    void RunNative() {
        ASSERT_TRUE(block.Compile());
        ASSERT_TRUE(block.HasNativeCode());
        sim.warp = 1;
        block.Execute();
        sim.warp = 0;
    }

    // Runs the members one by one through their checked execution, from
    // position 1 to the first member of index 0, as the interpreted loop
    // does without its inline kinds.
    void RunChecked() {
        int p = 1;
        for (long guard = 0; guard < 100000000 && p > 0 && p < block.GetCount(); ++guard) {
            Instruction* member = block.GetAt(p);
            if (member->index == 0) break;
            p = member->ExecuteChecked(&sim);
        }
    }

    // Runs interpreted, then through the checked execution and natively,
    // each from the same start; every variable must end bit for bit equal.
    void RunEveryWay() {
        const Snapshot start = TakeSnapshot();
        RunInterpreted();
        const Snapshot interpreted = TakeSnapshot();
        Restore(start);
        RunChecked();
        EXPECT_TRUE(SameValues(TakeSnapshot(), interpreted)) << "checked execution";
        Restore(start);
        RunNative();
        EXPECT_TRUE(SameValues(TakeSnapshot(), interpreted)) << "native code";
    }

    // The block's compiled code as objdump lists it (Intel syntax); empty
    // when objdump is missing.
    std::string Disassemble() {
        // A folder of its own: test programs run in parallel, also from
        // several checkouts at once.
        const testing_support::TempDir folder;
        const std::string path = folder.file("native_block.bin");
        {
            std::ofstream file(path, std::ios::binary);
            file.write(reinterpret_cast<const char*>(block.GetNativeCode()), block.GetNativeCodeSize());
        }
        const std::string command = "objdump -D -b binary -m i386:x86-64 -M intel '" + path + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string listing;
        if (!pipe) return listing;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            listing += buffer;
        const int status = pclose(pipe);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return std::string(); // no objdump
        if (status != 0) {
            ADD_FAILURE() << listing;
            return std::string();
        }
        return listing;
    }

    InstructionBlock block{&sim};
};

// While it lives, native code is written member by member, a repeating
// stretch as well (no loops): for the tests of the straight-line forms,
// whose blocks repeat.
class StraightLineCode {
public:
    StraightLineCode() { SetNativeCodeWritesLoops(false); }
    ~StraightLineCode() { SetNativeCodeWritesLoops(true); }
    StraightLineCode(const StraightLineCode&) = delete;
    StraightLineCode& operator=(const StraightLineCode&) = delete;
};

// Every block of the simulator's systems with the lock-memory setting given.
inline void SetLockMemoryEverywhere(Simulator& sim, int flag) {
    for (int code = kContinuousInitialBlock; code <= kContinuousStaticJacobianBlock; ++code)
        sim.GetContinuousSystem()->GetBlock(code)->SetLockMemory(flag);
    for (int i = 0; i < sim.discreteSystems.GetCount(); ++i) {
        if (!sim.discreteSystems[i]) continue;
        sim.discreteSystems[i]->GetDynamicBlock()->SetLockMemory(flag);
        sim.discreteSystems[i]->GetStaticBlock()->SetLockMemory(flag);
    }
}

// Sets the locked-memory limit of the process to `bytes` and removes
// CAP_IPC_LOCK (which lets mlock ignore the limit) from the calling thread's
// effective set, until the object goes.
class LockedMemoryLimit {
public:
    explicit LockedMemoryLimit(rlim_t bytes) {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        capsRead_ = syscall(SYS_capget, &header_, saved_) == 0;
        if (capsRead_) {
            __user_cap_data_struct changed[2];
            std::memcpy(changed, saved_, sizeof changed);
            changed[CAP_TO_INDEX(CAP_IPC_LOCK)].effective &= ~CAP_TO_MASK(CAP_IPC_LOCK);
            syscall(SYS_capset, &header_, changed);
        }
        limitRead_ = getrlimit(RLIMIT_MEMLOCK, &limit_) == 0;
        rlimit lowered = limit_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_MEMLOCK, &lowered);
    }
    ~LockedMemoryLimit() {
        if (limitRead_) setrlimit(RLIMIT_MEMLOCK, &limit_);
        if (capsRead_) syscall(SYS_capset, &header_, saved_);
    }
    LockedMemoryLimit(const LockedMemoryLimit&) = delete;
    LockedMemoryLimit& operator=(const LockedMemoryLimit&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    rlimit limit_{};
    bool capsRead_ = false;
    bool limitRead_ = false;
};
