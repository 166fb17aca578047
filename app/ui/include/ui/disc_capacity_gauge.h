// The bar that shows how much of the target disc the project fills: a scale with labels, a red
// capacity mark and a fill that turns red past the mark (ui/gauge_layout.h).
#pragma once

#include <QWidget>

class CDiscCapacityGauge : public QWidget {
public:
    explicit CDiscCapacityGauge(QWidget* parent = nullptr);

    // Stores the size in MB and the style (1 DVD, 0 CD) and repaints at once.
    void SetUsage(int nSizeMB, int nStyle);

    QSize sizeHint() const override { return {400, 40}; }

    // The labels' font: "Arial"'s metrics at a cell height of 14, light.
    static QFont LabelFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nSizeMB = 0;
    int m_nStyle = 1;
};
