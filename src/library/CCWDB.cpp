#include "library/CCWDB.h"

#include "framework/CLogFile.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CFileException.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/CAtomicFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <vector>

namespace {

constexpr size_t kArchiveBuffer = 4096;
constexpr size_t kMaxCsvLine = 511;

struct Table {
    const char* file;
    const char* heading;
    size_t columns;  // fields a line must have
};
constexpr Table kTables[] = {
    {"CRNK.csv", "\r\nParsing: CRNK.csv \r\n", 4},
    {"CRNK_WGHT.csv", "\r\nParsing: CRNK_WGHT.csv \r\n", 8},
    {"CRNK_WGHT_WAUX.csv", "Parsing: CRNK_WGHT_WAUX.csv \r\n", 9},
};

std::string TrimCsv(const std::string& s)
{
    const char* ws = " \t\n\v\f\r";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

CCWDB::LoadResult CCWDB::Load(const std::string& path, bool quiet)
{
    std::string bytes;
    if (files::IsFolder(path) || !files::ReadFile(path, bytes)) {
        Clear();
        return LoadResult::missing;
    }
    COwnedArray<CCWEntry> loaded;
    try {
        CArchive ar(bytes.data(), bytes.size());
        loaded.Serialize(ar);
        for (int i = 0; i < loaded.GetSize(); ++i)
            if (!loaded.GetAt(i))
                throw CArchiveException(CArchiveException::badIndex, path);
    } catch (const CArchiveException& e) {
        CLogFile::GetLogFile().Print(LogLevel::Error, "CWDB: %s is damaged (archive error %d)\n", path.c_str(),
                                     static_cast<int>(e.m_cause));
        if (!quiet)
            AfxMessageBox(text::Format("ERROR:\n\nThe counterweight library\n%s\ncould not be read: the file is "
                                       "damaged or is not a counterweight library.",
                                       path.c_str()),
                          MB_OK | MB_ICONEXCLAMATION);
        return LoadResult::damaged;
    }
    m_manufacturers = loaded;
    m_strImportLog.clear();
    return LoadResult::ok;
}

bool CCWDB::Save(const std::string& path, bool quiet) const
{
    try {
        CAtomicFile out(path);
        CArchive ar(out.GetFile(), CArchive::store, kArchiveBuffer, path);
        const_cast<COwnedArray<CCWEntry>&>(m_manufacturers).Serialize(ar);
        ar.Close();
        out.Commit();
        return true;
    } catch (const CFileException&) {
    } catch (const CArchiveException&) {
    }
    CLogFile::GetLogFile().Print(LogLevel::Error, "CWDB: %s could not be written\n", path.c_str());
    if (!quiet)
        AfxMessageBox(text::Format("ERROR:\n\nThe counterweight library\n%s\ncould not be written.\n\nThe file on "
                                   "disk was left as it was.",
                                   path.c_str()),
                      MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CCWDB::Clear()
{
    m_manufacturers.DeleteAll();
    m_strImportLog.clear();
}

CCWEntry* CCWDB::AddManufacturer(const std::string& name)
{
    if (CCWEntry* found = FindManufacturer(name))
        return found;
    auto* entry = new CCWEntry;
    entry->m_strName = name;
    return m_manufacturers.Add(entry);
}

CCWEntry* CCWDB::FindManufacturer(const std::string& name) const { return m_manufacturers.FindByName(name); }

bool CCWDB::GetManufacturerNames(CStringArray& names) const { return m_manufacturers.GetNames(names); }

CCrankEntry* CCWDB::FindCrank(const std::string& mfg, const std::string& crank) const
{
    const CCWEntry* entry = FindManufacturer(mfg);
    return entry ? entry->FindCrank(crank) : nullptr;
}

CMasterEntry* CCWDB::FindMaster(const std::string& mfg, const std::string& crank, const std::string& master) const
{
    const CCrankEntry* c = FindCrank(mfg, crank);
    return c ? c->FindMaster(master) : nullptr;
}

CAuxEntry* CCWDB::FindAux(const std::string& mfg, const std::string& crank, const std::string& master,
                          const std::string& aux) const
{
    const CMasterEntry* m = FindMaster(mfg, crank, master);
    return m ? m->FindAux(aux) : nullptr;
}

double CCWDB::GetTotalWeight(const std::string& mfg, const std::string& crank, const std::string& master,
                             const std::string& aux1, const std::string& aux2) const
{
    const CCrankEntry* c = FindCrank(mfg, crank);
    if (!c)
        return 0.0;
    double total = c->m_dCrankWeight;
    const CMasterEntry* m = c->FindMaster(master);
    if (!m)
        return total;
    total += m->m_dWeight;
    if (const CAuxEntry* a = m->FindAux(aux1))
        total += a->m_dWeight;
    if (const CAuxEntry* a = m->FindAux(aux2))
        total += a->m_dWeight;
    return total;
}

void CCWDB::ImportCsv(const std::string& folder)
{
    Clear();
    for (int t = 0; t < 3; ++t)
        ImportTable(folder, t);
}

void CCWDB::ImportTable(const std::string& folder, int table)
{
    const Table& spec = kTables[table];
    std::string bytes;
    const std::string path = folder + spec.file;
    if (files::IsFolder(path) || !files::ReadFile(path, bytes))
        return;
    // The lines, each read in pieces of at most 511 characters.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        if (line.empty())
            lines.emplace_back();
        for (size_t p = 0; p < line.size(); p += kMaxCsvLine)
            lines.push_back(line.substr(p, kMaxCsvLine));
        start = end + 1;
    }
    m_strImportLog += spec.heading;
    std::vector<std::string> fields;
    for (size_t i = 3; i < lines.size(); ++i) {
        const std::string line = text::Cp1252ToUtf8(lines[i]);
        if (TrimCsv(line).empty())
            continue;
        fields.clear();
        size_t from = 0;
        for (size_t p = line.find(','); p != std::string::npos; p = line.find(',', from)) {
            fields.push_back(TrimCsv(line.substr(from, p - from)));
            from = p + 1;
        }
        fields.push_back(TrimCsv(line.substr(from)));
        if (fields.size() < spec.columns) {
            // Every line starts from empty fields; a short one is noted and read as it is.
            m_strLine = text::Format("Short line (%zu of %zu fields): %s\r\n", fields.size(), spec.columns,
                                     TrimCsv(line).c_str());
            m_strImportLog += m_strLine;
            fields.resize(spec.columns);
        }
        auto num = [&](size_t f) { return text::LeadingDouble(fields[f]); };
        const std::string& mfg = fields[0];
        if (table == 0) {
            AddManufacturer(mfg)->AddCrank(fields[1], num(2), num(3));
            continue;
        }
        CCWEntry* entry = FindManufacturer(mfg);
        if (!entry) {
            m_strLine = text::Format("Manufacture not found: %s\r\n", mfg.c_str());
            m_strImportLog += m_strLine;
            continue;
        }
        CCrankEntry* crank = entry->FindCrank(fields[1]);
        if (!crank) {
            m_strLine = text::Format("Crank not found: MFG- %s, CrankNO- %s\r\n", mfg.c_str(), fields[1].c_str());
            m_strImportLog += m_strLine;
            continue;
        }
        if (table == 1) {
            crank->AddMaster(fields[2], num(3), num(4), num(5), num(6), num(7));
            continue;
        }
        CMasterEntry* master = crank->FindMaster(fields[2]);
        if (!master) {
            m_strLine = text::Format("Master not found: MFG- %s, CrankNO- %s, MasterNO- %s\r\n", mfg.c_str(),
                                     fields[1].c_str(), fields[2].c_str());
            m_strImportLog += m_strLine;
            continue;
        }
        master->AddAux(fields[3], num(4), num(5), num(6), num(7), num(8));
    }
}
