#pragma once
// One data class of the data export (the well record, or one kind of test analysis): its
// columns, one per cell of every data object its source publishes, and its section of
// "export.cfg". The source is borrowed when attached, or made here (and deleted here) when
// the columns are asked for without one.
#include <memory>
#include <string>
#include <vector>

class CDataExportDataDesc;
class CTestAnalysis;
class CWellData;

class CDataExportInfo {
public:
    CDataExportInfo(std::string classKey, int moduleIndex);
    virtual ~CDataExportInfo();
    CDataExportInfo(const CDataExportInfo&) = delete;
    CDataExportInfo& operator=(const CDataExportInfo&) = delete;

    const std::string& GetKey() const { return m_strKey; }
    int GetModuleIndex() const { return m_nModule; }
    CTestAnalysis* GetAnalysis() const { return m_pAnalysis; }
    CWellData* GetWellData() const { return m_pWellData; }

    // Appends the columns whose available flag equals flag (0 chosen, 1 available); for the
    // chosen ones the whole array is then put in report order, pending columns placed first.
    void GetColumns(std::vector<CDataExportDataDesc*>& out, int flag);
    // The columns as the source publishes them (built first when needed).
    const std::vector<std::unique_ptr<CDataExportDataDesc>>& GetAllColumns();

    void AttachAnalysis(CTestAnalysis* analysis);
    void AttachWellData(CWellData* well);
    // Drops the columns and the source (deleting it when made here). A well record bound to
    // the catalogue is unbound first, so the catalogue never points at a released record.
    void Release();

    CDataExportDataDesc* FindColumn(const std::string& key);
    // Non-zero: every column gets that flag, unplaced. 0: every available column is chosen,
    // after the ones already chosen, in column order.
    void SetAll(int flag);
    int CountChosen();

    // The section "[KEY]" with one "key=flag,position" line per column, CR LF ended.
    void Write(std::string& out);
    // The section of this class in the whole file's text (a damaged line is ignored).
    void Read(const std::string& file);

    // Puts a collected array of chosen columns in report order (see GetColumns).
    static void SortChosen(std::vector<CDataExportDataDesc*>& columns, int alreadyPlaced);

private:
    void Build();
    std::string m_strKey;
    int m_nModule = 0;
    CTestAnalysis* m_pAnalysis = nullptr;
    CWellData* m_pWellData = nullptr;
    int m_bBuilt = 0;
    int m_bOwned = 0;
    bool m_bBoundCatalogue = false;
    std::vector<std::unique_ptr<CDataExportDataDesc>> m_Columns;
};
