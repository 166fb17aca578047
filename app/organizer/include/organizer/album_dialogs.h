// The album editor's small modal dialogs: the name of a new album, an album's name and subtitle font,
// the delete confirmation and the question whether to add a folder's photos.
#pragma once

#include <QDialog>
#include <QImage>

#include <string>
#include <vector>

class CDVDAlbumBase;
class CDVDAlbumImage;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QCheckBox;

class CAlbumNameDlg : public QDialog {
public:
    explicit CAlbumNameDlg(QWidget* parent = nullptr);
    // Shown in the edit when the dialog opens; read back after OK.
    std::string m_strAlbumName;

    int exec() override;

private:
    QLineEdit* m_pName;
    QImage m_hintBitmap; // the skin's header picture; null without a skin
};

class CAlbumPropertiesDlg : public QDialog {
public:
    static constexpr int kMinFontSize = 16;
    static constexpr int kMaxFontSize = 36;

    explicit CAlbumPropertiesDlg(QWidget* parent = nullptr);
    ~CAlbumPropertiesDlg() override;

    // Loads the controls from the album (set before) and the name member.
    void OnInitDialog();
    // Stores the font into the album and the stored default subtitle font, then the name into the album;
    // false, storing nothing, when the size is outside 16..36.
    bool OnOK();

    std::string m_strAlbumName;
    int m_nFontSize = 0;
    CDVDAlbumBase* m_pAlbum = nullptr;
    std::vector<std::string> m_listFontFiles;

    QComboBox* m_pFonts;
    QComboBox* m_pCharsets;
    QLineEdit* m_pName;
    QSpinBox* m_pSize;

private:
    void accept() override;

    CDVDAlbumImage* m_pDefaultAlbum;
    QImage m_hintBitmap; // the skin's header picture; null without a skin
};

class CDeleteAlbumDlg : public QDialog {
public:
    explicit CDeleteAlbumDlg(QWidget* parent = nullptr);
};

class CAddDirectoryPhotosDlg : public QDialog {
public:
    explicit CAddDirectoryPhotosDlg(const std::string& strQuestion, QWidget* parent = nullptr);
    // Read from the check box on Yes.
    int m_bInclude = 0;

    QCheckBox* m_pInclude;

private:
    void accept() override;
};
