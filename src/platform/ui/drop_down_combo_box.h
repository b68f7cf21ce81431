#pragma once

#include <QComboBox>

#include <functional>

namespace corvane {

// A combo box that tells its window before its list drops down, so the
// window can fill or refresh the list first. Windows promote their combo
// boxes to it in the .ui file where they need the hook.
class DropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;

signals:
    void dropDown();
};

// Runs the handler each time the list is about to drop down, after the focus
// events still pending (the LostFocus of the field just left).
void onDropDown(DropDownComboBox* combo, std::function<void()> handler);
// The same, dropped as well when `context` goes (a HandlerScope's context).
void onDropDown(DropDownComboBox* combo, const QObject* context, std::function<void()> handler);

}  // namespace corvane
