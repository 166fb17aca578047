// The Blu-ray tool on files such as the video job hands it, its folder judged by libbluray's tools and
// by ffmpeg reading it through libbluray.
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

namespace {

// The chapter interval goes in at %d through snprintf in MetaText. The trailing newline ends the
// control file's first line, which the option test later replaces whole with its own.
const std::string kOptions = "MUXOPT --no-pcr-on-video-pid --new-audio-pes --blu-ray --vbr  --auto-chapters=%d "
                             "--vbv-len=500\n";

// 95 seconds of H.264 with reordered pictures and AC-3 at 48 kHz, as the job's intermediate files are
// made (small pictures: the tool takes any size). Played twice the clip is over the three minutes
// below which ffmpeg's Blu-ray reader lists no playlist.
const fs::path& Intermediate()
{
    // Made once, on the first call, and kept for the rest of the run, so every test that asks for
    // it uses the same file in the shared scratch folder. At 25 pictures a second, 95 s gives 2375
    // pictures, with a key picture every 50 and up to two reordered pictures. The blank in the
    // name reaches the control file inside quotes.
    static const fs::path file =
        testsupport::Ffmpeg(testsupport::SharedScratchFolder() / "album one.mkv",
                            {"-f",       "lavfi", "-i",           "testsrc=size=320x240:rate=25",
                             "-f",       "lavfi", "-i",           "sine=frequency=440:sample_rate=48000",
                             "-t",       "95",    "-c:v",         "libx264",
                             "-bf",      "2",     "-g",           "50",
                             "-b:v",     "500k",  "-maxrate",     "1000k",
                             "-bufsize", "1000k", "-x264-params", "nal-hrd=vbr",
                             "-c:a",     "ac3",   "-b:a",         "224k",
                             "-ac",      "2",     "-f",           "matroska"});
    return file;
}

// Builds a control file for the given files and chapter interval: the options line, then a video
// and an audio track over the same list of names. Each name is quoted, and names after the first
// are joined with a plus, so {a, b} gives "a"+"b" on both track lines.
std::string MetaText(const std::vector<fs::path>& files, int nChapterMinutes)
{
    std::string strFiles;
    for (const fs::path& file : files)
        strFiles += (strFiles.empty() ? "\"" : "+\"") + file.string() + "\"";
    // 200 bytes hold the options line with any int in place of %d. snprintf cuts a longer result
    // short rather than overrun the buffer.
    char szOptions[200];
    std::snprintf(szOptions, sizeof szOptions, kOptions.c_str(), nChapterMinutes);
    // The video is declared at 25.000 pictures a second with insertSEI and contSPS as track 1, and
    // the sound is track 2. Both carry lang=und.
    return szOptions + ("V_MPEG4/ISO/AVC, " + strFiles + ", fps=25.000, insertSEI, contSPS, track=1, lang=und\n") +
           "A_AC3, " + strFiles + ", track=2, lang=und\n";
}

// Gives each test its own scratch folder, which holds the control file, and the path where the
// tool is to make the Blu-ray folder.
class BlurayTool : public ::testing::Test {
protected:
    // Writes the control text to temp.meta in the test's folder and runs the tool from the gnu
    // folder of the binaries. Its two arguments are the control file and the output folder; the
    // result carries the exit status, stdout and stderr.
    ToolRun Mux(const std::string& strMeta)
    {
        return RunTool({(testsupport::BinDir() / "gnu" / "tsMuxeR").string(),
                        m_folder.Write("temp.meta", strMeta).string(), m_out.string()});
    }

    testsupport::ScratchFolder m_folder;
    // Declared after m_folder so that it is built from an already constructed scratch folder.
    // Members are initialised in declaration order, so swapping the two would read m_folder before
    // it exists.
    const fs::path m_out = m_folder / "Bluray_Folder";
};

TEST_F(BlurayTool, TheJoinedFilesBecomeAFolderThatLibblurayAndFfmpegPlay)
{
    // The same 95 s file twice, with a chapter every minute, must give one title of 190 s.
    const ToolRun run = Mux(MetaText({Intermediate(), Intermediate()}, 1));
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // libbluray's disc summary must report First Play, a top menu and exactly one HDMV title.
    const ToolRun info = RunTool({"bd_info", m_out.string()});
    EXPECT_NE(info.output.find("First Play supported: yes"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Top menu supported  : yes"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("HDMV titles         : 1"), std::string::npos) << info.output;
    // 190 seconds with a chapter every minute.
    const ToolRun titles = RunTool({"bd_list_titles", m_out.string()});
    // 190 s prints as 00:03:10. Marks at 0, 1, 2 and 3 minutes make 4 chapters, with none at the
    // end. Both files land in one clip holding one video and one audio stream.
    EXPECT_NE(titles.output.find("index:   1 duration: 00:03:10 chapters:   4 angles:  1 clips:   1 "
                                 "(playlist: 00000.mpls) V:1 A:1"),
              std::string::npos)
        << titles.output;

    // The bluray: prefix has ffmpeg open the folder through libbluray instead of reading a single
    // file.
    const std::string strDisc = "bluray:" + m_out.string();
    auto values = testsupport::Ffprobe(strDisc, "format=duration:stream=codec_name,width,sample_rate,nb_read_frames");
    testsupport::DropProgramRepeats(values);
    EXPECT_EQ(values["codec_name"], (std::vector<std::string>{"h264", "ac3"}));
    EXPECT_EQ(values["width"], std::vector<std::string>{"320"});
    EXPECT_EQ(values["sample_rate"], std::vector<std::string>{"48000"});
    ASSERT_FALSE(values["nb_read_frames"].empty());
    // 2 files × 95 s × 25 pictures a second = 4750; a picture lost at the join would lower the
    // count.
    EXPECT_EQ(values["nb_read_frames"][0], "4750") << "every picture of both files";
    ASSERT_EQ(values["duration"].size(), 1u);
    // Within one second of 2 × 95 s.
    EXPECT_NEAR(std::stod(values["duration"][0]), 190, 1);
    // A full decode at error level: any message on stderr fails the test, not only a failing exit
    // status.
    const ToolRun decode = RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", strDisc, "-f", "null", "-"});
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.errors, "");

    // libbluray finds the whole clip, aligned unit by aligned unit, through the clip information.
    const fs::path stream = m_out / "BDMV/STREAM/00000.m2ts";
    const auto nSize = fs::file_size(stream);
    // 6144 bytes are 32 source packets of 192 bytes, one aligned unit; the stream must hold whole
    // units only.
    EXPECT_EQ(nSize % 6144, 0u);
    // bd_splice copies playlist 0 out through libbluray, which finds its way by the clip
    // information. Getting the same size back shows that every unit is reached.
    const ToolRun splice = RunTool({"bd_splice", "-p", "0", m_out.string(), (m_folder / "spliced.m2ts").string()});
    EXPECT_EQ(splice.exitCode, 0) << splice.errors;
    EXPECT_EQ(fs::file_size(m_folder / "spliced.m2ts"), nSize);

    // Each of the four structure files must have a byte-identical copy under BDMV/BACKUP.
    for (const char* pszFile : {"index.bdmv", "MovieObject.bdmv", "PLAYLIST/00000.mpls", "CLIPINF/00000.clpi"})
        EXPECT_EQ(testsupport::ReadBytes(m_out / "BDMV" / pszFile),
                  testsupport::ReadBytes(m_out / "BDMV/BACKUP" / pszFile))
            << pszFile;
    // Only the presence of the certificate's BACKUP folder is checked.
    EXPECT_TRUE(fs::is_directory(m_out / "CERTIFICATE/BACKUP"));
}

// Four seconds as the job's intermediate files are made, for what needs no long title; with the
// encoder's buffer timing (HRD) as the job's encoder writes it, or without.
fs::path MakeShortIntermediate(const char* pszName, const char* pszX264Params)
{
    // Writes a 4 s file of the given name into the shared scratch folder, with a key picture every
    // 25 pictures (one a second) and a higher rate than the long file. pszX264Params sets the
    // buffer timing: nal-hrd=vbr writes buffering period SEI, while nal-hrd=none leaves it out,
    // which the refusal case NoBufferingPeriod relies on.
    return testsupport::Ffmpeg(testsupport::SharedScratchFolder() / pszName,
                               {"-f",       "lavfi", "-i",           "testsrc=size=320x240:rate=25",
                                "-f",       "lavfi", "-i",           "sine=frequency=440:sample_rate=48000",
                                "-t",       "4",     "-c:v",         "libx264",
                                "-bf",      "2",     "-g",           "25",
                                "-b:v",     "2000k", "-maxrate",     "3000k",
                                "-bufsize", "2000k", "-x264-params", pszX264Params,
                                "-c:a",     "ac3",   "-b:a",         "224k",
                                "-ac",      "2",     "-f",           "matroska"});
}

const fs::path& ShortIntermediate()
{
    // Made once per run with HRD on, and shared by the option tests and the insertSEI test.
    static const fs::path file = MakeShortIntermediate("short album.mkv", "nal-hrd=vbr");
    return file;
}

// What the source packets of a BDAV stream carry, read packet by packet.
struct StreamFacts {
    // Filled from packets whose adaptation field has the PCR flag set; each option case expects
    // exactly one PID here.
    std::set<int> clockPids;      // PIDs whose packets carry clock references
    // The PES stream_id byte; the cases below expect 0xFD or 0xBD.
    std::set<int> audioStreamIds; // of the sound's PES packets
    // The largest lead over all video PES headers, in milliseconds; it stays 0 if no video header
    // with a time is found.
    double dMostVideoLeadMs = 0;  // how long before its decoding time a picture begins to arrive
    // Once this is false the scan stops, so the other facts cover only the packets before the bad
    // one.
    bool bWhole = true;           // every packet began with the sync byte
};

// Reads the whole stream into memory and walks it in 192-byte source packets, each a 4-byte
// arrival header followed by a 188-byte transport packet. A trailing piece shorter than 192 bytes
// is ignored.
StreamFacts ScanStream(const fs::path& stream)
{
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(stream);
    StreamFacts facts;
    for (size_t i = 0; i + 192 <= bytes.size(); i += 192) {
        // p points at the transport packet, past the 4-byte arrival header.
        const uint8_t* p = bytes.data() + i + 4;
        if (p[0] != 0x47) {
            facts.bWhole = false;
            break;
        }
        // The 13-bit PID is the low five bits of byte 1 followed by all of byte 2.
        const int nPid = ((p[1] & 0x1F) << 8) | p[2];
        size_t nPayload = 4;
        // With an adaptation field, p[4] is its length and bit 0x10 of the flags byte p[5] marks a
        // PCR; the payload then starts at 5 + p[4]. A zero-length field has no flags byte, hence
        // the p[4] > 0 check.
        if (p[3] & 0x20) {
            if (p[4] > 0 && (p[5] & 0x10))
                facts.clockPids.insert(nPid);
            nPayload = 5 + p[4];
        }
        // Only the first packet of each PES packet is read. It needs payload_unit_start set, a
        // payload present, the 00 00 01 start code, and 19 bytes of room for a header with both
        // PTS and DTS (9 fixed bytes plus two 5-byte times).
        if (!(p[1] & 0x40) || !(p[3] & 0x10) || nPayload + 19 > 188 || p[nPayload] != 0 || p[nPayload + 1] != 0 ||
            p[nPayload + 2] != 1)
            continue;
        const uint8_t* pPes = p + nPayload;
        // In the streams this tool writes, PID 0x1100 carries the sound and 0x1011 the video; byte
        // 3 of the PES header is the stream_id.
        if (nPid == 0x1100)
            facts.audioStreamIds.insert(pPes[3]);
        // Video headers without a PTS carry no time to compare.
        if (nPid != 0x1011 || !(pPes[7] & 0x80))
            continue;
        // The decoding time, or the presentation time where they are the same.
        const uint8_t* t = pPes + ((pPes[7] & 0x40) ? 14 : 9);
        // Joins the 33-bit 90 kHz time from its 3, 15 and 15 bit parts, dropping the marker bit
        // after each part.
        const uint64_t nTime = (uint64_t{(t[0] >> 1) & 7u} << 30) | (uint64_t{t[1]} << 22) |
                               (uint64_t{t[2]} >> 1 << 15) | (uint64_t{t[3]} << 7) | (t[4] >> 1);
        // The low 30 bits of the 4-byte header are the arrival time; the top two bits are masked
        // off.
        const uint32_t nArrival = ((uint32_t{bytes[i]} << 24) | (uint32_t{bytes[i + 1]} << 16) |
                                   (uint32_t{bytes[i + 2]} << 8) | bytes[i + 3]) &
                                  0x3FFFFFFF;
        // Arrival times count the 27 MHz clock modulo 2^30.
        const int64_t nLead =
            (static_cast<int64_t>(nTime * 300 % (uint64_t{1} << 30)) - nArrival + (int64_t{1} << 30)) %
            (int64_t{1} << 30);
        facts.dMostVideoLeadMs = std::max(facts.dMostVideoLeadMs, nLead / 27000.0);
    }
    return facts;
}

// One MUXOPT line and what the stream must then show: the single clock PID, the sound's stream_id,
// and the buffer length in milliseconds that bounds the video lead.
struct OptionCase {
    const char* pszName;
    const char* pszOptions; // the MUXOPT line's
    std::set<int> clockPids;
    int nAudioStreamId;
    double dMostLeadMs;
};

class BlurayToolOption : public BlurayTool, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(BlurayToolOption, ShapesTheStreamAsAsked)
{
    const OptionCase& c = GetParam();
    // One short file. The chapter value is dropped when the options line is replaced below.
    std::string strMeta = MetaText({ShortIntermediate()}, 5);
    strMeta.replace(0, strMeta.find('\n'), std::string("MUXOPT ") + c.pszOptions);
    const ToolRun run = Mux(strMeta);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const fs::path stream = m_out / "BDMV/STREAM/00000.m2ts";
    const StreamFacts facts = ScanStream(stream);
    EXPECT_TRUE(facts.bWhole);
    EXPECT_EQ(facts.clockPids, c.clockPids);
    EXPECT_EQ(facts.audioStreamIds, std::set<int>{c.nAudioStreamId});
    // The largest lead must fall within the 100 ms just below the buffer length; with
    // --vbv-len=200, for example, it must be above 100 ms and at most 200 ms.
    EXPECT_LE(facts.dMostVideoLeadMs, c.dMostLeadMs);
    EXPECT_GT(facts.dMostVideoLeadMs, c.dMostLeadMs - 100);
    // The program map names the clock's PID; the disc plays through to the end.
    auto values = testsupport::Ffprobe(stream, "program=pcr_pid");
    ASSERT_FALSE(values["pcr_pid"].empty());
    // The program map's PCR PID must be the same PID that the packets carry clock references on.
    EXPECT_EQ(std::set<int>{std::stoi(values["pcr_pid"][0])}, c.clockPids);
    const ToolRun decode = RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", stream.string(), "-f", "null", "-"});
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.errors, "");
    // With -a, bd_list_titles lists every title, the 4 s one included.
    const ToolRun titles = RunTool({"bd_list_titles", "-a", m_out.string()});
    EXPECT_NE(titles.output.find("duration: 00:00:04"), std::string::npos) << titles.output;
}

// --no-pcr-on-video-pid moves the clock from the video's PID 0x1011 to 0x1001, --new-audio-pes
// changes the sound's stream_id from 0xBD to 0xFD, and --vbv-len sets the lead bound.
// DefaultBuffer, which gives no --vbv-len, expects the same 500 ms bound. pszName names each
// generated test.
INSTANTIATE_TEST_SUITE_P(
    Muxopt, BlurayToolOption,
    ::testing::Values(
        OptionCase{"AsTheJobWritesIt",
                   "--no-pcr-on-video-pid --new-audio-pes --blu-ray --vbr  --auto-chapters=5 --vbv-len=500",
                   {0x1001},
                   0xFD,
                   500},
        OptionCase{"ClockWithTheVideo", "--new-audio-pes --blu-ray --vbr --vbv-len=500", {0x1011}, 0xFD, 500},
        OptionCase{"PrivateStreamSound", "--no-pcr-on-video-pid --blu-ray --vbr --vbv-len=500", {0x1001}, 0xBD, 500},
        OptionCase{"ShortBuffer", "--no-pcr-on-video-pid --new-audio-pes --blu-ray --vbv-len=200", {0x1001}, 0xFD, 200},
        OptionCase{"LongBuffer", "--no-pcr-on-video-pid --new-audio-pes --blu-ray --vbv-len=900", {0x1001}, 0xFD, 900},
        OptionCase{"DefaultBuffer", "--new-audio-pes --blu-ray", {0x1011}, 0xFD, 500}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The NAL unit types of each key picture's access unit, and whether its SEI holds a buffering period,
// as ffmpeg's own parser reads the stream.
struct KeyUnit {
    // NAL unit types in stream order.
    std::vector<int> types;
    // Set when an SEI in the unit has last payload type 0, which is a buffering period.
    bool bBufferingPeriod = false;
};

// Runs ffmpeg at trace level with the trace_headers filter on a stream copy of the video, then
// parses its stderr. A Packet: line flagged key frame opens a new KeyUnit, and the nal_unit_type
// and SEI lines that follow go into it until the next Packet: line. Lines belonging to non-key
// packets are read but dropped, because bKey is then false.
std::vector<KeyUnit> KeyAccessUnits(const fs::path& stream)
{
    const ToolRun run = RunTool({"ffmpeg", "-nostdin", "-v", "trace", "-i", stream.string(), "-map", "0:v", "-c",
                                 "copy", "-bsf:v", "trace_headers", "-f", "null", "-"});
    std::vector<KeyUnit> units;
    bool bKey = false;
    std::istringstream lines(run.errors);
    for (std::string strLine; std::getline(lines, strLine);) {
        // Only the filter's own lines are used; other trace output also lands on stderr.
        if (strLine.find("[trace_headers") == std::string::npos)
            continue;
        if (const size_t nAt = strLine.find("Packet: "); nAt != std::string::npos) {
            bKey = strLine.find("key frame", nAt) != std::string::npos;
            if (bKey)
                units.emplace_back();
        } else if (const size_t nType = strLine.find("] nal_unit_type: "); bKey && nType != std::string::npos) {
            // 17 is the length of "] nal_unit_type: ", so atoi reads the number that follows it.
            units.back().types.push_back(std::atoi(strLine.c_str() + nType + 17));
        } else if (bKey && strLine.find("last_payload_type_byte") != std::string::npos &&
                   strLine.substr(strLine.size() - 4) == " = 0") {
            units.back().bBufferingPeriod = true;
        }
    }
    return units;
}

// insertSEI: a decoder starting at any key picture reads its parameter sets before the buffering period
// that refers to them (after the delimiter the transport stream muxer adds). The encoder puts its SEI
// first and the byte stream filter adds the parameter sets after it.
TEST_F(BlurayTool, InsertSeiPutsTheParameterSetsBeforeTheBufferingPeriod)
{
    // Two 4 s files, each with a key picture every second, joined into one stream.
    const ToolRun run = Mux(MetaText({ShortIntermediate(), ShortIntermediate()}, 5));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const fs::path stream = m_out / "BDMV/STREAM/00000.m2ts";
    const std::vector<KeyUnit> units = KeyAccessUnits(stream);
    ASSERT_EQ(units.size(), 8u) << "a key picture a second in two files of 4 s";
    constexpr int kSei = 6, kSps = 7, kPps = 8, kDelimiter = 9;
    for (const KeyUnit& unit : units) {
        // At least the four header units plus one slice.
        ASSERT_GE(unit.types.size(), 5u);
        EXPECT_EQ(std::vector<int>(unit.types.begin(), unit.types.begin() + 4),
                  (std::vector<int>{kDelimiter, kSps, kPps, kSei}));
        EXPECT_TRUE(unit.bBufferingPeriod);
    }
    const ToolRun decode = RunTool({"ffmpeg", "-nostdin", "-v", "warning", "-i", stream.string(), "-f", "null", "-"});
    EXPECT_EQ(decode.exitCode, 0);
    // A decoder that meets a picture whose parameter sets it has not seen warns with
    // "non-existing".
    EXPECT_EQ(decode.errors.find("non-existing"), std::string::npos) << decode.errors;
}

// A command line and control file that the tool must refuse, with a fragment of the reason it
// prints.
struct RefusedCase {
    const char* pszName;
    // Builds the arguments after the program name from the control file's path and the output
    // folder, so a case can drop or replace them.
    std::function<std::vector<std::string>(const fs::path& meta, const fs::path& out)> fnArgs;
    std::string strMeta;
    const char* pszError;
};

class BlurayToolRefuses : public BlurayTool, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(BlurayToolRefuses, WithItsReasonAndAFailingStatus)
{
    // The control file is written even for cases whose arguments never name it.
    const fs::path meta = m_folder.Write("temp.meta", GetParam().strMeta);
    std::vector<std::string> argv = {(testsupport::BinDir() / "gnu" / "tsMuxeR").string()};
    for (const std::string& strArg : GetParam().fnArgs(meta, m_out))
        argv.push_back(strArg);
    const ToolRun run = RunTool(argv);
    // main's Fail returns 1 for every refusal.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(GetParam().pszError), std::string::npos) << run.errors;
}

// The regular two arguments: control file, then output folder.
const auto kMetaAndFolder = [](const fs::path& meta, const fs::path& out) {
    return std::vector<std::string>{meta.string(), out.string()};
};

// NoFolder passes only one argument, and NoControlFile names none.meta, which nothing writes. The
// other cases pass a regular command line and let the content fail: no --blu-ray, a named file
// that does not exist, a file that is not video, and a video without buffering period SEI, which
// insertSEI rejects.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlurayToolRefuses,
    ::testing::Values(
        RefusedCase{"NoFolder",
                    [](const fs::path& meta, const fs::path&) { return std::vector<std::string>{meta.string()}; }, "",
                    "usage: tsMuxeR META FOLDER"},
        RefusedCase{"NoControlFile",
                    [](const fs::path& meta, const fs::path& out) {
                        return std::vector<std::string>{(meta.parent_path() / "none.meta").string(), out.string()};
                    },
                    "", "cannot read"},
        RefusedCase{"NotForBluray", kMetaAndFolder, "MUXOPT --vbr\n", "only a Blu-ray folder"},
        RefusedCase{"MissingFile", kMetaAndFolder, MetaText({"/nonexistent/album.mkv"}, 5),
                    "/nonexistent/album.mkv: No such file or directory"},
        RefusedCase{"NotVideo", kMetaAndFolder, MetaText({"/etc/hostname"}, 5), "/etc/hostname"},
        RefusedCase{"NoBufferingPeriod", kMetaAndFolder,
                    MetaText({MakeShortIntermediate("no hrd.mkv", "nal-hrd=none")}, 5),
                    "no hrd.mkv: insertSEI: the key picture at"}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
