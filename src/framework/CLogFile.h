#pragma once
// The diagnostic log: a plain text trace for support that the drivers, the acquisition
// threads and the analyses write short lines into when the user has switched logging on.
// Every entry carries a level; only entries at or below the chosen threshold are written.
// One log serves the process (CLogFile::GetLogFile()); Print may be called from any thread.
// The file is the log's own: every entry goes through the locked Print.
#include <atomic>
#include <cstdarg>
#include <fstream>
#include <mutex>
#include <string>

// The six levels of an entry, over the numbers the profile's "LogLevel" stores: a threshold of
// n writes the entries of levels 0 to n.
enum class LogLevel : int {
    Fatal = 0,
    Error = 1,
    Warning = 2,  // refusals and changes of state
    Info = 3,
    Detail = 4,
    Trace = 5,
};

class CLogFile {
public:
    CLogFile();
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // The process's log, disabled and closed until the program start enables and opens it.
    static CLogFile& GetLogFile();

    // The log's file for a program: the program file's name with its extension replaced by
    // ".log" (or ".log" added when it has none), in the given folder.
    static std::string LogFileNameFor(const std::string& folder, const std::string& programPath);

    void Enable();
    // Switches logging off and closes the file, so nothing is left open behind a silent log.
    void Disable();
    bool IsEnabled() const { return m_enabled.load(std::memory_order_relaxed); }

    // Opens (or re-opens) the file and writes the header block. With no name the log goes to
    // the user's state folder. 0 on success and when the log is disabled (nothing happens),
    // 1 when the file cannot be opened; that failure is also reported on standard error.
    [[nodiscard]] int Open(const char* fileName, int level, int append);

    // Writes one entry "<time stamp> > <message>" when enabled and level <= threshold. The
    // message is cut at 511 characters; no line end is added.
    void Print(LogLevel level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The same by the level's number (0 to 5).
    void Print(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // When enabled, closes the file and clears the stream's error state. Returns 0.
    int Close();

    const std::string& GetFileName() const { return m_fileName; }
    int GetLevel() const { return m_level.load(std::memory_order_relaxed); }
    bool IsOpen();

    static constexpr int kMaxMessage = 511;
    static constexpr int kDashes = 75;

private:
    void PrintV(int level, const char* format, va_list ap);
    // Writes the current local time by the strftime pattern.
    void WriteTime(const char* pattern);
    void CloseLocked();

    std::fstream m_file;
    std::string m_fileName;
    std::atomic<int> m_level{0};
    int m_append = 0;
    std::atomic<bool> m_enabled{false};
    // Held for a whole entry so that entries of different threads never interleave; Open,
    // Close and Disable take it too, as they may run while a driver thread prints.
    std::mutex m_lock;
};
