#pragma once
// The downhole pump card from the surface card: the damped wave equation of the rod string
// marched from the polished rod down to the pump one depth step at a time, the stroke's time
// axis taken as periodic. Feet, seconds, pounds-force and slugs inside; the card comes out in
// inches and thousands of pounds.
#include <vector>

struct TaperTable;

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
