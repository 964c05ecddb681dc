#pragma once
// Clicks Cancel in a progress box as a person would, while the work under it runs: once a
// visible window of the title shows its bar at `at` or beyond, a real mouse click on its
// Cancel button. The box handles events at every step of the work, so the watch (a zero-time
// timer) runs between steps. Optionally saves the box's picture first and checks it.
#include "support/PictureCheck.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gmock/gmock.h>

#include <string>

namespace uitest {

class ProgressBoxCancel {
public:
    ProgressBoxCancel(QString title, int at, std::string picture = {})
        : m_title(std::move(title)), m_at(at), m_picture(std::move(picture))
    {
        m_watch.setInterval(0);
        QObject::connect(&m_watch, &QTimer::timeout, [this] { Look(); });
        m_watch.start();
    }
    // Where the bar stood when Cancel was clicked; -1 when it never was.
    int BarAtClick() const { return m_barAtClick; }
    bool Modal() const { return m_modal; }
    // Whether a box of the title is still on the screen.
    bool Shown() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == m_title)
                return true;
        return false;
    }

private:
    void Look()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* bar = w->isVisible() && w->windowTitle() == m_title ? w->findChild<QProgressBar*>() : nullptr;
            if (!bar || bar->value() < m_at)
                continue;
            m_modal = w->isModal();
            if (!m_picture.empty())
                EXPECT_THAT(SavePicture(w, m_picture), testing::IsEmpty());
            for (auto* button : w->findChildren<QPushButton*>())
                if (button->text() == "Cancel") {
                    m_barAtClick = bar->value();
                    m_watch.stop();
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
        }
    }

    QString m_title;
    int m_at;
    std::string m_picture;
    QTimer m_watch;
    int m_barAtClick = -1;
    bool m_modal = false;
};

} // namespace uitest
