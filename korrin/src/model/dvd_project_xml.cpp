// The project file: the root, the temporary folder, the disc-menu section and the options section;
// the albums write and read their own elements.
#include "korrin/dvd_project.h"

#include "core/files.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/xml_node_write.h"
#include "model_log.h"
#include "text_util.h"
#include "xml_ids.h"
#include "xml/xml_parse.h"

namespace {

const std::string kRoot = std::string("//") + CDVDProject::kRootName;

std::string WithId(const std::string& strPath, int nId)
{
    return strPath + "[@id=\"" + std::to_string(nId) + "\"]";
}

void WriteTextElement(CQRXXMLDocument& document, int nDepth, const char* szName, const std::string& strText)
{
    CQRXXMLNodeWrite element(document, nDepth, szName, true);
    element.SetNodeValue(strText);
    element.Flush();
}

void WriteIdElement(CQRXXMLDocument& document, int nDepth, const char* szName, int nId, const std::string& strText)
{
    CQRXXMLNodeWrite element(document, nDepth, szName, true);
    element.AddAttrib("id", nId);
    element.SetNodeValue(strText);
    element.Flush();
}

// The non-empty texts of the elements with "id" 0 to nCount - 1 at `strPath`, in id order.
std::vector<std::string> ReadIdTexts(CXMLParse& reader, const std::string& strPath, int nCount)
{
    std::vector<std::string> texts;
    for (const int i : ReadIds(reader, strPath, nCount)) {
        std::string strText;
        if (reader.GetElementText(WithId(strPath, i), strText) == 0 && !strText.empty())
            texts.push_back(std::move(strText));
    }
    return texts;
}

// A string field that keeps its value when the attribute is missing or empty.
void ReadNonEmpty(CXMLParse& reader, const std::string& strPath, const char* szName, std::string& strField,
                  size_t nMaxBytes)
{
    std::string strValue;
    if (reader.GetElementAttribute(strPath, szName, strValue) == 0 && !strValue.empty())
        strField = CutUtf8(std::move(strValue), nMaxBytes);
}

} // namespace

int CDVDProject::SaveToFile(const std::string& strPath)
{
    if (strPath.empty())
        return 0;
    CreateProjectTempFilePathDirectory();
    return SaveXMLProjectFile(strPath);
}

int CDVDProject::SaveXMLProjectFile(const std::string& strPath)
{
    CQRXXMLDocument document;
    document.FillXMLFileHeader();
    {
        m_nDiscFormat %= 3;
        CQRXXMLNodeWrite root(document, 0, kRootName, false);
        root.AddAttrib("version", "7.00");
        root.AddAttrib("album_count", GetAlbumCount());
        root.AddAttrib("thumbnail_size", m_nThumbnailSize);
        root.AddAttrib("album_file_time_stamp", m_nAlbumFileTimeStamp);
        root.AddAttrib("disk_format", m_nDiscFormat);
        root.Flush();

        WriteTextElement(document, 1, "Temp_File_Path", m_strTempFilePath);
        SaveDVDMenuData(document);
        SaveProjectOptionsData(document);

        g_m_readwrite_currentphotos = 0;
        g_m_readwrite_totalphotos = GetTotalImages();
        for (int i = 0; i < GetAlbumCount(); ++i)
            m_albums[i]->SaveXMLFile(document, 1, i);
    }

    const std::error_code error = document.WriteToFile(strPath);
    if (error)
        LogModelError("Write project file " + strPath + " error: " + error.message());
    m_bDirty = error ? 1 : 0;
    if (error) {
        // The albums cleared their own flags while writing; the project must still count as unsaved.
        for (CDVDAlbumBase* pAlbum : m_albums)
            pAlbum->Put_bPureDirty(1);
    }
    if (g_m_readwrite_callback)
        g_m_readwrite_callback(g_m_readwrite_callback_userdata, 1.0f);
    return error ? 0 : 1;
}

void CDVDProject::SaveDVDMenuData(CQRXXMLDocument& document) const
{
    CQRXXMLNodeWrite menu(document, 1, "DVD_Menu", false);
    menu.AddAttrib("bk_music_count", static_cast<int>(m_menuMusic.size()));
    menu.AddAttrib("bk_image_count", static_cast<int>(m_menuImages.size()));
    menu.AddAttrib("encode_dirty", m_bMenuEncodeDirty);
    menu.Flush();

    WriteTextElement(document, 2, "Menu_Template", m_strMenuTemplate);
    {
        CQRXXMLNodeWrite title(document, 2, "Menu_Title", true);
        title.AddAttrib(m_titleFont);
        title.Flush();
        title.SetNodeValue(m_strTitle);
        title.Flush();
    }
    for (size_t i = 0; i < m_menuMusic.size(); ++i)
        WriteIdElement(document, 2, "Background_Music", static_cast<int>(i), m_menuMusic[i]);
    for (size_t i = 0; i < m_menuImages.size(); ++i)
        WriteIdElement(document, 2, "Background_Image", static_cast<int>(i), m_menuImages[i]);

    CQRXXMLNodeWrite encode(document, 2, "Encode_Info", true);
    if (!m_menuSnapshot.strMenuFile.empty()) {
        encode.AddAttrib("album_count", m_menuSnapshot.nAlbumCount);
        encode.AddAttrib("menu_count", m_menuSnapshot.nMenuCount);
        encode.AddAttrib("template", m_menuSnapshot.strTemplate);
        encode.AddAttrib("ef_file_time_low", m_menuSnapshot.dwFileTimeLow);
        encode.AddAttrib("ef_file_time_high", m_menuSnapshot.dwFileTimeHigh);
        encode.AddAttrib("ef_file_size", m_menuSnapshot.dwFileSize);
        encode.AddAttrib("ef_disc_format", m_menuSnapshot.nDiscFormat);
        encode.SetNodeValue(m_menuSnapshot.strMenuFile);
    }
    encode.Flush();
}

void CDVDProject::SaveProjectOptionsData(CQRXXMLDocument& document) const
{
    const _DISKMENU_OPTIONS_DATA& menu = m_options.optDiskMenuData;
    const _UDF_OPTIONS_DATA& udf = m_options.optUDFData;
    const _TV_OPTIONS_DATA& tv = m_options.optTVData;
    const _RECORDER_OPTIONS_DATA& recorder = m_options.optRecorderData;

    CQRXXMLNodeWrite options(document, 1, "Options_Data", false);
    options.AddAttrib("delete_template_file", menu.bDeleteTemplateFile);
    options.Flush();
    {
        CQRXXMLNodeWrite element(document, 2, "Options_DiskMenu_Data", true);
        element.AddAttrib("gray_scale", menu.bGrayScale);
        element.AddAttrib("visible_menu_title", menu.bVisibleMenuTitle);
        element.AddAttrib("visible_album_title", menu.bVisibleAlbumTitle);
        element.AddAttrib("visible_album_index", menu.bVisibleAlbumIndex);
        element.AddAttrib("visible_album_thumbnail", menu.bVisibleAlbumThumbnail);
        element.AddAttrib("visible_page_index", menu.bVisiblePageIndex);
        element.AddAttrib("bFixedDuration", menu.bFixedDuration);
        element.AddAttrib("dwDVDMenuDuration", menu.dwDVDMenuDuration);
        element.AddAttrib("use_dvd_menu", menu.bUseDVDMenu);
        element.AddAttrib("play_mode", menu.nPlayMode);
        element.AddAttrib("play_slideshow_after_playing_menu", menu.bPlaySlideshowAfterPlayingMenu);
        element.Flush();
    }
    {
        CQRXXMLNodeWrite element(document, 2, "Options_UDF_Data", false);
        element.AddAttrib("joliet", udf.bJoliet);
        element.AddAttrib("save_original_files", udf.bSaveOriginalFiles);
        element.AddAttrib("save_extra_files", udf.bSaveExtraFiles);
        element.AddAttrib("copyright", udf.szCopyright);
        element.AddAttrib("publisher", udf.szPublisher);
        element.AddAttrib("volumelabel", udf.szVolumeLabel);
        element.Flush();
        CQRXXMLNodeWrite extra(document, 3, "OPT_ExtraFiles", false);
        extra.AddAttrib("files", static_cast<int>(m_extraFiles.size()));
        extra.AddAttrib("folder", m_strExtraFilesFolder);
        extra.Flush();
        for (size_t i = 0; i < m_extraFiles.size(); ++i)
            WriteIdElement(document, 4, "File_Name", static_cast<int>(i), m_extraFiles[i]);
    }
    {
        CQRXXMLNodeWrite element(document, 2, "Options_TV_Data", true);
        element.AddAttrib("pal", tv.bPAL);
        element.AddAttrib("correction", tv.nCorrection);
        element.AddAttrib("crop", tv.nCropPercent);
        element.AddAttrib("crop_enable", tv.bCropEnable);
        element.AddAttrib("antiflick", tv.bAntiFlicker);
        element.AddAttrib("photo_scale_mode", tv.nPhotoScaleMode);
        element.Flush();
    }
    CQRXXMLNodeWrite element(document, 2, "Options_Recorder_Data", true);
    element.AddAttrib("enable_burn_proof", recorder.bEnableBurnProof);
    element.AddAttrib("output_burn_dvd", recorder.bOutputBurnDVD);
    element.AddAttrib("output_disc_image", recorder.bOutputDiscImage);
    element.AddAttrib("shutdown", recorder.bShutdown);
    element.AddAttrib("iso_file_name", recorder.szISOFileName);
    element.AddAttrib("copies", recorder.nCopies);
    element.AddAttrib("driver_mode", recorder.nDriverMode);
    element.AddAttrib("cd_writing_mode", recorder.nCDWritingMode);
    element.AddAttrib("simulate_writing", recorder.nSimulateWriting);
    element.AddAttrib("speed", recorder.nSpeed);
    element.Flush();
}

int CDVDProject::OpenFromFile(const std::string& strPath, std::vector<std::string>& missing, bool bRemove)
{
    Init();
    m_bLastOpenUnreadable = false;
    if (strPath.empty())
        return 0;
    return OpenXMLProjectFile(strPath, missing, bRemove);
}

int CDVDProject::OpenXMLProjectFile(const std::string& strPath, std::vector<std::string>& missing, bool bRemove)
{
    CXMLParse reader;
    reader.InitXMLParse(strPath);
    // An unreadable file opens as the empty project, but the caller must be able to warn before the
    // user saves over it.
    if (!reader.IsDocumentParsed()) {
        m_bLastOpenUnreadable = true;
        LogModelError("Open project file error: " + reader.GetParseError());
    }

    g_m_readwrite_currentphotos = 0;
    g_m_readwrite_totalphotos = 0;
    if (g_m_readwrite_callback)
        g_m_readwrite_callback(g_m_readwrite_callback_userdata, 0.0f);

    int nAlbumCount = 0;
    int nDiscFormat = 0;
    reader.GetElementAttribute(kRoot, "album_count", nAlbumCount);
    reader.GetElementAttribute(kRoot, "thumbnail_size", m_nThumbnailSize);
    reader.GetElementAttribute(kRoot, "album_file_time_stamp", m_nAlbumFileTimeStamp);
    reader.GetElementAttribute(kRoot, "disk_format", nDiscFormat);
    m_nDiscFormat = nDiscFormat % 3;
    if (m_nDiscFormat >= 0)
        SetEmOutputType(m_nDiscFormat);
    else
        m_nDiscFormat = 0;

    reader.GetElementText(kRoot + "/Temp_File_Path", m_strTempFilePath);
    ReadDVDMenuData(reader);
    const int bMenuEncodeDirty = m_bMenuEncodeDirty;
    ReadProjectOptionsData(reader);

    const std::string strAlbums = kRoot + "/Album_Data";
    const std::vector<int> albumIds = ReadIds(reader, strAlbums, nAlbumCount);
    for (const int i : albumIds) {
        std::string strType;
        reader.GetElementAttribute(WithId(strAlbums, i), "type", strType);
        int nItems = 0;
        if (EqualNoCase(strType, "stillimage"))
            reader.GetElementAttribute(WithId(strAlbums, i), "image_count", nItems);
        else if (EqualNoCase(strType, "movie"))
            reader.GetElementAttribute(WithId(strAlbums, i), "video_count", nItems);
        g_m_readwrite_totalphotos += nItems;
    }
    m_droppedOnRead.clear();
    for (const int i : albumIds) {
        std::string strType;
        reader.GetElementAttribute(WithId(strAlbums, i), "type", strType);
        CDVDAlbumBase* pAlbum = nullptr;
        if (EqualNoCase(strType, "stillimage"))
            pAlbum = AllocImageAlbum();
        else if (EqualNoCase(strType, "movie"))
            pAlbum = AllocMovieAlbum();
        else
            continue;
        pAlbum->ReadDataFromXMLFile(reader, i);
        m_albums.Add(pAlbum);
    }
    if (g_m_readwrite_callback)
        g_m_readwrite_callback(g_m_readwrite_callback_userdata, 1.0f);

    if (!m_strTempFilePath.empty()) {
        const std::filesystem::path stored = WithoutTrailingSeparator(m_strTempFilePath);
        const std::string strOwnBase = WithoutTrailingSeparator(m_strTempFilePathBase.empty()
                                                           ? GetTempBaseFolder().string()
                                                           : m_strTempFilePathBase) + "/Temp";
        if (!EqualNoCase(stored.parent_path().string(), strOwnBase))
            ResetTempFilePath();
    }
    CreateProjectTempFilePathDirectory();

    VerifyFileLinkValid(missing, bRemove);
    missing.insert(missing.end(), m_droppedOnRead.begin(), m_droppedOnRead.end());
    m_droppedOnRead.clear();
    m_bDirty = 0;
    m_bMenuEncodeDirty = bMenuEncodeDirty;
    UpdateExtraFilesSize();
    return 1;
}

void CDVDProject::ReadDVDMenuData(CXMLParse& reader)
{
    const std::string strMenu = kRoot + "/DVD_Menu";
    int nMusicCount = 0;
    int nImageCount = 0;
    int bEncodeDirty = 1;
    reader.GetElementAttribute(strMenu, "bk_music_count", nMusicCount);
    reader.GetElementAttribute(strMenu, "bk_image_count", nImageCount);
    reader.GetElementAttribute(strMenu, "encode_dirty", bEncodeDirty);

    std::string strTemplate;
    reader.GetElementText(strMenu + "/Menu_Template", strTemplate);
    if (!strTemplate.empty()) {
        m_strMenuTemplate = strTemplate;
        if (!GetFileStatus(::GetExeFilePath() / "template" / strTemplate))
            LogModelError("DVD Menu Template " + strTemplate +
                          " can not found from base path, Maybe use external template.");
    } else {
        m_strMenuTemplate = GetDefaultDVDMenuTemplate();
    }

    const std::string strTitle = strMenu + "/Menu_Title";
    ReadOrbelleFont(reader, strTitle, m_titleFont);
    std::string strText;
    reader.GetElementText(strTitle, strText);
    m_strTitle = strText.empty() ? kDefaultTitle : strText;

    m_menuMusic = ReadIdTexts(reader, strMenu + "/Background_Music", nMusicCount);
    m_menuImages = ReadIdTexts(reader, strMenu + "/Background_Image", nImageCount);

    const std::string strEncode = strMenu + "/Encode_Info";
    reader.GetElementAttribute(strEncode, "album_count", m_menuSnapshot.nAlbumCount);
    reader.GetElementAttribute(strEncode, "menu_count", m_menuSnapshot.nMenuCount);
    reader.GetElementAttribute(strEncode, "template", m_menuSnapshot.strTemplate);
    reader.GetElementAttribute(strEncode, "ef_file_time_low", m_menuSnapshot.dwFileTimeLow);
    reader.GetElementAttribute(strEncode, "ef_file_time_high", m_menuSnapshot.dwFileTimeHigh);
    reader.GetElementAttribute(strEncode, "ef_file_size", m_menuSnapshot.dwFileSize);
    reader.GetElementAttribute(strEncode, "ef_disc_format", m_menuSnapshot.nDiscFormat);
    reader.GetElementText(strEncode, m_menuSnapshot.strMenuFile);
    m_bMenuEncodeDirty = bEncodeDirty;
}

void CDVDProject::ReadProjectOptionsData(CXMLParse& reader)
{
    _DISKMENU_OPTIONS_DATA& menu = m_options.optDiskMenuData;
    _UDF_OPTIONS_DATA& udf = m_options.optUDFData;
    _TV_OPTIONS_DATA& tv = m_options.optTVData;
    _RECORDER_OPTIONS_DATA& recorder = m_options.optRecorderData;

    const std::string strOptions = kRoot + "/Options_Data";
    reader.GetElementAttribute(strOptions, "delete_template_file", menu.bDeleteTemplateFile);

    const std::string strMenu = strOptions + "/Options_DiskMenu_Data";
    reader.GetElementAttribute(strMenu, "gray_scale", menu.bGrayScale);
    reader.GetElementAttribute(strMenu, "visible_menu_title", menu.bVisibleMenuTitle);
    reader.GetElementAttribute(strMenu, "visible_album_title", menu.bVisibleAlbumTitle);
    reader.GetElementAttribute(strMenu, "visible_album_index", menu.bVisibleAlbumIndex);
    reader.GetElementAttribute(strMenu, "visible_album_thumbnail", menu.bVisibleAlbumThumbnail);
    reader.GetElementAttribute(strMenu, "visible_page_index", menu.bVisiblePageIndex);
    reader.GetElementAttribute(strMenu, "bFixedDuration", menu.bFixedDuration);
    reader.GetElementAttribute(strMenu, "dwDVDMenuDuration", menu.dwDVDMenuDuration);
    reader.GetElementAttribute(strMenu, "use_dvd_menu", menu.bUseDVDMenu);
    reader.GetElementAttribute(strMenu, "play_mode", menu.nPlayMode);
    reader.GetElementAttribute(strMenu, "play_slideshow_after_playing_menu", menu.bPlaySlideshowAfterPlayingMenu);

    const std::string strUdf = strOptions + "/Options_UDF_Data";
    reader.GetElementAttribute(strUdf, "joliet", udf.bJoliet);
    reader.GetElementAttribute(strUdf, "save_original_files", udf.bSaveOriginalFiles);
    reader.GetElementAttribute(strUdf, "save_extra_files", udf.bSaveExtraFiles);
    ReadNonEmpty(reader, strUdf, "copyright", udf.szCopyright, _UDF_OPTIONS_DATA::kMaxCopyright);
    ReadNonEmpty(reader, strUdf, "publisher", udf.szPublisher, _UDF_OPTIONS_DATA::kMaxPublisher);
    ReadNonEmpty(reader, strUdf, "volumelabel", udf.szVolumeLabel, _UDF_OPTIONS_DATA::kMaxVolumeLabel);

    const std::string strExtra = strUdf + "/OPT_ExtraFiles";
    int nFiles = 0;
    reader.GetElementAttribute(strExtra, "files", nFiles);
    reader.GetElementAttribute(strExtra, "folder", m_strExtraFilesFolder);
    m_extraFiles = ReadIdTexts(reader, strExtra + "/File_Name", nFiles);

    const std::string strTv = strOptions + "/Options_TV_Data";
    reader.GetElementAttribute(strTv, "pal", tv.bPAL);
    reader.GetElementAttribute(strTv, "correction", tv.nCorrection);
    reader.GetElementAttribute(strTv, "crop", tv.nCropPercent);
    reader.GetElementAttribute(strTv, "crop_enable", tv.bCropEnable);
    reader.GetElementAttribute(strTv, "antiflick", tv.bAntiFlicker);
    reader.GetElementAttribute(strTv, "photo_scale_mode", tv.nPhotoScaleMode);

    const std::string strRecorder = strOptions + "/Options_Recorder_Data";
    reader.GetElementAttribute(strRecorder, "enable_burn_proof", recorder.bEnableBurnProof);
    reader.GetElementAttribute(strRecorder, "output_burn_dvd", recorder.bOutputBurnDVD);
    reader.GetElementAttribute(strRecorder, "output_disc_image", recorder.bOutputDiscImage);
    reader.GetElementAttribute(strRecorder, "shutdown", recorder.bShutdown);
    ReadNonEmpty(reader, strRecorder, "iso_file_name", recorder.szISOFileName, _RECORDER_OPTIONS_DATA::kMaxISOFileName);
    reader.GetElementAttribute(strRecorder, "copies", recorder.nCopies);
    reader.GetElementAttribute(strRecorder, "driver_mode", recorder.nDriverMode);
    reader.GetElementAttribute(strRecorder, "cd_writing_mode", recorder.nCDWritingMode);
    reader.GetElementAttribute(strRecorder, "simulate_writing", recorder.nSimulateWriting);
    reader.GetElementAttribute(strRecorder, "speed", recorder.nSpeed);
}
