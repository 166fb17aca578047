// What `lvdev dvd` shows on stderr while the job runs: the stage, the album and how far it has come.
// On a terminal that is one line, rewritten in place; otherwise (a log, a pipe) a plain line at each
// new stage and each further tenth of it.
#pragma once

#include "core/messages.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

class CDVDJob;

class CDvdProgress {
public:
    // The albums' names in disc order, and the number of menu pages (0 without a menu).
    CDvdProgress(std::vector<std::string> albumNames, int nMenuPages, std::FILE* pOut);
    ~CDvdProgress();
    CDvdProgress(const CDvdProgress&) = delete;
    CDvdProgress& operator=(const CDvdProgress&) = delete;

    // The window the job reports to: hand it to CJobControl::Begin.
    HWND GetWindow() const { return m_hWnd; }
    // Runs the job on a thread of its own, showing its messages on this thread until it has ended;
    // returns what DVDJobThread returned.
    int RunJob(CDVDJob& job);
    // A whole line of its own (a warning, an error) from any thread, without breaking the progress line.
    void PrintLine(const std::string& strLine);

private:
    LRESULT OnMessage(const CMessage& message);
    // "album 2/3 "Name": " and the work, or the work alone before the first album.
    std::string AlbumStage(const char* pszWork) const;
    // The stage and the percent (-1: none) become the shown state.
    void Show(const std::string& strStage, int nPercent);
    void EndLine();

    std::vector<std::string> m_albumNames;
    int m_nMenuPages;
    std::FILE* m_pOut;
    bool m_bTerminal;
    HWND m_hWnd = 0;
    bool m_bFolderStage = false; // the DVD folder is being made: the compiler's progress is its own
    int m_nAlbum = -1;
    std::mutex m_lock;          // one writer of m_pOut at a time
    std::string m_strShown;     // the stage on the line now, or last printed
    std::string m_strShownText; // that whole line
    int m_nShownPercent = -1;
    bool m_bLineOpen = false; // a terminal line without its line break
};
