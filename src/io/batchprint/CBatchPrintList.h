#pragma once
// The data-set files a batch print job prints, one entry each: the group folder, the file
// name inside it, the print-option bits still to be printed for it, and the error text its
// analyses collected (the error squares of one data set show every failure so far).
#include <cstdint>
#include <string>
#include <vector>

class CBatchPrintList {
public:
    struct Entry {
        std::string group;
        std::string fileName;
        uint32_t flags = 0;
        std::string errorText;
    };

    CBatchPrintList() = default;
    virtual ~CBatchPrintList() = default;

    void RemoveAll() { m_Entries.clear(); }
    // Appends one entry with an empty error text.
    void Add(const std::string& group, const std::string& fileName, uint32_t flags);
    int GetCount() const { return static_cast<int>(m_Entries.size()); }

    // Index 0 .. GetCount() - 1.
    const Entry& GetEntry(int index) const { return m_Entries.at(static_cast<size_t>(index)); }
    Entry& GetEntry(int index) { return m_Entries.at(static_cast<size_t>(index)); }
    const std::vector<Entry>& Entries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
};
