#include "platform/ui/windows/InputGuard.h"

#include "support/UiTestUtil.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Form {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    QPushButton* button = new QPushButton("Next", &window);
    int clicks = 0;
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        uitest::ShowActive(&window);
        uitest::Focus(field);
    }
};

// A click as the windowing system delivers it: to the window first, which passes it on to the
// widget under the mouse and gives that widget the focus.
void Click(QWidget* target)
{
    QWidget* window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(window, target->rect().center()));
    QApplication::processEvents();
}

} // namespace

TEST(InputGuard, ARefusingHookKeepsTheFocusAndDropsTheClick)
{
    Form form;
    int asked = 0;
    int answer = 0;
    InputGuard guard([&] {
        ++asked;
        return answer;
    });

    Click(form.button);
    Click(form.other);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form.clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), form.field);

    // A click into the field being edited is no reason to commit.
    Click(form.field);
    EXPECT_EQ(asked, 2);

    // A press sent straight to a widget is checked there.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), form.button->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.button, &press);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(form.button->isDown());

    answer = 1;
    Click(form.button);
    EXPECT_EQ(form.clicks, 1);
    Click(form.other);
    EXPECT_EQ(QApplication::focusWidget(), form.other);
}

TEST(InputGuard, PageKeysAskTheHookOtherKeysDoNot)
{
    Form form;
    int asked = 0;
    InputGuard guard([&] {
        ++asked;
        return 0;
    });
    QTest::keyClicks(form.field, "12");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(form.field->text(), "12");

    int pageKeys = 0;
    class KeyCounter : public QObject {
    public:
        int* n;
        explicit KeyCounter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            // QTest presses the modifier keys first; those are no page keys.
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() != Qt::Key_Control)
                ++*n;
            return false;
        }
    } counter(&pageKeys);
    form.field->installEventFilter(&counter);
    QTest::keyClick(form.field, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(form.field, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_GE(asked, 2);
    EXPECT_EQ(pageKeys, 0) << "a refused page key never reaches the field";
    EXPECT_EQ(QApplication::focusWidget(), form.field);
}
