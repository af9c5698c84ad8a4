/*
 * Drives a QHeaderView with made-up mouse events, so that tests resize, double-click and move
 * columns as a user would. Each gesture works out its x positions from the header's present
 * geometry and sends its events in order straight to the viewport through send().
 */
#include "support/HeaderInput.h"

#include <QApplication>
#include <QMouseEvent>

namespace testing_support {

namespace {

// button is the one that changed, buttons those still down afterwards; a release therefore passes
// LeftButton and NoButton.
void send(QHeaderView *header, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget *viewport = header->viewport();
    const QPointF at(x, header->height() / 2);
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Just inside a column's right edge, where the header offers to resize it.
int edgeOf(QHeaderView *header, int column)
{
    return header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
}

} // namespace

// A column at 100 that is 80 wide is gripped at 179; with dx 30 the pointer goes to 194, then 209.
void dragColumnEdge(QHeaderView *header, int column, int dx)
{
    const int x = edgeOf(header, column);
    send(header, QEvent::MouseMove, x, Qt::NoButton, Qt::NoButton);
    send(header, QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton);
    send(header, QEvent::MouseMove, x + dx / 2, Qt::NoButton, Qt::LeftButton);
    send(header, QEvent::MouseMove, x + dx, Qt::NoButton, Qt::LeftButton);
    send(header, QEvent::MouseButtonRelease, x + dx, Qt::LeftButton, Qt::NoButton);
}

void doubleClickColumnEdge(QHeaderView *header, int column)
{
    const int x = edgeOf(header, column);
    send(header, QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton);
    send(header, QEvent::MouseButtonRelease, x, Qt::LeftButton, Qt::NoButton);
    send(header, QEvent::MouseButtonDblClick, x, Qt::LeftButton, Qt::LeftButton);
    send(header, QEvent::MouseButtonRelease, x, Qt::LeftButton, Qt::NoButton);
}

// column is a logical index, to a visual position. For a target at 200 that is 100 wide, the drop
// is at 275 coming from the left and 225 from the right.
void dragColumnTo(QHeaderView *header, int column, int to)
{
    const int from = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    const int target = header->logicalIndex(to);
    // Past the middle of the target, seen from where the caption comes.
    const bool right = to > header->visualIndex(column);
    const int onto = header->sectionViewportPosition(target) + header->sectionSize(target) * (right ? 3 : 1) / 4;
    send(header, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // One pixel beyond the drag distance, so the header takes the press for a move and not a
    // click.
    send(header, QEvent::MouseMove, from + (right ? 1 : -1) * (QApplication::startDragDistance() + 1),
         Qt::NoButton, Qt::LeftButton);
    send(header, QEvent::MouseMove, onto, Qt::NoButton, Qt::LeftButton);
    send(header, QEvent::MouseButtonRelease, onto, Qt::LeftButton, Qt::NoButton);
}

} // namespace testing_support
