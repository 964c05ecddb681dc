#pragma once
// One column of the data export: one cell of a data object that a well record or a test
// analysis publishes, either available or chosen for the report at a position among its
// class's chosen columns (0 first; -1 not placed; -9 chosen and waiting for a place).
#include <string>

class CDataObject;

class CDataExportDataDesc {
public:
    static constexpr int kNotPlaced = -1;
    static constexpr int kPending = -9;

    CDataExportDataDesc(CDataObject* object, int cell, int position);
    virtual ~CDataExportDataDesc() = default;

    // The object's name, then the cell number from the second cell on ("m_pdoRodLength2").
    std::string GetKey() const;
    // The caption as a person reads it: Goodman service factors, taper names, cell numbers,
    // and with withUnit the unit in brackets.
    std::string GetDescription(bool withUnit) const;
    // The cell's value as shown, on one line.
    std::string GetValueText() const;

    void SetAvailable(int flag) { m_bAvailable = flag; }
    int IsAvailable() const { return m_bAvailable; }
    void SetOrder(int position) { m_nPosition = position; }
    int GetOrder() const { return m_nPosition; }
    int GetCell() const { return m_nCell; }
    CDataObject* GetDataObject() const { return m_pObject; }

private:
    CDataObject* m_pObject = nullptr;  // not owned
    int m_bAvailable = 1;
    int m_nCell = 0;
    int m_nPosition = kNotPlaced;
};
