// What mkisofs puts on a DVD: the DVD folder and, when the project asks for them, the user's original
// photos, music and clips and the project's extra files beside the video. Those go in through a list
// of mkisofs graft points ("original.lst" in the project's temporary folder), one line per file:
//
//   MUSIC FILES/01_<name>                    the disc menu's music, by position
//   MUSIC FILES/album_01/01_<name>           an album's music, counting the files listed
//   PHOTO FILES/album_01/0001_<name>         a photo by position, or a video album's clip
//   PHOTO FILES/album_01/0001_01_<name>      a clip-art picture the user brought onto photo 1
//   <extra files folder>/01_<name>           an extra file, by position ("ExtraFiles" without a name)
//
// Files that no longer exist are left out; the program's own default music and blank slide are not
// the user's and stay off the disc.
#pragma once

#include "mostrum/cmd_opts.h"

#include <string>
#include <string_view>
#include <vector>

class CDVDProject;
struct _UDF_OPTIONS_DATA;

// Whether the project puts its original files ("save_original_files") or its extra files
// ("save_extra_files" with a list that is not empty) on the disc; true when either.
bool HasOriginalOrExtraFiles(CDVDProject& project, bool& bOriginal, bool& bExtra);

struct DiscFile {
    std::string strOnDisc; // "<folder>/<number>_<name><extension>"
    std::string strSource;
};

// The original and extra files the project puts on the disc (as above), in the list's order. A file
// whose path holds a line break is named in strError (no list line can hold it).
std::vector<DiscFile> ListDiscFiles(CDVDProject& project, bool bOriginal, bool bExtra, std::string& strError);

// A path as one side of a graft point: mkisofs reads "\=" as "=" and "\\" as "\".
std::string EscapeGraftPoint(std::string_view path);

// Writes the graft-point list of the files selected to strListFile. False, with the reason in
// strError, when the list cannot be written or names a file no list line can hold (a line break in
// its path).
bool WritePathList(CDVDProject& project, bool bOriginal, bool bExtra, const std::string& strListFile,
                   std::string& strError);

// The mkisofs command that makes the image of strDVDFolder (with "-print-size" first when
// bPrintSize), taking in the files of strPathList when it is not empty. The label (also the volume
// id) and the publisher are cut to what mkisofs takes, never inside a letter. The caller adds where
// the image goes.
CMkisoOpts MkisoCommand(const _UDF_OPTIONS_DATA& udf, const std::string& strDVDFolder, const std::string& strPathList,
                        bool bPrintSize);
