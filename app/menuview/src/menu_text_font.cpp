/*
 * Maps a menu text item to the project font it stands for. Album text maps to its album's menu
 * font, and title text maps to the project's title font. Any other kind of text maps to no font.
 * StoreMenuFont writes a font back the same way and then marks the project changed and its menu in
 * need of encoding.
 */
#include "menuview/menu_text_font.h"

#include "korrin/dvd_project.h"
#include "orbelle/menu_text.h"

namespace {

CDVDAlbumBase* AlbumOf(CDVDProject* pProject, const CMenuAlbumText* pAlbumText)
{
    const CDVDAlbumArray& albums = pProject->GetDVDAlbumArray();
    // An album index outside the project's album array gives nullptr instead of an album.
    return albums.IsValidIndex(pAlbumText->GetAlbumIndex()) ? albums[pAlbumText->GetAlbumIndex()] : nullptr;
}

} // namespace

_OrbelleFont* MenuFontOf(CDVDProject* pProject, const CMenuText* pText)
{
    if (pProject == nullptr)
        return nullptr;
    // Album text is tested first. The title case applies only to text that is not album text.
    if (const auto* pAlbumText = dynamic_cast<const CMenuAlbumText*>(pText)) {
        CDVDAlbumBase* pAlbum = AlbumOf(pProject, pAlbumText);
        return pAlbum ? &pAlbum->GetAlbumMenuFont() : nullptr;
    }
    if (dynamic_cast<const CMenuTitleText*>(pText))
        return &pProject->GetTitleFont();
    return nullptr;
}

void StoreMenuFont(CDVDProject* pProject, const CMenuText* pText, const _OrbelleFont& font)
{
    if (const auto* pAlbumText = dynamic_cast<const CMenuAlbumText*>(pText)) {
        CDVDAlbumBase* pAlbum = AlbumOf(pProject, pAlbumText);
        if (pAlbum == nullptr)
            return;
        pAlbum->SetAlbumMenuFont(font);
    } else if (dynamic_cast<const CMenuTitleText*>(pText)) {
        pProject->SetTitleFont(font);
    } else {
        return;
    }
    // The flags are set only after a font was actually stored. An unknown kind of text or a
    // missing album returns before this point.
    pProject->Put_bDirty(1);
    pProject->Put_bMenuEncodeDirty(1);
}
