// Child processes over posix_spawnp: pipes, environment blocks, bounded
// reads and waits.
#include "platform/process.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

// --- Environment -----------------------------------------------------------

namespace {

bool HasName(const std::string& entry, std::string_view name) {
    return entry.size() > name.size() && entry[name.size()] == '=' && entry.compare(0, name.size(), name) == 0;
}

} // namespace

Environment Environment::OfThisProcess() {
    Environment e;
    for (char** p = environ; p && *p; ++p) {
        std::string entry(*p);
        if (entry.find('=') != std::string::npos) e.entries_.push_back(std::move(entry));
    }
    return e;
}

bool Environment::IsVariableName(std::string_view name) {
    return !name.empty() && name.find('=') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::string> Environment::Get(std::string_view name) const {
    if (!IsVariableName(name)) return std::nullopt;
    for (const std::string& entry : entries_)
        if (HasName(entry, name)) return entry.substr(name.size() + 1);
    return std::nullopt;
}

bool Environment::Set(std::string_view name, std::string_view value) {
    if (!IsVariableName(name) || value.find('\0') != std::string_view::npos) return false;
    std::string entry;
    entry.reserve(name.size() + value.size() + 1);
    entry.append(name).append("=").append(value);
    for (std::string& e : entries_) {
        if (HasName(e, name)) {
            e = std::move(entry);
            return true;
        }
    }
    entries_.push_back(std::move(entry));
    return true;
}

void Environment::Remove(std::string_view name) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const std::string& e) { return HasName(e, name); }),
                   entries_.end());
}

// --- Process ---------------------------------------------------------------

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until a deadline (none: -1), never below 0.
int LeftMs(const std::optional<Clock::time_point>& deadline) {
    if (!deadline) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

std::optional<Clock::time_point> TimeoutDeadline(int timeoutMs) {
    if (timeoutMs < 0) return std::nullopt;
    return Clock::now() + std::chrono::milliseconds(timeoutMs);
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program as the child's PATH finds it. A name with '/' is used as it
// stands; a bare name is searched in the given environment's PATH (relative
// entries from the child's working folder). Empty when none is found.
std::string FindProgram(const std::string& name, const Environment& environment, const std::string& folder) {
    if (name.find('/') != std::string::npos) return name;
    std::string path = environment.Get("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        if (dir[0] != '/' && !folder.empty()) dir = folder + "/" + dir;
        std::string candidate = dir + "/" + name;
        if (IsExecutableFile(candidate)) return candidate;
    }
    return std::string();
}

// One pipe end of this process that the child reads or writes, and what was
// kept of it.
struct OutputPipe {
    int fd = -1;
    std::string kept;
    bool dropped = false;
};

} // namespace

struct Process::Impl {
    pid_t pid = -1;
    bool group = false;  // the child leads a process group of its own
    int pidFd = -1;  // readable once the child has ended; -1 when the kernel gives none
    int input = -1;
    OutputPipe output, error;
    size_t limit = 0;
    ProcessExit exit;

    // Reads what one pipe has now (it was reported readable); closes it at
    // its end.
    bool ReadFrom(OutputPipe& pipe) {
        char buffer[65536];
        for (;;) {
            ssize_t n = read(pipe.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) return true;
            if (n <= 0) {
                CloseFd(pipe.fd);
                return n == 0;
            }
            size_t room = pipe.kept.size() < limit ? limit - pipe.kept.size() : 0;
            size_t take = std::min(room, static_cast<size_t>(n));
            pipe.kept.append(buffer, take);
            if (take < static_cast<size_t>(n)) pipe.dropped = true;
            return true;
        }
    }

    // Waits up to the time for output (or, with watchExit, for the child's
    // end) and reads what came.
    PumpResult PumpOnce(int timeoutMs, bool watchExit) {
        pollfd fds[3];
        OutputPipe* pipes[3] = {};
        nfds_t count = 0;
        for (OutputPipe* p : {&output, &error}) {
            if (p->fd < 0) continue;
            fds[count] = {p->fd, POLLIN, 0};
            pipes[count++] = p;
        }
        if (count == 0 && !watchExit) return PumpResult::End;
        bool exitWatched = watchExit && pidFd >= 0;
        if (exitWatched) fds[count++] = {pidFd, POLLIN, 0};
        int wait = timeoutMs;
        // Without a descriptor for the child's end, look again now and then.
        if (watchExit && !exitWatched) wait = (wait < 0 || wait > 10) ? 10 : wait;
        int ready;
        do {
            ready = poll(fds, count, wait);
        } while (ready < 0 && errno == EINTR);
        if (ready <= 0) return PumpResult::Timeout;
        bool data = false;
        for (nfds_t i = 0; i < count; ++i) {
            if (!pipes[i] || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ReadFrom(*pipes[i]);
            data = true;
        }
        if (output.fd < 0 && error.fd < 0 && !watchExit) return PumpResult::End;
        return data ? PumpResult::Data : PumpResult::Timeout;
    }

    // Reaps the child when it has ended; true then.
    bool Reap() {
        if (exit.kind != ProcessExit::Kind::Running) return true;
        if (pid <= 0) return true;
        int status = 0;
        pid_t r;
        do {
            r = waitpid(pid, &status, WNOHANG);
        } while (r < 0 && errno == EINTR);
        if (r == 0) return false;
        if (r == pid && WIFSIGNALED(status)) {
            exit = {ProcessExit::Kind::Signalled, WTERMSIG(status)};
        } else if (r == pid) {
            exit = {ProcessExit::Kind::Exited, WEXITSTATUS(status)};
        } else {
            // Reaped elsewhere (SIGCHLD ignored): the status is lost.
            exit = {ProcessExit::Kind::Exited, -1};
        }
        CloseFd(pidFd);
        return true;
    }

    // Reads what the pipes hold now, without waiting.
    void Drain() {
        for (int i = 0; i < 64 && (output.fd >= 0 || error.fd >= 0); ++i)
            if (PumpOnce(0, false) != PumpResult::Data) break;
    }
};

Process::Process(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Process::~Process() {
    CloseInput();
    Kill();
    CloseFd(impl_->output.fd);
    CloseFd(impl_->error.fd);
}

// The argument vector and environment block of a child, as the exec and
// spawn calls take them (null-terminated lists of the strings kept here).
struct ExecVectors {
    explicit ExecVectors(const ProcessOptions& options) : args(options.arguments) {
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (options.environment) {
            env = options.environment->Entries();
            for (std::string& e : env)
                envp.push_back(e.data());
            envp.push_back(nullptr);
        }
    }
    // The child's environment: its own block, else this process's.
    char** Environment(const ProcessOptions& options) { return options.environment ? envp.data() : environ; }

    std::vector<std::string> args;
    std::vector<char*> argv;
    std::vector<std::string> env;
    std::vector<char*> envp;
};

std::unique_ptr<Process> Process::Start(const ProcessOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Process> {
        if (error) *error = why;
        return nullptr;
    };
    if (options.arguments.empty() || options.arguments[0].empty()) return fail("no program given");

    const std::string& name = options.arguments[0];
    std::string program = name;
    if (options.environment) {
        program = FindProgram(name, *options.environment, options.folder);
        if (program.empty()) return fail(name + ": program not found");
    }

    auto impl = std::make_unique<Impl>();
    impl->limit = options.outputLimit;
    int childEnds[3] = {-1, -1, -1};
    auto closeAll = [&] {
        for (int& fd : childEnds)
            CloseFd(fd);
        CloseFd(impl->input);
        CloseFd(impl->output.fd);
        CloseFd(impl->error.fd);
    };
    const ChildStream streams[3] = {options.input, options.output, options.error};
    int* parentEnds[3] = {&impl->input, &impl->output.fd, &impl->error.fd};
    for (int i = 0; i < 3; ++i) {
        if (streams[i] != ChildStream::Pipe) continue;
        int p[2];
        if (pipe2(p, O_CLOEXEC) != 0) {
            closeAll();
            return fail(std::string("pipe: ") + std::strerror(errno));
        }
        // Input: the child reads p[0]; output and error: the child writes p[1].
        childEnds[i] = i == 0 ? p[0] : p[1];
        *parentEnds[i] = i == 0 ? p[1] : p[0];
        if (i > 0) fcntl(*parentEnds[i], F_SETFL, fcntl(*parentEnds[i], F_GETFL) | O_NONBLOCK);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int i = 0; i < 3; ++i) {
        if (streams[i] == ChildStream::Pipe)
            posix_spawn_file_actions_adddup2(&actions, childEnds[i], i);
        else if (streams[i] == ChildStream::Null)
            posix_spawn_file_actions_addopen(&actions, i, "/dev/null", i == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());

    // The child starts with no blocked signal and default handlers, whatever
    // this process has set up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.ownProcessGroup) {
        posix_spawnattr_setpgroup(&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes, flags);

    ExecVectors vectors(options);
    std::vector<char*>& argv = vectors.argv;

    pid_t pid = -1;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(),
                          vectors.Environment(options));
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    for (int& fd : childEnds)
        CloseFd(fd);
    if (rc != 0) {
        closeAll();
        std::string why = name + ": " + std::strerror(rc);
        if (!options.folder.empty() && (rc == ENOENT || rc == ENOTDIR || rc == EACCES)) {
            struct stat st;
            if (stat(options.folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                why = options.folder + ": working folder cannot be entered";
        }
        return fail(why);
    }
    impl->pid = pid;
    impl->group = options.ownProcessGroup;
#ifdef SYS_pidfd_open
    impl->pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (impl->pidFd >= 0) fcntl(impl->pidFd, F_SETFD, FD_CLOEXEC);
#endif
    return std::unique_ptr<Process>(new Process(std::move(impl)));
}

int Process::Id() const {
    return impl_->pid;
}

bool Process::Write(std::string_view bytes, int timeoutMs) {
    if (impl_->input < 0) return false;
    const auto deadline = TimeoutDeadline(timeoutMs);
    // SIGPIPE stays blocked on this thread while writing; one that the write
    // raised is taken from the pending set before the mask is restored.
    sigset_t pipeSignal, old;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    bool ok = true;
    size_t done = 0;
    while (done < bytes.size()) {
        pollfd p{impl_->input, POLLOUT, 0};
        int ready = poll(&p, 1, LeftMs(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            ok = false;
            break;
        }
        ssize_t n = write(impl_->input, bytes.data() + done, bytes.size() - done);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            ok = false;
            if (errno == EPIPE) {
                timespec zero{0, 0};
                sigtimedwait(&pipeSignal, nullptr, &zero);
            }
            break;
        }
        done += static_cast<size_t>(n);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

void Process::CloseInput() {
    CloseFd(impl_->input);
}

Process::PumpResult Process::Pump(int timeoutMs) {
    return impl_->PumpOnce(timeoutMs, false);
}

std::string Process::TakeOutput() {
    std::string out;
    out.swap(impl_->output.kept);
    return out;
}

std::string Process::TakeErrorOutput() {
    std::string out;
    out.swap(impl_->error.kept);
    return out;
}

bool Process::Truncated() const {
    return impl_->output.dropped || impl_->error.dropped;
}

bool Process::Wait(int timeoutMs) {
    const auto deadline = TimeoutDeadline(timeoutMs);
    for (;;) {
        if (impl_->Reap()) {
            impl_->Drain();
            return true;
        }
        int left = LeftMs(deadline);
        if (left == 0) return false;
        impl_->PumpOnce(left, true);
    }
}

void Process::Kill() {
    if (impl_->pid <= 0 || impl_->Reap()) return;
    kill(impl_->group ? -impl_->pid : impl_->pid, SIGKILL);
    int status = 0;
    pid_t r;
    do {
        r = waitpid(impl_->pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    impl_->exit = (r == impl_->pid && WIFSIGNALED(status)) ? ProcessExit{ProcessExit::Kind::Signalled, WTERMSIG(status)}
                  : r == impl_->pid ? ProcessExit{ProcessExit::Kind::Exited, WEXITSTATUS(status)}
                                    : ProcessExit{ProcessExit::Kind::Signalled, SIGKILL};
    CloseFd(impl_->pidFd);
}

void Process::Terminate(int graceMs) {
    if (impl_->pid <= 0 || impl_->Reap()) return;
    kill(impl_->group ? -impl_->pid : impl_->pid, SIGTERM);
    if (!Wait(graceMs)) Kill();
}

ProcessExit Process::Exit() const {
    return impl_->exit;
}

ProcessResult RunProcess(const ProcessOptions& options, int timeoutMs) {
    ProcessResult result;
    std::unique_ptr<Process> child = Process::Start(options, &result.startError);
    if (!child) return result;
    child->CloseInput();
    if (child->Wait(timeoutMs)) {
        ProcessExit exit = child->Exit();
        result.outcome = exit.kind == ProcessExit::Kind::Signalled ? ProcessResult::Outcome::Signalled
                                                                   : ProcessResult::Outcome::Exited;
        result.code = exit.code;
    } else {
        child->Kill();
        result.outcome = ProcessResult::Outcome::TimedOut;
        result.code = child->Exit().code;
    }
    result.output = child->TakeOutput();
    result.errorOutput = child->TakeErrorOutput();
    result.truncated = child->Truncated();
    return result;
}

bool ReplaceProcess(const ProcessOptions& options, std::string* error) {
    auto fail = [&](const std::string& why, int code) {
        if (error) *error = why;
        errno = code;
        return false;
    };
    if (options.arguments.empty() || options.arguments[0].empty()) return fail("no program given", ENOENT);
    if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) {
        int code = errno;
        return fail(options.folder + ": working folder cannot be entered", code);
    }
    ExecVectors vectors(options);
    std::vector<std::string>& args = vectors.args;
    std::vector<char*>& argv = vectors.argv;
    char** environment = vectors.Environment(options);
    // execve itself, never execvp: that one hands a file it cannot execute to
    // the shell.
    int code = ENOENT;
    if (args[0].find('/') != std::string::npos) {
        execve(args[0].c_str(), argv.data(), environment);
        code = errno;
    } else {
        std::string path = "/usr/local/bin:/usr/bin:/bin";
        if (options.environment) {
            if (auto value = options.environment->Get("PATH")) path = *value;
        } else if (const char* value = getenv("PATH")) {
            path = value;
        }
        size_t start = 0;
        bool denied = false;
        while (start <= path.size()) {
            size_t end = path.find(':', start);
            if (end == std::string::npos) end = path.size();
            std::string folder = path.substr(start, end - start);
            const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + args[0];
            execve(candidate.c_str(), argv.data(), environment);
            if (errno == EACCES) denied = true;
            else if (errno != ENOENT && errno != ENOTDIR) {
                code = errno;
                break;
            }
            start = end + 1;
        }
        if (code == ENOENT && denied) code = EACCES;
    }
    return fail(options.arguments[0] + ": " + std::strerror(code), code);
}

int StartDetached(const ProcessOptions& options, std::string* error) {
    ProcessOptions detached = options;
    detached.input = ChildStream::Null;
    detached.output = ChildStream::Null;
    detached.error = ChildStream::Null;
    std::shared_ptr<Process> child = Process::Start(detached, error);
    if (!child) return 0;
    const int id = child->Id();
    // The child is waited for (and so reaped) as it ends, not ended by the
    // destructor while it runs.
    std::thread([child] {
        while (!child->Wait(1000)) {
        }
    }).detach();
    return id;
}

} // namespace platform
