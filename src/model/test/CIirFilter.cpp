/*
 * Designs a recursive digital filter from a band, an order and cut-off frequencies, and runs it
 * over blocks of samples. Setup is the full route: it stores the parameters, Design places the
 * poles and zeros and multiplies them out into the coefficients b and a, and NormalizeGain scales
 * b to the peak. The setters only store values, so a change does not reach Filter until Design
 * runs again. Filter keeps past inputs and outputs in the member histories, so the blocks of one
 * signal must be passed in order.
 */
#include "model/test/CIirFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

int BandFromName(const std::string& name, int current)
{
    if (name == "LP")
        return CIirFilter::LowPass;
    if (name == "HP")
        return CIirFilter::HighPass;
    if (name == "BP")
        return CIirFilter::BandPass;
    return current;
}

// |n|, raised to even for band-pass, without overflowing on the most negative int.
long long EffectiveOrder(int n, int band)
{
    long long order = std::llabs(static_cast<long long>(n));
    // Band-pass makes two poles from each prototype pole, so its order must be even: 5 becomes 6.
    if (band == CIirFilter::BandPass && order % 2 != 0)
        ++order;
    return order;
}

} // namespace

void CIirFilter::SetPrototype(const std::string& name)
{
    if (name == "Butterworth")
        m_prototype = Butterworth;
    else if (name == "Chebyshev")
        m_prototype = Chebyshev;
}

void CIirFilter::SetBand(const std::string& name)
{
    m_band = BandFromName(name, m_band);
    // A stored odd order is at most 15, so this step cannot pass kMaxOrder.
    if (m_band == BandPass && m_order % 2 != 0)
        ++m_order;
}

void CIirFilter::SetOrder(int n)
{
    const long long order = EffectiveOrder(n, m_band);
    if (order <= kMaxOrder)
        m_order = static_cast<int>(order);
}

void CIirFilter::SetSampleRate(double rate)
{
    m_sampleRate = rate;
    m_nyquist = rate * 0.5;
}

int CIirFilter::Setup(const std::string& band, int order, double sampleRate, double lowCutoff,
                      double highCutoff)
{
    // Tested before any setter runs, so a refusal changes nothing. Order 15 for "BP" counts as 16
    // and passes; 17 is refused for every band.
    if (EffectiveOrder(order, BandFromName(band, m_band)) > kMaxOrder)
        return 0;
    // The band goes before the order because SetOrder rounds by the band in force: with an earlier
    // "BP" still set, order 5 for a new "LP" would become 6.
    SetBand(band);
    SetOrder(order);
    SetSampleRate(sampleRate);
    SetLowCutoff(lowCutoff);
    SetHighCutoff(highCutoff);
    Design();
    NormalizeGain(nullptr, 0);
    return 1;
}

void CIirFilter::PlacePolesAndZeros()
{
    const int order = m_order;
    m_poleReal.assign(static_cast<size_t>(order) + 1, 0.0);
    m_poleImag.assign(static_cast<size_t>(order) + 1, 0.0);
    m_zeros.assign(static_cast<size_t>(order) + 1, 0.0);
    double* re = m_poleReal.data();
    double* im = m_poleImag.data();
    double* zero = m_zeros.data();

    // Low-pass prototype of order n; high-pass is a low-pass at the mirrored frequency
    // turned round (z -> -z), band-pass is mapped from a low-pass of the band's width.
    const int n = m_band == BandPass ? order / 2 : order;
    const int odd = n % 2;
    double fc = 0.0;
    if (m_band == LowPass)
        fc = m_highCutoff;
    else if (m_band == HighPass)
        fc = m_nyquist - m_lowCutoff;
    else
        fc = m_highCutoff - m_lowCutoff;
    // Pre-warps the cut-off, because the bilinear transform bends the frequency axis by a tangent;
    // without it the edge would land off fc. An fc of half the Nyquist frequency gives wc = 1.
    const double wc = std::tan(fc * (kPi / 2) / m_nyquist);
    const double c = wc * wc;

    const bool chebyshev = m_prototype == Chebyshev;
    double sh = 0.0, ch = 0.0;
    if (chebyshev && n > 0) {
        // e is the ripple as an amplitude ratio, about 0.891 for 1 dB, which makes eps about
        // 0.509. sh and ch are the hyperbolic sine and cosine of asinh(1 / eps) / n, and they
        // flatten the Butterworth circle of poles into the Chebyshev ellipse.
        const double e = std::exp(-0.05 * m_ripple * std::log(10.0));
        const double eps = std::sqrt(1.0 / (e * e) - 1.0);
        const double v = std::pow(1.0 / eps + std::sqrt(1.0 / (eps * eps) + 1.0), 1.0 / n);
        sh = (v - 1.0 / v) / 2.0;
        ch = (v + 1.0 / v) / 2.0;
    }

    // One j for each conjugate pair, at angles in the left half-plane: n = 4 gives j = 4 and 5
    // (9/8 and 11/8 pi), n = 3 gives only j = 4 (4/3 pi) and leaves its real pole for after the
    // loop.
    const int last = (3 * n + odd) / 2 - 1;
    for (int j = n + odd; j <= last; ++j) {
        const double theta = (2 * j + 1 - odd) * 0.5 * kPi / n;
        double pr = 0.0, pi = 0.0;
        // Both branches map the analogue pole s = p + iq by z = (1 + s) / (1 - s), which brings
        // the left half-plane inside the unit circle. The Butterworth form is shorter because
        // there p * p + q * q equals c.
        if (chebyshev) {
            const double p = std::cos(theta) * sh * wc;
            const double q = std::sin(theta) * ch * wc;
            const double d = (1.0 - p) * (1.0 - p) + q * q;
            pr = 2.0 * (1.0 - p) / d - 1.0;
            pi = 2.0 * q / d;
        } else {
            const double d = 1.0 - 2.0 * wc * std::cos(theta) + c;
            pr = (1.0 - c) / d;
            pi = 2.0 * wc * std::sin(theta) / d;
        }
        // Pairs fill the arrays from the top down; an odd n starts them at index 2 and keeps index
        // 1 for the real pole.
        const int k = (last - j) * 2 + 1 + odd;
        re[k] = re[k + 1] = pr;
        im[k] = std::fabs(pi);
        im[k + 1] = -std::fabs(pi);
    }
    if (odd) {
        re[1] = chebyshev ? 2.0 / (sh * wc + 1.0) - 1.0 : (1.0 - c) / (2.0 * wc + c + 1.0);
        im[1] = 0.0;
    }

    if (m_band == LowPass) {
        for (int i = 1; i <= n; ++i)
            zero[i] = -1.0;
        return;
    }
    if (m_band == HighPass) {
        // Negating the real parts is enough for z -> -z, since each conjugate pair already holds
        // both signs of the imaginary part.
        for (int i = 1; i <= n; ++i) {
            re[i] = -re[i];
            zero[i] = 1.0;
        }
        return;
    }

    for (int i = 1; i <= n; ++i) {
        zero[i] = 1.0;
        zero[n + i] = -1.0;
    }
    const double w1 = m_lowCutoff * (kPi / 2) / m_nyquist;
    const double w2 = m_highCutoff * (kPi / 2) / m_nyquist;
    const double alpha = std::cos(w1 + w2) / std::cos(w2 - w1);
    // A wide band can split the real prototype pole of an odd prototype into two distinct
    // real poles. The pairing below would keep only one of them (twice), so keep both.
    bool splitRealPole = false;
    double realPole1 = 0.0, realPole2 = 0.0;
    // Replaces a prototype pole p by the roots of z * z - alpha * (1 + p) * z + p = 0, which are a
    // +/- sqrt(a * a - p). One pole of each conjugate pair suffices, as the other would give the
    // mirrored roots, so i moves in twos.
    for (int k = 0; k <= (order - 1) / 2; ++k) {
        const int i = 2 * k + 1;
        const double pr = re[i];
        const double pi = im[i];
        const double a = (pr + 1.0) * alpha / 2.0;
        if (std::fabs(pi) < 0.0001) {
            const double d = a * a - pr;
            if (d > 0.0) {
                re[i] = a + std::sqrt(d);
                re[i + 1] = a - std::sqrt(d);
                im[i] = im[i + 1] = 0.0;
                if (odd && i == 1) {
                    splitRealPole = true;
                    realPole1 = re[i];
                    realPole2 = re[i + 1];
                }
            } else {
                re[i] = re[i + 1] = a;
                im[i] = std::sqrt(std::fabs(d));
                im[i + 1] = -std::sqrt(std::fabs(d));
            }
        } else {
            const double b = alpha / 2.0 * pi;
            // Complex square root of p + iq, with r as its real part and v as its imaginary part.
            const double p = a * a - b * b - pr;
            const double q = 2.0 * a * b - pi;
            const double r = std::sqrt(std::fabs(std::sqrt(p * p + q * q) + p) / 2.0);
            const double v = q / (2.0 * r);
            re[i] = a + r;
            im[i] = b + v;
            re[i + 1] = a - r;
            im[i + 1] = b - v;
        }
    }
    // With an odd n, entry 1 alone stands for the real pole's complex pair, so entry 2 is free to
    // take the root lying just past the first n. For n = 3, entry 4 moves to 2.
    if (odd) {
        re[2] = re[n + 1];
        im[2] = im[n + 1];
    }
    // Each of the first n poles becomes a conjugate pair; going downwards never overwrites
    // an entry still to be read.
    for (int j = n; j >= 1; --j) {
        const double r = re[j];
        const double m = std::fabs(im[j]);
        re[2 * j - 1] = re[2 * j] = r;
        im[2 * j - 1] = m;
        im[2 * j] = -m;
    }
    if (splitRealPole) {
        re[1] = realPole1;
        re[2] = realPole2;
        im[1] = im[2] = 0.0;
    }
}

void CIirFilter::Design()
{
    const int order = m_order;
    m_b.assign(static_cast<size_t>(order) + 1, 0.0);
    m_a.assign(static_cast<size_t>(order) + 1, 0.0);
    PlacePolesAndZeros();
    double* b = m_b.data();
    double* a = m_a.data();
    const double* re = m_poleReal.data();
    const double* im = m_poleImag.data();
    const double* zero = m_zeros.data();

    b[0] = a[0] = 1.0;
    int first = 1;
    if (order % 2 != 0) {
        b[1] = -zero[1];
        a[1] = -re[1];
        first = 2;
    }
    // Multiply in one quadratic factor per pole pair. Written for two poles in general, so a
    // pair of distinct real poles expands as correctly as a conjugate pair.
    for (int i = first; i + 1 <= order; i += 2) {
        const double fz = -(zero[i] + zero[i + 1]);
        const double pz = zero[i] * zero[i + 1];
        const double fa = -(re[i] + re[i + 1]);
        // The imaginary parts of a conjugate pair have opposite signs, so this gives the squared
        // modulus: 0.5 +/- 0.5i gives 0.5.
        const double g = re[i] * re[i + 1] - im[i] * im[i + 1];
        // Downwards, so b[j - 1] and b[j - 2] are still the old values.
        for (int j = order; j >= 2; --j) {
            b[j] = fz * b[j - 1] + b[j] + pz * b[j - 2];
            a[j] = fa * a[j - 1] + a[j] + g * a[j - 2];
        }
        b[1] = fz * b[0] + b[1];
        a[1] = fa * a[0] + a[1];
    }
    m_x.fill(0.0);
    m_y.fill(0.0);
}

void CIirFilter::NormalizeGain(double* response, int points)
{
    if (points != 0)
        m_responsePoints = points;
    if (m_b.empty())
        return;
    const int order = static_cast<int>(m_b.size()) - 1;
    const int m = m_responsePoints;
    const double k = 10.0 / static_cast<double>(static_cast<float>(std::log(10.0)));
    const double step = kPi / m;
    double peak = -100.0;
    for (int i = 0; i <= m; ++i) {
        double w = i * step;
        // Both end points are moved inwards by pi / 10000, because a zero at z = 1 or z = -1 makes
        // the gain there 0 and its logarithm infinite.
        if (i == 0)
            w = kPi / 10000;
        else if (i == m)
            w = 3.141278494324434;
        double br = 0.0, bi = 0.0, ar = 0.0, ai = 0.0;
        for (int j = 0; j <= order; ++j) {
            const double cj = std::cos(j * w);
            const double sj = std::sin(j * w);
            br += m_b[static_cast<size_t>(j)] * cj;
            bi += m_b[static_cast<size_t>(j)] * sj;
            ar += m_a[static_cast<size_t>(j)] * cj;
            ai += m_a[static_cast<size_t>(j)] * sj;
        }
        const double gain = k * std::log((br * br + bi * bi) / (ar * ar + ai * ai));
        peak = std::max(peak, gain);
        if (response)
            response[i] = gain;
    }
    if (response) {
        for (int i = 0; i <= m; ++i)
            response[i] -= peak;
    }
    // Scaling b alone changes the gain and leaves the poles where they are. A peak of 6.02 dB
    // gives a scale of about 0.5.
    const double scale = std::pow(10.0, -0.05 * peak);
    for (double& v : m_b)
        v *= scale;
}

int CIirFilter::Filter(const double* input, int n, double* output)
{
    if (m_a.empty()) {
        if (n > 0 && input != output)
            std::memmove(output, input, sizeof(double) * static_cast<size_t>(n));
        return 0;
    }
    const int order = static_cast<int>(m_a.size()) - 1;
    const double* b = m_b.data();
    const double* a = m_a.data();
    double* x = m_x.data();
    double* y = m_y.data();
    for (int s = 0; s < n; ++s) {
        for (int j = order; j >= 1; --j)
            x[j] = x[j - 1];
        // The input is copied before output[s] is written, which is what lets both be the same
        // array.
        x[0] = input[s];
        for (int j = order; j >= 1; --j)
            y[j] = y[j - 1];
        double forward = 0.0;
        for (int j = 0; j <= order; ++j)
            forward += b[j] * x[j];
        double feedback = 0.0;
        for (int j = 1; j <= order; ++j)
            feedback += a[j] * y[j];
        // No division by a[0] is needed, as Design leaves it at 1.
        const double out = forward - feedback;
        output[s] = out;
        y[0] = out;
    }
    return 1;
}
