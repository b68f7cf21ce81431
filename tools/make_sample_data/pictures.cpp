/*
 * Paints the sample pictures and the program icon onto in-memory images with QPainter. Each
 * picture function builds a white RGB canvas with a set resolution, draws shapes and text, and
 * returns the image. drawSamplePictures then encodes each image as JPEG through save, while
 * drawProgramIcon writes a PNG itself. drawEmblem is shared by the icon, the logo and the banner,
 * and it scales every coordinate from its box, so the same shield appears at any size. A
 * QGuiApplication must exist first, because fonts and painting need it.
 */
#include "pictures.h"

#include "platform/base/checked_save_file.h"
#include "platform/base/error.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace corvane::sample {

namespace {

// Colours shared by the emblem, the text and the bands.
const QColor kNavy(0x12, 0x3a, 0x6b);
const QColor kBlue(0x1f, 0x6f, 0xb2);
const QColor kGold(0xc8, 0x9b, 0x3c);
// Families are asked for by name; if one is not installed, Qt's font matching substitutes another,
// and the text then changes.
const QString kSans = QStringLiteral("WenQuanYi Zen Hei");
const QString kSerif = QStringLiteral("AR PL UMing CN");

QImage canvas(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Dots per metre from dots per inch: 300 dpi gives 300 / 0.0254 = 11811.02, stored as 11811.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage's pixels are uninitialised, so the background is filled before anything is
    // drawn.
    image.fill(Qt::white);
    return image;
}

QFont font(const QString& family, int pixelSize, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    // Glyph outlines are not adjusted by the font's hinting.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void save(const QImage& image, const QDir& dir, const QString& name)
{
    // Encoded in memory and written once, checked: the JPEG writer would not
    // notice a write that came up short.
    const QString file = dir.filePath(name);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // The buffer must be open before image.save can write into it; quality 92 is passed to the
    // JPEG encoder.
    buffer.open(QIODevice::WriteOnly);
    CheckedSaveFile out(file);
    // The checks short-circuit: if encoding fails, the file is never opened, and the error text
    // may be empty.
    if (!image.save(&buffer, "JPG", 92) || !out.open() || !out.write(jpeg) || !out.commit()) {
        throw Error(ErrorNumber::FileWrite, QStringLiteral("make_sample_data"),
                    QStringLiteral("无法写入图片: %1：%2").arg(file, out.errorString()));
    }
}

// The insurer's emblem: a shield with a stylised "C" and a gold arc.
void drawEmblem(QPainter& p, const QRectF& box)
{
    const qreal w = box.width();
    const qreal h = box.height();
    QPainterPath shield;
    // The shield runs from a top point at the centre to shoulders at 18 % of the height, then down
    // two mirrored curves to a point at the bottom centre.
    shield.moveTo(box.left() + w * 0.5, box.top());
    shield.lineTo(box.right(), box.top() + h * 0.18);
    shield.cubicTo(box.right(), box.top() + h * 0.65, box.left() + w * 0.75, box.top() + h * 0.88, box.left() + w * 0.5, box.bottom());
    shield.cubicTo(box.left() + w * 0.25, box.top() + h * 0.88, box.left(), box.top() + h * 0.65, box.left(), box.top() + h * 0.18);
    shield.closeSubpath();
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, kBlue);
    fill.setColorAt(1, kNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shield);

    // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock. The white
    // ring runs from 45° through 270°, leaving a gap on the right that forms the C.
    const QRectF ring(box.left() + w * 0.24, box.top() + h * 0.2, w * 0.52, h * 0.52);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, w * 0.1, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(ring, 45 * 16, 270 * 16);
    p.setPen(QPen(kGold, w * 0.05, Qt::SolidLine, Qt::RoundCap));
    // The gold arc runs from 200° to 340°, across the bottom of the shield.
    p.drawArc(QRectF(box.left() + w * 0.12, box.top() + h * 0.1, w * 0.76, h * 0.76), 200 * 16, 140 * 16);
}

}  // namespace

void drawProgramIcon(const QString& pngFile, int size)
{
    // The emblem alone, centred on a transparent square, as a menu shows it.
    QImage image(size, size, QImage::Format_ARGB32);
    // Format_ARGB32 with a transparent fill keeps the area outside the shield see-through.
    image.fill(Qt::transparent);
    {
        // The painter is scoped so that painting ends before the image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal height = size * 0.92;
        // The box keeps the 130:156 shape of the logo's emblem box. At size 256 it is about 196.3
        // by 235.5, offset by about 29.9 and 10.2.
        const qreal width = height * 130 / 156;
        drawEmblem(p, QRectF((size - width) / 2, (size - height) / 2, width, height));
    }
    // Written directly as PNG; only the return value of save is checked.
    if (!image.save(pngFile, "PNG")) {
        throw Error(ErrorNumber::FileWrite, QStringLiteral("make_icon"), QStringLiteral("无法写入图标: %1").arg(pngFile));
    }
}

namespace {

// Header logo: small enough for the page header (the header draws it at a
// quarter of its size in hundredths of a millimetre, as twips).
QImage drawLogo()
{
    QImage image = canvas(600, 180, 300);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The emblem box is 130 by 156, the shape that the icon copies.
    drawEmblem(p, QRectF(12, 12, 130, 156));
    p.setPen(kNavy);
    p.setFont(font(kSans, 78, true));
    p.drawText(QRectF(165, 4, 430, 100), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvane"));
    p.setPen(kGold);
    p.setFont(font(kSans, 44));
    p.drawText(QRectF(168, 100, 430, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("人 寿 保 险"));
    return image;
}

// Company banner of the cover.
QImage drawCompany()
{
    QImage image = canvas(1600, 400, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient band(0, 0, 1600, 0);
    band.setColorAt(0, kNavy);
    band.setColorAt(1, kBlue);
    p.fillRect(QRect(0, 0, 1600, 400), band);
    p.fillRect(QRect(0, 360, 1600, 12), kGold);
    drawEmblem(p, QRectF(70, 60, 200, 240));
    p.setPen(Qt::white);
    p.setFont(font(kSans, 84, true));
    p.drawText(QRectF(320, 50, 1250, 150), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvane人寿保险股份有限公司"));
    p.setFont(font(kSans, 46));
    p.drawText(QRectF(324, 200, 1250, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CORVANE LIFE INSURANCE CO., LTD."));
    return image;
}

// Partner picture of the cover: two linked rings and a line of text.
QImage drawCooperator()
{
    QImage image = canvas(1600, 500, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient back(0, 0, 0, 500);
    back.setColorAt(0, QColor(0xf4, 0xf7, 0xfb));
    back.setColorAt(1, QColor(0xdd, 0xe7, 0xf2));
    p.fillRect(QRect(0, 0, 1600, 500), back);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, 34));
    p.drawEllipse(QPointF(300, 250), 130, 130);
    p.setPen(QPen(kGold, 34));
    p.drawEllipse(QPointF(470, 250), 130, 130);
    p.setPen(kNavy);
    p.setFont(font(kSerif, 110));
    p.drawText(QRectF(700, 90, 860, 170), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("携手同行"));
    p.setFont(font(kSans, 58));
    p.setPen(kBlue);
    p.drawText(QRectF(706, 280, 860, 110), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("专业保障 · 共创未来"));
    return image;
}

// Head-title picture: the head-office tower against the sky.
QImage drawBuilding()
{
    const int w = 1200;
    const int h = 1600;
    QImage image = canvas(w, h, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0x7f, 0xb6, 0xe6));
    sky.setColorAt(0.75, QColor(0xe8, 0xf2, 0xfb));
    p.fillRect(QRect(0, 0, w, h), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(120, 180, 260, 70));
    p.drawEllipse(QRectF(210, 150, 220, 80));
    p.drawEllipse(QRectF(820, 300, 240, 60));

    // Side wings with their windows, then the tower in front of them.
    p.setBrush(QColor(0x9a, 0xa9, 0xbb));
    p.drawRect(QRectF(170, 760, 260, 620));
    p.drawRect(QRectF(770, 700, 260, 680));
    p.setBrush(QColor(0xee, 0xf1, 0xf4));
    for (const qreal left : {200.0, 830.0}) {
        const qreal top = left < 500 ? 790.0 : 730.0;
        // Rows continue while their top stays above 1340: the left wing, starting at 790, gets 13
        // rows, and the right wing, starting at 730, gets 14.
        for (int row = 0; row * 44 + top < 1340; ++row) {
            for (int col = 0; col < 3; ++col) {
                p.drawRect(QRectF(left + col * 58, top + row * 44, 38, 24));
            }
        }
    }
    QLinearGradient glass(380, 0, 820, 0);
    glass.setColorAt(0, QColor(0x2b, 0x55, 0x86));
    glass.setColorAt(0.5, QColor(0x4a, 0x86, 0xc0));
    glass.setColorAt(1, QColor(0x23, 0x48, 0x73));
    p.setBrush(glass);
    QPolygonF tower;
    // The tower is a five-sided polygon peaking at (600, 200) and standing on the ground line at
    // 1380.
    tower << QPointF(400, 330) << QPointF(600, 200) << QPointF(800, 330) << QPointF(800, 1380) << QPointF(400, 1380);
    p.drawPolygon(tower);
    p.setBrush(kGold);
    // The 12-wide spire starts at 594, so it is centred on the tower's peak at 600.
    p.drawRect(QRectF(594, 120, 12, 90));
    p.setBrush(QColor(0xd6, 0xe9, 0xf8));
    // The last of the 26 window rows has its top at 370 + 25 × 38 = 1320 and ends at 1342, above
    // the ground at 1380.
    for (int row = 0; row < 26; ++row) {
        for (int col = 0; col < 6; ++col) {
            p.drawRect(QRectF(425 + col * 62, 370 + row * 38, 40, 22));
        }
    }

    // Ground, entrance and name.
    p.setBrush(QColor(0x6b, 0x8e, 0x5a));
    // A grass strip from 1380 to 1420, then paving to the bottom edge, behind the name text.
    p.drawRect(QRectF(0, 1380, w, 40));
    p.setBrush(QColor(0xb9, 0xb9, 0xb4));
    p.drawRect(QRectF(0, 1420, w, h - 1420));
    p.setBrush(kNavy);
    p.drawRect(QRectF(550, 1290, 100, 90));
    p.setPen(kNavy);
    p.setFont(font(kSans, 64, true));
    p.drawText(QRectF(0, 1440, w, 110), Qt::AlignCenter, QStringLiteral("Corvane 大厦"));
    return image;
}

}  // namespace

void drawSamplePictures(const QString& picsFolder)
{
    // The result of mkpath is not checked; a folder that cannot be made shows up as save throwing
    // on the first picture.
    QDir().mkpath(picsFolder);
    const QDir dir(picsFolder);
    // Each save throws on failure, so the pictures after a failed one are not written.
    save(drawLogo(), dir, QStringLiteral("NORDALogo.jpg"));
    save(drawCompany(), dir, QStringLiteral("NordaCompany.jpg"));
    save(drawCooperator(), dir, QStringLiteral("Cooperator.jpg"));
    save(drawBuilding(), dir, QStringLiteral("TessamBuilding.jpg"));
}

}  // namespace corvane::sample
