#include "testsupport/scratch_folder.h"

#include "testsupport/file_bytes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace testsupport {

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder: " + std::string(std::strerror(errno)));
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // A test may have taken write permission away from something inside; that must not end the run.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path ScratchFolder::Write(const std::string& name, const std::string& text) const
{
    const std::filesystem::path path = m_path / name;
    WriteText(path, text);
    return path;
}

const ScratchFolder& SharedScratchFolder()
{
    static const ScratchFolder folder;
    return folder;
}

} // namespace testsupport
