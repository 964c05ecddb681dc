#pragma once
// Writes zip archives of data files: one deflated entry per file, dated with the file's
// last-write time in local time. Entry names use '/' and never leave the archive's base
// folder: a name with a ".." part, or an absolute path outside the base, is refused.
#include <string>

class CZipper {
public:
    static constexpr size_t kMaxBaseFolder = 260;
    static constexpr size_t kBlockSize = 2048;

    // Opens the archive when a path is given (see Open).
    explicit CZipper(const std::string& archivePath = {}, const std::string& baseFolder = {}, bool append = false);
    ~CZipper();
    CZipper(const CZipper&) = delete;
    CZipper& operator=(const CZipper&) = delete;

    // Closes an open archive, then creates the archive (replacing a file of that name, or with
    // append after the file's existing bytes). The base folder is the given one, or the
    // archive's own folder without one. True when the archive is open.
    [[nodiscard]] bool Open(const std::string& archivePath, const std::string& baseFolder = {}, bool append = false);
    // Stores the file as one entry: with flat its bare name, else its path relative to the
    // base folder (a relative path is taken from the base folder). True only when the entry
    // was started, every block read and written and the entry closed.
    [[nodiscard]] bool AddFile(const std::string& filePath, bool flat);
    // True when the archive was closed whole, or none was open.
    [[nodiscard]] bool Close();

    bool IsOpen() const { return m_zip != nullptr; }
    const std::string& GetBaseFolder() const { return m_strBaseFolder; }

    // The entry name of the path, or empty when it must not be stored.
    std::string EntryName(const std::string& filePath, bool flat) const;

private:
    void* m_zip = nullptr;  // minizip's zipFile
    std::string m_strBaseFolder;  // with its trailing separator
};
