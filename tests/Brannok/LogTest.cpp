/** @file LogTest.cpp The structure of "Log.html": header, start blocks, rows, the kept starts and damaged files. */
#include "EngineTestSupport.h"

#include "Engine/CLog.h"

#include <filesystem>
#include <regex>

using namespace EngineTest;
using Brannok::CLog;
using Brannok::GetLog;

namespace {

// The page's closing markup, 70 characters; tests expect it once, at the very end, and use that
// length to cut or compare the tail.
constexpr const char* kFooter = "</TBODY></TABLE></FONT><FONT color=\"#999999\"></P></FONT></body></html>";

// Each test points the shared log at Log.html in its own scratch folder, so every test starts with
// no page.
class LogTest : public ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        path = folder + "Log.html";
        GetLog().SetPath(path);
    }

    // Overlapping matches count too, since each search resumes one character after the last match.
    size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    // Splits like the page is written: every line keeps no line feed, the footer is the last element.
    std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t begin = 0;
        for (size_t feed; (feed = text.find('\n', begin)) != std::string::npos; begin = feed + 1)
            lines.push_back(text.substr(begin, feed - begin));
        // The rest after the last line feed is always pushed, so a text ending in a line feed
        // gives a final empty element.
        lines.push_back(text.substr(begin));
        return lines;
    }

    std::string path;
};

// For a line that is empty or made only of tabs this returns npos, not the line's length.
size_t LeadingTabs(const std::string& line) { return line.find_first_not_of('\t'); }

}  // namespace

TEST_F(LogTest, FreshPageHasHeaderOneStartBlockAndFooter)
{
    // OpenRun writes a fresh page: seven header lines, a 45-line start block, then the footer as
    // the last line.
    GetLog().OpenRun();
    const std::vector<std::string> lines = Lines(ReadFile(path));
    ASSERT_EQ(lines.size(), 7u + 45u + 1u);
    EXPECT_EQ(lines[0], "<html>");
    EXPECT_EQ(lines[2], "<title>Game log</title></head>");
    EXPECT_EQ(lines[6], "\t\t\t\t<TBODY>");
    EXPECT_EQ(lines.back(), kFooter);
    EXPECT_EQ(std::string(kFooter).size(), 70u);

    // Tabs of the 45 block lines, as the page was always laid out.
    const size_t tabs[45] = {5, 6, 3, 3, 4, 5, 4, 3, 5, 6, 3, 3, 4, 5, 4, 3, 3, 4, 5, 4, 3, 3, 4,
                             5, 4, 0, 3, 4, 5, 4, 0, 3, 4, 5, 4, 3, 3, 4, 5, 4, 3, 3, 4, 4, 3};
    for (size_t i = 0; i < 45; ++i)
        EXPECT_EQ(LeadingTabs(lines[7 + i]), tabs[i]) << "block line " << i + 1;

    // The second block line carries a rule of 224 dashes.
    const std::string dashes(224, '-');
    EXPECT_NE(lines[7 + 1].find(dashes + "</FONT>"), std::string::npos);
    // The sixth block line holds the start date and time, checked only by shape since it changes
    // every run.
    EXPECT_TRUE(std::regex_match(lines[7 + 5], std::regex("\t+<P><STRONG><FONT color=\"black\" size=\"2\">"
                                                          "\\d\\d\\.\\d\\d\\.\\d{4}, \\d\\d:\\d\\d</FONT></STRONG></P>")));
    // The machine values are the fixed ones ScratchTest sets up, so they can be compared
    // literally.
    EXPECT_EQ(lines[7 + 13], "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">Computername: testbox</FONT></P>");
    EXPECT_EQ(lines[7 + 18], "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">OS: Test OS 1 (Build 1)</FONT></P>");
    EXPECT_NE(lines[7 + 23].find("Language: English"), std::string::npos);
    EXPECT_NE(lines[7 + 28].find("Processor: TestVendor, Test CPU, ~1000 Mhz"), std::string::npos);
    EXPECT_NE(lines[7 + 33].find("Video: Test GL, D3D Driver: Test, Version: 1.2.3.4"), std::string::npos);
    EXPECT_EQ(lines[7 + 38], "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">Memory status: physical 1.0 mb (available 0.5 "
                             "mb), virtual 2.0 mb (available 1.0 mb)\t\t\t\t\t</FONT></P>");
}

TEST_F(LogTest, RowsGoBeforeTheFooterWithTheirLevelsAndEscapedText)
{
    GetLog().OpenRun();
    GetLog().Info("plain");
    GetLog().Debug("two\nlines");
    GetLog().Error("<b>Tom & Jerry</b>");
    GetLog().Warning("w");
    const std::string html = ReadFile(path);
    // Each row keeps its level prefix; markup characters are escaped, while a line feed stays as
    // it is.
    EXPECT_EQ(LogRows(html), (std::vector<std::string>{"Info: plain", "Debug: two\nlines",
                                                        "Error: &lt;b&gt;Tom &amp; Jerry&lt;/b&gt;", "Warning: w"}));
    // Rows are inserted before the footer, which stays single and last.
    EXPECT_EQ(html.substr(html.size() - 70), kFooter);
    EXPECT_EQ(Count(html, kFooter), 1u);

    const std::vector<std::string> lines = Lines(html);
    const size_t row = 7 + 45;  // the first row follows the start block
    EXPECT_EQ(lines[row], "<TR>");
    EXPECT_EQ(lines[row + 1], "\t<TD width=\"12\" height=\"8\" valign=\"TOP\"><FONT color=\"#999999\" size=\"2\">");
    EXPECT_TRUE(std::regex_match(lines[row + 2], std::regex("\\d\\d:\\d\\d:\\d\\d:  \t\t</FONT></TD>\t<TD width=\"1800\" "
                                                            "height=\"8\"><FONT size=\"2\">")));
    EXPECT_EQ(lines[row + 3], "\t<FONT color=\"black\" size=\"2\">");
    EXPECT_EQ(lines[row + 4], "\t\t<STRONG><FONT color=\"black\">Info:</FONT>");
    EXPECT_EQ(lines[row + 5], "\t\t</STRONG></FONT>plain\t</FONT></TD>");
    EXPECT_EQ(lines[row + 6], "</TR>");
    EXPECT_NE(html.find("<FONT color=\"green\">Debug:"), std::string::npos);
    EXPECT_NE(html.find("<FONT color=\"red\">Error:"), std::string::npos);
    EXPECT_NE(html.find("<FONT color=\"blue\">Warning:"), std::string::npos);
}

TEST_F(LogTest, SeventhStartKeepsSixBlocksWithTheOldestFromItsComputernameRow)
{
    // Each run opens a page and adds one row; at most six start blocks are kept, so from the
    // seventh run the oldest block leaves with its rows.
    for (int run = 1; run <= 7; ++run) {
        GetLog().OpenRun();
        GetLog().Info("run " + std::to_string(run));
        const std::string html = ReadFile(path);
        EXPECT_EQ(Count(html, "Computername: "), static_cast<size_t>(std::min(run, 6))) << "run " << run;
    }
    const std::string html = ReadFile(path);
    // Run 1's row went with its block, leaving the rows of runs 2 to 7.
    EXPECT_EQ(LogRows(html), (std::vector<std::string>{"Info: run 2", "Info: run 3", "Info: run 4", "Info: run 5",
                                                        "Info: run 6", "Info: run 7"}));
    const std::vector<std::string> lines = Lines(html);
    // The oldest kept block starts at line 12 of its block: its date rows are gone.
    EXPECT_EQ(lines[7], "\t\t\t<TR>");
    EXPECT_EQ(lines[8], "\t\t\t\t<TD width=\"96\" colSpan=\"2\" height=\"1\">");
    EXPECT_NE(lines[9].find("Computername: testbox"), std::string::npos);
    // Only five blocks keep their dated lines, since the oldest kept block was cut at its
    // Computername row.
    EXPECT_EQ(Count(html, "<STRONG><FONT color=\"black\" size=\"2\">"), 5u) << "five dated blocks";
}

TEST_F(LogTest, RowMentioningComputernameCountsAsABlockWhenTrimming)
{
    for (int run = 1; run <= 5; ++run)
        GetLog().OpenRun();
    GetLog().Info("Computername: sneaky");
    GetLog().OpenRun();
    // The row takes the place of a start, so the oldest real block goes one start early.
    const std::string html = ReadFile(path);
    // Of the six starts only the last five remain, and the sneaky row, written between the fifth
    // and sixth start, survives.
    EXPECT_EQ(Count(html, "Computername: testbox"), 5u);
    EXPECT_EQ(LogRows(html), std::vector<std::string>{"Info: Computername: sneaky"});
}

TEST_F(LogTest, MessageBeforeThePathIsSetCreatesNoFile)
{
    // With an empty path the warning goes nowhere and must leave no file behind once a path is
    // set.
    GetLog().SetPath("");
    GetLog().Warning("Unable to find suitable folder to save data.");
    GetLog().SetPath(path);
    EXPECT_FALSE(FileExists(path));
    // Rows alone never create the page; only OpenRun does.
    GetLog().Info("no run opened, no page yet");
    EXPECT_FALSE(FileExists(path)) << "a row never creates the page";
}

TEST_F(LogTest, DamagedOrForeignPagesStartAFreshPage)
{
    GetLog().OpenRun();
    GetLog().Info("first run");
    const std::string good = ReadFile(path);
    // Each content below replaces the page before a new start, which must then begin again with
    // one block and only the new row.
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"truncated mid-row", good.substr(0, good.size() - 100)},
        {"shorter than the footer", "<html>\n"},
        {"empty", ""},
        {"foreign page", "<html><body>Computername: x\nComputername: y\n" + std::string(kFooter)},
        {"binary", std::string("\0\x01\xff\n\n\n\n\n\n\n\n", 12)},
    };
    for (const auto& c : cases) {
        WriteFile(path, c.content);
        GetLog().OpenRun();
        GetLog().Info("after");
        const std::string html = ReadFile(path);
        // rfind at position 0 tests a prefix: the page must begin with the header lines.
        EXPECT_EQ(html.rfind("<html>\n<head>\n", 0), 0u) << c.what;
        EXPECT_EQ(Count(html, "Computername: "), 1u) << c.what;
        EXPECT_EQ(LogRows(html), std::vector<std::string>{"Info: after"}) << c.what;
        EXPECT_EQ(html.substr(html.size() - 70), kFooter) << c.what;
    }
}

TEST_F(LogTest, RowAfterALostFooterIsAppendedNotWrittenOverTheText)
{
    GetLog().OpenRun();
    GetLog().Info("kept");
    std::string html = ReadFile(path);
    html.resize(html.size() - 70);  // the footer vanished, say by an editor
    WriteFile(path, html);
    // A row written to a page without a footer goes after the existing text and puts the footer
    // back.
    GetLog().Info("next");
    const std::string after = ReadFile(path);
    // rfind(html, 0) == 0 means the old text is still an untouched prefix of the new page.
    EXPECT_EQ(after.rfind(html, 0), 0u) << "nothing earlier was overwritten";
    EXPECT_EQ(LogRows(after), (std::vector<std::string>{"Info: kept", "Info: next"}));
    EXPECT_EQ(after.substr(after.size() - 70), kFooter);
}

TEST_F(LogTest, UnwritableTargetIsSkippedQuietly)
{
    // The folder does not exist; the log must not create it, and the calls go on without failing.
    GetLog().SetPath(folder + "missing-folder/Log.html");
    GetLog().OpenRun();
    GetLog().Error("nowhere to go");
    EXPECT_FALSE(FileExists(folder + "missing-folder"));
}

TEST_F(LogTest, ALinkInThePagesPlaceIsNeverWrittenThrough)
{
    WriteFile(folder + "victim", "keep");
    // Log.html is a symbolic link to another file; neither a start nor a row may change that file.
    std::filesystem::create_symlink(folder + "victim", path);
    GetLog().OpenRun();
    GetLog().Error("not through the link");
    EXPECT_EQ(ReadFile(folder + "victim"), "keep");
}

TEST_F(LogTest, RecentRowsAreKeptForTheCrashReport)
{
    // No OpenRun here: rows still reach the list of recent rows without any page.
    GetLog().Info("alpha");
    GetLog().Error("beta");
    char buffer[64 * 1024];
    // CopyRecentRows returns the bytes written; rows appear as "Level: text" lines ending in a
    // line feed.
    const size_t used = CLog::CopyRecentRows(buffer, sizeof buffer);
    const std::string rows(buffer, used);
    EXPECT_NE(rows.find("Info: alpha\nError: beta\n"), std::string::npos);
    char tiny[8];
    // With a buffer too small it writes fewer bytes than the buffer holds and leaves a zero in the
    // last byte.
    EXPECT_LT(CLog::CopyRecentRows(tiny, sizeof tiny), sizeof tiny);
    EXPECT_EQ(tiny[sizeof tiny - 1], '\0');
}
