// Splits the transition list into the subset albums draw their random transitions from and the rest.
// Options mode ("Subset of Transistion Effect" on the album defaults) stores the subset as the default;
// album mode ("Randomize photo transitions from SOME pre-selected transitions") stores it only while
// "Default setting for next new album" is checked, and in every case returns it.
#pragma once

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

class CBitmapStatic;
class CMinorSkin;
class CTransitionListBox;
class CTransitionPreview;
class QCheckBox;
class QListWidget;
class QPushButton;

class CRandomTransitionDlg : public QDialog {
public:
    static constexpr int IDD = 361;
    static constexpr int IDC_SUBSET = 1021;
    static constexpr int IDC_UNSELECTED = 1022;
    static constexpr int IDC_ADD = 1143;
    static constexpr int IDC_REMOVE = 1144;
    static constexpr int IDC_REMOVE_ALL = 1145;
    static constexpr int IDC_PREVIEW = 1328;
    static constexpr int IDC_ADD_ALL = 1447;
    static constexpr int IDC_DEFAULT_FOR_NEW = 1448;
    static constexpr int IDC_HINT = 1453;

    // bOptionsMode 1: Options mode, 0: album mode. The skin gives the hint picture (none without one).
    explicit CRandomTransitionDlg(int bOptionsMode, QWidget* pParent = nullptr, CMinorSkin* pSkin = nullptr);
    ~CRandomTransitionDlg() override;

    // After OK: the subset's display names sorted by transition identifier.
    const std::vector<std::string>& GetResult() const { return m_result; }

    // "Randomize" (or "Ok"): the subset is taken, confirmed when empty, sorted and stored.
    void accept() override;

private:
    void FillLists();
    // Moves the selected item of `from` to the top of `to`.
    void MoveOne(QListWidget* from, QListWidget* to);
    void MoveAll(QListWidget* from, QListWidget* to);
    void UpdateOkButton();
    void PreviewItem(QListWidget* list);

    const int m_bOptionsMode;
    std::vector<std::string> m_result;
    bool m_bSuppressPreview = true;
    uint32_t m_crBackground; // 0x00BBGGRR, the preview's margins
    QImage m_hintBitmap;
    CTransitionListBox* m_pSubset;
    CTransitionListBox* m_pUnselected;
    CTransitionPreview* m_pPreview;
    QCheckBox* m_pDefaultForNew;
    QPushButton* m_pOk;
    CBitmapStatic* m_pHint;
};
