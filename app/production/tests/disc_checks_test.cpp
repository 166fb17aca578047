// The disc checks over scripted recorders and a scripted user: which questions are asked, in order and
// with which icon, and what the check decides.
#include "production/disc_checks.h"

#include "burn_test_doubles.h"

#include "burn/starburn_devices.h"
#include "shellcore/string_table.h"
#include "testsupport/scoped_env.h"

#include <gtest/gtest.h>

#include <memory>

using namespace burntest;
using A = EBoxAnswer;
using I = EBoxIcon;

namespace {

// Each disc state is byte 2 of the disc information: bits 0-1 hold the status and bit 4 the
// erasable flag. A zero status reads as empty, so 0x02 is written and not erasable, and 0x12 is
// written and erasable.
constexpr int kBlank = 0x00;
constexpr int kWritten = 0x02;
constexpr int kWrittenErasable = 0x12;

// A case feeds its three scripts to the engine and nSimulate to the check. It then compares the
// returned value, the questions asked and the simulate value the check leaves behind. nEjects
// counts unload calls and stays 0 unless a case sets it.
struct DiscCase {
    const char* what;
    Script<int> ready;
    Script<int> profiles;
    Script<int> discStates;
    int nSimulate;
    std::vector<A> answers;
    std::vector<Asked> expected;
    int nResult;
    int nSimulateAfter;
    int nEjects = 0;
};

} // namespace

TEST(DiscChecks, DVDDiscOfTheBuiltInEngine)
{
    // Scripts repeat their last value, so {0, 1} reads as not ready once and then ready for good.
    // expected lists the text id and icon of each question in order. The case names tell which
    // disc each profile code stands for.
    const DiscCase cases[] = {
        {"ready after a retry", {0, 1}, {0x11}, {kBlank}, 1, {A::Retry}, {{115, I::Error}}, 1, 1},
        {"not ready, cancelled", {0}, {0x11}, {kBlank}, 1, {A::Cancel}, {{115, I::Error}}, 0, 1},
        {"a CD-R is refused", {1}, {9}, {kBlank}, 1, {A::Cancel}, {{117, I::Error}}, 0, 1},
        {"a CD-ROM, then a DVD-R", {1}, {8, 0x11}, {kBlank}, 1, {A::Retry}, {{117, I::None}}, 1, 1},
        {"profile unreadable", {1}, {kFails}, {kBlank}, 1, {A::Cancel}, {{116, I::Error}}, 0, 1},
        {"DVD+R simulation turns into a write", {1}, {0x1b}, {kBlank}, 0, {A::Yes}, {{129, I::Question}}, 1, 1},
        {"DVD+RW two passes declined", {1}, {0x1a}, {kBlank}, 2, {A::No}, {{129, I::Question}}, 0, 2},
        {"DVD+R writing asks nothing", {1}, {0x1b}, {kBlank}, 1, {}, {}, 1, 1},
        {"DVD-R simulation asks nothing", {1}, {0x11}, {kBlank}, 0, {}, {}, 1, 0},
        {"written DVD-R, another disc", {1}, {0x11}, {kWritten, kBlank}, 1, {A::Retry}, {{130, I::Error}}, 1, 1},
        {"written DVD+R, cancelled", {1}, {0x1b}, {kWritten}, 1, {A::Cancel}, {{130, I::Error}}, 0, 1},
        {"written DVD-RW overwritten", {1}, {0x14}, {kWritten}, 1, {A::Yes}, {{131, I::Question}}, 1, 1},
        {"written DVD-RW kept", {1}, {0x13}, {kWritten}, 1, {A::No}, {{131, I::Question}}, 0, 1},
        {"status unreadable, then blank", {1}, {0x11}, {kFails, kBlank}, 1, {A::Retry}, {{132, I::Error}}, 1, 1},
    };
    // The engine and prompter are made fresh for each case because their scripts are used up as
    // calls are made. The const cases are copied into them and stay intact.
    for (const DiscCase& c : cases) {
        ScriptedEngine engine;
        engine.ready = c.ready;
        engine.profiles = c.profiles;
        engine.discStates = c.discStates;
        ScriptedPrompter prompter(c.answers);
        // The check takes the simulate flag by reference and may change it. For example, "DVD+R
        // simulation turns into a write" goes in as 0 and, after Yes, comes out as 1.
        int nSimulate = c.nSimulate;
        EXPECT_EQ(BurnEngine_CheckDVDDisc(&engine, nSimulate, prompter), c.nResult) << c.what;
        EXPECT_EQ(prompter.asked, c.expected) << c.what;
        EXPECT_EQ(nSimulate, c.nSimulateAfter) << c.what;
    }
    // The prompter has no answers, so any question would add a failure. A null engine must
    // therefore return 0 without asking anything.
    ScriptedPrompter silent({});
    int nSimulate = 0;
    EXPECT_EQ(BurnEngine_CheckDVDDisc(nullptr, nSimulate, silent), 0);
}

TEST(DiscChecks, CDDiscOfTheBuiltInEngine)
{
    const DiscCase cases[] = {
        {"blank CD-R", {1}, {9}, {kBlank}, 0, {}, {}, 1, 0},
        {"a DVD, then a CD-RW", {1}, {0x11, 10}, {kBlank}, 0, {A::Retry}, {{57423, I::Warning}}, 1, 0},
        {"a DVD, cancelled", {1}, {0x11}, {kBlank}, 0, {A::Cancel}, {{57423, I::Warning}}, 0, 0},
        {"profile unreadable goes on", {1}, {kFails}, {kBlank}, 0, {}, {}, 1, 0},
        {"written CD-RW erased", {1}, {10}, {kWrittenErasable}, 0, {A::Yes}, {{57415, I::Question}}, 1, 0},
        {"written CD-RW kept", {1}, {10}, {kWrittenErasable}, 0, {A::No}, {{57415, I::Question}}, 0, 0},
        {"written CD-R, another disc", {1}, {9}, {kWritten, kBlank}, 0, {A::Retry}, {{57414, I::Error}}, 1, 0, 1},
        {"written CD-R, cancelled", {1}, {9}, {kWritten}, 0, {A::Cancel}, {{57414, I::Error}}, 0, 0, 1},
        {"information unreadable", {1}, {9}, {kFails}, 0, {A::Cancel}, {{132, I::Error}}, 0, 0},
        {"not ready, cancelled", {0}, {9}, {kBlank}, 0, {A::Cancel}, {{115, I::Error}}, 0, 0},
    };
    for (const DiscCase& c : cases) {
        ScriptedEngine engine;
        engine.ready = c.ready;
        engine.profiles = c.profiles;
        engine.discStates = c.discStates;
        ScriptedPrompter prompter(c.answers);
        int nErased = 0;
        // The erase callback is counted. The CD check calls it instead of erasing the disc itself.
        EXPECT_EQ(BurnEngine_CheckCDDisc(&engine, prompter, [&nErased] { ++nErased; }), c.nResult) << c.what;
        EXPECT_EQ(prompter.asked, c.expected) << c.what;
        EXPECT_EQ(engine.nEjects, c.nEjects) << c.what;
        // Only "written CD-RW erased" answers Yes first, so it is the one case that expects a
        // single erase.
        const bool bErases = !c.answers.empty() && c.answers[0] == A::Yes;
        EXPECT_EQ(nErased, bErases ? 1 : 0) << c.what;
    }
}

namespace {

// A device list whose grabbers answer from shared scripts.
struct GrabberScripts {
    // The scripts are shared by reference with every grabber the list opens. A second grabber in
    // the same case therefore carries on where the first stopped.
    Script<int> ready{1};
    Script<int> types{kDiscTypeDVDR};
    Script<int> notBlank{0}; // byte 1 of the disc information; kFails where the call fails
    // The constructor raises this count and the destructor lowers it. Zero after a check shows
    // every grabber it opened was destroyed.
    int nOpen = 0;           // grabbers alive
};

class ScriptedGrabber : public CStarBurnGrabber {
public:
    explicit ScriptedGrabber(GrabberScripts& scripts) : m_scripts(scripts) { ++m_scripts.nOpen; }
    ~ScriptedGrabber() override { --m_scripts.nOpen; }
    bool TestUnitReady() override { return m_scripts.ready.Next() != 0; }
    int GetDiscType() override { return m_scripts.types.Next(); }
    bool GetDiscInformation(StarBurnDiscInformation& info) override
    {
        // The byte is written even when the call is scripted to fail. The return value alone tells
        // the check whether the call failed.
        const int n = m_scripts.notBlank.Next();
        info.bytes[1] = static_cast<uint8_t>(n);
        return n != kFails;
    }
    bool Eject() override { return true; }
    CGrabbedBurnDrive* Drive() override { return nullptr; }

private:
    GrabberScripts& m_scripts;
};

class ScriptedDeviceList : public CBurnerDeviceList {
public:
    explicit ScriptedDeviceList(GrabberScripts& scripts) : m_scripts(scripts) {}
    // The device and the error text are ignored. Every open gives a grabber over the same shared
    // scripts.
    std::unique_ptr<CStarBurnGrabber> OpenGrabber(const StarBurnDevice&, std::string&) override
    {
        return std::make_unique<ScriptedGrabber>(m_scripts);
    }

private:
    GrabberScripts& m_scripts;
};

struct StarBurnCase {
    const char* what;
    GrabberScripts scripts;
    int nSimulate;
    std::vector<A> answers;
    std::vector<Asked> expected;
    int nResult;
    int nSimulateAfter;
};

} // namespace

TEST(DiscChecks, DVDDiscOfTheIntegratedEngine)
{
    // The pseudo-drive variable is set only for this test's scope. Each case then enumerates the
    // list and selects its last device.
    testsupport::ScopedEnv drives{kPseudoDrivesVariable, "stdio:/nonexistent/lumivane-check.iso"};
    // "unknown disc" asks text 0 with no icon, is answered Ok and yields 0. "information
    // unreadable" fails with no question at all.
    const StarBurnCase cases[] = {
        {"unknown disc", {{1}, {kDiscTypeUnknown}, {0}}, 1, {A::Ok}, {{0, I::None}}, 0, 1},
        {"a CD-R is refused", {{1}, {kDiscTypeCDR}, {0}}, 1, {A::Cancel}, {{117, I::Error}}, 0, 1},
        {"another disc, then a DVD-R",
         {{1}, {kDiscTypeOther, kDiscTypeDVDR}, {0}},
         1,
         {A::Retry},
         {{117, I::None}},
         1,
         1},
        {"DVD+R simulation written", {{1}, {kDiscTypeDVDPlusR}, {0}}, 0, {A::Yes}, {{129, I::Question}}, 1, 1},
        {"DVD+RW simulation declined", {{1}, {kDiscTypeDVDPlusRW}, {0}}, 2, {A::No}, {{129, I::Question}}, 0, 2},
        {"written DVD-R, another disc", {{1}, {kDiscTypeDVDR}, {1, 0}}, 1, {A::Retry}, {{130, I::Error}}, 1, 1},
        {"written DVD-RW overwritten", {{1}, {kDiscTypeDVDRWSequential}, {1}}, 1, {A::Yes}, {{131, I::Question}}, 1, 1},
        {"information unreadable", {{1}, {kDiscTypeDVDR}, {kFails}}, 1, {}, {}, 0, 1},
        {"not ready, cancelled", {{0}, {kDiscTypeDVDR}, {0}}, 1, {A::Cancel}, {{115, I::Error}}, 0, 1},
        // A written disc that turns out to be a CD goes back to the type question instead of looping.
        {"written disc becomes a CD",
         {{1}, {kDiscTypeDVDR, kDiscTypeDVDR, kDiscTypeCDR}, {1}},
         1,
         {A::Cancel},
         {{117, I::Error}},
         0,
         1},
    };
    for (const StarBurnCase& c : cases) {
        // The scripts are copied so the list and its grabbers use up the copy, not the const case.
        GrabberScripts scripts = c.scripts;
        ScriptedDeviceList list(scripts);
        std::string strError;
        ASSERT_TRUE(list.Enumerate(strError)) << strError;
        list.Select(list.GetCount() - 1);
        ScriptedPrompter prompter(c.answers);
        int nSimulate = c.nSimulate;
        EXPECT_EQ(StarBurnEngine_CheckDVDDisc(&list, nSimulate, prompter), c.nResult) << c.what;
        EXPECT_EQ(prompter.asked, c.expected) << c.what;
        EXPECT_EQ(nSimulate, c.nSimulateAfter) << c.what;
        EXPECT_EQ(scripts.nOpen, 0) << c.what << ": the grabber is released";
    }
    // This list is never enumerated or selected, so the check must give up with 0 before opening a
    // grabber or asking a question.
    GrabberScripts scripts;
    ScriptedDeviceList unselected(scripts);
    ScriptedPrompter silent({});
    int nSimulate = 0;
    EXPECT_EQ(StarBurnEngine_CheckDVDDisc(&unselected, nSimulate, silent), 0);
}
