/*
 * Base page for the photo-editing panels. It fills its background with a skin colour and offers
 * helpers that create labels and paired edit/spin controls, each given a control id through Make.
 */
#include "editing/photo_edit_page.h"

#include "ui/double_spin_button.h"
#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

CPhotoEditPage::CPhotoEditPage(int nTemplateId, QWidget* parent) : QWidget(parent)
{
    ui::SetCtrlId(this, nTemplateId);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ui::ToQColor(GetSkinColor(kSkinColourKind)));
    setPalette(colours);
}

QLabel* CPhotoEditPage::Label(int nId, const char* pszText)
{
    return Make(nId, new QLabel(QString::fromUtf8(pszText), this));
}

QBoxLayout* CPhotoEditPage::SpinEdit(int nEditId, int nSpinId, double dMin, double dMax, double dStep,
                                     QLineEdit** ppEdit, CDoubleSpinButton** ppSpin)
{
    auto* pEdit = Make(nEditId, new QLineEdit(this));
    auto* pSpin = Make(nSpinId, new CDoubleSpinButton(this));
    pEdit->setMaximumWidth(64);
    // The spin button takes the edit's preferred height, so the two sit flush in a row with no
    // spacing between them.
    pSpin->setFixedSize(16, pEdit->sizeHint().height());
    pSpin->SetBuddy(pEdit);
    pSpin->SetRangeAndDelta(dMin, dMax, dStep);
    auto* pRow = new QHBoxLayout;
    pRow->setSpacing(0);
    pRow->addWidget(pEdit);
    pRow->addWidget(pSpin);
    *ppEdit = pEdit;
    *ppSpin = pSpin;
    // The caller places the returned layout, while the widgets are already children of this page.
    // Both out-pointers must be non-null.
    return pRow;
}
