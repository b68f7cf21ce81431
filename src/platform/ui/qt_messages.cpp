#include "platform/ui/qt_messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

namespace corvane {

namespace {

QMessageBox::Icon toQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

int messageBoxWidthForTitle(const QString& title)
{
    // Window managers draw titles in a bold face of about the application
    // font's size, beside an icon and up to three title-bar buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    const int titleButtons = 3 * 32;
    const int iconAndMargins = 2 * 32;
    return QFontMetrics(font).horizontalAdvance(title) + titleButtons + iconAndMargins;
}

MsgResult QtMessages::show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr) {
        owner = QApplication::activeWindow();
    }
    QMessageBox box(owner);
    box.setWindowTitle(title.isEmpty() ? ApplicationTitle : title);
    // Texts are shown as written: line breaks of the messages are CR LF.
    box.setTextFormat(Qt::PlainText);
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(shown);
    box.setIcon(toQtIcon(icon));

    QPushButton* yes = nullptr;
    if (buttons == MsgButtons::YesNo) {
        yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
    } else {
        QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }
    const QString shownTitle = title.isEmpty() ? ApplicationTitle : title;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // QMessageBox sizes itself to its text; a spacer row keeps it wide enough for the title.
        grid->addItem(new QSpacerItem(messageBoxWidthForTitle(shownTitle), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    noteMessageBoxShown();
    box.exec();
    if (buttons == MsgButtons::Ok) {
        return MsgResult::Ok;
    }
    return box.clickedButton() == yes ? MsgResult::Yes : MsgResult::No;
}

}  // namespace corvane
