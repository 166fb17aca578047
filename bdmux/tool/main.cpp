// The Blu-ray tool of the "gnu" folder: tsMuxeR META FOLDER makes the Blu-ray folder FOLDER from the
// control file META. Exit status 0 when the folder is complete; otherwise 1 with the reason on stderr.
#include "bdmux/bluray_folder.h"
#include "bdmux/meta_file.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Far more than any job's control file: a longer one is not one.
constexpr std::streamsize kMostMetaBytes = 1 << 20;

int Fail(const std::string& strText)
{
    std::fprintf(stderr, "tsMuxeR: %s\n", strText.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return Fail("usage: tsMuxeR META FOLDER");
    std::ifstream file(argv[1], std::ios::binary);
    std::string strText(static_cast<size_t>(kMostMetaBytes) + 1, '\0');
    file.read(strText.data(), kMostMetaBytes + 1);
    if (file.bad() || !file.is_open())
        return Fail(std::string("cannot read ") + argv[1]);
    if (file.gcount() > kMostMetaBytes)
        return Fail(std::string(argv[1]) + " is too long for a control file");
    strText.resize(static_cast<size_t>(file.gcount()));
    av_log_set_level(AV_LOG_ERROR);
    MuxJob job;
    std::string strError;
    if (!ParseMetaFile(strText, job, strError))
        return Fail(std::string(argv[1]) + ": " + strError);
    if (!MakeBlurayFolder(job, argv[2], strError))
        return Fail(strError);
    std::printf("Blu-ray folder %s made from %zu file(s).\n", argv[2], job.files.size());
    return 0;
}
