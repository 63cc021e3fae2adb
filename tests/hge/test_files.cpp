/** @file test_files.cpp Paths, the case resolver, resource loading, packs and the settings file. */
#include "TestSupport.h"

#include "IniFile.h"
#include "PathResolver.h"
#include "SaveFile.h"

#include <cstdlib>

namespace {

TEST_F(HeadlessTest, MakePathPutsTheProgramFolderInFrontOfRelativePaths)
{
    // A relative path with backslashes becomes the base folder plus the path with forward slashes.
    // dir.str() already ends in a slash, so this is plain joining.
    EXPECT_EQ(std::string(hge->Resource_MakePath("data\\Text\\English.txt")), dir.str() + "data/Text/English.txt");
    EXPECT_STREQ(hge->Resource_MakePath("/etc/hosts"), "/etc/hosts");
    // A leading backslash counts as absolute: it is converted but not prefixed.
    EXPECT_STREQ(hge->Resource_MakePath("\\tmp\\x"), "/tmp/x");
    // An empty path gives the base folder itself, trailing slash included.
    EXPECT_EQ(std::string(hge->Resource_MakePath("")), dir.str());
}

TEST(PathResolverTest, FindsFilesWrittenWithWindowsPaths)
{
    ScratchDir dir;
    dir.Write("data/Particle/trail02.psi", "psi");
    dir.Write("data/Level/Level_01.XML", "xml");
    const std::string base = dir.str();
    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {
        {"data\\Particle\\trail02.psi ", "data/Particle/trail02.psi"},  // trailing blank
        {"DATA\\particle\\TRAIL02.PSI", "data/Particle/trail02.psi"},   // letter case
        {"data/level/level_01.xml", "data/Level/Level_01.XML"},
        {"data\\Level\\new.dat", "data/Level/new.dat"},                // not there yet: kept as written
        {"Data\\Missing\\x.txt", "data/Missing/x.txt"},
    };
    // Where a component is missing, the part that exists takes its case from disk and the rest
    // keeps the caller's spelling. "Data\\Missing" becomes "data/Missing" for this reason.
    for (const Case& c : cases)
        EXPECT_EQ(PathResolver::Resolve(base + c.asked), base + c.found) << c.asked;
}

TEST(PathResolverTest, WildcardsIgnoreCase)
{
    EXPECT_TRUE(PathResolver::WildcardMatch("*.dat", "Anna.DAT"));
    EXPECT_TRUE(PathResolver::WildcardMatch("a?c*", "abcdef"));
    EXPECT_FALSE(PathResolver::WildcardMatch("*.dat", "scores.hsc"));
    // A lone star also matches the empty name, so the star stands for zero or more characters.
    EXPECT_TRUE(PathResolver::WildcardMatch("*", ""));
}

TEST_F(HeadlessTest, ResourceLoadReadsAnyLetterCaseAndReportsMissingFiles)
{
    dir.Write("data/Text/English.txt", "hello");
    DWORD size = 0;
    // The letter case differs from the file on disk at every level, so this load succeeds only
    // through the case resolver.
    void* data = hge->Resource_Load("DATA\\text\\english.TXT", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(data), size), "hello");
    hge->Resource_Free(data);

    EXPECT_EQ(hge->Resource_Load("data\\nothing.txt", &size), nullptr);
    EXPECT_EQ(hge->Resource_Load("data", &size), nullptr);  // a folder is no file
    // The log names the path exactly as the caller wrote it, backslashes included.
    EXPECT_NE(Log().find("Can't load resource: data\\nothing.txt"), std::string::npos);
}

TEST_F(HeadlessTest, EnumeratesFilesAndFolders)
{
    dir.Write("save/Anna.dat", "1");
    dir.Write("save/bob.DAT", "2");
    dir.Write("save/scores.hsc", "3");
    dir.Write("save/sub/x.dat", "4");
    std::vector<std::string> files;
    // The first call takes the pattern, and each call without one continues the same listing until
    // null. The .hsc file and the file in the subfolder are left out, and the expected order puts
    // "Anna" before "bob".
    for (const char* f = hge->Resource_EnumFiles("save\\*.dat"); f; f = hge->Resource_EnumFiles())
        files.push_back(f);
    EXPECT_EQ(files, (std::vector<std::string>{"Anna.dat", "bob.DAT"}));
    // Folder listing uses the same first-call-then-continue pattern; "sub" is the only folder, so
    // the next call gives null.
    const char* folder = hge->Resource_EnumFolders("save\\*");
    ASSERT_NE(folder, nullptr);
    EXPECT_STREQ(folder, "sub");
    EXPECT_EQ(hge->Resource_EnumFolders(), nullptr);
}

// Packs the folder's data/ with the zip tool, encrypted with the classic zip cipher.
void ZipFolder(const ScratchDir& dir, const std::string& zipName, const char* password, bool store)
{
    // Running from the scratch folder stores entries as data/... paths. -0 stores without
    // compression, and -P sets the password for zip's traditional cipher.
    std::string cmd = "cd '" + dir.str() + "' && zip -q -r " + (store ? "-0 " : "") + "-P " + password + " " +
                      zipName + " data";
    // An ASSERT in a void helper returns only from the helper; the calling test carries on.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

TEST_F(HeadlessTest, PasswordProtectedPackIsReadFirst)
{
    // The test runs once with deflated entries and once with stored ones, so both kinds are read
    // back through the pack.
    for (bool store : {false, true}) {
        SCOPED_TRACE(store ? "stored" : "deflated");
        // The 200 repeated letters give deflate something to shrink, so the deflated pack really
        // holds compressed data.
        dir.Write("data/Text/English.txt", "from the pack, " + std::string(200, 'x'));
        ZipFolder(dir, store ? "stored.zip" : "pack.zip", "s3cret", store);
        // The disk copy is overwritten after packing, so the text that comes back shows which
        // source answered.
        dir.Write("data/Text/English.txt", "from disk");
        const char* pack = store ? "stored.zip" : "pack.zip";

        EXPECT_FALSE(hge->Resource_AttachPack("missing.zip", "s3cret"));
        ASSERT_TRUE(hge->Resource_AttachPack(pack, "s3cret"));
        DWORD size = 0;
        void* data = hge->Resource_Load("DATA\\Text\\english.txt", &size);
        ASSERT_NE(data, nullptr);
        // The pack wins over the disk file, and the lookup inside the pack ignores letter case as
        // well.
        EXPECT_EQ(std::string(static_cast<char*>(data), size), "from the pack, " + std::string(200, 'x'));
        hge->Resource_Free(data);

        hge->Resource_RemoveAllPacks();
        // A wrong password still attaches. The failure shows only when an entry is read, and that
        // read gives null rather than falling back to the disk copy.
        ASSERT_TRUE(hge->Resource_AttachPack(pack, "wrong"));
        EXPECT_EQ(hge->Resource_Load("data\\Text\\English.txt", &size), nullptr);

        // Once the pack is removed by name, the same path is read from disk again.
        hge->Resource_RemovePack(pack);
        data = hge->Resource_Load("data\\Text\\English.txt", &size);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(static_cast<char*>(data), size), "from disk");
        hge->Resource_Free(data);
    }
}

TEST_F(HeadlessTest, DamagedPackIsRefused)
{
    // The text starts with a zip local-header signature but is no valid archive, so attaching it
    // fails even with no password.
    dir.Write("bad.zip", "PK\x03\x04 this is not really a zip archive");
    EXPECT_FALSE(hge->Resource_AttachPack("bad.zip", nullptr));
}

TEST_F(HeadlessTest, IniRoundTripsAndDefaults)
{
    // Without a file every read gives its default.
    EXPECT_EQ(hge->Ini_GetInt("SYSTEM", "Windowed", 7), 7);
    // Naming the file creates nothing; while it is absent, every read keeps returning its default.
    hge->System_SetState(HGE_INIFILE, "app.ini");
    EXPECT_EQ(hge->Ini_GetInt("SYSTEM", "Windowed", 7), 7);
    EXPECT_FLOAT_EQ(hge->Ini_GetFloat("SYSTEM", "MusicVolume", 0.8f), 0.8f);
    EXPECT_STREQ(hge->Ini_GetString("LANGUAGES", "0", "data\\Text\\English.txt"), "data\\Text\\English.txt");

    hge->Ini_SetInt("SYSTEM", "Windowed", 1);
    hge->Ini_SetFloat("SYSTEM", "SoundVolume", 0.25f);
    hge->Ini_SetString("LANGUAGES", "0", "data\\Text\\English.txt");
    // Section and key names match regardless of letter case.
    EXPECT_EQ(hge->Ini_GetInt("system", "WINDOWED", 0), 1);
    EXPECT_FLOAT_EQ(hge->Ini_GetFloat("SYSTEM", "SoundVolume", 1.0f), 0.25f);
    EXPECT_STREQ(hge->Ini_GetString("LANGUAGES", "0", ""), "data\\Text\\English.txt");
    // Floats are written with six decimals, as %f would print them.
    EXPECT_NE(dir.Read("app.ini").find("SoundVolume=0.250000"), std::string::npos);
}

TEST(IniFileTest, ReadsAsTheWindowsProfileFunctionsDo)
{
    ScratchDir dir;
    dir.Write("app.ini",
              "; settings\r\n"
              "[SYSTEM]\r\n"
              "  Windowed = 1  \r\n"
              "Windowed=0\r\n"
              ";SysCursor=1\r\n"
              "SoundVolume=\r\n"
              "MusicVolume=0.5x\r\n"
              "Language=12abc\r\n"
              "[ languages ]\r\n"
              "0=data\\Text\\English.txt\r\n");
    IniFile ini;
    ini.SetPath(dir.str() + "app.ini");
    EXPECT_EQ(ini.GetInt("System", "windowed", 5), 1);        // first match wins, blanks trimmed
    EXPECT_EQ(ini.GetInt("SYSTEM", "SysCursor", 5), 5);       // a comment is no key
    EXPECT_FLOAT_EQ(ini.GetFloat("SYSTEM", "SoundVolume", 1.0f), 1.0f);  // empty value: default
    EXPECT_FLOAT_EQ(ini.GetFloat("SYSTEM", "MusicVolume", 1.0f), 0.5f);  // read as atof would
    // "12abc" reads as 12: digits are taken up to the first non-digit.
    EXPECT_EQ(ini.GetInt("SYSTEM", "Language", 0), 12);
    // "[ languages ]" is found as "LANGUAGES": blanks inside the brackets are trimmed and case is
    // ignored.
    EXPECT_EQ(ini.Get("LANGUAGES", "0").value_or(""), "data\\Text\\English.txt");
}

TEST(IniFileTest, WritingKeepsTheRestOfTheFile)
{
    ScratchDir dir;
    dir.Write("app.ini", "; keep me\n[SYSTEM]\nWindowed=0\nLanguage=0\n\n[LANGUAGES]\n0=English\n");
    IniFile ini;
    ini.SetPath(dir.str() + "app.ini");
    ini.SetInt("SYSTEM", "Windowed", 1);
    ini.SetInt("SYSTEM", "SysCursor", 1);  // new key lands in its section
    ini.Set("EXTRA", "Key", "v");          // new section at the end
    std::string text = dir.Read("app.ini");
    // The whole file is rewritten with CRLF line ends, although it had bare LF. The new key goes
    // after the last key of its section and before that section's blank line, and the new section
    // follows an added empty line.
    EXPECT_EQ(text,
              "; keep me\r\n[SYSTEM]\r\nWindowed=1\r\nLanguage=0\r\nSysCursor=1\r\n\r\n[LANGUAGES]\r\n0=English\r\n"
              "\r\n[EXTRA]\r\nKey=v\r\n");
}

// Links planted in the save folder must never lead the layer's writes elsewhere.
TEST_F(HeadlessTest, SystemLogAndSettingsNeverWriteThroughALink)
{
    ScratchDir outside;
    outside.Write("victim", "keep");
    const std::string victim = outside.str() + "victim";
    // The log name is a link to a file outside the scratch folder; logging must leave that target
    // unchanged.
    fs::create_symlink(victim, dir.path() / "linked.log");
    hge->System_SetState(HGE_LOGFILE, "linked.log");
    hge->System_Log("a row");
    EXPECT_EQ(outside.Read("victim"), "keep");

    // The settings file is written beside itself and renamed: no name there may be a link.
    fs::create_symlink(victim, dir.path() / "app.ini.tmp");
    // Even with app.ini.tmp planted as a link and no app.ini present, the write still produces a
    // real app.ini holding only the new key.
    IniFile ini;
    ini.SetPath(dir.str() + "app.ini");
    ini.SetInt("SYSTEM", "Windowed", 1);
    EXPECT_EQ(outside.Read("victim"), "keep");
    EXPECT_EQ(dir.Read("app.ini"), "[SYSTEM]\r\nWindowed=1\r\n");

    // Write, append and update modes are all refused on a link path, and each returns null.
    for (const char* mode : {"wb", "ab", "r+b"})
        EXPECT_EQ(SaveFile::OpenStream(dir.str() + "linked.log", mode), nullptr) << mode;
    // Replacing a link swaps the link itself for the new file.
    ASSERT_TRUE(SaveFile::WriteAtomically(dir.str() + "linked.log", "new", 3));
    EXPECT_FALSE(fs::is_symlink(dir.path() / "linked.log"));
    EXPECT_EQ(dir.Read("linked.log"), "new");
    EXPECT_EQ(outside.Read("victim"), "keep");
}

TEST(IniFileTest, NumbersIgnoreTheLocale)
{
    // A point is always the decimal mark here, with six decimals, whatever the locale says.
    EXPECT_EQ(IniFile::FormatFloat(0.8f), "0.800000");
    EXPECT_FLOAT_EQ(IniFile::ParseFloat(" 1.5"), 1.5f);
    // Leading blanks are skipped and trailing junk is ignored.
    EXPECT_EQ(IniFile::ParseInt(" -42x"), -42);
    // A value too large for int saturates at INT_MAX instead of wrapping around.
    EXPECT_EQ(IniFile::ParseInt("99999999999"), INT_MAX);
}

}  // namespace
