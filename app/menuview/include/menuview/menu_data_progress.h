// While the menu view builds the disc menu, the main window's project progress is armed with
// "Init DVD Menu Data...": the menu engine reports the pictures it prepares through the project's
// progress routine, and the main window shows its progress popup when the build takes long, until the
// report of the end. Without a main window (a view made on its own) nothing is armed.
#pragma once

class CLumivaneDlg;

class CMenuDataProgress {
public:
    CMenuDataProgress();
    ~CMenuDataProgress();
    CMenuDataProgress(const CMenuDataProgress&) = delete;
    CMenuDataProgress& operator=(const CMenuDataProgress&) = delete;

private:
    CLumivaneDlg* m_pMainWindow;
};
