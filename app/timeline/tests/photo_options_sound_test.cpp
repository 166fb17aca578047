// The sound annotation of Photo Options: recorded through the sound recorder (SDL's disk driver stands in
// for the capture device) and trimmed in the trim dialog.
#include "timeline_fixture.h"

#include "timeline/photo_options_dlg.h"
#include "audiotools/record_sound_dlg.h"
#include "audiotools/trim_audio_dlg.h"

#include "core/wave_file_writer.h"
#include "korrin/dvd_project.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/message_box.h"

#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

class PhotoSoundTest : public TimelineTest {
protected:
    void SetUp() override
    {
        // The recorder's default folder is under the registered project's temporary base folder.
        m_project.Put_strTempFilePathBase((m_folder / "temp").string());
        CDVDProject::SetGlobalDVDProject(&m_project);
        std::vector<uint8_t> raw(44100 * 4);
        for (size_t i = 0; i < raw.size(); ++i)
            raw[i] = static_cast<uint8_t>(i * 7 + i / 211);
        testsupport::WriteBytes(m_folder / "in.raw", raw);
        ui::SetMessageBoxHandler([this](QWidget*, const ui::BoxRequest& box) { m_boxes.push_back(box.text); });
        MakeAlbum({{2, 5}});
    }
    void TearDown() override { ui::SetMessageBoxHandler({}); }

    // Runs `use` on the modal dialog of that class once the event loop has shown it.
    template <class Dialog>
    static void WhenShown(std::function<void(Dialog&)> use)
    {
        QTimer::singleShot(0, [use] {
            auto* pDialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pDialog, nullptr);
            use(*pDialog);
        });
    }

    // A WAV file of silence, `nSeconds` long, as the recorder writes them.
    std::string SilentWave(const char* pszName, int nSeconds)
    {
        const std::string strPath = (m_folder / pszName).string();
        CWaveFileWriter writer;
        EXPECT_FALSE(writer.Open(strPath, 44100, 2, 16));
        const std::vector<uint8_t> second(44100 * 4);
        for (int i = 0; i < nSeconds; ++i)
            EXPECT_FALSE(writer.Write(second.data(), second.size()));
        EXPECT_FALSE(writer.Close());
        return strPath;
    }

    testsupport::ScratchFolder m_folder;
    const std::string m_in = (m_folder / "in.raw").string();
    testsupport::ScopedEnv m_config{"LUMIVANE_CONFIG_DIR", (m_folder / "config").c_str()};
    testsupport::ScopedEnv m_driver{"SDL_AUDIODRIVER", "disk"};
    testsupport::ScopedEnv m_input{"SDL_DISKAUDIOFILEIN", m_in.c_str()};
    testsupport::ScopedEnv m_output{"SDL_DISKAUDIOFILE", "/dev/null"};
    testsupport::ScopedEnv m_noServer{"PULSE_SERVER", "unix:/nonexistent/lumivane-test"};
    std::vector<std::string> m_boxes;
};

// Record opens the recorder; what it recorded becomes the annotation that OK stores. A recording that
// holds nothing after its header, or none at all, leaves the annotation the photo had.
TEST_F(PhotoSoundTest, RecordTakesOnlyARecordingThatHoldsSound)
{
    Photo(0)->SetAnnotation((m_folder / "old.wav").string(), 5000);
    CPhotoOptionsDlg dialog(Photo(0), nullptr);
    const QString old = dialog.m_pAnnotationPath->text();
    const std::string strHeaderOnly = SilentWave("empty.wav", 0);
    ASSERT_EQ(testsupport::ReadBytes(strHeaderOnly).size(), CWaveFileWriter::kHeaderSize);
    for (const std::string& strRecorded : {strHeaderOnly, std::string(), (m_folder / "missing.wav").string()}) {
        EXPECT_FALSE(dialog.TakeRecordedFile(strRecorded)) << strRecorded;
        EXPECT_EQ(dialog.m_pAnnotationPath->text(), old);
        EXPECT_EQ(dialog.m_pAnnotationLength->text(), "0:00:05");
    }

    const std::string strVoice = (m_folder / "voice.wav").string();
    WhenShown<CRecordSoundDlg>([&](CRecordSoundDlg& recorder) {
        recorder.m_pOutputName->setText(QString::fromStdString(strVoice));
        recorder.OnStartRecording();
        QThread::msleep(200);
        recorder.OnStopRecording();
        recorder.accept();
    });
    dialog.OnRecord();
    ASSERT_GT(testsupport::ReadBytes(strVoice).size(), CWaveFileWriter::kHeaderSize);
    EXPECT_EQ(dialog.m_pAnnotationPath->text().toStdString(), strVoice);
    dialog.accept();
    ASSERT_NE(Photo(0)->Get_pAnnotation(), nullptr);
    EXPECT_EQ(Photo(0)->Get_pAnnotation()->strPath, strVoice);

    // Closing the recorder without recording keeps what the dialog shows.
    CPhotoOptionsDlg again(Photo(0), nullptr);
    WhenShown<CRecordSoundDlg>([](CRecordSoundDlg& recorder) { recorder.reject(); });
    again.OnRecord();
    EXPECT_EQ(again.m_pAnnotationPath->text().toStdString(), strVoice);
}

// Trim works on a copy of the annotation: Cancel keeps it, OK takes the marks; an annotation of no
// measurable length cannot be trimmed.
TEST_F(PhotoSoundTest, TrimTakesTheMarksOnOkOnly)
{
    CPhotoOptionsDlg dialog(Photo(0), nullptr);
    dialog.SetAnnotationFile(SilentWave("song.wav", 3));
    ASSERT_EQ(dialog.m_pAnnotationLength->text(), "0:00:03");

    WhenShown<CTrimAudioDlg>([](CTrimAudioDlg& trim) {
        trim.OnTrimButton(CTrimAudioDlg::kSetEnd); // at the start: nothing left
        trim.reject();
    });
    dialog.OnTrim();
    EXPECT_EQ(dialog.WorkingAnnotation()->dwEnd, 3000u);
    EXPECT_EQ(dialog.m_pAnnotationLength->text(), "0:00:03");

    WhenShown<CTrimAudioDlg>([](CTrimAudioDlg& trim) {
        trim.OnTrimButton(CTrimAudioDlg::kSetEnd);
        trim.accept();
    });
    dialog.OnTrim();
    EXPECT_EQ(dialog.WorkingAnnotation()->dwEnd, 0u);
    EXPECT_EQ(dialog.m_pAnnotationLength->text(), "0:00:00");
    EXPECT_TRUE(m_boxes.empty());

    Photo(0)->SetAnnotation((m_folder / "unmeasured.wav").string(), 0);
    CPhotoOptionsDlg unmeasured(Photo(0), nullptr);
    unmeasured.OnTrim();
    EXPECT_EQ(m_boxes, std::vector<std::string>{LoadLangString(IDS_TIMELINE_ANNOTATION_TOO_SHORT)});
}

} // namespace
