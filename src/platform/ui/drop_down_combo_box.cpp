#include "platform/ui/drop_down_combo_box.h"

namespace corvane {

void DropDownComboBox::showPopup()
{
    emit dropDown();
    QComboBox::showPopup();
}

void onDropDown(DropDownComboBox* combo, std::function<void()> handler)
{
    QObject::connect(combo, &DropDownComboBox::dropDown, combo, std::move(handler));
}

}  // namespace corvane
