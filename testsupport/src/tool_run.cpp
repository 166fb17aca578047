/*
 * Starts programs with posix_spawn and collects what they print. RunTool connects stdin to a file
 * or /dev/null and stdout and stderr to pipes or a file, merges the environment, and searches PATH
 * for the program. It then reads both pipes under a deadline with Drain, kills the child if
 * reading stops early, and reaps it. StartTool starts a program in the background, sends all its
 * output to a log and returns its pid. ToolAnswer returns a tool's stdout with newlines removed,
 * or empty text when the exit code is not zero.
 */
#include "testsupport/tool_run.h"

#include "core/unique_fd.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

extern char** environ;

namespace testsupport {

namespace {

// Both ends of a pipe, closed with the object.
struct Pipe {
    UniqueFd readEnd, writeEnd;
    bool Open()
    {
        int ends[2];
        // O_CLOEXEC keeps the child from inheriting these ends unless a spawn action duplicates
        // one onto a standard descriptor.
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return false;
        readEnd.Reset(ends[0]);
        writeEnd.Reset(ends[1]);
        return true;
    }
};

// Owns one posix_spawn_file_actions_t and destroys it with the object. Copying is deleted because
// two owners would destroy it twice.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&m_actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// Our environment with the given "NAME=VALUE" entries put in.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides)
{
    // Entries are keyed by name, so an override replaces an inherited entry of the same name. The
    // result comes out sorted by name. An entry without '=' is keyed by its whole text.
    std::map<std::string, std::string> byName;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        byName[text.substr(0, text.find('='))] = text;
    }
    for (const std::string& text : overrides)
        byName[text.substr(0, text.find('='))] = text;
    std::vector<std::string> merged;
    for (auto& [name, text] : byName)
        merged.push_back(std::move(text));
    return merged;
}

// The pointers point into strings, which must outlive the returned vector. The trailing null ends
// the list, as exec expects.
std::vector<char*> Pointers(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both pipes to their end; why it stopped short (the deadline came, poll failed), or null.
const char* Drain(int outFd, int errFd, std::string& output, std::string& errors,
                  std::chrono::steady_clock::time_point deadline)
{
    struct pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&output, &errors};
    char buffer[65536];
    // A pipe that reaches end of file or fails to read gets fd -1, which poll ignores. The loop
    // ends when both pipes are marked this way.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        using std::chrono::milliseconds;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return "did not finish in time";
        // Waits at most one second at a time, so the deadline is checked again even when nothing
        // arrives.
        const int ready = ::poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 1000)));
        // EINTR just goes round the loop again. When ready is not positive, the loop below reads
        // nothing.
        if (ready < 0 && errno != EINTR)
            return "could not be read";
        for (int i = 0; i < 2 && ready > 0; ++i) {
            // A hang-up also sets revents, so the read returns 0 and marks that pipe closed.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0)
                sinks[i]->append(buffer, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR)
                fds[i].fd = -1;
        }
    }
    return nullptr;
}

} // namespace

int StartTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
              const std::filesystem::path& logPath)
{
    if (argv.empty())
        return -1;
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The order matters: stdout is opened on the log first, and then stderr becomes a copy of it,
    // so both streams land in the one file.
    posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(actions.Get(), STDOUT_FILENO, STDERR_FILENO);
    const std::vector<std::string> merged = MergedEnvironment(environment);
    const std::vector<char*> args = Pointers(argv), envp = Pointers(merged);
    pid_t pid = -1;
    // posix_spawn takes args[0] as a path and does not search PATH, unlike posix_spawnp in
    // RunTool.
    return ::posix_spawn(&pid, args[0], actions.Get(), nullptr, args.data(), envp.data()) == 0 ? pid : -1;
}

ToolRun RunTool(const std::vector<std::string>& argv, const ToolOptions& options)
{
    ToolRun run;
    if (argv.empty()) {
        run.errors = "no program given";
        return run;
    }
    Pipe out, err;
    if (!out.Open() || !err.Open()) {
        run.errors = std::string("cannot make a pipe: ") + std::strerror(errno);
        return run;
    }
    const std::string stdinPath = options.stdinPath.empty() ? "/dev/null" : options.stdinPath.string();
    const std::string stdoutPath = options.stdoutPath.string();
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, stdinPath.c_str(), O_RDONLY, 0);
    // The pipe's write end becomes stdout unless a stdout file is given.
    if (stdoutPath.empty())
        posix_spawn_file_actions_adddup2(actions.Get(), out.writeEnd.Get(), STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    // This must come after the stdout action, because dup2 copies whatever STDOUT_FILENO is at
    // that point, either the pipe or the file.
    if (options.errorsIntoOutput)
        posix_spawn_file_actions_adddup2(actions.Get(), STDOUT_FILENO, STDERR_FILENO);
    else
        posix_spawn_file_actions_adddup2(actions.Get(), err.writeEnd.Get(), STDERR_FILENO);
    const std::string workingDir = options.workingDir.string();
    if (!workingDir.empty())
        posix_spawn_file_actions_addchdir_np(actions.Get(), workingDir.c_str());

    const std::vector<std::string> environment = MergedEnvironment(options.environment);
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(environment);
    pid_t pid = 0;
    if (const int error = ::posix_spawnp(&pid, args[0], actions.Get(), nullptr, args.data(), envp.data())) {
        run.errors = "cannot start " + argv[0] + ": " + std::strerror(error);
        return run;
    }
    // The parent must close its own write ends, or Drain would never see end of file, because
    // those ends would still be open for writing.
    out.writeEnd.Reset();
    err.writeEnd.Reset();

    const char* pszStopped = Drain(out.readEnd.Get(), err.readEnd.Get(), run.output, run.errors,
                                   std::chrono::steady_clock::now() + options.timeout);
    // On a timeout or a poll failure the child is killed. waitpid then reaps it whatever happened,
    // and retries after EINTR.
    if (pszStopped)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // A killed run, or a child ended by a signal, leaves exitCode as it was. A kill also gets its
    // reason added to errors.
    if (pszStopped)
        run.errors += "\n" + argv[0] + " " + pszStopped + " and was killed";
    else if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

std::string ToolAnswer(const std::vector<std::string>& argv)
{
    ToolRun run = RunTool(argv);
    if (run.exitCode != 0)
        return {};
    // Removes every newline, not just the last one: "a\nb\n" becomes "ab".
    std::erase(run.output, '\n');
    return run.output;
}

} // namespace testsupport
