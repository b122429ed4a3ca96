/*
 * Bounds the wanted size by the room, centres it across and sets it down by `downShare` of the
 * free height: 400 high in 1000 at 1/3 sits 200 down.
 */
#include "widgets/WindowPlacement.h"

#include <QtMath>

namespace WindowPlacement {

QRect within(const QSize& wanted, const QRect& room, double downShare)
{
    const QSize size = wanted.boundedTo(room.size());
    const int left = room.left() + qRound((room.width() - size.width()) / 2.0);
    const int top = room.top() + qRound((room.height() - size.height()) * downShare);
    return {QPoint(left, top), size};
}

} // namespace WindowPlacement
