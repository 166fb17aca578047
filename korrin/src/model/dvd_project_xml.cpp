// The project file: the root, the temporary folder, the disc-menu section and the options section;
// the albums write and read their own elements.
#include "korrin/dvd_project.h"

#include "core/files.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/xml_node_write.h"
#include "encode_file_xml.h"
#include "model_log.h"
#include "stale_save_files.h"
#include "text_util.h"
#include "xml_fields.h"
#include "xml_ids.h"
#include "xml_text_element.h"
#include "xml/xml_parse.h"

#include <algorithm>
#include <filesystem>

namespace {

// Absolute location of the root element; every read path in this file is built on it.
const std::string kRoot = std::string("//") + CDVDProject::kRootName;

// Appends an id predicate, e.g. WithId("X", 3) gives X[@id="3"].
std::string WithId(const std::string& strPath, int nId)
{
    return strPath + "[@id=\"" + std::to_string(nId) + "\"]";
}

// The non-empty texts of the elements at `strPath`, in id order.
std::vector<std::string> ReadIdTexts(CXMLParse& reader, const std::string& strPath, CDVDProject& project)
{
    // The texts come back compacted: an empty element is dropped, so ids 0, 1 and 2 with an empty
    // 1 give two entries, which the next save writes as ids 0 and 1.
    std::vector<std::string> texts;
    for (const int i : ReadIdsNotingLosses(reader, strPath, &project)) {
        std::string strText;
        if (reader.GetElementText(WithId(strPath, i), strText) == 0 && !strText.empty())
            texts.push_back(std::move(strText));
    }
    return texts;
}

// The attributes of the "Encode_Info" element; its text is the menu file.
template <class Fields, class Snapshot>
void MenuSnapshotFields(Fields& f, Snapshot& snapshot)
{
    // The same list drives writing through CXmlFieldWriter and reading through CXmlFieldReader, so
    // a field added to any of these templates is saved and loaded under one attribute name.
    f("album_count", snapshot.nAlbumCount);
    f("menu_count", snapshot.nMenuCount);
    f("template", snapshot.strTemplate);
    EncodedFileFactsFields(f, snapshot);
}

template <class Fields, class Menu>
void DiskMenuFields(Fields& f, Menu& menu)
{
    f("gray_scale", menu.bGrayScale);
    f("visible_menu_title", menu.bVisibleMenuTitle);
    f("visible_album_title", menu.bVisibleAlbumTitle);
    f("visible_album_index", menu.bVisibleAlbumIndex);
    f("visible_album_thumbnail", menu.bVisibleAlbumThumbnail);
    f("visible_page_index", menu.bVisiblePageIndex);
    f("bFixedDuration", menu.bFixedDuration);
    f("dwDVDMenuDuration", menu.dwDVDMenuDuration);
    f("use_dvd_menu", menu.bUseDVDMenu);
    f("play_mode", menu.nPlayMode);
    f("play_slideshow_after_playing_menu", menu.bPlaySlideshowAfterPlayingMenu);
}

template <class Fields, class Udf>
void UdfFields(Fields& f, Udf& udf)
{
    f("joliet", udf.bJoliet);
    f("save_original_files", udf.bSaveOriginalFiles);
    f("save_extra_files", udf.bSaveExtraFiles);
    f.Text("copyright", udf.szCopyright, _UDF_OPTIONS_DATA::kMaxCopyright);
    f.Text("publisher", udf.szPublisher, _UDF_OPTIONS_DATA::kMaxPublisher);
    f.Text("volumelabel", udf.szVolumeLabel, _UDF_OPTIONS_DATA::kMaxVolumeLabel);
}

template <class Fields, class Tv>
void TvFields(Fields& f, Tv& tv)
{
    f("pal", tv.bPAL);
    f("correction", tv.nCorrection);
    f("crop", tv.nCropPercent);
    f("crop_enable", tv.bCropEnable);
    f("antiflick", tv.bAntiFlicker);
    f("photo_scale_mode", tv.nPhotoScaleMode);
}

template <class Fields, class Recorder>
void RecorderFields(Fields& f, Recorder& recorder)
{
    f("enable_burn_proof", recorder.bEnableBurnProof);
    f("output_burn_dvd", recorder.bOutputBurnDVD);
    f("output_disc_image", recorder.bOutputDiscImage);
    f("shutdown", recorder.bShutdown);
    f.Text("iso_file_name", recorder.szISOFileName, _RECORDER_OPTIONS_DATA::kMaxISOFileName);
    f("copies", recorder.nCopies);
    f("driver_mode", recorder.nDriverMode);
    f("cd_writing_mode", recorder.nCDWritingMode);
    f("simulate_writing", recorder.nSimulateWriting);
    f("speed", recorder.nSpeed);
}

// A leaf element whose attributes `writeFields` writes.
template <class WriteFields>
void WriteFieldsElement(CQRXXMLDocument& document, int nDepth, const char* szName, const WriteFields& writeFields)
{
    CQRXXMLNodeWrite element(document, nDepth, szName, true);
    CXmlFieldWriter writer(element);
    writeFields(writer);
    element.Flush();
}

} // namespace

int CDVDProject::SaveToFile(const std::string& strPath)
{
    // An empty path and a refused save both return 0 without writing; 1 means the file was
    // written.
    if (strPath.empty())
        return 0;
    if (IsSaveOverLossyOpen(strPath)) {
        LogModelError("Save project file " + strPath + " refused: it holds what could not be read when it was opened");
        return 0;
    }
    // Before writing: leftovers of killed saves may be what fills the disk.
    if (const std::error_code error = RemoveStaleSaveFiles(strPath))
        LogModelError("Remove old temporary files of " + strPath + " error: " + error.message());
    // Naming the temporary folder first lets the "Temp_File_Path" element carry the current name.
    NameTempFilePath();
    return SaveXMLProjectFile(strPath);
}

int CDVDProject::SaveXMLProjectFile(const std::string& strPath)
{
    CQRXXMLDocument document;
    document.FillXMLFileHeader();
    {
        // Folded into 0..2 in the member itself, so the object and the saved value agree
        // afterwards.
        m_nDiscFormat %= 3;
        CQRXXMLNodeWrite root(document, 0, kRootName, false);
        // The reader never looks at "version" or "album_count"; it goes by the album elements it
        // finds.
        root.AddAttrib("version", "7.00");
        root.AddAttrib("album_count", GetAlbumCount());
        root.AddAttrib("thumbnail_size", m_nThumbnailSize);
        root.AddAttrib("album_file_time_stamp", m_nAlbumFileTimeStamp);
        root.AddAttrib("disk_format", m_nDiscFormat);
        root.Flush();

        WriteTextElement(document, 1, "Temp_File_Path", m_strTempFilePath);
        SaveDVDMenuData(document);
        SaveProjectOptionsData(document);

        // The progress counters restart before the albums write, against the total image count.
        g_m_readwrite_currentphotos = 0;
        g_m_readwrite_totalphotos = GetTotalImages();
        // Albums are written after the menu and options sections with their index as id, so ids
        // run 0..n-1 whatever they were when read.
        for (int i = 0; i < GetAlbumCount(); ++i)
            m_albums[i]->SaveXMLFile(document, 1, i);
    }

    // The inner block has ended here, so every node writer above has been destroyed before the
    // document goes to disk.
    const std::error_code error = document.WriteHandleFile(strPath);
    if (error)
        LogModelError("Write project file " + strPath + " error: " + error.message());
    // Success clears the project's dirty flag; failure sets it.
    m_bDirty = error ? 1 : 0;
    if (error) {
        // The albums cleared their own flags while writing; the project must still count as unsaved.
        for (CDVDAlbumBase* pAlbum : m_albums)
            pAlbum->Put_bPureDirty(1);
    }
    // The final progress call is made whether or not the write failed.
    if (g_m_readwrite_callback)
        g_m_readwrite_callback(g_m_readwrite_callback_userdata, 1.0f);
    return error ? 0 : 1;
}

void CDVDProject::SaveDVDMenuData(CQRXXMLDocument& document) const
{
    CQRXXMLNodeWrite menu(document, 1, "DVD_Menu", false);
    // These counts are not read back: reading takes whatever "Background_Music" and
    // "Background_Image" ids exist.
    menu.AddAttrib("bk_music_count", static_cast<int>(m_menuMusic.size()));
    menu.AddAttrib("bk_image_count", static_cast<int>(m_menuImages.size()));
    menu.AddAttrib("encode_dirty", m_bMenuEncodeDirty);
    menu.Flush();

    WriteTextElement(document, 2, "Menu_Template", m_strMenuTemplate);
    {
        // The attributes are flushed before the title text is set, then the element is flushed
        // again with its value.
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
    // Without a menu file the element is written with neither attributes nor text.
    if (!m_menuSnapshot.strMenuFile.empty()) {
        CXmlFieldWriter writer(encode);
        MenuSnapshotFields(writer, m_menuSnapshot);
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
    WriteFieldsElement(document, 2, "Options_DiskMenu_Data", [&](CXmlFieldWriter& f) { DiskMenuFields(f, menu); });
    {
        // Written by hand rather than through WriteFieldsElement because "OPT_ExtraFiles" and its
        // "File_Name" children nest inside it at depths 3 and 4; the reader looks for them under
        // the same path.
        CQRXXMLNodeWrite element(document, 2, "Options_UDF_Data", false);
        CXmlFieldWriter writer(element);
        UdfFields(writer, udf);
        element.Flush();
        CQRXXMLNodeWrite extra(document, 3, "OPT_ExtraFiles", false);
        // The "files" count is not read back; the names are found by their ids.
        extra.AddAttrib("files", static_cast<int>(m_extraFiles.size()));
        extra.AddAttrib("folder", m_strExtraFilesFolder);
        extra.Flush();
        for (size_t i = 0; i < m_extraFiles.size(); ++i)
            WriteIdElement(document, 4, "File_Name", static_cast<int>(i), m_extraFiles[i]);
    }
    WriteFieldsElement(document, 2, "Options_TV_Data", [&](CXmlFieldWriter& f) { TvFields(f, tv); });
    WriteFieldsElement(document, 2, "Options_Recorder_Data", [&](CXmlFieldWriter& f) { RecorderFields(f, recorder); });
}

int CDVDProject::OpenFromFile(const std::string& strPath, std::vector<std::string>& missing, bool bRemove)
{
    // Init runs before any check, so even an empty path leaves the project reset and returns 0.
    Init();
    m_strLastOpenError.clear();
    if (strPath.empty())
        return 0;
    // Kept absolute: a later change of the working folder must not point the check elsewhere.
    std::error_code error;
    // If the path cannot be made absolute it is stored as given.
    const std::filesystem::path opened = std::filesystem::absolute(strPath, error);
    m_strOpenedPath = error ? strPath : opened.string();
    return OpenXMLProjectFile(strPath, missing, bRemove);
}

int CDVDProject::OpenXMLProjectFile(const std::string& strPath, std::vector<std::string>& missing, bool bRemove)
{
    CXMLParse reader;
    // A parse failure does not end the open: every read below then finds nothing, and the function
    // still returns 1.
    reader.InitXMLParse(strPath);
    // An unreadable file opens as the empty project, but the caller must be able to warn before the
    // user saves over it.
    if (!reader.IsDocumentParsed()) {
        m_strLastOpenError = reader.GetParseError();
        NoteLostOnRead(m_strLastOpenError);
        LogModelError("Open project file error: " + m_strLastOpenError);
    }

    g_m_readwrite_currentphotos = 0;
    g_m_readwrite_totalphotos = 0;
    if (g_m_readwrite_callback)
        g_m_readwrite_callback(g_m_readwrite_callback_userdata, 0.0f);

    int nDiscFormat = 0;
    reader.GetElementAttribute(kRoot, "thumbnail_size", m_nThumbnailSize);
    reader.GetElementAttribute(kRoot, "album_file_time_stamp", m_nAlbumFileTimeStamp);
    reader.GetElementAttribute(kRoot, "disk_format", nDiscFormat);
    // The format is folded into 0..2 and also sets the process-wide output type, e.g. a stored 4
    // becomes 1; a negative remainder is replaced by 0 and leaves the output type as it was.
    m_nDiscFormat = nDiscFormat % 3;
    if (m_nDiscFormat >= 0)
        SetEmOutputType(m_nDiscFormat);
    else
        m_nDiscFormat = 0;

    reader.GetElementText(kRoot + "/Temp_File_Path", m_strTempFilePath);
    // A stored temporary folder that is not one of our own base's "Temp" folders is left for a new one.
    // It is settled before the albums are read: a video album writes its thumbnail file there on the way.
    bool bForeignTemp = false;
    if (!m_strTempFilePath.empty()) {
        // With the base "D:/cache", a stored "D:/cache/Temp/p1/" loses its trailing separator, its
        // parent "D:/cache/Temp" matches without regard to case and the folder is kept;
        // "E:/old/Temp/p1" is cleared and NameTempFilePath picks a new one.
        const std::filesystem::path stored = WithoutTrailingSeparator(m_strTempFilePath);
        const std::string strOwnBase =
            WithoutTrailingSeparator(m_strTempFilePathBase.empty() ? GetTempBaseFolder().string()
                                                                   : m_strTempFilePathBase) +
            "/Temp";
        bForeignTemp = !EqualNoCase(stored.parent_path().string(), strOwnBase);
        if (bForeignTemp)
            m_strTempFilePath.clear();
    }
    NameTempFilePath();
    ReadDVDMenuData(reader);
    // Saved here and put back at the end, so the flag after opening is the one the file's
    // "encode_dirty" gave, whatever the later steps change.
    const int bMenuEncodeDirty = m_bMenuEncodeDirty;
    ReadProjectOptionsData(reader);

    // Every album element the file holds, whatever "album_count" says; one that cannot be read is
    // named, not skipped in silence.
    struct AlbumElement {
        int nId;
        bool bImages;
    };
    std::vector<AlbumElement> albums;
    const std::string strAlbums = kRoot + "/Album_Data";
    // A first pass only collects the readable album elements and sums their items, so the progress
    // total is known before any album is read.
    for (const int i : ReadIdsNotingLosses(reader, strAlbums, this)) {
        std::string strType;
        reader.GetElementAttribute(WithId(strAlbums, i), "type", strType);
        // Type names compare without case, so "StillImage" and "MOVIE" are both accepted.
        const bool bImages = EqualNoCase(strType, "stillimage");
        if (!bImages && !EqualNoCase(strType, "movie")) {
            NoteLostOnRead(WithId(strAlbums, i) + ": an album of the unknown type \"" + strType + "\"");
            continue;
        }
        // The progress counts the photos and clips the file holds, not what its counts claim.
        const long nItems =
            reader.GetElementCount(WithId(strAlbums, i) + (bImages ? "/Image_Data" : "/Video_Staff_Data"));
        // A negative element count adds nothing to the total.
        g_m_readwrite_totalphotos += std::max(nItems, 0L);
        albums.push_back({i, bImages});
    }
    for (const AlbumElement& element : albums) {
        // Checked before each album; once it reports a stop, no further album is allocated.
        if (IsOpenStopped())
            break;
        // The album is allocated by the project and added to it after reading, in the file's id
        // order.
        CDVDAlbumBase* pAlbum = element.bImages ? static_cast<CDVDAlbumBase*>(AllocImageAlbum()) : AllocMovieAlbum();
        pAlbum->ReadDataFromXMLFile(reader, element.nId);
        m_albums.Add(pAlbum);
    }
    // An album read in part counts as lost too: the file still holds all of it.
    if (m_bLastOpenStopped)
        NoteLostOnRead("the rest of the file: the reading was stopped");
    if (g_m_readwrite_callback)
        g_m_readwrite_callback(g_m_readwrite_callback_userdata, 1.0f);

    // The albums' encoded files lay in the folder that was not used.
    if (bForeignTemp)
        ResetAlbumEncodeFiles();

    // Linked files the check finds missing come first in `missing`, then the items dropped while
    // reading, which are cleared so the next open starts empty.
    VerifyFileLinkValid(missing, bRemove);
    missing.insert(missing.end(), m_droppedOnRead.begin(), m_droppedOnRead.end());
    m_droppedOnRead.clear();
    for (const std::string& strLost : m_lastOpenLosses)
        LogModelError("Open project file " + strPath + ": left out " + strLost);
    // Opening leaves the project not dirty even after losses; the refusal check in SaveToFile is
    // what guards such a file.
    m_bDirty = 0;
    m_bMenuEncodeDirty = bMenuEncodeDirty;
    UpdateExtraFilesSize();
    return 1;
}

void CDVDProject::ReadDVDMenuData(CXMLParse& reader)
{
    const std::string strMenu = kRoot + "/DVD_Menu";
    // Starts at 1 so that, if the reader does not fill it, the menu counts as needing a new
    // encode.
    int bEncodeDirty = 1;
    reader.GetElementAttribute(strMenu, "encode_dirty", bEncodeDirty);

    std::string strTemplate;
    reader.GetElementText(strMenu + "/Menu_Template", strTemplate);
    if (!strTemplate.empty()) {
        m_strMenuTemplate = strTemplate;
        // A template missing from the executable's "template" folder is only logged; the stored
        // name is kept.
        if (!GetFileStatus(::GetExeFilePath() / "template" / strTemplate))
            LogModelError("DVD Menu Template " + strTemplate +
                          " can not found from base path, Maybe use external template.");
    } else {
        // A file without a template takes the process-wide default, "19basic.xml" unless it was
        // changed.
        m_strMenuTemplate = GetDefaultDVDMenuTemplate();
    }

    const std::string strTitle = strMenu + "/Menu_Title";
    ReadOrbelleFont(reader, strTitle, m_titleFont);
    std::string strText;
    reader.GetElementText(strTitle, strText);
    // An empty or absent title becomes kDefaultTitle.
    m_strTitle = strText.empty() ? kDefaultTitle : strText;

    m_menuMusic = ReadIdTexts(reader, strMenu + "/Background_Music", *this);
    m_menuImages = ReadIdTexts(reader, strMenu + "/Background_Image", *this);

    const std::string strEncode = strMenu + "/Encode_Info";
    CXmlFieldReader fields(reader, strEncode);
    MenuSnapshotFields(fields, m_menuSnapshot);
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
    // Each path here mirrors the element nesting SaveProjectOptionsData writes; renaming one side
    // without the other leaves the values unread.
    reader.GetElementAttribute(strOptions, "delete_template_file", menu.bDeleteTemplateFile);

    const std::string strMenu = strOptions + "/Options_DiskMenu_Data";
    CXmlFieldReader menuFields(reader, strMenu);
    DiskMenuFields(menuFields, menu);

    const std::string strUdf = strOptions + "/Options_UDF_Data";
    CXmlFieldReader udfFields(reader, strUdf);
    UdfFields(udfFields, udf);

    const std::string strExtra = strUdf + "/OPT_ExtraFiles";
    reader.GetElementAttribute(strExtra, "folder", m_strExtraFilesFolder);
    m_extraFiles = ReadIdTexts(reader, strExtra + "/File_Name", *this);

    CXmlFieldReader tvFields(reader, strOptions + "/Options_TV_Data");
    TvFields(tvFields, tv);
    CXmlFieldReader recorderFields(reader, strOptions + "/Options_Recorder_Data");
    RecorderFields(recorderFields, recorder);
}
