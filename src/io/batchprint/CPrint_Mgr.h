#pragma once
// The report print manager: one of the start-up managers, kept so that start-up and
// shut-down create and delete the same managers in the same order. Nothing prints through
// it: every printout goes through the view, the analyses and the batch printer. It holds a
// page selection ("WF"), a page count and two lists of records, all as construction leaves
// them.
#include <memory>
#include <string>
#include <vector>

class CPrint_Mgr {
public:
    struct FileEntry {
        std::string path;
    };
    struct VirtualPage {
        int number = 0;
    };

    static CPrint_Mgr* CreatePrint_Mgr();
    static void DeletePrint_Mgr();
    static CPrint_Mgr* GetPrint_Mgr();

    CPrint_Mgr() = default;
    virtual ~CPrint_Mgr() = default;
    CPrint_Mgr(const CPrint_Mgr&) = delete;
    CPrint_Mgr& operator=(const CPrint_Mgr&) = delete;

    const std::string& GetPageSelection() const { return m_strPageSelection; }
    int GetPageCount() const { return m_nPageCount; }
    size_t GetFileEntryCount() const { return m_FileEntries.size(); }
    size_t GetVirtualPageCount() const { return m_VirtualPages.size(); }

private:
    std::string m_strPageSelection = "WF";
    int m_nPageCount = 0;
    std::vector<std::unique_ptr<FileEntry>> m_FileEntries;
    std::vector<std::unique_ptr<VirtualPage>> m_VirtualPages;
};
