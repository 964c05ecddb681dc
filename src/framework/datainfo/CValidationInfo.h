#pragma once
// The limits a data object checks typed values against, kept in storage units, and whether
// the value must be a number.
#include "platform/core/CObject.h"

class CValidationInfo : public CObject {
    DECLARE_DYNCREATE(CValidationInfo)
public:
    // Limit flags, combined by bitwise or.
    enum LimitFlags : int {
        kLimitSet = 1,        // every setter adds it
        kLimitExclusive = 2,  // the limit itself is out of range
        kLimitError = 4,      // a violation refuses the value; without it, a warning
    };

    CValidationInfo();

    // The limit's flags and the limit in value; 0 and value untouched when it is not set.
    virtual int GetMaximum(double& value) const;
    virtual int GetMinimum(double& value) const;
    virtual void SetRange(double minimum, double maximum, int flags);
    // Store the limit and flags | kLimitSet.
    virtual void SetMaximum(double value, int flags);
    virtual void SetMinimum(double value, int flags);
    virtual void SetNumericOnly(int flag);
    virtual int IsNumericOnly() const;

private:
    int m_nMinFlags = 0;
    int m_nMaxFlags = 0;
    double m_dMaximum = 0.0;
    double m_dMinimum = 0.0;
    int m_bNumericOnly = 1;
};
