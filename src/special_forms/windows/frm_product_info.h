#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmProductInfo;
}

namespace corvane {

// The product information browser: the catalog's products and combinations
// above, its riders below, each with its entry ages. It only reads the catalog.
class frmProductInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmProductInfo(QWidget* owner = nullptr);
    ~frmProductInfo() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitSplitter();
    void InitListColumns();
    void FillProductInfoList();
    void FillRiderList();
    void FitToLists();
    void Form_Resize();

    std::unique_ptr<Ui::frmProductInfo> ui;
    bool m_shown = false;
};

// Where the controls go for a window of W x H twips (its outer size); hidden
// when the window is too small to hold them.
struct ProductInfoLayout {
    bool visible = false;
    int splitterWidth = 0;
    int splitterHeight = 0;
    int closeLeft = 0;
    int closeTop = 0;
};
ProductInfoLayout GetProductInfoLayout(int W, int H, int closeWidth);

}  // namespace corvane
