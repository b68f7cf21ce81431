#include "platform/report/fonts.h"

#include "platform/report/line_breaking.h"
#include "platform/report/packaged_faces.h"
#include "platform/report/printable_text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>

#include <cmath>
#include <mutex>

namespace corvane::report {

namespace {

struct Substitution {
    const char16_t* name;
    const char* latin;
    const char* chinese;
};

// Layout names first, then the names their fonts carry on other systems.
// The Chinese faces draw Latin letters poorly ("l" reads as "1"): Latin
// letters, digits and signs come from a Latin face, everything else from the
// Chinese face. Beside Ming and Hei a proportional face of the same kind
// (serif, sans). Beside Kai a fixed-width face whose characters, the blank
// too, are about half an em wide as Kai's own Latin ones are (0.525 em):
// spaced-out Kai text ("专 为 您 设 计") keeps its blanks, and Kai text
// measures nearly as it did. Of such faces this one has a plain zero (most
// fixed-width faces slash or dot theirs, and Kai figures would read "Ø"
// beside the plain zeros of the other pages), an "l" unlike its "1", and a
// line height close to Kai's (stacked Kai lines do not run into each other).
constexpr Substitution substitutions[] = {
    {u"宋体", "Liberation Serif", "AR PL UMing CN"},   {u"新宋体", "Liberation Serif", "AR PL UMing CN"},
    {u"SimSun", "Liberation Serif", "AR PL UMing CN"}, {u"NSimSun", "Liberation Serif", "AR PL UMing CN"},
    {u"楷体_GB2312", "CMU Typewriter Text", "AR PL UKai CN"},  {u"楷体", "CMU Typewriter Text", "AR PL UKai CN"},
    {u"KaiTi_GB2312", "CMU Typewriter Text", "AR PL UKai CN"}, {u"KaiTi", "CMU Typewriter Text", "AR PL UKai CN"},
    {u"黑体", "Liberation Sans", "WenQuanYi Zen Hei"}, {u"SimHei", "Liberation Sans", "WenQuanYi Zen Hei"},
};

// After the pair, for the rare characters of names that no Chinese face has
// (王𠮷, 陈𠀋𪚥林): a Ming face of the CJK extensions beyond the basic plane.
constexpr const char* rareCharacters = "HanaMinB";

const Substitution* substitutionFor(const QString& name)
{
    for (const Substitution& s : substitutions) {
        if (name.compare(QString::fromUtf16(s.name), Qt::CaseInsensitive) == 0) {
            return &s;
        }
    }
    return nullptr;
}

int ceilTwips(qreal value)
{
    // Measured widths are drawn back into boxes of the measured size; a hair of
    // floating error must not add a twip (nor make the text wrap).
    return static_cast<int>(std::ceil(value - 1e-4));
}

QFont makeQFont(const FontSpec& font)
{
    installFontSubstitutions();
    QFont result;
    result.setFamilies(fontFamilies(font.name));
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * TwipsPerPoint))));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::ForceOutline);
    return result;
}

// A font in use with its metrics. A document uses a handful of fonts over
// thousands of texts, and the layout asks for a font several times per text:
// each is resolved once, its line height kept, and copies of one QFont share
// the font engine it found.
struct ResolvedFont {
    QFont font;
    QFontMetricsF metrics;
    int lineHeight;
    PrintableText printable;
};

struct FontKey {
    QString name;
    double size;
    int styles;

    bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.size, key.styles);
}

const ResolvedFont& resolved(const FontSpec& font)
{
    static QHash<FontKey, ResolvedFont> cache;
    const FontKey key{font.name, font.size,
                      int(font.bold) | int(font.italic) << 1 | int(font.underline) << 2 | int(font.strikeOut) << 3};
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        if (cache.isEmpty()) {
            // Emptied with the application, while the font database exists.
            qAddPostRoutine([] { cache.clear(); });
        }
        const QFont qfont = makeQFont(font);
        const QFontMetricsF metrics(qfont);
        it = cache.insert(key, ResolvedFont{qfont, metrics, ceilTwips(metrics.height()), PrintableText(qfont)});
    }
    return *it;
}

const QFontMetricsF& metricsFor(const FontSpec& font)
{
    return resolved(font).metrics;
}

}  // namespace

void installFontSubstitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        limitToPackagedFaces();
        for (const Substitution& s : substitutions) {
            QFont::insertSubstitutions(QString::fromUtf16(s.name), fontFamilies(QString::fromUtf16(s.name)));
        }
    });
}

void preloadDocumentFonts()
{
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    installFontSubstitutions();
    // Measuring resolves each family; drawing a few glyphs of each into a
    // throw-away PDF reads the font files the export embeds from.
    const QString sample = QStringLiteral("专为您设计的保障计划 第 1 页, 共 1 页");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(TwipsPerInch);
    QPainter painter(&writer);
    for (const char16_t* name : {u"宋体", u"新宋体", u"楷体_GB2312", u"黑体"}) {
        FontSpec font;
        font.name = QString::fromUtf16(name);
        font.size = 10;
        measureText(font, sample);
        painter.setFont(toQFont(font));
        painter.drawText(0, 1440, sample);
    }
    painter.end();

    // The picture formats are plugins, loaded on the first picture read.
    QImage tiny(1, 1, QImage::Format_RGB32);
    tiny.fill(Qt::white);
    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    jpegBuffer.open(QIODevice::WriteOnly);
    tiny.save(&jpegBuffer, "JPG");
    QImage::fromData(jpeg, "JPG");
}

QString resolveFontFamily(const QString& name)
{
    const Substitution* s = substitutionFor(name);
    return s ? QString::fromLatin1(s->chinese) : name;
}

QStringList fontFamilies(const QString& name)
{
    const Substitution* s = substitutionFor(name);
    if (!s) {
        return {name};
    }
    return {QString::fromLatin1(s->latin), QString::fromLatin1(s->chinese), QString::fromLatin1(rareCharacters)};
}

QFont toQFont(const FontSpec& font)
{
    return resolved(font).font;
}

QString normalizeLineBreaks(const QString& text)
{
    if (!text.contains(u'\r')) {
        return text;
    }
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

QString printableText(const FontSpec& font, const QString& text)
{
    return resolved(font).printable(text);
}

QSize measureText(const FontSpec& font, const QString& text)
{
    const QFontMetricsF& metrics = metricsFor(font);
    const QString plain = printableText(font, normalizeLineBreaks(text));
    if (plain.isEmpty()) {
        return QSize(0, ceilTwips(metrics.height()));
    }
    const QRectF box = metrics.boundingRect(QRectF(), Qt::AlignLeft | Qt::AlignTop, plain);
    return QSize(ceilTwips(box.width()), ceilTwips(box.height()));
}

int lineHeight(const FontSpec& font)
{
    return resolved(font).lineHeight;
}

bool fitsOneLine(const FontSpec& font, const QString& text, int width)
{
    if (text.contains(u'\n') || text.contains(u'\r')) {
        return false;
    }
    return metricsFor(font).horizontalAdvance(printableText(font, text)) <= width + 1e-4;
}

QString wrapText(const FontSpec& font, const QString& text, int width, TextRole role)
{
    const ResolvedFont& resolvedFont = resolved(font);
    const QString plain = normalizeLineBreaks(text);
    // Broken as the text reads (a name dot is one in whichever form it was
    // typed), each piece measured as it prints.
    return breakLines(plain, std::max(width, 1), [&resolvedFont](QStringView piece) {
               return resolvedFont.metrics.horizontalAdvance(resolvedFont.printable(piece.toString()));
           }, role).join(u'\n');
}

int wrappedTextHeight(const FontSpec& font, const QString& text, int width, TextAlign align, TextRole role)
{
    const QFontMetricsF& metrics = metricsFor(font);
    const QString plain = normalizeLineBreaks(text);
    if (plain.isEmpty()) {
        return ceilTwips(metrics.height());
    }
    if (align == TextAlign::Justify) {
        // Justified paragraphs fill every line to both edges, as Qt breaks them.
        const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(width, 1), 1e9),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                printableText(font, plain));
        return ceilTwips(box.height());
    }
    const QRectF box = metrics.boundingRect(QRectF(), Qt::AlignLeft | Qt::AlignTop,
                                            printableText(font, wrapText(font, plain, width, role)));
    return ceilTwips(box.height());
}

}  // namespace corvane::report
