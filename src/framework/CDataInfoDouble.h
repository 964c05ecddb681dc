#pragma once
// Cells of doubles (type code 1), text by the format ("%lg"), text read like atof.
#include "framework/CDataInfoCommon.h"

class CDataInfoDouble : public CDataInfoCommon {
public:
    CDataInfoDouble();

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

private:
    // The cell's value, or none when it holds no value.
    const double* Value(int i, int j) const;
    void Store(double value, int i, int j);
};
