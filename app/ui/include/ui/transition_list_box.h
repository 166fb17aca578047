// The transitions listed by icon and name, 30 pixels a row unless the owner gives an item a height of
// its own (its size hint's height, which goes with the item into another list). Each item's data
// (Qt::UserRole) is the index of its transition in the catalogue, whose icon the row shows; its text, the
// catalogue's display name unless the owner sets another, is the name the row shows.
#pragma once

#include "shellcore/transition_catalogue.h"

#include <QListWidget>

#include <vector>

class CTransitionListBox : public QListWidget {
public:
    // The catalogue must outlive the list.
    explicit CTransitionListBox(const std::vector<TransitionEntry>& catalogue, QWidget* pParent = nullptr);

    // Appends the catalogue's entry nIndex; its row.
    int AddTransition(int nIndex);
    const std::vector<TransitionEntry>& GetCatalogue() const { return m_catalogue; }

private:
    const std::vector<TransitionEntry>& m_catalogue;
};
