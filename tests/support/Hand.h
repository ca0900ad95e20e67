#pragma once

#include <QModelIndex>
#include <QPoint>
#include <QString>

class QAbstractItemView;
class QComboBox;
class QTabWidget;
class QListWidget;
class QTableWidget;
class QLineEdit;
class QAction;
class QMenuBar;
class QWidget;

namespace halvista::test {

// An operator's hand on a shown window: every selection, mark and press goes through real
// mouse presses and releases (and keys), so a test proves what the operator can do.

// Where a hand clicks an item: on its text, past the check square.
QPoint ItemPoint(QAbstractItemView* view, const QModelIndex& index);

// The middle of the item's check square.
QPoint CheckSquarePoint(QAbstractItemView* view, const QModelIndex& index);
// A left click on the item's check square, scrolled into sight first.
bool ClickCheckSquare(QAbstractItemView* view, const QModelIndex& index);

// A press and a release of the button on the item, scrolled into sight first; false when the
// view is not shown or the item does not exist.
bool ClickItem(QAbstractItemView* view, const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton);
bool ClickRow(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton);
bool ClickCell(QTableWidget* table, int row, int column, Qt::MouseButton button = Qt::LeftButton);
// The row whose text is the given one.
bool ClickRow(QListWidget* list, const QString& text, Qt::MouseButton button = Qt::LeftButton);
// Two clicks of the button in quick succession on the item, as a double click arrives: press,
// release, press, double click, release.
bool DoubleClickItem(QAbstractItemView* view, const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton);

// A left click on a tab's caption, or a double click on it; false when the tab is missing
// (or, for the click, not selected after).
bool ClickTab(QTabWidget* tabs, int index);
bool DoubleClickTab(QTabWidget* tabs, int index);

// The combo box's list opened and the entry taken, as the operator picks it; false when the
// entry is missing or the list did not close on it.
bool ChooseEntry(QComboBox* combo, const QString& entry);

// A left click in the middle of a widget (a button, a check box); false when it is hidden or disabled.
bool ClickWidget(QWidget* widget);

// A menu bar's entry taken by a hand: a press and release on its menu's title and, once the menu
// shows, on the entry (or on the entry itself when it stands in the bar). An entry that opens a
// modal window returns once that window closed. False when the entry is missing, hidden or disabled.
bool ChooseMenuEntry(QMenuBar* bar, QAction* entry);

// The box's text selected with keys and the text typed over it, key by key; Chinese comes as an input
// method commits it, a character at a time.
bool TypeInto(QLineEdit* box, const QString& text);
// An edit within the box's text: the cursor taken to `position` with Home and Right, `count` characters
// selected with Shift+Right, and the text typed over them key by key (count 0 inserts it).
bool TypeOver(QLineEdit* box, int position, int count, const QString& text);
// The box's text selected with keys and the text pasted over it with Ctrl+V from the clipboard, as an
// operator brings in a long text or one that no key sequence could build.
bool PasteInto(QLineEdit* box, const QString& text);

} // namespace halvista::test
