// The navigation tab of the choose-menu page: whether the DVD starts with its menu, what follows an
// album, and whether the slideshow plays after the menu. Navigation never changes the menu pictures,
// so nothing here marks the menu for encoding.
#pragma once

#include <QWidget>

class CDVDProject;
class QCheckBox;
class QComboBox;

class COrbelleNavigator : public QWidget {
public:
    static constexpr int IDD = 5102;
    enum { IDC_PLAY_MODE = 1243, IDC_USE_MENU = 1380, IDC_PLAY_SLIDESHOW = 1381 };

    COrbelleNavigator(CDVDProject* pProject, QWidget* parent = nullptr);

    // The controls from the project's options.
    void LoadOptions();

protected:
    bool event(QEvent* event) override;

private:
    void OnUseMenu();
    void OnPlayMode();
    void OnPlaySlideshow();
    void FillPlayModes();

    CDVDProject* m_pProject;
    QCheckBox* m_pUseMenu;
    QComboBox* m_pPlayMode;
    QCheckBox* m_pPlaySlideshow;
};
