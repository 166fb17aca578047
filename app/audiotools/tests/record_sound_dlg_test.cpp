#include "audiotools/record_names.h"
#include "audiotools/record_sound_dlg.h"

#include "shelldialogs/question_box.h"
#include "ui/message_box.h"

#include "core/wave_file_writer.h"
#include "korrin/dvd_project.h"

#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A project whose temporary base folder is the test's own (the registered project cannot be unset, so
// each test registers one), settings of its own, the disk driver capturing from in.raw.
class RecordSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_project.Put_strTempFilePathBase((m_folder / "temp").string());
        CDVDProject::SetGlobalDVDProject(&m_project);
        m_raw.resize(44100 * 4 * 2);
        for (size_t i = 0; i < m_raw.size(); ++i)
            m_raw[i] = static_cast<uint8_t>(i * 29 + i / 317);
        testsupport::WriteBytes(m_folder / "in.raw", m_raw);
        SetQuestionHandler([this](QWidget*, const ui::BoxRequest& box) {
            m_questions.push_back(box.text);
            return m_nAnswer;
        });
        ui::SetMessageBoxHandler([this](QWidget*, const ui::BoxRequest& box) { m_boxes.push_back(box.text); });
    }
    void TearDown() override
    {
        SetQuestionHandler({});
        ui::SetMessageBoxHandler({});
    }

    // Empty files taking the first record numbers of the default folder.
    void TakeNumbers(int nCount)
    {
        std::filesystem::create_directories(m_folder / "temp" / "Audio");
        for (int n = 1; n <= nCount; ++n)
            testsupport::WriteBytes(m_folder / "temp" / "Audio" / ("record_0000" + std::to_string(n) + ".wav"), {});
    }

    void Record(CRecordSoundDlg& dialog, const std::string& strName)
    {
        dialog.m_pOutputName->setText(QString::fromStdString(strName));
        dialog.OnStartRecording();
        ASSERT_TRUE(dialog.IsRecording());
        QThread::msleep(150);
        dialog.OnStopRecording();
    }

    testsupport::ScratchFolder m_folder;
    const std::string m_in = (m_folder / "in.raw").string();
    testsupport::ScopedEnv m_config{"LUMIVANE_CONFIG_DIR", (m_folder / "config").c_str()};
    testsupport::ScopedEnv m_driver{"SDL_AUDIODRIVER", "disk"};
    testsupport::ScopedEnv m_input{"SDL_DISKAUDIOFILEIN", m_in.c_str()};
    testsupport::ScopedEnv m_output{"SDL_DISKAUDIOFILE", "/dev/null"};
    testsupport::ScopedEnv m_noServer{"PULSE_SERVER", "unix:/nonexistent/lumivane-test"};
    CDVDProject m_project;
    std::vector<uint8_t> m_raw;
    std::vector<std::string> m_questions;
    std::vector<std::string> m_boxes;
    int m_nAnswer = IDNO;
};

} // namespace

TEST(RecordSoundTimeTest, ElapsedShowsHoursToMilliseconds)
{
    EXPECT_EQ(CRecordSoundDlg::FormatElapsed(0), "00:00:00.000");
    EXPECT_EQ(CRecordSoundDlg::FormatElapsed(((1 * 60 + 2) * 60 + 3) * 1000 + 456), "01:02:03.456");
}

// Names typed by the user become paths: a bare name goes to "Audio/" under the temporary base folder,
// ".wav" is added unless the name ends in "wav", an empty name takes the first free number.
TEST_F(RecordSoundTest, TypedNamesBecomePaths)
{
    const std::string strAudio = (m_folder / "temp" / "Audio").string() + "/";
    const std::string strOwn = (m_folder / "own").string() + "/";
    TakeNumbers(2);
    const std::pair<std::string, std::string> cases[] = {
        {"  take  ", strAudio + "take.wav"},   {"mywav", strAudio + "mywav"},
        {"song.WAV", strAudio + "song.WAV"},   {"a:b", strAudio + "a_b.wav"},
        {"", strAudio + "record_00003.wav"},   {strOwn + "voice", strOwn + "voice.wav"},
        {strOwn, strOwn + "record_00001.wav"},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(timeline::PrepareRecordPath(typed), expected) << typed;
    EXPECT_TRUE(std::filesystem::is_directory(strOwn)) << "the folder is made";
}

// The dialog proposes the first free number; the recording is what the device captured, after a
// header; recording into one name twice lists it once, A B A three times.
TEST_F(RecordSoundTest, RecordsFilesAndListsThem)
{
    const std::string strAudio = (m_folder / "temp" / "Audio").string() + "/";
    TakeNumbers(2);
    CRecordSoundDlg dialog;
    EXPECT_EQ(dialog.m_pOutputName->text().toStdString(), strAudio + "record_00003.wav");
    EXPECT_GE(dialog.m_pDevice->count(), 1);
    EXPECT_FALSE(dialog.m_pStop->isEnabled());

    const std::string a = (m_folder / "a.wav").string();
    const std::string b = (m_folder / "b.wav").string();
    Record(dialog, a);
    const std::vector<uint8_t> file = testsupport::ReadBytes(a);
    ASSERT_GT(file.size(), CWaveFileWriter::kHeaderSize);
    ASSERT_LE(file.size() - CWaveFileWriter::kHeaderSize, m_raw.size());
    EXPECT_TRUE(std::equal(file.begin() + CWaveFileWriter::kHeaderSize, file.end(), m_raw.begin()));

    m_nAnswer = IDYES; // overwrite
    Record(dialog, a);
    EXPECT_EQ(dialog.GetRecordedFiles(), std::vector<std::string>{a});
    Record(dialog, b);
    Record(dialog, a);
    EXPECT_EQ(dialog.GetRecordedFiles(), (std::vector<std::string>{a, b, a}));
    EXPECT_EQ(dialog.GetLastRecordedFile(), a);
    EXPECT_EQ(m_questions.size(), 2u) << "each existing file was asked about";
}

// Declining to overwrite records into the next free number of that folder; closing while recording
// stops and keeps the file, and the folder is remembered for the next time.
TEST_F(RecordSoundTest, DeclinedOverwriteAndCloseWhileRecording)
{
    const std::string strOwn = (m_folder / "own").string() + "/";
    std::filesystem::create_directories(strOwn);
    testsupport::WriteBytes(strOwn + "kept.wav", {1, 2, 3});
    {
        CRecordSoundDlg dialog;
        dialog.m_pOutputName->setText(QString::fromStdString(strOwn + "kept.wav"));
        dialog.OnStartRecording();
        ASSERT_TRUE(dialog.IsRecording());
        EXPECT_EQ(dialog.m_pOutputName->text().toStdString(), strOwn + "record_00001.wav");
        EXPECT_FALSE(dialog.m_pStart->isEnabled());
        dialog.accept();
        EXPECT_FALSE(dialog.IsRecording());
        EXPECT_EQ(dialog.GetRecordedFiles(), std::vector<std::string>{strOwn + "record_00001.wav"});
    }
    EXPECT_EQ(testsupport::ReadBytes(strOwn + "kept.wav").size(), 3u);
    CRecordSoundDlg again;
    EXPECT_EQ(again.m_pOutputName->text().toStdString(), strOwn + "record_00002.wav");
}

// A device that cannot be opened is reported; nothing is recorded or listed.
TEST_F(RecordSoundTest, DeviceFailureIsReported)
{
    const testsupport::ScopedEnv bad("SDL_AUDIODRIVER", "no-such-driver");
    CRecordSoundDlg dialog;
    dialog.m_pOutputName->setText(QString::fromStdString((m_folder / "x.wav").string()));
    dialog.OnStartRecording();
    EXPECT_FALSE(dialog.IsRecording());
    EXPECT_EQ(m_boxes.size(), 1u);
    dialog.OnStopRecording();
    EXPECT_TRUE(dialog.GetRecordedFiles().empty());
    EXPECT_TRUE(dialog.GetLastRecordedFile().empty());
}
