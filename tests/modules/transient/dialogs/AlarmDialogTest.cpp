// The alarm dialogs of liquid-level tracking: the settings' validation and what they store,
// the stored choices shown again, the test window logged nowhere, the alarm window's log
// entry stamped at the raise, the log in a fixed-pitch font; their pictures.
#include "modules/transient/dialogs/AlarmZonesPicture.h"
#include "modules/transient/dialogs/CLLTAcqAlarmDlg.h"
#include "modules/transient/dialogs/CLLTAlarmLogDlg.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/dialogs/CLLTSysAlarmDlg.h"

#include "framework/data/DataFramework.h"
#include "model/test/CXData.h"
#include "platform/sys/CProgramClock.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/controls/CPictureStatic.h"
#include "platform/ui/dialogs/UiScript.h"
#include "platform/ui/lists/CComboBox.h"
#include "support/PictureCheck.h"
#include "support/TestOutput.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Where the text starting at the first occurrence of `what` begins, in the field's pixels.
int LeftOf(QPlainTextEdit* edit, const QString& what)
{
    // The position is that of the first match, so callers pass text whose first occurrence is the
    // one they mean. The text must occur: a miss gives -1, which is no cursor position.
    QTextCursor cursor(edit->document());
    cursor.setPosition(static_cast<int>(edit->toPlainText().indexOf(what)));
    return edit->cursorRect(cursor).left();
}

void SavePicture(QWidget* widget, const std::string& name)
{
    // The widget has to be shown and its pending events handled before the grab, so that layout
    // and painting reflect its final state.
    widget->show();
    QApplication::processEvents();
    const std::string dir = testsupport::SharedDir("transient");
    EXPECT_TRUE(widget->grab().toImage().save(QString::fromStdString(dir + "/" + name)));
}

// Each test gets a stepped clock, a fresh manager with a session test, and a script that answers
// the modal dialogs. The settings dialog writes to both the alarm and the test analysis, so the
// tests look at both.
struct AlarmDialogs : ::testing::Test {
    UiScript script;
    // Both pointers are borrowed: the manager is released through DeleteLLTMgr in TearDown, and
    // the alarm is obtained from the manager.
    CLLTMgr* mgr = nullptr;
    CAlarm* alarm = nullptr;

    void SetUp() override
    {
        // A clock that moves when told to lets the log's time stamp be compared as exact text.
        CProgramClock::SetStepped(COleDateTime(2026, 3, 1, 14, 5, 9));
        CreateSampleHeap();
        InitDataFramework();
        mgr = CLLTMgr::CreateLLTMgr();
        // The session test comes before any use of GetTestAnalysis, through which the tests read
        // the stored bounds and the log.
        mgr->CreateSessionTest();
        alarm = mgr->GetAlarm();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, so the manager goes while the data framework
        // and the sample heap still exist.
        CLLTMgr::DeleteLLTMgr();
        ShutdownDataFramework();
        DestroySampleHeap();
        // The clock's mode is set through static calls and would otherwise carry over into later
        // tests of the same program.
        CProgramClock::SetRunning();
    }
    // Opens the settings with the choices made inside, then OK; the result.
    int Settings(const std::function<void(CDialog&)>& inside)
    {
        // DoModal does not return until the dialog ends, so what happens inside must be queued
        // first. The callback holds its own copy of the function.
        script.QueueDialog([inside](CDialog& d) {
            inside(d);
            // Sent as a click on the button, so the dialog's own OK handling runs with its
            // validation; ending the dialog directly would bypass it.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // A refused OK leaves the dialog open. Ending it here lets DoModal return, and makes
            // IDCANCEL the sign of a refusal for the caller.
            if (!d.HasEnded())
                d.EndDialog(IDCANCEL);
        });
        CLLTAcqAlarmDlg dlg;
        return static_cast<int>(dlg.DoModal());
    }
    static void Choose(CDialog& d, int id, const std::string& text)
    {
        // The cast gives null both for a missing control and for one of another type. A failed
        // ASSERT leaves this helper, not the test that called it.
        auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
        ASSERT_NE(combo, nullptr);
        ASSERT_GE(combo->SelectString(-1, text), 0) << text;
    }
    static std::string Chosen(CDialog& d, int id)
    {
        auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
        // ASSERT needs a function returning void, so a missing combo box yields an empty text
        // instead, which fails the caller's comparison with the expected choice.
        return combo ? combo->GetLBText(combo->GetCurSel()) : std::string();
    }
};

TEST_F(AlarmDialogs, TheSettingsValidateBeforeTheyStore)
{
    // The order of the rows matters. The first three are refused, the fourth stores Beep for range
    // 2, and the fifth reopens with that choice and sets it back to Ignore, leaving no range
    // enabled. Range 1 needs the shallow bound, range 3 the deep one, and range 2 lies between
    // them, so 3100 over 3000 is refused there.
    struct Case {
        const char* shallow;
        const char* deep;
        int actionId;
        const char* action;
        const char* message;  // null: stored
    } cases[] = {
        {"", "3000", CLLTAcqAlarmDlg::IDC_ACTION_1, "Beep", CLLTAcqAlarmDlg::kNoShallow},
        {"2000", "", CLLTAcqAlarmDlg::IDC_ACTION_3, "Visual", CLLTAcqAlarmDlg::kNoDeep},
        {"3100", "3000", CLLTAcqAlarmDlg::IDC_ACTION_2, "Beep", CLLTAcqAlarmDlg::kBoundsReversed},
        {"3000", "3000", CLLTAcqAlarmDlg::IDC_ACTION_2, "Beep", nullptr},  // equal bounds are fine
        {"3100", "", CLLTAcqAlarmDlg::IDC_ACTION_2, "Ignore", nullptr},    // nothing enabled: nothing checked
    };
    for (const Case& c : cases) {
        // The script gathers boxes over all rows, so each row is judged by what it adds to the
        // count.
        const size_t before = script.Boxes().size();
        const int result = Settings([&](CDialog& d) {
            d.SetDlgItemText(CLLTAcqAlarmDlg::IDC_SHALLOW, c.shallow);
            d.SetDlgItemText(CLLTAcqAlarmDlg::IDC_DEEP, c.deep);
            Choose(d, c.actionId, c.action);
        });
        if (c.message) {
            EXPECT_EQ(result, IDCANCEL) << c.message;
            ASSERT_EQ(script.Boxes().size(), before + 1);
            EXPECT_EQ(script.Boxes()[before].text, c.message);
        } else {
            EXPECT_EQ(result, IDOK) << c.shallow;
            EXPECT_EQ(script.Boxes().size(), before);
        }
    }
    // The last row stores its bounds although no range is enabled: 3100 is kept, and the emptied
    // deep field replaces the 3000 of the row before with the missing value.
    EXPECT_EQ(alarm->GetActionFlags(), 0);  // the last one: every range ignored
    EXPECT_EQ(alarm->GetLowBound(), 3100.0);
    EXPECT_EQ(alarm->GetHighBound(), kMissingValue);
    EXPECT_EQ(mgr->GetTestAnalysis()->m_dShallowBound, 3100.0);
}

TEST_F(AlarmDialogs, StoredChoicesComeBackOnReopening)
{
    ASSERT_EQ(Settings([](CDialog& d) {
                  d.SetDlgItemText(CLLTAcqAlarmDlg::IDC_SHALLOW, "2000");
                  d.SetDlgItemText(CLLTAcqAlarmDlg::IDC_DEEP, "3000");
                  Choose(d, CLLTAcqAlarmDlg::IDC_ACTION_3, "Beep and Visual");
                  Choose(d, CLLTAcqAlarmDlg::IDC_RELAY_3, "On");
                  Choose(d, CLLTAcqAlarmDlg::IDC_ACTION_1, "Visual");
              }),
              IDOK);
    // Row 3 sets the high flags and row 1 the low ones. Any action but Ignore brings the enabled
    // flag with it, and "Beep and Visual" sets two separate flags; row 2 was left alone and adds
    // none.
    EXPECT_EQ(alarm->GetActionFlags(), CAlarm::kHighEnabled | CAlarm::kHighBeep | CAlarm::kHighVisual |
                                           CAlarm::kHighRelay | CAlarm::kLowEnabled | CAlarm::kLowVisual);
    EXPECT_EQ(mgr->GetTestAnalysis()->m_dDeepBound, 3000.0);
    // A new dialog object is opened below, so what it shows can come only from the stored state
    // and not from the controls used before.
    script.QueueDialog([](CDialog& d) {
        EXPECT_EQ(Chosen(d, CLLTAcqAlarmDlg::IDC_ACTION_3), "Beep and Visual");
        EXPECT_EQ(Chosen(d, CLLTAcqAlarmDlg::IDC_RELAY_3), "On");
        EXPECT_EQ(Chosen(d, CLLTAcqAlarmDlg::IDC_ACTION_1), "Visual");
        EXPECT_EQ(Chosen(d, CLLTAcqAlarmDlg::IDC_RELAY_1), "Off");
        EXPECT_EQ(Chosen(d, CLLTAcqAlarmDlg::IDC_ACTION_2), "Ignore");
        EXPECT_EQ(d.GetDlgItemText(CLLTAcqAlarmDlg::IDC_SHALLOW), "2000");
        EXPECT_EQ(d.GetDlgItemText(CLLTAcqAlarmDlg::IDC_SHALLOW_UNIT), "ft");
        SavePicture(d.GetWidget(), "llt_acq_alarm_settings.png");
        d.EndDialog(IDCANCEL);
    });
    CLLTAcqAlarmDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(AlarmDialogs, TheTestWindowIsLoggedNowhereAndARaisedAlarmIsLoggedAtItsRaise)
{
    script.QueueDialog([](CDialog& d) {
        // The test window is modeless: it already exists when the click returns, while the
        // settings are still open.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CLLTAcqAlarmDlg::IDC_TEST_ALARM, BN_CLICKED), 0);
        auto& settings = static_cast<CLLTAcqAlarmDlg&>(d);
        ASSERT_NE(settings.GetTestWindow(), nullptr);
        EXPECT_EQ(settings.GetTestWindow()->GetDlgItemText(CLLTSysAlarmDlg::IDC_NAME), "Test Alarm");
        d.EndDialog(IDCANCEL);
    });
    {
        // The inner block destroys the settings before the log is read, so an entry written while
        // closing would be noticed too.
        CLLTAcqAlarmDlg dlg;
        dlg.DoModal();
    }
    EXPECT_EQ(mgr->GetTestAnalysis()->m_strAlarmLog, "");

    // The value set below lies 150.5 past the deep bound of 3000 and well clear of the shallow
    // one, and the high side alone is enabled.
    alarm->SetLowBound(2000.0);
    alarm->SetHighBound(3000.0);
    alarm->SetActionFlags(CAlarm::kHighVisual | CAlarm::kHighEnabled);
    alarm->SetValue(3150.5);
    auto window = std::make_unique<CLLTSysAlarmDlg>(alarm->GetName(), alarm->GetAlarmText(), CLLTSysAlarmDlg::kUserAlarm,
                                                    nullptr);
    window->Create(nullptr);
    EXPECT_EQ(window->GetDlgItemText(CLLTSysAlarmDlg::IDC_TEXT), alarm->GetAlarmText());
    SavePicture(window->GetWidget(), "llt_acq_alarm_window.png");
    CProgramClock::Advance(600);  // disposed of later: the stamp is still the raise
    // Destroying the window comes before the log is read, so the entry is complete by then.
    window.reset();
    // The log was empty before, so the whole text must equal this one entry: blank line, stamp, a
    // rule of 52 dashes, blank line, alarm text.
    EXPECT_EQ(mgr->GetTestAnalysis()->m_strAlarmLog,
              "\r\nMarch 01, 2026 - 14:05:09\r\n" + std::string(52, '-') + "\r\n\r\n" + alarm->GetAlarmText() + "\r\n");

    script.QueueDialog([](CDialog& d) {
        CWnd* log = d.GetDlgItem(CLLTAlarmLogDlg::IDC_LOG);
        ASSERT_NE(log, nullptr);
        // A QFont's family is the name asked for, not the font found for it, so this holds on a
        // machine without Courier New.
        EXPECT_EQ(log->GetWidget()->font().family(), "Courier New");
        // The window is gone by now, so the text shown here comes from the stored log.
        EXPECT_NE(d.GetDlgItemText(CLLTAlarmLogDlg::IDC_LOG).find("Liquid Depth is too Deep:"), std::string::npos);
        SavePicture(d.GetWidget(), "llt_acq_alarm_log.png");
        d.EndDialog(IDOK);
    });
    CLLTAlarmLogDlg log;
    EXPECT_EQ(log.DoModal(), IDOK);
}

// The condition's values stand in one column under their first line at the dialog's own font
// and at a larger one, with a name longer than a tab stop of the default layout (80 pixels).
TEST_F(AlarmDialogs, TheAlarmWindowsValuesLineUpAtAnyFontSize)
{
    // Two tabs lead to each value and one to the excess after it. The third name is far longer
    // than the others, so tab stops at a fixed distance would put its value in a column of its
    // own.
    const std::string text = "USER ALARM:\r\n\r\nALARM:\r\nLiquid Depth is too Deep:\r\n\t-Liquid Depth:\t\t3150.5"
                             "\r\n\t-Deep Limit:\t\t3000\t+150.5\r\n\t-Electronics Temperature Limit:\t\t85\t+2";
    // Zero stands for the dialog's own font, left as it is.
    for (int points : {0, 12}) {
        CLLTSysAlarmDlg window("Liquid Depth", text, CLLTSysAlarmDlg::kTest, nullptr);
        window.Create(nullptr);
        auto* edit = qobject_cast<QPlainTextEdit*>(window.GetDlgItem(CLLTSysAlarmDlg::IDC_TEXT)->GetWidget());
        ASSERT_NE(edit, nullptr);
        if (points > 0) {
            // A screen at a larger font: the dialog's measures grow with its font (its units
            // are the font's), the field with them.
            const double grow = points / static_cast<double>(edit->font().pointSize());
            QFont font = edit->font();
            font.setPointSize(points);
            // The growth factor was taken from the old font above; once the new one is set, the
            // ratio would be 1. From 8 points, for example, it would be 12 / 8 = 1.5.
            edit->setFont(font);
            edit->resize(static_cast<int>(edit->width() * grow), static_cast<int>(edit->height() * grow));
            window.GetWidget()->resize(static_cast<int>(window.GetWidget()->width() * grow),
                                       static_cast<int>(window.GetWidget()->height() * grow));
            // Tab stops are distances in pixels and do not follow a change of font, so they must
            // be fitted again, after the new font and size are in place.
            dynamic_cast<CEdit*>(window.GetDlgItem(CLLTSysAlarmDlg::IDC_TEXT))->FitTabStops();
        }
        window.GetWidget()->show();
        QApplication::processEvents();
        // The first value fixes the column that the others must match to the pixel.
        const int values = LeftOf(edit, "3150.5");
        EXPECT_EQ(LeftOf(edit, "3000"), values) << points;
        EXPECT_EQ(LeftOf(edit, "85"), values) << points;
        // The start of the longest name plus its width in the field's font is where it ends; the
        // values must begin to the right of that.
        EXPECT_GT(values, LeftOf(edit, "-Electronics") + QFontMetrics(edit->font()).horizontalAdvance(
                                                             "-Electronics Temperature Limit:"))
            << points;
        EXPECT_GT(LeftOf(edit, "+150.5"), LeftOf(edit, "3000") + QFontMetrics(edit->font()).horizontalAdvance("3000"));
        // The first line has no excess, so the second column is compared between the other two.
        EXPECT_EQ(LeftOf(edit, "+150.5"), LeftOf(edit, "+2")) << points;
        if (points == 0) {
            const QImage image = window.GetWidget()->grab().toImage();
            EXPECT_THAT(uitest::PictureFaults(window.GetWidget(), image), ::testing::IsEmpty());
            SavePicture(window.GetWidget(), "llt_acq_alarm_window_columns.png");
        }
    }
}

// The settings show the depth zones beside their rows: the picture drawn whole where it
// stands, its two limit lines level with the shallow and the deep field.
TEST_F(AlarmDialogs, TheSettingsShowTheDepthZonesLevelWithTheLimitFields)
{
    script.QueueDialog([](CDialog& d) {
        QWidget* window = d.GetWidget();
        window->show();
        QApplication::processEvents();
        auto& settings = static_cast<CLLTAcqAlarmDlg&>(d);
        ASSERT_NE(settings.GetZonesPicture(), nullptr);
        QWidget* picture = settings.GetZonesPicture()->GetWidget();
        ASSERT_NE(picture, nullptr);
        // The whole window is grabbed, not the picture alone, so a neighbouring control covering
        // part of it would show.
        const QImage image = window->grab().toImage();
        EXPECT_THAT(uitest::PictureFaults(window, image), ::testing::IsEmpty());
        // The picture's place in window coordinates. It is used directly on the image, which takes
        // one image pixel for each widget pixel.
        const QRect at(picture->mapTo(window, QPoint(0, 0)), picture->size());
        ASSERT_TRUE(image.rect().contains(at));
        EXPECT_GE(uitest::ColoursIn(image, at, 6), 6);  // ground, bore, liquid, walls, limits, text
        // Each limit line is the red row nearest its field's middle.
        const QColor limit = QColor::fromRgb(alarmzones::kLimitRgb);
        // A row counts as a limit line when more than a quarter of the picture's width is close to
        // the limit colour: at 120 pixels wide, at least 31. A few stray red pixels are not
        // enough.
        const auto redRow = [&](int y) {
            int hits = 0;
            for (int x = at.left(); x <= at.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Each comparison adds 0 or 1. The tolerances admit slightly blended shades of the
                // line.
                hits += std::abs(c.red() - limit.red()) < 40 && c.green() < 60 && c.blue() < 60;
            }
            return hits > at.width() / 4;
        };
        for (int id : {CLLTAcqAlarmDlg::IDC_SHALLOW, CLLTAcqAlarmDlg::IDC_DEEP}) {
            QWidget* field = d.GetDlgItem(id)->GetWidget();
            // Mapped to the window as well, so that the field and the picture are measured on the
            // same scale.
            const int middle = field->mapTo(window, QPoint(0, field->height() / 2)).y();
            bool found = false;
            // Three rows either way absorb rounding: for a middle at 100, rows 97 to 103 are tried
            // until one is red.
            for (int y = middle - 3; y <= middle + 3 && !found; ++y)
                found = redRow(y);
            EXPECT_TRUE(found) << id;
        }
        // Nothing red far from the two fields: the lines are the limits, not drawn anywhere.
        EXPECT_FALSE(redRow(at.top() + 2));
        EXPECT_FALSE(redRow(at.bottom() - 2));
        SavePicture(window, "llt_acq_alarm_settings_zones.png");
        d.EndDialog(IDCANCEL);
    });
    CLLTAcqAlarmDlg dlg;
    // The queued checks run inside this call, and ending with cancel leaves the stored settings
    // alone.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

} // namespace
