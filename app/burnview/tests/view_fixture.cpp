/*
 * Resets one shared project and the recorder settings before each burn-view test. TestProject
 * registers its static project globally on every call, and ViewTest's constructor empties it and
 * points its temporary files into the scratch folder.
 */
#include "view_fixture.h"

#include "korrin/dvd_image.h"

CDVDProject& TestProject()
{
    static CDVDProject project;
    CDVDProject::SetGlobalDVDProject(&project);
    return project;
}

ViewTest::ViewTest()
{
    m_project.SetProjectOptionsData({});
    // Albums are deleted from the front until none remain.
    while (m_project.GetAlbumCount() > 0)
        m_project.DeleteAlbum(m_project.GetDVDAlbumArray()[0]);
    m_project.GetExtraFilesArray().clear();
    m_project.SetExtraFilesFolder({});
    m_project.Put_strTempFilePathBase(m_scratch.Path().string());
    m_project.ClearAllDirty();
    CDVDProject::SetEmOutputType(0);
    m_project.SetOutputDiscFormat(0);
    GetAppSettings().m_recorder = CRecorderSettings();
    GetAppSettings().m_avOutputProfile.m_strOutputFolder.clear();
}

ViewTest::~ViewTest()
{
    // This body runs before the members are destroyed, so pending messages still reach the
    // recording window.
    PumpMessages();
}

CDVDAlbumImage* ViewTest::AddAlbum()
{
    CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
    m_project.AddAlbum(pAlbum);
    pAlbum->AddDVDImage(new CDVDImage(pAlbum));
    pAlbum->Put_bEncodeDirty(0);
    return pAlbum;
}

bool ViewTest::AllAlbumsMarked(CDVDProject& project)
{
    const CDVDAlbumArray& albums = project.GetDVDAlbumArray();
    for (int i = 0; i < albums.GetCount(); ++i)
        if (!albums[i]->Get_bEncodeDirty())
            return false;
    // A project with no albums gives false, so an empty project never passes.
    return albums.GetCount() > 0;
}
