/*
 * Tests the hand-over message. An encoded value and path must parse back unchanged, and hand-built
 * byte strings exercise the parser's three outcomes. The raw form built here is an 8-byte header
 * of two little-endian 32-bit numbers, the value and the path's byte length, followed by the path
 * bytes.
 */
#include "shell/handover_message.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A hand-over as a peer might send it, with any declared length and any path bytes.
QByteArray RawHandOver(quint32 nValue, quint32 nDeclaredLength, const QByteArray& path)
{
    // Eight zero bytes, overwritten in place with the value at offset 0 and the declared length at
    // offset 4.
    QByteArray message(8, '\0');
    qToLittleEndian<quint32>(nValue, message.data());
    qToLittleEndian<quint32>(nDeclaredLength, message.data() + 4);
    return message + path;
}

// A path of exactly nBytes bytes that starts with a slash; Sized(4096) is a slash and 4095
// letters. nBytes must be at least 1.
QByteArray Sized(qsizetype nBytes)
{
    return "/" + QByteArray(nBytes - 1, 'a');
}

} // namespace

TEST(HandOverMessage, WhatIsEncodedIsParsedBack)
{
    // Round-trips both an empty path with value 0 and a path with a space and non-ASCII letters.
    for (const HandOver& sent : {HandOver{0, QString()}, HandOver{7, QStringLiteral("/home/ann/Ferien März.lmv")}}) {
        HandOver received;
        ASSERT_EQ(ParseHandOver(EncodeHandOver(sent), received), EHandOverParse::Complete);
        EXPECT_EQ(received.nValue, sent.nValue);
        EXPECT_EQ(received.strPath, sent.strPath);
    }
}

TEST(HandOverMessage, TakesOnlyAnAbsoluteUtf8PathOfBoundedLength)
{
    const struct {
        const char* what;
        QByteArray received;
        EHandOverParse expected;
    } cases[] = {
        {"half a header", QByteArray(5, '\0'), EHandOverParse::NeedMore},
        {"half a path", RawHandOver(0, 10, "/home"), EHandOverParse::NeedMore},
        {"the longest path", RawHandOver(0, 4096, Sized(4096)), EHandOverParse::Complete},
        {"one byte longer, refused before it arrives", RawHandOver(0, 4097, "/"), EHandOverParse::Invalid},
        {"a length no path has", RawHandOver(0, 0xffffffff, ""), EHandOverParse::Invalid},
        {"a relative path", RawHandOver(0, 6, "a.lmv/"), EHandOverParse::Invalid},
        {"a NUL inside", RawHandOver(0, 7, QByteArray("/a\0.lmv", 7)), EHandOverParse::Invalid},
        {"invalid UTF-8",
         RawHandOver(0, 4,
                     "/\xff\xfe"
                     "a"),
         EHandOverParse::Invalid},
        {"bytes after the hand-over", RawHandOver(0, 2, "/ax"), EHandOverParse::Invalid},
    };
    // A fresh HandOver for each row, so a failed parse cannot leave a value from an earlier row
    // behind.
    for (const auto& c : cases) {
        HandOver handOver;
        EXPECT_EQ(ParseHandOver(c.received, handOver), c.expected) << c.what;
    }
}
