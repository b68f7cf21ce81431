#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmChangeList;
}

namespace corvane {

// The change list of the system, read-only, in a sizeable window.
class frmChangeList : public QWidget {
    Q_OBJECT
public:
    ~frmChangeList() override;

    // Shows the window (brings it to the front when it is open). When the
    // change list cannot be read it shows "加载更改清单失败。" titled "警告",
    // with the file and the reason, and no window: answers nullptr then.
    static frmChangeList* showChangeList();

    // The frame, in twips, added to the client's size to make the window's
    // size that the layout reads.
    static constexpr int kNominalFrameWidth = 120;
    static constexpr int kNominalFrameHeight = 405;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    frmChangeList();
    // Fills the text box from the change list; false, with the file and the
    // reason, when it cannot be read.
    bool LoadChangeList(QString* failure);
    // Places the text box and the button for the window's size (twips): both
    // hidden below 345 x 1650, else filling the window.
    void arrange();

    std::unique_ptr<Ui::frmChangeList> ui;
};

}  // namespace corvane
