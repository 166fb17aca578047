/*
 * Feed cuts each chunk at the next "\r" or "\n" and flushes the held text there; text with no line
 * end waits for the next chunk. For "\r\n", the empty line between the two characters is dropped
 * by Flush.
 */
#include "line_assembler.h"

void CLineAssembler::Feed(std::string_view chunk, const LineHandler& handler)
{
    while (!chunk.empty()) {
        const size_t nEnd = chunk.find_first_of("\r\n");
        const std::string_view piece = chunk.substr(0, nEnd);
        const size_t nRoom = kMaxLine - m_strPartial.size();
        // With 4000 bytes held and a 200-byte run, 96 bytes complete a 4096-byte piece, and the
        // other 104 start the next one.
        if (piece.size() >= nRoom) {
            m_strPartial.append(piece.substr(0, nRoom));
            Flush(handler);
            chunk.remove_prefix(nRoom);
            continue;
        }
        m_strPartial.append(piece);
        if (nEnd == std::string_view::npos)
            return;
        Flush(handler);
        chunk.remove_prefix(nEnd + 1);
    }
}

void CLineAssembler::Flush(const LineHandler& handler)
{
    if (!m_strPartial.empty())
        handler(m_strPartial);
    m_strPartial.clear();
}
