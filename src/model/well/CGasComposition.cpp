/*
 * Derives the C6+ remainder and the properties of a gas mixture from eleven percentages held in
 * one array. The component order ties together that array, the stream, the constants and the data
 * object names. CalcGasProperties first runs CalcC6Plus, which writes into the array, so asking
 * for properties changes the record. Each data object is bound to an element of the array, which
 * is why copies build their own objects.
 */
#include "model/well/CGasComposition.h"

#include "framework/data/CDataObject.h"
#include "model/well/GasDataObjects.h"
#include "model/MissingValue.h"
#include "platform/core/archive/CArchive.h"

IMPLEMENT_SERIAL(CGasComposition, CObject, 1)

namespace {

constexpr uint32_t kVersion = 1;
constexpr double kRankineOffset = 460.0;
constexpr double kAirMolecularWeight = 29.0;
// Rounding of entries that add up to exactly 100 may leave C6+ a hair below 0.
constexpr double kSumTolerance = 1e-9;

struct ComponentConstants {
    double tc;  // critical temperature, degrees F
    double pc;  // critical pressure, psia
    double m;   // molecular weight
};

// Rows follow the Component enum, since the calculation pairs row i with value i; a new or moved
// component needs the same change here and in kDataObjectNames.
constexpr ComponentConstants kConstants[CGasComposition::kComponentCount] = {
    {-116.6, 667.8, 16.04},  {90.1, 707.8, 30.07},   {206.0, 616.3, 44.1},
    {275.0, 529.1, 58.124},  {305.7, 550.0, 58.124}, {369.1, 490.4, 72.15},
    {385.7, 488.6, 72.15},   {453.7, 436.9, 86.18},  {87.9, 1071.0, 44.01},
    {212.7, 1306.0, 34.08},  {-232.0, 493.0, 28.0},
};

struct DataObjectName {
    const char* key;
    const char* caption;
};

constexpr DataObjectName kDataObjectNames[CGasComposition::kComponentCount] = {
    {"m_pdoC1", "%C1"},   {"m_pdoC2", "%C2"},   {"m_pdoC3", "%C3"},   {"m_pdoIC4", "%IC4"},
    {"m_pdoNC4", "%NC4"}, {"m_pdoIC5", "%IC5"}, {"m_pdoNC5", "%NC5"}, {"m_pdoC6", "%C6+"},
    {"m_pdoCO2", "%CO2"}, {"m_pdoH2S", "%H2S"}, {"m_pdoN2", " %N2"},
};

}  // namespace

CGasComposition::CGasComposition()
{
    m_values.fill(kMissingValue);
    CreateDataObjects();
}

CGasComposition::CGasComposition(const CGasComposition& other)
    : CObject(), m_values(other.m_values), m_entered(other.m_entered)
{
    CreateDataObjects();
}

CGasComposition::~CGasComposition() = default;

// The objects receive addresses inside this record's own m_values, so they must never be shared
// with or taken over from another record.
void CGasComposition::CreateDataObjects()
{
    for (int c = 0; c < kComponentCount; ++c)
        m_dataObjects[c] = MakeGasPercentObject(kDataObjectNames[c].key, kDataObjectNames[c].caption, &m_values[c]);
}

// Only values and flag are assigned; the data objects stay bound to the same array elements and so
// see the new numbers.
CGasComposition& CGasComposition::operator=(const CGasComposition& other)
{
    m_values = other.m_values;
    m_entered = other.m_entered;
    return *this;
}

void CGasComposition::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        // The entered flag is not written.
        ar.WriteNumbers(m_values.data(), m_values.size());
        return;
    }
    uint32_t version = 0;
    ar >> version;  // one layout in every version
    LoadOld(ar);
}

void CGasComposition::LoadOld(CArchive& ar)
{
    // The local array protects the current values and flag if the read throws.
    std::array<double, kComponentCount> values{};
    ar.ReadNumbers(values.data(), values.size());
    m_values = values;
    m_entered = true;
}

// C6+ is 0 at first, so the total is 88 until CalcC6Plus raises C6+ to 12.
void CGasComposition::SetDefault()
{
    m_values.fill(0.0);
    m_values[C1] = 88.0;
}

double CGasComposition::CalcC6Plus()
{
    double sum = 0.0;
    for (int i = 0; i < kComponentCount; ++i) {
        if (i == C6Plus)
            continue;
        if (m_values[i] == kMissingValue)
            m_values[i] = 0.0;
        sum += m_values[i];
    }
    // With C1 = 88 and nothing else entered, C6+ becomes 12. An empty analysis leaves it missing
    // instead of claiming 100 % C6+.
    double c6 = sum > 0.0 ? 100.0 - sum : kMissingValue;
    if (c6 < 0.0 && c6 > -kSumTolerance)
        c6 = 0.0;
    m_values[C6Plus] = c6;
    return c6;
}

double CGasComposition::SumWithoutC6() const
{
    double sum = 0.0;
    for (int i = 0; i < kComponentCount; ++i)
        if (i != C6Plus)
            sum += m_values[i];
    return sum;
}

// Only C6+ is tested for the missing mark, so the total is meaningful once CalcC6Plus has turned
// the other missing values into 0.
double CGasComposition::GetTotal() const
{
    if (m_values[C6Plus] == kMissingValue)
        return kMissingValue;
    return SumWithoutC6() + m_values[C6Plus];
}

// Missing values are skipped, not replaced, so this can be asked before CalcC6Plus without
// changing the record.
bool CGasComposition::IsOverfull() const
{
    double sum = 0.0;
    for (int i = 0; i < kComponentCount; ++i)
        if (i != C6Plus && m_values[i] != kMissingValue)
            sum += m_values[i];
    return sum > 100.0 + kSumTolerance;
}

int CGasComposition::CalcGasProperties(double& gravity, double& pressure, double& temperature)
{
    CalcC6Plus();
    gravity = kMissingValue;
    pressure = 0.0;
    temperature = 0.0;
    // A negative C6+ fraction would give properties of a gas that cannot exist.
    if (m_values[C6Plus] != kMissingValue && m_values[C6Plus] < 0.0)
        return 0;
    double s = 0.0;
    for (double v : m_values)
        s += v;
    if (s <= 0.0)
        return 0;
    gravity = 0.0;
    // Each constant is weighted by the mole fraction y / s. For C1 = 88 and C6+ = 12 the
    // temperature is 343.4 * 0.88 + 913.7 * 0.12 = 411.8, the pressure 640.1 and the gravity
    // 24.457 / 29 = 0.843.
    for (int i = 0; i < kComponentCount; ++i) {
        const double y = m_values[i];
        temperature += (kConstants[i].tc + kRankineOffset) * y / s;
        pressure += kConstants[i].pc * y / s;
        gravity += kConstants[i].m * y / s / kAirMolecularWeight;
    }
    if (pressure > -1e-8 && pressure < 1e-8 && temperature > -1e-8 && temperature < 1e-8) {
        gravity = kMissingValue;
        return 0;
    }
    return 1;
}

void CGasComposition::CopyFrom(const CGasComposition* other)
{
    if (!other)
        return;
    m_values = other->m_values;
    m_entered = true;
}
