#include "document/product_107_table.h"

#include "document/document_layouts.h"
#include "platform/report/recordset_data_source.h"
#include "platform/report/value_format.h"

namespace corvane {

arPlanItem_ED_CVD01::arPlanItem_ED_CVD01(int table)
{
    const QByteArray file = QByteArrayLiteral("arPlanItem_ED_CVD01_") + QByteArray::number(table) + ".rpx";
    loadLayout(builtInLayout(file.constData()));

    report::Section& detail = section(QStringLiteral("Detail"));
    detail.setFormatHandler([this, table](report::Section& band) {
        for (const auto& control : band.controls()) {
            if (control->kind() != report::ControlKind::TextBox) {
                continue;
            }
            auto& box = static_cast<report::TextBox&>(*control);
            if (report::isNumericZero(box.dataValue())) {
                box.setText(QString());
            }
        }
        if (table == 2) {
            ++m_rowCount;
        }
    });

    if (table == 2) {
        setReportStartHandler([this] { m_rowCount = 0; });
        // A short high table is followed by blank space as tall as ten more lines.
        section(QStringLiteral("GroupFooter1")).setFormatHandler([this](report::Section& footer) {
            const int detailHeight = section(QStringLiteral("Detail")).height();
            footer.setHeight(m_rowCount > 10 ? 2475 : 10 * detailHeight + 2475);
        });
    }
}

void arPlanItem_ED_CVD01::setSourceRecordset(Recordset rows)
{
    dataControl(QStringLiteral("DC")).setDataSource(std::make_shared<report::RecordsetDataSource>(std::move(rows)));
}

void DesignProduct107BenefitTable(report::Report& report, std::shared_ptr<Recordset> sourceRecordset)
{
    report.loadLayout(builtInLayout("arBenefitTable_ED_DMA11.rpx"));
    // The handler keeps the rows, so they live as long as the report.
    report.setReportStartHandler([&report, rows = std::move(sourceRecordset)] {
        for (int table = 1; table <= 4; ++table) {
            auto design = std::make_unique<arPlanItem_ED_CVD01>(table);
            // Each table reads the rows from the first one, on its own clone.
            design->setSourceRecordset(rows->clone());
            report.subReport(QStringLiteral("SubReport%1").arg(table)).setReport(std::move(design));
        }
    });
}

}  // namespace corvane
