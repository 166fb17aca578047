// Text effects, each shown applied to a sample letter "A" on white in a fixed-size cell (90 x 60 at
// first). Each item's data (Qt::UserRole) is a pointer to a _TextEffect the owner keeps; an item
// without one shows only white.
#pragma once

#include "core/files.h"
#include "korrin/text_effect.h"

#include <QListWidget>

#include <filesystem>

class CTextureListBox : public QListWidget {
public:
    // Textures are read from "texteffect/texture" under the program folder.
    explicit CTextureListBox(QWidget* pParent = nullptr, const std::filesystem::path& programFolder = GetExeFilePath());

    void SetItemSize(int nHeight, int nWidth);
    QSize ItemSize() const { return {m_nItemWidth, m_nItemHeight}; }
    // The effect must outlive its item; null for an item without one.
    void AddEffect(const _TextEffect* pEffect);
    static const _TextEffect* ItemEffect(const QModelIndex& index);

private:
    int m_nItemHeight = 60;
    int m_nItemWidth = 90;
};
