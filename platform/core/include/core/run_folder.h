// The process's private run folder: where its named pipes live. It is
// $XDG_RUNTIME_DIR/lumivane-<pid>/, or a fresh /tmp/lumivane-<pid>-XXXXXX/ when XDG_RUNTIME_DIR is not
// usable (IsUsableRuntimeDir), always a real directory owned by this user with mode 0700, so nobody else
// can put a file, a link or a pipe where ours are looked for.
#pragma once

#include <filesystem>
#include <system_error>

// The folder, made on first use and removed with its contents when the process exits normally. An empty
// path (and the reason in ec) when no safe folder could be had; later calls try again.
std::filesystem::path GetRunFolder(std::error_code& ec);

// Makes (or takes over, after checking it) the run folder under the given runtime folder, or under /tmp
// when pszRuntimeDir is not usable, first removing there the run folders of our processes that are gone
// (a killed process leaves its own) with the leftovers they noted (see NoteRunPath). GetRunFolder uses
// it once; nothing removes what it returns.
std::filesystem::path MakeRunFolder(const char* pszRuntimeDir, std::error_code& ec);

// What this process makes or works in outside its run folder, noted in the run folder (made now when
// there is none). A leftover is what a run cut short would leave behind (a file written under a
// temporary name, a work folder this run made): when this process is gone without forgetting it, the
// next process that makes its run folder removes it. A held path is one this process works in: while
// it lives, no leftover at or below it is removed, whoever noted it. Paths are absolute.
enum class ERunPath { Leftover, Held };
std::error_code NoteRunPath(const std::filesystem::path& path, ERunPath eKind);
// The path is no longer this process's concern (it was renamed, removed or is to stay).
void ForgetRunPath(const std::filesystem::path& path);

// A path noted for as long as the note lives.
class CRunPathNote {
public:
    CRunPathNote() = default;
    CRunPathNote(const std::filesystem::path& path, ERunPath eKind) { Note(path, eKind); }
    ~CRunPathNote() { Forget(); }
    CRunPathNote(const CRunPathNote&) = delete;
    CRunPathNote& operator=(const CRunPathNote&) = delete;

    std::error_code Note(const std::filesystem::path& path, ERunPath eKind);
    void Forget();

private:
    std::filesystem::path m_path;
};
