// The Blu-ray folder of a mux job: BDMV with the navigation files, one playlist (00000.mpls), one clip
// (STREAM/00000.m2ts with CLIPINF/00000.clpi) and the BACKUP copies of every structure file, and the
// CERTIFICATE folder beside it.
#pragma once

#include "bdmux/meta_file.h"

#include <string>

// strFolder is made when it does not exist; false with strError saying what failed.
bool MakeBlurayFolder(const MuxJob& job, const std::string& strFolder, std::string& strError);
