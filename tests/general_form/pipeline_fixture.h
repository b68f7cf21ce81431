#pragma once

// The form of a proposal ready to be stored: the generation pipeline's tests
// press "生成计划书(&P)" and answer the page dialog, then read what was stored.

#include "rider_form_fixture.h"

#include "document/windows/frm_pages.h"
#include "platform/base/app_paths.h"
#include "platform/db/recordset.h"
#include "support/modal_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <functional>
#include <memory>

namespace corvane::test {

class PipelineTest : public RiderFormTest {
protected:
    // Owner and insured alike, agent 100001 and a complete plan.
    void enterProposal(const PlanArgs& plan)
    {
        enterPlan(plan);
        type(ui().txtOwner, QStringLiteral("王先生"));
        type(ui().txtAgentNo, QStringLiteral("100001"));
        messages.clear();
    }

    // Presses the button; the page dialog, when it comes, is continued with
    // every page or cancelled.
    void generate(bool print = false)
    {
        generateBy(
            [this] {
                focus(ui().cmdProcess);
                ui().cmdProcess->click();
            },
            print);
    }
    // The same with the agent's own way of pressing it (a key, the mouse).
    void generateBy(const std::function<void()>& press, bool print = false)
    {
        dialogSeen = false;
        // The page dialog, whenever it shows during the press.
        const auto answer = answerModalWindow<frmPages>([this, print](frmPages& dialog) {
            dialogSeen = true;
            if (whileDialogOpen) whileDialogOpen();
            if (print) {
                for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
                    if (box->isEnabled()) box->setChecked(true);
                }
            }
            dialog.findChild<QPushButton*>(print ? QStringLiteral("cmdProcess") : QStringLiteral("cmdCancel"))->click();
        });
        press();
        settle();
    }

    static int rowCount(const QString& table)
    {
        Recordset rs;
        rs.open(QStringLiteral("SELECT COUNT(*) FROM ") + table, investDb());
        return static_cast<int>(rs.field(0).toInt64());
    }
    // The plan lines as "item/sub name sa cover paying freq term yearly".
    static QStringList planLines()
    {
        QStringList lines;
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM tbPlanDetail ORDER BY rowid"), investDb());
        for (; !rs.eof(); rs.moveNext()) {
            const auto money = [&](const char* name) { return rs.field(QLatin1String(name)).toCurrency().toString(2); };
            const auto text = [&](const char* name) { return rs.field(QLatin1String(name)).toString(); };
            lines << QStringLiteral("%1/%2 %3 %4 %5 %6 %7 %8 %9")
                         .arg(text("nItem"), text("nSubItem"), text("sItem"), money("curSA"), text("sCoverTerm"),
                              text("sPayingTerm"), text("sPremFreq"), money("curTermPremium"),
                              money("curYearlyPremium"));
        }
        return lines;
    }
    static QStringList column(const QString& sql)
    {
        QStringList values;
        Recordset rs;
        rs.open(sql, investDb());
        for (; !rs.eof(); rs.moveNext()) values << rs.field(0).toString();
        return values;
    }

    // The page layouts and pictures a printed document needs.
    static void copyReportFiles()
    {
        for (const char* folder : {"Report", "Pics"}) {
            const QDir source(QStringLiteral(CORVANE_PROGRAM_DIR "/") + QLatin1String(folder));
            QDir(GetAppPath()).mkpath(QLatin1String(folder));
            for (const QString& name : source.entryList(QDir::Files)) {
                QFile::copy(source.filePath(name), GetAppPath() + QLatin1String(folder) + u'/' + name);
            }
        }
    }

    bool dialogSeen = false;
    // Runs while the page dialog waits for its answer.
    std::function<void()> whileDialogOpen;
};

}  // namespace corvane::test
