// The process's private run folder: where its named pipes live. It is
// $XDG_RUNTIME_DIR/lumivane-<pid>/, or a fresh /tmp/lumivane-<pid>-XXXXXX/ when XDG_RUNTIME_DIR is not
// set, always a real directory owned by this user with mode 0700, so nobody else can put a file, a
// link or a pipe where ours are looked for.
#pragma once

#include <filesystem>
#include <system_error>

// The folder, made on first use and removed with its contents when the process exits normally. An empty
// path (and the reason in ec) when no safe folder could be had; later calls try again.
std::filesystem::path GetRunFolder(std::error_code& ec);

// Makes (or takes over, after checking it) the run folder under the given runtime folder, or under /tmp
// when pszRuntimeDir is null or empty, first removing there the run folders of our processes that are
// gone (a killed process leaves its own). GetRunFolder uses it once; nothing removes what it returns.
std::filesystem::path MakeRunFolder(const char* pszRuntimeDir, std::error_code& ec);
