// What the video-file job refuses before it encodes anything.
#include "production/video_job_checks.h"

#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// errno of making the file, 0 when it could be made.
int MakeFile(const std::string& strPath)
{
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

// The folder's own limit decides: the longest name the check lets through can be written under its
// name while it is written, and one byte more could not have been.
TEST(VideoFileNameFits, TheLongestNameLetThroughCanBeWrittenAndOneByteMoreCouldNot)
{
    testsupport::ScratchFolder folder;
    const std::string strSuffix = ".part";
    std::string strLongest;
    for (std::string strStem = "a";; strStem += 'a') {
        const std::string strPath = (folder / (strStem + ".mp4")).string();
        const std::string strWhy = CheckVideoFileNameFits(strPath, strSuffix.size(), "Trip");
        if (!strWhy.empty()) {
            EXPECT_EQ(strWhy.find("The album \"Trip\" cannot become a video file in " + folder.Path().string() +
                                  ": its file name would be " + std::to_string(strStem.size() + 4) + " bytes long"),
                      0u)
                << strWhy;
            EXPECT_EQ(MakeFile(strPath + strSuffix), ENAMETOOLONG) << strPath.size();
            break;
        }
        ASSERT_LT(strStem.size(), 100000u) << "no name is refused";
        strLongest = strPath;
    }
    ASSERT_FALSE(strLongest.empty());
    EXPECT_EQ(MakeFile(strLongest + strSuffix), 0);
}

} // namespace
