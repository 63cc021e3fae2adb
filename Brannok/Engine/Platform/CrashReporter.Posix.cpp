/** @file CrashReporter.Posix.cpp Fatal-signal and terminate handlers that write a zipped text report without allocating. */
#include "Engine/CrashReporter.h"

#include "Engine/CLog.h"

#include "SaveFile.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

namespace Brannok {

namespace {

// Everything the handlers touch is reserved up front: a crashed heap cannot be trusted.
constexpr size_t kPathSize = 4096;
// The zip needs 118 bytes besides the text: a 30-byte local header, a 46-byte central entry and a
// 22-byte end record, plus the 10-byte entry name twice. The 256 bytes of kZipOverhead cover that.
constexpr size_t kReportSize = 48 * 1024;
constexpr size_t kZipOverhead = 256;
constexpr int kMaxFrames = 64;
// Reports are named basePath plus 0..5 plus ".zip", so at most six survive, and 0 is the newest.
constexpr int kKeptReports = 6;
constexpr const char* kEntryName = "report.txt";

// Filled once by Install; the handlers only read these.
char basePath[kPathSize];  // folder + "memory.dmp"
char appTitle[256];
char report[kReportSize];
unsigned char zip[kReportSize + kZipOverhead];
uint32_t crcTable[256];
alignas(16) char alternateStack[64 * 1024];
int traceFd = -1;  // memory file that receives the symbolised backtrace

std::atomic<bool> installed{false};
// Set by the first report, so a second signal or the abort after terminate writes nothing more.
std::atomic<bool> reported{false};

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// Small helpers that only touch the buffers above.
size_t Append(char* out, size_t used, size_t capacity, const char* text)
{
    // Copies while one byte is left for the terminator, truncating silently, and returns the new
    // length so calls chain. used must already be below capacity.
    while (*text && used + 1 < capacity)
        out[used++] = *text++;
    out[used] = '\0';
    return used;
}

size_t AppendNumber(char* out, size_t used, size_t capacity, long value)
{
    char digits[24];
    int n = 0;
    bool negative = value < 0;
    // Negating through unsigned arithmetic also works for the most negative long. For -42 the
    // digits come out as "24-" and are reversed to "-42".
    unsigned long v = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && n < 22);
    if (negative)
        digits[n++] = '-';
    char ordered[24];
    for (int i = 0; i < n; ++i)
        ordered[i] = digits[n - 1 - i];
    ordered[n] = '\0';
    return Append(out, used, capacity, ordered);
}

void ReportPath(char* out, int number)
{
    size_t used = Append(out, 0, kPathSize, basePath);
    used = AppendNumber(out, used, kPathSize, number);
    Append(out, used, kPathSize, ".zip");
}

bool Exists(const char* path)
{
    struct stat st;
    return lstat(path, &st) == 0;
}

void RotateInPlace()
{
    char from[kPathSize];
    char to[kPathSize];
    // Runs from 4 down to 0 (4 to 5, ... 0 to 1). Going upward would move the same report again
    // and again, and slot 0 ends up free.
    for (int n = kKeptReports - 2; n >= 0; --n) {
        ReportPath(from, n);
        if (!Exists(from))
            continue;
        ReportPath(to, n + 1);
        // The report already at n + 1 is dropped first; on the first step this is the oldest,
        // number 5.
        if (Exists(to))
            unlink(to);
        rename(from, to);
    }
}

uint32_t Crc32(const unsigned char* data, size_t size)
{
    // CRC-32 as zip checks it: inverted start and end, reflected table. It reads crcTable, so
    // Install must have run first.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = crcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Zip fields are little-endian; p is moved past what was written.
void Put16(unsigned char*& p, uint32_t v)
{
    *p++ = static_cast<unsigned char>(v);
    *p++ = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char*& p, uint32_t v)
{
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

// DOS date and time of the zip entry, in UTC; localtime may lock or allocate.
void DosStamp(uint16_t& date, uint16_t& time)
{
    // Time is taken from the day split: a rest of 3725 seconds gives hour 1, minute 2 and 5 / 2 =
    // 2, since DOS keeps seconds in two-second steps.
    long seconds = static_cast<long>(std::time(nullptr));
    long days = seconds / 86400;
    long rest = seconds % 86400;
    // Civil date from a day count (days since 1970-01-01).
    long z = days + 719468;
    long era = z / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    long day = doy - (153 * mp + 2) / 5 + 1;
    long month = mp < 10 ? mp + 3 : mp - 9;
    long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    // DOS dates cannot go before 1980, the zero of their year field.
    if (year < 1980)
        year = 1980;
    // Year minus 1980 goes in bits 9-15, month in bits 5-8, day in bits 0-4.
    date = static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    time = static_cast<uint16_t>(((rest / 3600) << 11) | (((rest / 60) % 60) << 5) | ((rest % 60) / 2));
}

// One stored (uncompressed) entry: any unzip tool reads it.
size_t BuildZip(size_t textSize)
{
    const size_t nameLength = std::strlen(kEntryName);
    const uint32_t crc = Crc32(reinterpret_cast<const unsigned char*>(report), textSize);
    uint16_t date = 0, time = 0;
    DosStamp(date, time);
    unsigned char* p = zip;

    // Local header: version 20, no flags and method 0 (stored), so both sizes equal textSize.
    Put32(p, 0x04034b50);
    Put16(p, 20);
    Put16(p, 0);
    Put16(p, 0);
    Put16(p, time);
    Put16(p, date);
    Put32(p, crc);
    Put32(p, static_cast<uint32_t>(textSize));
    Put32(p, static_cast<uint32_t>(textSize));
    Put16(p, static_cast<uint32_t>(nameLength));
    Put16(p, 0);
    std::memcpy(p, kEntryName, nameLength);
    p += nameLength;
    std::memcpy(p, report, textSize);
    p += textSize;

    // The central directory starts right after the stored text; the end record points back to it
    // by this offset.
    const uint32_t directoryOffset = static_cast<uint32_t>(p - zip);
    Put32(p, 0x02014b50);
    Put16(p, 20);
    Put16(p, 20);
    Put16(p, 0);
    Put16(p, 0);
    Put16(p, time);
    Put16(p, date);
    Put32(p, crc);
    Put32(p, static_cast<uint32_t>(textSize));
    Put32(p, static_cast<uint32_t>(textSize));
    Put16(p, static_cast<uint32_t>(nameLength));
    Put16(p, 0);
    Put16(p, 0);
    Put16(p, 0);
    Put16(p, 0);
    Put32(p, 0);
    Put32(p, 0);
    std::memcpy(p, kEntryName, nameLength);
    p += nameLength;
    const uint32_t directorySize = static_cast<uint32_t>(p - zip) - directoryOffset;

    // End record: disk numbers 0, one entry on this disk and one in all, then the directory's size
    // and offset.
    Put32(p, 0x06054b50);
    Put16(p, 0);
    Put16(p, 0);
    Put16(p, 1);
    Put16(p, 1);
    Put32(p, directorySize);
    Put32(p, directoryOffset);
    Put16(p, 0);
    return static_cast<size_t>(p - zip);
}

size_t AppendBacktrace(size_t used)
{
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    // The symbol text goes to the memory file and is read back into report. Truncating and
    // rewinding first leave only this trace in the file.
    if (traceFd >= 0 && ftruncate(traceFd, 0) == 0 && lseek(traceFd, 0, SEEK_SET) == 0) {
        backtrace_symbols_fd(frames, count, traceFd);
        lseek(traceFd, 0, SEEK_SET);
        // Leave room for the log rows that follow.
        size_t room = kReportSize / 2 > used ? kReportSize / 2 - used : 0;
        ssize_t got = room > 0 ? read(traceFd, report + used, room) : 0;
        if (got > 0) {
            used += static_cast<size_t>(got);
            report[used] = '\0';
            return used;
        }
    }
    // No memory file: raw addresses still locate the fault.
    for (int i = 0; i < count; ++i) {
        used = Append(report, used, kReportSize, "  #");
        used = AppendNumber(report, used, kReportSize, i);
        used = Append(report, used, kReportSize, " 0x");
        char hex[2 * sizeof(void*) + 1];
        uintptr_t address = reinterpret_cast<uintptr_t>(frames[i]);
        for (int d = static_cast<int>(sizeof(void*) * 2) - 1; d >= 0; --d) {
            hex[d] = "0123456789abcdef"[address & 0xF];
            address >>= 4;
        }
        hex[sizeof(void*) * 2] = '\0';
        used = Append(report, used, kReportSize, hex);
        used = Append(report, used, kReportSize, "\n");
    }
    return used;
}

void WriteReport(const char* what, int signalNumber)
{
    if (reported.exchange(true))
        return;
    // Rotating first frees slot 0 for this report.
    RotateInPlace();

    size_t used = Append(report, 0, kReportSize, appTitle);
    used = Append(report, used, kReportSize, " crash report\n\nWhat happened: ");
    used = Append(report, used, kReportSize, what);
    if (signalNumber > 0) {
        used = Append(report, used, kReportSize, " (signal ");
        used = AppendNumber(report, used, kReportSize, signalNumber);
        used = Append(report, used, kReportSize, ")");
    }
    used = Append(report, used, kReportSize, "\nProcess: ");
    used = AppendNumber(report, used, kReportSize, static_cast<long>(getpid()));
    used = Append(report, used, kReportSize, "\n\nBacktrace:\n");
    used = AppendBacktrace(used);
    used = Append(report, used, kReportSize, "\nLast log rows:\n");
    used += CLog::CopyRecentRows(report + used, kReportSize - used);

    // used stays below kReportSize, so the text plus 118 bytes of headers fits in zip.
    size_t zipSize = BuildZip(used);
    char path[kPathSize];
    ReportPath(path, 0);
    int fd = SaveFile::OpenNoFollow(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0)
        return;
    size_t written = 0;
    // Loops because write may take only part of the data; on an error the file is kept as far as
    // it got.
    while (written < zipSize) {
        ssize_t n = write(fd, zip + written, zipSize - written);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    close(fd);
}

const char* SignalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV: invalid memory access";
    case SIGBUS: return "SIGBUS: bus error";
    case SIGFPE: return "SIGFPE: arithmetic error";
    case SIGILL: return "SIGILL: illegal instruction";
    case SIGABRT: return "SIGABRT: abort";
    case SIGTRAP: return "SIGTRAP: trap";
    case SIGSYS: return "SIGSYS: bad system call";
    default: return "fatal signal";
    }
}

void OnFatalSignal(int signalNumber, siginfo_t*, void*)
{
    WriteReport(SignalName(signalNumber), signalNumber);
    // The default action finishes the job: a fault re-executes and dies, a
    // raised signal is delivered again once this handler returns.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

[[noreturn]] void OnTerminate()
{
    // Not a signal handler: the exception's text may be read the ordinary way.
    static char what[512];
    size_t used = Append(what, 0, sizeof what, "std::terminate");
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            used = Append(what, used, sizeof what, ": uncaught exception: ");
            Append(what, used, sizeof what, e.what());
        } catch (...) {
            Append(what, used, sizeof what, ": uncaught exception of unknown type");
        }
    }
    WriteReport(what, 0);
    // abort raises SIGABRT, but its handler writes nothing, since reported is already set.
    std::abort();
}

}  // namespace

// Callers can rotate the reports outside a crash; the handlers rotate again before each write.
void CrashReporter::RotateReports() { RotateInPlace(); }

bool CrashReporter::IsInstalled() { return installed.load(); }

void CrashReporter::Install(const std::string& folder, const std::string& title)
{
    // Only the first call installs; later folders and titles are ignored.
    if (installed.exchange(true))
        return;

    std::string base = folder;
    if (!base.empty() && base.back() != '/')
        base += '/';
    base += "memory.dmp";
    // Longer folders are cut at kPathSize - 1 bytes by Append.
    Append(basePath, 0, sizeof basePath, base.c_str());
    Append(appTitle, 0, sizeof appTitle, title.c_str());

    // Builds the table Crc32 reads with the reflected zip polynomial, here rather than in a
    // handler.
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crcTable[i] = c;
    }
    // If this fails traceFd stays -1 and backtraces fall back to raw addresses.
    traceFd = memfd_create("crash-trace", MFD_CLOEXEC);
    // The first backtrace loads the unwinder, which must not happen inside a handler.
    void* warmUp[2];
    backtrace(warmUp, 2);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    // SA_ONSTACK below runs the handler here, so it still has room when the main stack has
    // overflowed.
    sigaltstack(&stack, nullptr);  // a stack overflow still gets its report

    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    // SA_RESETHAND restores the default action on delivery, so a fault inside the handler ends the
    // process instead of calling it again.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kFatalSignals)
        sigaction(signalNumber, &action, nullptr);
    // Uncaught exceptions get their own report through OnTerminate.
    std::set_terminate(OnTerminate);
}

}  // namespace Brannok
