/*
 * Each test gets the flat skin, loaded twice, and a new project registered as the global one. The
 * project holds one album of three 160 by 120 solid-colour photos written into the scratch folder.
 * OpenEditor shows the dialog on the first photo and processes events, so that its layout is done
 * before any test uses it.
 */
#include "photo_editor_fixture.h"

#include "windowtests/flat_skin_program.h"

#include <QApplication>

void PhotoEditorTest::SetUp()
{
    m_minorSkin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
    m_mainSkin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
    m_project.NewProject();
    CDVDProject::SetGlobalDVDProject(&m_project);
    m_pAlbum = m_project.AllocImageAlbum();
    m_project.AddAlbum(m_pAlbum);
    const COLORREF colours[] = {0x2040C0, 0x40C020, 0xC02040};
    for (int i = 0; i < 3; ++i) {
        const std::string path = (m_folder / ("photo" + std::to_string(i) + ".jpg")).string();
        ASSERT_TRUE(CDVDImage::CreateBlankImage(path, colours[i], 160, 120));
        auto* pPhoto = new CDVDImage(m_pAlbum);
        pPhoto->Put_strPathName(path);
        m_pAlbum->AddDVDImage(pPhoto);
    }
}

void PhotoEditorTest::TearDown()
{
    // The global pointer is cleared before m_project is destroyed along with the fixture.
    CDVDProject::SetGlobalDVDProject(nullptr);
}

std::unique_ptr<CPhotoConfigDlg> PhotoEditorTest::OpenEditor(int bStartOnFirstPage)
{
    auto dlg = std::make_unique<CPhotoConfigDlg>(bStartOnFirstPage, m_pAlbum);
    dlg->SetCurrentImage(Photo(0));
    dlg->OnInitDialog();
    dlg->resize(1000, 760);
    dlg->show();
    QApplication::processEvents();
    return dlg;
}
