/*
 * Copies the rod string's tapers into parallel arrays, where one index means the same taper in
 * each array and only the first count entries are filled.
 */
#include "modules/dynamometer/analysis/cards/TaperTable.h"

#include "model/well/CRodString.h"

#include <algorithm>

TaperTable TaperTable::FromRodString(const CRodString& rods, int tapers)
{
    TaperTable t;
    const int all = rods.GetTaperCount();
    const int n = std::min(tapers < 0 ? all : std::min(tapers, all), static_cast<int>(CRodString::kMaxTapers));
    for (int i = 0; i < n; ++i)
        t.Add(rods.GetTaperModulus(i), rods.GetTaperArea(i), rods.GetTaperWeightPerFoot(i), rods.GetTaperDensity(i),
              rods.GetTaperLength(i), rods.GetTaperDiameter(i));
    return t;
}

void TaperTable::Add(double e, double a, double w, double rho, double len, double dia)
{
    // A full table ignores further tapers, which keeps the writes below inside the arrays.
    if (count >= kRows)
        return;
    const auto i = static_cast<size_t>(count++);
    modulus[i] = e;
    area[i] = a;
    weight[i] = w;
    density[i] = rho;
    length[i] = len;
    diameter[i] = dia;
}

bool TaperTable::HasMaterialValues() const
{
    // The negated test also rejects values that are not numbers. An empty table passes, so callers
    // that need a taper must check count.
    for (size_t i = 0; i < static_cast<size_t>(count); ++i)
        if (!(modulus[i] > 0.0 && area[i] > 0.0 && weight[i] > 0.0 && density[i] > 0.0))
            return false;
    return true;
}
