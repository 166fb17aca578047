// What the photo editor's pages share: the photo editor's skin colour behind them, and small makers of
// controls that carry their control ids.
#pragma once

#include "ui/ctrl_id.h"

#include <QWidget>

class CDoubleSpinButton;
class QBoxLayout;
class QLabel;
class QLineEdit;

class CPhotoEditPage : public QWidget {
public:
    // The skin colour of the photo editor, behind every page.
    static constexpr int kSkinColourKind = 5;
    // The page carries its template id as its control id, by which localisation names it.
    CPhotoEditPage(int nTemplateId, QWidget* parent);

protected:
    // A child control with its id.
    template <typename T>
    T* Make(int nId, T* pWidget)
    {
        ui::SetCtrlId(pWidget, nId);
        return pWidget;
    }
    QLabel* Label(int nId, const char* pszText);
    // An edit with its spin arrows beside it, in one row; the spin steps by `dStep` inside the range.
    QBoxLayout* SpinEdit(int nEditId, int nSpinId, double dMin, double dMax, double dStep, QLineEdit** ppEdit,
                         CDoubleSpinButton** ppSpin);
};
