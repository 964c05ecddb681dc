#pragma once
// Dates as cells (type code 8): doubles of days since 30 December 1899, 0.0 meaning none.
// Text is the date formatted by the format (strftime-style), or with an empty format the
// default date and time text; a text that does not parse as a date makes the cell missing.
// Dates are not read as floats or shorts.
#include "framework/datainfo/CDataInfoNumeric.h"

class CDataInfoDateTime : public CDataInfoNumeric<double> {
public:
    CDataInfoDateTime();

    int GetCellText(std::string& out, int i, int j) const override;
    int GetFloat(float& out, int i, int j) const override;
    int GetShort(int16_t& out, int i, int j) const override;
    void SetCellText(const std::string& text, int i, int j) override;
};
