/*
 * Caches the dialog hint pictures from the skin file, one slot per wrapped index, loading each on
 * its first request. ShowHintBitmap puts one into a CBitmapStatic header and sizes and hides the
 * header when there is none.
 */
#include "ui/skin_hint_bitmaps.h"

#include "skin_reading.h"
#include "ui/bitmap_static.h"
#include "ui/minor_skin.h"
#include "ui/skin_tool_bar_geometry.h"

QImage CSkinHintBitmaps::GetHintBitmap(int n)
{
    QImage& slot = m_bitmaps[ui::Wrap(n, kCount)];
    // A loaded slot is returned without touching the skin file again.
    if (!slot.isNull())
        return slot;
    CXMLParse xml;
    if (!ui::skin::OpenSkinFile(xml, m_pOwner->GetProgramFolder(), m_pOwner->GetSkinFileName()))
        return slot;
    const std::string group = "//skins/skin_minor/dialog_hint_bitmap";
    const std::string folder = ui::skin::PictureFolder(xml, m_pOwner->GetProgramFolder(), group);
    const std::string file =
        ui::skin::Attribute(xml, ui::skin::Child(group, "bitmap", ui::Wrap(n, kCount)), "background");
    // A missing or unreadable file leaves the slot null.
    slot = QImage(QString::fromStdString(folder + "/" + file));
    return slot;
}

void CSkinHintBitmaps::Free()
{
    for (QImage& bitmap : m_bitmaps)
        bitmap = QImage();
}

void ShowHintBitmap(CBitmapStatic& header, QImage& bitmap, CMinorSkin* pSkin, int n)
{
    bitmap = pSkin ? pSkin->m_hintBitmaps.GetHintBitmap(n) : QImage();
    // The header gets the address of the caller's image, not of the cache slot.
    header.SetBitmap(bitmap.isNull() ? nullptr : &bitmap);
    // A null image has size 0 by 0, so the header also collapses when hidden.
    header.setFixedSize(bitmap.size());
    header.setVisible(!bitmap.isNull());
}
