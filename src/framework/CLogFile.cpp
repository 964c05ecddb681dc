#include "framework/CLogFile.h"

#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <locale>

namespace {

// The default file: named after the program, in the user's state folder (made on first use).
std::string DefaultFileName()
{
    const std::string folder = files::StateFolder();
    files::CreateFolder(folder);
    return CLogFile::LogFileNameFor(folder, files::ExecutablePath());
}

} // namespace

CLogFile::CLogFile()
{
    // Month names and digits of the time stamps stay the same whatever the user's locale.
    m_file.imbue(std::locale::classic());
}

CLogFile::~CLogFile() = default;

CLogFile& CLogFile::GetLogFile()
{
    static CLogFile log;
    return log;
}

std::string CLogFile::LogFileNameFor(const std::string& folder, const std::string& programPath)
{
    // Only the file name's last dot opens an extension; a dot in a folder name does not.
    return path::Join(folder, path::WithoutExtension(path::FileName(programPath)) + ".log");
}

void CLogFile::Enable()
{
    m_enabled.store(true, std::memory_order_relaxed);
}

void CLogFile::Disable()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_enabled.load(std::memory_order_relaxed))
        CloseLocked();
    m_enabled.store(false, std::memory_order_relaxed);
}

int CLogFile::Open(const char* fileName, int level, int append)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_enabled.load(std::memory_order_relaxed))
        return 0;
    m_fileName = fileName ? std::string(fileName) : DefaultFileName();
    m_level.store(level, std::memory_order_relaxed);
    m_append = append;
    CloseLocked();

    m_file.open(m_fileName, std::ios::out | (append ? std::ios::app : std::ios::trunc));
    if (m_file.fail() || m_file.bad() || m_file.eof()) {
        // The log cannot carry its own failure, so it goes where a level-0 line would be seen.
        const int err = errno;
        std::fprintf(stderr, "FATAL: CLogFile::Open() cannot open \"%s\": %s\n",
                     m_fileName.c_str(), err ? std::strerror(err) : "no file name");
        return 1;
    }

    const std::string dashes(kDashes, '-');
    m_file << dashes << '\n' << "Opened Log: ";
    WriteTime("%d %b, %H:%M.%S");
    m_file << '\n' << "Logging Level: " << level << '\n' << dashes << '\n';
    m_file.flush();
    return 0;
}

void CLogFile::Print(LogLevel level, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    PrintV(static_cast<int>(level), format, ap);
    va_end(ap);
}

void CLogFile::Print(int level, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    PrintV(level, format, ap);
    va_end(ap);
}

void CLogFile::PrintV(int level, const char* format, va_list ap)
{
    if (!m_enabled.load(std::memory_order_relaxed) || level > m_level.load(std::memory_order_relaxed))
        return;
    std::string message = text::FormatV(format, ap);
    if (message.size() > static_cast<size_t>(kMaxMessage))
        message.resize(kMaxMessage);

    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_enabled.load(std::memory_order_relaxed) || !m_file.is_open())
        return;
    WriteTime("%d %b, %H:%M.%S > ");
    m_file << message;
    // Flushed per entry: the trace is most wanted when the program goes down right after.
    m_file.flush();
}

bool CLogFile::IsOpen()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_file.is_open();
}

void CLogFile::WriteTime(const char* pattern)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    m_file << std::put_time(&local, pattern);
}

int CLogFile::Close()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_enabled.load(std::memory_order_relaxed))
        CloseLocked();
    return 0;
}

void CLogFile::CloseLocked()
{
    if (m_file.is_open())
        m_file.close();
    m_file.clear();
}
