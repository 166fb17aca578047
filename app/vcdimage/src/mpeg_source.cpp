#include "vcdimage/mpeg_source.h"

#include "vcdimage/cd_sector.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kPackStart = 0xBA;
constexpr uint8_t kEndCode = 0xB9;
constexpr uint8_t kSystemHeader = 0xBB;
constexpr uint8_t kPrivateStream1 = 0xBD;
constexpr uint8_t kPaddingStream = 0xBE;
constexpr uint8_t kAudioStream0 = 0xC0;
constexpr uint8_t kVideoStream0 = 0xE0;
constexpr uint8_t kPictureStart = 0x00;
constexpr uint8_t kUserData = 0xB2;
constexpr uint8_t kSequenceHeader = 0xB3;
constexpr uint8_t kGroupOfPictures = 0xB8;
constexpr uint8_t kScanInfoTag = 0x10;
constexpr uint8_t kScanInfoLength = 14;
constexpr double kScanWindowSeconds = 10;

bool IsStartCode(const uint8_t* p)
{
    return p[0] == 0 && p[1] == 0 && p[2] == 1;
}

double ReadPresentationTime(const uint8_t* p)
{
    // The 33-bit time takes bits 3 to 1 of byte 0, all of byte 1, the top 7 bits of byte 2, all of
    // byte 3 and the top 7 bits of byte 4, counted at 90 kHz; 90000 ticks is 1.0 second.
    const uint64_t ticks = (uint64_t((p[0] >> 1) & 7) << 30) | (uint64_t(p[1]) << 22) | (uint64_t(p[2] >> 1) << 15) |
                           (uint64_t(p[3]) << 7) | (p[4] >> 1);
    return ticks / 90000.0;
}

void NoteTime(MpegParseState& state, double time)
{
    MpegStreamInfo& info = state.info;
    // The first time seen sets both bounds.
    if (!info.bTimed) {
        info.lowestTime = info.highestTime = time;
        info.bTimed = true;
    }
    info.lowestTime = std::min(info.lowestTime, time);
    info.highestTime = std::max(info.highestTime, time);
    state.packet.bTimed = true;
    state.packet.time = time;
}

// Reads the PES header that starts at `header` and returns where the payload begins (`end` when the
// header does not fit).
size_t ParsePesHeader(const uint8_t* buffer, size_t header, size_t end, MpegParseState& state)
{
    // In MPEG-2 syntax, byte 2 gives the length of the header data that follows. A time is read
    // only when flag bit 0x80 is set and its 5 bytes fit.
    if (header < end && (buffer[header] & 0xC0) == 0x80) { // MPEG-2 syntax
        if (header + 3 > end)
            return end;
        const size_t payload = header + 3 + buffer[header + 2];
        if ((buffer[header + 1] & 0x80) && header + 8 <= end)
            NoteTime(state, ReadPresentationTime(buffer + header + 3));
        return std::min(payload, end);
    }
    // MPEG-1 syntax skips 0xFF stuffing and an optional 2-byte field marked 01. It then reads a
    // 0010 marker (time, 5 bytes) or 0011 (time plus 5 more skipped bytes); any other byte is a
    // single byte before the payload.
    size_t i = header;
    while (i < end && buffer[i] == 0xFF)
        ++i;
    if (i < end && (buffer[i] & 0xC0) == 0x40)
        i += 2;
    if (i >= end)
        return end;
    const uint8_t marker = buffer[i] & 0xF0;
    if ((marker == 0x20 || marker == 0x30) && i + 5 <= end) {
        NoteTime(state, ReadPresentationTime(buffer + i));
        return std::min(i + (marker == 0x20 ? 5 : 10), end);
    }
    return i + 1;
}

void ParseAudioHeader(const uint8_t* buffer, size_t payload, size_t end, int stream, MpegParseState& state)
{
    MpegAudioStreamInfo& audio = state.info.audio[stream];
    // Only the first frame header of each stream is read.
    if (audio.bSeen)
        return;
    for (size_t i = payload; i + 4 <= end; ++i) {
        // Needs 0xFF followed by a byte whose top nibble is F. The first such pair ends the
        // search, and the mode is taken only when bit 0x08 is set: it is the top two bits of the
        // fourth byte plus 1.
        if (buffer[i] != 0xFF || (buffer[i + 1] & 0xF0) != 0xF0)
            continue;
        if (buffer[i + 1] & 0x08) {
            audio.mode = (buffer[i + 3] >> 6) + 1;
            audio.bSeen = true;
        }
        return;
    }
}

void FindScanInfo(const uint8_t* buffer, size_t data, size_t end, MpegParseState& state)
{
    // User data is read as tag and length items whose length covers both bytes. The walk stops at
    // a bad length or an unknown tag, and tags 0x00 and 0x11 are passed over.
    while (data + 2 <= end) {
        const uint8_t tag = buffer[data];
        const uint8_t length = buffer[data + 1];
        if (length < 2 || data + length > end)
            return;
        if (tag == kScanInfoTag && length == kScanInfoLength)
            state.packet.scanInfoOffset = static_cast<int>(data);
        else if (tag != kScanInfoTag && tag != 0x00 && tag != 0x11)
            return;
        data += length;
    }
}

void ParseVideoPayload(const uint8_t* buffer, size_t payload, size_t end, int stream, MpegParseState& state)
{
    bool bSequence = false;
    bool bSequenceFirst = false;
    bool bGroupAfterSequence = false;
    int kind = MPEG_ACCESS_NONE;
    for (size_t q = payload; q + 4 <= end;) {
        if (!IsStartCode(buffer + q)) {
            ++q;
            continue;
        }
        switch (buffer[q + 3]) {
        case kPictureStart:
            if (kind == MPEG_ACCESS_NONE && q + 6 <= end && ((buffer[q + 5] >> 3) & 7) == 1)
                kind = bGroupAfterSequence ? (bSequenceFirst ? MPEG_ACCESS_SEQUENCE_FIRST : MPEG_ACCESS_SEQUENCE)
                                           : MPEG_ACCESS_I_PICTURE;
            break;
        case kUserData: FindScanInfo(buffer, q + 4, end, state); break;
        case kSequenceHeader:
            if (!state.info.video[stream].bSeen && q + 7 <= end) {
                state.info.video[stream].bSeen = true;
                // The vertical size is 12 bits: the low nibble of the fifth byte, then the sixth.
                state.info.video[stream].verticalSize = ((buffer[q + 5] & 0x0F) << 8) | buffer[q + 6];
            }
            bSequence = true;
            // "First" means the sequence header opens the payload.
            bSequenceFirst = q == payload;
            bGroupAfterSequence = false;
            break;
        case kGroupOfPictures: bGroupAfterSequence = bSequence; break;
        default: break;
        }
        q += 4;
    }
    MpegPacketInfo& packet = state.packet;
    const int version = state.info.mpegVersion;
    // An access point needs a presentation time in this packet and a known stream version.
    if (kind == MPEG_ACCESS_NONE || !packet.bTimed || (version != 1 && version != 2))
        return;
    // An access point earlier than the stream's last one is dropped.
    if (packet.time < state.lastAccessTime[stream])
        return;
    state.lastAccessTime[stream] = packet.time;
    packet.accessPoint = kind;
    packet.accessVideoStream = stream;
    packet.accessTime = packet.time;
}

void NoteListedStream(uint8_t id, MpegPacketInfo& packet)
{
    if (id >= kAudioStream0 && id < kAudioStream0 + 3)
        packet.audio[id - kAudioStream0] = true;
    else if (id >= kVideoStream0 && id < kVideoStream0 + 3)
        packet.video[id - kVideoStream0] = true;
    else if (id == kPaddingStream)
        packet.bPadding = true;
}

// Reads the header of the pack at the start of the buffer; returns its length, 0 for an unknown syntax.
size_t ParsePackHeader(const uint8_t* buffer, size_t length, MpegParseState& state)
{
    int version = 0;
    size_t size = 0;
    // An MPEG-1 pack header has 0010 as the top nibble of byte 4 and is 12 bytes long. An MPEG-2
    // one has 01 as the top bits and is 14 bytes plus the stuffing count in byte 13's low 3 bits.
    // The first pack sets the stream's version.
    if (length >= 12 && (buffer[4] >> 4) == 2) {
        version = 1;
        size = 12;
    } else if (length >= 14 && (buffer[4] >> 6) == 1) {
        version = 2;
        size = 14 + (buffer[13] & 7);
    } else {
        return 0;
    }
    if (state.info.mpegVersion == 0)
        state.info.mpegVersion = version;
    return size;
}

size_t RejectPacket(MpegParseState& state)
{
    // Undoes the packet number taken by ParseMpegPacket, so rejected data uses no number. The 0 it
    // returns stops both callers.
    --state.packetCounter;
    state.packet = {};
    return 0;
}

double InterpolatedTime(const std::vector<MpegScanPoint>& points, uint32_t packet)
{
    if (points.empty())
        return 0;
    if (points.size() == 1)
        return points[0].time;
    // Uses the first point after `packet`. With points (0, 0 s), (10, 1 s), (20, 3 s), packet 15
    // gives 1 + 2 × 5 / 10 = 2.0 s, and packet 25 extends the last pair to 4.0 s. The result is
    // never below 0.
    auto after = std::upper_bound(points.begin(), points.end(), packet,
                                  [](uint32_t n, const MpegScanPoint& point) { return n < point.packet; });
    // Between two points, or beyond either end along the slope of the nearest pair.
    if (after == points.begin())
        ++after;
    if (after == points.end())
        --after;
    const MpegScanPoint& a = *(after - 1);
    const MpegScanPoint& b = *after;
    // Two points with the same packet number would divide by zero, so the earlier time is used.
    if (b.packet == a.packet)
        return a.time;
    return std::max(0.0, a.time + (b.time - a.time) * (double(packet) - a.packet) / (double(b.packet) - a.packet));
}

void WriteScanOffset(uint8_t* out, const MpegScanPoint* point)
{
    // A missing neighbour is written as three 0xFF bytes.
    if (!point) {
        std::memset(out, 0xFF, 3);
        return;
    }
    // The packet number is converted with LbaToBcdMsf, and the top bit of the second and third
    // bytes is then set.
    LbaToBcdMsf(point->packet, out);
    out[1] |= 0x80;
    out[2] |= 0x80;
}

void RewriteScanInfo(const MpegStreamInfo& info, const MpegPacketInfo& packet, uint8_t* item)
{
    // Uses the highest-numbered video stream in the packet.
    const int stream = packet.video[2] ? 2 : packet.video[1] ? 1 : 0;
    const std::vector<MpegScanPoint>& points = info.video[stream].scanPoints;
    const uint32_t n = packet.packetNumber;
    const double time = packet.bTimed ? packet.time : InterpolatedTime(points, n);
    const MpegScanPoint self{n, time};
    const MpegScanPoint* previous = nullptr;
    const MpegScanPoint* next = nullptr;
    const MpegScanPoint* backward = nullptr;
    const MpegScanPoint* forward = nullptr;
    // Points are in packet order. `previous` ends as the last point before this packet and `next`
    // as the first after it; `backward` is the earliest earlier point and `forward` the latest
    // later point within 10 seconds. When no point lies within the window, the packet's own number
    // is written.
    for (const MpegScanPoint& point : points) {
        if (point.packet < n) {
            previous = &point;
            if (!backward && time - point.time < kScanWindowSeconds)
                backward = &point;
        } else if (point.packet > n) {
            if (!next)
                next = &point;
            if (point.time - time < kScanWindowSeconds)
                forward = &point;
        }
    }
    WriteScanOffset(item + 2, previous);
    WriteScanOffset(item + 5, next);
    WriteScanOffset(item + 8, backward ? backward : &self);
    WriteScanOffset(item + 11, forward ? forward : &self);
}

} // namespace

MpegPacketKind MpegPacket_Kind(const MpegPacketInfo& info)
{
    // A packet with several kinds takes the first in this order: video, audio, zero, subtitle,
    // padding.
    if (info.video[0] || info.video[1] || info.video[2])
        return MPEG_PACKET_VIDEO;
    if (info.audio[0] || info.audio[1] || info.audio[2])
        return MPEG_PACKET_AUDIO;
    if (info.bZero)
        return MPEG_PACKET_ZERO;
    if (info.subtitle[0] || info.subtitle[1] || info.subtitle[2] || info.subtitle[3])
        return MPEG_PACKET_SUBTITLE;
    if (info.bPadding || info.bSystemHeader)
        return MPEG_PACKET_PADDING;
    return MPEG_PACKET_UNKNOWN;
}

size_t ParseMpegPacket(const uint8_t* buffer, size_t length, bool fullParse, MpegParseState& state)
{
    MpegPacketInfo& packet = state.packet;
    packet = {};
    packet.packetNumber = state.packetCounter++;
    // An all-zero block counts as one zero packet of its full length.
    if (length > 0 && std::all_of(buffer, buffer + length, [](uint8_t b) { return b == 0; })) {
        packet.bZero = true;
        return length;
    }
    // Data that does not open with a pack start code is rejected.
    if (length < 4 || !IsStartCode(buffer) || buffer[3] != kPackStart)
        return RejectPacket(state);

    for (size_t pos = 0; pos + 4 <= length;) {
        if (!IsStartCode(buffer + pos)) {
            ++pos;
            continue;
        }
        const uint8_t code = buffer[pos + 3];
        if (code == kPackStart) {
            // A second pack start ends this packet; its offset is returned so the caller resumes
            // reading there.
            if (pos != 0)
                return pos;
            const size_t size = ParsePackHeader(buffer, length, state);
            // For an unknown pack syntax only the start code itself is skipped.
            pos += size ? size : 4;
            continue;
        }
        if (code == kEndCode) {
            packet.bEndCode = true;
            pos += 4;
            continue;
        }
        const bool bAudio = code >= kAudioStream0 && code < kAudioStream0 + 3;
        const bool bVideo = code >= kVideoStream0 && code < kVideoStream0 + 3;
        // Other start codes are stepped over 4 bytes at a time.
        if (code != kSystemHeader && code != kPrivateStream1 && code != kPaddingStream && !bAudio && !bVideo) {
            pos += 4;
            continue;
        }
        if (pos + 6 > length)
            return RejectPacket(state);
        // Bytes 4 and 5 count the bytes after them, so a length of 2000 ends the packet at pos +
        // 2006. A packet that does not fit in the buffer is rejected.
        const size_t end = pos + 6 + ((buffer[pos + 4] << 8) | buffer[pos + 5]);
        if (end > length)
            return RejectPacket(state);
        if (code == kSystemHeader) {
            packet.bSystemHeader = true;
            // The system header's stream entries begin 12 bytes in, 3 bytes each, for as long as
            // the top bit is set.
            for (size_t i = pos + 12; i + 3 <= end && (buffer[i] & 0x80); i += 3)
                NoteListedStream(buffer[i], packet);
        } else if (code == kPaddingStream) {
            packet.bPadding = true;
        } else if (code == kPrivateStream1) {
            size_t payload = ParsePesHeader(buffer, pos + 6, end, state);
            // An optional 0x70 byte comes before a subtitle stream index of 0 to 3.
            if (payload < end && buffer[payload] == 0x70)
                ++payload;
            if (payload < end && buffer[payload] <= 3) {
                packet.subtitle[buffer[payload]] = true;
                state.info.subtitle[buffer[payload]] = true;
            }
        } else if (bAudio) {
            const int stream = code - kAudioStream0;
            packet.audio[stream] = true;
            const size_t payload = ParsePesHeader(buffer, pos + 6, end, state);
            if (fullParse)
                ParseAudioHeader(buffer, payload, end, stream, state);
        } else {
            const int stream = code - kVideoStream0;
            packet.video[stream] = true;
            const size_t payload = ParsePesHeader(buffer, pos + 6, end, state);
            if (fullParse)
                ParseVideoPayload(buffer, payload, end, stream, state);
        }
        pos = end;
    }
    // With no second pack start, the whole buffer is one packet.
    return length;
}

std::unique_ptr<MpegSource> MpegSource_Create(std::unique_ptr<VcdDataSource> dataSource)
{
    auto source = std::make_unique<MpegSource>();
    source->dataSource = std::move(dataSource);
    return source;
}

void MpegSource_Scan(MpegSource& source, bool strict, bool, MpegScanCallback callback, void* userValue)
{
    // A source is scanned only once.
    if (source.bScanned)
        return;
    VcdDataSource& data = *source.dataSource;
    data.Seek(0);
    // A failed open reports a size of -1, taken as 0, so nothing is scanned.
    const uint64_t size = std::max<int64_t>(data.Size(), 0);
    MpegParseState state;
    uint8_t buffer[kMpegPacketSize];
    uint64_t position = 0;
    uint64_t reportedAt = 0;
    uint32_t packets = 0;
    if (callback)
        callback({0, 0, size}, userValue);
    while (position < size) {
        // Cleared so that a short final read is padded with zeros.
        std::memset(buffer, 0, sizeof buffer);
        const size_t read = data.Read(buffer, std::min<uint64_t>(kMpegPacketSize, size - position));
        const size_t length = read ? ParseMpegPacket(buffer, read, true, state) : 0;
        if (length == 0)
            break;
        const MpegPacketInfo& packet = state.packet;
        if (packet.accessPoint == MPEG_ACCESS_SEQUENCE || packet.accessPoint == MPEG_ACCESS_SEQUENCE_FIRST ||
            (packet.accessPoint == MPEG_ACCESS_I_PICTURE && !strict))
            state.info.video[packet.accessVideoStream].scanPoints.push_back({packets, packet.accessTime});
        position += length;
        ++packets;
        // A packet shorter than the read moves the source back to where the next pack begins.
        if (length < read)
            data.Seek(position);
        // Progress is reported each time about 1% more of the size has been read.
        if (callback && (position - reportedAt) * 100 > size) {
            reportedAt = position;
            callback({packets, position, size}, userValue);
        }
    }
    // Closing is harmless for later reads, because the source reopens itself on first use.
    data.Close();
    if (callback)
        callback({packets, position, size}, userValue);
    source.info = std::move(state.info);
    source.info.packets = packets;
    // All times are shifted so the earliest one is 0, as ReadPacket also does.
    source.info.playingTime = source.info.highestTime - source.info.lowestTime;
    for (MpegVideoStreamInfo& video : source.info.video)
        for (MpegScanPoint& point : video.scanPoints)
            point.time -= source.info.lowestTime;
    source.bScanned = true;
}

int MpegSource_ReadPacket(MpegSource& source, uint32_t n, uint8_t* buffer, MpegPacketInfo* packetInfo,
                          bool rewriteScanInfo)
{
    if (n >= source.info.packets)
        return -1;
    // A request behind the cursor restarts parsing from the start with fresh state, so reading in
    // order costs one packet each time, while jumping back re-parses from packet 0.
    if (n < source.cursorPacket) {
        source.cursorPacket = 0;
        source.cursorPosition = 0;
        source.readState = {};
    }
    VcdDataSource& data = *source.dataSource;
    const uint64_t size = std::max<int64_t>(data.Size(), 0);
    for (;;) {
        std::memset(buffer, 0, kMpegPacketSize);
        // Seeks on every pass because each read may run past the end of the packet.
        if (!data.Seek(source.cursorPosition))
            return -1;
        const size_t read = data.Read(buffer, std::min<uint64_t>(kMpegPacketSize, size - source.cursorPosition));
        const size_t length = read ? ParseMpegPacket(buffer, read, rewriteScanInfo, source.readState) : 0;
        // Reaching the end of the data or a rejected packet gives -1.
        if (length == 0)
            return -1;
        source.cursorPosition += length;
        if (source.cursorPacket++ == n) {
            // Clears the bytes of the next pack that the read pulled in behind this packet.
            std::memset(buffer + length, 0, kMpegPacketSize - length);
            break;
        }
    }
    MpegPacketInfo packet = source.readState.packet;
    packet.packetNumber = n;
    if (packet.bTimed)
        packet.time -= source.info.lowestTime;
    if (packet.accessPoint != MPEG_ACCESS_NONE)
        packet.accessTime -= source.info.lowestTime;
    // Rewriting happens only for MPEG-2 packets that hold a scan information item, and it edits
    // the caller's buffer in place.
    if (rewriteScanInfo && packet.scanInfoOffset >= 0 && source.info.mpegVersion == 2)
        RewriteScanInfo(source.info, packet, buffer + packet.scanInfoOffset);
    if (packetInfo)
        *packetInfo = packet;
    return 0;
}

void MpegSource_Close(MpegSource& source)
{
    source.dataSource->Close();
}
