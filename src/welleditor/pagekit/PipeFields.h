#pragma once
// The fields of one pipe of the well record that the pages and the pipe selection share: its
// OD, weight, ID and how the ID was chosen.
#include <cstdint>

class CWellData;
class CWnd;

namespace pipefields {

enum class Pipe { Tubing, Casing, Liner };

struct Fields {
    double* od = nullptr;
    double* weight = nullptr;
    double* id = nullptr;
    int32_t* idMode = nullptr;
};

Fields Of(CWellData& well, Pipe pipe);

// After a newly committed OD: ID mode 0 and, with an OD, its nominal ID (and, with clearWeight,
// no weight); without one, no ID.
void ResetToNominal(CWellData& well, Pipe pipe, bool clearWeight);

// A pipe's table button: idCaption once the record holds the OD, else table (also without a
// record); shown, then hidden again unless the user's AdvAnalysis preference is on.
void RefreshTableButton(CWnd* page, int buttonId, const double* od, const char* table, const char* idCaption);

// Opens the pipe selection over the pipe's values with the table it offers (tubing for the
// tubing, casing otherwise); OK stores the four values back. True after OK.
bool RunSelection(CWellData& well, Pipe pipe, CWnd* parent);

}  // namespace pipefields
