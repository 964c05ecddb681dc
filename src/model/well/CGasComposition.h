#pragma once
// The gas analysis of a well in mole percent, from which the gas gravity and the
// pseudo-critical pressure and temperature are worked out (Kay's rule). Values without an
// entry hold kMissingValue.
//
// The well record embeds the composition by value and calls Serialize or LoadOld directly
// (no class tag).
#include "platform/core/CObject.h"

#include <array>
#include <memory>
#include <string>

class CDataObject;

class CGasComposition : public CObject {
    DECLARE_SERIAL(CGasComposition)
public:
    // In stored order.
    enum Component { C1, C2, C3, IC4, NC4, IC5, NC5, C6Plus, CO2, H2S, N2, kComponentCount };

    // Told to the operator when the entered components leave no room for C6+.
    static constexpr const char* kOverfullWarning =
        "The gas components other than C6+ add up to more than 100 %; the gas properties are not worked out.";

    CGasComposition();  // every value missing, not entered
    // Copies the values and the entered flag; each record keeps data objects of its own.
    CGasComposition(const CGasComposition& other);
    CGasComposition& operator=(const CGasComposition& other);
    ~CGasComposition() override;

    // Version 1 and the eleven values; a load sets the entered flag.
    void Serialize(CArchive& ar) override;
    // The form without a version, in well records of the older layout.
    void LoadOld(CArchive& ar);

    void SetDefault();  // C1 = 88, the rest 0; the entered flag stays
    // Missing components other than C6+ become 0; C6+ = 100 - their sum when the sum is
    // positive, else missing. Returns C6+.
    double CalcC6Plus();
    double SumWithoutC6() const;  // missing values counted as they are
    double GetTotal() const;
    // True when the components other than C6+ add up to more than 100 (C6+ would be
    // negative); the caller shows kOverfullWarning.
    bool IsOverfull() const;
    // Gravity relative to air, pseudo-critical pressure (psia) and temperature (degrees
    // Rankine). 1 when worked out; else 0 with a missing gravity. An overfull composition
    // gives 0.
    int CalcGasProperties(double& gravity, double& pressure, double& temperature);

    void CopyFrom(const CGasComposition* other);  // null does nothing; sets the entered flag

    bool IsEntered() const { return m_entered; }
    double GetCO2() const { return m_values[CO2]; }
    double GetH2S() const { return m_values[H2S]; }
    double GetN2() const { return m_values[N2]; }
    double GetComponent(Component c) const { return m_values[c]; }
    void SetComponent(Component c, double percent) { m_values[c] = percent; }

    // The data object bound to a component ("m_pdoC1" .. "m_pdoN2"), owned by the record.
    CDataObject* GetDataObject(Component c) const { return m_dataObjects[c].get(); }

private:
    void CreateDataObjects();

    std::array<double, kComponentCount> m_values;
    std::array<std::unique_ptr<CDataObject>, kComponentCount> m_dataObjects;
    bool m_entered = false;
};
