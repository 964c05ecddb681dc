/*
 * Shows a test's acquisition details in read-only fields and builds the same details as text for
 * the clipboard. OnInitDialog fills the common fields and BuildInfoText writes the common lines;
 * each then calls its own virtual hook, FillDetails or AppendDetails, so a derived dialog has to
 * extend both to keep screen and copy alike. The static formatters serve both paths and give a
 * single space where there is no value.
 */
#include "selection/dialogs/CAcqInfoDlg.h"

#include "framework/datainfo/CDataInfo.h"
#include "model/test/CDataSet.h"
#include "model/MissingValue.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/desktop/Clipboard.h"

#include <cmath>

namespace {

std::string VersionOf(const CTest& test)
{
    const CDataSet* ds = test.GetDataSet();
    const std::string text = ds ? ds->GetCreatorBuildText() : std::string();
    return text.empty() ? " " : text;
}

} // namespace

CAcqInfoDlg::CAcqInfoDlg(CWnd* parent)
    : CAcqInfoDlg(MakeTemplate(IDD, "Acquistion Info", IDC_VERSION, {}), parent, IDC_VERSION)
{
}

CAcqInfoDlg::CAcqInfoDlg(DialogTemplate dialogTemplate, CWnd* parent, int versionId)
    : CDialog(std::move(dialogTemplate), parent), m_nVersionId(versionId)
{
}

// Lays the rows out from the top and sizes the dialog to fit. One column gives a width of 14 + 227
// = 241, two give 468. With no rows, y reaches 41 after the two common fields, the buttons go at
// 45 and the height is 66.
DialogTemplate CAcqInfoDlg::MakeTemplate(int id, const char* caption, int versionId, const std::vector<Row>& left,
                                         const std::vector<Row>& right, int extraHeight)
{
    using K = DialogItemKind;
    constexpr int kRow = 15;
    constexpr int kLabel = 90;
    constexpr int kField = 125;
    constexpr int kColumn = kLabel + kField + 12;
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    const bool twoColumns = !right.empty();
    t.cx = 14 + kColumn * (twoColumns ? 2 : 1);
    int y = 7;
    // Labels take consecutive ids from 4000, so field ids passed in must stay clear of that range.
    int label = 4000;
    auto field = [&](const char* text, int fieldId, int x, int at) {
        t.items.push_back({label++, K::Static, text, 0, x, at + 2, kLabel, 10});
        t.items.push_back({fieldId, K::Edit, "", ES_READONLY, x + kLabel, at, kField, 12});
    };
    field("Tarnivo Model", IDC_MODEL, 7, y);
    y += kRow;
    field("Created With Version", versionId, 7, y);
    y += kRow + 4;
    const int top = y;
    for (const Row& row : left) {
        field(row.label, row.id, 7, y);
        y += kRow;
    }
    int rightY = top;
    for (const Row& row : right) {
        field(row.label, row.id, 7 + kColumn, rightY);
        rightY += kRow;
    }
    // The buttons go below the longer column; extraHeight keeps free space above them.
    y = std::max(y, rightY) + extraHeight + 4;
    t.items.push_back({IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, t.cx - 117, y, 50, 14});
    t.items.push_back({IDCANCEL, K::PushButton, "Copy Info", 0, t.cx - 62, y, 55, 14});
    t.cy = y + 21;
    return t;
}

// The match is exact and case-sensitive; a null sensor or an empty serial number also counts as no
// data.
bool CAcqInfoDlg::HasTransducerData(const CSensor* sensor)
{
    return sensor && !sensor->GetSerialNumber().empty() && sensor->GetSerialNumber() != "Well Gun";
}

std::string CAcqInfoDlg::Rating(const CSensor* sensor)
{
    if (!sensor || sensor->GetSeries() == CDataInfo::kMissingInt)
        return " ";
    return text::Format("%d", static_cast<int>(sensor->GetSeries()));
}

std::string CAcqInfoDlg::Number(double value, bool copied)
{
    // A value the sensor does not hold (a coefficient it lacks) shows as no value.
    if (value == kMissingValue || !std::isfinite(value))
        return " ";
    // The field form pads to six characters and the copied form does not: 3.5 becomes "  3.50" on
    // screen and "3.50" in the text.
    return text::Format(copied ? "%.2f" : "%6.2f", value);
}

std::string CAcqInfoDlg::Coefficient(const CSensor* sensor, int index, bool copied)
{
    return sensor ? Number(sensor->GetCoefficient(index), copied) : " ";
}

std::string CAcqInfoDlg::CalibrationDate(const CSensor* sensor)
{
    return sensor ? sensor->FormatCalibrationDate("%c") : " ";
}

std::string CAcqInfoDlg::ZeroDate(const CSensor* sensor)
{
    return sensor ? sensor->FormatZeroDate("%c") : " ";
}

void CAcqInfoDlg::Line(std::string& text, const char* label, const std::string& value)
{
    text += label;
    text += value;
    text += '\n';
}

void CAcqInfoDlg::CoefficientLines(std::string& text, const CSensor* sensor)
{
    // Labels count from 1 and the sensor's coefficients from 0, so C1 shows coefficient 0. A null
    // sensor still yields all six lines, each with a blank value.
    for (int i = 0; i < 6; ++i)
        Line(text, text::Format("Coefficient C%d:  ", i + 1).c_str(), Coefficient(sensor, i, true));
}

BOOL CAcqInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without a test the fields stay empty and FillDetails is not called, so overrides may rely on
    // GetTest being non-null.
    if (m_pTest) {
        SetDlgItemText(IDC_MODEL, m_pTest->GetInstrument());
        SetDlgItemText(m_nVersionId, VersionOf(*m_pTest));
        FillDetails();
    }
    return TRUE;
}

std::string CAcqInfoDlg::BuildInfoText() const
{
    std::string text;
    if (!m_pTest)
        return text;
    Line(text, "Tarnivo Model:  ", m_pTest->GetInstrument());
    Line(text, "Created With Version:  ", VersionOf(*m_pTest));
    AppendDetails(text);
    return text;
}

// The base class's OnCancel is deliberately not called, since it would end the dialog. Without a
// test, the text handed to the clipboard is empty.
void CAcqInfoDlg::OnCancel()
{
    // "Copy Info": a clipboard that cannot be opened stays as it was.
    (void)Clipboard::SetText(BuildInfoText());
}
