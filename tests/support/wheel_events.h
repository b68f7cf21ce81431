#pragma once

// A turn of the mouse wheel delivered as the window system delivers it:
// spontaneous, so Qt gives the focus by the control's focus policy first and
// hands an ignored wheel on to the parent, as it does for a real mouse.
#include <QApplication>
#include <QPointF>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace corvane::test {

// One notch at the middle of the control: towards the user moves down a
// list, away from the user moves up.
inline void turnWheel(QWidget* target, int notches)
{
    const QPointF at = QRectF(target->rect()).center();
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(target, &wheel);
}

inline void turnWheelDown(QWidget* target)
{
    turnWheel(target, 1);
}

inline void turnWheelUp(QWidget* target)
{
    turnWheel(target, -1);
}

}  // namespace corvane::test
