#include "Hand.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

namespace halvista::test {

QPoint ItemPoint(QAbstractItemView* view, const QModelIndex& index)
{
    const QRect rect = view->visualRect(index);
    // Past a check square and its margins, on the start of the text, and inside the item.
    const int square = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view)
                       + 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
    const int x = std::min(rect.left() + square + 8, rect.left() + rect.width() * 3 / 4);
    return {x, rect.center().y()};
}

bool ClickItem(QAbstractItemView* view, const QModelIndex& index, Qt::MouseButton button)
{
    if (!view || !view->isVisible() || !index.isValid())
        return false;
    view->scrollTo(index);
    QApplication::processEvents();
    const QPoint at = ItemPoint(view, index);
    if (!view->viewport()->rect().contains(at) || view->indexAt(at) != index)
        return false;
    QTest::mousePress(view->viewport(), button, {}, at);
    QTest::mouseRelease(view->viewport(), button, {}, at);
    QApplication::processEvents();
    return true;
}

bool ClickRow(QListWidget* list, int row, Qt::MouseButton button)
{
    return list && ClickItem(list, list->model()->index(row, 0), button);
}

bool ClickRow(QListWidget* list, const QString& text, Qt::MouseButton button)
{
    if (!list)
        return false;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == text)
            return ClickRow(list, row, button);
    }
    return false;
}

bool ClickCell(QTableWidget* table, int row, int column, Qt::MouseButton button)
{
    return table && ClickItem(table, table->model()->index(row, column), button);
}

bool DoubleClickItem(QAbstractItemView* view, const QModelIndex& index)
{
    if (!ClickItem(view, index))
        return false;
    const QPoint at = ItemPoint(view, index);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    return true;
}

bool ClickWidget(QWidget* widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    // A check box or an option answers on its square and its caption, which a stretched one
    // does not reach to its middle: the hand aims at the square.
    QPoint at = widget->rect().center();
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        at.setX(std::min(at.x(), 6));
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    return true;
}

bool TypeInto(QLineEdit* box, const QString& text)
{
    if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
        return false;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        // Keys for ASCII; anything else arrives as the text of a key, as an input method gives it.
        if (c.unicode() < 0x80)
            QTest::keyClick(box, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QApplication::processEvents();
    return true;
}

} // namespace halvista::test
