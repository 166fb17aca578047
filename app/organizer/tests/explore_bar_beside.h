// The organize view's explore bar and the album editor in one window, as the program holds them: the
// bar's folder walks hand their photos to the editor there.
#pragma once

#include "organizer/album_editor_dlg.h"

#include "organizer/explore_bar_dlg.h"

#include <QWidget>

class ExploreBarBeside {
public:
    explicit ExploreBarBeside(CAlbumEditorDlg& editor) : m_editor(editor) { m_editor.setParent(&m_window); }
    // The editor's owner deletes it.
    ~ExploreBarBeside() { m_editor.setParent(nullptr); }
    ExploreBarBeside(const ExploreBarBeside&) = delete;
    ExploreBarBeside& operator=(const ExploreBarBeside&) = delete;

    CExploreBarDlg& Bar() { return *m_pBar; }
    QWidget& Window() { return m_window; }

private:
    CAlbumEditorDlg& m_editor;
    QWidget m_window;
    CExploreBarDlg* m_pBar = new CExploreBarDlg(&m_window);
};
