#include "platform/ui/drop_down_combo_box.h"

#include "platform/ui/window_services.h"

namespace corvane {

void DropDownComboBox::showPopup()
{
    emit dropDown();
    QComboBox::showPopup();
}

void onDropDown(DropDownComboBox* combo, std::function<void()> handler)
{
    onDropDown(combo, combo, std::move(handler));
}

void onDropDown(DropDownComboBox* combo, const QObject* context, std::function<void()> handler)
{
    // The field just left runs its LostFocus first: the list is filled from
    // what it wrote (a birth date typed a moment ago gives the age).
    QObject::connect(combo, &DropDownComboBox::dropDown, context, [handler = std::move(handler)] {
        flushFocusEvents();
        handler();
    });
}

}  // namespace corvane
