// A project of the tests' own with settings and temporary files in a scratch folder, an album editor
// over it whose questions the test answers, and small photo and music files to add.
#pragma once

#include "organizer/album_editor_dlg.h"
#include "organizer/album_photo_dlg.h"
#include "organizer/album_prop_sheet.h"
#include "organizer/organizer_ids.h"

#include "shellcore/photo_cache.h"
#include "shellcore/shell_globals.h"
#include "testsupport/pictures.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "ui/album_list_box.h"
#include "ui/message_box.h"

#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"

#include <QMenu>
#include <QTreeWidget>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Answers the editor's questions from queues the test fills; an unexpected question fails the test.
class ScriptedPrompts : public CAlbumEditorPrompts {
public:
    // Each deque is consumed from the front, one entry per question; the vectors and the counter
    // are logs that the prompts append to.
    struct Answers {
        std::deque<std::string> names; // album names; "\x18" cancels
        std::deque<bool> deletes;
        // Each pair is the yes/no answer and the include-subfolders value written to bInclude.
        std::deque<std::pair<bool, int>> addDirectory;
        std::vector<std::string> questions; // add-directory texts asked
        std::deque<std::vector<std::string>> files;
        int nFullScreenTips = 0;
        std::deque<std::vector<std::string>> batchFolders; // an empty list cancels
        std::vector<std::string> fileFolders;              // where each file dialog started
        std::deque<std::optional<COLORREF>> colours;       // none cancels
    };
    explicit ScriptedPrompts(Answers& answers) : m_answers(answers) {}

    // An empty queue fails the test and returns false; the cancel answer also returns false and
    // leaves strName untouched.
    bool AskAlbumName(QWidget*, std::string& strName) override
    {
        if (m_answers.names.empty()) {
            ADD_FAILURE() << "an album name was asked";
            return false;
        }
        const std::string answer = m_answers.names.front();
        m_answers.names.pop_front();
        if (answer == "\x18")
            return false;
        strName = answer;
        return true;
    }
    bool ConfirmDeleteAlbum(QWidget*) override
    {
        if (m_answers.deletes.empty()) {
            ADD_FAILURE() << "the delete question was asked";
            return false;
        }
        const bool bYes = m_answers.deletes.front();
        m_answers.deletes.pop_front();
        return bYes;
    }
    // Logs every question, answered or not; an empty queue answers no without failing, and
    // bInclude is then left unchanged.
    bool AskAddDirectory(QWidget*, const std::string& strQuestion, int& bInclude) override
    {
        m_answers.questions.push_back(strQuestion);
        if (m_answers.addDirectory.empty())
            return false;
        const auto [bYes, bSub] = m_answers.addDirectory.front();
        m_answers.addDirectory.pop_front();
        bInclude = bSub;
        return bYes;
    }
    // Logs the start folder before anything else; an empty queue returns no files without failing.
    std::vector<std::string> ChooseFiles(QWidget*, const std::string&, const std::string& strFolder, bool) override
    {
        m_answers.fileFolders.push_back(strFolder);
        if (m_answers.files.empty())
            return {};
        std::vector<std::string> chosen = m_answers.files.front();
        m_answers.files.pop_front();
        return chosen;
    }
    void ShowFullScreenTip(QWidget*) override { ++m_answers.nFullScreenTips; }
    // An empty optional cancels and leaves clr as it was; a value is written and accepted.
    bool ChooseColour(QWidget*, COLORREF& clr) override
    {
        if (m_answers.colours.empty()) {
            ADD_FAILURE() << "the colour dialog was opened";
            return false;
        }
        const std::optional<COLORREF> answer = m_answers.colours.front();
        m_answers.colours.pop_front();
        if (answer)
            clr = *answer;
        return answer.has_value();
    }
    // The list is copied into folders even when empty, and an empty list returns false.
    bool ChooseBatchFolders(QWidget*, std::vector<std::string>& folders) override
    {
        if (m_answers.batchFolders.empty()) {
            ADD_FAILURE() << "the batch collect dialog was opened";
            return false;
        }
        folders = m_answers.batchFolders.front();
        m_answers.batchFolders.pop_front();
        return !folders.empty();
    }

private:
    // Refers to the fixture's m_answers, which is declared before m_editor, so it outlives the
    // editor that owns these prompts.
    Answers& m_answers;
};

class OrganizerTest : public testing::Test {
protected:
    // Makes the fixture's project the global one before the editor is built, keeps the project's
    // temporary files under the scratch folder, and routes every message box text into m_boxes.
    OrganizerTest()
    {
        CDVDProject::SetGlobalDVDProject(&m_project);
        m_project.Put_strTempFilePathBase((m_scratch / "temp").string());
        ui::SetMessageBoxHandler([this](QWidget*, const ui::BoxRequest& box) { m_boxes.push_back(box.text); });
        m_editor = std::make_unique<CAlbumEditorDlg>();
        m_editor->SetPrompts(std::make_unique<ScriptedPrompts>(m_answers));
        m_editor->resize(1000, 600);
    }
    ~OrganizerTest() override
    {
        // The process-wide photo cache copies added photos on its own thread through the global
        // project, which goes with this fixture: its worker must be done first.
        GetPhotoCache().StopThread();
        // The editor goes before the message box handler and the global project are cleared, so
        // anything it does while being destroyed still sees both.
        m_editor.reset();
        ui::SetMessageBoxHandler({});
        CDVDProject::SetGlobalDVDProject(nullptr);
    }

    // A small JPEG photo of the given size in a folder of the scratch folder.
    std::string Photo(const std::string& strFolder, const std::string& strName, int nWidth = 64, int nHeight = 48)
    {
        // Creates the folder as needed; the picture is one solid colour, 64 by 48 unless given.
        const std::filesystem::path folder = m_scratch / strFolder;
        std::filesystem::create_directories(folder);
        const std::string strPath = (folder / strName).string();
        testsupport::SolidPicture(nWidth, nHeight, {200, 100, 50}).Save(strPath.c_str(), CXIMAGE_FORMAT_JPG);
        return strPath;
    }
    // A file of the size, its contents of no use to anyone.
    std::string FileOfSize(const std::string& strName, size_t nBytes)
    {
        const std::string strPath = (m_scratch / strName).string();
        // Writes nBytes zero bytes.
        std::ofstream(strPath, std::ios::binary) << std::string(nBytes, '\0');
        return strPath;
    }

    // Names as the editor's album list shows them, which tests compare with ProjectNames, the
    // names held in the project itself.
    std::vector<std::string> ListNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_editor->GetAlbumList()->count(); ++i)
            names.push_back(m_editor->GetAlbumList()->GetAlbum(i)->Get_strAlbumName());
        return names;
    }
    std::vector<std::string> ProjectNames() const
    {
        std::vector<std::string> names;
        const CDVDAlbumArray& albums = m_project.GetDVDAlbumArray();
        for (int i = 0; i < albums.GetCount(); ++i)
            names.push_back(albums.GetAt(i)->Get_strAlbumName());
        return names;
    }
    // Albums named A, B, C, ... appended in order.
    void MakeAlbums(const std::string& strNames)
    {
        // Each character becomes a one-letter album name, so "ABC" gives three albums; the active
        // index is reset to -1 before each create.
        for (const char c : strNames) {
            m_editor->SetActiveAlbumIndex(-1);
            m_editor->CreatePhotoAlbum(std::string(1, c));
        }
    }
    void OnNewProjectWithAlbums(const std::string& strNames)
    {
        m_editor->OnNewProject();
        MakeAlbums(strNames);
    }
    // The album list's popup as the organize page loads it: its commands in order.
    static void FillAlbumPopup(QMenu& menu)
    {
        // Each action's text and data are its command number, so a test can find an action by the
        // command it carries.
        for (const unsigned nCommand :
             {kCmdNewAlbumAtEnd, kCmdDeleteAlbum, kCmdAlbumProperties, kCmdBatchCollect, kCmdShowAlbumFullScreen})
            menu.addAction(QString::number(nCommand))->setData(nCommand);
    }
    CAlbumPhotoDlg* PhotoPage() const { return m_editor->GetPhotoSheet()->GetPhotoPage(); }
    QTreeWidget* PhotoList() const { return PhotoPage()->GetPhotoList(); }
    // The text in one column for every row of the photo list, top to bottom.
    std::vector<std::string> Column(int nColumn) const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < PhotoList()->topLevelItemCount(); ++i)
            texts.push_back(PhotoList()->topLevelItem(i)->text(nColumn).toStdString());
        return texts;
    }
    // Clears the selection first, so only the rows given end up selected.
    void SelectRows(const std::vector<int>& rows)
    {
        PhotoList()->clearSelection();
        for (const int nRow : rows)
            PhotoList()->topLevelItem(nRow)->setSelected(true);
    }

    // Declared first because the two ScopedEnv initializers below build their paths from it.
    testsupport::ScratchFolder m_scratch;
    testsupport::ScopedEnv m_config{"LUMIVANE_CONFIG_DIR", (m_scratch / "config").c_str()};
    testsupport::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_scratch / "cache").c_str()};
    // Built after the environment variables are set, and before m_answers and m_editor.
    CDVDProject m_project;
    // Declared before m_editor so the prompts' reference to it stays valid for the editor's whole
    // life.
    ScriptedPrompts::Answers m_answers;
    std::vector<std::string> m_boxes;
    std::unique_ptr<CAlbumEditorDlg> m_editor;
};
