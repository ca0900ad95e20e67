/*
 * A list that flows down and then across in three columns, and signals each mouse release.
 */
#include "main/TerminalListWidget.h"

#include <QResizeEvent>

namespace halvista {

TerminalListWidget::TerminalListWidget(QWidget* parent)
    : QListWidget(parent)
{
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TerminalListWidget::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    // A viewport 600 pixels wide gives cells of 200.
    setGridSize(QSize(viewport()->width() / 3, fontMetrics().height() + 6));
}

void TerminalListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class handles the release first, so receivers of the signal see the updated list.
    QListWidget::mouseReleaseEvent(event);
    emit mouseReleased();
}

} // namespace halvista
