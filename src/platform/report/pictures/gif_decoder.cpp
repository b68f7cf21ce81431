#include "platform/report/pictures/gif_decoder.h"

#include "platform/report/pictures/box_averager.h"

#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <gif_lib.h>

namespace corvane::report {

namespace {

// The file as the library reads it, and what its reads found.
struct GifInput {
    PictureFile* file = nullptr;
    qint64 start = 0;         // where the GIF starts in the file
    bool endedEarly = false;  // a read found the file's end, or the file no longer readable
    int lastByte = -1;        // the byte of the last read of one byte
    qint64 lastByteAt = -1;   // and where it lies in the file
    qint64 headerAt = -1;     // where the first picture's header starts, after its separator
    // The first picture's data comes in blocks, each a length byte and that
    // many bytes, the last of length zero. They are followed to tell codes
    // that stop at the end of the data (as codes that end early) from codes
    // the library finds broken (the library calls both a defect), and to
    // hand the library the blocks only as far as the file holds them.
    bool inData = false;
    bool lengthNext = true;
    bool dataEnded = false;
    // The file ends inside the picture's data: its last block is cut, claims
    // more bytes than follow, or the empty block after it is missing. The
    // library gets the bytes the file holds, then the empty block, so that it
    // decodes every code the file holds (it reads a block whole or not at
    // all). Once the picture's last pixel is decoded, what the file lacks
    // after it hides nothing; before, the picture is cut short.
    bool endSupplied = false;
};

// A block's length byte, read while the library reads the picture's data:
// a block claiming more bytes than the file holds is handed over as long as
// what it holds, and the file's end as the empty block.
int readDataLength(GifInput& input, GifByteType* into)
{
    const qint64 got = input.file->read(reinterpret_cast<char*>(into), 1);
    if (got < 0) {
        input.endedEarly = true;
        return 0;
    }
    const qint64 remaining = input.file->size() - input.file->position();
    if (got == 0 || into[0] > remaining) {
        into[0] = GifByteType(got == 0 ? 0 : remaining);
        input.endSupplied = true;
    }
    if (into[0] == 0) {
        input.dataEnded = true;
    } else {
        input.lengthNext = false;
    }
    return 1;
}

int readInput(GifFileType* gif, GifByteType* into, int count)
{
    GifInput& input = *static_cast<GifInput*>(gif->UserData);
    if (input.inData && input.lengthNext && !input.dataEnded && count == 1) {
        return readDataLength(input, into);
    }
    const qint64 got = input.file->read(reinterpret_cast<char*>(into), count);
    if (got != count) {
        input.endedEarly = true;
        return int(std::max<qint64>(got, 0));
    }
    if (count == 1) {
        input.lastByte = into[0];
        input.lastByteAt = input.file->position() - 1;
    }
    if (input.inData && !input.lengthNext) {
        input.lengthNext = true;  // a block's bytes: the next block's length follows
    }
    return count;
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// The library's reasons for stopping, in the words an agent reads.
QString errorWords(int error)
{
    switch (error) {
    case D_GIF_ERR_OPEN_FAILED:
        return QStringLiteral("无法打开文件");
    case D_GIF_ERR_READ_FAILED:
        return QStringLiteral("读取文件失败");
    case D_GIF_ERR_NOT_GIF_FILE:
        return QStringLiteral("不是GIF文件");
    case D_GIF_ERR_NO_SCRN_DSCR:
        return QStringLiteral("缺少说明画面大小的文件头");
    case D_GIF_ERR_NO_IMAG_DSCR:
        return QStringLiteral("文件中没有图像");
    case D_GIF_ERR_NO_COLOR_MAP:
        return QStringLiteral("图像没有颜色表");
    case D_GIF_ERR_WRONG_RECORD:
        return QStringLiteral("遇到不认识的记录类型");
    case D_GIF_ERR_DATA_TOO_BIG:
        return QStringLiteral("图像数据多于其大小所容纳的像素");
    case D_GIF_ERR_NOT_ENOUGH_MEM:
        return QStringLiteral("内存不足");
    case D_GIF_ERR_CLOSE_FAILED:
        return QStringLiteral("无法关闭文件");
    case D_GIF_ERR_NOT_READABLE:
        return QStringLiteral("文件不可读取");
    case D_GIF_ERR_IMAGE_DEFECT:
        return QStringLiteral("图像的压缩编码有误，无法解码");
    case D_GIF_ERR_EOF_TOO_SOON:
        return QStringLiteral("图像的压缩编码提前结束");
    default:
        return QStringLiteral("GIF解码出错（错误代码%1）").arg(error);
    }
}

// Whether a picture's data starts at `at`: a code size the format has, then
// blocks up to the empty one, then a record's first byte or the file's end.
bool dataStartsAt(PictureFile& file, qint64 at)
{
    uchar byte = 0;
    const auto next = [&] { return file.read(reinterpret_cast<char*>(&byte), 1); };
    if (!file.seek(at) || next() != 1 || byte > 8) {
        return false;
    }
    for (;;) {
        if (next() != 1) {
            return false;
        }
        if (byte == 0) {
            break;
        }
        if (!file.seek(file.position() + byte)) {
            return false;
        }
    }
    const qint64 got = next();
    return got == 0 || (got == 1 && (byte == ',' || byte == '!' || byte == ';'));
}

// The library's one refusal under a read's name that is no failed read: the
// byte where the picture's code size stands, as its header places it, is
// more than the 8 bits a GIF's colours have. That byte is the code size only
// when the header places it right: a colour table the header claims and the
// file does not hold puts the code size right after the header, and a
// picture whose header the file's end marker follows has no data at all.
QString codeSizeWords(const GifInput& input)
{
    PictureFile& file = *input.file;
    const qint64 flagsAt = input.headerAt + 8;
    uchar flags = 0;
    if (input.headerAt < 0 || !file.seek(flagsAt) || file.read(reinterpret_cast<char*>(&flags), 1) != 1) {
        return errorWords(D_GIF_ERR_READ_FAILED);
    }
    const int colours = (flags & 0x80) != 0 ? 2 << (flags & 7) : 0;
    if (input.lastByteAt != flagsAt + 1 + 3 * colours) {
        return errorWords(D_GIF_ERR_READ_FAILED);
    }
    if (colours > 0 && dataStartsAt(file, flagsAt + 1)) {
        return QStringLiteral("图像声明了%1种颜色的颜色表，文件中却没有").arg(colours);
    }
    if (input.lastByte == ';' && input.lastByteAt + 1 == file.size()) {
        return QStringLiteral("图像没有编码数据，其后即是文件结尾");
    }
    return QStringLiteral("编码的初始位数为%1，GIF最多为8").arg(input.lastByte);
}

// The verdict on a file the library stopped reading, `error` its reason.
void refuse(DecodedPicture& out, const GifInput& input, int error)
{
    out.picture = QImage();
    if (input.endedEarly || input.endSupplied) {
        out.verdict = DecodedPicture::Verdict::CutShort;
        return;
    }
    switch (error) {
    case D_GIF_ERR_NOT_ENOUGH_MEM:
        out.verdict = DecodedPicture::Verdict::TooLarge;
        return;
    case D_GIF_ERR_NOT_GIF_FILE:
        out.verdict = DecodedPicture::Verdict::Undecodable;
        break;
    case D_GIF_ERR_READ_FAILED:
        // Every read the library makes came whole.
        out.verdict = DecodedPicture::Verdict::Damaged;
        out.decoderMessage = codeSizeWords(input);
        return;
    default:
        out.verdict = DecodedPicture::Verdict::Damaged;
        break;
    }
    out.decoderMessage = errorWords(error);
}

// The first picture of the file, as its header and the records before it state it.
struct FirstPicture {
    QSize screen;
    QRect frame;  // its place on the screen, which it may pass
    bool interlaced = false;
    int transparent = -1;                 // the colour index its graphic control block makes transparent
    std::array<quint32, 256> colours{};  // each index's pixel (ARGB32); 0, clear, past the colour table
};

// Opens the GIF and reads its records up to the first picture's data: the
// graphic control block before it (the last one stating its transparency),
// its header and colours. Null, with `out` saying why, when the library stops.
GifHandle openFirstPicture(GifInput& input, FirstPicture& picture, DecodedPicture& out)
{
    input = GifInput{input.file, input.start};
    if (!input.file->seek(input.start)) {
        input.endedEarly = true;
        refuse(out, input, D_GIF_ERR_READ_FAILED);
        return {};
    }
    int error = D_GIF_SUCCEEDED;
    GifHandle gif(DGifOpen(&input, readInput, &error));
    if (!gif) {
        refuse(out, input, error);
        return {};
    }
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
            refuse(out, input, gif->Error);
            return {};
        }
        if (type == IMAGE_DESC_RECORD_TYPE) {
            input.headerAt = input.file->position();
            break;
        }
        if (type == TERMINATE_RECORD_TYPE) {
            refuse(out, input, D_GIF_ERR_NO_IMAG_DSCR);
            return {};
        }
        // Extension blocks are read into the library's own buffer, one at a
        // time: none is kept, whatever their number and length.
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) {
            refuse(out, input, gif->Error);
            return {};
        }
        if (code == GRAPHICS_EXT_FUNC_CODE) {
            // Flags, delay (two bytes), transparent index; a block too short
            // to hold them states none.
            transparent = block != nullptr && block[0] >= 4 && (block[1] & 1) != 0 ? block[4] : -1;
        }
        while (block != nullptr) {
            if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) {
                refuse(out, input, gif->Error);
                return {};
            }
        }
    }
    // The header alone: DGifGetImageDesc would keep a copy of every picture's
    // header and colours besides.
    if (DGifGetImageHeader(gif.get()) == GIF_ERROR) {
        refuse(out, input, gif->Error);
        return {};
    }
    input.inData = true;
    const GifImageDesc& image = gif->Image;
    picture.frame = QRect(image.Left, image.Top, image.Width, image.Height);
    // A screen that states no side takes the picture's far edge, as the
    // toolkit's reader made it.
    picture.screen = QSize(gif->SWidth > 0 ? gif->SWidth : image.Left + image.Width,
                           gif->SHeight > 0 ? gif->SHeight : image.Top + image.Height);
    picture.interlaced = image.Interlace;
    picture.transparent = transparent;
    const ColorMapObject* map = image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap;
    const int count = map != nullptr ? std::clamp(map->ColorCount, 0, 256) : 0;
    picture.colours.fill(0);
    for (int i = 0; i < count; ++i) {
        if (i != transparent) {
            const GifColorType& colour = map->Colors[i];
            picture.colours[std::size_t(i)] = qRgb(colour.Red, colour.Green, colour.Blue);
        }
    }
    return gif;
}

// Reads on through the picture's data to its last block.
bool skipData(GifFileType* gif)
{
    GifByteType* block = nullptr;
    do {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) {
            return false;
        }
    } while (block != nullptr);
    return true;
}

// The passes an interlaced picture's rows come in: from row `first` every
// `step`-th; and how many rows below each of its rows it stood for, in the
// toolkit's reader, until a later pass brought them.
struct Pass {
    int first;
    int step;
    int standsFor;
};
constexpr std::array<Pass, 4> interlacePasses{{{0, 8, 7}, {4, 8, 3}, {2, 4, 1}, {1, 2, 0}}};

int rowsOf(const Pass& pass, int height)
{
    return height > pass.first ? (height - pass.first + pass.step - 1) / pass.step : 0;
}

int passOf(int row)
{
    return row % 8 == 0 ? 0 : row % 8 == 4 ? 1 : row % 4 == 2 ? 2 : 3;
}

// The picture row that comes `index`-th in the file.
int storedRow(int index, int height, bool interlaced)
{
    if (interlaced) {
        for (const Pass& pass : interlacePasses) {
            const int rows = rowsOf(pass, height);
            if (index < rows) {
                return pass.first + index * pass.step;
            }
            index -= rows;
        }
    }
    return index;
}

// Where picture row `row` comes in the file.
int storedIndex(int row, int height, bool interlaced)
{
    if (!interlaced) {
        return row;
    }
    const int pass = passOf(row);
    int index = 0;
    for (int earlier = 0; earlier < pass; ++earlier) {
        index += rowsOf(interlacePasses[std::size_t(earlier)], height);
    }
    const Pass& own = interlacePasses[std::size_t(pass)];
    return index + (row - own.first) / own.step;
}

// The row of an earlier pass that interlaced row `row` shows when the codes
// end before it (after the first `delivered` rows of the file): the latest
// delivered row that stood for it; -1 for none.
int standIn(int row, int height, int delivered)
{
    for (int pass = 2; pass >= 0; --pass) {
        const Pass& p = interlacePasses[std::size_t(pass)];
        if (row < p.first) {
            continue;
        }
        const int above = p.first + (row - p.first) / p.step * p.step;
        if (above != row && row - above <= p.standsFor && storedIndex(above, height, true) < delivered) {
            return above;
        }
    }
    return -1;
}

// The first `count` pixels of a picture row, `line`, placed in its screen
// row: those on the screen, through the picture's colours. The rest of the
// screen row is left as it is.
void placeRow(const FirstPicture& picture, const GifPixelType* line, int count, quint32* screenRow)
{
    const int left = picture.frame.left();
    const int end = std::min(left + count, picture.screen.width());
    for (int x = left; x < end; ++x) {
        screenRow[x] = picture.colours[line[x - left]];
    }
}

// The most printed pixels an interlaced picture made smaller is averaged
// into. Its rows come pass by pass, so every printed row is summed until the
// last pass, 16 bytes a printed pixel: at most 64 MB of sums, a picture of
// 2048 x 2048, many times what any box of a page prints.
constexpr qint64 maxInterlacedPrintedPixels = qint64(2048) * 2048;

// The size the screen is decoded to for `box`: smaller still where an
// interlaced picture's sums would hold more than its bound.
QSize sizeToDecode(QSize screen, const PictureBox& box, bool interlaced)
{
    const QSize size = decodedSize(screen, box);
    const qint64 printed = qint64(size.width()) * qint64(size.height());
    if (!interlaced || size == screen || printed <= maxInterlacedPrintedPixels) {
        return size;
    }
    const double shrink = std::sqrt(double(maxInterlacedPrintedPixels) / double(printed));
    return QSize(std::max(1, int(size.width() * shrink)), std::max(1, int(size.height() * shrink)));
}

// The screen's rows, as they come, into the picture at its natural size or
// averaged into a smaller one. Each row is the screen's width of 32-bit
// pixels with alpha, not premultiplied; a row never put is clear. The
// picture is RGB32 when every pixel came opaque and the file stated no
// transparent colour, else with alpha (as the file states it, like a PNG's
// transparency, whether or not its pixels use it).
class ScreenRows {
public:
    // Rows in order (each put after those above it) or in any order, those
    // of `part` (a clipped box's) averaged where `decoded` is not the
    // screen; false when there is no memory for the picture.
    bool start(QSize screen, QSize decoded, const QRect& part, bool inOrder, bool statesAlpha)
    {
        m_screen = screen;
        m_inOrder = inOrder;
        m_statesAlpha = statesAlpha;
        m_averaged = decoded != screen;
        m_picture = QImage(decoded, m_averaged ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
        if (m_picture.isNull()) {
            return false;
        }
        if (!m_averaged) {
            m_picture.fill(0);
            return true;
        }
        try {
            m_clear.assign(std::size_t(screen.width()), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return m_averager.start(screen, m_picture, true, inOrder, part);
    }

    void put(int y, const quint32* row)
    {
        if (m_averaged) {
            clearUpTo(y);
            m_averager.addRow(y, reinterpret_cast<const uchar*>(row), 0, 1);
            m_next = y + 1;
        } else {
            std::memcpy(m_picture.scanLine(y), row, std::size_t(m_screen.width()) * 4);
        }
        quint32 every = 0xFFFFFFFFu;
        for (int x = 0; x < m_screen.width(); ++x) {
            every &= row[x];
        }
        m_opaque &= every;
        ++m_rowsPut;
    }

    QImage finish()
    {
        if (m_averaged) {
            clearUpTo(m_screen.height());
            m_averager.finish();
        }
        if (!m_statesAlpha && m_rowsPut == m_screen.height() && qAlpha(m_opaque) == 0xFF) {
            // Every alpha 255: the same bytes as opaque pixels.
            m_picture.reinterpretAsFormat(QImage::Format_RGB32);
        }
        return std::move(m_picture);
    }

private:
    // Averaged in order, the rows above `y` not put are added clear, so that
    // the printed rows they end are written: a clear row adds nothing to the
    // sums, so its first pixel stands for all of it.
    void clearUpTo(int y)
    {
        if (!m_inOrder) {
            return;
        }
        for (; m_next < y; ++m_next) {
            m_averager.addRow(m_next, reinterpret_cast<const uchar*>(m_clear.data()), 0, m_screen.width());
        }
    }

    QSize m_screen;
    bool m_inOrder = true;
    bool m_statesAlpha = false;
    bool m_averaged = false;
    QImage m_picture;
    BoxAverager m_averager;
    std::vector<quint32> m_clear;
    int m_next = 0;
    int m_rowsPut = 0;
    quint32 m_opaque = 0xFFFFFFFFu;
};

// Whether the library stopped at the end of the codes before the picture's
// last pixel: an end code, or the end of its data.
bool codesEndedEarly(const GifInput& input, int error)
{
    return !input.endedEarly &&
           (error == D_GIF_ERR_EOF_TOO_SOON || (error == D_GIF_ERR_IMAGE_DEFECT && input.dataEnded));
}

// Codes that end early leave the rest of the picture clear, but for the
// pixels of the row they end in that came before the end. The library does
// not tell how many came, so the file is read again up to that row and the
// row taken a pixel at a time. An interlaced picture without a transparent
// colour shows, in the rows its codes did not reach, the rows of its earlier
// passes above them, as the toolkit's reader showed them.
bool finishEarlyEnd(GifInput& input, const FirstPicture& first, int delivered, ScreenRows& rows,
                    DecodedPicture& out)
{
    FirstPicture again;
    const GifHandle gif = openFirstPicture(input, again, out);
    if (!gif) {
        return false;
    }
    if (again.frame != first.frame || again.screen != first.screen) {  // the file changed under its read
        refuse(out, input, D_GIF_ERR_IMAGE_DEFECT);
        return false;
    }
    const int width = first.frame.width();
    const int height = first.frame.height();
    const int top = first.frame.top();
    const int screenHeight = first.screen.height();
    const bool standIns = first.interlaced && first.transparent < 0;
    const int endRow = storedRow(delivered, height, first.interlaced);
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    std::vector<quint32> row(static_cast<std::size_t>(first.screen.width()), 0);
    std::vector<quint32> ended(row.size(), 0);  // the row the codes end in
    for (int index = 0; index < delivered; ++index) {
        if (DGifGetLine(gif.get(), line.data(), width) == GIF_ERROR) {
            refuse(out, input, gif->Error);
            return false;
        }
        if (!standIns) {
            continue;
        }
        const int source = storedRow(index, height, true);
        placeRow(first, line.data(), width, row.data());
        const int last = std::min(source + interlacePasses[std::size_t(passOf(source))].standsFor, height - 1);
        for (int below = source + 1; below <= last; ++below) {
            if (storedIndex(below, height, true) < delivered || standIn(below, height, delivered) != source) {
                continue;
            }
            if (below == endRow) {
                ended = row;
            } else if (top + below < screenHeight) {
                rows.put(top + below, row.data());
            }
        }
    }
    int painted = 0;
    while (painted < width && DGifGetLine(gif.get(), line.data() + painted, 1) == GIF_OK) {
        ++painted;
    }
    placeRow(first, line.data(), painted, ended.data());
    if (top + endRow < screenHeight) {
        rows.put(top + endRow, ended.data());
    }
    return true;
}

}  // namespace

DecodedPicture decodeGif(PictureFile& file, qint64 maxPixels, const PictureBox& box)
{
    DecodedPicture out;
    GifInput input;
    input.file = &file;
    input.start = file.position();
    FirstPicture picture;
    GifHandle gif = openFirstPicture(input, picture, out);
    if (!gif) {
        return out;
    }
    const QSize screen = picture.screen;
    const QRect frame = picture.frame;
    out.size = screen;
    // The library decodes every pixel of the picture, on the screen or off it.
    const auto pixels = [](QSize size) { return qint64(size.width()) * qint64(size.height()); };
    if (pixels(screen) > maxPixels || pixels(frame.size()) > maxPixels) {
        out.verdict = DecodedPicture::Verdict::TooLarge;
        out.size = pixels(screen) > maxPixels ? screen : frame.size();
        return out;
    }
    if (screen.isEmpty()) {
        out.verdict = DecodedPicture::Verdict::Damaged;
        return out;
    }
    ScreenRows rows;
    std::vector<GifPixelType> line;
    std::vector<quint32> screenRow;
    try {
        line.resize(std::size_t(frame.width()));
        screenRow.assign(std::size_t(screen.width()), 0);
    } catch (const std::bad_alloc&) {
        out.verdict = DecodedPicture::Verdict::TooLarge;
        return out;
    }
    if (!rows.start(screen, sizeToDecode(screen, box, picture.interlaced), shownPart(screen, box), !picture.interlaced,
                    picture.transparent >= 0)) {
        out.verdict = DecodedPicture::Verdict::TooLarge;
        return out;
    }
    const int height = frame.height();
    int delivered = 0;
    bool codesEnded = false;
    if (!frame.isEmpty()) {
        for (; delivered < height; ++delivered) {
            if (DGifGetLine(gif.get(), line.data(), frame.width()) == GIF_ERROR) {
                if (!codesEndedEarly(input, gif->Error)) {
                    refuse(out, input, gif->Error);
                    return out;
                }
                codesEnded = true;
                break;
            }
            const int y = frame.top() + storedRow(delivered, height, picture.interlaced);
            if (y < screen.height()) {
                placeRow(picture, line.data(), frame.width(), screenRow.data());
                rows.put(y, screenRow.data());
            }
        }
    }
    // The library reads on to the end of the picture's data once it has its
    // last pixel; else it is read here, so that a file that ends inside the
    // data is cut short. Where the file ends before the picture's last pixel,
    // the codes did not end early: they are cut off.
    if ((frame.isEmpty() || (codesEnded && !input.dataEnded)) && !skipData(gif.get())) {
        refuse(out, input, gif->Error);
        return out;
    }
    if (input.endSupplied && (frame.isEmpty() || codesEnded)) {
        refuse(out, input, D_GIF_ERR_READ_FAILED);
        return out;
    }
    gif.reset();
    if (codesEnded && !finishEarlyEnd(input, picture, delivered, rows, out)) {
        return out;
    }
    out.picture = rows.finish();
    out.verdict = DecodedPicture::Verdict::Whole;
    return out;
}

}  // namespace corvane::report
