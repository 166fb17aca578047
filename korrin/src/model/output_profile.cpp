/*
 * Output profiles for the encoder: each keeps identity strings and its own parameter set, and
 * points to a working set that may be shared. Init fills the own set of a built-in profile, and
 * Reset copies it into the working set. The getters read the working set and check each value
 * before it reaches the encoder, falling back to a fresh set's value or to a fixed number.
 * Descriptions pass through an optional translation callback.
 */
#include "korrin/output_profile.h"

#include "text_util.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

using Item = _OUTPUT_AV_OPTIONS_NEW::Item;

ProfileTranslateProc g_translate = nullptr;

// The parameters of a new set: what a value a tool cannot take falls back to.
const _OUTPUT_AV_OPTIONS_NEW& Defaults()
{
    // Built once, on first use, and never changed.
    static const _OUTPUT_AV_OPTIONS_NEW defaults;
    return defaults;
}

bool IsAlnum(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// A name an encoder option takes: a format, an extension or a codec.
bool IsToolName(const std::string& strValue)
{
    // Takes 1 to 64 characters, starting with a letter or digit and followed by letters, digits,
    // '_', '-' or '.': "libx264" passes, "-x" does not.
    if (strValue.empty() || strValue.size() > 64 || !IsAlnum(strValue.front()))
        return false;
    for (char c : strValue)
        if (!IsAlnum(c) && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}

// A rate: digits with at most one full stop.
bool IsToolNumber(const std::string& strValue)
{
    // Takes 1 to 16 characters, not starting with '.': "29.970" and "12." pass, while "1.2.3" and
    // "25 (PAL)" fail.
    if (strValue.empty() || strValue.size() > 16 || strValue.front() == '.')
        return false;
    int nStops = 0;
    for (char c : strValue) {
        if (c == '.')
            ++nStops;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return nStops <= 1;
}

// Width "x" height, each in digits.
bool IsToolSize(const std::string& strValue)
{
    const size_t x = strValue.find_first_of("xX");
    // Splits at the first x or X; both sides must be numbers and no stop may appear anywhere:
    // "720x480" passes, "720x" and "720.5x480" fail.
    return x != std::string::npos && IsToolNumber(strValue.substr(0, x)) && IsToolNumber(strValue.substr(x + 1)) &&
           strValue.find('.') == std::string::npos;
}

// The leading number of a text, as "%d" or "%lf" read it.
bool LeadingNumber(const std::string& strText, double& dValue)
{
    const char* begin = strText.c_str();
    char* end = nullptr;
    // strtod skips leading blanks and stops at the first character it cannot use: "25 (PAL)" gives
    // 25, and "Auto" reads nothing.
    dValue = std::strtod(begin, &end);
    return end != begin;
}

// The value when the option can take it, else the value of a new parameter set.
std::string Checked(const std::string& strValue, Item item, bool (*accepts)(const std::string&))
{
    return accepts(strValue) ? strValue : Defaults()[item].strValue;
}

void SetParameter(_OUTPUT_AV_OPTIONS_NEW& options, Item item, uint32_t dwStyle, const char* szValue,
                  std::vector<std::string> list)
{
    options[item].dwStyle = dwStyle;
    options[item].strValue = szValue;
    options[item].valueList = std::move(list);
}

const std::vector<std::string> kAudioBitRates = {"32",  "40",  "48",  "56",  "64",  "80",  "96",
                                                 "112", "128", "160", "192", "224", "256", "320"};

} // namespace

CAVOutputProfile::CAVOutputProfile(_OUTPUT_AV_OPTIONS_NEW* pWorking) : m_pWorking(pWorking)
{
    // The plain profile's Init; a built-in profile's constructor runs its own.
    CAVOutputProfile::Init();
}

void CAVOutputProfile::Init()
{
    // Drops UI data from the working set; the values in it stay.
    m_pWorking->ClearAllUIData();
}

int CAVOutputProfile::Reset()
{
    // Duplicate copies the mask and each item through the item assignment, which leaves the
    // working items' pUIData in place.
    m_pWorking->Duplicate(m_own);
    return 1;
}

void CAVOutputProfile::SetIdentity(std::string strExt, std::string strFormat, std::string strDescLong,
                                   std::string strDescShort)
{
    m_strExt = std::move(strExt);
    m_strFormat = std::move(strFormat);
    m_strDescLong = std::move(strDescLong);
    m_strDescShort = std::move(strDescShort);
}

std::string CAVOutputProfile::Get_strOutputFileExtName() const
{
    // An extension or format that is not a tool name falls back to "mp4".
    return IsToolName(m_strExt) ? m_strExt : "mp4";
}

std::string CAVOutputProfile::Get_strOutputFormat() const
{
    return IsToolName(m_strFormat) ? m_strFormat : "mp4";
}

std::string CAVOutputProfile::Get_strVideoCodenc() const
{
    return Checked(WorkingValue(Item::VideoCodec), Item::VideoCodec, IsToolName);
}

std::string CAVOutputProfile::Get_strVideoSize() const
{
    return Checked(WorkingValue(Item::VideoSize), Item::VideoSize, IsToolSize);
}

std::string CAVOutputProfile::Get_strVideoBitRate() const
{
    return Checked(WorkingValue(Item::VideoBitRate), Item::VideoBitRate, IsToolNumber);
}

std::string CAVOutputProfile::Get_strAudioCodenc() const
{
    return Checked(WorkingValue(Item::AudioCodec), Item::AudioCodec, IsToolName);
}

std::string CAVOutputProfile::Get_strAudioBitRate() const
{
    return Checked(WorkingValue(Item::AudioBitRate), Item::AudioBitRate, IsToolNumber);
}

std::string CAVOutputProfile::Get_strAudioSampleRate() const
{
    return Checked(WorkingValue(Item::AudioSampleRate), Item::AudioSampleRate, IsToolNumber);
}

std::string CAVOutputProfile::Get_strAudioChannel() const
{
    // Channels and the disable flag are passed on unchecked; their numeric getters below parse
    // them.
    return WorkingValue(Item::AudioChannels);
}

std::string CAVOutputProfile::Get_strAudioDisable() const
{
    return WorkingValue(Item::AudioDisable);
}

std::string CAVOutputProfile::Get_strFormatDescLong() const
{
    return Translate(m_strDescLong);
}

double CAVOutputProfile::Get_dblVideoFrameRate() const
{
    const std::string& strValue = WorkingValue(Item::VideoFrameRate);
    double dRate = 0;
    // "Auto", text without a leading number, and rates at or below 5 or at or above 60 all give
    // 25: "29.970" gives 29.97, and "25 (PAL)" gives 25.
    if (EqualNoCase(strValue, "Auto") || !LeadingNumber(strValue, dRate) || dRate <= 5.0 || dRate >= 60.0)
        return 25.0;
    return dRate;
}

int CAVOutputProfile::Get_nVideoFrameRate() const
{
    // Rounds half up: 29.97 gives 30, 23.976 gives 24.
    return static_cast<int>(Get_dblVideoFrameRate() + 0.5);
}

std::string CAVOutputProfile::Get_strVideoFrameRate() const
{
    char szRate[32];
    // Three decimals: 25 becomes "25.000".
    std::snprintf(szRate, sizeof szRate, "%.3lf", Get_dblVideoFrameRate());
    return szRate;
}

int CAVOutputProfile::Get_nVideoWidth() const
{
    double dWidth = 0;
    // Reads the number before the x. Anything outside 1 to 65536 gives 320; otherwise the width is
    // rounded up to a multiple of 8, so 1441 gives 1448 and 1440 stays.
    if (!LeadingNumber(WorkingValue(Item::VideoSize), dWidth) || dWidth < 1 || dWidth > 65536)
        return 320;
    return (static_cast<int>(dWidth) + 7) / 8 * 8;
}

int CAVOutputProfile::Get_nVideoHeight() const
{
    const std::string& strValue = WorkingValue(Item::VideoSize);
    // Only a lower-case x marks the height. A missing one, or a height over 65536, gives 240;
    // smaller heights are raised to 64, so "320x48" gives 64. The height is not rounded.
    const size_t x = strValue.find('x');
    double dHeight = 0;
    if (x == std::string::npos || !LeadingNumber(strValue.substr(x + 1), dHeight) || dHeight > 65536)
        return 240;
    return std::max(static_cast<int>(dHeight), 64);
}

int CAVOutputProfile::Get_nAudioSampleRate() const
{
    double dRate = 0;
    // Rates outside 1 to 1000000 give 48000; fractions are dropped.
    if (!LeadingNumber(WorkingValue(Item::AudioSampleRate), dRate) || dRate < 1 || dRate > 1000000)
        return 48000;
    return static_cast<int>(dRate);
}

int CAVOutputProfile::Get_nAudioChannel() const
{
    double dChannels = 0;
    // Only a leading 1 means mono: "1" gives 1, while "2 (Stereo)" and "mono" give 2.
    return LeadingNumber(WorkingValue(Item::AudioChannels), dChannels) && static_cast<int>(dChannels) == 1 ? 1 : 2;
}

bool CAVOutputProfile::Get_bAudioDisable() const
{
    // Only "True", in any letter case, disables audio; "Disable" counts as false.
    return EqualNoCase(WorkingValue(Item::AudioDisable), "True");
}

void CAVOutputProfile::SetProcProfileTranslateDictionary(ProfileTranslateProc proc)
{
    g_translate = proc;
}

std::string CAVOutputProfile::Translate(const std::string& strText)
{
    // With no callback set, the text comes back unchanged.
    return g_translate ? g_translate(strText) : strText;
}

// Base construction ran the plain Init on the working set; this constructor then fills the own
// set. Unlike the Blu-ray profile, no Reset follows, so the working set changes only when Reset is
// called.
CMpegMovieProfile::CMpegMovieProfile(_OUTPUT_AV_OPTIONS_NEW* pWorking) : CAVOutputProfile(pWorking)
{
    SetIdentity("mpg", "mpeg", "MPEG-I Movie(*.mpg)", "MPEG-I");
    CMpegMovieProfile::Init();
}

// The built-in sets start from the defaults and take their own style, value and list per parameter.
void CMpegMovieProfile::Init()
{
    _OUTPUT_AV_OPTIONS_NEW& own = OwnOptions();
    Get_oavo().ClearAllUIData();
    own.dwMask = 0x001F000F;
    SetParameter(own, Item::VideoCodec, 1, "mpeg1video", {"mpeg1video"});
    SetParameter(own, Item::VideoSize, 1, "320x240",
                 {"320x240", "352x240", "480x480", "480x576", "720x480", "720x576", "128x96", "176x144", "704x576",
                  "640x480", "320x240", "480x272"});
    SetParameter(own, Item::VideoBitRate, 5, "1000", {"1000"});
    SetParameter(own, Item::VideoFrameRate, 1, "25", {"25", "29.970"});
    SetParameter(own, Item::AudioCodec, 3, "mp2", {"mp2"});
    SetParameter(own, Item::AudioBitRate, 5, "224", {"224"});
    SetParameter(own, Item::AudioSampleRate, 1, "44100", {"48000", "44100", "32000"});
    SetParameter(own, Item::AudioChannels, 1, "2 (Stereo)", {"2 (Stereo)"});
    SetParameter(own, Item::AudioDisable, 1, "Disable", {"Disable", "Enable"});
    own[Item::AudioCodec].strDesc = "Audio Codenc";
}

CIPodMovieProfile::CIPodMovieProfile(_OUTPUT_AV_OPTIONS_NEW* pWorking) : CAVOutputProfile(pWorking)
{
    // There is no SetIdentity call here, unlike in the other built-in profiles.
    CIPodMovieProfile::Init();
}

void CIPodMovieProfile::Init()
{
    _OUTPUT_AV_OPTIONS_NEW& own = OwnOptions();
    Get_oavo().ClearAllUIData();
    own.dwMask = 0x001F000F;
    SetParameter(own, Item::VideoCodec, 1, "xvid", {"xvid", "mpeg4"});
    SetParameter(own, Item::VideoSize, 5, "320x240", {"320x240"});
    SetParameter(own, Item::VideoBitRate, 5, "512", {"256", "512", "768", "1000", "1500"});
    SetParameter(own, Item::VideoFrameRate, 1, "25", {"25", "29.970", "23.976"});
    SetParameter(own, Item::AudioCodec, 3, "aac", {"aac"});
    SetParameter(own, Item::AudioBitRate, 5, "64", kAudioBitRates);
    SetParameter(own, Item::AudioSampleRate, 1, "44100",
                 {"48000", "44100", "32000", "24000", "22050", "11025", "8000"});
    SetParameter(own, Item::AudioChannels, 1, "2 (Stereo)", {"2 (Stereo)"});
    SetParameter(own, Item::AudioDisable, 1, "False", {"True", "False"});
    own[Item::AudioCodec].strDesc = "Audio Codenc";
}

namespace {

// One working set shared by every Blu-ray profile, separate from any set a caller passes in.
_OUTPUT_AV_OPTIONS_NEW& BlueRayWorkingSet()
{
    static _OUTPUT_AV_OPTIONS_NEW working;
    return working;
}

} // namespace

CAVOutputProfileBlueRay::CAVOutputProfileBlueRay() : CAVOutputProfile(&BlueRayWorkingSet())
{
    SetIdentity("mkv", "matroska", "MP4 Movie(*.mkv)", "mkv");
    CAVOutputProfileBlueRay::Init();
    // Copies the own set into that static working set straight away.
    Reset();
}

void CAVOutputProfileBlueRay::Init()
{
    _OUTPUT_AV_OPTIONS_NEW& own = OwnOptions();
    Get_oavo().ClearAllUIData();
    own.dwMask = 0x001F000F;
    std::vector<std::string> bitRates = kAudioBitRates;
    bitRates.erase(bitRates.begin() + 2); // no 48 kb/s here
    SetParameter(own, Item::VideoCodec, 1, "libx264", {"libx264"});
    SetParameter(own, Item::VideoSize, 1, "1440x1080", {"1280x720", "1440x1080", "1920x1080"});
    SetParameter(own, Item::VideoBitRate, 5, "18000", {"10000", "15000", "18000", "25000"});
    SetParameter(own, Item::VideoFrameRate, 1, "25 (PAL)", {"25 (PAL)", "29.970 (NTSC)"});
    SetParameter(own, Item::AudioCodec, 1, "ac3", {"ac3"});
    SetParameter(own, Item::AudioBitRate, 5, "224", bitRates);
    SetParameter(own, Item::AudioSampleRate, 1, "48000", {"48000", "44100", "32000", "24000", "22050"});
    SetParameter(own, Item::AudioChannels, 1, "2 (Stereo)", {"2 (Stereo)"});
    SetParameter(own, Item::AudioDisable, 1, "Disable", {"Disable"});
    own[Item::AudioCodec].strDesc = "Audio Codenc";
}
