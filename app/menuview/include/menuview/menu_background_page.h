// The background pictures tab of the choose-menu page: the project's list of menu background
// pictures, which of them is the key picture of a group-picture background, and the grey-scale option.
#pragma once

#include <QWidget>

class CDVDProject;
class QCheckBox;
class QListWidget;
class QPushButton;

class CMenuBackgroundPage : public QWidget {
public:
    static constexpr int IDD = 173;
    enum { IDC_ADD = 1143, IDC_DELETE = 1144, IDC_LIST = 1147, IDC_GRAY_SCALE = 1238 };

    CMenuBackgroundPage(CDVDProject* pProject, QWidget* parent = nullptr);

    // The list and the option again from the project; entry 0 selected.
    void Refresh();
    void OnAdd();
    void OnDelete();

protected:
    bool event(QEvent* event) override;

private:
    void OnSelChange();
    void OnGrayScale();
    // Selects the entry without notification, enables "Delete" only with a selection.
    void Select(int nIndex);
    void ChangedForMenu();

    CDVDProject* m_pProject;
    QListWidget* m_pList;
    QPushButton* m_pDelete;
    QCheckBox* m_pGrayScale;
};
