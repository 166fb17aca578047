// Plain reading of what tools print: the word after a key, the lines of a text.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The word after each place strKey stands in strText, in order: what follows the key up to the next
// blank or line break (empty when the key ends the text or a blank follows it).
std::vector<std::string> WordsAfter(const std::string& strText, const std::string& strKey);

// The lines of strText without their line breaks; a last line without a break counts too.
std::vector<std::string> Lines(const std::string& strText);

} // namespace testsupport
