// Header and footer drawn on the joined pages of a proposal document.
#include "document/base_info_row.h"
#include "document/page_builders.h"

#include "core/agent_records.h"
#include "platform/base/app_paths.h"
#include "platform/base/settings.h"
#include "platform/report/page_canvas.h"
#include "platform/report/pictures/picture_file.h"

#include <optional>

namespace corvane {

namespace {

constexpr int margin = 1080;
// The agency's lines can be long (name, address); they never reach the page number.
constexpr int agencyLineWidth = 4000;

const QString slogan = QStringLiteral("专 为 您 设 计 的 保 障 计 划");

// Draws a text in a box of its own measured size, at most maxWidth wide when given.
void drawMeasured(report::PageCanvas& canvas, const QString& text, int left, int top, int maxWidth = 0)
{
    const QSize size = canvas.measureText(text);
    const int width = maxWidth > 0 ? std::min(size.width(), maxWidth) : size.width();
    canvas.drawText(text, left, top, width, size.height());
}

// The same with the box's right edge at `right`.
void drawRightAligned(report::PageCanvas& canvas, const QString& text, int right, int top)
{
    const QSize size = canvas.measureText(text);
    canvas.drawText(text, right - size.width(), top, size.width(), size.height());
}

void useFooterFont(report::PageCanvas& canvas)
{
    canvas.setForeColor(report::Black);
    canvas.setFontName(QStringLiteral("宋体"));
    canvas.setFontSize(10);
}

// The three contact lines of the insurer, from the settings.
QStringList insurerLines()
{
    const Settings& s = currentSettings();
    return {s.insurerAddress,
            QStringLiteral("总机电话：") + s.insurerSwitchboard + QStringLiteral("   服务热线:") + s.insurerHotline,
            QStringLiteral("传真号码：") + s.insurerFax + QStringLiteral("   邮政编码：") + s.insurerPostalCode};
}

}  // namespace

bool GetBrokerFooterLines(QString& line1, QString& line2, QString& line3)
{
    const QString number = ReadBaseInfoRow().sAgentNo;
    QString name;
    QString phone;
    QString fax;
    QString address;
    QString postalCode;
    if (!GetBroker(number, name, phone, fax, address, postalCode)) {
        return false;
    }
    line1 = name;
    line2 = QStringLiteral("地址：") + address;
    if (!postalCode.isEmpty()) {
        line2 += QStringLiteral("（") + postalCode + QStringLiteral("）");
    }
    line3 = phone.isEmpty() ? QStringLiteral("电话：") + QString(14, u' ') : QStringLiteral("电话：") + phone;
    if (!fax.isEmpty()) {
        line3 += QStringLiteral("  传真：") + fax;
    }
    return true;
}

void DrawPageHeaders(report::PageCollection& pages, bool decorateFirstPage)
{
    const int n = pages.count();
    if (n == 0) {
        return;
    }
    // The logo prints at its own size, in hundredths of a millimetre over 4,
    // as twips, and is read into the pixels it prints there.
    const report::PictureAtItsSize logo =
        report::loadPictureAtItsOwnSize(GetPicsPath() + QStringLiteral("NORDALogo.jpg"), 0.25);
    for (int p = decorateFirstPage ? 0 : 1; p < n; ++p) {
        report::PageCanvas canvas(pages.page(p));
        const int w = canvas.pageWidth();
        canvas.drawPicture(logo.picture, margin, 660, logo.twips.width(), logo.twips.height());
        canvas.setForeColor(report::Black);
        canvas.setFontName(QStringLiteral("楷体_GB2312"));
        canvas.setFontSize(10);
        drawRightAligned(canvas, slogan, w - margin, 960);
        canvas.setPenStyle(report::LineStyle::Solid);
        canvas.setPenWidth(2);
        canvas.drawLine(margin, 1200, w - margin, 1200);
    }
}

void DrawPageFooters(report::PageCollection& pages, bool agencyFooter, bool decorateFirstPage)
{
    const int n = pages.count();
    if (n == 0) {
        return;
    }
    // The agency's lines are read once, on the first page that shows them.
    std::optional<QStringList> contactLines;
    for (int p = decorateFirstPage ? 0 : 1; p < n; ++p) {
        report::PageCanvas canvas(pages.page(p));
        const report::FontSpec font = canvas.font();
        const int penStyle = canvas.penStyle();
        const int penWidth = canvas.penWidth();

        const int w = canvas.pageWidth();
        const int r = canvas.pageHeight() - 1200;
        canvas.setPenStyle(report::LineStyle::Solid);
        canvas.setPenWidth(2);
        canvas.drawLine(margin, r, w - margin, r);

        if (!contactLines) {
            contactLines = QStringList();
            if (!agencyFooter) {
                *contactLines = insurerLines();
            } else {
                QString line1;
                QString line2;
                QString line3;
                if (GetBrokerFooterLines(line1, line2, line3)) {
                    *contactLines = {line1, line2, line3};
                }
            }
        }
        const int tops[] = {r + 50, r + 300, r + 550};
        for (int i = 0; i < contactLines->size() && i < 3; ++i) {
            useFooterFont(canvas);
            drawMeasured(canvas, contactLines->at(i), 1140, tops[i], agencyFooter ? agencyLineWidth : 0);
        }
        useFooterFont(canvas);
        drawRightAligned(canvas,
                         QStringLiteral("第 %1 页, 共 %2 页").arg(p + 1).arg(n), w - margin, r + 300);

        canvas.setFont(font);
        canvas.setPenStyle(penStyle);
        canvas.setPenWidth(penWidth);
    }
}

}  // namespace corvane
