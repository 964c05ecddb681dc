#pragma once
// The rod string as the downhole card reads it: per taper from the surface the modulus (psi),
// area (in²), weight per foot (lb/ft), density (lb/ft³), length (ft) and diameter (in), for
// the string's complete tapers or the first few of them.
#include <array>
#include <cstdint>

class CRodString;

struct TaperTable {
    static constexpr int kRows = 15;
    std::array<double, kRows> modulus{}, area{}, weight{}, density{}, length{}, diameter{};
    int32_t count = 0;

    // The first `tapers` complete tapers; below 0 all of them.
    static TaperTable FromRodString(const CRodString& rods, int tapers = -1);
    void Add(double e, double a, double w, double rho, double len, double dia);
    // Every taper has a positive modulus, area, weight and density (an unknown grade has none).
    bool HasMaterialValues() const;
};
