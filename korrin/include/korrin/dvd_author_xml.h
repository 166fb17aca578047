// The control file from which dvdauthor builds a project's DVD-Video folder: one title per album, a
// titleset menu of numbered pages with one button per album, the menu navigation in DVD registers
// (g1 the page, g2 the button to highlight, g3 the plays of the page), chapter points for photo albums
// and the play order after each title.
#pragma once

#include <string>

class CDVDProject;

class CDVDAuthorXML {
public:
    CDVDAuthorXML() = default;
    virtual ~CDVDAuthorXML() = default;

    void Put_pDVDProject(CDVDProject* pProject) { m_pDVDProject = pProject; }
    // Album buttons per menu page; 0 counts as 1.
    void Put_nMenuAlbumButtonCount(int nCount) { m_nMenuAlbumButtonCount = nCount == 0 ? 1 : nCount; }
    void Set_nMenuPagePlayCount(int nCount) { m_nMenuPagePlayCount = nCount; }
    // The menu video used where no menu page exists ("backup-pal.mpg" or "backup-ntsc.mpg" in the
    // program folder once a file was written).
    std::string Get_strBackupMPEGFile() const { return m_strBackupMPEGFile; }
    // Chooses the fallback menu video instead (a program whose data lie elsewhere, as in tests).
    void Put_strBackupMPEGFile(const std::string& strPath) { m_strBackupMPEGFile = strPath; }

    // Writes the control file, replacing an older one. The second argument is not read (callers pass
    // the play mode; the project's options decide the layout). 1 when the file was written; 0 without
    // a project, for a project without albums (dvdauthor would refuse it) or when it cannot be written.
    int WriteDVDAuthorXMLFile(const std::string& strPath, int nUnused);

private:
    CDVDProject* m_pDVDProject = nullptr;
    int m_nMenuAlbumButtonCount = 4;
    int m_nMenuPagePlayCount = 1;
    std::string m_strBackupMPEGFile;
};
