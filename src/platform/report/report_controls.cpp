/*
 * Implements the report controls. The base keeps kind, name, rectangle and visibility, and text
 * controls keep a style that is edited as style text. A text box formats its bound value into its
 * text, and a line keeps its two ends and derives its rectangle from them. A picture is read for
 * the box that its geometry and size mode give.
 */
#include "platform/report/report_controls.h"

#include "platform/report/data_source.h"
#include "platform/report/pictures/picture_file.h"
#include "platform/report/report.h"
#include "platform/report/value_format.h"

namespace corvane::report {

ReportControl::ReportControl(ControlKind kind, QString name) : m_kind(kind), m_name(std::move(name)) {}

ReportControl::~ReportControl() = default;

void ReportControl::setGeometry(const QRect& rect)
{
    m_rect = rect;
}

TextControl::TextControl(ControlKind kind, QString name, bool canGrow)
    : ReportControl(kind, std::move(name)), m_canGrow(canGrow)
{
}

QString TextControl::style() const
{
    return toStyleText(m_style);
}

void TextControl::setStyle(const QString& styleText)
{
    applyStyleText(m_style, styleText);
}

Label::Label(QString name) : TextControl(ControlKind::Label, std::move(name), false) {}

TextBox::TextBox(QString name) : TextControl(ControlKind::TextBox, std::move(name), true) {}

void TextBox::setDataValue(const QVariant& value)
{
    m_dataValue = value;
    // The text is derived only here: changing the output format later leaves the text as it is
    // until the next value is set.
    setText(formatValue(value, m_outputFormat));
}

LineControl::LineControl(QString name) : ReportControl(ControlKind::Line, std::move(name)) {}

void LineControl::setEnds(int x1, int y1, int x2, int y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    // Ends at (100, 50) and (20, 80) give left 20, top 50, width 80 and height 30. storeGeometry
    // is used so the override below is not re-entered.
    storeGeometry(QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)));
}

void LineControl::setGeometry(const QRect& rect)
{
    // Each end keeps its direction. For a line from (100, 50) to (20, 80) given the rect (0, 0,
    // 80, 30): x1 > x2, so x1 takes the right edge 80 and x2 the left edge 0, while y1 takes the
    // top 0 and y2 the bottom 30.
    const int left = rect.left();
    const int right = rect.left() + rect.width();
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    setEnds(m_x1 <= m_x2 ? left : right, m_y1 <= m_y2 ? top : bottom, m_x1 <= m_x2 ? right : left,
            m_y1 <= m_y2 ? bottom : top);
}

ShapeControl::ShapeControl(QString name) : ReportControl(ControlKind::Shape, std::move(name)) {}

PictureBox pictureBoxOf(const QSizeF& twips, PictureSizeMode mode)
{
    PictureBox box;
    // Clipped, only the clip size is set and the pixel size stays unset. Otherwise, Stretch
    // ignores the aspect ratio and Zoom keeps it.
    if (mode == PictureSizeMode::Clip) {
        box.clipTwips = twips;
    } else {
        box.pixels = printPixels(twips);
        box.fit = mode == PictureSizeMode::Stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio;
    }
    return box;
}

PictureControl::PictureControl(QString name) : ReportControl(ControlKind::Picture, std::move(name)) {}

void PictureControl::loadPicture(const QString& path)
{
    // Read with the pixels its box prints; clipped, only the part of it the
    // box shows at its natural size, with the pixels that part prints at.
    m_picture = loadPictureFile(path, pictureBoxOf(QSizeF(geometry().size()), m_sizeMode));
}

SubReport::SubReport(QString name) : ReportControl(ControlKind::SubReport, std::move(name)) {}

SubReport::~SubReport() = default;

void SubReport::setReport(std::unique_ptr<Report> report)
{
    // Any report held before is destroyed here.
    m_report = std::move(report);
}

DataControl::DataControl(QString name) : ReportControl(ControlKind::DataControl, std::move(name)) {}

}  // namespace corvane::report
