#include "Hand.h"

#include "WaitFor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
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

QPoint CheckSquarePoint(QAbstractItemView* view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center();
}

bool ClickCheckSquare(QAbstractItemView* view, const QModelIndex& index)
{
    if (!view || !view->isVisible() || !index.isValid())
        return false;
    view->scrollTo(index);
    QApplication::processEvents();
    const QPoint at = CheckSquarePoint(view, index);
    if (view->indexAt(at) != index)
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    return true;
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

bool DoubleClickItem(QAbstractItemView* view, const QModelIndex& index, Qt::MouseButton button)
{
    if (!ClickItem(view, index, button))
        return false;
    const QPoint at = ItemPoint(view, index);
    QTest::mousePress(view->viewport(), button, {}, at);
    QTest::mouseDClick(view->viewport(), button, {}, at);
    QTest::mouseRelease(view->viewport(), button, {}, at);
    QApplication::processEvents();
    return true;
}

bool ClickTab(QTabWidget* tabs, int index)
{
    QTabBar* strip = tabs ? tabs->tabBar() : nullptr;
    if (!strip || !strip->isVisible() || index < 0 || index >= strip->count())
        return false;
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
    QApplication::processEvents();
    return tabs->currentIndex() == index;
}

bool DoubleClickTab(QTabWidget* tabs, int index)
{
    QTabBar* strip = tabs ? tabs->tabBar() : nullptr;
    if (!strip || !strip->isVisible() || index < 0 || index >= strip->count())
        return false;
    const QPoint at = strip->tabRect(index).center();
    QTest::mouseClick(strip, Qt::LeftButton, {}, at);
    QTest::mouseDClick(strip, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    return true;
}

bool ChooseEntry(QComboBox* combo, const QString& entry)
{
    const int index = combo ? combo->findText(entry) : -1;
    if (index < 0 || !combo->isVisible() || !combo->isEnabled())
        return false;
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    if (!WaitFor([view] { return view->isVisible(); }, 2000))
        return false;
    // The list ignores a release that comes within a double click's time of its opening.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex at = view->model()->index(index, combo->modelColumn(), view->rootIndex());
    view->scrollTo(at);
    // The entry made current as the pointer over it does, then taken with the Enter key.
    view->setCurrentIndex(at);
    QTest::keyClick(view, Qt::Key_Return);
    const bool closed = WaitFor([view] { return !view->isVisible(); }, 2000);
    // An editable list may show the pick as its text alone.
    return closed && combo->currentText() == entry;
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

bool ChooseMenuEntry(QMenuBar* bar, QAction* entry)
{
    if (!bar || !bar->isVisible() || !entry || !entry->isVisible() || !entry->isEnabled())
        return false;
    auto press = [](QWidget* on, QPoint at) {
        QTest::mousePress(on, Qt::LeftButton, {}, at);
        QTest::mouseRelease(on, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    if (bar->actions().contains(entry) && !entry->menu()) {
        press(bar, bar->actionGeometry(entry).center());
        return true;
    }
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (!menu || !menu->actions().contains(entry))
            continue;
        if (!title->isVisible() || !title->isEnabled())
            return false;
        press(bar, bar->actionGeometry(title).center());
        if (!WaitFor([menu] { return menu->isVisible(); }, 2000))
            return false;
        // Over the entry first, as the pointer crosses the menu to it.
        const QPoint at = menu->actionGeometry(entry).center();
        QTest::mouseMove(menu, at);
        press(menu, at);
        return true;
    }
    return false;
}

namespace {

// Each character as its key, Chinese as an input method commits it.
void TypeKeys(QLineEdit* box, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(box, &commit);
        }
    }
    QApplication::processEvents();
}

bool Typable(QLineEdit* box)
{
    return box && box->isVisible() && box->isEnabled() && !box->isReadOnly();
}

// Everything in the box selected, so the next key or paste goes over it, as an operator replaces
// a value. (End, then Shift+Home: keys without a text, which a box that checks typed characters
// lets by.)
void SelectAllByKeys(QLineEdit* box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
}

} // namespace

bool TypeInto(QLineEdit* box, const QString& text)
{
    if (!Typable(box))
        return false;
    SelectAllByKeys(box);
    // Only an empty text needs the Delete key.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    TypeKeys(box, text);
    return true;
}

bool PasteInto(QLineEdit* box, const QString& text)
{
    if (!Typable(box))
        return false;
    SelectAllByKeys(box);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    return true;
}

bool TypeOver(QLineEdit* box, int position, int count, const QString& text)
{
    if (!Typable(box) || position < 0 || count < 0 || position + count > box->text().size())
        return false;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < position; ++i)
        QTest::keyClick(box, Qt::Key_Right);
    for (int i = 0; i < count; ++i)
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    TypeKeys(box, text);
    return true;
}

} // namespace halvista::test
