/*
 * Reads an XML report layout into a Report and refuses anything outside the format with an Error
 * naming the file and, where one applies, the line. loadLayoutFile fetches the bytes: compiled-in
 * resources are read directly, and other paths go through readJudgedFile within layoutFileSizes.
 * It then hands the bytes to loadLayoutXml, which guards the nesting depth and clears the report
 * on any failure. LayoutReader walks the document with QXmlStreamReader: a single <report> root,
 * an optional <page> before every section, then sections in kind order, each holding its controls.
 * A subreport's layout is loaded while the outer one is still being read.
 */
#include "platform/report/layout_loader.h"

#include "platform/base/error.h"
#include "platform/base/judged_file.h"
#include "platform/report/pictures/picture_file.h"
#include "platform/report/report.h"
#include "platform/report/xml_fault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

namespace corvane::report {

namespace {

// The source named in every Error raised by this reader.
const QString errorSource = QStringLiteral("ReportLayout");

// A layout describes a few pages: the largest is some 10 KB. A file of
// megabytes is no layout, and reading it would only hold the print.
constexpr FileSizes layoutFileSizes{1, qint64(4) << 20};

// Nesting of subreport layouts that load other layouts; a layout that names
// itself would never end.
constexpr int maxLayoutDepth = 8;
// Per-thread count of layouts being read. loadLayoutXml raises it around each read and lowers it
// on success and on failure, so threads loading layouts side by side do not add to each other's
// nesting.
thread_local int layoutDepth = 0;

[[noreturn]] void layoutError(const QString& description)
{
    throw Error(ErrorNumber::Layout, errorSource, description);
}

// readSection compares these ranks. Its order check matches the order its message names only while
// SectionKind's values run in that order.
int sectionRank(SectionKind kind)
{
    return static_cast<int>(kind);
}

// Kind names match without regard to letter case, so "detail" is Detail. An unknown or empty name
// gives nullopt, which readSection refuses.
std::optional<SectionKind> sectionKindFromName(const QString& name)
{
    static const std::pair<const char*, SectionKind> kinds[] = {
        {"ReportHeader", SectionKind::ReportHeader}, {"PageHeader", SectionKind::PageHeader},
        {"GroupHeader", SectionKind::GroupHeader},   {"Detail", SectionKind::Detail},
        {"GroupFooter", SectionKind::GroupFooter},   {"PageFooter", SectionKind::PageFooter},
        {"ReportFooter", SectionKind::ReportFooter},
    };
    for (const auto& [text, kind] : kinds) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            return kind;
        }
    }
    return std::nullopt;
}

// Reads one layout document into the report and keeps the state the checks across sections need.
// Each fault throws at once and nothing is undone here; loadLayoutXml clears the report
// afterwards.
class LayoutReader {
public:
    // m_document keeps the raw bytes so that failXml can describe a parser fault from the source
    // text, while m_xml parses the same bytes.
    LayoutReader(Report& report, const QByteArray& xml, QString sourceName, QString baseFolder)
        : m_report(report),
          m_document(xml),
          m_xml(xml),
          m_sourceName(std::move(sourceName)),
          m_baseFolder(std::move(baseFolder))
    {
    }

    void read()
    {
        // A document with no start element at all, such as an empty one or one holding only
        // comments, fails here. Malformed XML fails inside nextChildElement through failXml.
        if (!nextChildElement()) {
            fail(QStringLiteral("文件中没有 <report> 元素"));
        }
        if (m_xml.name() != u"report") {
            fail(QStringLiteral("根元素必须是 <report>，而不是 <%1>").arg(m_xml.name()));
        }
        checkAttributes({"name", "version"});
        const QString version = text("version");
        // An absent or empty version is taken as version 1; any other value is refused.
        if (!version.isEmpty() && version != u"1") {
            fail(QStringLiteral("不支持的版本 %1").arg(version));
        }
        // Once a section has been read, a later <page> is refused, as is a second <page>.
        bool sectionsStarted = false;
        while (nextChildElement()) {
            if (m_xml.name() == u"page") {
                if (sectionsStarted || m_pageRead) {
                    fail(QStringLiteral("<page> 只能出现一次，且在所有 <section> 之前"));
                }
                readPage();
                m_pageRead = true;
            } else if (m_xml.name() == u"section") {
                sectionsStarted = true;
                readSection();
            } else {
                fail(QStringLiteral("未知元素 <%1>").arg(m_xml.name()));
            }
        }
        // Nothing but blanks, comments and processing instructions may follow.
        while (!m_xml.atEnd()) {
            // Reading to the end lets the parser flag elements or text after </report> as an XML
            // error, reported below.
            m_xml.readNext();
        }
        if (m_xml.hasError()) {
            failXml();
        }
        // These checks need the whole document, so they run last.
        finishChecks();
    }

private:
    [[noreturn]] void fail(const QString& why) const { failAt(m_xml.lineNumber(), why); }

    [[noreturn]] void failAt(qint64 line, const QString& why) const
    {
        layoutError(QStringLiteral("报表布局文件 %1 有误（第 %2 行）：%3").arg(m_sourceName).arg(line).arg(why));
    }

    // The parser has stopped at a fault of the XML itself.
    [[noreturn]] void failXml() const
    {
        const XmlFault fault = describeXmlFault(m_xml, m_document);
        failAt(fault.line, fault.reason);
    }

    // Text where the format has none. The parser is past the text by then,
    // on the line of the markup that ends it: the text's own line is counted
    // back from there.
    [[noreturn]] void refuseText() const
    {
        const QStringView content = m_xml.text();
        qsizetype first = 0;
        while (first < content.size() && content[first].isSpace()) {
            ++first;
        }
        failAt(m_xml.lineNumber() - content.sliced(first).count(u'\n'),
               QStringLiteral("此处不能有文本“%1”").arg(content.trimmed()));
    }

    // The next element inside the current one; false at its end. Blanks,
    // comments and processing instructions between elements are passed
    // over, text is not.
    bool nextChildElement()
    {
        // Returns true with the reader on the child's start element, or false on an end element,
        // which closes the current parent.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement()) {
                return true;
            }
            if (m_xml.isEndElement() || m_xml.isEndDocument()) {
                return false;
            }
            if (m_xml.isCharacters() && !m_xml.isWhitespace()) {
                refuseText();
            }
        }
        // The input ran out before an end element, which only an XML fault such as a premature end
        // can cause.
        failXml();
    }

    // Any attribute not in the list is refused. Names compare case-sensitively, so "Name" is an
    // unknown attribute.
    void checkAttributes(std::initializer_list<const char*> allowed)
    {
        for (const QXmlStreamAttribute& attribute : m_xml.attributes()) {
            bool known = false;
            for (const char* name : allowed) {
                if (attribute.name() == QLatin1String(name)) {
                    known = true;
                    break;
                }
            }
            if (!known) {
                fail(QStringLiteral("<%1> 没有属性 %2").arg(m_xml.name(), attribute.name()));
            }
        }
    }

    bool has(const char* name) const { return m_xml.attributes().hasAttribute(QLatin1String(name)); }

    QString text(const char* name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }

    // An absent attribute gives the fallback unchecked. A present one is trimmed and must parse as
    // an int no smaller than minimum, so "", "1.5", and "-5" with minimum 0 all fail.
    int integer(const char* name, int fallback, int minimum = std::numeric_limits<int>::min()) const
    {
        if (!has(name)) {
            return fallback;
        }
        bool ok = false;
        const int value = text(name).trimmed().toInt(&ok);
        if (!ok || value < minimum) {
            fail(QStringLiteral("属性 %1 的值“%2”不是有效的整数").arg(QLatin1String(name), text(name)));
        }
        return value;
    }

    bool boolean(const char* name, bool fallback) const
    {
        if (!has(name)) {
            return fallback;
        }
        // Only true, false, 1 and 0, in any letter case, are taken; "yes" fails.
        const QString value = text(name).trimmed().toLower();
        if (value == u"true" || value == u"1") {
            return true;
        }
        if (value == u"false" || value == u"0") {
            return false;
        }
        fail(QStringLiteral("属性 %1 的值“%2”不是 true 或 false").arg(QLatin1String(name), text(name)));
    }

    int color(const char* name, int fallback) const
    {
        if (!has(name)) {
            return fallback;
        }
        const QString value = text(name).trimmed();
        const QColor parsed = QColor::fromString(value);
        // QColor::fromString also accepts colour names and other hex lengths, which the prefix and
        // length test refuses. For example, "#ff0000" passes red 255, green 0, blue 0 to bgrColor.
        if (!value.startsWith(u'#') || value.size() != 7 || !parsed.isValid()) {
            fail(QStringLiteral("属性 %1 的值“%2”不是 #rrggbb 颜色").arg(QLatin1String(name), value));
        }
        return bgrColor(parsed.red(), parsed.green(), parsed.blue());
    }

    int lineStyle(const char* name) const
    {
        // Defaults to solid, and the value must lie between Transparent and DashDotDot.
        const int value = integer(name, LineStyle::Solid);
        if (value < LineStyle::Transparent || value > LineStyle::DashDotDot) {
            fail(QStringLiteral("属性 %1 的值 %2 不是线型代码 0 到 5").arg(QLatin1String(name)).arg(value));
        }
        return value;
    }

    QString resolvePath(const QString& file) const
    {
        // Absolute paths and Qt resource paths starting ":/" are used as given. Other paths are
        // taken against the layout's folder, or against the working directory when no folder is
        // known.
        if (QFileInfo(file).isAbsolute() || file.startsWith(u":/")) {
            return file;
        }
        return QDir(m_baseFolder.isEmpty() ? QStringLiteral(".") : m_baseFolder).filePath(file);
    }

    // Text content of a label or text box, taken exactly.
    QString elementText()
    {
        // ErrorOnUnexpectedElement turns a child element inside the text into a parser error,
        // which failXml then reports.
        const QString content = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError()) {
            failXml();
        }
        return content;
    }

    // The end of an element that holds nothing.
    void expectEmpty()
    {
        // Whitespace and comments may come before the end tag. A child element or non-blank text
        // is refused, and running out of input is an XML fault.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement()) {
                return;
            }
            if (m_xml.isStartElement()) {
                fail(QStringLiteral("<%1> 不能出现在这里").arg(m_xml.name()));
            }
            if (m_xml.isCharacters() && !m_xml.isWhitespace()) {
                refuseText();
            }
        }
        failXml();
    }

    void readPage()
    {
        checkAttributes({"paper", "orientation", "paperWidth", "paperHeight", "leftMargin", "rightMargin",
                         "topMargin", "bottomMargin"});
        PageSettings settings;
        const QString paper = text("paper").trimmed();
        // paper may only be absent or A4. paperWidth and paperHeight override the A4 defaults even
        // with paper="A4", and landscape swaps the two afterwards.
        if (!paper.isEmpty() && paper.compare(u"A4", Qt::CaseInsensitive) != 0) {
            fail(QStringLiteral("未知纸张 %1（只有 A4，或用 paperWidth 和 paperHeight）").arg(paper));
        }
        settings.paperWidth = integer("paperWidth", A4Width, 1);
        settings.paperHeight = integer("paperHeight", A4Height, 1);
        const QString orientation = text("orientation").trimmed().toLower();
        if (orientation == u"landscape") {
            std::swap(settings.paperWidth, settings.paperHeight);
        } else if (!orientation.isEmpty() && orientation != u"portrait") {
            fail(QStringLiteral("方向必须是 portrait 或 landscape，而不是 %1").arg(orientation));
        }
        settings.leftMargin = integer("leftMargin", DefaultMargin, 0);
        settings.rightMargin = integer("rightMargin", DefaultMargin, 0);
        settings.topMargin = integer("topMargin", DefaultMargin, 0);
        settings.bottomMargin = integer("bottomMargin", DefaultMargin, 0);
        // Refuses margins that leave no printable area. For example, a paper height of 1000 with
        // top 600 and bottom 400 sums to 1000 and fails; printWidth() must also be positive.
        if (settings.printWidth() <= 0 || settings.topMargin + settings.bottomMargin >= settings.paperHeight) {
            fail(QStringLiteral("页边距大于纸张"));
        }
        // The settings are stored only once every check has passed.
        m_report.pageSettings() = settings;
        expectEmpty();
    }

    void readSection()
    {
        checkAttributes({"kind", "name", "height", "visible", "repeat"});
        const std::optional<SectionKind> kind = sectionKindFromName(text("kind"));
        if (!kind) {
            fail(QStringLiteral("未知的节类型“%1”").arg(text("kind")));
        }
        const QString name = text("name").trimmed();
        if (name.isEmpty()) {
            fail(QStringLiteral("节缺少名称（name）"));
        }
        // A name that is already a section of the report is refused.
        if (m_report.findSection(name)) {
            fail(QStringLiteral("节名 %1 重复").arg(name));
        }
        // Ranks may stay level or rise but never fall. GroupHeader, GroupHeader, Detail passes,
        // while Detail followed by PageHeader fails.
        if (sectionRank(*kind) < m_lastRank) {
            fail(QStringLiteral("节 %1（%2）的位置不对：节的顺序是 ReportHeader、PageHeader、GroupHeader、"
                                "Detail、GroupFooter、PageFooter、ReportFooter")
                     .arg(name, sectionKindName(*kind)));
        }
        // Group headers and footers may repeat. Any other kind may occur only once, which shows
        // here as a rank equal to the previous section's, since a lower rank has already failed.
        const bool single = *kind != SectionKind::GroupHeader && *kind != SectionKind::GroupFooter;
        if (single && sectionRank(*kind) == m_lastRank) {
            fail(QStringLiteral("%1 节只能有一个").arg(sectionKindName(*kind)));
        }
        m_lastRank = sectionRank(*kind);
        if (*kind == SectionKind::GroupHeader) {
            ++m_groupHeaders;
        } else if (*kind == SectionKind::GroupFooter) {
            ++m_groupFooters;
        } else if (*kind == SectionKind::Detail) {
            m_hasDetail = true;
        }

        // The section joins the report before its attributes are checked. A bad height leaves it
        // there until loadLayoutXml clears the report.
        Section& section = m_report.addSection(*kind, name);
        section.setHeight(integer("height", 0, 0));
        section.setVisible(boolean("visible", true));
        // repeat is refused on any section other than GroupHeader, even when its value is false.
        if (has("repeat") && *kind != SectionKind::GroupHeader) {
            fail(QStringLiteral("只有 GroupHeader 节可以每页重复（repeat），%1 不行").arg(name));
        }
        section.setRepeatOnEveryPage(boolean("repeat", false));
        // Each child element becomes one control, and the loop ends at </section>.
        while (nextChildElement()) {
            section.addControl(readControl());
        }
    }

    void readGeometry(ReportControl& control)
    {
        // left and top may be negative; width and height must be zero or more.
        control.setGeometry(QRect(integer("left", 0), integer("top", 0), integer("width", 0, 0), integer("height", 0, 0)));
        control.setVisible(boolean("visible", true));
    }

    void readTextAttributes(TextControl& control)
    {
        readGeometry(control);
        // canGrow falls back to the control's own default, while wordWrap falls back to true.
        control.setCanGrow(boolean("canGrow", control.canGrow()));
        control.setWordWrap(boolean("wordWrap", true));
        // A style the control rejects becomes a layout error carrying the file and line.
        try {
            control.setStyle(text("style"));
        } catch (const Error& error) {
            fail(error.description());
        }
    }

    std::unique_ptr<ReportControl> readControl()
    {
        // Copied here because elementText in the branches below moves the reader off this element.
        const QString element = m_xml.name().toString();
        const QString name = text("name").trimmed();
        if (name.isEmpty()) {
            fail(QStringLiteral("<%1> 缺少名称（name）").arg(element));
        }
        // Control names must be unique across all sections of the layout and are compared in lower
        // case, so "Title" and "title" clash.
        if (m_controlNames.contains(name.toLower())) {
            fail(QStringLiteral("控件名 %1 重复").arg(name));
        }
        m_controlNames.insert(name.toLower());

        if (element == u"label") {
            checkAttributes({"name", "left", "top", "width", "height", "visible", "style", "canGrow", "wordWrap"});
            auto label = std::make_unique<Label>(name);
            readTextAttributes(*label);
            // Read last: elementText consumes the element through its end tag, after which its
            // attributes can no longer be read.
            label->setCaption(elementText());
            return label;
        }
        if (element == u"textbox") {
            checkAttributes({"name", "left", "top", "width", "height", "visible", "style", "canGrow", "wordWrap",
                             "dataField", "outputFormat"});
            auto box = std::make_unique<TextBox>(name);
            readTextAttributes(*box);
            box->setDataField(text("dataField"));
            box->setOutputFormat(text("outputFormat"));
            box->setText(elementText());
            return box;
        }
        if (element == u"line") {
            checkAttributes({"name", "x1", "y1", "x2", "y2", "visible", "lineStyle", "lineWeight", "lineColor"});
            auto line = std::make_unique<LineControl>(name);
            // A line has no box attributes; its two end points, which may be negative, define it.
            line->setEnds(integer("x1", 0), integer("y1", 0), integer("x2", 0), integer("y2", 0));
            line->setVisible(boolean("visible", true));
            line->setLineStyle(lineStyle("lineStyle"));
            line->setLineWeight(integer("lineWeight", 1, 0));
            line->setLineColor(color("lineColor", Black));
            expectEmpty();
            return line;
        }
        if (element == u"shape") {
            checkAttributes({"name", "left", "top", "width", "height", "visible", "shape", "lineStyle", "lineWeight",
                             "lineColor", "backColor"});
            auto shape = std::make_unique<ShapeControl>(name);
            readGeometry(*shape);
            const QString kind = text("shape").trimmed().toLower();
            if (kind.isEmpty() || kind == u"rectangle") {
                shape->setShape(ShapeKind::Rectangle);
            } else if (kind == u"ellipse") {
                shape->setShape(ShapeKind::Ellipse);
            } else if (kind == u"roundrectangle") {
                shape->setShape(ShapeKind::RoundRectangle);
            } else {
                fail(QStringLiteral("未知形状 %1（rectangle、ellipse 或 roundRectangle）").arg(text("shape")));
            }
            shape->setLineStyle(lineStyle("lineStyle"));
            shape->setLineWeight(integer("lineWeight", 1, 0));
            shape->setLineColor(color("lineColor", Black));
            // Only a present backColor sets the back style to 1 and a colour; without it the
            // control keeps its own back style.
            if (has("backColor")) {
                shape->setBackStyle(1);
                shape->setBackColor(color("backColor", White));
            }
            expectEmpty();
            return shape;
        }
        if (element == u"picture") {
            checkAttributes({"name", "left", "top", "width", "height", "visible", "file", "sizeMode"});
            auto picture = std::make_unique<PictureControl>(name);
            readGeometry(*picture);
            const QString mode = text("sizeMode").trimmed().toLower();
            if (mode.isEmpty() || mode == u"stretch") {
                picture->setSizeMode(PictureSizeMode::Stretch);
            } else if (mode == u"zoom") {
                picture->setSizeMode(PictureSizeMode::Zoom);
            } else if (mode == u"clip") {
                picture->setSizeMode(PictureSizeMode::Clip);
            } else {
                fail(QStringLiteral("未知的图片缩放方式 %1（stretch、zoom 或 clip）").arg(text("sizeMode")));
            }
            // Without a file attribute the picture stays empty. A load error is reported against
            // this element's line.
            if (has("file")) {
                try {
                    picture->loadPicture(resolvePath(text("file")));
                } catch (const Error& error) {
                    fail(error.description());
                }
            }
            expectEmpty();
            return picture;
        }
        if (element == u"subreport") {
            checkAttributes({"name", "left", "top", "width", "height", "visible", "layout"});
            auto sub = std::make_unique<SubReport>(name);
            readGeometry(*sub);
            // The inner report is complete before the control takes it, so a failed inner load
            // never leaves a half-read report on the control. A fault two layouts down reaches the
            // outermost reader unchanged and gains the subreport's name there.
            if (has("layout")) {
                auto inner = std::make_unique<Report>();
                try {
                    inner->loadLayout(resolvePath(text("layout")));
                } catch (const Error& error) {
                    // Named once, by the outermost layout.
                    if (layoutDepth > 1) {
                        throw;
                    }
                    fail(QStringLiteral("子报表 %1 的布局：%2").arg(name, error.description()));
                }
                sub->setReport(std::move(inner));
            }
            expectEmpty();
            return sub;
        }
        if (element == u"datacontrol") {
            checkAttributes({"name", "left", "top", "width", "height", "visible"});
            auto data = std::make_unique<DataControl>(name);
            readGeometry(*data);
            expectEmpty();
            return data;
        }
        // Any other element is refused, including a <section> or <page> placed inside a section.
        fail(QStringLiteral("未知控件 <%1>（label、textbox、line、shape、picture、subreport、datacontrol）").arg(element));
    }

    void finishChecks() const
    {
        // These faults belong to no single line, so the message carries only the file name.
        if (!m_hasDetail) {
            layoutError(QStringLiteral("报表布局文件 %1 有误：没有 Detail 节").arg(m_sourceName));
        }
        // Only the counts are compared. Three headers and three footers pass wherever they stand,
        // because the rank order already keeps every header before Detail and every footer after
        // it.
        if (m_groupHeaders != m_groupFooters) {
            layoutError(QStringLiteral("报表布局文件 %1 有误：GroupHeader 节有 %2 个，GroupFooter 节有 %3 个，应当成对")
                            .arg(m_sourceName)
                            .arg(m_groupHeaders)
                            .arg(m_groupFooters));
        }
    }

    Report& m_report;
    QByteArray m_document;
    QXmlStreamReader m_xml;
    QString m_sourceName;
    QString m_baseFolder;
    bool m_pageRead = false;
    // Starts at -1 so that the first section of any kind passes the order check.
    int m_lastRank = -1;
    int m_groupHeaders = 0;
    int m_groupFooters = 0;
    bool m_hasDetail = false;
    // Lower-cased names of every control read so far, across all sections.
    QSet<QString> m_controlNames;
};

}  // namespace

void loadLayoutXml(Report& report, const QByteArray& xml, const QString& sourceName, const QString& baseFolder)
{
    // Cleared first, so a refused layout never leaves the previous one in place.
    report.clearLayout();
    report.setLayoutName(sourceName);
    // Checked before counting, with eight layouts already open. A layout that names itself as its
    // subreport therefore stops at the ninth level.
    if (layoutDepth >= maxLayoutDepth) {
        layoutError(QStringLiteral("报表布局文件 %1 的子报表嵌套过深（是否引用了自身？）").arg(sourceName));
    }
    ++layoutDepth;
    // On any exception the counter is lowered and the report cleared before the exception travels
    // on.
    try {
        LayoutReader(report, xml, sourceName, baseFolder).read();
    } catch (...) {
        --layoutDepth;
        report.clearLayout();
        throw;
    }
    --layoutDepth;
}

void loadLayoutFile(Report& report, const QString& path)
{
    // Messages show only the file name, while the folder resolves the layout's relative picture
    // and subreport paths.
    const QString name = QFileInfo(path).fileName();
    QByteArray xml;
    if (path.startsWith(u':')) {
        // Compiled in: it is there, whole, or it is not.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // Cleared and named here because loadLayoutXml, which would do both, is never reached.
            report.clearLayout();
            report.setLayoutName(name);
            layoutError(QStringLiteral("找不到报表布局文件：%1").arg(path));
        }
        xml = file.readAll();
    } else {
        // Judged before it is read, so that the agent is told the real reason
        // (a pipe, a device, a link loop, a folder, an empty file) rather than
        // "not found", and a pipe or a device never holds the print.
        QString why;
        JudgedFile::Verdict verdict = JudgedFile::Verdict::Open;
        std::optional<QByteArray> read = readJudgedFile(path, layoutFileSizes, &why, &verdict);
        if (!read) {
            report.clearLayout();
            report.setLayoutName(name);
            // Only a missing file gets the not-found message. Every other refusal carries why, the
            // reason readJudgedFile gave.
            if (verdict == JudgedFile::Verdict::Missing) {
                layoutError(QStringLiteral("找不到报表布局文件：%1").arg(path));
            }
            layoutError(QStringLiteral("无法读取报表布局文件 %1：%2").arg(path, why));
        }
        xml = std::move(*read);
    }
    // absolutePath resolves a relative path against the working directory, giving the nested loads
    // a fixed folder.
    loadLayoutXml(report, xml, name, QFileInfo(path).absolutePath());
}

}  // namespace corvane::report
