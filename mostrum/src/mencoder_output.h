// mencoder's output read across reads. Its progress lines rewrite themselves and its complaint comes a
// few lines above the "Exiting..." with which it gives up, so it is read as a running text of the last
// kMaxText characters rather than line by line.
#pragma once

#include "tool_output.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct MEncoderReport {
    // The last progress line in the running text; none once mencoder gave up.
    std::optional<ToolProgress> progress;
    // mencoder printed "Exiting...".
    bool bExiting = false;
    // Then the line two above the "Exiting..." line, with the line end before it: the error line. Empty
    // when fewer than two lines precede "Exiting..." in the running text.
    std::string strError;
};

class CMEncoderOutput {
public:
    static constexpr size_t kMaxText = 1024;

    // Adds the chunk to the running text and reads it. The text is emptied after "Exiting...", so that
    // a run's end is reported once.
    MEncoderReport Feed(std::string_view chunk);
    void Clear() { m_strText.clear(); }

private:
    std::string m_strText;
};
