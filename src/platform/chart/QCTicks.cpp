#include "platform/chart/QCTicks.h"

#include "platform/core/datetime/CTime.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kMaxTicks = 400;

void Order(double& a, double& b)
{
    if (a > b)
        std::swap(a, b);
}

} // namespace

double QCTicks::NiceStep(double a, double b, int divisions)
{
    Order(a, b);
    const double span = b - a;
    if (!(span > 0.0) || !std::isfinite(span))
        return 1.0;
    const double raw = span / std::max(divisions, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * magnitude >= raw * (1.0 - 1e-9))
            return m * magnitude;
    }
    return 10.0 * magnitude;
}

double QCTicks::RoundRange(double& a, double& b, int minSteps, int maxSteps, int* steps)
{
    constexpr double kLimit = 3.4028234663852886e38;  // the largest single-precision value
    Order(a, b);
    if (!std::isfinite(a) || !std::isfinite(b)) {
        a = std::isfinite(a) ? a : -kLimit;
        b = std::isfinite(b) ? b : kLimit;
    }
    a = std::clamp(a, -kLimit, kLimit);
    b = std::clamp(b, -kLimit, kLimit);
    maxSteps = std::max(maxSteps, 1);
    minSteps = std::clamp(minSteps, 1, maxSteps);
    if (a == b) {
        // One value: a tenth either side of it.
        a = a == 0.0 ? -1.0 : a * 0.9;
        b = b == 0.0 ? 1.0 : b * 1.1;
        Order(a, b);
    }
    const double least = 1e-3 * std::max(std::fabs(a), std::fabs(b));
    if (b - a < least) {
        const double middle = a / 2.0 + b / 2.0;
        a = middle - least / 2.0;
        b = middle + least / 2.0;
    }
    const double span = b - a;
    double best = 0.0, bestWaste = 0.0;
    long long bestCount = 0;
    double fallback = 0.0;
    long long fallbackCount = 0;
    const int top = static_cast<int>(std::floor(std::log10(span / minSteps))) + 1;
    for (int e = top; e >= top - 3; --e) {
        // 2.5 only where it spares more room than the others (0, 2.5, 5 ... for 6 to 10 steps
        // over 25); on a tie the earlier, larger step stands.
        for (double m : {5.0, 2.0, 1.0, 2.5}) {
            const double s = m * std::pow(10.0, e);
            const double lo = std::floor(a / s + 1e-9) * s;
            const double hi = std::ceil(b / s - 1e-9) * s;
            const auto count = std::llround((hi - lo) / s);
            if (count > maxSteps)
                continue;
            if (fallback == 0.0 || s < fallback)
                fallback = s, fallbackCount = count;
            const double waste = (hi - lo) - span;
            if (count >= minSteps && (best == 0.0 || waste < bestWaste - 1e-12 * span))
                best = s, bestWaste = waste, bestCount = count;
        }
    }
    const double s = best > 0.0 ? best : fallback > 0.0 ? fallback : NiceStep(a, b, maxSteps);
    const long long count = best > 0.0 ? bestCount : fallbackCount;
    a = std::floor(a / s + 1e-9) * s;
    b = std::ceil(b / s - 1e-9) * s;
    // Limits and the step printed as the round numbers they are (no 0.30000000000000004).
    const auto tidy = [s](double v) {
        const int d = std::clamp(1 - static_cast<int>(std::floor(std::log10(s))), 0, 15);
        const double k = std::pow(10.0, d);
        const double r = std::round(v * k) / k;
        return std::fabs(r - v) <= 1e-9 * s ? r : v;
    };
    a = tidy(a);
    b = tidy(b);
    if (std::fabs(a) < 1e-9 * s)
        a = 0.0;
    if (steps)
        *steps = static_cast<int>(count > 0 ? count : std::llround((b - a) / s));
    return s;
}

double QCTicks::TimeStep(double span, int divisions)
{
    static constexpr std::array<double, 18> kSteps = {1,   2,   5,    10,   15,   30,    60,    120,   300,
                                                      600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
    span = std::fabs(span);
    if (!(span > 0.0) || !std::isfinite(span))
        return 1.0;
    const double raw = span / std::max(divisions, 1);
    if (raw < 1.0)
        return NiceStep(0.0, span, divisions);
    for (double s : kSteps) {
        if (s >= raw)
            return s;
    }
    return std::ceil(raw / 86400.0) * 86400.0;
}

std::vector<double> QCTicks::Linear(double a, double b, double step, bool fromStart)
{
    Order(a, b);
    std::vector<double> ticks;
    if (!(b > a) || !std::isfinite(b - a))
        return ticks;
    if (!(step > 0.0) || (b - a) / step > kMaxTicks)
        step = (b - a) / 10.0;
    const double start = fromStart ? a : std::ceil(a / step - 1e-9) * step;
    const double eps = (b - a) * 1e-9;
    for (int k = 0; k <= kMaxTicks; ++k) {
        const double v = start + k * step;
        if (v > b + eps)
            break;
        ticks.push_back(std::fabs(v) < eps ? 0.0 : v);
    }
    return ticks;
}

std::vector<double> QCTicks::Decades(double a, double b)
{
    Order(a, b);
    std::vector<double> ticks;
    if (!(a > 0.0) || !std::isfinite(b))
        return ticks;
    const int first = static_cast<int>(std::ceil(std::log10(a) - 1e-9));
    const int last = static_cast<int>(std::floor(std::log10(b) + 1e-9));
    for (int e = first; e <= last && ticks.size() < kMaxTicks; ++e)
        ticks.push_back(std::pow(10.0, e));
    return ticks;
}

std::vector<double> QCTicks::LogMinor(double a, double b)
{
    Order(a, b);
    std::vector<double> ticks;
    if (!(a > 0.0) || !std::isfinite(b))
        return ticks;
    const int first = static_cast<int>(std::floor(std::log10(a)));
    const int last = static_cast<int>(std::floor(std::log10(b)));
    for (int e = first; e <= last && ticks.size() < 8 * kMaxTicks; ++e) {
        const double decade = std::pow(10.0, e);
        for (int m = 2; m <= 9; ++m) {
            const double v = m * decade;
            if (v >= a * (1 - 1e-9) && v <= b * (1 + 1e-9))
                ticks.push_back(v);
        }
    }
    return ticks;
}

std::vector<double> QCTicks::LogLabelled(double a, double b, QCLogLabels mode)
{
    if (mode == QCLogLabels::Decades)
        return Decades(a, b);
    Order(a, b);
    std::vector<double> ticks;
    if (!(a > 0.0) || !std::isfinite(b))
        return ticks;
    const int first = static_cast<int>(std::floor(std::log10(a)));
    const int last = static_cast<int>(std::floor(std::log10(b)));
    for (int e = first; e <= last && ticks.size() < 3 * kMaxTicks; ++e) {
        for (double m : {1.0, 2.0, 5.0}) {
            const double v = m * std::pow(10.0, e);
            if (v >= a * (1 - 1e-9) && v <= b * (1 + 1e-9))
                ticks.push_back(v);
        }
    }
    return ticks;
}

int QCTicks::DecimalsFor(double step)
{
    step = std::fabs(step);
    // Three significant digits of the step tell every tick apart: a step of 1.5625 labels
    // 7.81, 9.38, 10.94 rather than 7.8125, 9.3750, 10.9375.
    const int enough = step > 0.0 && std::isfinite(step)
                           ? std::clamp(2 - static_cast<int>(std::floor(std::log10(step) + 1e-9)), 0, 6)
                           : 6;
    for (int d = 0; d < enough; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(scaled, 1.0))
            return d;
    }
    return enough;
}

std::string QCTicks::Label(double value, QCLabelFormat format, int decimals, double step, double clockBase)
{
    const auto number = [&](double v, double s) {
        const int d = decimals >= 0 ? decimals : DecimalsFor(s);
        if (std::fabs(v) < 0.5 * std::pow(10.0, -d))
            v = 0.0;
        return text::Format("%.*f", d, v);
    };
    switch (format) {
    case QCLabelFormat::TimeHMS: {
        const auto total = static_cast<long long>(std::llround(std::fabs(value)));
        return text::Format("%s%lld:%02lld:%02lld", value < -0.5 ? "-" : "", total / 3600, total / 60 % 60,
                            total % 60);
    }
    case QCLabelFormat::Hours:
        return number(value / 3600.0, step / 3600.0);
    case QCLabelFormat::Minutes:
        return number(value / 60.0, step / 60.0);
    case QCLabelFormat::Seconds:
        return number(value, step);
    case QCLabelFormat::Points:
        return text::Format("%lld", static_cast<long long>(std::llround(value)));
    case QCLabelFormat::Clock:
        return CTime(static_cast<int64_t>(std::llround(clockBase + value))).Format("%H:%M:%S");
    case QCLabelFormat::Numeric:
    default:
        return number(value, step);
    }
}

std::string QCTicks::LogLabel(double value)
{
    if (!(value > 0.0))
        return "0";
    const int e = static_cast<int>(std::floor(std::log10(value) + 1e-9));
    return text::Format("%.*f", std::max(0, -e), value);
}
