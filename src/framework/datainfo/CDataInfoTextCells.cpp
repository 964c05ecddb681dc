/*
 * Implements number and text access on top of two hooks, TextCell for reading and PutText for
 * writing. An empty string and a cell that does not exist both count as no value. The setters turn
 * their value into text, a missing mark into an empty one, and pass it to Write, which ensures the
 * cell before PutText.
 */
#include "framework/datainfo/CDataInfoTextCells.h"

#include "platform/core/TextUtil.h"

void CDataInfoTextCells::Write(std::string text, int i, int j) {
    if (EnsureCell(i, j)) PutText(std::move(text), i, j);
}

int CDataInfoTextCells::GetCellText(std::string& out, int i, int j) const {
    const std::string* cell = TextCell(i, j);
    if (cell && !cell->empty()) {
        out = *cell;
        return 1;
    }
    out.clear();
    return 0;
}

int CDataInfoTextCells::GetDouble(double& out, int i, int j) const {
    const std::string* cell = TextCell(i, j);
    const bool has = cell && !cell->empty();
    out = has ? text::LeadingDouble(*cell) : kMissingDouble;
    return has;
}

// Leaves the output untouched, so the result must be checked before using it; GetShort does the
// same.
int CDataInfoTextCells::GetFloat(float&, int, int) const { return 0; }

int CDataInfoTextCells::GetInt(int32_t& out, int i, int j) const {
    const std::string* cell = TextCell(i, j);
    const bool has = cell && !cell->empty();
    // Going through a double makes "7.9" give 7 and "1e3" give 1000.
    out = has ? TruncToInt(text::LeadingDouble(*cell)) : kMissingInt;
    return has;
}

int CDataInfoTextCells::GetShort(int16_t&, int, int) const { return 0; }

void CDataInfoTextCells::CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) {
    if (!other) return;
    std::string t;
    other->GetCellText(t, otherI, otherJ);
    SetCellText(t, i, j);
}

void CDataInfoTextCells::SetCellText(const std::string& text, int i, int j) { Write(text::Trim(text), i, j); }

void CDataInfoTextCells::SetDouble(double value, int i, int j) {
    // "%g" keeps six significant digits: 1234567 is stored as "1.23457e+06" and reads back as
    // 1234570.
    Write(value == kMissingDouble ? std::string() : text::Format("%g", value), i, j);
}

void CDataInfoTextCells::SetFloat(float value, int i, int j) {
    Write(value == kMissingFloat ? std::string() : text::Format("%g", static_cast<double>(value)), i, j);
}

void CDataInfoTextCells::SetInt(int32_t value, int i, int j) {
    Write(value == kMissingInt ? std::string() : text::Format("%d", static_cast<int>(value)), i, j);
}

void CDataInfoTextCells::SetShort(int16_t value, int i, int j) {
    Write(value == kMissingShort ? std::string() : text::Format("%d", static_cast<int>(value)), i, j);
}

// Bypasses Write, so EnsureCell is not asked for a cell that would only be emptied.
void CDataInfoTextCells::SetMissing(int i, int j) { PutText(std::string(), i, j); }

int CDataInfoTextCells::HasValue(int i, int j) const {
    const std::string* cell = TextCell(i, j);
    return cell && !cell->empty();
}

void CDataInfoTextCells::SwapCells(int i1, int i2, int j1, int j2) {
    if (!IsInRange(i1, j1) || !IsInRange(i2, j2)) return;
    // Both texts are read first, since the first write replaces the text the second one needs.
    // Writing through SetCellText also trims them.
    std::string a, b;
    GetCellText(a, i1, j1);
    GetCellText(b, i2, j2);
    SetCellText(b, i1, j1);
    SetCellText(a, i2, j2);
}

int CDataInfoTextCells::CompareWithCell(int, int, const CDataInfo*, int, int) const { return 0; }

int CDataInfoTextCells::CompareCells(int i1, int i2, int j1, int j2) const {
    // The order is by characters, not by number: "10" sorts before "9". A cell without a value
    // reads as empty and so sorts before one that has text.
    std::string a, b;
    GetCellText(a, i1, j1);
    GetCellText(b, i2, j2);
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
