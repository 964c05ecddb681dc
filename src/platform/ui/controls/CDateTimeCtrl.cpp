#include "platform/ui/controls/CDateTimeCtrl.h"

#include <QDateTimeEdit>
#include <QSignalBlocker>

namespace {
constexpr const char* kShortDate = "MM/dd/yyyy";
} // namespace

QDateTimeEdit* CDateTimeCtrl::Picker() const
{
    return qobject_cast<QDateTimeEdit*>(GetWidget());
}

DWORD CDateTimeCtrl::GetTime(CTime& out) const
{
    const QDateTimeEdit* p = Picker();
    if (!p)
        return GDT_ERROR;
    out = CTime(p->dateTime().toSecsSinceEpoch());
    return GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const CTime& value)
{
    QDateTimeEdit* p = Picker();
    if (!p)
        return FALSE;
    const QDateTime when = QDateTime::fromSecsSinceEpoch(value.GetTime());
    if (!when.isValid() || when < p->minimumDateTime() || when > p->maximumDateTime())
        return FALSE;
    const QSignalBlocker block(p);
    p->setDateTime(when);
    return TRUE;
}

BOOL CDateTimeCtrl::SetFormat(const std::string& qtPattern)
{
    QDateTimeEdit* p = Picker();
    if (!p)
        return FALSE;
    // The value stays what it was: a format without a time would otherwise drop the time of day.
    const QDateTime keep = p->dateTime();
    const QSignalBlocker block(p);
    p->setDisplayFormat(QString::fromStdString(qtPattern.empty() ? std::string(kShortDate) : qtPattern));
    p->setDateTime(keep);
    return TRUE;
}
