/*
 * Tests CKeyStore, a key/value store kept in one text file per SettingsRoot, inside the folder
 * named by LUMIVANE_CONFIG_DIR. Key paths accept backslashes or slashes and match names without
 * regard to case, and Sz, Dword and Binary values carry any bytes in names and data. The fixture
 * points the variable at a fresh scratch folder for each test. Beyond round trips, the tests check
 * the file's text form and its 0600/0700 modes, the errors for missing items and out-of-limit
 * input, how a damaged file is set aside, refusal to write through a symlink, and concurrent
 * writers in forked processes.
 */
#include "core/settings_store.h"
#include "core/files.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/scoped_env.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::ScopedEnv;
using testsupport::ScratchFolder;

namespace {

// error_code equality compares category as well as value, so the store must report these in the
// generic category for the EXPECT_EQs to hold.
const std::error_code kMissing = std::make_error_code(std::errc::no_such_file_or_directory);
const std::error_code kInvalid = std::make_error_code(std::errc::invalid_argument);

// All 256 byte values in order, including NUL, newline, quote, backslash and high bytes that are
// not valid UTF-8 on their own.
std::string AllBytes()
{
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    return bytes;
}

// Returns file names only, sorted so the index a test reads does not depend on directory order.
std::vector<fs::path> FilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // A folder inside the scratch folder that starts out missing, so tests can see whether the
    // store creates it.
    fs::path Folder() const { return m_temp / "config"; }

    ScratchFolder m_temp;
    // Declared after m_temp, so the folder exists when this is built from its path; being
    // destroyed first, it restores the variable before the folder goes.
    ScopedEnv m_env{"LUMIVANE_CONFIG_DIR", (m_temp / "config").c_str()};
};

} // namespace

TEST_F(SettingsStoreTest, RoundTripsEveryByteThroughTheFile)
{
    const std::string awkwardKey = std::string("Odd \"[key]\" #1 \x01\x7f\xc3\xa9 =");
    // The NUL is appended separately because a string literal would end at it.
    const std::string awkwardName = std::string("na\"me\\ =\n\xc3\xa9") + '\0' + "end";
    const std::string bytes = AllBytes();
    const std::vector<uint8_t> binary(bytes.begin(), bytes.end());
    {
        // Written through one instance and read back through a fresh one below.
        CKeyStore store(SettingsRoot::CurrentUser);
        // A trailing separator is accepted.
        ASSERT_FALSE(store.CreateKey("Software\\Lumivane\\General\\"));
        ASSERT_FALSE(store.CreateKey("Software/Lumivane/" + awkwardKey));
        ASSERT_FALSE(store.WriteValue("Software\\Lumivane", "LangIniFile", SettingsValue::Sz("lang_eng.ini")));
        ASSERT_FALSE(store.WriteValue("Software\\Lumivane", "LanguageAuto", SettingsValue::Dword(1)));
        // Mixed case and forward slashes address the General key created above. 0xFEDCBA98 is
        // stored little-endian as 98 BA DC FE and written as dword:fedcba98.
        ASSERT_FALSE(store.WriteValue("software/LUMIVANE/general", "Width", SettingsValue::Dword(0xFEDCBA98)));
        ASSERT_FALSE(store.WriteValue("Software\\Lumivane\\General", "Path", SettingsValue::Sz(bytes)));
        ASSERT_FALSE(store.WriteValue("Software\\Lumivane\\General", awkwardName, SettingsValue::Binary(binary)));
        // Both an empty value name and empty binary data are allowed.
        ASSERT_FALSE(store.WriteValue("Software\\Lumivane\\General", "", SettingsValue::Binary({})));
        ASSERT_FALSE(store.WriteValue("Software\\Lumivane\\" + awkwardKey, "x", SettingsValue::Sz("")));
        // Rewriting a value keeps its place and its first spelling.
        ASSERT_FALSE(store.WriteValue("Software\\Lumivane", "LANGINIFILE", SettingsValue::Sz("lang_deu.ini")));
    }

    const CKeyStore store(SettingsRoot::CurrentUser);
    SettingsValue value;
    // Reading langinifile finds the value last written as LANGINIFILE.
    ASSERT_FALSE(store.ReadValue("Software\\Lumivane", "langinifile", value));
    EXPECT_EQ(value, SettingsValue::Sz("lang_deu.ini"));
    ASSERT_FALSE(store.ReadValue("Software/Lumivane/General", "width", value));
    EXPECT_EQ(value.type, SettingsType::Dword);
    EXPECT_EQ(value.data, (std::vector<uint8_t>{0x98, 0xBA, 0xDC, 0xFE}));
    ASSERT_FALSE(store.ReadValue("Software\\Lumivane\\General", "Path", value));
    EXPECT_EQ(value, SettingsValue::Sz(bytes));
    ASSERT_FALSE(store.ReadValue("Software\\Lumivane\\General", awkwardName, value));
    EXPECT_EQ(value, SettingsValue::Binary(binary));
    ASSERT_FALSE(store.ReadValue("Software\\Lumivane\\General", "", value));
    EXPECT_EQ(value, SettingsValue::Binary({}));
    ASSERT_FALSE(store.ReadValue("Software\\Lumivane\\" + awkwardKey, "X", value));
    EXPECT_EQ(value, SettingsValue::Sz(""));

    std::vector<std::string> names;
    ASSERT_FALSE(store.EnumSubKeys("Software\\Lumivane", names));
    // Subkey names come back as first spelled (General, not general).
    EXPECT_EQ(names, (std::vector<std::string>{"General", awkwardKey}));
    names.clear();
    ASSERT_FALSE(store.EnumValues("Software\\Lumivane", names));
    // LangIniFile keeps its first spelling even after being rewritten as LANGINIFILE.
    EXPECT_EQ(names, (std::vector<std::string>{"LangIniFile", "LanguageAuto"}));
    names.clear();
    ASSERT_FALSE(store.EnumSubKeys("Software\\Lumivane\\General", names));
    EXPECT_TRUE(names.empty());

    // The file stays readable by people and private.
    const std::string text = ReadText(store.GetPath());
    // Key headers use forward slashes; names and strings are quoted, and values carry a type
    // prefix.
    EXPECT_NE(text.find("[Software/Lumivane]\n\"LangIniFile\"=sz:\"lang_deu.ini\"\n\"LanguageAuto\"=dword:00000001\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"Width\"=dword:fedcba98\n"), std::string::npos) << text;
    struct stat st {};
    ASSERT_EQ(stat(store.GetPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(stat(Folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(SettingsStoreTest, RootsAreSeparateFiles)
{
    CKeyStore user(SettingsRoot::CurrentUser);
    CKeyStore machine(SettingsRoot::LocalMachine);
    ASSERT_FALSE(user.CreateKey("Software\\Lumivane"));
    EXPECT_TRUE(user.KeyExists("Software\\Lumivane"));
    EXPECT_FALSE(machine.KeyExists("Software\\Lumivane"));
    EXPECT_NE(user.GetPath(), machine.GetPath());
    EXPECT_TRUE(machine.KeyExists("")) << "the root always exists";
}

TEST_F(SettingsStoreTest, ReportsWhatIsMissingOrOutOfLimits)
{
    CKeyStore store(SettingsRoot::CurrentUser);
    SettingsValue value;
    std::vector<std::string> names;
    // Reading before anything was written creates nothing.
    EXPECT_EQ(store.ReadValue("Software\\Lumivane", "x", value), kMissing);
    // Neither call may create the config folder, as the next line checks.
    EXPECT_EQ(store.EnumValues("Software\\Lumivane", names), kMissing);
    EXPECT_FALSE(fs::exists(Folder()));

    // WriteValue does not create a missing key; CreateKey must come first.
    EXPECT_EQ(store.WriteValue("Software\\Lumivane", "x", SettingsValue::Dword(1)), kMissing);
    ASSERT_FALSE(store.CreateKey("Software\\Lumivane"));
    EXPECT_EQ(store.ReadValue("Software\\Lumivane", "x", value), kMissing);
    EXPECT_EQ(store.DeleteValue("Software\\Lumivane", "x"), kMissing);
    EXPECT_EQ(store.DeleteKey("Software\\Other"), kMissing);
    // A path naming only the root cannot be deleted.
    EXPECT_EQ(store.DeleteKey("\\"), kInvalid);

    // A Dword needs exactly four data bytes; three are refused.
    EXPECT_EQ(store.WriteValue("Software", "x", SettingsValue{SettingsType::Dword, {1, 2, 3}}), kInvalid);
    // 7 is outside the known SettingsType values.
    EXPECT_EQ(store.WriteValue("Software", "x", SettingsValue{static_cast<SettingsType>(7), {}}), kInvalid);
    EXPECT_EQ(store.WriteValue("Software", std::string(kSettingsMaxValueNameLength + 1, 'n'), SettingsValue::Sz("")),
              kInvalid);
    EXPECT_EQ(store.CreateKey(std::string(kSettingsMaxKeyNameLength + 1, 'k')), kInvalid);
    // The loop runs kSettingsMaxKeyDepth + 1 times, giving one component more than the limit.
    std::string deep;
    for (size_t i = 0; i <= kSettingsMaxKeyDepth; ++i)
        deep += "k\\";
    EXPECT_EQ(store.CreateKey(deep), kInvalid);
    // Every refusal above left the existing key in place.
    EXPECT_TRUE(store.KeyExists("Software\\Lumivane")) << "refused changes leave the rest alone";
}

TEST_F(SettingsStoreTest, DeletesKeysWithEverythingBelow)
{
    CKeyStore store(SettingsRoot::CurrentUser);
    ASSERT_FALSE(store.CreateKey("Software\\Lumivane\\Transition\\Recent"));
    ASSERT_FALSE(store.CreateKey("Software\\Lumivane\\General"));
    ASSERT_FALSE(store.WriteValue("Software\\Lumivane\\Transition\\Recent", "a", SettingsValue::Dword(1)));
    ASSERT_FALSE(store.WriteValue("Software\\Lumivane\\General", "b", SettingsValue::Dword(2)));
    ASSERT_FALSE(store.WriteValue("Software\\Lumivane\\General", "c", SettingsValue::Dword(3)));

    // Deletion matches without regard to case and removes Recent under Transition too.
    EXPECT_FALSE(store.DeleteKey("software\\lumivane\\TRANSITION"));
    EXPECT_FALSE(store.DeleteValue("Software\\Lumivane\\General", "B"));
    EXPECT_FALSE(store.KeyExists("Software\\Lumivane\\Transition\\Recent"));
    EXPECT_FALSE(store.KeyExists("Software\\Lumivane\\Transition"));
    std::vector<std::string> names;
    ASSERT_FALSE(store.EnumValues("Software\\Lumivane\\General", names));
    EXPECT_EQ(names, std::vector<std::string>{"c"});
    // A key made again after its deletion starts empty.
    ASSERT_FALSE(store.CreateKey("Software\\Lumivane\\Transition\\Recent"));
    // The value a written under the old Recent is not seen again.
    SettingsValue value;
    EXPECT_EQ(store.ReadValue("Software\\Lumivane\\Transition\\Recent", "a", value), kMissing);
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndReadsEmpty)
{
    // Each text is broken in one way: a dword needs exactly eight hex digits, an sz string may
    // hold no raw tab or stray quote, qword is not a type, CRLF line ends are refused, and binary
    // junk is refused.
    const char* damaged[] = {
        "\"x\"=dword:00000001\n", // a value before any key
        "[Software\n",
        "[Software//Lumivane]\n",
        "[Soft\\x4]\n",
        "[Soft\\q]\n",
        "[Software]\n\"x\"=dword:0000001\n",
        "[Software]\n\"x\"=dword:000000001\n",
        "[Software]\n\"x\"=dword:0000000g\n",
        "[Software]\n\"x\"=sz:\"unterminated\n",
        "[Software]\n\"x\"=sz:\"a\"b\"\n",
        "[Software]\n\"x\"=sz:\"tab\there\"\n",
        "[Software]\n\"x\"=binary:abc\n",
        "[Software]\n\"x\"=qword:00\n",
        "[Software]\n\"x\"\n",
        "[Software]\nplain text\n",
        "[Software]\r\n",
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ScratchFolder temp;
        // Each case gets its own folder and its own variable, restored when the iteration ends.
        ScopedEnv env("LUMIVANE_CONFIG_DIR", temp.Path().c_str());
        CKeyStore store(SettingsRoot::CurrentUser);
        // Written under the store's own file name, so the store's next read parses it.
        temp.Write(store.GetPath().filename(), text);

        // This first read finds the damage, renames the file aside, and creates no new settings
        // file.
        EXPECT_FALSE(store.KeyExists("Software"));
        const std::vector<fs::path> files = FilesIn(temp.Path());
        ASSERT_EQ(files.size(), 2u); // the lock file and the damaged file
        const fs::path aside = temp.Path() / files[0];
        EXPECT_TRUE(files[0].string().starts_with("current_user.settings.damaged-")) << files[0];
        EXPECT_EQ(ReadText(aside), text);

        // The next write starts a fresh file and leaves the damaged one alone.
        ASSERT_FALSE(store.CreateKey("Software"));
        // A fresh instance sees the key, so the new file was written.
        EXPECT_TRUE(CKeyStore(SettingsRoot::CurrentUser).KeyExists("Software"));
        EXPECT_EQ(ReadText(aside), text);
    }
}

TEST_F(SettingsStoreTest, HandWrittenFileWithCommentsAndNoFinalNewlineReads)
{
    // The folder must exist before ofstream can create the file.
    ASSERT_FALSE(CreateAllDirectories(Folder()));
    CKeyStore store(SettingsRoot::CurrentUser);
    // Covers comment lines starting with #, blank lines and a final line without a newline.
    std::ofstream(store.GetPath()) << "# edited\n\n[Software/Lumivane]\n# a comment\n\"LanguageAuto\"=dword:00000001";
    SettingsValue value;
    ASSERT_FALSE(store.ReadValue("Software\\Lumivane", "LanguageAuto", value));
    EXPECT_EQ(value, SettingsValue::Dword(1));
}

TEST_F(SettingsStoreTest, NeverWritesThroughALink)
{
    ASSERT_FALSE(CreateAllDirectories(Folder()));
    const fs::path victim = m_temp.Write("victim", "keep me");
    CKeyStore store(SettingsRoot::CurrentUser);
    fs::create_symlink(victim, store.GetPath());
    // A true error_code means the write failed; the victim keeps its text and the link is not
    // replaced.
    EXPECT_TRUE(store.CreateKey("Software"));
    EXPECT_EQ(ReadText(victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(store.GetPath()));
}

TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceLoseNothing)
{
    // The key exists beforehand, so WriteValue in the children does not fail with kMissing.
    ASSERT_FALSE(CKeyStore(SettingsRoot::CurrentUser).CreateKey("Software\\Lumivane"));
    constexpr int kWriters = 2, kValues = 40;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            CKeyStore store(SettingsRoot::CurrentUser);
            for (int i = 0; i < kValues; ++i)
                if (store.WriteValue("Software\\Lumivane", "w" + std::to_string(w) + "-" + std::to_string(i),
                                     SettingsValue::Dword(static_cast<uint32_t>(i))))
                    _exit(1);
            // _exit keeps the children from running the test framework's exit handling.
            _exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> names;
    ASSERT_FALSE(CKeyStore(SettingsRoot::CurrentUser).EnumValues("Software\\Lumivane", names));
    // 2 × 40 = 80 distinct names; a lower count means one writer's file replaced values the other
    // had just written.
    EXPECT_EQ(names.size(), static_cast<size_t>(kWriters * kValues));
}
