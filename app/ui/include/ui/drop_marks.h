// A window that shows where a dragged thing would land by marking one of its items (a list control's
// drop highlight, an album list box's album mark). The drag family finds it under the cursor and
// marks and clears through this interface; the window draws its marks itself.
#pragma once

#include <QPoint>

class CDropMarks {
public:
    // The item at the point (the client coordinates of the window's viewport), -1 for none.
    virtual int DropItemAt(QPoint client) const = 0;
    // Marks or clears one item; -1 stands for every item. Repaints what changed at once.
    virtual void SetDropMark(int nItem, bool bOn) = 0;

protected:
    ~CDropMarks() = default;
};
