/*
 * Builds the trim and record dialogs as standalone widgets, each with its own loaded skin. The
 * trim view first writes a scratch WAV of silence to the temporary folder. It then wraps the file
 * in an audio source with two marks and hands the skin and the source to the dialog. A handler on
 * the dialog's destroyed signal deletes the skin and the source and removes the file, so they last
 * until the dialog is gone.
 */
#include "audio_tools_view.h"

#include "audiotools/record_sound_dlg.h"
#include "audiotools/trim_audio_dlg.h"

#include "core/wave_file_writer.h"
#include "ui/minor_skin.h"
#include "ui/shared_utils.h"

#include "korrin/album_records.h"

#include <QDir>
#include <QFile>

#include <stdexcept>
#include <vector>

namespace {

// Ten seconds of silence, 8 kHz mono: the dialog reads only its length.
std::string WriteSong()
{
    const std::string strPath = QDir::temp().filePath("lvui-trim-song.wav").toStdString();
    CWaveFileWriter writer;
    // One second of 16-bit mono at 8000 Hz is 8000 samples of 2 bytes, so 16000 zero bytes.
    const std::vector<char> second(8000 * 2, 0);
    // Open and Write report failure as a nonzero result, so the loop stops at the first failed
    // write. Close runs either way.
    bool bFailed = bool(writer.Open(strPath, 8000, 1, 16));
    for (int i = 0; i < 10 && !bFailed; ++i)
        bFailed = bool(writer.Write(second.data(), second.size()));
    if (writer.Close() || bFailed)
        throw std::runtime_error("cannot write " + strPath);
    return strPath;
}

} // namespace

std::unique_ptr<QWidget> MakeTrimAudioView()
{
    auto* pSkin = new CMinorSkin;
    pSkin->LoadSkin(GetExeFolder(), "pux.xml", false);
    const std::string strSong = WriteSong();
    // The 10000 is the song's ten seconds in milliseconds, and the marks at 2500 and 7500 use the
    // same unit.
    auto* pSource = new _AUDIO_SOURCE(strSong, 10000);
    pSource->dwStart = 2500;
    pSource->dwEnd = 7500;
    auto dlg = std::make_unique<CTrimAudioDlg>(pSource, CTrimAudioDlg::kTrimMode, nullptr, pSkin);
    // The path is captured by value because strSong is gone once this function returns.
    QObject::connect(dlg.get(), &QObject::destroyed, [pSkin, pSource, strSong] {
        delete pSkin;
        delete pSource;
        QFile::remove(QString::fromStdString(strSong));
    });
    return dlg;
}

std::unique_ptr<QWidget> MakeRecordSoundView()
{
    auto* pSkin = new CMinorSkin;
    pSkin->LoadSkin(GetExeFolder(), "pux.xml", false);
    auto dlg = std::make_unique<CRecordSoundDlg>(nullptr, pSkin);
    QObject::connect(dlg.get(), &QObject::destroyed, [pSkin] { delete pSkin; });
    return dlg;
}
