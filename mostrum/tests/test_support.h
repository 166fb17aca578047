// The fixture of the runner and job tests: a private folder, stand-in tools found first on PATH, the
// log in a file and a window that keeps the messages posted to it.
#pragma once

#include "core/log.h"
#include "core/messages.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using testsupport::ReadText;

struct PostedMessage {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const PostedMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PostedMessage& m)
{
    return out << "(" << m.nMessage << ", " << m.wParam << ", " << m.lParam << ")";
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TheLog().Open(m_folder / "test.log"));
        m_hWnd = CreateMessageWindow(0, [this](CMessage& m) {
            m_messages.push_back({m.nMessage, m.wParam, m.lParam});
            return LRESULT(0);
        });
    }

    void TearDown() override
    {
        DestroyMessageWindow(m_hWnd);
        TheLog().Close();
    }

    // A stand-in for a tool: a shell script of that name found before the real one.
    void FakeTool(const char* pszName, const std::string& body)
    {
        const fs::path path = m_folder / "bin" / pszName;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
    }

    std::vector<PostedMessage> Messages()
    {
        PumpMessages();
        return m_messages;
    }

    std::string Log() { return ReadText(m_folder / "test.log"); }

    // The process id the stand-in wrote to the file named "pid" in the test folder.
    pid_t WaitForPid()
    {
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(m_folder / "pid");
            pid_t pid = 0;
            if (in >> pid && pid > 0)
                return pid;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    // True when no live process of the group led by pid is left. A killed orphan may stay a zombie
    // until init reaps it; it runs nothing any more.
    static bool GroupIsGone(pid_t pid)
    {
        return !AnyLiveProcess([pid](pid_t, pid_t pgrp) { return pgrp == pid; });
    }

    // True when a process that is not a zombie has a parent and group for which fnMatch holds.
    template <typename Match>
    static bool AnyLiveProcess(const Match& fnMatch)
    {
        for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
            std::ifstream in(entry.path() / "stat");
            std::string stat;
            if (!std::getline(in, stat))
                continue;
            // pid (comm) state ppid pgrp ...; the name may hold spaces and parentheses.
            std::istringstream fields(stat.substr(stat.rfind(')') + 1));
            char state = 0;
            pid_t ppid = 0, pgrp = 0;
            if (fields >> state >> ppid >> pgrp && state != 'Z' && fnMatch(ppid, pgrp))
                return true;
        }
        return false;
    }

    // PATH with the test's own "bin" folder first.
    static std::string SearchPathWith(const fs::path& folder)
    {
        fs::create_directories(folder);
        const char* pszPath = std::getenv("PATH");
        return folder.string() + ":" + (pszPath ? pszPath : "");
    }

    testsupport::ScratchFolder m_folder;
    testsupport::ScopedEnv m_path{"PATH", SearchPathWith(m_folder / "bin").c_str()};
    HWND m_hWnd = 0;
    std::vector<PostedMessage> m_messages;
};
