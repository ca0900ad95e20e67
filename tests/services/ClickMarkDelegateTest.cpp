// A list whose items are marked independently, under a hand's clicks.
#include "services/ClickMarkDelegate.h"

#include "Hand.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

struct MarkList
{
    MarkList()
    {
        ClickMarkDelegate::install(&list);
        for (const char* name : {"教学楼", "操场", "办公楼"}) {
            auto* item = new QListWidgetItem(QString::fromUtf8(name), &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        QObject::connect(&list, &QListWidget::itemChanged,
                         [this](QListWidgetItem* item) { changed << list.row(item); });
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    QPoint square(int row) { return CheckSquarePoint(&list, list.model()->index(row, 0)); }
    bool checked(int row) const { return list.item(row)->checkState() == Qt::Checked; }

    QListWidget list;
    QList<int> changed;
};

TEST(ClickMarkDelegate, ALeftClickAnywhereOnAnItemTogglesItsMarkOnce)
{
    MarkList m;
    ASSERT_TRUE(ClickRow(&m.list, 1));
    EXPECT_TRUE(m.checked(1)) << "a click on the name marks";
    EXPECT_EQ(m.list.currentRow(), 1);
    ASSERT_TRUE(ClickRow(&m.list, 1));
    EXPECT_FALSE(m.checked(1)) << "and a second click clears";

    // On the square itself the mark changes once, not once for the square and once for the item.
    const QPoint at = m.square(2);
    ASSERT_EQ(m.list.indexAt(at).row(), 2);
    QTest::mouseClick(m.list.viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(m.checked(2));
    EXPECT_EQ(m.changed, (QList<int>{1, 1, 2}));

    // Other buttons change nothing, on the name or on the square.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        ASSERT_TRUE(ClickRow(&m.list, 0, button));
        QTest::mouseClick(m.list.viewport(), button, {}, m.square(2));
    }
    EXPECT_FALSE(m.checked(0));
    EXPECT_TRUE(m.checked(2));
    EXPECT_EQ(m.changed.size(), 3);

    // A press on one item and a release on another is no click.
    QTest::mousePress(m.list.viewport(), Qt::LeftButton, {}, ItemPoint(&m.list, m.list.model()->index(0, 0)));
    QTest::mouseRelease(m.list.viewport(), Qt::LeftButton, {}, ItemPoint(&m.list, m.list.model()->index(1, 0)));
    EXPECT_FALSE(m.checked(0));
    EXPECT_FALSE(m.checked(1));

    // The space key still marks the current item.
    m.list.setFocus();
    QTest::keyClick(&m.list, Qt::Key_Space);
    EXPECT_EQ(m.changed.size(), 4);
}

} // namespace
