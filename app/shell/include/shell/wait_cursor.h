// The wait cursor for the length of a scope, unless an outer scope shows it already.
#pragma once

#include "shell/lumivane_app.h"

class CWaitCursor {
public:
    CWaitCursor() : m_bShown(!CLumivaneApp::IsWaitCursorShown()) { CLumivaneApp::ShowWaitCursor(true); }
    ~CWaitCursor()
    {
        if (m_bShown)
            CLumivaneApp::ShowWaitCursor(false);
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    const bool m_bShown;
};
