#pragma once
// A named point on a plunger-lift record: a sample index with its event name, the short label
// the graphs draw ("[A]") and the time text of the index at the record's rate. The cycle
// markers, the operator's free annotations and (through the two subclasses) the plunger echoes
// and the collars passed by the falling plunger are all annotations.
#include "platform/core/CObject.h"

#include <cstdint>
#include <string>

class CAnnotation : public CObject {
    DECLARE_SERIAL(CAnnotation)

public:
    static constexpr uint32_t kVersion = 0;
    static constexpr const char* kUnsetText = "-*-";

    CAnnotation();
    CAnnotation(const std::string& label, const std::string& description, int index, double rate);
    CAnnotation(const CAnnotation& other) : CObject() { CopyFrom(other); }
    CAnnotation& operator=(const CAnnotation& other)
    {
        CopyFrom(other);
        return *this;
    }
    ~CAnnotation() override = default;

    // Version, description, kind, index, rate, flag, time text, label. Loading reads every
    // field whatever the version.
    void Serialize(CArchive& ar) override;

    // Sets the index and rebuilds the time text.
    void SetIndex(int index);
    int GetIndex() const { return m_nIndex; }
    // A negative index means the point is not set.
    bool IsSet() const { return m_nIndex >= 0; }
    // "h:m:s" of the whole seconds at the rate, without leading zeros; empty when not set.
    std::string GetTimeText() const;
    // By 1, 10, 100, 1000 or 10000 samples for the choices 0 to 4 (any other choice leaves the
    // index); no bounds: the callers keep the index inside the marker's limits.
    void StepForward(int choice);
    static int StepSize(int choice);
    void StepBack(int choice);
    void CopyFrom(const CAnnotation& other);

    void SetDescription(const std::string& text) { m_strDescription = text; }
    void SetLabel(const std::string& text) { m_strLabel = text; }
    const std::string& GetDescription() const { return m_strDescription; }
    const std::string& GetLabel() const { return m_strLabel; }
    const std::string& GetStoredTimeText() const { return m_strTimeText; }
    void SetRate(double rate) { m_dRate = rate; }
    double GetRate() const { return m_dRate; }

    std::string m_strDescription = kUnsetText;
    int32_t m_nKind = -1;     // reserved
    int32_t m_nIndex = -1;
    double m_dRate = 250.0;   // samples per second of the time text
    int32_t m_nFlag = 0;      // reserved
    std::string m_strTimeText;
    std::string m_strLabel = kUnsetText;
};
