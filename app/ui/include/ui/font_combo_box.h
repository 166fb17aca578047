// The font chooser: the installed TrueType fonts, each with the TrueType sign, its name and a sample
// written in the font. In the open list every sample starts behind the widest name measured so far.
#pragma once

#include "cximage/dib.h"

#include <QComboBox>
#include <QFont>
#include <QImage>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CFontComboBox : public QComboBox {
public:
    // Styles: 0 the name in its own font, 1 the name only, 2 the name then a sample in the font, 3 the
    // sample then the name, 4 the sample only.
    static constexpr int kNameAndSample = 2;
    static constexpr int kTrueTypeBit = 4;

    // The families come from fontconfig unless a test gives its own.
    explicit CFontComboBox(QWidget* parent = nullptr, std::function<std::vector<std::string>()> families = nullptr);

    void FillFontList();
    void SetPreviewHeight(int nHeight, bool bRefill);
    void SetDisplayStyle(int nStyle, bool bRefill);

    QString m_strSample = "abcdeABCDE";
    COLORREF m_crText;

    // The entry to show for a face: the first that begins with it; for a face not installed, the family
    // fontconfig draws it with, else the system's sans-serif, else 0; -1 when empty. A freshly filled
    // list shows the system's sans-serif.
    int FindFaceEntry(const std::string& strFace) const;

    int GetFontCount() const { return m_nFontCount; }
    int GetMaxNameWidth() const { return m_nMaxNameWidth; }
    // Where an entry's sample begins: behind the widest name in the list; in a selection field
    // nFieldWidth wide behind its own name, which gives way with an ellipsis where name and sample would
    // not both fit.
    int SampleOffset(int nIndex, bool bInList, int nFieldWidth = 0) const;
    // Draws entry nIndex into rect; bInList for the open list.
    void DrawEntry(QPainter& painter, const QRect& rect, int nIndex, bool bSelected, bool bInList) const;
    // Measures entry nIndex (raising the widest name and sample) and returns its height.
    int MeasureEntry(int nIndex);

    void showPopup() override;
    // Wide enough that the selection field shows each entry's whole name before its sample.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // An entry's name as a selection field nFieldWidth wide shows it before the sample.
    QString FieldName(int nIndex, int nFieldWidth) const;
    // The width of the sample in entry nIndex's face.
    int SampleWidth(int nIndex) const;
    // A changed setting is stored and, with bRefill, the list filled again.
    void ChangeSetting(int& nSetting, int nValue, bool bRefill);

    std::function<std::vector<std::string>()> m_families;
    QImage m_imgTrueType;
    std::map<QString, QFont> m_mapFonts;
    int m_nStyle = kNameAndSample;
    int m_nHeight = 16;
    int m_nMaxNameWidth = 0;
    int m_nMaxSampleWidth = 0;
    int m_nFontCount = 0;
};
