// Where the sound recorder puts its files: a folder ending in a separator, names "record_NNNNN.wav"
// numbered from 1, and the user's typed name turned into a usable path.
#pragma once

#include <string>

namespace timeline {

// The temporary base folder plus "Audio/" (with the separator between them when missing).
std::string DefaultRecordFolder();
// The folder with a separator at its end; empty stays empty.
std::string WithTrailingSeparator(const std::string& strFolder);
// The first "<folder>record_NNNNN.wav", counting from 1, whose file does not exist.
std::string FirstFreeRecordName(const std::string& strFolder);
// The folder part of a path, up to and including its last separator ('/' or '\'); empty without one.
std::string FolderPart(const std::string& strPath);
// ".wav" appended unless the name's last three characters are "wav" in any case.
std::string WithWavExtension(const std::string& strName);
// The typed output name made usable: blanks trimmed, the folder (the default folder when none)
// cleaned of characters a path may not hold and created, the file name cleaned and given ".wav", or,
// without a file name, the first free record name in the folder.
std::string PrepareRecordPath(const std::string& strTyped);

} // namespace timeline
