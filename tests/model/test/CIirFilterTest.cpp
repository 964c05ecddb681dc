/*
 * Designs filters a second time from their analog poles and holds the coefficients, gains and
 * filtered samples of CIirFilter against the results. TextbookDenominator takes the poles of
 * PrototypePoles through the band transform and the bilinear map to PolynomialFromRoots, and
 * Binomial sends the zeros through that same last step. Coefficient vectors start at the z^0 term
 * and hold order + 1 entries, so they compare index by index. Gain and PeakOnGrid evaluate the
 * filter's own coefficients on the unit circle to check the scaling. The tests share no state, and
 * a filter needs a successful Setup before it changes samples.
 */
#include "model/test/CIirFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Vec = std::vector<double>;
using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;

// The bound includes the order itself, as order N has the coefficients 0 to N. For a band-pass the
// order is the full one, twice that of the prototype.
Vec Numerator(const CIirFilter& f)
{
    Vec v;
    for (int i = 0; i <= f.GetOrder(); ++i)
        v.push_back(f.GetNumerator(i));
    return v;
}

Vec Denominator(const CIirFilter& f)
{
    Vec v;
    for (int i = 0; i <= f.GetOrder(); ++i)
        v.push_back(f.GetDenominator(i));
    return v;
}

// The size check is an ASSERT, which leaves this helper at once, so the loop can't index past the
// shorter vector. The calling test still goes on afterwards.
void ExpectNear(const Vec& got, const Vec& want, double tolerance, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << what << " [" << i << "]";
}

// Coefficients of prod (1 - r z^-1) over the roots; the roots come in conjugate pairs.
Vec PolynomialFromRoots(const std::vector<Complex>& roots)
{
    // Starts from the polynomial 1 and multiplies in one factor per root. Roots 0.5 and -0.5 give
    // {1}, then {1, -0.5}, then {1, 0, -0.25}.
    std::vector<Complex> p{1.0};
    for (const Complex& r : roots) {
        p.push_back(0.0);
        // Runs downwards because each step needs the old value of p[j - 1]; going upwards would
        // use one that is already multiplied. Stopping at 1 also keeps the unsigned index from
        // wrapping.
        for (size_t j = p.size() - 1; j >= 1; --j)
            p[j] -= r * p[j - 1];
    }
    // With conjugate pairs the imaginary parts cancel except for rounding, so dropping them loses
    // nothing.
    Vec real;
    for (const Complex& c : p)
        real.push_back(c.real());
    return real;
}

// Textbook design: normalised analog prototype poles, the analog frequency transform with
// pre-warped edges tan(pi f / fs), then the bilinear map z = (1 + s) / (1 - s).
std::vector<Complex> PrototypePoles(int n, bool chebyshev, double rippleDb)
{
    std::vector<Complex> poles;
    // A ripple of 1 dB gives eps = sqrt(10^0.1 - 1), about 0.509. The ripple must be above 0 for a
    // Chebyshev design, because mu divides by eps; the Butterworth branch uses neither value.
    const double eps = std::sqrt(std::pow(10.0, rippleDb / 10.0) - 1.0);
    const double mu = std::asinh(1.0 / eps) / n;
    for (int k = 1; k <= n; ++k) {
        // The angles lie strictly between 0 and pi, so the sine is positive and each pole falls in
        // the left half plane, where the filter is stable. For n = 2 they are 45 and 135 degrees,
        // which gives the Butterworth poles -0.707 +- 0.707i.
        const double phi = (2 * k - 1) * kPi / (2 * n);
        if (chebyshev)
            poles.emplace_back(-std::sinh(mu) * std::sin(phi), std::cosh(mu) * std::cos(phi));
        else
            poles.emplace_back(-std::sin(phi), std::cos(phi));
    }
    return poles;
}

Vec TextbookDenominator(const std::string& band, int order, double fs, double low, double high,
                        bool chebyshev = false, double rippleDb = 1.0)
{
    // The band-pass transform turns each prototype pole into two, so half the order is enough
    // here.
    const int n = band == "BP" ? order / 2 : order;
    std::vector<Complex> analog;
    // The bilinear map bends the frequency axis, and the tangent makes up for it so that the edges
    // land where asked. 10 Hz at 250 Hz becomes tan(0.1257), about 0.1263. Low-pass uses only the
    // high edge and high-pass only the low one, so callers may pass 0 for the other.
    const double w1 = std::tan(kPi * low / fs), w2 = std::tan(kPi * high / fs);
    for (const Complex& p : PrototypePoles(n, chebyshev, rippleDb)) {
        if (band == "LP") {
            analog.push_back(w2 * p);
        } else if (band == "HP") {
            analog.push_back(w1 / p);
        } else {
            // s^2 - p (w2 - w1) s + w1 w2 = 0
            const Complex bw = p * (w2 - w1);
            // The square root is taken in complex numbers, so the same two lines serve for complex
            // poles and for the real pole of an odd prototype.
            const Complex root = std::sqrt(bw * bw - 4.0 * w1 * w2);
            analog.push_back((bw + root) / 2.0);
            analog.push_back((bw - root) / 2.0);
        }
    }
    // The map carries the left half plane into the unit circle, so stable analog poles stay
    // stable.
    std::vector<Complex> digital;
    for (const Complex& s : analog)
        digital.push_back((1.0 + s) / (1.0 - s));
    return PolynomialFromRoots(digital);
}

// Gives the numerator before scaling: {1, 2, 1} for a low-pass of order 2, and {1, 0, -1} for a
// band-pass of order 2 with its zeros at -1 and +1.
Vec Binomial(const std::string& band, int order)
{
    std::vector<Complex> zeros;
    const int n = band == "BP" ? order / 2 : order;
    for (int i = 0; i < n; ++i) {
        if (band == "LP" || band == "BP")
            zeros.emplace_back(-1.0);
        if (band == "HP" || band == "BP")
            zeros.emplace_back(1.0);
    }
    return PolynomialFromRoots(zeros);
}

double Gain(const Vec& b, const Vec& a, double w)
{
    Complex num = 0.0, den = 0.0;
    const Complex zinv = std::polar(1.0, -w);
    // Horner's scheme in z^-1, from the last coefficient down to index 0. One loop serves both
    // polynomials, so a must be at least as long as b.
    for (size_t j = b.size(); j-- > 0;) {
        num = num * zinv + b[j];
        den = den * zinv + a[j];
    }
    return std::abs(num / den);
}

// The largest gain over the normalisation grid (points + 1 frequencies from just above 0 to
// just below pi).
double PeakOnGrid(const Vec& b, const Vec& a, int points)
{
    double peak = 0.0;
    for (int i = 0; i <= points; ++i) {
        // The two ends are moved inwards by pi / 10000. With 256 points, index 128 falls on pi /
        // 2.
        const double w = i == 0 ? kPi / 10000 : i == points ? kPi - kPi / 10000 : i * kPi / points;
        peak = std::max(peak, Gain(b, a, w));
    }
    return peak;
}

TEST(CIirFilter, DefaultsAndSetters)
{
    CIirFilter f;
    EXPECT_EQ(f.GetOrder(), 2);
    EXPECT_EQ(f.GetPrototype(), 4);
    EXPECT_EQ(f.GetBand(), 2);
    EXPECT_EQ(f.GetResponsePoints(), 256);
    // This is 0.8 in single precision widened to double, so comparing with a plain 0.8 would fail.
    EXPECT_EQ(f.GetLowCutoff(), 0.800000011920929);
    EXPECT_EQ(f.GetHighCutoff(), 0.0);
    EXPECT_EQ(f.GetNyquist(), 125.0);
    EXPECT_EQ(f.GetRipple(), 1.0);
    EXPECT_EQ(f.GetSampleRate(), 250.0);

    // Band names are matched with their case: "bp" isn't taken for "BP", and the band stays 2.
    f.SetBand("bp");
    f.SetPrototype("butterworth");
    EXPECT_EQ(f.GetBand(), 2);
    EXPECT_EQ(f.GetPrototype(), 4);
    f.SetPrototype("Chebyshev");
    EXPECT_EQ(f.GetPrototype(), 5);
    f.SetPrototype("Butterworth");
    EXPECT_EQ(f.GetPrototype(), 4);

    // A band-pass needs an even order, so 3 becomes 4 when the band changes. A negative order
    // counts by its magnitude: -5 gives 6 for the band-pass and 5 for the low-pass.
    f.SetOrder(3);
    f.SetBand("BP");
    EXPECT_EQ(f.GetOrder(), 4);
    f.SetOrder(-5);
    EXPECT_EQ(f.GetOrder(), 6);
    f.SetBand("LP");
    f.SetOrder(-5);
    EXPECT_EQ(f.GetOrder(), 5);

    f.SetSampleRate(1000);
    EXPECT_EQ(f.GetNyquist(), 500.0);

    // Orders the histories cannot hold are refused.
    f.SetOrder(17);
    EXPECT_EQ(f.GetOrder(), 5);
    // INT_MIN has no positive counterpart in an int, so it can't go through the same change of
    // sign as -5.
    f.SetOrder(INT_MIN);
    EXPECT_EQ(f.GetOrder(), 5);
    f.SetBand("BP");
    // Rounding up comes to 16, the largest order accepted.
    f.SetOrder(15);
    EXPECT_EQ(f.GetOrder(), 16);
}

TEST(CIirFilter, SetupGivesTheKnownCoefficients)
{
    struct Case { std::string band; int order; double low, high; Vec b, a; double tolerance; };
    // The tolerances are about half a unit of the last digit given. The first row can be checked
    // by hand: a high-pass has gain 1 at z = -1, so 2 * b0 / (1 + 0.980093) = 1 and b0 = 0.990047.
    const Case cases[] = {
        {"HP", 1, 0.8, 0, {0.990047, -0.990047}, {1, -0.980093}, 5e-7},
        {"LP", 2, 0, 10, {0.0133592, 0.0267184, 0.0133592}, {1, -1.6474600, 0.7008968}, 5e-8},
        {"BP", 4, 5, 20, {0.02786, 0, -0.05572, 0, 0.02786},
         {1, -3.364981, 4.346245, -2.565087, 0.58692}, 5e-6},
        {"BP", 2, 5, 20, {0.160252, 0, -0.160252}, {1, -1.626198, 0.679599}, 5e-7},
    };
    for (const auto& c : cases) {
        CIirFilter f;
        ASSERT_EQ(f.Setup(c.band, c.order, 250, c.low, c.high), 1);
        const std::string what = c.band + std::to_string(c.order);
        EXPECT_EQ(f.GetOrder(), c.order) << what;
        ExpectNear(Numerator(f), c.b, c.tolerance, what + " b");
        ExpectNear(Denominator(f), c.a, c.tolerance, what + " a");
    }

    CIirFilter f;
    f.Setup("HP", 1, 250, 0.8, 0);
    // The poles and zeros are counted from 1.
    EXPECT_NEAR(f.GetPoleReal(1), 0.980093, 5e-7);
    EXPECT_EQ(f.GetPoleImag(1), 0.0);
    EXPECT_EQ(f.GetZero(1), 1.0);

    // An unknown band name keeps high-pass.
    CIirFilter g;
    ASSERT_EQ(g.Setup("XX", 1, 250, 0.8, 0), 1);
    EXPECT_EQ(g.GetBand(), CIirFilter::HighPass);
    // A tolerance of 0 asks for equal coefficients, bit patterns of zero aside.
    ExpectNear(Denominator(g), Denominator(f), 0.0, "unknown band");
}

TEST(CIirFilter, SetupRefusesOrdersAboveSixteenAndKeepsTheDesign)
{
    CIirFilter f;
    ASSERT_EQ(f.Setup("LP", 4, 250, 0, 10), 1);
    const Vec b = Numerator(f), a = Denominator(f);
    // The refused calls use another sample rate and other cutoffs, and two of them another band,
    // so a setting written before the order is checked would show up below. In the third call the
    // magnitude of -40 is what exceeds the limit.
    EXPECT_EQ(f.Setup("LP", 17, 500, 0, 20), 0);
    EXPECT_EQ(f.Setup("BP", 17, 500, 5, 20), 0);
    EXPECT_EQ(f.Setup("HP", -40, 500, 5, 0), 0);
    EXPECT_EQ(f.GetOrder(), 4);
    EXPECT_EQ(f.GetBand(), CIirFilter::LowPass);
    EXPECT_EQ(f.GetSampleRate(), 250.0);
    EXPECT_EQ(Numerator(f), b);
    EXPECT_EQ(Denominator(f), a);

    EXPECT_EQ(f.Setup("BP", 15, 250, 5, 20), 1);
    EXPECT_EQ(f.GetOrder(), 16);
    EXPECT_EQ(f.Setup("LP", 16, 250, 0, 40), 1);
}

TEST(CIirFilter, MatchesATextbookBilinearDesign)
{
    struct Case { std::string band; int order; double low, high; };
    std::vector<Case> cases;
    for (int order = 1; order <= 16; ++order) {
        cases.push_back({"LP", order, 0, 30});
        cases.push_back({"HP", order, 10, 0});
    }
    cases.push_back({"LP", 3, 0, 110});
    cases.push_back({"HP", 5, 0.8, 0});
    for (int order = 2; order <= 16; order += 2) {
        cases.push_back({"BP", order, 5, 20});
        // Wide bands split the real pole of an odd prototype into two real poles.
        cases.push_back({"BP", order, 5, 100});
        // Here the edges lie so close together that the roots stay complex: (w2 - w1)^2 is about
        // 0.024 against 4 w1 w2 of about 0.87. For 5 to 100 Hz the first is about 9.1 and the
        // second 0.77.
        cases.push_back({"BP", order, 30, 40});
    }
    cases.push_back({"BP", 2, 1, 120});
    cases.push_back({"BP", 6, 0.8, 110});

    const double fs = 250;
    for (const auto& c : cases) {
        for (bool chebyshev : {false, true}) {
            CIirFilter f;
            if (chebyshev)
                f.SetPrototype("Chebyshev");
            ASSERT_EQ(f.Setup(c.band, c.order, fs, c.low, c.high), 1);
            const std::string what = std::string(chebyshev ? "Chebyshev " : "Butterworth ") +
                                     c.band + std::to_string(c.order) + " " +
                                     std::to_string(c.low) + "-" + std::to_string(c.high);
            const Vec a = Denominator(f), b = Numerator(f);
            // Coefficients grow large at high orders and their rounding errors with them, so the
            // tolerance scales with the largest one and never falls below 1e-9.
            ExpectNear(a, TextbookDenominator(c.band, c.order, fs, c.low, c.high, chebyshev),
                       1e-9 * std::max(1.0, std::fabs(*std::max_element(a.begin(), a.end()))),
                       what + " a");

            // The zeros sit at z = -1 (low-pass), +1 (high-pass) or both (band-pass), and
            // the gain is scaled so the largest gain on the normalisation grid is 1. The
            // single-precision ln 10 of the normalisation leaves an error of about 1e-6.
            const Vec shape = Binomial(c.band, c.order);
            // shape[0] is 1, so k is simply b[0]. The tolerance below works out at 1e-8 of k.
            const double k = b[0] / shape[0];
            for (size_t j = 0; j < b.size(); ++j)
                EXPECT_NEAR(b[j], k * shape[j], 1e-12 * std::fabs(k) * 1e4) << what << " b" << j;
            // Gains of high orders in direct form depend on the order of summation (the
            // polynomials are ill-conditioned near the poles), so only lower orders are
            // compared this closely.
            if (c.order > 10)
                continue;
            EXPECT_NEAR(PeakOnGrid(b, a, 256), 1.0, 2e-6) << what;

            // A Butterworth peak is 1 at its pass band: the edge of the grid for low- and
            // high-pass.
            if (!chebyshev && c.band == "LP") {
                // Frequency 0 isn't on the grid, which begins just above it, but a Butterworth
                // response is flat enough there for the gain to agree.
                EXPECT_NEAR(Gain(b, a, 0.0), 1.0, 2e-6) << what;
            }
            if (!chebyshev && c.band == "HP") {
                EXPECT_NEAR(Gain(b, a, kPi), 1.0, 2e-6) << what;
            }
        }
    }
}

TEST(CIirFilter, NormalizeGainReturnsTheResponseRelativeToThePeak)
{
    CIirFilter f;
    f.SetPrototype("Chebyshev");
    f.SetRipple(1.0);
    ASSERT_EQ(f.Setup("LP", 4, 250, 0, 40), 1);
    // 64 points give 65 values, both ends included. An entry left at 99 would push the maximum
    // checked below away from 0 dB.
    Vec response(65, 99.0);
    f.NormalizeGain(response.data(), 64);
    EXPECT_EQ(f.GetResponsePoints(), 64);
    EXPECT_NEAR(*std::max_element(response.begin(), response.end()), 0.0, 1e-12);
    // Even-order Chebyshev: the bottom of the 1 dB ripple at DC (the grid just misses the
    // ripple's top), a deep stop band at Nyquist.
    EXPECT_NEAR(response[0], -1.0, 1e-2);
    EXPECT_LT(response[64], -60.0);
    // Already normalised: a second pass leaves b as it is.
    const Vec b = Numerator(f);
    f.NormalizeGain(nullptr, 0);
    ExpectNear(Numerator(f), b, 1e-6 * b[0], "renormalised");
}

// Two sines, a spike at every seventh sample and a constant level put content into low, middle and
// high frequencies. The first sample is 0 + 0.5 + 2 + 1 = 3.5.
Vec TestSignal(int n)
{
    Vec v;
    for (int i = 0; i < n; ++i)
        v.push_back(std::sin(0.3 * i) + 0.5 * std::cos(1.7 * i) + (i % 7 == 0 ? 2.0 : 0.0) + 1.0);
    return v;
}

TEST(CIirFilter, HistoriesCarryAcrossBlocks)
{
    const Vec input = TestSignal(10);
    for (const std::string band : {"LP", "HP", "BP"}) {
        CIirFilter whole, parts;
        ASSERT_EQ(whole.Setup(band, 4, 250, 5, 20), 1);
        ASSERT_EQ(parts.Setup(band, 4, 250, 5, 20), 1);
        Vec one(10), two(10);
        EXPECT_EQ(whole.Filter(input.data(), 10, one.data()), 1);
        EXPECT_EQ(parts.Filter(input.data(), 5, two.data()), 1);
        EXPECT_EQ(parts.Filter(input.data() + 5, 5, two.data() + 5), 1);
        // Exact equality is intended: both filters do the same operations in the same order, and
        // only the split into blocks differs.
        EXPECT_EQ(one, two) << band;

        // In place gives the same; a new design starts from empty histories.
        Vec inPlace = input;
        // Setup has to run again here, since the histories still hold the end of the first run and
        // would alter the first outputs.
        ASSERT_EQ(whole.Setup(band, 4, 250, 5, 20), 1);
        EXPECT_EQ(whole.Filter(inPlace.data(), 10, inPlace.data()), 1);
        EXPECT_EQ(inPlace, one) << band;
    }
}

TEST(CIirFilter, FilterIsTheDirectFormDifferenceEquation)
{
    CIirFilter f;
    ASSERT_EQ(f.Setup("BP", 8, 250, 5, 20), 1);
    const Vec b = Numerator(f), a = Denominator(f);
    const int n = 400;
    const Vec x = TestSignal(n);
    Vec y(n);
    ASSERT_EQ(f.Filter(x.data(), n, y.data()), 1);
    for (int i = 0; i < n; ++i) {
        double want = 0.0;
        // The bound j <= i leaves out samples before the first one, which equals the zero
        // histories of a new design.
        for (int j = 0; j <= 8 && j <= i; ++j)
            want += b[j] * x[i - j];
        for (int j = 1; j <= 8 && j <= i; ++j)
            want -= a[j] * y[i - j];
        ASSERT_NEAR(y[i], want, 1e-12) << i;
    }

    // Low-pass: a constant input settles at the same constant (unit gain at DC).
    CIirFilter lp;
    // The poles have a magnitude of sqrt(0.7009), about 0.84, so the transient is long gone after
    // 500 samples.
    ASSERT_EQ(lp.Setup("LP", 2, 250, 0, 10), 1);
    Vec ones(500, 1.0), out(500);
    lp.Filter(ones.data(), 500, out.data());
    EXPECT_NEAR(out.back(), 1.0, 1e-6);
}

// Without a design Filter returns 0 but still copies the input, so a caller that ignores the
// result gets usable samples.
TEST(CIirFilter, FilteringBeforeADesignPassesSamplesThrough)
{
    CIirFilter f;
    const Vec x{1, 2, 3};
    Vec y(3);
    EXPECT_EQ(f.Filter(x.data(), 3, y.data()), 0);
    EXPECT_EQ(y, x);
}

} // namespace
