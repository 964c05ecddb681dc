#pragma once
// The downhole pump card from the surface card: the damped wave equation of the rod string
// marched from the polished rod down to the pump one depth step at a time, the stroke's time
// axis taken as periodic. Feet, seconds, pounds-force and slugs inside; the card comes out in
// inches and thousands of pounds.
#include "modules/dynamometer/analysis/cards/TaperTable.h"

#include <vector>

inline constexpr double kCardGravity = 32.17;          // ft/s²
inline constexpr double kModulusToWaveSpeed = 4632.48;  // 144 g

struct DownholeCardInput {
    double sampleRate = 0.0;          // Hz
    double damping = 0.1;             // up plus down damping factor
    double buoyantWeight = 0.0;       // lbf, of the tapers in the table
    double tubingPressureLoad = 0.0;  // lbf
};

// The slowest wave speed of the table's tapers (ft/s) and the damping coefficient (1/s) the
// card uses for a damping factor.
double CardWaveSpeed(const TaperTable& tapers);
double CardDampingCoefficient(const TaperTable& tapers, double damping);
// The depth step the card marches with (ft) and the number of steps.
double CardDepthStep(const TaperTable& tapers, double sampleRate, int* steps = nullptr);

// Mass per foot (slug/ft) and stiffness (lbf) of each depth step at a sample rate.
void CardStepCoefficients(const TaperTable& tapers, double sampleRate, std::vector<double>& mass,
                          std::vector<double>& stiffness);

// position: n surface positions (ft), shifted in place when one is negative; load: n surface
// loads (lbf). Writes n downhole positions (in, the last 0) and loads (klbf). Always 1.
int CalcDownholeCard(const DownholeCardInput& in, const TaperTable& tapers, int n, double* position,
                     const double* load, double* downholePosition, double* downholeLoad);

// One stroke's card to compute: its inputs as the stroke hands them over, and, once Solve ran
// (on any thread: it touches nothing but itself), the card. The dynamometer analysis solves
// the cards of all its strokes side by side this way; each stroke takes its card only while
// its inputs are still the same.
struct DownholeCardJob {
    DownholeCardInput in;
    TaperTable tapers;
    std::vector<double> feet, lbf;  // the surface card (ft, lbf), as handed over
    bool solved = false;
    int result = 0;
    std::vector<double> position, load;  // n + 5 each, the first n written, the rest 0

    void Solve();
    bool SameInputs(const DownholeCardJob& other) const;
};
