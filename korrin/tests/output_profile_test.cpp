/*
 * Checks how CAVOutputProfile reads numbers and command-line values from an _OUTPUT_AV_OPTIONS_NEW
 * working set, what the built-in profiles write into it, and how CAVOutputProfileManager loads
 * profile groups from an XML group list and per-group folders. A profile built over &m_working
 * reads whatever the test stores in its items afterwards, so one profile serves a whole table of
 * values. Profiles are Reset before the working set they fill is compared, and a written profile
 * is read back through a second option set to check the round trip.
 */
#include "korrin/output_profile.h"

#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Item = _OUTPUT_AV_OPTIONS_NEW::Item;

class OutputProfileTest : public ::testing::Test {
protected:
    // Creates the parent folders first, so nested paths such as avoutput/Phones/a.xml can be
    // written.
    void Write(const fs::path& relative, const std::string& text)
    {
        fs::create_directories((m_dir / relative).parent_path());
        testsupport::WriteText(m_dir / relative, text);
    }

    testsupport::ScratchFolder m_dir;
    // The option set each profile in a test is built over; getters read it as it stands at each
    // call.
    _OUTPUT_AV_OPTIONS_NEW m_working;
};

// 722x480 gives a width of 728, 100x30 gives 104 by 64, an upper-case X gives 640 by 240, and
// unparsable text gives 320 by 240. Frame rates keep the leading number, so 29.970 rounds to 30
// and 23.976 to 24, while 60 and Auto read as 25.
TEST_F(OutputProfileTest, NumbersFromTheWorkingValues)
{
    struct Case {
        const char* size;
        int nWidth, nHeight;
    } sizes[] = {
        {"720x576", 720, 576}, {"722x480", 728, 480}, {"640X480", 640, 240}, {"100x30", 104, 64}, {"junk", 320, 240}};
    CAVOutputProfile profile(&m_working);
    for (const Case& c : sizes) {
        m_working[Item::VideoSize].strValue = c.size;
        EXPECT_EQ(profile.Get_nVideoWidth(), c.nWidth) << c.size;
        EXPECT_EQ(profile.Get_nVideoHeight(), c.nHeight) << c.size;
    }
    struct Rate {
        const char* value;
        double dRate;
        int nRate;
        const char* text;
    } rates[] = {{"29.970 (NTSC)", 29.97, 30, "29.970"},
                 {"60", 25.0, 25, "25.000"},
                 {"Auto", 25.0, 25, "25.000"},
                 {"23.976", 23.976, 24, "23.976"}};
    for (const Rate& r : rates) {
        m_working[Item::VideoFrameRate].strValue = r.value;
        EXPECT_DOUBLE_EQ(profile.Get_dblVideoFrameRate(), r.dRate) << r.value;
        EXPECT_EQ(profile.Get_nVideoFrameRate(), r.nRate) << r.value;
        EXPECT_EQ(profile.Get_strVideoFrameRate(), r.text) << r.value;
    }
    // The channel count is the leading number of "1 (Mono)"; the text Disable reads as false.
    m_working[Item::AudioChannels].strValue = "1 (Mono)";
    EXPECT_EQ(profile.Get_nAudioChannel(), 1);
    m_working[Item::AudioDisable].strValue = "Disable";
    EXPECT_FALSE(profile.Get_bAudioDisable());
}

// Values that reach the encoder's command line must be what the option takes.
TEST_F(OutputProfileTest, ToolValuesAreChecked)
{
    // Each row pairs a stored value with the getter that hands it to the encoder, called through a
    // pointer to a const member. A value with trailing options or stray characters comes back as a
    // fixed fallback such as xvid, 512, 44100 or 320x240, not as a trimmed copy.
    struct Case {
        Item item;
        const char* value;
        std::string (CAVOutputProfile::*get)() const;
        const char* expected;
    } cases[] = {
        {Item::VideoCodec, "libx264", &CAVOutputProfile::Get_strVideoCodenc, "libx264"},
        {Item::VideoCodec, "-i /etc/passwd", &CAVOutputProfile::Get_strVideoCodenc, "xvid"},
        {Item::AudioCodec, "aac;rm", &CAVOutputProfile::Get_strAudioCodenc, "aac"},
        {Item::VideoBitRate, "1500", &CAVOutputProfile::Get_strVideoBitRate, "1500"},
        {Item::VideoBitRate, "15k -y", &CAVOutputProfile::Get_strVideoBitRate, "512"},
        {Item::AudioSampleRate, "1.2.3", &CAVOutputProfile::Get_strAudioSampleRate, "44100"},
        {Item::VideoSize, "720x576", &CAVOutputProfile::Get_strVideoSize, "720x576"},
        {Item::VideoSize, "720x576 -f", &CAVOutputProfile::Get_strVideoSize, "320x240"},
    };
    CAVOutputProfile profile(&m_working);
    for (const Case& c : cases) {
        m_working[c.item].strValue = c.value;
        EXPECT_EQ((profile.*c.get)(), c.expected) << c.value;
    }
}

// Reset on the MPEG profile writes its format, codec and lists into the working set, whose size
// list then holds 320x240 twice, and moves the mask from the fresh 0x000F000F to 0x001F000F. A
// profile built with no working set reads its own options.
TEST_F(OutputProfileTest, BuiltInProfiles)
{
    CMpegMovieProfile mpeg(&m_working);
    mpeg.Reset();
    EXPECT_EQ(mpeg.Get_strOutputFormat(), "mpeg");
    EXPECT_EQ(mpeg.Get_strVideoCodenc(), "mpeg1video");
    const std::vector<std::string>& sizes = m_working[Item::VideoSize].valueList;
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), "320x240"), 2);
    EXPECT_EQ(m_working.dwMask, 0x001F000Fu);

    CAVOutputProfileBlueRay blueRay;
    EXPECT_EQ(blueRay.Get_strOutputFileExtName(), "mkv");
    EXPECT_EQ(blueRay.Get_nVideoWidth(), 1440);
    EXPECT_EQ(blueRay.Get_nVideoFrameRate(), 25);
    const std::vector<std::string>& rates = blueRay.GetOwnOptions()[Item::AudioBitRate].valueList;
    EXPECT_EQ(std::count(rates.begin(), rates.end(), "48"), 0);

    const _OUTPUT_AV_OPTIONS_NEW fresh;
    EXPECT_EQ(fresh.dwMask, 0x000F000Fu);
    EXPECT_EQ(fresh[Item::VideoFrameRate].strValue, "Auto");
    EXPECT_EQ(fresh[Item::VideoBitRate].nMaxLength, 6);
}

// Of three listed groups only group 0 loads: group 1's folder holds no profile and group 2 names
// no folder. Descriptions have XML entities decoded, and an out-of-range profile index such as 7
// returns the first profile.
TEST_F(OutputProfileTest, GroupFolderWrittenByHandLoads)
{
    Write("avoutput/profile_group.xml", R"(<av_output_profile_group count="3">
  <group id="0" folder="Phones" desc="Phones &amp; players"/>
  <group id="1" folder="Empty" desc="No profiles"/>
  <group id="2" desc="No folder"/>
</av_output_profile_group>)");
    Write("avoutput/Phones/a.xml", R"xml(<output_profile>
  <format format="mp4" ext="mp4" desc_l="Phone (*.mp4)" desc_s="Phone" sys_profile="0"/>
  <parameters>
    <video visible="1">
      <codenc style="1" desc="Video Codenc" value="h263" value_list="mpeg4, libx264"/>
      <size style="5" desc="Video Size" value="176x144" value_list="176x144,,320x240"/>
      <bitrate style="5" desc="Video Bitrate(kb/s)" value="256" value_list=""/>
      <framerate style="1" desc="Video Framerate" value="15" value_list="15,25"/>
    </video>
    <audio visible="1">
      <codenc style="3" desc="Audio Codenc" value="aac" value_list="aac"/>
    </audio>
  </parameters>
</output_profile>)xml");
    Write("avoutput/Phones/b.xml", "<output_profile><format format=\"3gp\" ext=\"3gp\"/></output_profile>");
    fs::create_directories(m_dir / "avoutput/Empty");

    CAVOutputProfileManager manager;
    manager.InitProfileManager(false, (m_dir / "avoutput").string(), "profile_group.xml");
    ASSERT_EQ(manager.Get_nProfileGroupCount(), 1);
    CAVOutputProfileGroup* group = manager.Get_pActiveProfileGroup();
    EXPECT_EQ(group->Get_strGroupDesc(), "Phones & players");
    EXPECT_EQ(group->Get_nID(), 0);
    ASSERT_EQ(group->Get_nProfileCount(), 2);
    EXPECT_EQ(group->Get_pProfileArray(7), group->Get_pProfileArray(0));

    CAVOutputProfile* profile = group->Get_pActiveAVOutputProfile();
    // Reset copies the active profile into the manager's working set; list entries are trimmed of
    // spaces, and an empty list holds just the value.
    profile->Reset();
    const _OUTPUT_AV_OPTIONS_NEW& working = manager.GetWorkingOptions();
    EXPECT_EQ(working[Item::VideoCodec].strValue, "mpeg4"); // not offered: the list's first entry
    EXPECT_EQ(working[Item::VideoCodec].valueList, (std::vector<std::string>{"mpeg4", "libx264"}));
    EXPECT_EQ(working[Item::VideoSize].valueList, std::vector<std::string>{"176x144"}); // stops at the empty entry
    EXPECT_EQ(working[Item::VideoBitRate].valueList, std::vector<std::string>{"256"});
    EXPECT_EQ(working[Item::AudioSampleRate].strValue, ""); // missing element: empty value
    // With the element absent the value is empty, yet the getter reports 48000.
    EXPECT_EQ(profile->Get_nAudioSampleRate(), 48000);
    EXPECT_EQ(profile->Get_nVideoFrameRate(), 15);

    // Written back, the profile is well-formed and reads again to the same values.
    const fs::path written = m_dir / "written.xml";
    ASSERT_EQ(profile->WriteDataToXMLProfileFile(written.string()), 1);
    // xmllint --noout exits 0 only for well-formed XML.
    EXPECT_EQ(testsupport::RunTool({"xmllint", "--noout", written.string()}).exitCode, 0);
    // A separate option set and profile read the written file, so every item's value and list can
    // be compared with the original.
    _OUTPUT_AV_OPTIONS_NEW again;
    CAVOutputProfile reread(&again);
    reread.ReadDataFromXMLProfileFile(written.string());
    reread.Reset();
    for (int i = 0; i < Item::ItemCount; ++i) {
        EXPECT_EQ(again.items[static_cast<size_t>(i)].strValue, working.items[static_cast<size_t>(i)].strValue);
        EXPECT_EQ(again.items[static_cast<size_t>(i)].valueList, working.items[static_cast<size_t>(i)].valueList);
    }
}

// Without a group list one built-in group is loaded and its active profile writes mp4; after
// InitProfileManager(true) the active group is the MPEG Movie group.
TEST_F(OutputProfileTest, WithoutAGroupListOnlyTheBuiltInGroupRemains)
{
    CAVOutputProfileManager manager;
    manager.InitProfileManager(false, (m_dir / "nothing").string(), "");
    ASSERT_EQ(manager.Get_nProfileGroupCount(), 1);
    EXPECT_EQ(manager.Get_pActiveProfileGroup()->Get_strGroupDesc(), "Apple iPod Video");
    ASSERT_NE(manager.Get_pActiveAVOutputProfile(), nullptr);
    EXPECT_EQ(manager.Get_pActiveAVOutputProfile()->Get_strOutputFormat(), "mp4");

    manager.InitProfileManager(true);
    EXPECT_EQ(manager.Get_pActiveProfileGroup()->Get_strGroupDesc(), "MPEG Movie");
}

} // namespace
