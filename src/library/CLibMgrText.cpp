// The pumping-unit library's text exchange: the "|"-separated report, the DOS library import
// (19 fields a line), the long records (22 fields), and the old maker names of well records.
#include "library/CLibMgr.h"

#include "framework/CLogFile.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace {

// Counted in UTF-8 bytes, because SplitTextLines cuts after the conversion: a line of 5000 bytes
// becomes pieces of 2046, 2046 and 908, and the import then counts the fields of each piece by
// itself.
constexpr size_t kMaxLine = 2046;

constexpr const char* kColumnLine =
    " 1      2      3     4     5      6    7   8   9   10  11  12   13   14   15   16   17   18    19    20       21\n";
constexpr const char* kHeadingLine =
    "Mfg | Class | API | GBX |PRLoad | SL | A | C | P | I | K | R1 | R2 | R3 | R4 | R5 | R6 | TAU | SU | System | Comment\n";

// The lines of a text file: a final newline (and the carriage return before it) removed, a
// line longer than the limit taken in pieces.
std::vector<std::string> SplitTextLines(const std::string& bytes, size_t limit)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool hasNewline = end != std::string::npos;
        if (!hasNewline)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = text::Cp1252ToUtf8(line);
        // The loop below makes no piece from an empty line, so the line is added here to keep its
        // place: "a", a blank line and "b" give three entries.
        if (line.empty()) {
            lines.push_back(line);
        } else {
            for (size_t p = 0; p < line.size(); p += limit)
                lines.push_back(line.substr(p, limit));
        }
        // After a last line without a newline this puts start beyond size() and the loop ends. A
        // file that ends in a newline gives no extra empty line.
        start = end + 1;
    }
    return lines;
}

}  // namespace

// Reports the working library, so system units in m_hiddenSystemUnits do not appear. The count
// leaves out the two heading lines and falls to 0 when the file cannot be written; the closing
// message then shows that 0.
int CLibMgr::ExportText(const std::string& path, bool quiet)
{
    std::string out = std::string(kColumnLine) + kHeadingLine;
    int lines = 0;
    ForEachUnit(m_workingLibrary, [&](const std::string&, const std::string&, const std::string&, CUnit& u) {
        out += u.FormatTextRecord("|");
        out += '\n';
        ++lines;
    });
    if (!files::WriteFileAtomic(path, text::Utf8ToCp1252(out))) {
        CLogFile::GetLogFile().Print(LogLevel::Error, "LibMgr: the report %s could not be written\n", path.c_str());
        lines = 0;
    }
    if (!quiet)
        AfxMessageBox(text::Format("File Export Complete.\n%d lines written to output file.", lines));
    return lines;
}

// Returns 1 when the file could be read, even if no line was converted, and 0 for a folder or a
// failed read. The counts go to the closing message alone.
int CLibMgr::ConvertTextLibrary(const std::string& path, bool quiet, bool allowLong)
{
    int notConverted = 0, overwritten = 0, converted = 0;
    std::string bytes;
    const bool opened = !files::IsFolder(path) && files::ReadFile(path, bytes);
    if (opened) {
        std::vector<std::string> fields;
        for (const std::string& line : SplitTextLines(bytes, kMaxLine)) {
            SplitLine(line, ',', fields);
            // With a comma as separator, FormatDosRecord gives 19 fields: 17 values, then two
            // empty ones from the separators at the end. FormatTextRecord gives 22: 21 values and
            // one empty field. The long form also needs allowLong.
            if (!(fields.size() == 19 || (fields.size() == 22 && allowLong))) {
                ++notConverted;
                // A blank line splits into one empty field, so it counts as not converted but
                // brings up no message: there is no second field to show.
                if (fields.size() >= 2 && !quiet)
                    AfxMessageBox(text::Format("Unable to convert the unit\n%s, %s", fields[0].c_str(),
                                               fields[1].c_str()));
                continue;
            }
            CUnit unit(fields);
            const std::string& m = unit.m_strManufacturer;
            const std::string& c = unit.m_strClass;
            const std::string& a = unit.m_strAPI;
            const int32_t flag = GetUnitLibraryFlag(m, c, a);
            if (flag == CUnit::kLibraryFlagNotSet) {
                SetSystemLibraryChanged(true);
            } else if (flag == 0) {
                // A user unit already has these names. With quiet set there is no question, so the
                // stored unit stays and the line is dropped without being counted.
                if (quiet)
                    continue;
                const std::string question = text::Format(
                    "The unit %s, %s, %s\nalready exists in the library.  Would you like to overwrite it?",
                    m.c_str(), c.c_str(), a.c_str());
                if (AfxMessageBox(question, MB_YESNO) != IDYES)
                    continue;
                ++overwritten;
                // The three names refer to the local unit, not to the stored one, so they stay
                // valid after the removal for AddUnit below.
                RemoveUnit(m, c, a);
            } else {
                continue;  // a system unit stays as it is
            }
            unit.SetInLibrary(true);
            // An overwritten unit counts here as well: ten new units and two overwritten ones are
            // reported as 2 overwritten and 12 converted.
            if (AddUnit(m, c, a, unit))
                ++converted;
        }
    }
    if (!quiet)
        AfxMessageBox(text::Format("Conversion Complete.\n\tUnable to convert %d files.\n\tFiles Overwritten: "
                                   "%d\n\tTotal Files Converted: %d\n",
                                   notConverted, overwritten, converted));
    return opened ? 1 : 0;
}

// Writes the current units to the files first and imports the text afterwards. A user file that
// must be kept, or a failed write, returns 0 before the text is read; otherwise the result is that
// of ConvertTextLibrary.
int CLibMgr::CreateFromText(const std::string& path, bool quiet, bool allowLong)
{
    // The new library goes into the folder the caller made the library folder: the user
    // units into its user file, the system units (those a user unit hides as well) into its
    // system file, so that no system unit turns into a user unit when the files are read.
    CUnitMap user, system;
    ForEachUnit(m_workingLibrary, [&](const std::string& m, const std::string& c, const std::string& a, CUnit& u) {
        if (u.m_nLibraryFlag == 1)
            AddUnitToMap(system, m, c, a, u);
        else
            AddUnitToMap(user, m, c, a, u);
    });
    ForEachUnit(m_hiddenSystemUnits, [&](const std::string& m, const std::string& c, const std::string& a, CUnit& u) {
        // The working library was sorted in first, so its system unit wins over a hidden one with
        // the same names.
        if (!MapFindUnit(system, m, c, a))
            AddUnitToMap(system, m, c, a, u);
    });
    const std::string userPath = path::Join(m_strDatabasePath, m_strUserLibraryName);
    const std::string systemPath = path::Join(m_strDatabasePath, m_strSystemLibraryName);
    // A damaged file that this very path names is kept.
    const bool systemKept = !m_bSystemFileWritable && systemPath == GetSystemLibraryPath(true);
    const bool userKept = !m_bUserFileWritable && userPath == GetUserLibraryPath(true);
    // Tested before the first write, so a kept user file leaves both files untouched. If the
    // system file fails below, the new user file is already on disk.
    if (userKept || !WriteMap(userPath, user, m_arrClassNames))
        return 0;
    if (!systemKept && !system.IsEmpty() && !WriteMap(systemPath, system, m_arrClassNames))
        return 0;
    if (GetUserLibraryPath(true) == userPath)
        m_bUserFileWritable = true;
    // The maps were filled before this import, so the files written above hold the library as it
    // stood before the text was read.
    return ConvertTextLibrary(path, quiet, allowLong);
}

// Compares the whole name, case included. "Lufkin Mark II" gives the key "LUFKIN" and the Mark II
// class; "Vulcan" gives "VULCAN" and keeps the class passed in.
bool CLibMgr::MapOldManufacturer(const std::string& oldName, const std::string& oldClass, std::string& key,
                                 std::string& cls)
{
    struct Row {
        const char* oldName;
        const char* key;
        const char* cls;  // null: the class passed in stays
    };
    static constexpr Row kRows[] = {
        {"A.Smaco", "A.SMACO", nullptr},
        {"American CA", "AMERICAN CA", nullptr},
        {"American Conventional", "AMERICAN", CUnit::kClassConventional},
        {"American Producer I", "AMERICAN PRODUCER I", nullptr},
        {"American Producer II", "AMERICAN PRODUCER II", nullptr},
        {"Ampscot Conventional", "AMPSCOT", CUnit::kClassConventional},
        {"Baker Torqmaster", "BAKER", nullptr},
        {"Bethlehem", "BETHLEHEM", nullptr},
        {"Cabot", "CABOT", nullptr},
        {"Churchill Conventional", "CHURCHILL", CUnit::kClassConventional},
        {"CK (Russia)", "CK (RUSSIA)", nullptr},
        {"Continental Emsco", "CONTINENTAL EMSCO", nullptr},
        {"Darco Conventional", "DARCO", CUnit::kClassConventional},
        {"XXXX", "DARCO", CUnit::kClassConventional},
        {"Dominion Bridge Conv.", "DOMINION BRIDGE", CUnit::kClassConventional},
        {"Emsco", "EMSCO", nullptr},
        {"Ideco", "IDECO", nullptr},
        {"Lacy", "LACY", nullptr},
        {"Legrand Conventional", "LEGRAND", CUnit::kClassConventional},
        {"Lufkin Air Balance", "LUFKIN", CUnit::kClassAirBalance},
        {"Lufkin Conventional", "LUFKIN", CUnit::kClassConventional},
        {"Lufkin Low Profile", "LUFKIN", CUnit::kClassLowProfile},
        {"Lufkin Mark II", "LUFKIN", CUnit::kClassMarkII},
        {"Lufkin Reverse Mark", "LUFKIN", CUnit::kClassReverseMark},
        {"National", "NATIONAL", nullptr},
        {"Oilwell Conventional", "OILWELL", CUnit::kClassConventional},
        {"Parkersburg", "PARKERSBURG", nullptr},
        {"Pentag", "PENTAG", nullptr},
        {"Sentinel", "SENTINEL", nullptr},
        {"Sentry", "SENTRY", nullptr},
        {"Universal Conventional", "UNIVERSAL", CUnit::kClassConventional},
        {"Vulcan", "VULCAN", nullptr},
        {"Weatherford", "WEATHERFORD", nullptr},
        {"Whitaker Conventional", "WHITAKER", CUnit::kClassConventional},
    };
    // Set before the search, so an unknown name returns false with both outputs holding the input.
    key = oldName;
    cls = oldClass;
    for (const Row& row : kRows)
        if (oldName == row.oldName) {
            key = row.key;
            if (row.cls)
                cls = row.cls;
            return true;
        }
    return false;
}

// Empty fields are kept, so n separators give n + 1 fields: "a,,b," gives "a", an empty one, "b"
// and an empty one. Quotes have no meaning here, so a comma inside a name splits it.
void CLibMgr::SplitLine(const std::string& line, char separator, std::vector<std::string>& fields)
{
    fields.clear();
    size_t start = 0;
    for (size_t p = line.find(separator); p != std::string::npos; p = line.find(separator, start)) {
        fields.push_back(line.substr(start, p - start));
        start = p + 1;
    }
    fields.push_back(line.substr(start));
}

// The list is emptied first, so a failed read leaves nothing from an earlier call. An empty file
// returns true with no lines.
bool CLibMgr::ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    std::string bytes;
    if (files::IsFolder(path) || !files::ReadFile(path, bytes))
        return false;
    lines = SplitTextLines(bytes, 2047);
    return true;
}
