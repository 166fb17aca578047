// Lets the user pick a folder: a browser window around the shell folder tree with the title "Current
// Selection" and a status line showing the current choice. Output and work folder options use it.
#pragma once

#include "core/messages.h"
#include "ui/shell_namespace.h"

#include <memory>
#include <string>

class QTreeWidgetItem;
class QWidget;

// The browser's status line: a text longer than 35 characters shows its first 35 and "...".
std::string ShortenForStatus(const std::string& text);

class CFolderChooserDlg {
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    // What the browser tells the chooser (lParam: the item, for a selection change).
    static constexpr UINT kBrowserInitialized = 1;
    static constexpr UINT kSelectionChanged = 2;
    // What the chooser tells the browser: the status text (payload), the selection by path (payload).
    static constexpr UINT kSetStatusText = 1124;
    static constexpr UINT kSetSelection = 1126;

    // An empty initial folder opens the browser on its default selection. The browser is modal to the
    // parent; the namespace is the machine's own unless a test gives one.
    CFolderChooserDlg(const std::string& strInitialFolder, QWidget* pParent,
                      std::shared_ptr<const IShellNamespace> pNamespace = LocalShellNamespace());
    virtual ~CFolderChooserDlg();
    CFolderChooserDlg(const CFolderChooserDlg&) = delete;
    CFolderChooserDlg& operator=(const CFolderChooserDlg&) = delete;

    // IDOK when the user confirmed a folder that has a file-system path (it becomes the chosen folder);
    // IDCANCEL on cancel or for a virtual folder such as Computer.
    virtual int DoModal();
    // The chosen folder; after a cancel, the last folder selected in the browser (or the initial one).
    const std::string& GetFolderPath() const { return m_strFolderPath; }

protected:
    virtual void OnInitialized();
    virtual void OnSelChanged(QTreeWidgetItem* pItem);

public:
    // Where the browser's notifications arrive; keeps the browser for the chooser's own messages.
    virtual void OnBrowseMessage(QWidget* pBrowser, UINT nMessage, LPARAM lParam);

private:
    void SetStatusText(const std::string& text);

    QWidget* m_pParent;
    std::shared_ptr<const IShellNamespace> m_pNamespace;
    std::string m_strInitialFolder;
    std::string m_strFolderPath;
    QWidget* m_pBrowser = nullptr; // while the browser is open
};
