// Whole lines out of output that arrives in chunks of any size: a line ends at "\n" or "\r" (progress
// lines rewrite themselves with "\r"), so a line split across two reads is matched as one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class CLineAssembler {
public:
    using LineHandler = std::function<void(std::string_view)>;

    // A line longer than this is handed on in pieces of this size.
    static constexpr size_t kMaxLine = 4096;

    // Hands every line completed by the chunk to the handler, without its line end; empty lines are
    // skipped.
    void Feed(std::string_view chunk, const LineHandler& handler);
    // Hands on what is left of an unfinished last line (at the end of the output).
    void Flush(const LineHandler& handler);

private:
    std::string m_strPartial;
};
