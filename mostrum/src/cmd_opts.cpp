/*
 * CCmdOpts keeps a tool's options in the order they were added, each as a name, a value and a
 * kind. It renders them in one of two ways: as a single command line with the environment
 * assignments in front, or as an argument vector with the "<" and ">" redirections taken out.
 * Every Add variant goes through Put. Network paths are given slashes when they are stored, and a
 * relative path gets "./" only when it is handed out as an argument. The source file, when set,
 * always comes last.
 */
#include "mostrum/cmd_opts.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// A path that begins with two backslashes is a network path of the other platform, all of whose
// separators are backslashes: it is written with slashes. Anywhere else a backslash is part of a name.
std::string NetworkPathToSlashes(std::string_view path)
{
    std::string result(path);
    // Only a leading pair of backslashes starts the conversion, so "\\\\srv\\a" becomes "//srv/a"
    // while "a\\b" keeps its backslash.
    if (result.starts_with("\\\\"))
        std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

// As the tool should receive a path: a relative one starts with "./", so that a name like "-x.mpg" or
// "a:b.mpg" is not read as an option or a protocol.
std::string PathArgument(const std::string& path)
{
    // An empty path stays empty rather than becoming "./". Absolute and already relative paths
    // pass unchanged, and "-x.mpg" becomes "./-x.mpg".
    if (path.empty() || path.front() == '/' || path.starts_with("./") || path.starts_with("../"))
        return path;
    return "./" + path;
}

// Options named "<" or ">" carry the stdin and stdout files: GetArguments leaves them out, and
// GetStdinFile and GetStdoutFile read them.
bool IsRedirection(const std::string& name)
{
    return name == "<" || name == ">";
}

// An empty name or a single space marks a bare argument, so only its value goes into the argument
// vector.
bool IsValueOnly(const std::string& name)
{
    return name.empty() || name == " ";
}

std::string Quoted(const std::string& text)
{
    return '"' + text + '"';
}

std::string Argument(const _CMDOPT& option)
{
    // Only Path options get the "./" prefix; plain and quoted values are passed as stored.
    return option.eKind == _CMDOPT::Kind::Path ? PathArgument(option.strValue) : option.strValue;
}

std::string RedirectedFile(const std::vector<_CMDOPT>& options, const char* pszSign)
{
    std::string file;
    // If the sign occurs more than once, the last one wins; the result is empty when it does not
    // occur.
    for (const _CMDOPT& option : options)
        if (option.strName == pszSign)
            file = Argument(option);
    return file;
}

} // namespace

CCmdOpts::CCmdOpts(std::string_view tool) : m_strTool(tool) {}

CCmdOpts::~CCmdOpts() = default;

void CCmdOpts::Put(int bAppend, _CMDOPT option)
{
    // With bAppend zero, the first option of the same name is overwritten where it stands and
    // keeps its place in the order. Otherwise, or when there is no such option, the option goes to
    // the end, so one name may occur many times, as " " does for bare values.
    if (!bAppend) {
        auto it = std::find_if(m_options.begin(), m_options.end(),
                               [&](const _CMDOPT& o) { return o.strName == option.strName; });
        if (it != m_options.end()) {
            *it = std::move(option);
            return;
        }
    }
    m_options.push_back(std::move(option));
}

void CCmdOpts::Add(int bAppend, const char* pszName, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    va_copy(copy, args);
    // The length is measured on a copy, because a va_list consumed by one vsnprintf cannot be
    // reused. A negative result from a bad format leaves the value empty.
    const int nLength = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    std::string value(nLength > 0 ? static_cast<size_t>(nLength) : 0, '\0');
    if (nLength > 0)
        std::vsnprintf(value.data(), value.size() + 1, pszFormat, args);
    va_end(args);
    Put(bAppend, {pszName, std::move(value), _CMDOPT::Kind::Plain});
}

void CCmdOpts::Add(int bAppend, const char* pszName)
{
    Put(bAppend, {pszName, {}, _CMDOPT::Kind::Plain});
}

void CCmdOpts::AddQuoted(int bAppend, const char* pszName, std::string_view text)
{
    Put(bAppend, {pszName, std::string(text), _CMDOPT::Kind::QuotedText});
}

void CCmdOpts::AddPath(int bAppend, const char* pszName, std::string_view path)
{
    Put(bAppend, {pszName, NetworkPathToSlashes(path), _CMDOPT::Kind::Path});
}

void CCmdOpts::Remove(const char* pszName)
{
    // Removes every option of that name, not just the first.
    std::erase_if(m_options, [&](const _CMDOPT& o) { return o.strName == pszName; });
}

bool CCmdOpts::HasOption(std::string_view name) const
{
    return std::any_of(m_options.begin(), m_options.end(), [&](const _CMDOPT& o) { return o.strName == name; });
}

void CCmdOpts::SetSourceFile(const char* pszPath)
{
    m_strSourceFile = NetworkPathToSlashes(pszPath);
}

void CCmdOpts::Clear()
{
    m_options.clear();
}

void CCmdOpts::SetEnvironment(std::string_view name, std::string_view value)
{
    std::string entry = std::string(name) + '=' + std::string(value);
    auto it = std::find_if(m_environment.begin(), m_environment.end(), [&](const std::string& e) {
        // An entry matches only when the name is followed directly by '=', so setting "A" does not
        // replace "AB=1". A match is replaced in place; otherwise the entry is appended.
        return e.size() > name.size() && e.compare(0, name.size(), name) == 0 && e[name.size()] == '=';
    });
    if (it != m_environment.end())
        *it = std::move(entry);
    else
        m_environment.push_back(std::move(entry));
}

void CFFMpegOpts::AddFramePipeInput(std::string_view pipePath)
{
    // Blocks up to 32 MB come from the heap, which keeps up to 64 MB free; settings of the user's own
    // come after these and so win.
    std::string tunables = "glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=67108864";
    // An unset or empty GLIBC_TUNABLES adds nothing, so no trailing ':' is written.
    if (const char* pszOwn = std::getenv("GLIBC_TUNABLES"); pszOwn && *pszOwn)
        tunables += std::string(":") + pszOwn;
    SetEnvironment("GLIBC_TUNABLES", tunables);
    Add(1, "-f", "yuv4mpegpipe");
    AddPath(1, "-i", pipePath);
}

CCmdOpts::operator const char*()
{
    // The string is rebuilt on every call, and the returned pointer into m_strCommandLine holds
    // until the next call or until the object is destroyed. The tool name is used bare when
    // Mostrum_FindTool gives back nothing.
    const std::string program = Mostrum_FindTool(m_strTool);
    m_strCommandLine.clear();
    for (const std::string& entry : m_environment)
        m_strCommandLine += entry + ' ';
    m_strCommandLine += Quoted(program.empty() ? m_strTool : program);
    for (const _CMDOPT& option : m_options) {
        // Path and quoted-text values are wrapped in double quotes. Redirections stay in this
        // string as < "file", and a bare " " name leaves extra spaces around its value.
        const bool bQuoted = option.eKind != _CMDOPT::Kind::Plain;
        m_strCommandLine += ' ' + option.strName + ' ';
        m_strCommandLine += bQuoted ? Quoted(option.strValue) : option.strValue;
    }
    if (!m_strSourceFile.empty())
        m_strCommandLine += ' ' + Quoted(m_strSourceFile);
    return m_strCommandLine.c_str();
}

std::vector<std::string> CCmdOpts::GetArguments() const
{
    std::vector<std::string> arguments;
    for (const _CMDOPT& option : m_options) {
        if (IsRedirection(option.strName))
            continue;
        if (!IsValueOnly(option.strName))
            arguments.push_back(option.strName);
        // An option without a value, such as "-y", yields its name alone.
        if (!option.strValue.empty())
            arguments.push_back(Argument(option));
    }
    if (!m_strSourceFile.empty())
        arguments.push_back(PathArgument(m_strSourceFile));
    return arguments;
}

std::string CCmdOpts::GetStdinFile() const
{
    return RedirectedFile(m_options, "<");
}

std::string CCmdOpts::GetStdoutFile() const
{
    return RedirectedFile(m_options, ">");
}
