// A progress bar with its percentage (or a text of the owner's) centred on it, the text drawn in the
// bar's colours swapped so that it reads over both parts.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

class CPercentProgressCtrl : public QWidget {
public:
    explicit CPercentProgressCtrl(QWidget* parent = nullptr);

    void SetRange(int nLower, int nUpper);
    // Returns the previous position; repaints at once only when the filled width changes.
    int SetPos(int nPos);
    // An empty text shows the percentage. Repaints when the text changes.
    void SetWindowText(const std::string& text);
    const std::string& GetWindowText() const { return m_text; }

    bool m_bShowText = true;
    uint32_t m_clrBar = 0xD28264;
    uint32_t m_clrRest = 0xE6F0DC;
    uint32_t m_clrTextOverRest = 0xD28264;
    uint32_t m_clrTextOverBar = 0xE6F0DC;

    QSize sizeHint() const override { return {300, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_nPos = 0;
    int m_nLower = 0;
    int m_nUpper = 100;
    std::string m_text;
    int m_nLastWidth = -1;
};
