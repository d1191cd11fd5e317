#include "platform/linux/posix_processes.hpp"

#include "core/fixed_text.hpp"
#include "platform/split_command_line.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vt {
namespace {

namespace fs = std::filesystem;
namespace e = start_errors;

// Handles start well above the small numbers callers treat as "no handle".
constexpr ProcessHandle kFirstHandle = 256;
// How often a desktop start looks whether xdg-open has ended.
constexpr std::chrono::milliseconds kSettlePoll{10};

// xdg-open's exit codes.
constexpr int kXdgSyntaxError = 1;
constexpr int kXdgFileNotFound = 2;
constexpr int kXdgToolNotFound = 3;

bool isExecutableFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool pathExists(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool isDirectory(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The error for a path that names nothing: 3 when its folder is missing too.
int missingPathError(const fs::path& path) {
    const auto parent = path.parent_path();
    return parent.empty() || isDirectory(parent) ? e::kFileNotFound : e::kPathNotFound;
}

fs::path against(const fs::path& base, const std::string& name) {
    const fs::path path(name);
    return path.is_absolute() || base.empty() ? path : base / path;
}

std::optional<fs::path> searchPath(const std::string& name) {
    const char* variable = std::getenv("PATH");
    const std::string path = variable != nullptr ? variable : "/usr/local/bin:/usr/bin:/bin";
    std::size_t at = 0;
    while (at <= path.size()) {
        const auto end = std::min(path.find(':', at), path.size());
        const auto folder = path.substr(at, end - at);
        // An empty entry would mean the current folder; a started program is never picked up
        // from wherever the scheduler happens to be.
        if (!folder.empty() && isExecutableFile(fs::path(folder) / name)) {
            return fs::path(folder) / name;
        }
        at = end + 1;
    }
    return std::nullopt;
}

std::uint32_t exitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return static_cast<std::uint32_t>(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        // As shells report a program ended by a signal.
        return static_cast<std::uint32_t>(128 + WTERMSIG(status));
    }
    return 0;
}

// The arguments of `parameters`, read as the words after a program name.
std::vector<std::string> argumentsOf(const std::string& parameters) {
    auto words = SplitCommandLine("x " + parameters);
    words.erase(words.begin());
    return words;
}

int handlerError(int status) {
    if (!WIFEXITED(status)) {
        return e::kGeneralFailure;
    }
    switch (WEXITSTATUS(status)) {
    case 0:
        return 0;
    case kXdgSyntaxError:
        return e::kInvalidParameter;
    case kXdgFileNotFound:
        return e::kFileNotFound;
    case kXdgToolNotFound:
        return e::kNoAssociation;
    default:
        return e::kGeneralFailure;
    }
}

} // namespace

int StartErrorFromErrno(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return e::kFileNotFound;
    case ENOTDIR:
        return e::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return e::kAccessDenied;
    case ENOMEM:
    case EAGAIN:
        return e::kNotEnoughMemory;
    case ENOEXEC:
        return e::kBadExeFormat;
    case E2BIG:
    case ENAMETOOLONG:
        return e::kNameTooLong;
    case EINVAL:
        return e::kInvalidParameter;
    default:
        return e::kGeneralFailure;
    }
}

PosixProcesses::PosixProcesses(fs::path ownFolder, std::chrono::milliseconds shellSettle)
    : m_ownFolder(std::move(ownFolder))
    , m_shellSettle(shellSettle)
    , m_nextHandle(kFirstHandle) {}

// Children still running are left to run on; what has ended is collected now.
PosixProcesses::~PosixProcesses() {
    for (const auto& [handle, child] : m_children) {
        if (!child.ended) {
            m_detached.push_back(child.pid);
        }
    }
    reapDetached();
}

void PosixProcesses::detach(pid_t pid) {
    const std::lock_guard lock(m_mutex);
    m_detached.push_back(pid);
}

void PosixProcesses::reapDetached() {
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_detached, [](pid_t pid) {
        int status = 0;
        pid_t ended = 0;
        do {
            ended = ::waitpid(pid, &status, WNOHANG);
        } while (ended == -1 && errno == EINTR);
        // Ended and collected, or not a child of ours (any more): nothing left to wait for.
        return ended != 0;
    });
}

fs::path PosixProcesses::runningProgramFolder() {
    std::error_code error;
    const auto program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

std::optional<fs::path> PosixProcesses::findProgram(const std::string& name, const fs::path& base,
                                                    int& error) const {
    if (name.empty()) {
        error = e::kFileNotFound;
        return std::nullopt;
    }
    if (name.find('/') != std::string::npos) {
        const auto path = against(base, name);
        if (isExecutableFile(path)) {
            return path;
        }
        error = pathExists(path) ? e::kAccessDenied : missingPathError(path);
        return std::nullopt;
    }
    if (!m_ownFolder.empty() && isExecutableFile(m_ownFolder / name)) {
        return m_ownFolder / name;
    }
    if (auto found = searchPath(name)) {
        return found;
    }
    error = e::kFileNotFound;
    return std::nullopt;
}

pid_t PosixProcesses::spawn(const fs::path& program, const std::vector<std::string>& arguments,
                            const fs::path& folder, WindowMode windowMode, int& error) const {
    posix_spawn_file_actions_t actions;
    if (const int failed = posix_spawn_file_actions_init(&actions); failed != 0) {
        error = StartErrorFromErrno(failed);
        return -1;
    }
    // No descriptor of the scheduler (its database, its X connection) reaches the program.
    int failed = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (failed == 0 && !folder.empty()) {
        failed = posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
    posix_spawnattr_t attributes;
    if (failed == 0) {
        failed = posix_spawnattr_init(&attributes);
        if (failed != 0) {
            posix_spawn_file_actions_destroy(&actions);
        }
    } else {
        posix_spawn_file_actions_destroy(&actions);
    }
    if (failed != 0) {
        // A program started without these would inherit the scheduler's descriptors or run in
        // the wrong folder: it is not started.
        error = StartErrorFromErrno(failed);
        return -1;
    }
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // A group of its own: a Ctrl+C meant for the scheduler does not end the programs it started.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                              POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    const std::string showWindow =
        std::string(kShowWindowVariable) + "=" + std::to_string(windowMode);
    std::vector<char*> envp;
    const std::string prefix = std::string(kShowWindowVariable) + "=";
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
        if (std::string_view(*variable).substr(0, prefix.size()) != prefix) {
            envp.push_back(*variable);
        }
    }
    envp.push_back(const_cast<char*>(showWindow.c_str()));
    envp.push_back(nullptr);

    // The change of folder comes first in the child: a relative path would be read from there.
    std::error_code absoluteError;
    auto path = fs::absolute(program, absoluteError);
    if (absoluteError) {
        path = program;
    }
    pid_t pid = 0;
    const int result =
        posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = StartErrorFromErrno(result);
        return -1;
    }
    return pid;
}

ProcessStartResult PosixProcesses::startProcess(const std::string& commandLine,
                                                const fs::path& folder, ProcessPriority priority,
                                                WindowMode windowMode) {
    if (!folder.empty() && !isDirectory(folder)) {
        return {kNoProcess, e::kInvalidDirectory};
    }
    const auto first = commandLine.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {kNoProcess, e::kFileNotFound};
    }
    const std::string line = commandLine.substr(first);
    auto words = SplitCommandLine(line);

    int error = 0;
    std::optional<fs::path> program = findProgram(words.front(), folder, error);
    if (!program && line.front() != '"') {
        // An unquoted path with blanks: each longer stretch up to a blank is tried in turn.
        for (auto blank = line.find(' ', words.front().size() + 1);;
             blank = line.find(' ', blank + 1)) {
            const auto candidate = line.substr(0, blank);
            // The longest stretch, tried last, gives the error.
            if ((program = findProgram(candidate, folder, error))) {
                words =
                    argumentsOf(blank == std::string::npos ? std::string() : line.substr(blank));
                words.insert(words.begin(), candidate);
                break;
            }
            if (blank == std::string::npos) {
                break;
            }
        }
    }
    if (!program) {
        return {kNoProcess, error};
    }

    const pid_t pid = spawn(*program, words, folder, windowMode, error);
    if (pid < 0) {
        return {kNoProcess, error};
    }
    if (priority != ProcessPriority::Normal) {
        // Raising the priority needs a privilege the user may lack; the program then runs at
        // normal priority rather than not at all.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid),
                      priority == ProcessPriority::Idle ? kIdleNice : kHighNice);
    }
    const std::lock_guard lock(m_mutex);
    const auto handle = m_nextHandle++;
    m_children.emplace(handle, Child{pid, false, 0});
    return {handle, 0};
}

int PosixProcesses::shellStart(const ShellStart& start) {
    auto operation = LowerCased(start.operation);
    if (operation.empty()) {
        operation = "open";
    }
    const fs::path base(start.directory);
    if (!start.directory.empty() && !isDirectory(base)) {
        return e::kInvalidDirectory;
    }
    const auto& file = start.file;
    if (file.empty()) {
        return e::kFileNotFound;
    }

    std::optional<fs::path> target;
    if (file.find('/') != std::string::npos) {
        const auto path = against(base, file);
        if (!pathExists(path)) {
            return missingPathError(path);
        }
        target = path;
    } else if (!m_ownFolder.empty() && isExecutableFile(m_ownFolder / file)) {
        target = m_ownFolder / file;
    } else if (pathExists(against(base, file))) {
        target = against(base, file);
    } else if (auto found = searchPath(file)) {
        target = found;
    } else {
        return e::kFileNotFound;
    }

    if (operation == "open" && isExecutableFile(*target)) {
        auto arguments = argumentsOf(start.parameters);
        arguments.insert(arguments.begin(), file);
        int error = 0;
        const pid_t pid = spawn(*target, arguments, base, start.showCommand, error);
        if (pid < 0) {
            return error;
        }
        detach(pid);
        return 0;
    }
    return openWithHandler(operation, *target, base, start.showCommand);
}

int PosixProcesses::openWithHandler(const std::string& operation, const fs::path& target,
                                    const fs::path& folder, WindowMode windowMode) {
    std::error_code ignored;
    auto absolute = fs::absolute(target, ignored);
    if (absolute.empty()) {
        absolute = target;
    }
    std::string handler;
    fs::path argument = absolute;
    if (operation == "open" || operation == "view" || operation == "edit" || operation == "play") {
        handler = "xdg-open";
    } else if (operation == "explore") {
        handler = "xdg-open";
        if (!isDirectory(absolute)) {
            argument = absolute.parent_path();
        }
    } else if (operation == "print") {
        handler = "lp";
    } else {
        return e::kNoAssociation;
    }
    const auto program = searchPath(handler);
    if (!program) {
        return e::kNoAssociation;
    }
    int error = 0;
    const pid_t pid = spawn(*program, {handler, argument.string()}, folder, windowMode, error);
    if (pid < 0) {
        return error;
    }
    // A handler that fails does so at once; one still running after a moment has the file
    // open (xdg-open may wait for the program it started).
    const auto deadline = std::chrono::steady_clock::now() + m_shellSettle;
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            return handlerError(status);
        }
        if (ended == -1 && errno != EINTR) {
            return e::kGeneralFailure;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            detach(pid);
            return 0;
        }
        std::this_thread::sleep_for(kSettlePoll);
    }
}

std::optional<std::uint32_t> PosixProcesses::exitCode(ProcessHandle handle) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_children.find(handle);
    if (found == m_children.end()) {
        return std::nullopt;
    }
    auto& child = found->second;
    if (!child.ended) {
        int status = 0;
        pid_t ended = 0;
        do {
            ended = ::waitpid(child.pid, &status, WNOHANG);
        } while (ended == -1 && errno == EINTR);
        if (ended == 0) {
            return kStillRunning;
        }
        if (ended == -1) {
            return std::nullopt;
        }
        child.ended = true;
        child.exitCode = exitCodeOf(status);
    }
    return child.exitCode;
}

void PosixProcesses::closeHandle(ProcessHandle handle) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_children.find(handle);
    if (found == m_children.end()) {
        return;
    }
    if (!found->second.ended) {
        m_detached.push_back(found->second.pid);
    }
    m_children.erase(found);
}

std::optional<pid_t> PosixProcesses::processId(ProcessHandle handle) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_children.find(handle);
    if (found == m_children.end()) {
        return std::nullopt;
    }
    return found->second.pid;
}

} // namespace vt
