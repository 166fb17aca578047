// The photo's "Image_Data" element of the project file.
#include "korrin/dvd_image.h"

#include "core/files.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/durations.h"
#include "korrin/xml_node_write.h"
#include "sprite_xml.h"
#include "text_util.h"
#include "xml/xml_parse.h"
#include "xml_text_element.h"

namespace {

// The custom motion's fields under their attribute names.
constexpr std::pair<const char*, int32_t _tagPhotoPanZoomSaveParam::*> kPanZoomFields[] = {
    {"pan_x_b", &_tagPhotoPanZoomSaveParam::pan_x_b},   {"pan_y_b", &_tagPhotoPanZoomSaveParam::pan_y_b},
    {"pan_x_e", &_tagPhotoPanZoomSaveParam::pan_x_e},   {"pan_y_e", &_tagPhotoPanZoomSaveParam::pan_y_e},
    {"zoom_b", &_tagPhotoPanZoomSaveParam::zoom_b},     {"zoom_e", &_tagPhotoPanZoomSaveParam::zoom_e},
    {"rotate_b", &_tagPhotoPanZoomSaveParam::rotate_b}, {"rotate_e", &_tagPhotoPanZoomSaveParam::rotate_e},
};

} // namespace

// Only values that differ from what ReadDataFromXMLFile assumes when an attribute is absent are
// written. Durations and panzoom are skipped at -1, auto_adjust at 0, and the blank-slide facts
// are skipped for a Photo. "id" and "angle" are always written. Returns 1 in every case.
int CDVDImage::SaveXMLFile(CQRXXMLDocument& document, int nDepth, int nIndex) const
{
    CQRXXMLNodeWrite element(document, nDepth, "Image_Data", false);
    element.AddAttrib("id", nIndex);
    element.AddAttrib("angle", m_nRotateAngle);
    // The sprite children written at the end carry their own index from 0 up to this count.
    if (m_sprites.GetCount() != 0)
        element.AddAttrib("sprite_count", m_sprites.GetCount());
    if (m_nAutoAdjustLevel != 0)
        element.AddAttrib("auto_adjust", m_nAutoAdjustLevel);
    // Background colour means something only for a blank slide, so both attributes are left out
    // for a photo. The reader then takes 0 for each.
    if (m_nImageType != Photo) {
        element.AddAttrib("blank", m_nImageType);
        element.AddColorAttrib("bk_color", Get_clrBackground());
    }
    if (m_nOneDuration != -1)
        element.AddAttrib("one_dura", m_nOneDuration);
    if (m_nTwoDuration != -1)
        element.AddAttrib("two_dura", m_nTwoDuration);
    if (m_nPanZoom != -1)
        element.AddAttrib("panzoom", m_nPanZoom);
    // Each group is written only when it is off its default. The reader fills a fresh
    // _tagPhotoIntensityParam from whatever attributes are present, so omitted values come back as
    // that object's own.
    if (m_pIntensity) {
        if (!m_pIntensity->IsBrightnessContrastDefaultValue()) {
            element.AddAttrib("brightness", m_pIntensity->brightness);
            element.AddAttrib("contrast", m_pIntensity->contrast);
        }
        if (!m_pIntensity->IsGammaDefaultValue())
            element.AddAttrib("gamma", m_pIntensity->gamma);
        if (!m_pIntensity->IsCyanRedDefaultValue())
            element.AddAttrib("cyanred", m_pIntensity->cyanred);
        if (!m_pIntensity->IsMagentaGreenDefaultValue())
            element.AddAttrib("megentagreen", m_pIntensity->megentagreen);
        if (!m_pIntensity->IsYellowBlueDefaultValue())
            element.AddAttrib("yellowblue", m_pIntensity->yellowblue);
    }
    if (!m_strSubtitle.empty())
        element.AddAttrib("subtitle", m_strSubtitle);
    if (!m_strTransName.empty())
        element.AddAttrib("trans", m_strTransName);
    // Every attribute of Image_Data has to be added before Flush. The children below are written
    // after it, one level deeper.
    element.Flush();

    const int nChild = nDepth + 1;
    WriteTextElement(document, nChild, "File_Name", m_strPathName);
    // The custom motion is written only for panzoom -2, the same value the reader checks before
    // reading PanZoomData. The names come from kPanZoomFields, which the reader also uses, so the
    // two sides cannot disagree on a name.
    if (m_nPanZoom == -2 && m_pPanZoom) {
        CQRXXMLNodeWrite panzoom(document, nChild, "PanZoomData", true);
        for (const auto& [szName, field] : kPanZoomFields)
            panzoom.AddAttrib(szName, (*m_pPanZoom).*field);
        panzoom.Flush();
    }
    // The reader keeps this annotation only if its file still exists when the project is opened.
    if (m_pAnnotation) {
        CQRXXMLNodeWrite annotation(document, nChild, "Annotation", true);
        annotation.AddAttrib("duration", m_pAnnotation->dwDuration);
        annotation.AddAttrib("start", m_pAnnotation->dwStart);
        annotation.AddAttrib("end", m_pAnnotation->dwEnd);
        annotation.AddAttrib("offset_in_track", m_pAnnotation->dwOffsetInTrack);
        annotation.AddAttrib("file", m_pAnnotation->strPath);
        annotation.Flush();
    }
    for (int i = 0; i < m_sprites.GetCount(); ++i)
        m_sprites[i]->Write(document, nChild, i);
    return 1;
}

// Recreates a missing picture whose name ends in "blank.jpg", in any letter case, as a black
// 1024×768 JPEG. The file must not exist yet and its folder must be the project's own temporary
// folder. A file that already exists is never overwritten.
void CDVDImage::RestoreBlankImageFile() const
{
    constexpr std::string_view kBlank = "blank.jpg";
    const std::string& strPath = m_strPathName;
    // Three cases return early: the path is shorter than the suffix, the suffix does not match, or
    // GetFileStatus reports the file as present.
    if (strPath.size() < kBlank.size() ||
        !EqualNoCase(std::string_view(strPath).substr(strPath.size() - kBlank.size()), kBlank) ||
        GetFileStatus(strPath))
        return;
    // A project file names the path: a file is made for it only inside the project's own temporary
    // folder, never wherever the file points.
    CDVDProject* pProject = m_pAlbum ? m_pAlbum->GetProject() : nullptr;
    // A photo without an album, or an album without a project, gets no file. With no project there
    // is no temporary folder to check against.
    if (!pProject || !pProject->IsInOwnTempFolder(strPath))
        return;
    // The temporary folder may not exist yet after the project is opened, so its directories are
    // made before the JPEG is saved.
    CreateAllDirectories(std::filesystem::path(strPath).parent_path());
    CreateBlankImage(strPath, 0, 1024, 768);
}

// Selects the photo's element by its id. For example, nIndex 3 gives strPath followed by
// [@id="3"]. Every path below is built from that selector. The rotation comes from nAngle, not
// from the stored "angle" attribute. Returns 1 in every case.
int CDVDImage::ReadDataFromXMLFile(CXMLParse& reader, const std::string& strPath, int nIndex, int nAngle)
{
    const std::string strElement = strPath + "[@id=\"" + std::to_string(nIndex) + "\"]";

    std::string strFile;
    // A result of 0 with a non-empty name replaces the path. Otherwise the photo keeps the path it
    // already had, and no blank file is restored.
    if (reader.GetElementText(strElement + "/File_Name", strFile) == 0 && !strFile.empty()) {
        Put_strPathName(strFile);
        RestoreBlankImageFile();
    }
    Put_nRotateAngle(nAngle);

    // These three are read into locals and stored together further down, after the transition has
    // been set up.
    int nAutoAdjust = 0;
    int nBlank = 0;
    COLORREF clrBackground = 0;
    reader.GetElementAttribute(strElement, "auto_adjust", nAutoAdjust);
    reader.GetElementAttribute(strElement, "blank", nBlank);
    reader.GetElementAttributeColor(strElement, "bk_color", clrBackground);
    // The reset means an absent attribute leaves -1, the value SaveXMLFile omits. Without it, a
    // photo read twice could keep stale values.
    m_nOneDuration = m_nTwoDuration = m_nPanZoom = -1;
    reader.GetElementAttribute(strElement, "one_dura", m_nOneDuration);
    reader.GetElementAttribute(strElement, "two_dura", m_nTwoDuration);
    // Each duration, including a -1 left by an absent attribute, passes through ReadStoredDuration
    // before it is kept.
    m_nOneDuration = ReadStoredDuration(m_nOneDuration);
    m_nTwoDuration = ReadStoredDuration(m_nTwoDuration);
    reader.GetElementAttribute(strElement, "panzoom", m_nPanZoom);

    _tagPhotoIntensityParam intensity;
    reader.GetElementAttribute(strElement, "brightness", intensity.brightness);
    reader.GetElementAttribute(strElement, "contrast", intensity.contrast);
    reader.GetElementAttribute(strElement, "gamma", intensity.gamma);
    reader.GetElementAttribute(strElement, "cyanred", intensity.cyanred);
    reader.GetElementAttribute(strElement, "megentagreen", intensity.megentagreen);
    reader.GetElementAttribute(strElement, "yellowblue", intensity.yellowblue);
    // At defaults, any previous intensity object is dropped. Otherwise a copy is held and
    // UpdateCookie is called.
    if (intensity.IsDefaultValue()) {
        m_pIntensity.reset();
    } else {
        m_pIntensity = std::make_unique<_tagPhotoIntensityParam>(intensity);
        UpdateCookie();
    }

    reader.GetElementAttribute(strElement, "subtitle", m_strSubtitle);
    std::string strTrans;
    reader.GetElementAttribute(strElement, "trans", strTrans);
    // The transition name is trimmed and its ID looked up. An empty name makes the manager pick a
    // random transition, filling both the name and the ID.
    m_strTransName = Trim(strTrans);
    m_nTransID = GetTransID(m_strTransName, false);
    if (m_strTransName.empty())
        GetTransIDManager().PickRandom(m_strTransName, m_nTransID);

    m_nAutoAdjustLevel = nAutoAdjust;
    m_nImageType = nBlank;
    m_clrBackground = clrBackground;

    // The motion object is created only when missing. Attributes absent from PanZoomData leave the
    // object's existing values in place.
    if (m_nPanZoom == -2) {
        if (!m_pPanZoom)
            m_pPanZoom = std::make_unique<_tagPhotoPanZoomSaveParam>();
        for (const auto& [szName, field] : kPanZoomFields)
            reader.GetElementAttribute(strElement + "/PanZoomData", szName, (*m_pPanZoom).*field);
    }

    CDVDProject* pProject = m_pAlbum ? m_pAlbum->GetProject() : nullptr;
    const std::string strAnnotation = strElement + "/Annotation";
    std::string strSound;
    // The annotation is taken only when "file" is present, non-empty and exists on disk. A file
    // that is named but missing is reported to the project, if there is one, and any annotation
    // the photo already had is left as it was.
    const bool bSound = reader.GetElementAttribute(strAnnotation, "file", strSound) == 0 && !strSound.empty();
    const bool bSoundThere = bSound && GetFileStatus(strSound);
    if (bSound && !bSoundThere && pProject)
        pProject->NoteMissingFileOnRead(strSound);
    if (bSoundThere) {
        uint32_t dwDuration = 0;
        reader.GetElementAttribute(strAnnotation, "duration", dwDuration);
        // An existing annotation object is reused. Its duration and path are overwritten, and the
        // start, end and offset come from the attributes.
        if (!m_pAnnotation)
            m_pAnnotation = std::make_unique<_AUDIO_SOURCE>(strSound, dwDuration);
        m_pAnnotation->dwDuration = dwDuration;
        m_pAnnotation->strPath = strSound;
        reader.GetElementAttribute(strAnnotation, "start", m_pAnnotation->dwStart);
        reader.GetElementAttribute(strAnnotation, "end", m_pAnnotation->dwEnd);
        reader.GetElementAttribute(strAnnotation, "offset_in_track", m_pAnnotation->dwOffsetInTrack);
    }

    ReadSpriteList(reader, strElement, pProject, this, m_sprites);

    // A blank slide updates its cookie even when no intensity was read, since its type and colour
    // were just set.
    if (m_nImageType != Photo)
        UpdateCookie();
    return 1;
}
