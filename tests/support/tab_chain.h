#pragma once

// The Tab order of a window as the user meets it, and the order in which its
// controls are seen (rows from top to bottom, each row from left to right).
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace corvane::test {

// Presses Tab from the start control until the focus comes back to it and
// returns the object names met on the way (the start first). `afterKey` lets
// the window's focus events run after each key.
inline QStringList walkTabChain(QWidget* start, const std::function<void()>& afterKey)
{
    QStringList names;
    start->setFocus(Qt::TabFocusReason);
    afterKey();
    QWidget* focus = QApplication::focusWidget();
    for (int step = 0; step < 200 && focus != nullptr; ++step) {
        names << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
        afterKey();
        focus = QApplication::focusWidget();
        if (focus == start) {
            break;
        }
    }
    return names;
}

// The controls Tab can reach (visible, enabled, a Tab stop of their own) in
// the order they are seen. Controls whose middles are within `rowTolerance`
// pixels of a row's first control belong to that row.
inline QStringList visualOrder(QWidget* window, int rowTolerance = 8)
{
    struct Placed {
        QString name;
        int middleY;
        int left;
    };
    std::vector<Placed> placed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QWidget* parent = w->parentWidget();
        const bool partOfAControl =
            qobject_cast<QComboBox*>(parent) != nullptr || qobject_cast<QAbstractSpinBox*>(parent) != nullptr;
        if (partOfAControl || w->focusProxy() != nullptr || (w->focusPolicy() & Qt::TabFocus) == 0 ||
            !w->isVisibleTo(window) || !w->isEnabled()) {
            continue;
        }
        const QPoint topLeft = w->mapTo(window, QPoint(0, 0));
        placed.push_back({w->objectName(), topLeft.y() + w->height() / 2, topLeft.x()});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.middleY < b.middleY; });
    std::vector<std::vector<Placed>> rows;
    for (const Placed& p : placed) {
        if (rows.empty() || p.middleY - rows.back().front().middleY > rowTolerance) {
            rows.emplace_back();
        }
        rows.back().push_back(p);
    }
    QStringList names;
    for (auto& row : rows) {
        std::sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) { return a.left < b.left; });
        for (const Placed& p : row) {
            names << p.name;
        }
    }
    return names;
}

}  // namespace corvane::test
