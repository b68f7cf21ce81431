/*
 * Defines the plan-item and product-text subreport designs. Each loads a built-in layout and
 * installs section handlers. Rows arrive through feed, which wraps the recordset in a shared
 * RecordsetDataSource on the dc control, replacing the source held before.
 */
#include "document/benefit_subreports.h"

#include "document/document_layouts.h"
#include "platform/report/recordset_data_source.h"
#include "platform/report/value_format.h"

#include <memory>

namespace corvane {

using report::Section;

namespace {

void feed(report::Report& report, Recordset rows)
{
    report.dataControl(QStringLiteral("dc")).setDataSource(
        std::make_shared<report::RecordsetDataSource>(std::move(rows)));
}

}  // namespace

arPlanItem::arPlanItem()
{
    loadLayout(builtInLayout("arPlanItem.rpx"));

    section(QStringLiteral("Detail")).setFormatHandler([this](Section&) {
        // Amounts and terms that are the number zero print as blank cells;
        // the name always prints.
        static const char* const kZeroBlank[] = {"txtSA",         "txtCoverTerm",   "txtPayingTerm",
                                                 "txtPremFreq",   "txtTermPremium", "txtYearlyPremium"};
        for (const char* name : kZeroBlank) {
            report::TextBox& box = textBox(QLatin1String(name));
            // The test is on the bound value, not the shown text, so a zero formatted as text is
            // still blanked.
            if (report::isNumericZero(box.dataValue())) {
                box.setText(QString());
            }
        }
        // A long cover term ("至 88 周岁") needs the smaller type to fit its column.
        report::TextBox& cover = textBox(QStringLiteral("txtCoverTerm"));
        // Six characters or more switches to 8 point: a seven-character term prints at 8, a
        // five-character one at 10.5.
        cover.setFontSize(cover.text().size() >= 6 ? 8.0 : 10.5);
    });

    // Runs before print, once the detail's height is final, and stretches the eight column rules
    // linDV0 to linDV7 to that height so they stay unbroken when a line grows.
    section(QStringLiteral("Detail")).setBeforePrintHandler([this](Section& detail) {
        for (int i = 0; i <= 7; ++i) {
            line(QStringLiteral("linDV%1").arg(i)).setY2(detail.height());
        }
    });
}

void arPlanItem::setSourceRecordset(Recordset rows)
{
    feed(*this, std::move(rows));
}

arProductText::arProductText(const QString& title)
{
    loadLayout(builtInLayout("arProductText.rpx"));
    label(QStringLiteral("lblTitle")).setCaption(title);

    section(QStringLiteral("Detail")).setFormatHandler([this](Section&) {
        // A Null nType counts as 0.
        const std::int16_t type = field(QStringLiteral("nType")).isNull()
                                      ? std::int16_t{0}
                                      : static_cast<std::int16_t>(field(QStringLiteral("nType")).toInt());
        label(QStringLiteral("lblStar")).setVisible(type == 0);
        report::TextBox& detail = textBox(QStringLiteral("txtDetail"));
        // Types 0 and 1 start at 567, and other types indent to 992; the widths keep the right
        // edge at 9709 either way (567 + 9142 and 992 + 8717). Only type 0 shows the star.
        if (type != 0 && type != 1) {
            detail.setWidth(8717);
            detail.setLeft(992);
        } else {
            detail.setLeft(567);
            detail.setWidth(9142);
        }
        detail.setText(field(QStringLiteral("sDetail")).toString());
    });
}

void arProductText::setSourceRecordset(Recordset rows)
{
    feed(*this, std::move(rows));
}

// The subclasses differ only in the title they pass to arProductText.
arProductFeature::arProductFeature() : arProductText(QStringLiteral("保险特色")) {}
arProductAdvantage::arProductAdvantage() : arProductText(QStringLiteral("保险利益")) {}
arProductExclusions::arProductExclusions() : arProductText(QStringLiteral("保险责任免除")) {}
arProductDividendAndDistribution::arProductDividendAndDistribution() : arProductText(QStringLiteral("红利及红利分配")) {}
arProductCoolingoffPeridSurrender::arProductCoolingoffPeridSurrender() : arProductText(QStringLiteral("犹豫期及退保")) {}

}  // namespace corvane
