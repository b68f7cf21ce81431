#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmAgent;
}

namespace corvane {

// The agent and agency editor (modal). It opens on CurrentAgentNo; a save
// sets CurrentAgentNo to the saved number, leaving with "退出(&X)" or Esc
// empties it.
class frmAgent : public QDialog {
    Q_OBJECT
public:
    explicit frmAgent(QWidget* owner = nullptr);
    ~frmAgent() override;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillTypeList();
    void ArrangeForType();
    void LoadAgentRecord(const QString& number);
    bool IsRecordComplete() const;
    bool isAgency() const;
    // What the name box holds: a person's 姓名 or an agency's 名称.
    QString nameNoun() const;

    void txtNo_LostFocus();
    void cmdSave_Click();

    std::unique_ptr<Ui::frmAgent> ui;
    bool m_shown = false;
};

}  // namespace corvane
