// Clip-art metafiles as 40 x 40 thumbnails. Each item's text is the full path of a metafile. A left
// click, on an item or not, is reported to the parent as message 2621 with the click's key flags and
// its screen position (ui/mouse_params.h).
#pragma once

#include <QListWidget>

class CEmfListBox : public QListWidget {
public:
    static constexpr unsigned kClickMessage = 2621;

    explicit CEmfListBox(QWidget* pParent = nullptr);

    void AddFile(const QString& path);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
