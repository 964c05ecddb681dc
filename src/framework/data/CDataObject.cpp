/*
 * Carries a value between typed text and a typed cell store, with optional unit, format and
 * validation info along the way. Going in, Validate checks the text against the limits, then
 * SetText parses it and converts it from display to storage units; GetText makes the way back.
 * Validate and SetText share ParseTypedNumber, so they agree on what counts as a number. Cells and
 * limits stay in storage units. A store has to be there first: without one, writes are dropped and
 * values read as empty.
 */
#include "framework/data/CDataObject.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfoDateTime.h"
#include "framework/datainfo/CDataInfoDouble.h"
#include "framework/datainfo/CDataInfoFloat.h"
#include "framework/datainfo/CDataInfoInt.h"
#include "framework/datainfo/CDataInfoShort.h"
#include "framework/datainfo/CDataInfoStr.h"
#include "framework/datainfo/CDataInfoStrArray.h"
#include "framework/datainfo/CDataInfoStrPtrArray.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/units/CUnitInfo.h"
#include "framework/units/CUnits.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/units/CUnitsManager.h"
#include "framework/datainfo/CValidationInfo.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <string_view>

IMPLEMENT_DYNCREATE(CDataObject, CBaseObject)

CDataObject::CDataObject() = default;

CDataObject::CDataObject(const std::string& name, const std::string& caption) : CBaseObject(name, caption) {}

CDataObject::~CDataObject()
{
    // Comes first, while the store and the infos still exist, so the control manager is told about
    // an object that is still whole. The resets then follow the order the members' own destruction
    // would take.
    CControlManager::ForgetDataObject(this);
    m_pDataInfo.reset();
    m_pFormatInfo.reset();
    m_pUnitInfo.reset();
    m_pValidationInfo.reset();
}

void CDataObject::SetDataInfo(CDataInfoCommon* store)
{
    // Resetting a unique_ptr to the pointer it already holds would delete the store and keep its
    // dead address, so that case is skipped. Null is accepted and drops the current store.
    if (store != m_pDataInfo.get())
        m_pDataInfo.reset(store);
}

CDataInfoCommon* CDataObject::CreateDataInfo(int typeCode)
{
    // The type code counts only while there is no store: an object that began with kTypeDouble and
    // is asked for kTypeInt hands back its double store. A caller that binds a variable must
    // therefore keep to the first type.
    if (m_pDataInfo)
        return m_pDataInfo.get();
    switch (typeCode) {
    case CDataInfo::kTypeDouble: m_pDataInfo = std::make_unique<CDataInfoDouble>(); break;
    case CDataInfo::kTypeFloat: m_pDataInfo = std::make_unique<CDataInfoFloat>(); break;
    case CDataInfo::kTypeInt: m_pDataInfo = std::make_unique<CDataInfoInt>(); break;
    case CDataInfo::kTypeShort: m_pDataInfo = std::make_unique<CDataInfoShort>(); break;
    case CDataInfo::kTypeStr: m_pDataInfo = std::make_unique<CDataInfoStr>(); break;
    case CDataInfo::kTypeStrArray: m_pDataInfo = std::make_unique<CDataInfoStrArray>(); break;
    case CDataInfo::kTypeStrPtrArray: m_pDataInfo = std::make_unique<CDataInfoStrPtrArray>(); break;
    case CDataInfo::kTypeDateTime: m_pDataInfo = std::make_unique<CDataInfoDateTime>(); break;
    // An unknown code leaves the store null, which makes Bind return 0 before it touches the
    // validation info.
    default: break;
    }
    return m_pDataInfo.get();
}

int CDataObject::Bind(int typeCode, void* p, int rows, int cols)
{
    CDataInfoCommon* store = CreateDataInfo(typeCode);
    if (!store)
        return 0;
    const int bound = store->Bind(p, rows, cols);
    // The range test relies on the codes for double, float, int and short being 1 to 4 without a
    // gap; kTypeStr, 5, gives false. This runs on every successful store lookup, so a different
    // SetNumericOnly choice has to be made after Bind.
    EnsureValidationInfo()->SetNumericOnly(typeCode >= CDataInfo::kTypeDouble && typeCode <= CDataInfo::kTypeShort);
    return bound;
}

// The cell passes from store to store without a look at either object's unit info, so both objects
// need the same storage unit for the number to keep its meaning.
void CDataObject::CopyCellFrom(int i, int j, const CDataObject* other, int otherI, int otherJ)
{
    if (m_pDataInfo && other && other->m_pDataInfo)
        m_pDataInfo->CopyCellFrom(i, j, other->m_pDataInfo.get(), otherI, otherJ);
}

bool CDataObject::IsNumericStore() const
{
    // 0 is no type code, so an object without a store counts as not numeric.
    const int code = m_pDataInfo ? m_pDataInfo->GetTypeCode() : 0;
    return code >= CDataInfo::kTypeDouble && code <= CDataInfo::kTypeShort;
}

bool CDataObject::IsFractionStore() const
{
    const int code = m_pDataInfo ? m_pDataInfo->GetTypeCode() : 0;
    return code == CDataInfo::kTypeDouble || code == CDataInfo::kTypeFloat;
}

bool CDataObject::ParseTypedNumber(const std::string& text, double& value) const
{
    const int code = m_pDataInfo ? m_pDataInfo->GetTypeCode() : 0;
    // Without units an int or short cell takes only whole numbers, so "2.5" is refused. With units
    // the display number may well have a fraction even though the cell has none, so it is read as
    // a double and converted afterwards.
    if (!m_pUnitInfo && (code == CDataInfo::kTypeInt || code == CDataInfo::kTypeShort)) {
        int32_t n = 0;
        if (!text::ParseInt(text, n))
            return false;
        value = n;
        return true;
    }
    return text::ParseDouble(text, value);
}

void CDataObject::SetText(const std::string& text, int i, int j)
{
    if (!m_pDataInfo)
        return;
    const std::string t = text::Trim(text);
    if (t.empty()) {
        m_pDataInfo->SetMissing(i, j);
        return;
    }
    // A typed number is taken only when the whole text is one: a prefix or 0 read from
    // anything else would be stored as if the user had meant it.
    double value = 0.0;
    // This branch must return by itself: falling through to SetCellText would store the display
    // number without converting it to the storage unit.
    if (m_pUnitInfo) {
        if (ParseTypedNumber(t, value))
            m_pDataInfo->SetDouble(DisplayToStorage(value), i, j);
        return;
    }
    if (IsNumericStore() && !ParseTypedNumber(t, value))
        return;
    // For a numeric store the parsed value only proved that the text is a number; the store
    // converts the trimmed text itself. Text stores arrive here without that check.
    m_pDataInfo->SetCellText(t, i, j);
}

std::string CDataObject::GetText(int i, int flags, int j) const
{
    std::string result;
    // HasValue keeps the missing mark, which is an ordinary number to the converter, from being
    // converted and shown as if it were a value.
    if ((flags & kTextValue) && m_pDataInfo && m_pDataInfo->HasValue(i, j)) {
        if (m_pUnitInfo) {
            double value = 0.0;
            m_pDataInfo->GetDouble(value, i, j);
            result = FormatNumber(StorageToDisplay(value));
        } else if (m_pFormatInfo && IsFractionStore()) {
            // A number without units still shows in the format its owner gave it (a gravity
            // in "%.4f"); whole-number cells keep their own text, which typing must match.
            double value = 0.0;
            m_pDataInfo->GetDouble(value, i, j);
            result = m_pFormatInfo->Format(value);
        } else {
            m_pDataInfo->GetCellText(result, i, j);
        }
    }
    if (flags & kTextUnit) {
        // The blank depends on the flags alone. With both flags, a missing value still gives a
        // blank and the unit, and 12 without unit info gives "12 " with the blank at its end.
        if (flags & kTextValue)
            result += ' ';
        if (m_pUnitInfo)
            result += m_pUnitInfo->GetDisplayUnitName();
    }
    return result;
}

// CDataInfoCommon refuses a positive count while the store is not growable, and its Bind leaves it
// that way, so callers should look at the result.
int CDataObject::InsertCells(int at, int count, int flag)
{
    return m_pDataInfo && m_pDataInfo->InsertCells(at, count, flag) ? 1 : 0;
}

int CDataObject::DeleteCells(int at, int count, int flag)
{
    return m_pDataInfo && m_pDataInfo->DeleteCells(at, count, flag) ? 1 : 0;
}

int CDataObject::GetCount(int which) const { return m_pDataInfo ? m_pDataInfo->GetCount(which) : 0; }

void CDataObject::SwapCells(int i1, int i2, int j1, int j2)
{
    if (m_pDataInfo)
        m_pDataInfo->SwapCells(i1, i2, j1, j2);
}

int CDataObject::CompareWith(int ascending, int i, int j, const CDataObject* other, int otherI, int otherJ) const
{
    // Without a store on either side the cells count as equal, so a sort leaves their order to
    // chance or to its own stability.
    if (!m_pDataInfo || !other || !other->m_pDataInfo)
        return 0;
    const int r = m_pDataInfo->CompareWithCell(i, j, other->m_pDataInfo.get(), otherI, otherJ);
    return ascending ? r : -r;
}

int CDataObject::CompareCells(int ascending, int i1, int i2, int j1, int j2) const
{
    if (!m_pDataInfo)
        return 0;
    const bool has1 = m_pDataInfo->HasValue(i1, j1);
    const bool has2 = m_pDataInfo->HasValue(i2, j2);
    // These two returns bypass the sign flip at the end. Sent through it, a cell without a value
    // would move to the front of a descending sort. When both cells lack a value, the store's own
    // comparison decides.
    if (!has1 && has2)
        return 1;
    if (has1 && !has2)
        return -1;
    const int r = m_pDataInfo->CompareCells(i1, i2, j1, j2);
    return ascending ? r : -r;
}

// Copies cells in storage units together with the store's settings. The unit, format and
// validation info of this object stay as they are, so both objects should use the same storage
// unit.
void CDataObject::CopyValuesFrom(const CDataObject* other)
{
    // CopyFrom releases outside storage first and rebinds to own cells (an own, emptied
    // string or array for the text stores), so the bound variable is left alone from now on.
    if (m_pDataInfo && other && other->m_pDataInfo && other != this)
        m_pDataInfo->CopyFrom(*other->m_pDataInfo);
}

void CDataObject::SetFormatInfo(CFormatInfo* format)
{
    if (format != m_pFormatInfo.get())
        m_pFormatInfo.reset(format);
}

std::string CDataObject::FormatNumber(double x) const
{
    std::string format;
    // The unit's own format wins because a sensible number of decimals depends on the unit shown;
    // the object's format info knows nothing of the current unit.
    if (m_pUnitInfo && m_pUnitInfo->GetFormat(format) == 1) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        // The format is known only at run time, so the compiler cannot check it: it has to consume
        // exactly one double, as "%.2f" does.
        return text::Format(format.c_str(), x);
#pragma GCC diagnostic pop
    }
    if (m_pFormatInfo)
        return m_pFormatInfo->Format(x);
    // %g keeps six significant digits, so 1234567 appears as 1.23457e+06.
    return text::Format("%g", x);
}

void CDataObject::SetValidationInfo(CValidationInfo* validation)
{
    if (validation != m_pValidationInfo.get())
        m_pValidationInfo.reset(validation);
}

// The limit setters come through here, so they can be called in any order and before Bind.
// Validate reads the pointer directly instead, because no validation info means that any text
// passes.
CValidationInfo* CDataObject::EnsureValidationInfo()
{
    if (!m_pValidationInfo)
        m_pValidationInfo = std::make_unique<CValidationInfo>();
    return m_pValidationInfo.get();
}

void CDataObject::SetRange(double minimum, double maximum, int flags) { EnsureValidationInfo()->SetRange(minimum, maximum, flags); }
void CDataObject::SetMaximum(double value, int flags) { EnsureValidationInfo()->SetMaximum(value, flags); }
void CDataObject::SetMinimum(double value, int flags) { EnsureValidationInfo()->SetMinimum(value, flags); }
void CDataObject::SetNumericOnly(int flag) { EnsureValidationInfo()->SetNumericOnly(flag); }

int CDataObject::Validate(std::string& text, int showBox, int beep, std::string* message)
{
    // Trimming the caller's string means that the text checked here is also the text the caller
    // goes on to store.
    text = text::Trim(text);
    if (message)
        message->clear();
    const std::string caption = GetCaption();

    double value = 0.0;
    bool parsed = false;
    if (m_pValidationInfo && m_pValidationInfo->IsNumericOnly()) {
        // The characters alone let "1e-" or "--5" through; the whole text must be a number.
        // Blank text stays acceptable: storing it makes the cell missing.
        parsed = !text.empty() && ParseTypedNumber(text, value);
        if (!IsNumericText(text) || (!text.empty() && !parsed)) {
            const std::string msg = "The value for '" + caption + "' can contain only numeric characters.";
            if (beep)
                MessageBeep(MB_ICONEXCLAMATION);
            if (showBox) {
                AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
                if (message)
                    *message = msg;
            }
            return 0;
        }
    }
    // Blank text leaves before the limits are looked at; otherwise clearing a cell could be
    // refused as too small.
    if (text.empty() || !m_pValidationInfo)
        return 1;
    const double v = parsed ? value : text::LeadingDouble(text);

    std::string msg = "The value for '" + caption + "' should be ";
    const CUnits* storage = GetStorageUnit();
    const CUnits* display = m_pUnitInfo ? m_pUnitInfo->GetDisplayUnit() : nullptr;
    // A larger API gravity is a smaller specific gravity: the stored minimum is then the
    // upper limit on show.
    const bool swap = storage && display && storage->GetReverseOrder() && !display->GetReverseOrder();
    double minimum = 0.0;
    double maximum = 0.0;
    const int minFlags = m_pValidationInfo->GetMinimum(minimum);
    const int maxFlags = m_pValidationInfo->GetMaximum(maximum);
    // The flags change places together with the values, so each limit keeps its own severity and
    // exclusiveness. Take a stored specific gravity of 0.8 to 1.0 shown as API gravity: 0.8 is
    // about 45.4 and 1.0 is 10. With swap set, 1.0 becomes the lower limit, 10, and 0.8 the upper
    // one.
    const int lowFlags = swap ? maxFlags : minFlags;
    const int highFlags = swap ? minFlags : maxFlags;
    const double low = swap ? maximum : minimum;
    const double high = swap ? minimum : maximum;
    // The number as the object formats it, one blank, then the display unit's name: without
    // unit info the blank stays ("0  and less than ...", "20000 .").
    const auto limitText = [&](double limit) {
        return FormatNumber(limit) + " " + (m_pUnitInfo ? m_pUnitInfo->GetDisplayUnitName() : std::string());
    };

    bool error = false;
    bool warning = false;
    // Only a limit with kLimitError blocks the value; a violated limit without that bit is a
    // warning. Error wins in the box title and in the result.
    auto violated = [&](int flags) { (flags & CValidationInfo::kLimitError) ? error = true : warning = true; };
    // Flags of 0 mean that this limit is not set. The text is built even when the limit holds, so
    // a violation of one limit still names both.
    if (lowFlags) {
        // The limit is converted to display units, not the typed number to storage units, so the
        // comparison and the message use the same figures.
        const double limit = StorageToDisplay(low);
        const bool exclusive = lowFlags & CValidationInfo::kLimitExclusive;
        msg += "greater than ";
        if (!exclusive)
            msg += "or equal to ";
        // With an exclusive limit of 0 a typed 0 is a violation; with an inclusive one it passes.
        if (exclusive ? v <= limit : v < limit)
            violated(lowFlags);
        msg += limitText(limit);
    }
    if (highFlags) {
        const double limit = StorageToDisplay(high);
        const bool exclusive = highFlags & CValidationInfo::kLimitExclusive;
        if (lowFlags)
            msg += " and ";
        msg += "less than ";
        if (!exclusive)
            msg += "or equal to ";
        if (exclusive ? v >= limit : v > limit)
            violated(highFlags);
        msg += limitText(limit);
    }
    msg += ".";

    // The message is filled in only together with the box: a caller that passes showBox 0 learns
    // the outcome from the return value alone.
    if (showBox && (error || warning)) {
        if (beep)
            MessageBeep(MB_ICONEXCLAMATION);
        // There is no owner window, so MB_TASKMODAL is what disables the thread's other top-level
        // windows until the box is closed.
        ShowMessageBox(nullptr, msg, std::string("Validation ") + (error ? "Error" : "Warning"),
                       MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
        if (message)
            *message = msg;
    }
    return error ? 0 : 1;
}

// Cells are not converted when the unit info changes; the same stored numbers are simply read in
// the new storage unit.
void CDataObject::SetUnitInfo(CUnitInfo* units)
{
    if (units != m_pUnitInfo.get())
        m_pUnitInfo.reset(units);
}

void CDataObject::SetUnit(const std::string& unitKey, const std::string& categoryName)
{
    if (!m_pUnitInfo)
        m_pUnitInfo = std::make_unique<CUnitInfo>();
    CUnitsManager* catalogue = CUnitsManager::GetUnitsManager();
    CUnitsCategory* category = nullptr;
    CUnits* unit = nullptr;
    if (catalogue) {
        category = catalogue->FindCategory(categoryName);
        // The key becomes the current unit only for a category created here. An existing category
        // keeps the unit it already shows, so later objects do not undo a choice made for it.
        if (!category)
            category = catalogue->SetCategoryUnit(categoryName, unitKey);
        unit = catalogue->FindUnit(unitKey);
    }
    // Runs even without a catalogue, with both pointers null. CUnitsManager::CreateUnitsManager
    // should therefore come before the first call.
    m_pUnitInfo->Set(unit, category);
}

double CDataObject::StorageToDisplay(double x) const
{
    const CUnits* storage = m_pUnitInfo ? m_pUnitInfo->GetStorageUnit() : nullptr;
    const CUnits* display = m_pUnitInfo ? m_pUnitInfo->GetDisplayUnit() : nullptr;
    // With either unit unknown the number passes unchanged. DisplayToStorage has the same rule, so
    // reading and writing stay symmetrical.
    return storage && display ? CUnitsManager::Convert(x, storage, display) : x;
}

double CDataObject::DisplayToStorage(double x) const
{
    const CUnits* storage = m_pUnitInfo ? m_pUnitInfo->GetStorageUnit() : nullptr;
    const CUnits* display = m_pUnitInfo ? m_pUnitInfo->GetDisplayUnit() : nullptr;
    return storage && display ? CUnitsManager::Convert(x, display, storage) : x;
}

CUnits* CDataObject::GetStorageUnit() const { return m_pUnitInfo ? m_pUnitInfo->GetStorageUnit() : nullptr; }
CUnitsCategory* CDataObject::GetCategory() const { return m_pUnitInfo ? m_pUnitInfo->GetCategory() : nullptr; }

int CDataObject::IsNumericText(const std::string& text) const
{
    // "1.5e3" gives 1, while "1,5" gives 0 because of the comma. "--5" gives 1 as well, which is
    // why Validate also parses the text.
    return text.find_first_not_of("01234567890-+.eE") == std::string::npos ? 1 : 0;
}

// The user data is kept as a bare pointer, so it must outlive the registration; passing a null
// callback ends it.
void CDataObject::SetUnitChangedCallback(UnitChangedCallback callback, void* userData)
{
    m_pfnUnitChanged = callback;
    m_pUnitChangedData = userData;
}

// SetUnit and SetUnitInfo do not call this, so whoever changes the unit has to fire it.
void CDataObject::FireUnitChanged()
{
    if (m_pfnUnitChanged)
        m_pfnUnitChanged(m_pUnitChangedData, 0);
}
