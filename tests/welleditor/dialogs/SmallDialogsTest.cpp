// The date, producing-interval, tubing-gradient and average-joint dialogs on the session's
// well record.
#include "welleditor/dialogs/CCalcAvgJointDlg.h"
#include "welleditor/dialogs/CEditDateTimeDlg.h"
#include "welleditor/dialogs/CProdIntervalDlg.h"
#include "welleditor/dialogs/CTubingFldGradientMethodDlg.h"

#include "../DialogDriver.h"
#include "../WellFileFixture.h"

#include "framework/datainfo/CDataInfo.h"

#include <QDate>
#include <QLocale>

#include <clocale>
#include <cstdlib>

namespace {

using namespace dialogdriver;
// Drives four small modal dialogs against the fixture's well record, typing and pressing as an
// operator would. Each handler is handed over before the modal call, because that call returns
// only once the dialog has closed; the handler runs inside it. The checks within a handler look at
// the open dialog and at values stored early, and the checks after it look at the record. kMissing
// stands for a number the record does not hold.
constexpr double kMissing = CDataInfo::kMissingDouble;

// Text without a leading number reads as 0, so an empty field looks like 0 here; where that
// matters, the tests check Text itself.
double Number(CDialog& d, int id) { return std::strtod(Text(d, id).c_str(), nullptr); }

class SmallDialogsTest : public WellFileFixture {};

TEST_F(SmallDialogsTest, DatesAreReadMonthFirstWhateverTheLocale)
{
    // Holds the current default locale. The default is shared by the whole process, so without the
    // restore below later tests would run in German.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // day first
    struct Case {
        const char* typed;
        const char* stored;  // empty: refused
    };
    // With day-first reading 23/8/2000 would be 23 August; it must be refused, since there is no
    // month 23. February 29 passes in 2024 and fails in 2023. A time is dropped from the stored
    // date but still checked, so 25:00 spoils a good date.
    const Case cases[] = {
        {"Aug 23 2000", "08/23/2000"},       {"8/23/2000", "08/23/2000"},
        {"August 23, 2000", "08/23/2000"},   {"23 Aug 2000", "08/23/2000"},
        {"08-23-00", "08/23/2000"},          {"2/29/2024 10:15 PM", "02/29/2024"},
        {"1/2/1999 13:05:59", "01/02/1999"}, {"23/8/2000", ""},
        {"2/29/2023", ""},                   {"abc", ""},
        {"", ""},                            {"Au 23 2000", ""},
        {"8/23/2000 25:00", ""},
    };
    for (const Case& c : cases) {
        CEditDateTimeDlg::Date date;
        const bool ok = CEditDateTimeDlg::ParseDate(c.typed, date);
        // A refused text becomes an empty string, so one comparison covers both outcomes.
        EXPECT_EQ(ok ? CEditDateTimeDlg::FormatDate(date) : std::string(), c.stored) << c.typed;
    }
    QLocale::setDefault(before);
}

TEST_F(SmallDialogsTest, DateDialog)
{
    script.QueueDialog([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Verify Date-Time for: Plunger");
        const QDate today = QDate::currentDate();
        EXPECT_EQ(Text(d, CEditDateTimeDlg::IDC_DATE), today.toString("MM/dd/yyyy").toStdString());
        SavePicture(d, "welleditor", "CEditDateTimeDlg");
        d.SetDlgItemText(CEditDateTimeDlg::IDC_DATE, "abc");
        Press(d, IDOK);
        EXPECT_EQ(LastBox(script), "Please, reenter date\r\n\r\n [ abc ] Is Not the correct format for Date.");
        EXPECT_EQ(Text(d, CEditDateTimeDlg::IDC_DATE), "abc");  // still open with the text
        // A refused OK leaves the dialog open, so the same handler goes on to correct the date and
        // close it.
        d.SetDlgItemText(CEditDateTimeDlg::IDC_DATE, "Aug 23 2000");
        Press(d, IDOK);
    });
    CEditDateTimeDlg dlg;
    // Set before DoModal, because the title checked in the handler is built from it.
    dlg.m_strLabel = "Plunger";
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strDate, "08/23/2000");
}

TEST_F(SmallDialogsTest, ProducingInterval)
{
    Run<CProdIntervalDlg>([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Producing Interval");
        Type(d, CProdIntervalDlg::IDC_TOP, "5000");
        Type(d, CProdIntervalDlg::IDC_BOTTOM, "60000");  // beyond 55000: refused
        EXPECT_EQ(script.BoxTexts().size(), 1u);
        Type(d, CProdIntervalDlg::IDC_BOTTOM, "5200");
        // The top is in the record while the dialog is still open, before OK.
        EXPECT_EQ(Well()->m_pdoProducingIntervalTop, 5000);
        SavePicture(d, "welleditor", "CProdIntervalDlg");
        Press(d, IDOK);
    });
    CWellData* saved = Reload();
    EXPECT_EQ(saved->m_pdoProducingIntervalTop, 5000);
    EXPECT_EQ(saved->m_pdoProducingIntervalBottom, 5200);
}

TEST_F(SmallDialogsTest, TubingGradientMethod)
{
    using D = CTubingFldGradientMethodDlg;
    Well()->SetTubingGradientMethod("Calc");
    Run<D>([&](CDialog& d) {
        EXPECT_NEAR(Number(d, D::IDC_CALC_VALUE), 0.455, 1e-9);  // neither rate above 0.01
        EXPECT_FALSE(Enabled(d, D::IDC_ENTERED_VALUE));
        // Cleared so that the flag checked below can only come from the click.
        session->ClearReanalyze();
        Click(d, D::IDC_ENTERED);
        EXPECT_EQ(Well()->GetTubingGradientMethod(), "User Entered");
        EXPECT_NE(session->GetReanalyze(), 0);
        EXPECT_TRUE(Enabled(d, D::IDC_ENTERED_VALUE));
        Type(d, D::IDC_ENTERED_VALUE, "1.5");  // above 1 psi/ft: refused
        EXPECT_EQ(Well()->m_pdoUserTbgGrdntMthd, kMissing);
        Type(d, D::IDC_ENTERED_VALUE, "0.4");
        SavePicture(d, "welleditor", "CTubingFldGradientMethodDlg");
        Press(d, IDOK);
    });
    CWellData* saved = Reload();
    EXPECT_EQ(saved->GetTubingGradientMethod(), "User Entered");
    EXPECT_DOUBLE_EQ(saved->m_pdoUserTbgGrdntMthd, 0.4);
}

TEST_F(SmallDialogsTest, AverageJointLength)
{
    using D = CCalcAvgJointDlg;
    EXPECT_EQ(Run<D>([&](CDialog& d) {
                  EXPECT_TRUE(Text(d, D::IDC_TUBING_LENGTH).empty());  // no joints yet
                  EXPECT_NEAR(Number(d, D::IDC_AVERAGE), 31.7, 1e-9);
                  auto* length = dynamic_cast<CExEdit*>(d.GetDlgItem(D::IDC_TUBING_LENGTH));
                  // The text goes straight into the inner edit and is committed by hand, to follow
                  // the Tab path.
                  length->Edit()->setText("6340");
                  EXPECT_EQ(length->Commit(1, 1), 1);  // Tab
                  TypeAndEnter(d, D::IDC_JOINTS, "-1");  // refused, and the dialog stays
                  EXPECT_EQ(script.BoxTexts().size(), 1u);
                  EXPECT_EQ(static_cast<D&>(d).GetJoints(), kMissing);
                  // Zero joints would mean dividing 6340 by zero, so the average must stay at
                  // 31.7.
                  Type(d, D::IDC_JOINTS, "0");  // keeps the average
                  EXPECT_EQ(static_cast<D&>(d).GetJoints(), 0);
                  EXPECT_NEAR(static_cast<D&>(d).GetAverage(), 31.7, 1e-9);
                  SavePicture(d, "welleditor", "CCalcAvgJointDlg");
                  // 6340 / 200 = 31.7, the same average as before, now derived from the count.
                  TypeAndEnter(d, D::IDC_JOINTS, "200");  // Enter commits, recalculates and closes
              }),
              IDOK);
    EXPECT_NEAR(Well()->m_pdoAvgJointLength, 31.7, 1e-9);
    EXPECT_EQ(Well()->m_dAvgJointValue, 200);

    Well()->m_pdoAvgJointLength = 30;
    Run<D>([&](CDialog& d) {
        // The 200 joints stored above times the new average of 30 give the 6000 shown on opening.
        EXPECT_NEAR(Number(d, D::IDC_TUBING_LENGTH), 6000, 1e-9);
        // Stored, this would make the average 6600 / 200 = 33; the checks after Cancel expect 30.
        Type(d, D::IDC_TUBING_LENGTH, "6600");
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(Well()->m_pdoAvgJointLength, 30);  // Cancel stores nothing
    EXPECT_EQ(Well()->m_dAvgJointValue, 200);
}

TEST_F(SmallDialogsTest, EnterAfterTheTubingLengthAloneCloses)
{
    using D = CCalcAvgJointDlg;
    EXPECT_EQ(Run<D>([&](CDialog& d) { TypeAndEnter(d, D::IDC_TUBING_LENGTH, "6340"); }), IDOK);
    EXPECT_NEAR(Well()->GetAvgJointLength(), 31.7, 1e-9);
    // The length alone does not yield a count: 6340 / 31.7 would be 200, but the record keeps no
    // joints.
    EXPECT_EQ(Well()->m_dAvgJointValue, kMissing);
}

}  // namespace
