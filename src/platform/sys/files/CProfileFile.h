#pragma once
// The program's settings file: an INI file read and written with the private-profile rules
// the settings code relies on. Sections and keys are found without case; the value is the
// text after the first '=' with surrounding blanks and tabs removed; a missing key gives the
// caller's default while a key with an empty value gives "". Lines before the first section,
// comment lines (';') and lines without '=' are kept as they are but hold no values.
//
// Every read takes the file as it is on disk now. Every write is a read-modify-write of the
// whole file under a lock file shared by threads and processes, and replaces the file by
// rename, so neither a crash nor two writers at once leave a damaged profile. A write keeps
// every other line, and the order of sections and keys; a new key goes to the end of its
// section, a new section to the end of the file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CProfileFile {
public:
    // The profile at the given path (tests point it at a file of their own).
    explicit CProfileFile(std::string path);
    // The program's own profile: brindlemark.ini in the user's configuration folder.
    static std::string DefaultPath();

    const std::string& GetPath() const { return m_path; }

    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) const;
    // The integer the value starts with (leading blanks and a sign allowed); the default when
    // the key is missing or its value does not start with a digit ("12abc" gives 12, "abc"
    // and "" give the default).
    int32_t GetProfileInt(std::string_view section, std::string_view key, int32_t defaultValue) const;

    // Store a value; false when it could not be stored, and then the file is unchanged. A
    // section holding ']' or a line break, a key holding '=' or a line break, an empty section
    // or key, or a value holding a line break is refused, since it would change what other
    // lines of the file mean.
    bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteProfileInt(std::string_view section, std::string_view key, int32_t value);

    // Several keys in one read, lock and replacement of the file (a manager saving all its
    // settings). Keys that cannot be stored are left out and make the answer false; the
    // others are written.
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    bool WriteProfileStrings(const std::vector<Entry>& entries);

private:
    std::string m_path;
};
