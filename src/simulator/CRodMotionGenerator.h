#pragma once
// The polished rod's motion on a pumping well, sampled for tests and for the simulated
// instrument: position (in, 0 at the bottom of the stroke: crank angle 0, where the harmonics
// are in phase), velocity (in/s) and acceleration
// (in/s², the accelerometer channel's engineering units), at a pumping speed and a sample
// rate. The motion is a cosine of the stroke with harmonics added, or the position table of
// a pumping unit's kinematics (as its smooth Fourier series); white noise of a chosen size is
// added to the acceleration.
#include <cstdint>
#include <vector>

class CBeamPump;

class CRodMotionGenerator {
public:
    struct Harmonic {
        int order = 2;           // multiple of the pumping frequency
        double amplitude = 0.0;  // as a fraction of the half stroke
        double phase = 0.0;      // radians
    };

    CRodMotionGenerator() = default;

    void SetSpm(double spm) { m_dSpm = spm; }
    void SetSampleRate(double hz) { m_dRate = hz; }
    void SetStrokeLength(double inches) { m_dStroke = inches; }
    // The fraction of a stroke (0 to 1) that has passed at sample 0 since the last bottom.
    void SetStartPhase(double fraction) { m_dStartPhase = fraction; }
    void AddHarmonic(int order, double amplitude, double phase = 0.0);
    // White noise of this standard deviation (in/s²) on the acceleration, from a seed.
    void SetNoise(double sigma, uint32_t seed = 1);
    // Moves like the unit: the position follows its kinematics table over a crank revolution
    // (harmonics are then not used). False, and the cosine kept, when the unit has no table.
    bool UseKinematics(const CBeamPump& unit);

    double GetSpm() const { return m_dSpm; }
    double GetSampleRate() const { return m_dRate; }
    double GetPeriod() const { return 60.0 / m_dSpm; }
    double GetSamplesPerStroke() const { return GetPeriod() * m_dRate; }

    // The noise-free motion at time t (s).
    double PositionAt(double t) const;
    double VelocityAt(double t) const;
    double AccelerationAt(double t) const;
    // The crank's angle (radians) at time t as the unit's kinematics table counts it (the
    // angle from the bottom of the stroke without a table).
    double CrankAngleAt(double t) const;

    std::vector<double> Positions(int count) const;
    std::vector<double> Velocities(int count) const;
    // With the noise, the same samples for the same seed.
    std::vector<double> Accelerations(int count) const;
    // The sample positions (fractional) of the bottoms of the strokes within count samples.
    std::vector<double> Bottoms(int count) const;

private:
    // Crank angle from the last bottom at time t, radians.
    double Angle(double t) const;
    double Omega() const;
    // The kinematics table's position fraction at a crank angle (derivative 0), or its first
    // or second derivative by the angle, from the table's Fourier series.
    double TableSeries(double angle, int derivative) const;
    static constexpr int kTableHarmonics = 24;

    double m_dSpm = 8.0;
    double m_dRate = 30.0;
    double m_dStroke = 100.0;
    double m_dStartPhase = 0.0;
    std::vector<Harmonic> m_Harmonics;
    double m_dNoise = 0.0;
    uint32_t m_nSeed = 1;
    double m_dBottomAngle = 0.0;     // the table's crank angle at the bottom of the stroke
    std::vector<double> m_TableCos;  // the table's Fourier series, from order 0
    std::vector<double> m_TableSin;
};
