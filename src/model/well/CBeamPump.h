#pragma once
// The beam pumping unit of a rod-pumped well as the well record holds it: identity, API
// geometry, crank holes and the one in use, counterbalance, and the kinematics tables the
// dynamometer analyses derive from the geometry. The well record streams it in place, without
// a class tag.
#include "platform/core/CObject.h"

#include <array>
#include <cstdint>
#include <string>

class CUnit;

class CBeamPump : public CObject {
    DECLARE_SERIAL(CBeamPump)
public:
    static constexpr int kMaxKinematics = 400;
    static constexpr int kMaxCrankHoles = 10;
    static constexpr uint32_t kVersion = 5;

    // Geometry kinds.
    enum Kind : int32_t {
        kConventional = 1,
        kMarkII = 2,
        kReverseMark = 3,
        kRotaFlex = 4,
        kBeamBalance = 5,
        kAirBalance = 6,
        kLowProfile = 7,
    };

    CBeamPump();
    CBeamPump(const CBeamPump&) = default;
    CBeamPump& operator=(const CBeamPump&) = default;

    void Reset();
    void ResetUnit();
    void ResetGeometry();
    void ResetRotation() { m_nRotation = 1; }

    void Serialize(CArchive& ar) override;

    // Kind and type.
    int32_t GetUnitKind() const { return m_nKind; }
    void SetGeometryKind(int32_t kind);  // also rebuilds the class text
    static std::string GetGeometryName(int32_t kind);
    static int32_t GeometryKindFromName(const std::string& name);  // exact; unknown gives 1
    bool IsMarkII() const { return m_nKind == kMarkII; }
    bool IsRotaFlex() const { return m_nKind == kRotaFlex; }
    bool IsConventional() const { return m_nKind == kConventional; }
    const std::string& GetUnitType() const { return m_strAPI; }
    bool IsAirBalanced() const { return !m_strAPI.empty() && m_strAPI[0] == 'A'; }
    bool IsClockwise() const { return m_nRotation == 1; }
    bool IsIdentified() const { return !m_strManufacturer.empty() && !m_strAPI.empty(); }
    // Whether a conventional or Mark II unit has every dimension and rating the torque needs.
    bool CheckGeometry() const;

    // Stroke and holes.
    double GetStrokeLength() const { return m_dMeasuredStroke; }
    void SetStrokeLength(double stroke);  // then picks the crank hole
    double GetHalfStroke();
    double GetCrankHole(int i) const;   // 0 outside the holes in use
    double GetHoleStroke(int i) const;  // stroke at hole i, 0 when it cannot be told
    int32_t GetSelectedHole() const { return m_nSelectedHole; }
    void SelectCrankHole();
    void SetAnalysisStrokeLength(double stroke) { m_dAnalysisStroke = stroke; }
    double GetAnalysisStrokeLength() const { return m_dAnalysisStroke; }
    double GetEfficiency() const { return m_dEfficiency; }

    // Geometry.
    void GetGeometry(double& A, double& C, double& P, double& I, double& K) const;
    double GetCrankOffsetAngle() const;  // radians; 0 for an air-balanced unit
    double GetStructuralUnbalance() const;  // 0 for an air-balanced unit

    // Counterbalance.
    double GetCounterbalanceEffect() const;
    // The counterweight weight, or a default by gearbox rating that is stored as the weight.
    double GetCounterweightFactor();

    // A RotaFlex unit's chain ratio (dimension P, 5.9 when not entered) and the distance its
    // counterweight sits at (dimension A, 16.8 in when not entered).
    double GetRotaFlexChainRatio() const;
    double GetRotaFlexWeightDistance() const;

    // Kinematics tables; the count stays 0 when the geometry cannot give them.
    int CalcKinematics();
    int GetKinematics(double* angles, double* positions, double* torqueFactors) const;
    int32_t GetKinematicsCount() const { return m_nKinCount; }

    // The pumping-unit library's record.
    void LoadFromLibraryUnit(const CUnit& unit);
    void StoreToLibraryUnit(CUnit& unit) const;
    bool MatchesLibraryUnit(const CUnit& unit) const;
    bool MatchesCounterweights(const CUnit& unit) const;

    // The pipe-separated unit line of the well-data exchange.
    int FormatUnitRecord(std::string& text) const;
    int ParseUnitRecord(const std::string& text);

    // Fields the well-data catalogue and the editors reach directly.
    const std::string& GetManufacturer() const { return m_strManufacturer; }
    void SetManufacturer(const std::string& s) { m_strManufacturer = s; }
    const std::string& GetApiDesignation() const { return m_strAPI; }
    void SetApiDesignation(const std::string& s) { m_strAPI = s; }
    const std::string& GetClassName() const { return m_strClass; }
    const std::string& GetComment() const { return m_strComment; }
    void SetComment(const std::string& s) { m_strComment = s; }
    int32_t GetRotation() const { return m_nRotation; }
    void SetRotation(int32_t r) { m_nRotation = r; }
    double GetMaxStrokeLength() const { return m_dMaxStroke; }
    void SetMaxStrokeLength(double s) { m_dMaxStroke = s; }
    void SetGeometry(double A, double C, double P, double I, double K);
    double GetCrankOffsetDegrees() const { return m_dCrankOffset; }
    void SetCrankOffsetDegrees(double deg) { m_dCrankOffset = deg; }
    // Sets count holes (at most ten), outermost first; the rest become missing.
    void SetCrankHoles(const double* holes, int32_t count);
    int32_t GetCrankHoleCount() const { return m_nHoleCount; }
    double GetStoredStructuralUnbalance() const { return m_dSU; }
    void SetStructuralUnbalance(double su) { m_dSU = su; }
    double GetGearboxRating() const { return m_dGearboxRating; }
    void SetGearboxRating(double r) { m_dGearboxRating = r; }
    double GetStructureRating() const { return m_dStructureRating; }
    void SetStructureRating(double r) { m_dStructureRating = r; }
    void SetEfficiency(double e) { m_dEfficiency = e; }
    double GetCounterweightWeight() const { return m_dCounterweightWeight; }
    void SetCounterweightWeight(double w) { m_dCounterweightWeight = w; }
    double GetCBM() const { return m_dCBM; }
    void SetCBM(double v) { m_dCBM = v; }
    double GetCBE() const { return m_dCBE; }
    void SetCBE(double v) { m_dCBE = v; }
    int32_t GetCBEMethod() const { return m_nCBEMethod; }
    void SetCBEMethod(int32_t m) { m_nCBEMethod = m; }
    int32_t GetTorqueCalcOption() const { return m_nTorqueCalcOpt; }
    void SetTorqueCalcOption(int32_t o) { m_nTorqueCalcOpt = o; }

    // The member the well-data catalogue binds under its key ("m_pdoMFG", "CBM", ...): a
    // double, an int32_t or a std::string as the catalogue entry says; none for other keys.
    void* GetCatalogueField(const std::string& key);

private:
    bool HasKinematicsGeometry() const;

    int32_t m_nKinCount = 0;
    std::array<double, kMaxKinematics> m_dCrankAngle{};    // radians
    std::array<double, kMaxKinematics> m_dPosition{};      // fraction of stroke, 0 at the bottom
    std::array<double, kMaxKinematics> m_dTorqueFactor{};  // in

    double m_dCounterweightWeight;  // lb
    double m_dCBM;                  // maximum counterbalance moment as entered
    int32_t m_nTorqueCalcOpt;
    std::string m_strManufacturer;
    std::string m_strClass;  // always the name of m_nKind
    std::string m_strAPI;
    std::string m_strComment;
    int32_t m_nRotation;  // 1 clockwise
    int32_t m_nKind;
    double m_dMaxStroke;       // in, at the outermost hole
    double m_dMeasuredStroke;  // in
    double m_dAnalysisStroke;  // in
    double m_dA, m_dC, m_dP, m_dI, m_dK;  // in
    double m_dCrankOffset;  // degrees
    std::array<double, kMaxCrankHoles> m_dHoles;  // in, outermost first
    int32_t m_nHoleCount;
    int32_t m_nSelectedHole;
    double m_dSU;               // lb
    double m_dGearboxRating;    // in-lb
    double m_dStructureRating;  // lb
    double m_dEfficiency;
    double m_dReserved1, m_dReserved2;
    double m_dCBE;  // klb
    double m_dReserved3;
    int32_t m_nCBEMethod;
    double m_dHalfStroke;  // in
    double m_dReserved4;
};
