// The web album options page: where albums go, and which style they take, with its preview.
#pragma once

#include "burnview/option_page.h"

#include <QImage>
#include <QRect>

#include <string>

class CWebAlbumStyleList;
class IViewShell;
class QLineEdit;
class QListWidget;

class CBurnOptWebAlbumPage : public COptionPage {
public:
    static constexpr int IDD = 376;

    CBurnOptWebAlbumPage(CWebAlbumStyleList& styles, IViewShell& shell, QWidget* pParent = nullptr);

    // Takes the typed folder (blanks trimmed; empty: the style list's), made valid and absolute, gives
    // it to the style list and the settings when it changed, and creates it.
    void CommitOutputFolder();
    int GetShownStyle() const { return m_nShownStyle; }

protected:
    LRESULT OnMessage(CMessage& message) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void ShowPreview(int nIndex);
    void OnStyleChosen(int nRow);
    void OnBrowse();
    void OnOpen();

    CWebAlbumStyleList& m_styles;
    IViewShell& m_shell;
    QLineEdit* m_pFolder;
    QListWidget* m_pStyleList;
    QWidget* m_pPreviewPlace;
    std::string m_strCommitted;
    int m_nShownStyle = -1;
    QImage m_preview;
};
