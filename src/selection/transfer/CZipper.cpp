/*
 * Writes files into a zip archive through minizip. Open sets the handle and the base folder that
 * AddFile and EntryName work from; AddFile derives the entry name, checks the source and copies it
 * block by block into one entry. Close finishes the archive, so its result counts as much as that
 * of each AddFile; the destructor closes too, but drops the result.
 */
#include "selection/transfer/CZipper.h"

#include <minizip/zip.h>

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The attributes a zip tool reads in an entry made without a system of its own.
constexpr uLong kAttributeReadOnly = 0x01;
constexpr uLong kAttributeArchive = 0x20;

// Lets unique_ptr close the file on each return from AddFile; it is not called for a null pointer.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Compares whole path parts, so a/../b is caught while a name such as a..b passes.
bool HasParentPart(const fs::path& p)
{
    for (const fs::path& part : p)
        if (part == "..")
            return true;
    return false;
}

std::string WithTrailingSeparator(std::string folder)
{
    // An empty folder stays empty, since adding '/' would turn it into the root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

CZipper::CZipper(const std::string& archivePath, const std::string& baseFolder, bool append)
{
    // The constructor cannot report a failure; IsOpen tells whether the archive was opened.
    if (!archivePath.empty())
        (void)Open(archivePath, baseFolder, append);
}

CZipper::~CZipper()
{
    (void)Close();
}

bool CZipper::Open(const std::string& archivePath, const std::string& baseFolder, bool append)
{
    (void)Close();
    // Cleared before the attempt, so a failed Open leaves no base folder from the archive before.
    m_strBaseFolder.clear();
    m_zip = zipOpen64(archivePath.c_str(), append ? APPEND_STATUS_CREATEAFTER : APPEND_STATUS_CREATE);
    if (!m_zip)
        return false;
    std::string base = baseFolder.empty() ? fs::path(archivePath).parent_path().string() : baseFolder;
    base = WithTrailingSeparator(base);
    // The length includes the separator. The handle is closed again so that IsOpen agrees with the
    // false returned.
    if (base.size() > kMaxBaseFolder) {
        (void)Close();
        return false;
    }
    m_strBaseFolder = std::move(base);
    return true;
}

std::string CZipper::EntryName(const std::string& filePath, bool flat) const
{
    const fs::path given(filePath);
    if (flat) {
        // A path ending in '/' has an empty file name; "." and ".." are turned into one too, and
        // AddFile refuses it.
        const std::string name = given.filename().string();
        return name == "." || name == ".." ? std::string() : name;
    }
    fs::path relative;
    if (given.is_absolute()) {
        const fs::path base = fs::path(m_strBaseFolder).lexically_normal();
        // With the base /data/, the file /data/w/a.dat gives w/a.dat, while /other/a.dat gives
        // ../other/a.dat, which the check for parent parts refuses.
        relative = given.lexically_normal().lexically_relative(base);
        if (relative.empty())
            return {};
    } else {
        relative = given;
    }
    // A relative path is tested as given, before it is normalised, so a/../b is refused although
    // it would end inside the base.
    if (HasParentPart(relative))
        return {};
    std::string name = relative.lexically_normal().generic_string();
    // A name ending in '/' stands for a folder in a zip, so it is refused along with the empty and
    // "." names.
    if (name.empty() || name == "." || name.front() == '/' || name.back() == '/')
        return {};
    return name;
}

bool CZipper::AddFile(const std::string& filePath, bool flat)
{
    if (!m_zip)
        return false;
    const std::string entry = EntryName(filePath, flat);
    if (entry.empty())
        return false;
    const std::string source = fs::path(filePath).is_absolute() ? filePath : m_strBaseFolder + filePath;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(source.c_str(), "rb"));
    if (!file)
        return false;
    // Asked of the open file rather than the path, so size, mode and time belong to the very file
    // that is read. Folders and devices are refused.
    struct stat st {};
    if (fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode))
        return false;

    zip_fileinfo info{};
    std::tm local{};
    const std::time_t written = st.st_mtime;
    if (localtime_r(&written, &local)) {
        info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
        info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
        info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
        info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
        // The month counts from 0 in both structures, but tm counts years from 1900: 124 becomes
        // 2024.
        info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
        info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    }
    info.external_fa = kAttributeArchive | ((st.st_mode & S_IWUSR) ? 0 : kAttributeReadOnly);
    info.internal_fa = 0;

    // minizip has to be told before the first block. From 0xffffffff bytes up the size no longer
    // fits the 32-bit fields, where that value is a marker for zip64.
    const int zip64 = static_cast<uint64_t>(st.st_size) >= 0xffffffffULL ? 1 : 0;
    if (zipOpenNewFileInZip64(m_zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, zip64) != ZIP_OK)
        return false;
    std::vector<char> block(kBlockSize);
    bool ok = true;
    // A short read means the end or an error, and ferror tells which. A file of 4096 bytes takes
    // three reads, the last of 0 bytes, which writes nothing.
    for (;;) {
        const size_t got = std::fread(block.data(), 1, block.size(), file.get());
        if (got > 0 && zipWriteInFileInZip(m_zip, block.data(), static_cast<unsigned>(got)) != ZIP_OK) {
            ok = false;
            break;
        }
        if (got < block.size()) {
            ok = !std::ferror(file.get());
            break;
        }
    }
    // The entry is closed even after a failed read or write, so that another can be started; an
    // earlier failure stays recorded in ok.
    if (zipCloseFileInZip(m_zip) != ZIP_OK)
        ok = false;
    return ok;
}

bool CZipper::Close()
{
    if (!m_zip)
        return true;
    const int result = zipClose(m_zip, nullptr);
    // The handle is finished even when zipClose fails, so it is dropped in both cases and a second
    // Close does nothing.
    m_zip = nullptr;
    return result == ZIP_OK;
}
