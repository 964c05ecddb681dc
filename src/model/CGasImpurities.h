#pragma once
// The three gas impurities (percent CO2, H2S and N2) an operator may enter instead of a full
// gas analysis. Values without an entry hold kMissingValue.
//
// The well record embeds the impurities by value and calls Serialize or Load directly (no
// class tag); the stream has no version: exactly three doubles.
#include "platform/core/CObject.h"

class CGasImpurities : public CObject {
    DECLARE_SERIAL(CGasImpurities)
public:
    CGasImpurities();  // every value missing, not entered
    CGasImpurities(const CGasImpurities& other);
    CGasImpurities& operator=(const CGasImpurities& other);

    void Serialize(CArchive& ar) override;  // a load sets the entered flag
    void Load(CArchive& ar);                // the same reading; nothing when storing

    void Clear();  // all three 0; the entered flag stays
    // Missing values become 0 (and stay 0); returns CO2 + H2S + N2.
    double GetTotal();
    void Set(double co2, double h2s, double n2);   // sets the entered flag
    void CopyFrom(const CGasImpurities* other);    // null does nothing; sets the entered flag

    bool IsEntered() const { return m_entered; }
    double GetCO2() const { return m_co2; }
    double GetH2S() const { return m_h2s; }
    double GetN2() const { return m_n2; }

private:
    double m_co2;
    double m_h2s;
    double m_n2;
    bool m_entered = false;
};
