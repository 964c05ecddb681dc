#pragma once
// A date picker over QDateTimeEdit with a drop-down calendar: a date and a time of day in
// local time, shown as the short date. Its owner reads the value when it needs it; the
// picker sends no notifications.
#include "platform/core/datetime/CTime.h"
#include "platform/ui/windows/CWnd.h"

class QDateTimeEdit;

// GetTime's results.
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_NONE = 1;
constexpr DWORD GDT_ERROR = static_cast<DWORD>(-1);

class CDateTimeCtrl : public CWnd {
public:
    std::string GetClassName() const override { return "SysDateTimePick32"; }
    QDateTimeEdit* Picker() const;

    // GDT_VALID with the value, GDT_ERROR without a window.
    DWORD GetTime(CTime& out) const;
    // FALSE without a window or for a value the picker cannot show.
    BOOL SetTime(const CTime& value);
    // A display pattern in Qt's form ("MM/dd/yyyy"); empty restores the short date.
    BOOL SetFormat(const std::string& qtPattern);
};
