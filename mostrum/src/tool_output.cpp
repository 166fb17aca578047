/*
 * Turns single lines of the tools' output into numbers through fixed patterns, each compiled once
 * in a function-local static. Every parser takes the pattern's last match in the text and reads
 * the leading decimal digits of its captured groups. It gives nothing when the pattern does not
 * match or a figure does not fit its type, so a malformed line never yields a partial result.
 * Sizes are scaled to bytes by shifting after a check against INT64_MAX, and dvdauthor ratios are
 * worked out in 128-bit arithmetic and capped at 10000.
 */
#include "tool_output.h"

#include "pattern.h"

#include <charconv>

namespace {

// The leading decimal digits of a captured group (12.75 counts 12); nothing when there are none or the
// number does not fit.
std::optional<uint64_t> LeadingNumber(std::string_view text)
{
    uint64_t nValue = 0;
    // from_chars stops at the first non-digit: "12.75" gives 12 with pEnd just past "12". A
    // leading sign or space, or a value past 64 bits, is an error and gives nothing.
    const auto [pEnd, error] = std::from_chars(text.data(), text.data() + text.size(), nValue);
    if (error != std::errc() || pEnd == text.data())
        return std::nullopt;
    return nValue;
}

std::optional<uint32_t> LeadingNumber32(std::string_view text)
{
    const std::optional<uint64_t> nValue = LeadingNumber(text);
    // A frame count above 32 bits gives nothing rather than a truncated value.
    if (!nValue || *nValue > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(*nValue);
}

// "frame=  250 fps= 25 q=4.0 size=    2048kB time=00:00:10.00 bitrate=1677.7kbits/s speed=1x": the
// time is in hours:minutes:seconds and fps, q and the bit rate carry decimals; the size and the bit
// rate are N/A at the start, and the last line says Lsize.
const CPattern& FFMpegPattern()
{
    // Group 1 is the frame number and group 2 the kB figure; group 2 stays unset when the size
    // reads N/A. "L?size" also accepts the final line's "Lsize".
    static const CPattern pattern(
        R"(frame=\s*(\d+)\s+fps=\s*[\d.]+\s+q=[-\d.]+\s+L?size=\s*(?:(\d+)kB|N/A)\s+time=\s*[-\d:.]+)"
        R"(\s+bitrate=\s*(?:[\d.]+kbits/s|N/A))");
    return pattern;
}

// part / whole in ten-thousandths, at most 10000; whole > 0.
uint32_t TenThousandths(unsigned __int128 nPart, uint64_t nWhole)
{
    // The product is taken in 128 bits so a large part cannot overflow. Example: 512 MB written of
    // a 1 GiB total is 536870912 * 10000 / 1073741824 = 5000.
    const unsigned __int128 nValue = nPart * 10000 / nWhole;
    return nValue > 10000 ? 10000 : static_cast<uint32_t>(nValue);
}

} // namespace

std::optional<ToolProgress> ParseFFMpegLine(std::string_view line)
{
    const auto groups = FFMpegPattern().LastMatch(line);
    if (!groups)
        return std::nullopt;
    const std::optional<uint32_t> nFrame = LeadingNumber32((*groups)[0]);
    if (!nFrame)
        return std::nullopt;
    // An unset size group (N/A) counts as 0 bytes. Example: "2048kB" becomes 2048 << 10 = 2097152.
    const std::optional<uint64_t> nKiloBytes = (*groups)[1].empty() ? 0 : LeadingNumber((*groups)[1]);
    // The bound keeps the shift by 10 inside int64_t.
    if (!nKiloBytes || *nKiloBytes > (uint64_t(INT64_MAX) >> 10))
        return std::nullopt;
    return ToolProgress{*nFrame, static_cast<int64_t>(*nKiloBytes << 10)};
}

std::optional<ToolProgress> ParseMEncoderText(std::string_view text)
{
    // The groups are position seconds, frames, percent, fps and MB, so index 1 is the frame count
    // and index 4 the size. Example: "50f ... 2mb" gives {50, 2097152}.
    static const CPattern pattern(R"(Pos:\s*([\d\.]+)s\s+(\d+)f\s+\([\s-]*(\d+)%*\)\s+([\d\.]+)fps\s+Trem:)"
                                  R"(\s*[-\d\.]+min\s+([\d\.]+)mb)");
    const auto groups = pattern.LastMatch(text);
    if (!groups)
        return std::nullopt;
    const std::optional<uint32_t> nFrame = LeadingNumber32((*groups)[1]);
    const std::optional<uint64_t> nMegaBytes = LeadingNumber((*groups)[4]);
    if (!nFrame || !nMegaBytes || *nMegaBytes > (uint64_t(INT64_MAX) >> 20))
        return std::nullopt;
    return ToolProgress{*nFrame, static_cast<int64_t>(*nMegaBytes << 20)};
}

std::optional<uint32_t> ParseMpeg2EncLine(std::string_view line)
{
    static const CPattern pattern(R"(Enc1\s*([\d]+))");
    const auto groups = pattern.LastMatch(line);
    return groups ? LeadingNumber32((*groups)[0]) : std::nullopt;
}

std::optional<uint32_t> ParseMkisoProgressLine(std::string_view line)
{
    // The captured percent may carry decimals: "48.37% done" gives 48.
    static const CPattern pattern(R"(([\d\.]+)%\s+done)");
    const auto groups = pattern.LastMatch(line);
    return groups ? LeadingNumber32((*groups)[0]) : std::nullopt;
}

std::optional<uint64_t> ParseMkisoSizeLine(std::string_view line)
{
    // The greedy ".+" means that, of several "= digits" in a line, the last one is captured.
    static const CPattern pattern(R"(.+=\s+([\d]+))");
    const auto groups = pattern.LastMatch(line);
    return groups ? LeadingNumber((*groups)[0]) : std::nullopt;
}

std::optional<uint32_t> ParseDVDAuthorLine(std::string_view line, int64_t nTotal)
{
    static const CPattern written(R"(STAT:\s*VOBU\s*\d*\s*at\s*(\d+)MB)");
    static const CPattern fixing(R"(STAT:\s*fixing\s*VOBU\s*at\s*\d+MB\s*\((\d+)/(\d+),)");

    // The megabytes-written line is only tried with a positive total; otherwise, or when that line
    // is absent, the fixing line decides.
    if (nTotal > 0) {
        if (const auto groups = written.LastMatch(line)) {
            const std::optional<uint64_t> nMegaBytes = LeadingNumber((*groups)[0]);
            if (!nMegaBytes)
                return std::nullopt;
            // The shift is done in 128 bits so a very large megabyte figure cannot overflow before
            // the division.
            const auto nBytes = static_cast<unsigned __int128>(*nMegaBytes) << 20;
            return TenThousandths(nBytes, static_cast<uint64_t>(nTotal));
        }
    }
    const auto groups = fixing.LastMatch(line);
    if (!groups)
        return std::nullopt;
    const std::optional<uint64_t> nDone = LeadingNumber((*groups)[0]);
    const std::optional<uint64_t> nAll = LeadingNumber((*groups)[1]);
    // A zero total is refused because TenThousandths divides by it. Example: "(30/120," gives 30 *
    // 10000 / 120 = 2500.
    if (!nDone || !nAll || *nAll == 0)
        return std::nullopt;
    return TenThousandths(*nDone, *nAll);
}
