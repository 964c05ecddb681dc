// Draws a list with the select mode's selection and progress bars of both directions into a
// picture, for a person to look at, and checks the parts are where they should be.
#include "app/controls/CNewList.h"
#include "app/controls/CThinProgressCtrl.h"

#include "support/TestOutput.h"

#include "AppTestUtil.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Draws a check-box list and two thin progress bars on one plain window, saves a picture of it and
// checks a few of its pixels. The rows, marks and bar positions are set first. The window is then
// shown and two rows are picked with mouse presses, so the picture holds the selection those
// presses left. The pixel checks rest on the geometry given to the labels, so moving a bar means
// recomputing its sample points.
TEST(SharedControlsPicture, ListAndProgressBarsRender)
{
    QWidget window;
    window.resize(360, 230);
    window.setAutoFillBackground(true);
    CWnd frame;
    frame.Attach(&window);

    auto* tree = new QTreeWidget(&window);
    tree->setRootIsDecorated(false);
    tree->setGeometry(8, 8, 300, 160);
    CNewList list;
    list.Attach(tree, 40);
    list.ModifyStyle(0, LVS_REPORT | LVS_SHOWSELALWAYS);
    list.InsertColumn(0, "Data set", 150);
    list.InsertColumn(1, "Date", 120);
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    const char* names[] = {"Acoustic 1", "Acoustic 2", "Dynamometer 1", "Build-up 3", "Plunger 2"};
    for (int i = 0; i < 5; ++i) {
        list.InsertItem(i, names[i]);
        list.SetItemText(i, 1, "2024-03-1" + std::to_string(i));
    }
    list.SetCheck(0, TRUE);
    list.SetCheck(2, TRUE);
    list.SetSelectMode(1);

    auto* across = new QLabel(&window);
    across->setGeometry(8, 180, 300, 8);
    CThinProgressCtrl bar;
    bar.Attach(across);
    bar.SetPos(65);
    auto* upright = new QLabel(&window);
    upright->setGeometry(320, 8, 12, 160);
    CThinProgressCtrl column;
    column.Attach(upright);
    column.SetRange(0, 40);
    column.SetPos(10);

    apptest::ShowActive(&window);
    // Right clicks: Dynamometer 1, then Ctrl on Acoustic 1 (two selected).
    for (auto [row, keys] : {std::pair{2, Qt::KeyboardModifiers(Qt::NoModifier)},
                             std::pair{0, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        // visualItemRect answers in viewport coordinates, so the press goes to the viewport and
        // not to the tree itself.
        QTest::mousePress(tree->viewport(), Qt::RightButton, keys,
                          tree->visualItemRect(tree->topLevelItem(row)).center());
        QApplication::processEvents();
    }
    ASSERT_EQ(list.GetSelectedCount(), 2u);

    const QImage image = window.grab().toImage();
    ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/shared_controls.png")));
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    // The bar starts at x 8 and is 300 wide, so 65 percent fills 195 pixels, up to about x 203.
    // The sample at 158 lies in the fill and the one at 258 beyond it.
    EXPECT_EQ(QColor(image.pixel(8 + 150, 184)), highlight);
    EXPECT_EQ(QColor(image.pixel(8 + 250, 184)), face);
    // 10 out of 40 fills 40 of the 160 pixels, from the bottom up: y 128 to 168. So 158 is filled
    // and 108 is not.
    EXPECT_EQ(QColor(image.pixel(326, 8 + 150)), highlight) << "a quarter from the bottom";
    EXPECT_EQ(QColor(image.pixel(326, 8 + 100)), face);
}
