#pragma once

#include <array>
#include <string>
#include <vector>

// Recursive (IIR) filter a channel may carry: Butterworth or Chebyshev low-, high- or
// band-pass designed by the bilinear transform, peak gain normalised to 1, run in direct
// form with histories that carry over from one block to the next.
class CIirFilter
{
public:
    // The histories hold kMaxOrder + 1 values.
    static constexpr int kMaxOrder = 16;
    static constexpr int kHistory = kMaxOrder + 1;

    enum Prototype { Butterworth = 4, Chebyshev = 5 };
    enum Band { LowPass = 1, HighPass = 2, BandPass = 3 };

    // "Butterworth" or "Chebyshev"; other names change nothing.
    void SetPrototype(const std::string& name);
    // "LP", "HP" or "BP"; other names change nothing. Band-pass raises an odd order by one.
    void SetBand(const std::string& name);
    // Order |n|, raised to even for band-pass. An order that would exceed kMaxOrder is
    // refused and the order stays as it was.
    void SetOrder(int n);
    void SetSampleRate(double rate);
    void SetLowCutoff(double f) { m_lowCutoff = f; }
    void SetHighCutoff(double f) { m_highCutoff = f; }
    void SetRipple(double dB) { m_ripple = dB; }
    void SetResponsePoints(int n) { m_responsePoints = n; }

    int GetOrder() const { return m_order; }
    int GetPrototype() const { return m_prototype; }
    int GetBand() const { return m_band; }
    int GetResponsePoints() const { return m_responsePoints; }
    double GetLowCutoff() const { return m_lowCutoff; }
    double GetHighCutoff() const { return m_highCutoff; }
    double GetNyquist() const { return m_nyquist; }
    double GetRipple() const { return m_ripple; }
    double GetSampleRate() const { return m_sampleRate; }

    // Element getters; an index outside the designed arrays gives 0.
    double GetPoleReal(int i) const { return At(m_poleReal, i); }
    double GetPoleImag(int i) const { return At(m_poleImag, i); }
    double GetZero(int i) const { return At(m_zeros, i); }
    double GetNumerator(int i) const { return At(m_b, i); }
    double GetDenominator(int i) const { return At(m_a, i); }
    double GetInputHistory(int i) const { return i >= 0 && i < kHistory ? m_x[i] : 0.0; }
    double GetOutputHistory(int i) const { return i >= 0 && i < kHistory ? m_y[i] : 0.0; }

    // Band, order, rate and cut-offs, then design and normalise. Returns 1, or 0 (filter
    // unchanged) when the order would exceed kMaxOrder.
    int Setup(const std::string& band, int order, double sampleRate, double lowCutoff,
              double highCutoff);

    // Poles and zeros in the z plane, indices 1..order.
    void PlacePolesAndZeros();
    // Poles and zeros expanded into b and a; clears the histories.
    void Design();
    // Scales b so the peak gain over the response points is 0 dB. With a response array
    // (points + 1 values, or GetResponsePoints() + 1 when points is 0) it receives the gain
    // in dB relative to the peak.
    void NormalizeGain(double* response, int points);
    // Filters n samples; input and output may be the same array. Returns 1 (0, passing the
    // samples through, before any design).
    int Filter(const double* input, int n, double* output);

private:
    static double At(const std::vector<double>& v, int i)
    {
        return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : 0.0;
    }

    int m_order = 2;
    int m_prototype = Butterworth;
    int m_band = HighPass;
    int m_responsePoints = 256;
    double m_lowCutoff = static_cast<double>(0.8f);
    double m_highCutoff = 0.0;
    double m_nyquist = 125.0;
    double m_ripple = 1.0;
    double m_sampleRate = 250.0;
    std::vector<double> m_poleReal;
    std::vector<double> m_poleImag;
    std::vector<double> m_zeros;
    std::vector<double> m_b;
    std::vector<double> m_a;
    std::array<double, kHistory> m_x{};
    std::array<double, kHistory> m_y{};
};
