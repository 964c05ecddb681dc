/*
 * Edits an INI file as a list of text lines instead of a parsed model, which keeps comments, blank
 * lines and order intact. Reads load the whole file, split it and let Find locate the key. Writes
 * do the same under WriteLock, change single lines through SetLine and pass the joined text to
 * files::WriteFileAtomic. As both sides rely on Find, a write changes the same line that a read
 * would return.
 */
#include "platform/sys/files/CProfileFile.h"

#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <cctype>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view TrimBlanks(std::string_view s)
{
    const size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos)
        return {};
    const size_t e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string_view rest(bytes);
    // A UTF-8 byte order mark would hide the '[' of a section header on the first line.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    while (!rest.empty()) {
        // Without a further newline, nl is npos and substr takes the rest. "a\r\nb" gives "a" and
        // "b", and a final newline adds no empty line, so repeated rewrites do not lengthen the
        // file.
        size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (nl == std::string_view::npos)
            break;
        rest.remove_prefix(nl + 1);
    }
    return lines;
}

// The section name of a "[name]" line, if the line is one.
std::optional<std::string_view> SectionOf(std::string_view line)
{
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    // Text after the bracket is ignored: "[ Main ] x" gives "Main". A line without ']' is no
    // header and may still count as a key line.
    const size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(line.substr(1, close - 1));
}

// Key and value of a "key=value" line, if the line is one.
bool KeyValueOf(std::string_view line, std::string_view& key, std::string_view& value)
{
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';')
        return false;
    // The first '=' splits the line, so "a = b=c" gives key "a" and value "b=c", while "=x" has no
    // key and is refused. Both results are views into the line and last only as long as it does.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = TrimBlanks(line.substr(0, eq));
    value = TrimBlanks(line.substr(eq + 1));
    return !key.empty();
}

// Where a key sits: the index of its line, or where a new one would go.
struct Place {
    bool sectionFound = false;
    bool keyFound = false;
    size_t keyLine = 0;    // when keyFound
    size_t insertAt = 0;   // after the last non-blank line of the section, when sectionFound
};

// Returns at the first matching key, so a later duplicate is never seen. For "[A]", "x=1", "",
// "[B]" and a missing key in A, insertAt goes from 1 to 2, the blank line leaves it there, and
// "[B]" ends the search: the new key lands above the blank line.
Place Find(const std::vector<std::string>& lines, std::string_view section, std::string_view key)
{
    Place place;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionOf(lines[i])) {
            if (place.sectionFound && inSection)
                return place;   // the first section of that name is the one that counts
            inSection = text::EqualsNoCase(*name, section);
            if (inSection) {
                place.sectionFound = true;
                place.insertAt = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!TrimBlanks(lines[i]).empty())
            place.insertAt = i + 1;
        std::string_view k, v;
        if (KeyValueOf(lines[i], k, v) && text::EqualsNoCase(k, key)) {
            place.keyFound = true;
            place.keyLine = i;
            return place;
        }
    }
    return place;
}

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Serialises writers of one profile across threads and processes. The lock sits on a file
// of its own because the profile itself is replaced by rename at every write.
class WriteLock {
public:
    explicit WriteLock(const std::string& profilePath)
    {
        // Each WriteLock opens the file anew, and flock ties the lock to that opening, so two
        // threads of one process exclude each other as well. LOCK_EX waits until the other writer
        // is done.
        m_fd = ::open((profilePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~WriteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);   // closing releases the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace

CProfileFile::CProfileFile(std::string path) : m_path(std::move(path)) {}

std::string CProfileFile::DefaultPath()
{
    return path::Join(files::ConfigFolder(), "brindlemark.ini");
}

std::string CProfileFile::GetProfileString(std::string_view section, std::string_view key,
                                           std::string_view defaultValue) const
{
    std::string bytes;
    // A file that cannot be read counts like a missing key.
    if (!files::ReadFile(m_path, bytes))
        return std::string(defaultValue);
    const std::vector<std::string> lines = SplitLines(bytes);
    const Place place = Find(lines, TrimBlanks(section), TrimBlanks(key));
    if (!place.keyFound)
        return std::string(defaultValue);
    std::string_view k, v;
    KeyValueOf(lines[place.keyLine], k, v);
    return std::string(v);
}

int32_t CProfileFile::GetProfileInt(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    // With an empty default, a missing key and an empty value both end at the digit check below.
    const std::string value = GetProfileString(section, key, {});
    std::string_view digits = TrimBlanks(value);
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    // One sign may precede the digit: "-12abc" passes, while "--5" and "+ 5" give the default.
    // LeadingInt then gets the whole value, sign included.
    if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits.front())))
        return defaultValue;
    return text::LeadingInt(value);
}

namespace {

bool IsStorable(std::string_view section, std::string_view key, std::string_view value)
{
    // The emptiness tests come first because front() on an empty view is undefined. A ']' would
    // cut the section name short when read back, and a leading ';' would turn the key into a
    // comment.
    return !(section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
             section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
             key.front() == ';' || key.front() == '[');
}

// Sets one key in the profile's lines: in place, at the end of its section, or in a new
// section at the end.
void SetLine(std::vector<std::string>& lines, std::string_view section, std::string_view key, std::string_view value)
{
    const Place place = Find(lines, section, key);
    if (place.keyFound) {
        std::string_view k, v;
        KeyValueOf(lines[place.keyLine], k, v);
        // The key keeps the file's spelling: setting "speed" to 7 turns "Speed = 5" into
        // "Speed=7". k points into the line being replaced, so the new text is built in full
        // before it is assigned.
        lines[place.keyLine] = std::string(k) + "=" + std::string(value);
    } else if (place.sectionFound) {
        // insertAt may equal the number of lines, and then this appends.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place.insertAt),
                     std::string(key) + "=" + std::string(value));
    } else {
        // A blank line sets the new section off, unless the file is empty or already ends in one.
        if (!lines.empty() && !TrimBlanks(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(std::string(key) + "=" + std::string(value));
    }
}

} // namespace

bool CProfileFile::WriteProfileString(std::string_view section, std::string_view key, std::string_view value)
{
    return WriteProfileStrings({{std::string(section), std::string(key), std::string(value)}});
}

bool CProfileFile::WriteProfileStrings(const std::vector<Entry>& entries)
{
    // Pointers into the caller's list, which stays unchanged during the call.
    std::vector<const Entry*> storable;
    for (const Entry& e : entries)
        if (IsStorable(TrimBlanks(e.section), TrimBlanks(e.key), e.value))
            storable.push_back(&e);
    const bool allStorable = storable.size() == entries.size();
    // An empty list is a success and a list of refused entries a failure; the disk is not touched
    // in either case.
    if (storable.empty())
        return allStorable;

    // The lock file lies beside the profile, so the folder must exist before the lock is taken.
    const std::string folder = path::Folder(m_path);
    if (!folder.empty() && !files::CreateFolder(folder))
        return false;
    // Held until the function returns. Reading before taking it could drop keys that another
    // writer stores in between.
    WriteLock lock(m_path);
    if (!lock.Held())
        return false;

    std::string bytes;
    if (files::Exists(m_path) && !files::ReadFile(m_path, bytes))
        return false;   // an unreadable profile is never replaced by one holding a few keys
    std::vector<std::string> lines = SplitLines(bytes);
    // Each entry sees the lines left by the one before, so several keys of a new section share one
    // header and the last of two equal keys wins.
    for (const Entry* e : storable)
        SetLine(lines, TrimBlanks(e->section), TrimBlanks(e->key), e->value);

    // Lines are joined with plain '\n', whatever line ends the file had.
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += '\n';
    }
    // The write stands first in the condition, so a refused entry does not stop the others from
    // being stored.
    return files::WriteFileAtomic(m_path, out) && allStorable;
}

bool CProfileFile::WriteProfileInt(std::string_view section, std::string_view key, int32_t value)
{
    return WriteProfileString(section, key, text::Format("%d", value));
}
