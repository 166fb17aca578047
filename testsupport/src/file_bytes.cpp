/*
 * Reads and writes whole files as bytes or text, in binary mode so that nothing is translated.
 */
#include "testsupport/file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

namespace {

void Write(const std::filesystem::path& path, const char* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    // The check comes after close, so a failed open, write or flush all throw.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty rather than throwing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    Write(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    Write(path, text.data(), text.size());
}

} // namespace testsupport
