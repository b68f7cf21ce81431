#include "platform/ui/qt_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
    box.exec();
    if (buttons == MsgButtons::Ok) {
        return MsgResult::Ok;
    }
    return box.clickedButton() == yes ? MsgResult::Yes : MsgResult::No;
}

}  // namespace corvane
