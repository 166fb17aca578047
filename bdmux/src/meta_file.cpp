/*
 * Reads a text job description into a MuxJob: one MUXOPT line of options, plus one video and one
 * audio track line, each a comma-separated list whose second field is the input files joined by
 * '+'. Commas and plus signs inside double quotes do not split. Any unknown option, parameter or
 * codec fails with a message naming it and the line. On success the job takes the video line's
 * files, frame rate and SEI flag and the audio line's language.
 */
#include "bdmux/meta_file.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace {

constexpr const char* kVideoCodec = "V_MPEG4/ISO/AVC";
constexpr const char* kAudioCodec = "A_AC3";
// A player's video buffer holds far less than 10 seconds of pictures at the disc's rates.
constexpr int kMostVbvMilliseconds = 10000;

std::string Trim(const std::string& str)
{
    const size_t nFirst = str.find_first_not_of(" \t\r");
    if (nFirst == std::string::npos)
        return {};
    return str.substr(nFirst, str.find_last_not_of(" \t\r") - nFirst + 1);
}

// str cut at each separator that is not inside double quotes; the quotes stay.
std::vector<std::string> SplitOutsideQuotes(const std::string& str, char cSeparator)
{
    // There is always at least one part, so fields[0] exists even for an empty line. Example:
    // a,"b,c",d gives a, "b,c" and d.
    std::vector<std::string> parts(1);
    bool bQuoted = false;
    for (char c : str) {
        if (c == '"')
            bQuoted = !bQuoted;
        if (c == cSeparator && !bQuoted)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A name as written: bare, or in double quotes with each quote of the name doubled; false for neither.
bool ReadName(const std::string& strWritten, std::string& strName)
{
    strName.clear();
    // An unquoted name, a lone quote included, is valid only with no quote in it.
    if (strWritten.size() < 2 || strWritten.front() != '"' || strWritten.back() != '"') {
        strName = strWritten;
        return strName.find('"') == std::string::npos;
    }
    const size_t nClosing = strWritten.size() - 1;
    for (size_t i = 1; i < nClosing; ++i) {
        // Inside quotes a quote must be doubled and stands for one: "a""b" reads as a"b, while
        // "a"b" fails.
        if (strWritten[i] == '"' && (i + 1 == nClosing || strWritten[++i] != '"'))
            return false;
        strName += strWritten[i];
    }
    return true;
}

bool ParseFiles(const std::string& strField, std::vector<std::string>& files)
{
    // Names are appended to files; an empty piece, as in a.ts++b.ts, fails.
    for (const std::string& strWritten : SplitOutsideQuotes(strField, '+')) {
        std::string strName;
        if (!ReadName(Trim(strWritten), strName) || strName.empty())
            return false;
        files.push_back(strName);
    }
    return true;
}

bool ParsePositive(const std::string& strValue, int& nValue)
{
    const char* pEnd = strValue.data() + strValue.size();
    const auto [p, ec] = std::from_chars(strValue.data(), pEnd, nValue);
    // The whole string must be a positive int: empty, '+'-signed, partly numeric, zero or
    // overflowing text fails.
    return ec == std::errc() && p == pEnd && nValue > 0;
}

bool ParseOptions(const std::string& strLine, MuxJob& job, std::string& strError)
{
    // After the six letters MUXOPT, the words are name or name=value.
    std::istringstream words(strLine.substr(6));
    bool bBluray = false;
    for (std::string strWord; words >> strWord;) {
        const size_t nEquals = strWord.find('=');
        const std::string strName = strWord.substr(0, nEquals);
        const std::string strValue = nEquals == std::string::npos ? std::string() : strWord.substr(nEquals + 1);
        int nValue = 0;
        // Flags must come without '=', and a value failing its check falls to the error branch
        // like any unknown name; a repeated option keeps the last value.
        if (strName == "--blu-ray" && nEquals == std::string::npos)
            bBluray = true;
        else if (strName == "--auto-chapters" && ParsePositive(strValue, nValue))
            job.nChapterMinutes = nValue;
        else if (strName == "--vbv-len" && ParsePositive(strValue, nValue) && nValue <= kMostVbvMilliseconds)
            job.nVbvMilliseconds = nValue;
        else if (strName == "--no-pcr-on-video-pid" && nEquals == std::string::npos)
            job.bPcrOnVideoPid = false;
        else if (strName == "--new-audio-pes" && nEquals == std::string::npos)
            job.bNewAudioPes = true;
        else if (strName == "--vbr" && nEquals == std::string::npos)
            continue; // the stream is written at the rate its packets need, with no padding to a fixed rate
        else {
            strError = "MUXOPT: the option " + strWord + " is not supported";
            return false;
        }
    }
    // This is checked after every word, so --blu-ray may stand anywhere on the line.
    if (!bBluray)
        strError = "MUXOPT: only a Blu-ray folder (--blu-ray) can be made";
    return bBluray;
}

struct TrackLine {
    std::string strCodec;
    std::vector<std::string> files;
    double dFrameRate = 0;
    bool bInsertSei = false;
    std::string strLanguage = "und";
};

bool ParseTrack(const std::string& strLine, TrackLine& track, std::string& strError)
{
    // Field 0 is the codec, field 1 the files, and the rest are parameters in any order.
    const std::vector<std::string> fields = SplitOutsideQuotes(strLine, ',');
    track.strCodec = Trim(fields[0]);
    if (track.strCodec != kVideoCodec && track.strCodec != kAudioCodec) {
        strError =
            "the track kind " + track.strCodec + " is not supported (only " + kVideoCodec + " and " + kAudioCodec + ")";
        return false;
    }
    if (fields.size() < 2 || !ParseFiles(Trim(fields[1]), track.files)) {
        strError = track.strCodec + ": the files are not a list of names joined by \"+\"";
        return false;
    }
    for (size_t i = 2; i < fields.size(); ++i) {
        const std::string strField = Trim(fields[i]);
        const size_t nEquals = strField.find('=');
        const std::string strName = strField.substr(0, nEquals);
        const std::string strValue = nEquals == std::string::npos ? std::string() : strField.substr(nEquals + 1);
        int nTrack = 0;
        char* pEnd = nullptr;
        // fps, insertSEI and contSPS on an audio line end in the unsupported-parameter error.
        if (strName == "fps" && track.strCodec == kVideoCodec) {
            track.dFrameRate = std::strtod(strValue.c_str(), &pEnd);
            // strtod must use the whole value, and the negated range test also rejects NaN:
            // fps=23.976 passes, while fps=25x and fps=0 fail.
            if (strValue.empty() || *pEnd != '\0' || !(track.dFrameRate > 0 && track.dFrameRate <= 120)) {
                strError = track.strCodec + ": the frame rate " + strValue + " is not one a disc can hold";
                return false;
            }
        } else if (strName == "lang" && strValue.size() == 3)
            track.strLanguage = strValue;
        else if (strName == "track" && ParsePositive(strValue, nTrack))
            continue; // the tracks keep their order in the file
        else if (strName == "insertSEI" && track.strCodec == kVideoCodec && nEquals == std::string::npos)
            track.bInsertSei = true;
        else if (strName == "contSPS" && track.strCodec == kVideoCodec && nEquals == std::string::npos)
            continue; // the parameter sets go before every random-access picture anyway
        else {
            strError = track.strCodec + ": the parameter " + strField + " is not supported";
            return false;
        }
    }
    // dFrameRate is still 0 only when fps was never given, as any accepted value is above 0.
    if (track.strCodec == kVideoCodec && track.dFrameRate == 0) {
        strError = track.strCodec + ": the frame rate (fps=) is missing";
        return false;
    }
    return true;
}

} // namespace

bool ParseMetaFile(const std::string& strText, MuxJob& job, std::string& strError)
{
    // On failure the job keeps whatever options were parsed before it.
    job = MuxJob{};
    std::istringstream lines(strText);
    bool bOptions = false;
    TrackLine video, audio;
    int nLine = 0;
    // Blank lines are counted too, so error numbers match the text's lines.
    for (std::string strLine; std::getline(lines, strLine);) {
        ++nLine;
        strLine = Trim(strLine);
        if (strLine.empty())
            continue;
        bool bOk = true;
        // A later MUXOPT line goes to ParseTrack and fails as an unsupported track kind.
        if (strLine.rfind("MUXOPT", 0) == 0 && !bOptions) {
            bOptions = true;
            bOk = ParseOptions(strLine, job, strError);
        } else {
            TrackLine track;
            bOk = ParseTrack(strLine, track, strError);
            // ParseTrack accepts only the two codecs, so any parsed track that is not video is
            // audio; a filled slot means that kind was already read.
            TrackLine& slot = track.strCodec == kVideoCodec ? video : audio;
            if (bOk && !slot.strCodec.empty()) {
                strError = "a second " + track.strCodec + " track is not supported";
                bOk = false;
            }
            if (bOk)
                slot = std::move(track);
        }
        if (!bOk) {
            strError = "line " + std::to_string(nLine) + ": " + strError;
            return false;
        }
    }
    if (!bOptions || video.strCodec.empty() || audio.strCodec.empty()) {
        strError =
            std::string("the file needs a MUXOPT line, a ") + kVideoCodec + " track and an " + kAudioCodec + " track";
        return false;
    }
    // The lists must match name for name, in the same order.
    if (video.files != audio.files) {
        strError = "the video and audio tracks must name the same files";
        return false;
    }
    job.files = std::move(video.files);
    job.dFrameRate = video.dFrameRate;
    job.bInsertSei = video.bInsertSei;
    job.strAudioLanguage = audio.strLanguage;
    return true;
}
