/*
 * Runs CWnd and WindowHandle against real Qt widgets: posted, sent and timer messages, stacked
 * window objects, destruction, and how a handler's answer steers the real Qt event. A test gives a
 * CWnd subclass a widget through Own or Attach, sets messages or input going, and then checks what
 * its WindowProc was handed. Posted messages wait in a queue until PumpPostedMessages runs, so a
 * test pumps before it looks for them, whereas SendMessage brings the answer back from the call
 * itself.
 */
#include "platform/ui/windows/CWnd.h"

#include "support/UiTestUtil.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class RecordingWnd : public CWnd {
public:
    std::vector<Received> received;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the base class runs, so an outer message stands ahead of one that its
        // default handling might trigger.
        received.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

constexpr UINT WM_TEST = WM_USER + 100;

} // namespace

TEST(CWnd, PostedMessagesFromFourThreadsArriveEachInItsOrder)
{
    RecordingWnd wnd;
    wnd.Own(new QWidget);
    constexpr int kThreads = 4;
    constexpr int kPerThread = 1000;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because t changes with each turn of the loop; wnd
        // can be captured by reference because the threads are joined before it goes out of scope.
        workers.emplace_back([&wnd, t] {
            // A failed ASSERT_TRUE inside the lambda returns from the lambda only: it ends this
            // worker's loop, not the test.
            for (int i = 0; i < kPerThread; ++i)
                ASSERT_TRUE(wnd.PostMessage(WM_TEST, static_cast<WPARAM>(t), i));
        });
    }
    // Joining first means all 4000 messages are already posted when the empty check below runs, so
    // that check proves they are held back.
    for (std::thread& w : workers)
        w.join();
    EXPECT_TRUE(wnd.received.empty()) << "posted messages wait for the event loop";
    PumpPostedMessages();

    ASSERT_EQ(wnd.received.size(), size_t{kThreads * kPerThread});
    // next[t] is the lParam expected next from thread t. Threads may interleave freely: after (2,
    // 0) next[2] is 1, and messages from thread 0 can come in between without disturbing it.
    std::vector<LPARAM> next(kThreads, 0);
    for (const Received& r : wnd.received) {
        ASSERT_EQ(r.message, WM_TEST);
        // Stops the test before a bad thread number is used as an index into next.
        ASSERT_LT(r.wParam, WPARAM{kThreads});
        EXPECT_EQ(r.lParam, next[r.wParam]) << "thread " << r.wParam << " out of order";
        // Continues from the value that came, so one lost message gives one failure: if 5 is
        // missing, 6 fails against 5 and then 7 is expected.
        next[r.wParam] = r.lParam + 1;
    }
    EXPECT_EQ(wnd.WindowProc(WM_TEST, 0, 0), 0); // still alive and usable
}

TEST(CWnd, MessagesToADestroyedWindowAreDropped)
{
    auto wnd = std::make_unique<RecordingWnd>();
    wnd->Own(new QWidget);
    // Held apart from the object, so it can still be asked about the window once the object has
    // been deleted.
    const WindowHandle handle = wnd->GetSafeHwnd();
    ASSERT_TRUE(handle.IsWindow());
    EXPECT_TRUE(handle.PostMessage(WM_TEST, 1, 0)); // queued, never delivered
    wnd.reset();
    EXPECT_FALSE(handle.IsWindow());
    EXPECT_FALSE(handle.PostMessage(WM_TEST, 2, 0));
    PumpPostedMessages(); // the queued message goes nowhere

    // The object outlives its widget: posting and sending to it do nothing.
    RecordingWnd survivor;
    auto* parent = new QWidget;
    // The child belongs to parent in Qt's ownership, so deleting parent below destroys the widget
    // while survivor itself lives on.
    survivor.Attach(new QWidget(parent), 5);
    // Posted while the widget still exists, so this message is in the queue when its window dies.
    survivor.PostMessage(WM_TEST, 3, 0);
    delete parent;
    EXPECT_FALSE(survivor.IsWindow());
    EXPECT_FALSE(survivor.PostMessage(WM_TEST, 4, 0));
    // The default answer is 0 as well, so the empty record at the end is what shows that
    // WindowProc was not run.
    EXPECT_EQ(survivor.SendMessage(WM_TEST, 5, 0), 0);
    PumpPostedMessages();
    EXPECT_TRUE(survivor.received.empty());
}

TEST(CWnd, PeekMessageTakesQueuedMessagesOutInTheirRange)
{
    RecordingWnd wnd;
    wnd.Own(new QWidget);
    RecordingWnd other;
    other.Own(new QWidget);
    const WindowHandle handle = wnd.GetSafeHwnd();
    // Leaves this window's queue as 0, 10, 1, 11, 2, 12 by lParam, with the other window's 20, 21
    // and 22 posted in between.
    for (LPARAM i = 0; i < 3; ++i) {
        wnd.PostMessage(WM_TEST, 0, i);
        wnd.PostMessage(WM_TEST + 2, 0, 10 + i);
        other.PostMessage(WM_TEST, 0, 20 + i);
    }

    MSG msg;
    // The filter skips the older WM_TEST with lParam 0 and finds 10. PM_NOREMOVE leaves it queued,
    // which is why 10 is still delivered below.
    ASSERT_TRUE(handle.PeekMessage(&msg, WM_TEST + 1, WM_TEST + 5, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_TEST + 2);
    EXPECT_EQ(msg.lParam, 10);
    // The oldest two WM_TEST of this window go; nothing of the other window does.
    for (LPARAM expected : {0, 1}) {
        // Equal lower and upper bounds pick out a single message number, so both ends of the range
        // count as inside it.
        ASSERT_TRUE(handle.PeekMessage(&msg, WM_TEST, WM_TEST, PM_REMOVE));
        EXPECT_EQ(msg.lParam, expected);
    }
    EXPECT_FALSE(handle.PeekMessage(&msg, WM_TEST + 3, WM_TEST + 9, PM_REMOVE));

    PumpPostedMessages();
    std::vector<LPARAM> got;
    for (const Received& r : wnd.received)
        got.push_back(r.lParam);
    // Taking 0 and 1 out of 0, 10, 1, 11, 2, 12 leaves the rest in posting order.
    EXPECT_EQ(got, (std::vector<LPARAM>{10, 11, 2, 12}));
    EXPECT_EQ(other.received.size(), 3u);
    EXPECT_FALSE(handle.PeekMessage(&msg, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(WindowHandle().PeekMessage(&msg, 0, 0, PM_REMOVE));
}

TEST(CWnd, SendMessageRunsWindowProcAtOnce)
{
    // The override is private, yet CWnd still reaches it by virtual dispatch. Adding both
    // parameters shows that each arrives and that the result returns without any pumping.
    class Answering : public CWnd {
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            return message == WM_TEST ? static_cast<LRESULT>(wParam) + lParam : 0;
        }
    } wnd;
    wnd.Own(new QWidget);
    EXPECT_EQ(wnd.SendMessage(WM_TEST, 40, 2), 42);
}

TEST(CWnd, RegisteredMessagesAreNumberedByNameFrom0xC000)
{
    const UINT close = RegisterWindowMessage("KOVAnalysisClose");
    // 0xC000 to 0xFFFF is the range Windows sets aside for registered messages, clear of the
    // WM_USER numbers used above.
    EXPECT_GE(close, 0xC000u);
    EXPECT_LE(close, 0xFFFFu);
    // Names are compared without regard to case, so both spellings share one number.
    EXPECT_EQ(RegisterWindowMessage("kovanalysisclose"), close);
    EXPECT_NE(RegisterWindowMessage("SomethingElse"), close);
}

TEST(CWnd, TimerSendsWmTimerUntilKilled)
{
    RecordingWnd wnd;
    wnd.Own(new QWidget);
    EXPECT_EQ(wnd.SetTimer(101, 1), UINT_PTR{101});
    // Counts the ticks of timer 101 alone, since the record also holds whatever other messages the
    // window received.
    auto timers = [&] {
        int n = 0;
        for (const Received& r : wnd.received)
            n += r.message == WM_TIMER && r.wParam == 101;
        return n;
    };
    // Two ticks are needed to show that the timer repeats rather than firing once.
    ASSERT_TRUE(uitest::WaitFor([&] { return timers() >= 2; }));
    EXPECT_TRUE(wnd.KillTimer(101));
    EXPECT_FALSE(wnd.KillTimer(101));
    // Counted after the kill, so earlier ticks do not matter; the 20 ms wait would give a
    // surviving 1 ms timer time to show itself.
    const int after = timers();
    QTest::qWait(20);
    EXPECT_EQ(timers(), after);
}

TEST(CWnd, InputThatSkipsDefWindowProcIsSwallowed)
{
    // Lets every character through except digits, and records the keys.
    class NoDigits : public CWnd {
    public:
        std::vector<WPARAM> keys;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_KEYDOWN)
                keys.push_back(wParam);
            // Returning without the base call is what keeps the digit from the edit. The key-down
            // before it was passed on, so the key and its character are filtered separately.
            if (message == WM_CHAR && wParam >= '0' && wParam <= '9')
                return 0;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };
    QWidget window;
    auto* edit = new QLineEdit(&window);
    CWnd plain;
    plain.Attach(edit, 10);
    uitest::ShowActive(&window);
    uitest::Focus(edit);
    {
        NoDigits filter;
        // Without a parent there is no dialog in which to look up item 10, so the call fails and
        // the filter is attached to the widget directly.
        ASSERT_TRUE(filter.SubclassDlgItem(10, nullptr) == FALSE);
        // The edit already belongs to plain; filter goes on top of it until the end of this block,
        // when its destruction gives the edit back.
        filter.Attach(edit);
        EXPECT_EQ(CWnd::FromWidget(edit), &filter);
        QTest::keyClicks(edit, "a1b2");
        EXPECT_EQ(edit->text(), "ab");
        // Key-down carries key codes, so the letters appear in upper case, and the digits are
        // listed although their characters were stopped.
        EXPECT_EQ(filter.keys, (std::vector<WPARAM>{'A', '1', 'B', '2'}));
    }
    // Gone: the widget is back with its first object and takes digits again.
    EXPECT_EQ(CWnd::FromWidget(edit), &plain);
    QTest::keyClicks(edit, "3");
    EXPECT_EQ(edit->text(), "ab3");
}

TEST(CWnd, RemovePostedMessagesTakesTheOldestOfOneNumberOnly)
{
    constexpr UINT WM_OTHER = WM_USER + 1;
    RecordingWnd wnd;
    wnd.Own(new QWidget);
    for (LPARAM i = 0; i < 5; ++i) {
        wnd.PostMessage(WM_TEST, 0, i);
        wnd.PostMessage(WM_OTHER, 0, i);
    }
    // Five are queued: the first call takes lParam 0, 1 and 2, the second asks for nine but finds
    // 3 and 4, and the third finds none. The result is the number really removed.
    EXPECT_EQ(wnd.RemovePostedMessages(WM_TEST, 3), 3);
    EXPECT_EQ(wnd.RemovePostedMessages(WM_TEST, 9), 2) << "only what is still queued";
    EXPECT_EQ(wnd.RemovePostedMessages(WM_TEST, 1), 0);
    wnd.PostMessage(WM_TEST, 0, 7); // posted after the removal: delivered
    PumpPostedMessages();

    std::vector<LPARAM> test, other;
    for (const Received& r : wnd.received)
        (r.message == WM_TEST ? test : other).push_back(r.lParam);
    EXPECT_EQ(test, (std::vector<LPARAM>{7}));
    EXPECT_EQ(other, (std::vector<LPARAM>{0, 1, 2, 3, 4}));
    // A delivered message is no longer in the queue, so there is nothing left to remove.
    EXPECT_EQ(wnd.RemovePostedMessages(WM_TEST, 1), 0);
}

namespace {

// Logs each WM_DESTROY it gets under its name; may destroy another window while handling it.
class DestroyLogWnd : public CWnd {
public:
    // The log is shared by reference to get one common order across windows, so it must outlive
    // every window that writes to it.
    DestroyLogWnd(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    CWnd* destroyOnDestroy = nullptr;
    // Overwritten at each WM_DESTROY with whether the widget still had child widgets at that
    // moment.
    bool sawChildren = false;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY) {
            m_log.push_back(m_name);
            // The windows inside still exist while their parent handles it.
            sawChildren = GetWidget() && !GetWidget()->findChildren<QWidget*>().isEmpty();
            // Runs after this window has logged its own name and before the base call, so the
            // other window's entry follows this one.
            if (destroyOnDestroy)
                destroyOnDestroy->DestroyWindow();
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

} // namespace

TEST(CWnd, DestroyWindowSendsWmDestroyToTheWindowThenEachWindowInsideItOnce)
{
    std::vector<std::string> log;
    DestroyLogWnd top("top", log), page("page", log), edit("edit", log), other("other", log);
    // Builds top holding page and other, with edit inside page.
    top.Own(new QWidget);
    page.Attach(new QWidget(top.GetWidget()));
    edit.Attach(new QWidget(page.GetWidget()));
    other.Attach(new QWidget(top.GetWidget()));
    new QWidget(top.GetWidget()); // a widget without an object gets nothing
    // The page's handler destroys its edit itself: the edit still hears it once.
    page.destroyOnDestroy = &edit;

    top.DestroyWindow();
    // top is told first, then page, whose handler destroys edit, then other. edit is not told a
    // second time when its parent's turn is over.
    EXPECT_EQ(log, (std::vector<std::string>{"top", "page", "edit", "other"}));
    EXPECT_TRUE(top.sawChildren);
    for (const CWnd* w : {&top, &page, &edit, &other})
        EXPECT_FALSE(w->IsWindow());

    // A second call, and a window made again, behave as new.
    top.DestroyWindow();
    // With no widget left, the second call sends no message and the log stays at four entries.
    EXPECT_EQ(log.size(), 4u);
    top.Own(new QWidget);
    top.DestroyWindow();
    EXPECT_EQ(log.back(), "top");
    EXPECT_EQ(log.size(), 5u);
}

// The messages whose handling the window bridge turns into what Qt does with the real event: a
// close (QWidget::close(), the title bar, Alt+F4) goes ahead on the default or a non-zero
// answer; a key, a character or a press reaches the widget only through the default, whatever
// the handler answers.
TEST(CWnd, TheHandlersAnswerOrDefaultDecidesWhatTheRealEventDoes)
{
    enum class Does { Default, AnswerNonZero, AnswerZero, HideItself };
    class Handler : public CWnd {
    public:
        // Set before the handler is attached; messages with another number take the default path
        // and are not counted.
        UINT message = 0;
        Does does = Does::Default;
        int asked = 0;
        LRESULT WindowProc(UINT m, WPARAM wParam, LPARAM lParam) override
        {
            if (m != message)
                return CWnd::WindowProc(m, wParam, lParam);
            ++asked;
            switch (does) {
            case Does::Default: return CWnd::WindowProc(m, wParam, lParam);
            case Does::AnswerNonZero: return 1;
            case Does::AnswerZero: return 0;
            // Hiding makes the window invisible without a close, so visibility alone cannot tell
            // this case from an accepted one.
            case Does::HideItself: ShowWindow(SW_HIDE); return 0;
            }
            return 0;
        }
    };
    struct Case {
        const char* what;
        UINT message;
        Does does;
        bool acts;  // the window closed, the key typed, the button pressed
    };
    const Case cases[] = {
        {"close, the default", WM_CLOSE, Does::Default, true},
        {"close, answered non-zero", WM_CLOSE, Does::AnswerNonZero, true},
        {"close, answered 0: refused", WM_CLOSE, Does::AnswerZero, false},
        {"close, the window hid itself", WM_CLOSE, Does::HideItself, false},
        {"key, the default", WM_KEYDOWN, Does::Default, true},
        {"key, answered non-zero without the default", WM_KEYDOWN, Does::AnswerNonZero, false},
        {"character, answered 0", WM_CHAR, Does::AnswerZero, false},
        {"press, the default", WM_LBUTTONDOWN, Does::Default, true},
        {"press, answered non-zero without the default", WM_LBUTTONDOWN, Does::AnswerNonZero, false},
    };
    // Each case gets new widgets, so typed text and click counts start from nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* edit = new QLineEdit(&window);
        auto* button = new QPushButton("Go", &window);
        // There is no layout, so the button is moved down to keep it from lying over the edit.
        button->move(0, 40);
        int pressed = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
        Handler handler;
        handler.message = c.message;
        handler.does = c.does;
        uitest::ShowActive(&window);
        bool acted = false;
        if (c.message == WM_CLOSE) {
            handler.Attach(&window);
            const bool accepted = window.close();
            // Both parts are needed: a window that hid itself is invisible too, but its close()
            // was refused.
            acted = accepted && !window.isVisible();
            EXPECT_EQ(accepted, c.acts);
        } else if (c.message == WM_LBUTTONDOWN) {
            handler.Attach(button);
            QTest::mouseClick(button, Qt::LeftButton);
            acted = pressed == 1;
        } else {
            handler.Attach(edit);
            uitest::Focus(edit);
            QTest::keyClick(edit, Qt::Key_X);
            acted = edit->text() == "x";
        }
        // One real event must ask the handler exactly once, whatever it answers.
        EXPECT_EQ(handler.asked, 1);
        EXPECT_EQ(acted, c.acts);
        // Lets go of the widget while it still exists, before the window is destroyed at the end
        // of this turn.
        handler.Detach();
    }
}
