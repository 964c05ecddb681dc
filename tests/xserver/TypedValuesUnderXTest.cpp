// The program on a real X server with a window manager, driven by the X server's own mouse
// and keyboard (xdotool): the clicks and keys reach the program as a person's do, through the
// window, so what Qt does with a press before the focus moves is what is tested here. Run by
// under-x, which starts the server; the tests refuse to run anywhere else.
#include "ProgramPages.h"
#include "TransducerSteps.h"

#include "instrument/CSensor_Mgr.h"
#include "model/test/CSensor.h"
#include "setup/sheet/CAcuSensorPage.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace programtest;

namespace {

const QDate kDay(2026, 6, 1);

// xdotool with the arguments; false when it failed or hung.
bool Xdo(const QStringList& args)
{
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), args);
    return xdo.waitForFinished(10000) && xdo.exitStatus() == QProcess::NormalExit && xdo.exitCode() == 0;
}

class UnderXServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "these tests need a real X server: run them through tests/xserver/under-x";
        ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    }

    // The main window in front with the X server's keyboard focus.
    void Activate(ProgramDriver& program)
    {
        QWidget* window = program.Window();
        ASSERT_TRUE(uitest::WaitFor([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 10000));
        ASSERT_TRUE(Xdo({"windowactivate", "--sync", QString::number(window->winId())}));
        // A scripted dialog was made active on Qt's side only; when it goes, the server's
        // focus never left the main window, so no focus event tells Qt it is active again.
        if (QApplication::activeWindow() != window)
            uitest::ShowActive(window);
        ASSERT_TRUE(uitest::WaitFor([&] { return QApplication::activeWindow() == window; }, 10000))
            << "the active window is "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
    }

    // A left click of the X server's mouse in the middle of the widget; the widget then has the
    // focus (or, when it takes none, the click has been handled).
    static void Click(QWidget* widget, bool takesFocus = true)
    {
        ASSERT_NE(widget, nullptr);
        const QPoint at = widget->mapToGlobal(widget->rect().center());
        ASSERT_TRUE(Xdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
        if (takesFocus)
            ASSERT_TRUE(uitest::WaitFor([&] { return QApplication::focusWidget() == widget; }, 5000))
                << "the click gave the focus to "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        ProgramDriver::Settle();
    }

    // The keys typed on the X server's keyboard into the focused field, which then reads the
    // text.
    static void Type(const std::string& keys, const std::string& reads)
    {
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(Xdo({"type", "--delay", "15", QString::fromStdString(keys)}));
        ASSERT_TRUE(uitest::WaitFor([&] { return field->text().toStdString() == reads; }, 5000))
            << "the field reads " << field->text().toStdString();
    }

    // A key (xdotool's name for it) of the X server's keyboard, and what it posted handled.
    static void Key(const char* name)
    {
        ASSERT_TRUE(Xdo({"key", name}));
        // The key reaches the program from the server: a moment of the event loop handles it.
        uitest::WaitFor([] { return false; }, 150);
        ProgramDriver::Settle();
    }
};

// The Acoustic Sensor page's coefficients of the new transducer, each field entered and left
// by a click of the mouse, no Enter, no Tab; then away to Base Wellfile (F3) and back. The
// values stay on the page, in the transducer and in the file it is saved to (a restart reads
// them back); typed over and left by a click, the new value replaces the old one.
TEST_F(UnderXServer, CoefficientsEnteredAndLeftByMouseClicksAreKept)
{
    ProgramDriver program("xserver_coefficients", kDay);
    ASSERT_TRUE(program.Start({"/simulate"}));
    ASSERT_NO_FATAL_FAILURE(Activate(program));
    ASSERT_TRUE(AcquireMode(program));
    CMainFrame* frame = program.Frame();

    ASSERT_NO_FATAL_FAILURE(Key("F2"));
    auto* page = ShowPage<CAcuSensorPage>(frame);
    ASSERT_NE(page, nullptr);
    AnswerNewTransducer(program.Script(), "PT2000");
    ASSERT_NO_FATAL_FAILURE(Click(ProgramDriver::Item(*page, CAcuSensorPage::IDC_CREATE), false));
    ASSERT_NE(CSensor_Mgr::GetSensor_Mgr()->FindSensor("PT2000"), nullptr);
    ASSERT_NO_FATAL_FAILURE(Activate(program));

    const auto field = [&](int id) { return ProgramDriver::Item(*ShowPage<CAcuSensorPage>(frame), id); };
    const auto reads = [&](int id) { return qobject_cast<QLineEdit*>(field(id))->text().toStdString(); };
    const struct {
        int id;
        const char* value;
    } typed[] = {{CAcuSensorPage::IDC_C1, "0"},
                 {CAcuSensorPage::IDC_C2, "500"},
                 {CAcuSensorPage::IDC_C3, "0"},
                 {CAcuSensorPage::IDC_RATING, "2500"}};
    for (const auto& t : typed) {
        ASSERT_NO_FATAL_FAILURE(Click(field(t.id)));
        ASSERT_NO_FATAL_FAILURE(Type(t.value, t.value));
    }
    ASSERT_NO_FATAL_FAILURE(Click(field(CAcuSensorPage::IDC_C1)));

    ASSERT_NO_FATAL_FAILURE(Key("F3"));
    ASSERT_EQ(ShowPage<CAcuSensorPage>(frame), nullptr) << "F3 left Setup";
    ASSERT_NO_FATAL_FAILURE(Key("F2"));
    ASSERT_NE(ShowPage<CAcuSensorPage>(frame), nullptr);
    for (const auto& t : typed)
        EXPECT_EQ(reads(t.id), t.value) << "field " << t.id << " after F3 and F2";
    CSensor* sensor = CSensor_Mgr::GetSensor_Mgr()->FindSensor("PT2000");
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetCoefficient(1), 500.0);

    // C2 typed over (everything chosen first, as a double click chooses it) and left by a
    // click into Pressure Rating; then away with F3 and back.
    ASSERT_NO_FATAL_FAILURE(Click(field(CAcuSensorPage::IDC_C2)));
    ASSERT_TRUE(Xdo({"key", "ctrl+a"}));
    ASSERT_NO_FATAL_FAILURE(Type("7", "7"));
    ASSERT_NO_FATAL_FAILURE(Click(field(CAcuSensorPage::IDC_RATING)));
    ASSERT_NO_FATAL_FAILURE(Key("F3"));
    ASSERT_NO_FATAL_FAILURE(Key("F2"));
    EXPECT_EQ(reads(CAcuSensorPage::IDC_C2), "7");

    // The file the transducers are saved to holds them: a restart reads them back.
    ASSERT_TRUE(program.CloseWindow());
    ASSERT_TRUE(program.Start({"/simulate"}));
    sensor = CSensor_Mgr::GetSensor_Mgr()->FindSensor("PT2000");
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetCoefficient(0), 0.0);
    EXPECT_EQ(sensor->GetCoefficient(1), 7.0);
    EXPECT_EQ(sensor->GetCoefficient(2), 0.0);
    EXPECT_EQ(sensor->GetPressureRating(), 2500);
}

} // namespace
