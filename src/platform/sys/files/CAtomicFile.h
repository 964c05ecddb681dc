#pragma once
// A file written whole or not at all: the bytes go to a temporary file beside the target,
// which replaces the target only when Commit succeeds. Readers and a crash see the old file
// or the new one, never half of either. Without Commit the temporary file is removed.
//
// The temporary file is ".<name>.part<pid>-<serial>-<attempt>" beside the target, locked
// (flock) while it is written. A writer that was killed leaves one behind; opening the next
// writer in a folder removes such stale files: unlocked, and either their process is gone or
// they are older than kStaleAgeSeconds. Other files of the folder are never touched.
//
//   CAtomicFile out(path);
//   CArchive ar(out.GetFile(), CArchive::store, 4096, path);
//   record.Serialize(ar);
//   ar.Close();
//   out.Commit();
#include "platform/sys/files/CStreamBuffer.h"

#include <cstdio>
#include <string>

class CAtomicFile {
public:
    // Opens the temporary file; raises CFileException when it cannot be made, or when the
    // target exists and may not be written (a read-only file stays read-only).
    explicit CAtomicFile(std::string path);
    ~CAtomicFile();  // not committed: closes and removes the temporary file
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Open for binary writing until Commit or Abandon.
    std::FILE* GetFile() const { return m_file; }
    const std::string& GetPath() const { return m_path; }
    const std::string& GetTempPath() const { return m_tempPath; }

    // Flushes the bytes to the disk and renames the temporary file over the target; raises
    // CFileException (the target untouched, the temporary file removed) when any step fails.
    void Commit();
    // Drops what was written; the target stays as it was.
    void Abandon();

    static constexpr int kStaleAgeSeconds = 600;
    // Whether the file name has the temporary files' pattern; the writing process id in pid.
    static bool IsTemporaryName(const std::string& fileName, long* pid = nullptr);
    // Removes the stale temporary files of the folder (see above); the number removed.
    static int RemoveStaleTemporaries(const std::string& folder);

private:
    std::string m_path;
    std::string m_tempPath;
    CStreamBuffer m_buffer;  // the stream's 64 KiB buffer, closed with the stream before it goes
    std::FILE* m_file = nullptr;
};
