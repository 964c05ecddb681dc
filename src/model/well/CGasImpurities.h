#pragma once
// The three gas impurities (percent CO2, H2S and N2) an operator may enter instead of a full
// gas analysis. Values without an entry hold kMissingValue.
//
// The well record embeds the impurities by value and calls Serialize or Load directly (no
// class tag); the stream has no version: exactly three doubles.
#include "platform/core/CObject.h"

#include <memory>

class CDataObject;

class CGasImpurities : public CObject {
    DECLARE_SERIAL(CGasImpurities)
public:
    CGasImpurities();  // every value missing, not entered
    // Copies the values and the entered flag; each record keeps data objects of its own.
    CGasImpurities(const CGasImpurities& other);
    CGasImpurities& operator=(const CGasImpurities& other);
    ~CGasImpurities() override;

    void Serialize(CArchive& ar) override;  // a load sets the entered flag
    void Load(CArchive& ar);                // the same reading; nothing when storing

    void Clear();  // all three 0; the entered flag stays
    // Missing values become 0 (and stay 0) and the controls of the three objects refresh;
    // returns CO2 + H2S + N2.
    double GetTotal();
    void Set(double co2, double h2s, double n2);   // sets the entered flag
    void CopyFrom(const CGasImpurities* other);    // null does nothing; sets the entered flag

    bool IsEntered() const { return m_entered; }
    double GetCO2() const { return m_co2; }
    double GetH2S() const { return m_h2s; }
    double GetN2() const { return m_n2; }

    // The data objects bound to the three values ("m_pdoImpurityCO2", "m_pdoImpurityH2S",
    // "m_pdoImpurityN2"), owned by the record.
    CDataObject* GetCO2Object() const { return m_pdoCO2.get(); }
    CDataObject* GetH2SObject() const { return m_pdoH2S.get(); }
    CDataObject* GetN2Object() const { return m_pdoN2.get(); }

private:
    void CreateDataObjects();

    double m_co2;
    double m_h2s;
    double m_n2;
    bool m_entered = false;
    std::unique_ptr<CDataObject> m_pdoCO2;
    std::unique_ptr<CDataObject> m_pdoH2S;
    std::unique_ptr<CDataObject> m_pdoN2;
};
