#pragma once
// The cell logic the text stores share (one string, string array, string pointers): a text
// cell holds a value when its text is not empty; texts are stored trimmed. Numbers are read
// from the leading number of the text (whole numbers truncated toward zero: "7e2" gives 700)
// and written with "%g" and "%d", a missing mark writing empty text. Text cells are not read
// as floats or shorts, and a text cell is equal to any cell of another store.
#include "framework/datainfo/CDataInfoCommon.h"

#include <string>

class CDataInfoTextCells : public CDataInfoCommon {
public:
    int GetCellText(std::string& out, int i, int j) const override;
    int GetDouble(double& out, int i, int j) const override;
    int GetFloat(float& out, int i, int j) const override;
    int GetInt(int32_t& out, int i, int j) const override;
    int GetShort(int16_t& out, int i, int j) const override;
    void CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) override;
    void SetCellText(const std::string& text, int i, int j) override;
    void SetDouble(double value, int i, int j) override;
    void SetFloat(float value, int i, int j) override;
    void SetInt(int32_t value, int i, int j) override;
    void SetShort(int16_t value, int i, int j) override;
    void SetMissing(int i, int j) override;
    int HasValue(int i, int j) const override;
    void SwapCells(int i1, int i2, int j1, int j2) override;
    int CompareWithCell(int i, int j, const CDataInfo* other, int otherI, int otherJ) const override;
    int CompareCells(int i1, int i2, int j1, int j2) const override;

protected:
    CDataInfoTextCells(int typeCode, int elementSize) : CDataInfoCommon(typeCode, elementSize, "") {}

    // The text of cell (i, j), or none when the cell does not exist.
    virtual const std::string* TextCell(int i, int j) const = 0;
    // Replaces the text of a cell that exists; a cell that does not is left alone.
    virtual void PutText(std::string text, int i, int j) = 0;

private:
    // Writes a cell, making it first where the store may grow.
    void Write(std::string text, int i, int j);
};
