// Scripted stand-ins for the burning tests: a prompter that answers from a list and records what it was
// asked, and a recorder engine whose drive answers follow scripts.
#pragma once

#include "production/burn_prompter.h"

#include "burn/burn_engine.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace burntest {

// Values handed out in order; the last one stays.
template <typename T>
class Script {
public:
    Script(std::initializer_list<T> values) : m_values(values) {}
    T Next()
    {
        const T value = m_values.front();
        if (m_values.size() > 1)
            m_values.pop_front();
        return value;
    }

private:
    std::deque<T> m_values;
};

struct Asked {
    uint32_t nTextId;
    EBoxIcon eIcon;
    bool operator==(const Asked&) const = default;
};

class ScriptedPrompter : public IBurnPrompter {
public:
    explicit ScriptedPrompter(std::vector<EBoxAnswer> answers) : m_answers(std::move(answers)) {}
    EBoxAnswer Ask(const BurnQuestion& question) override
    {
        asked.push_back({question.nTextId, question.eIcon});
        texts.push_back(question.strText);
        EXPECT_FALSE(question.strText.empty()) << question.nTextId;
        if (m_next >= m_answers.size()) {
            ADD_FAILURE() << "unexpected question " << question.nTextId << ": " << question.strText;
            return EBoxAnswer::Cancel;
        }
        return m_answers[m_next++];
    }
    std::vector<Asked> asked;
    std::vector<std::string> texts;

private:
    std::vector<EBoxAnswer> m_answers;
    size_t m_next = 0;
};

constexpr int kFails = -1; // a script value for a call that fails

// A recorder whose answers follow scripts: readiness, profiles and disc states (kFails where the call
// fails); disc states are byte 2 of the disc information (status in bits 0-1, erasable in bit 4).
class ScriptedEngine : public CBurnEngine {
public:
    Script<int> ready{1};
    Script<int> profiles{0x11};
    Script<int> discStates{0};
    int nEjects = 0;

    int IsUnitReady() override { return ready.Next(); }
    int GetProfile(int* pnProfile) override
    {
        const int nProfile = profiles.Next();
        if (nProfile == kFails)
            return 0;
        *pnProfile = nProfile;
        return 1;
    }
    int IsDiscEmpty(int* pnEmpty) override
    {
        const int nState = discStates.Next();
        if (nState == kFails)
            return 0;
        *pnEmpty = (nState & 3) == 0 ? 1 : 0;
        return 1;
    }
    int GetDiscInfo(uint8_t* pInfo) override
    {
        const int nState = discStates.Next();
        if (nState == kFails)
            return 0;
        std::fill(pInfo, pInfo + kDiscInfoSize, 0);
        pInfo[2] = static_cast<uint8_t>(nState);
        return 1;
    }
    int LoadUnload(int bLoad) override
    {
        nEjects += bLoad ? 0 : 1;
        return 1;
    }
};

} // namespace burntest
