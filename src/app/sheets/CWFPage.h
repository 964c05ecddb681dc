#pragma once
// One well-data page of an analysis in the data guide's table: the page's name and the
// (label, edit) control pairs of the fields the analysis needs there, in the order their ids
// are collected. An id of 0 stands for no control.
#include <string>
#include <vector>

class CWFPage {
public:
    struct DataBlock {
        int labelId = 0;
        int editId = 0;
    };

    explicit CWFPage(std::string name) : m_strName(std::move(name)) {}

    const std::string& GetName() const { return m_strName; }
    void AddDataBlock(int labelId, int editId) { m_blocks.push_back({labelId, editId}); }
    int GetCount() const { return static_cast<int>(m_blocks.size()); }
    // The i-th entry; an index out of range reads as an entry of two zeros.
    DataBlock GetDataBlock(int i) const;
    int GetLabelId(int i) const { return GetDataBlock(i).labelId; }
    int GetEditId(int i) const { return GetDataBlock(i).editId; }

private:
    std::string m_strName;
    std::vector<DataBlock> m_blocks;
};
