#pragma once
// A built-in table of pipe sizes: every row in the order the table lists them, and the same
// rows with repeats removed, which the lookups and the pipe selection list use. Each window
// that needs a table makes its own; nothing is read from disk.
#include "library/CPipeProperties.h"

#include <memory>
#include <vector>

class CBaseTubularDB {
public:
    CBaseTubularDB() = default;
    virtual ~CBaseTubularDB();
    CBaseTubularDB(const CBaseTubularDB&) = delete;
    CBaseTubularDB& operator=(const CBaseTubularDB&) = delete;

    // Appends the table's rows to all rows; the base has none.
    virtual void Fill() {}
    // The unique rows again from all rows: a row repeats when OD, weight and ID all equal
    // those of a row already taken (exactly).
    void BuildUniqueRows();
    void DeleteRows();

    const std::vector<std::unique_ptr<CPipeProperties>>& GetAllRows() const { return m_allRows; }
    const std::vector<std::unique_ptr<CPipeProperties>>& GetUniqueRows() const { return m_uniqueRows; }

    // Index among the unique rows of the first with the OD (within 0.001 in) and exactly the
    // weight; -1 for a missing OD or no match.
    int FindRow(double od, double weight) const;
    // Each OD of the unique rows once, in table order, into values (room for every distinct
    // OD); returns their number.
    int GetODs(double* values) const;
    // The weights of the rows with exactly this OD, in table order; returns their number.
    int GetWeights(double od, double* values) const;
    // The ID of the first row with exactly this OD and weight; the missing mark and false
    // when there is none.
    bool FindID(double od, double weight, double& id) const;

    struct Row {
        double od, weight, id;
    };

protected:
    // Appends rows to all rows.
    void Append(const Row* rows, size_t count);

private:
    std::vector<std::unique_ptr<CPipeProperties>> m_allRows;
    std::vector<std::unique_ptr<CPipeProperties>> m_uniqueRows;
};
