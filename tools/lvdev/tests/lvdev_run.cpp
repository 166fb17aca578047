#include "lvdev_run.h"

#include "testsupport/locations.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace lvdevtest {

std::string RealPath()
{
    const char* pszPath = std::getenv("PATH");
    // Falls back to a fixed path list when PATH is unset.
    return pszPath ? pszPath : "/usr/bin:/bin";
}

void WriteHoldingTool(const fs::path& bin, const std::string& strTool, const std::string& strPattern,
                      const std::string& strPass, const fs::path& ready, const fs::path& gate)
{
    std::ofstream(bin / strTool) << "#!/bin/sh\ncase \"$*\" in\n"
                                 << strPass << ") ;;\n"
                                 << strPattern << ") hold=1;;\nesac\n[ -n \"$hold\" ] || PATH='" << RealPath()
                                 << "' exec " << strTool << " \"$@\"\nexec 4<> '" << ready.string()
                                 << "'\necho started >&4\nread go < '" << gate.string() << "'\nexit 1\n";
    // owner_all replaces the mode with read, write and execute for the owner, which the shell
    // needs to run the script.
    fs::permissions(bin / strTool, fs::perms::owner_all);
}

pid_t StartLvdev(const std::vector<std::string>& args, const fs::path& folder, const fs::path& bin, const fs::path& log,
                 int nPendingSignal)
{
    const std::vector<std::pair<std::string, std::string>> ours = {{"XDG_CACHE_HOME", (folder / "cache").string()},
                                                                   {"XDG_CONFIG_HOME", (folder / "config").string()},
                                                                   {"XDG_RUNTIME_DIR", (folder / "run").string()},
                                                                   {"PATH", bin.string() + ":" + RealPath()}};
    // XDG_RUNTIME_DIR gets owner-only permissions (0700).
    fs::create_directories(folder / "run");
    fs::permissions(folder / "run", fs::perms::owner_all);
    std::vector<std::string> environment;
    // Keeps each inherited entry except those named in ours, which are appended after, so each of
    // those names appears once, with the test's value.
    for (char** p = environ; *p; ++p) {
        const std::string strEntry = *p;
        const std::string strName = strEntry.substr(0, strEntry.find('='));
        if (std::none_of(ours.begin(), ours.end(), [&](const auto& o) { return o.first == strName; }))
            environment.push_back(strEntry);
    }
    for (const auto& [strName, strValue] : ours)
        environment.push_back(strName + "=" + strValue);
    std::vector<std::string> argv = {(testsupport::BinDir() / "lvdev").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // All strings and pointer arrays are built before fork, because the child must not allocate;
    // the vectors live until execve copies them.
    std::vector<char*> argvPointers, envPointers;
    for (const std::string& s : argv)
        argvPointers.push_back(const_cast<char*>(s.c_str()));
    argvPointers.push_back(nullptr);
    for (const std::string& s : environment)
        envPointers.push_back(const_cast<char*>(s.c_str()));
    envPointers.push_back(nullptr);
    const std::string strLog = log.string();
    // Only async-signal-safe calls between fork and exec.
    const pid_t pid = fork();
    if (pid == 0) {
        // Blocking the signal and then sending it to itself leaves it pending; the blocked mask
        // and pending signals survive execve.
        if (nPendingSignal) {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, nPendingSignal);
            sigprocmask(SIG_BLOCK, &set, nullptr);
            kill(getpid(), nPendingSignal);
        }
        // Standard input reads /dev/null; standard output and error both go to the truncated log.
        const int nullFd = open("/dev/null", O_RDONLY);
        const int logFd = open(strLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Exit status 126 means the redirections failed and 127 means execve failed; a failed fork
        // returns -1 to the caller.
        if (nullFd < 0 || logFd < 0)
            _exit(126);
        dup2(nullFd, STDIN_FILENO);
        dup2(logFd, STDOUT_FILENO);
        dup2(logFd, STDERR_FILENO);
        execve(argvPointers[0], argvPointers.data(), envPointers.data());
        _exit(127);
    }
    return pid;
}

// The segment's end is fixed at 1000 while media_end is nMediaEndMs; with 4000, the segment asks
// for 4 s of the clip.
void WriteOneClipProject(const std::filesystem::path& project, const std::filesystem::path& clip, int nMediaEndMs)
{
    std::ofstream(project) << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                              "<Pictavo_Project version=\"7.00\" album_count=\"1\">\n"
                              " <Album_Data id=\"0\" type=\"movie\" name=\"Clips\">\n"
                              "  <Video_Staff_Data id=\"0\" segment_count=\"1\"><File_Name>"
                           << clip.string() << "</File_Name><File_Name_Src>" << clip.string()
                           << "</File_Name_Src><Media_Segment id=\"0\" start=\"0\" end=\"1000\""
                              " media_start=\"0\" media_end=\""
                           << nMediaEndMs
                           << "\"/></Video_Staff_Data>\n"
                              " </Album_Data>\n"
                              "</Pictavo_Project>\n";
}

} // namespace lvdevtest
