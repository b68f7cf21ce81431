#pragma once

#include "platform/report/pictures/picture_size.h"
#include "platform/report/report_types.h"
#include "platform/report/text_style.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QVariant>

#include <memory>

namespace corvane::report {

class Report;
class ReportDataSource;

enum class ControlKind { Label, TextBox, Line, Shape, Picture, SubReport, DataControl };

// A control of a report section. Positions are twips from the left of the
// printable width and the top of the section.
class ReportControl {
public:
    ReportControl(const ReportControl&) = delete;
    ReportControl& operator=(const ReportControl&) = delete;
    virtual ~ReportControl();

    ControlKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    int left() const { return m_rect.left(); }
    int top() const { return m_rect.top(); }
    int width() const { return m_rect.width(); }
    int height() const { return m_rect.height(); }
    QRect geometry() const { return m_rect; }
    void setLeft(int left) { setGeometry(QRect(left, top(), width(), height())); }
    void setTop(int top) { setGeometry(QRect(left(), top, width(), height())); }
    void setWidth(int width) { setGeometry(QRect(left(), top(), width, height())); }
    void setHeight(int height) { setGeometry(QRect(left(), top(), width(), height)); }
    virtual void setGeometry(const QRect& rect);

    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

protected:
    ReportControl(ControlKind kind, QString name);
    void storeGeometry(const QRect& rect) { m_rect = rect; }

private:
    ControlKind m_kind;
    QString m_name;
    QRect m_rect;
    bool m_visible = true;
};

// Labels and text boxes: a text in a box, drawn in its text style.
class TextControl : public ReportControl {
public:
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

    const TextStyle& textStyle() const { return m_style; }
    TextStyle& textStyle() { return m_style; }
    // The style as a style text, and a style text applied over the style
    // (Error 7002 when it is malformed).
    QString style() const;
    void setStyle(const QString& styleText);

    const FontSpec& font() const { return m_style.font; }
    void setFontName(const QString& name) { m_style.font.name = name; }
    void setFontSize(double points) { m_style.font.size = points; }
    void setFontBold(bool bold) { m_style.font.bold = bold; }
    int foreColor() const { return m_style.foreColor; }
    void setForeColor(int bgr) { m_style.foreColor = bgr; }
    // Background style: 0 transparent, 1 opaque (filled with backColor).
    int backStyle() const { return m_style.opaque ? 1 : 0; }
    void setBackStyle(int style) { m_style.opaque = style != 0; }
    int backColor() const { return m_style.backColor; }
    void setBackColor(int bgr) { m_style.backColor = bgr; }
    TextAlign alignment() const { return m_style.align; }
    void setAlignment(TextAlign align) { m_style.align = align; }

    // CanGrow: the box grows downwards when its wrapped text needs more
    // lines than its height holds; the controls below move down with it.
    bool canGrow() const { return m_canGrow; }
    void setCanGrow(bool canGrow) { m_canGrow = canGrow; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    // The text is a person's name: wrapped, it breaks only between the
    // name's parts (TextRole::Name); where its type is fitted to its box, a
    // word is cut only where no type down to the smallest keeps it whole.
    bool holdsName() const { return m_holdsName; }
    void setHoldsName(bool name) { m_holdsName = name; }

protected:
    TextControl(ControlKind kind, QString name, bool canGrow);

private:
    QString m_text;
    TextStyle m_style;
    bool m_canGrow;
    bool m_wordWrap = true;
    bool m_holdsName = false;
};

class Label : public TextControl {
public:
    explicit Label(QString name);
    const QString& caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
};

// A text box shows its text; bound to a data field, each record sets its data
// value and the text the value shows under the output format.
class TextBox : public TextControl {
public:
    explicit TextBox(QString name);

    const QString& dataField() const { return m_dataField; }
    void setDataField(const QString& field) { m_dataField = field; }
    const QString& outputFormat() const { return m_outputFormat; }
    void setOutputFormat(const QString& format) { m_outputFormat = format; }

    const QVariant& dataValue() const { return m_dataValue; }
    // Sets the value and the text it shows under the output format.
    void setDataValue(const QVariant& value);

private:
    QString m_dataField;
    QString m_outputFormat;
    QVariant m_dataValue;
};

// A line from (x1, y1) to (x2, y2).
class LineControl : public ReportControl {
public:
    explicit LineControl(QString name);

    int x1() const { return m_x1; }
    int y1() const { return m_y1; }
    int x2() const { return m_x2; }
    int y2() const { return m_y2; }
    void setX1(int x) { setEnds(x, m_y1, m_x2, m_y2); }
    void setY1(int y) { setEnds(m_x1, y, m_x2, m_y2); }
    void setX2(int x) { setEnds(m_x1, m_y1, x, m_y2); }
    void setY2(int y) { setEnds(m_x1, m_y1, m_x2, y); }
    void setEnds(int x1, int y1, int x2, int y2);
    // Moving or sizing the box moves the ends with it.
    void setGeometry(const QRect& rect) override;

    const PenSpec& pen() const { return m_pen; }
    void setLineStyle(int style) { m_pen.style = style; }
    void setLineWeight(int units) { m_pen.width = units; }
    void setLineColor(int bgr) { m_pen.color = bgr; }

private:
    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
    PenSpec m_pen;
};

enum class ShapeKind { Rectangle, Ellipse, RoundRectangle };

class ShapeControl : public ReportControl {
public:
    explicit ShapeControl(QString name);

    ShapeKind shape() const { return m_shape; }
    void setShape(ShapeKind shape) { m_shape = shape; }
    const PenSpec& pen() const { return m_pen; }
    void setLineStyle(int style) { m_pen.style = style; }
    void setLineWeight(int units) { m_pen.width = units; }
    void setLineColor(int bgr) { m_pen.color = bgr; }
    int backStyle() const { return m_opaque ? 1 : 0; }
    void setBackStyle(int style) { m_opaque = style != 0; }
    int backColor() const { return m_backColor; }
    void setBackColor(int bgr) { m_backColor = bgr; }

private:
    ShapeKind m_shape = ShapeKind::Rectangle;
    PenSpec m_pen;
    bool m_opaque = false;
    int m_backColor = White;
};

// How a picture fills its box: cut at the box, stretched to it, or scaled to
// fit inside it keeping its proportions.
enum class PictureSizeMode { Clip, Stretch, Zoom };

// What a picture in a box of `twips` filled as `mode` says is read for and
// drawn with: the one box both take its pixels from, so that a picture read
// for its box is drawn as it was read. Clipped, it prints at its natural size
// from the box's top left, cut at the box: it is read as the part the box
// shows.
PictureBox pictureBoxOf(const QSizeF& twips, PictureSizeMode mode);

class PictureControl : public ReportControl {
public:
    explicit PictureControl(QString name);

    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture) { m_picture = picture; }
    // Loads the picture from a file (Error 53 when it cannot be read), with
    // the pixels its box and size mode print: set them first.
    void loadPicture(const QString& path);
    PictureSizeMode sizeMode() const { return m_sizeMode; }
    void setSizeMode(PictureSizeMode mode) { m_sizeMode = mode; }

private:
    QImage m_picture;
    PictureSizeMode m_sizeMode = PictureSizeMode::Stretch;
};

// Holds a report that runs inside the section each time the section prints;
// its rows flow down the page and break across pages between rows. Without
// a report the control prints nothing.
class SubReport : public ReportControl {
public:
    explicit SubReport(QString name);
    ~SubReport() override;

    Report* report() const { return m_report.get(); }
    // Replaces (and releases) the report held.
    void setReport(std::unique_ptr<Report> report);

private:
    std::unique_ptr<Report> m_report;
};

// Feeds its report one detail per record of its data source. The source is
// shared: the caller may keep it, the report keeps it until it is replaced
// or the report is released. No source means no records.
class DataControl : public ReportControl {
public:
    explicit DataControl(QString name);

    const std::shared_ptr<ReportDataSource>& dataSource() const { return m_source; }
    void setDataSource(std::shared_ptr<ReportDataSource> source) { m_source = std::move(source); }

private:
    std::shared_ptr<ReportDataSource> m_source;
};

}  // namespace corvane::report
