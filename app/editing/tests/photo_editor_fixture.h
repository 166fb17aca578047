// A project with one photo album of three small photos, settings in a scratch folder, the flat test
// skin, and the photo editor opened on the first photo.
#pragma once

#include "editing/photo_config_dlg.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "ui/main_skin.h"
#include "ui/minor_skin.h"

#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <memory>

class PhotoEditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A dialog on the first photo, laid out and shown.
    std::unique_ptr<CPhotoConfigDlg> OpenEditor(int bStartOnFirstPage);
    CDVDImage* Photo(int nIndex) const { return m_pAlbum->GetDVDImageArray()[nIndex]; }

    testsupport::ScratchFolder m_folder;
    testsupport::ScopedEnv m_config{"LUMIVANE_CONFIG_DIR", m_folder.Path().c_str()};
    CMinorSkin m_minorSkin;
    CMainSkin m_mainSkin;
    CDVDProject m_project;
    CDVDAlbumImage* m_pAlbum = nullptr;
};
