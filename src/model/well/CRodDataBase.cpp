/*
 * Answers questions about sucker rods by grade name: strength, modulus, density, weight per foot
 * and true diameter. The constructor fills the list of entries from a built-in table, and one
 * shared instance is reached through the static functions. Lookups by name go through FindEntry,
 * and the material of the entry found then picks the size table or formula. Streaming carries a
 * version number alone, so changes to the list are not saved.
 */
#include "model/well/CRodDataBase.h"

#include "model/MissingValue.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CStringArray.h"

#include <cmath>

IMPLEMENT_SERIAL(CRodDataBase, CObject, 1)

namespace {

// Null before CreateRodDataBase and again after DeleteRodDataBase, so users of GetRodDataBase must
// allow for null.
CRodDataBase* g_rodDataBase = nullptr;

constexpr uint32_t kVersion = 1;

struct GradeRow {
    const char* name;
    double strength;
    double modulus;
    double density;
    const char* material;
    const char* stressMethod;
};

// The material text is compared exactly by IsFiberglass, GetWeightPerFoot and
// GetEffectiveDiameter; a spelling they do not know is weighed as steel.
constexpr GradeRow kGrades[] = {
    {"C", 90000, 30500000, 490, "STEEL", "RL_NORMAL"},
    {"D", 115000, 30500000, 490, "STEEL", "RL_NORMAL"},
    {"KD", 115000, 30500000, 490, "STEEL", "RL_NORMAL"},
    {"K", 85000, 30500000, 490, "STEEL", "RL_NORMAL"},
    {"N97", 50000, 30500000, 490, "STEEL", "RL_HISTRENGTH"},
    {"H", 50000, 30500000, 490, "STEEL", "RL_HISTRENGTH"},
    {"EL", 55000, 30500000, 490, "STEEL", "RL_EL"},
    {"FG", 0, 7200000, 153, "FIBERGLASS", "RL_FIBERGLASS"},
    {"SB", 90000, 30500000, 490, "SINKERBAR", "RL_NORMAL"},
    {"Corod D", 115000, 30500000, 490, "COROD", "RL_NORMAL"},
    {"Corod SE", 50000, 30500000, 490, "COROD", "RL_HISTRENGTH"},
    {"S-60", 100000, 30500000, 490, "STEEL", "RL_NORMAL"},
    {"S-59", 100000, 30500000, 490, "STEEL", "RL_NORMAL"},
    {"S-67", 120000, 30500000, 490, "STEEL", "RL_NORMAL"},
    {"S-87", 125000, 30500000, 490, "STEEL", "RL_NORMAL"},
    {"S-88", 140000, 30500000, 490, "STEEL", "RL_S-88"},
    {"Fiberod", 115000, 7100000, 153, "FIBEROD", "RL_FIBERGLASS"},
};

// Nominal sizes of the non-steel rods: each row covers from <= d < below.
struct SizeRow {
    double from;
    double below;
    double weight;    // lb/ft
    double diameter;  // true diameter, inches
};

constexpr SizeRow kFiberglassSizes[] = {
    {0.6876, 0.8125, 0.47, 0.75},  {0.8125, 0.9375, 0.64, 0.875}, {0.9375, 1.0625, 0.8, 1.0},
    {1.0625, 1.1876, 1.22, 1.125}, {1.1876, 1.375, 1.29, 1.25},   {1.375, 1.625, 1.71, 1.5},
};

// No row covers 1.0625 to 1.1876, so a 1.125 in rod keeps its nominal diameter and is weighed by
// area: 0.994 * 12 * 0.090483 = 1.079 lb/ft.
constexpr SizeRow kFiberodSizes[] = {
    {0.6876, 0.8125, 0.484, 0.735},
    {0.8125, 0.9375, 0.61, 0.858},
    {0.9375, 1.0625, 0.819, 0.98},
    {1.1876, 1.375, 1.29, 1.29},
};

// Weight per cubic inch of a rod outside its size table, times 12 in/ft.
constexpr double kFiberglassLbPerCubicInch = 0.085;
constexpr double kFiberodLbPerCubicInch = 0.090483;
constexpr double kCorodLbPerCubicInch = 0.29;

// Ranges are half open, so a diameter on a shared edge takes the larger size: 0.8125 falls in the
// second row. Null means that no row fits.
template <size_t N>
const SizeRow* FindSize(const SizeRow (&table)[N], double d)
{
    for (const SizeRow& row : table)
        if (row.from <= d && d < row.below)
            return &row;
    return nullptr;
}

}  // namespace

CRodDataBase::CRodDataBase()
{
    m_entries.reserve(std::size(kGrades));
    for (const GradeRow& g : kGrades)
        AddEntry(new CRodEntry(g.name, "", g.strength, g.modulus, g.density, g.material, g.stressMethod));
}

CRodDataBase::~CRodDataBase() = default;

CRodDataBase* CRodDataBase::CreateRodDataBase()
{
    if (!g_rodDataBase)
        g_rodDataBase = new CRodDataBase;
    return g_rodDataBase;
}

// Resetting the pointer makes a repeated call harmless and lets the next CreateRodDataBase start
// again from the built-in grades. Entry pointers obtained earlier must not be used afterwards.
void CRodDataBase::DeleteRodDataBase()
{
    delete g_rodDataBase;
    g_rodDataBase = nullptr;
}

CRodDataBase* CRodDataBase::GetRodDataBase() { return g_rodDataBase; }

// The list takes ownership, so the entry must come from new and the caller must not delete it. A
// second entry of the same name is reachable by index only, because FindEntry returns the first
// match.
void CRodDataBase::AddEntry(CRodEntry* entry)
{
    if (entry)
        m_entries.emplace_back(entry);
}

// Ends the life of the entries, so pointers from GetEntry or FindEntry must be dropped before this
// call.
void CRodDataBase::RemoveAll() { m_entries.clear(); }

CRodEntry* CRodDataBase::GetEntry(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_entries[static_cast<size_t>(index)].get();
}

// The match is exact, including case: "kd" does not find "KD".
CRodEntry* CRodDataBase::FindEntry(const std::string& name) const
{
    for (const auto& e : m_entries)
        if (e->GetName() == name)
            return e.get();
    return nullptr;
}

void CRodDataBase::GetRodNames(CStringArray& names) const
{
    for (const auto& e : m_entries)
        names.Add(e->GetName());
}

// An unknown grade gives the missing mark, as in GetStrength and GetModulus, so test the result
// before calculating with it.
double CRodDataBase::GetDensity(const std::string& name) const
{
    const CRodEntry* e = FindEntry(name);
    return e ? e->GetDensity() : kMissingValue;
}

double CRodDataBase::GetStrength(const std::string& name) const
{
    const CRodEntry* e = FindEntry(name);
    return e ? e->GetStrength() : kMissingValue;
}

double CRodDataBase::GetModulus(const std::string& name) const
{
    const CRodEntry* e = FindEntry(name);
    return e ? e->GetModulus() : kMissingValue;
}

bool CRodDataBase::IsFiberglass(const std::string& name) const
{
    const CRodEntry* e = FindEntry(name);
    return e && (e->GetMaterial() == "FIBERGLASS" || e->GetMaterial() == "FIBEROD");
}

// A missing diameter gives an area of 0, not the missing mark; 1 in gives 0.7854 square inches.
double CRodDataBase::GetRodArea(double diameter)
{
    if (diameter == kMissingValue)
        return 0.0;
    const double pi = 4.0 * std::atan(1.0);
    return pi * diameter * diameter / 4.0;
}

double CRodDataBase::GetWeightPerFoot(const std::string& name, double diameter) const
{
    const CRodEntry* e = FindEntry(name);
    if (!e || diameter == kMissingValue)
        return kMissingValue;
    const std::string& material = e->GetMaterial();
    const double d = diameter;
    // Area times 12 in/ft times weight per cubic inch: a 1 in rod weighs 0.7854 * 12 * 0.29 = 2.73
    // lb/ft.
    if (material == "COROD")
        return GetRodArea(d) * 12.0 * kCorodLbPerCubicInch;
    if (material == "FIBERGLASS") {
        // A 0.75 in rod takes 0.47 from the table; a 0.5 in rod lies below it and gets 0.1963 * 12
        // * 0.085 = 0.20 lb/ft.
        const SizeRow* row = FindSize(kFiberglassSizes, d);
        return row ? row->weight : GetRodArea(d) * 12.0 * kFiberglassLbPerCubicInch;
    }
    if (material == "FIBEROD") {
        const SizeRow* row = FindSize(kFiberodSizes, d);
        return row ? row->weight : GetRodArea(d) * 12.0 * kFiberodLbPerCubicInch;
    }
    // For 0.75 in this gives 1.6502 - 0.0441 + 0.0174 = 1.623 lb/ft.
    return 2.9336 * d * d - 0.0588 * d + 0.0174;  // steel, sinker bars and any other material
}

// Falls back to the given diameter for an unknown grade, another material or a size outside the
// table. A "Fiberod" of 0.75 in gives 0.735, while a "D" rod stays at 0.75.
double CRodDataBase::GetEffectiveDiameter(const std::string& name, double diameter) const
{
    const CRodEntry* e = FindEntry(name);
    if (!e)
        return diameter;
    const SizeRow* row = nullptr;
    if (e->GetMaterial() == "FIBERGLASS")
        row = FindSize(kFiberglassSizes, diameter);
    else if (e->GetMaterial() == "FIBEROD")
        row = FindSize(kFiberodSizes, diameter);
    return row ? row->diameter : diameter;
}

void CRodDataBase::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
    } else {
        uint32_t version = 0;
        // The number is read only to keep the archive in step with what storing wrote; the entries
        // stay as they are.
        ar >> version;
    }
}
