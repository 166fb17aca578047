// A tool's command line, built option by option. The tool runs from an argument vector (one element per
// option name and per value, never through a shell), so a path or a text from a project stays one
// argument whatever characters it holds; the same options also give the readable line for the log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One option. Its log text is " name value", a quoted text or a path shown between double quotes. A
// name that is empty or a single space puts only the value on the command line (an input file); the
// names "<" and ">" redirect the tool's standard input or output to the file named by the value.
struct _CMDOPT {
    enum class Kind { Plain, QuotedText, Path };
    std::string strName;
    std::string strValue;
    Kind eKind = Kind::Plain;
};

class CCmdOpts {
public:
    // tool: a file name of the "gnu" folder beside the program ("mpeg2enc", "mplex_1"); see
    // Mostrum_FindTool for where it is looked for.
    explicit CCmdOpts(std::string_view tool = {});
    virtual ~CCmdOpts();

    const std::string& GetTool() const { return m_strTool; }

    // With bAppend 0 the first option of that name (case counts) takes the new value in its place, or
    // a new option goes to the end; with bAppend non-zero a new option always goes to the end.
    void Add(int bAppend, const char* pszName, const char* pszFormat, ...) __attribute__((format(printf, 4, 5)));
    // A switch: a name without a value.
    void Add(int bAppend, const char* pszName);
    // A text passed exactly as it is, shown between quotes.
    void AddQuoted(int bAppend, const char* pszName, std::string_view text);
    // A file path, shown between quotes. A network path (two leading backslashes) is written with
    // slashes; a relative path is passed as "./path", so that no tool takes it for an option or a
    // protocol.
    void AddPath(int bAppend, const char* pszName, std::string_view path);
    // Deletes every option of that name.
    void Remove(const char* pszName);
    bool HasOption(std::string_view name) const;

    // The file placed last on the line (ffmpeg's output), treated as AddPath treats a path; empty for
    // none.
    void SetSourceFile(const char* pszPath);
    // Deletes every option; the tool, the source file and the environment stay.
    void Clear();

    // Sets a variable in the tool's environment (on top of this process's).
    void SetEnvironment(std::string_view name, std::string_view value);
    // "NAME=value" entries in the order first set.
    const std::vector<std::string>& GetEnvironment() const { return m_environment; }

    // The line for the log: the environment entries, the quoted tool path, the options in order and the
    // quoted source file. The text stays valid until the next build or the builder's end.
    operator const char*();

    // The arguments after the program name, in order; redirections are left out.
    std::vector<std::string> GetArguments() const;
    // The files of the "<" and ">" options; empty when there is none.
    std::string GetStdinFile() const;
    std::string GetStdoutFile() const;

private:
    void Put(int bAppend, _CMDOPT option);

    std::string m_strTool;
    std::vector<_CMDOPT> m_options;
    std::string m_strCommandLine;
    std::string m_strSourceFile;
    std::vector<std::string> m_environment;
};

// Builders that name their tool.
class CFFMpegOpts : public CCmdOpts {
public:
    CFFMpegOpts() : CCmdOpts("ffmpeg") {}

    // The next input: YUV4MPEG2 frames from the pipe. ffmpeg takes each frame's packet from its heap and
    // frees it again; at a frame's size the C library would hand that memory back to the system and
    // fault it in afresh for every frame, so the tool keeps it in its heap.
    void AddFramePipeInput(std::string_view pipePath);
};

class CMkisoOpts : public CCmdOpts {
public:
    CMkisoOpts() : CCmdOpts("mkisofs") {}
};

class CtsMuxeROpts : public CCmdOpts {
public:
    CtsMuxeROpts() : CCmdOpts("tsMuxeR") {}
};

// The folder of the running program; "." when it cannot be read.
std::string Mostrum_GetExeFilePath();

// Where a tool runs from: <program folder>/gnu/<tool> when that is an executable file, else the first
// executable of that name in the folders of PATH; empty when there is none. "mplex_1", the second
// multiplexer build, is the same program as "mplex" here.
std::string Mostrum_FindTool(std::string_view tool);

// The last tool a run could not start because Mostrum_FindTool found none of that name, cleared by
// the call; empty when there was none. A job names it in its message, where the user sees it.
std::string Mostrum_TakeMissingTool();
