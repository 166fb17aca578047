// Tests that start the program give it a home, settings, cache and runtime folders of their own, and
// read what it leaves there: its log and its settings.
#pragma once

#include "shellcore/registry.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include "korrin/dvd_project.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// m_scratch is declared first so that it exists before the ScopedEnv members built from its path,
// as members are constructed in declaration order. Each variable gets its old value back when the
// fixture ends, in reverse order.
class ProgramFoldersTest : public testing::Test {
protected:
    testsupport::ScratchFolder m_scratch;
    testsupport::ScopedEnv m_home{"HOME", m_scratch.Path().c_str()};
    testsupport::ScopedEnv m_config{"XDG_CONFIG_HOME", (m_scratch / "config").c_str()};
    testsupport::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_scratch / "cache").c_str()};
    testsupport::ScopedEnv m_runtime{"XDG_RUNTIME_DIR", m_scratch.Path().c_str()};
    testsupport::ScopedEnv m_noConfigDir{"LUMIVANE_CONFIG_DIR", nullptr};

    // The program's log in the scratch cache folder, as text.
    std::string Log() const
    {
        std::ifstream file(m_scratch / "cache" / "Lumivane" / "jyx.log");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    int CountInLog(const std::string& line) const
    {
        const std::string text = Log();
        int nFound = 0;
        // Searching again from one past the last match counts overlapping matches: "aa" is found
        // twice in "aaa".
        for (size_t nAt = text.find(line); nAt != std::string::npos; nAt = text.find(line, nAt + 1))
            ++nFound;
        return nFound;
    }

    // A value of the "Settings" section, -1 when it cannot be read.
    static int32_t StoredSetting(const char* pszName)
    {
        CXKRegistrySP holder;
        CXKRegistry* pRegistry = holder.Create(0, 1);
        int32_t nValue = -1;
        // -1 either when the "Settings" key cannot be opened or when the value cannot be read, so
        // a stored -1 cannot be told apart from these.
        if (!pRegistry->OpenKey("Settings") || !pRegistry->Read(pszName, nValue))
            return -1;
        return nValue;
    }

    static void StoreSetting(const char* pszName, int32_t nValue)
    {
        CXKRegistrySP holder;
        // ASSERT in a void helper ends only this helper on failure, and the calling test goes on.
        ASSERT_TRUE(holder.Create(0, 0)->CreateKey("Settings"));
        ASSERT_TRUE(holder->Write(pszName, nValue));
    }

    std::filesystem::path SaveEmptyProject(const std::filesystem::path& path) const
    {
        CDVDProject project;
        project.Put_strTempFilePathBase((m_scratch / "cache").string());
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a void function and this one
        // returns the path.
        EXPECT_EQ(project.SaveToFile(path.string()), 1);
        return path;
    }
};
