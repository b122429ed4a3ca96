#pragma once
#include <QRect>

// Where a window opens: never larger than the room it opens in (a window larger than the room
// would hide its own bottom and right, buttons and columns included), centred across, and down by
// `downShare` of the room it leaves free (1/2 centres it, 1/3 sets it a little high, as the
// main window's children sit).
namespace WindowPlacement {
QRect within(const QSize& wanted, const QRect& room, double downShare = 0.5);
} // namespace WindowPlacement
