// The template list of the choose-menu page: one tall item per template with its preview picture and
// its name under it, in the order the templates were found. Each item carries its record.
#pragma once

#include <QListWidget>

struct MenuTemplateRecord;

class CMenuTemplateListBox : public QListWidget {
public:
    static constexpr int kItemHeight = 120;
    static constexpr unsigned kBackColour = 0xD0D0D0; // Windows colour values
    static constexpr unsigned kSelectedColour = 0xCCB598;

    explicit CMenuTemplateListBox(QWidget* parent = nullptr);

    // Appends an item named after the record, which the catalogue keeps; the new item's index.
    int AddTemplate(const MenuTemplateRecord* pRecord);
    // The record of an item; null for an item without one or an index outside the list.
    const MenuTemplateRecord* GetRecord(int nIndex) const;
    // Selects without the change notification.
    void SetCurSel(int nIndex);
    int GetCurSel() const { return currentRow(); }
    // Where an item draws a preview picture inside the room above its name: at natural size when it
    // fits, else scaled down whole with its shape kept; both from the room's top left.
    static QRect PreviewRect(const QRect& room, const QSize& picture);
};
