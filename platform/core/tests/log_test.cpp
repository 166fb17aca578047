/*
 * Tests the log file class. Each write call must become exactly one time-stamped line, even when
 * eight threads write at once, and each thread's lines must keep their order. An existing file is
 * kept on open only up to a size limit, and links and FIFOs are refused. ReadLines reads the file
 * back, and Body checks and strips the stamp, so the assertions compare only the text that was
 * written.
 */
#include "core/log.h"
#include "testsupport/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string_view>
#include <cctype>
#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

namespace {

// Reads every line of the file. Binary mode keeps a stray '\r' in the text, so a line ending the
// log failed to strip would show up in the comparisons.
std::vector<std::string> ReadLines(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The text of a line without its time stamp "YYYY-MM-DD hh:mm:ss.mmm ".
std::string Body(const std::string& line)
{
    // Each 'd' must be a digit and every other character must match exactly; the shape is 24
    // characters long.
    constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd.ddd ";
    // Requires the line to be strictly longer than the stamp, so a stamp followed by no text
    // counts as unstamped.
    bool bStamped = line.size() > shape.size();
    for (size_t i = 0; bStamped && i < shape.size(); ++i)
        bStamped = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0 : line[i] == shape[i];
    // A missing stamp fails the test here, and the empty result then also fails the caller's
    // comparison instead of cutting off the wrong characters.
    EXPECT_TRUE(bStamped) << line;
    return bStamped ? line.substr(shape.size()) : std::string();
}

} // namespace

TEST(Log, WritesOneWholeLinePerCall)
{
    ScratchFolder temp;
    CLogFile log;
    // Writing before Open reports failure rather than writing anywhere.
    EXPECT_FALSE(log.WriteLine("dropped while closed"));
    ASSERT_TRUE(log.Open(temp / "jyx.log"));
    EXPECT_EQ(log.GetPath(), temp / "jyx.log");

    EXPECT_TRUE(log.WriteLine("plain"));
    // The error form gains an "ERROR " prefix, and its trailing newline does not produce an extra
    // line.
    EXPECT_TRUE(log.WriteError("[ERROR WHEN %s] %s\n", "mplex", "failed"));
    EXPECT_TRUE(log.WriteFormat("AlbumEditorDlg begin to initalize (%d)...", 1));
    // A 5000-character line must still come back whole as one line.
    EXPECT_TRUE(log.WriteFormat("%s", std::string(5000, 'x').c_str()));
    // Trailing "\r\n\n" collapses into the single line's end, which is why exactly five lines are
    // expected.
    EXPECT_TRUE(log.WriteLine("crlf\r\n\n"));
    log.Close();
    EXPECT_FALSE(log.WriteLine("after close"));

    const std::vector<std::string> lines = ReadLines(temp / "jyx.log");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Body(lines[0]), "plain");
    EXPECT_EQ(Body(lines[1]), "ERROR [ERROR WHEN mplex] failed");
    EXPECT_EQ(Body(lines[2]), "AlbumEditorDlg begin to initalize (1)...");
    EXPECT_EQ(Body(lines[3]), std::string(5000, 'x'));
    EXPECT_EQ(Body(lines[4]), "crlf");

    struct stat st {};
    ASSERT_EQ(stat((temp / "jyx.log").c_str(), &st), 0);
    // The new file is readable and writable by its owner only; 07777 also catches setuid, setgid
    // and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(Log, LinesFromManyThreadsStayWhole)
{
    ScratchFolder temp;
    CLogFile log;
    ASSERT_TRUE(log.Open(temp / "jyx.log"));
    constexpr int kThreads = 8, kLines = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i)
                log.WriteFormat("thread %d line %d %s", t, i, std::string(200, static_cast<char>('a' + t)).c_str());
        });
    for (std::thread& thread : threads)
        thread.join();
    log.Close();

    std::map<int, int> nextLine;
    for (const std::string& line : ReadLines(temp / "jyx.log")) {
        const std::string body = Body(line);
        int t = -1, i = -1, nConsumed = 0;
        // %n stores the offset after the number fields and is not counted in sscanf's result,
        // hence 2; the rest of the body is then compared against the 200-letter filler.
        ASSERT_EQ(std::sscanf(body.c_str(), "thread %d line %d %n", &t, &i, &nConsumed), 2) << body;
        ASSERT_TRUE(t >= 0 && t < kThreads) << body;
        EXPECT_EQ(body.substr(size_t(nConsumed)), std::string(200, static_cast<char>('a' + t))) << body;
        EXPECT_EQ(i, nextLine[t]++) << "lines of one thread keep their order";
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(nextLine[t], kLines);
}

TEST(Log, StartsAfreshOnlyWhenPastTheLimit)
{
    ScratchFolder temp;
    const fs::path path = temp / "jyx.log";
    // Exactly at the limit the old content is kept; one byte over, the file starts empty.
    for (const uint64_t nOldSize : {CLogFile::kMaxSizeAtOpen, CLogFile::kMaxSizeAtOpen + 1}) {
        temp.Write("jyx.log", std::string(nOldSize, 'o'));
        CLogFile log;
        ASSERT_TRUE(log.Open(path));
        log.WriteLine("new");
        log.Close();
        const bool bKept = nOldSize <= CLogFile::kMaxSizeAtOpen;
        // 28 is the 24-character stamp plus "new" plus the newline; for example, at the limit the
        // size is kMaxSizeAtOpen + 28.
        EXPECT_EQ(fs::file_size(path), (bKept ? nOldSize : 0) + 28) << nOldSize;
    }
}

TEST(Log, RefusesLinksAndSpecialFiles)
{
    ScratchFolder temp;
    const fs::path victim = temp.Write("victim", "untouched");
    // A link to an existing file, a dangling link and a FIFO must all make Open fail.
    fs::create_symlink(victim, temp / "link.log");
    fs::create_symlink(temp / "nothing", temp / "dangling.log");
    ASSERT_EQ(mkfifo((temp / "fifo.log").c_str(), 0600), 0);

    CLogFile log;
    for (const char* name : {"link.log", "dangling.log", "fifo.log"}) {
        EXPECT_FALSE(log.Open(temp / name)) << name;
        EXPECT_FALSE(log.IsOpen());
    }
    // Open did not follow the dangling link and create its target.
    EXPECT_FALSE(fs::exists(temp / "nothing"));
    // 9 is the length of "untouched", so nothing was written through the link.
    EXPECT_EQ(fs::file_size(victim), 9u);
}
