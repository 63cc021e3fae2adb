/** @file CrashReporterTest.cpp Crashing child processes leave readable, rotated reports. */
#include "EngineTestSupport.h"

#include "Engine/CLog.h"
#include "Engine/CrashReporter.h"

#include <minizip/unzip.h>

#include <csignal>

using namespace EngineTest;

namespace {

// Reports live in the scratch folder as memory.dmp<n>.zip, where n = 0 is the newest.
class CrashReporterTest : public ScratchTest {
protected:
    std::string ReportPath(int n) { return folder + "memory.dmp" + std::to_string(n) + ".zip"; }

    // The text inside a report, or "" when it is no readable zip.
    std::string ReportText(int n)
    {
        // Null when the file is missing or is not a zip, which gives the empty text.
        unzFile zip = unzOpen(ReportPath(n).c_str());
        if (!zip)
            return "";
        std::string text;
        if (unzGoToFirstFile(zip) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
            char buffer[4096];
            // Reads until unzReadCurrentFile returns 0 at the end or a negative number on an
            // error.
            for (int got; (got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;)
                text.append(buffer, static_cast<size_t>(got));
            // A CRC mismatch shows up here.
            if (unzCloseCurrentFile(zip) != UNZ_OK)
                text.clear();
        }
        unzClose(zip);
        return text;
    }
};

// Runs in the EXPECT_EXIT child. The Info row is a marker that the test looks for in the report,
// and the child must still die by SIGSEGV after the report is written.
void CrashWithSegfault(const std::string& folder, int number)
{
    Brannok::CEngine::InstallCrashReporter(folder, "Marelune 3");
    Brannok::GetLog().Info("crash number " + std::to_string(number));
    std::raise(SIGSEGV);
}

// std::terminate is called with the exception still being handled, which lets the reporter name
// it. The child is expected to die by SIGABRT.
[[noreturn]] void TerminateWithException(const std::string& folder)
{
    Brannok::CEngine::InstallCrashReporter(folder, "Marelune 3");
    try {
        throw std::runtime_error("nobody caught me");
    } catch (...) {
        std::terminate();
    }
}

}  // namespace

TEST_F(CrashReporterTest, CrashingChildWritesAReadableReport)
{
    EXPECT_EXIT(CrashWithSegfault(folder, 1), ::testing::KilledBySignal(SIGSEGV), "");
    ASSERT_TRUE(FileExists(ReportPath(0)));
    const std::string text = ReportText(0);
    EXPECT_NE(text.find("Marelune 3 crash report"), std::string::npos) << text;
    EXPECT_NE(text.find("What happened: SIGSEGV"), std::string::npos) << text;
    EXPECT_NE(text.find("Backtrace:\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Info: crash number 1"), std::string::npos) << text;
}

// Seven crashes, and report n holds crash 7 - n: report 0 has crash 7 and report 5 has crash 2.
// Report 6 must not exist, so six reports at most are kept.
TEST_F(CrashReporterTest, SevenCrashesKeepReportsZeroToFiveNewestFirst)
{
    for (int crash = 1; crash <= 7; ++crash)
        EXPECT_EXIT(CrashWithSegfault(folder, crash), ::testing::KilledBySignal(SIGSEGV), "");
    for (int n = 0; n <= 5; ++n) {
        const std::string text = ReportText(n);
        EXPECT_NE(text.find("crash number " + std::to_string(7 - n)), std::string::npos) << "report " << n;
    }
    EXPECT_FALSE(FileExists(ReportPath(6)));
}

TEST_F(CrashReporterTest, TerminateWritesOneReportNamingTheException)
{
    EXPECT_EXIT(TerminateWithException(folder), ::testing::KilledBySignal(SIGABRT), "");
    const std::string text = ReportText(0);
    EXPECT_NE(text.find("std::terminate: uncaught exception: nobody caught me"), std::string::npos) << text;
    EXPECT_FALSE(FileExists(ReportPath(1))) << "the abort that follows writes no second report";
}

TEST_F(CrashReporterTest, RotationFillsGapsAndDropsTheOldest)
{
    WriteFile(ReportPath(0), "zero");
    WriteFile(ReportPath(2), "two");
    WriteFile(ReportPath(5), "five");
    // In a child: the reporter is installed once per process, for good.
    EXPECT_EXIT(
        {
            Brannok::CEngine::InstallCrashReporter(folder, "Marelune 3");
            Brannok::CrashReporter::RotateReports();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // After rotation, slot 0 is free, the old 0 sits in 1, the old 2 in 3, and the old 5 stays in
    // 5.
    EXPECT_FALSE(FileExists(ReportPath(0)));
    EXPECT_EQ(ReadFile(ReportPath(1)), "zero");
    EXPECT_EQ(ReadFile(ReportPath(3)), "two");
    EXPECT_EQ(ReadFile(ReportPath(5)), "five");
}
