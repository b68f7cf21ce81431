#include "platform/report/pictures/gif_judging.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace corvane::report {

namespace {

// A GIF walked byte by byte as the toolkit's reader decodes it, up to the end
// of its first picture's data: the blocks it skips, the extension that states
// a transparent colour, the picture's place on the screen, and its codes
// (variable-width codes of a growing table, each the pixels of a string),
// counting the pixels each code stands for and where the reader puts them,
// without making them. The reader makes the screen, fills it by rules of its
// own (black; the background colour, or the transparent one, where the
// picture does not cover it), then paints the picture's pixels row by row
// (interlaced: in four passes, each row copied down over the rows later
// passes bring, unless a colour is transparent) until its codes end, by their
// end code, the end of its data, or a code that makes no sense.
class GifWalk {
public:
    GifWalk(FileBytes& file, qint64 maxPixels) : m_file(file), m_maxPixels(maxPixels) {}
    PictureJudgement run();

private:
    bool startPicture(const quint8* descriptor);
    void startCodes(int codeSize);
    void addData(quint8 byte);
    void addPixels(qint64 count);
    void nextRow();

    FileBytes& m_file;
    qint64 m_maxPixels;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_transparent = -1;
    PaintedPixels m_painted;

    // The picture on the screen, and where its next pixel goes.
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_right = 0;   // last column, clipped to the screen
    int m_bottom = 0;  // last row, clipped to the screen
    int m_pass = 0;    // 0: rows in order; 1 to 4: the interlaced passes
    qint64 m_x = 0;
    qint64 m_y = 0;
    bool m_outside = false;  // the reader paints nothing until the row ends

    // The codes, as the reader reads them.
    bool m_decoding = false;
    int m_firstCodeSize = 0;
    int m_codeSize = 0;
    int m_clear = 0;
    int m_end = 0;
    int m_nextCode = 0;
    int m_growAt = 0;
    int m_previous = 0;
    bool m_needFirst = true;
    int m_bits = 0;
    int m_bitCount = 0;
    std::array<qint16, 4096> m_prefix{};
};

constexpr int maxCodeBits = 12;
constexpr int codesEnded = -32768;  // the reader's mark that the end code came

PictureJudgement GifWalk::run()
{
    enum class State {
        Header, Screen, GlobalColours, LocalColours, Introducer, Descriptor, CodeSize, DataSize, Data,
        ExtensionLabel, Control, Application, LoopSize, Loop, SkipSize, Skip,
    };
    const PictureJudgement cutShort{PictureData::CutShort, {}, {}};
    // The reader keeps the bytes of each header in one small array, and a
    // short block reads what an earlier one left in it.
    std::array<quint8, 16> hold{};
    State state = State::Header;
    int count = 0;
    int expect = 0;
    int colours = 0;
    int coloursRead = 0;
    int globalColours = 0;
    m_file.moveTo(0);
    for (;;) {
        const int next = m_file.next();
        if (next < 0) {
            return cutShort;
        }
        const auto byte = quint8(next);
        switch (state) {
        case State::Header:
            hold[count++] = byte;
            if (count == 6) {
                state = State::Screen;
                count = 0;
            }
            break;
        case State::Screen:
            hold[count++] = byte;
            if (count == 7) {
                m_screenWidth = hold[0] | hold[1] << 8;
                m_screenHeight = hold[2] | hold[3] << 8;
                globalColours = 2 << (hold[4] & 7);
                count = 0;
                colours = globalColours;
                coloursRead = 0;
                state = (hold[4] & 0x80) != 0 ? State::GlobalColours : State::Introducer;
            }
            break;
        case State::GlobalColours:
        case State::LocalColours:
            hold[count++] = byte;
            if (count == 3) {
                count = 0;
                if (++coloursRead >= colours) {
                    state = state == State::LocalColours ? State::CodeSize : State::Introducer;
                }
            }
            break;
        case State::Introducer:
            hold[count++] = byte;
            if (byte == ',') {
                state = State::Descriptor;
            } else if (byte == '!') {
                state = State::ExtensionLabel;
            } else {
                return cutShort;  // the trailer, or anything else, before any picture
            }
            break;
        case State::Descriptor:
            hold[count++] = byte;
            if (count == 10) {
                if (!startPicture(hold.data())) {
                    return {PictureData::TooLarge, {}, QSize(m_screenWidth, m_screenHeight)};
                }
                count = 0;
                const bool localColours = (hold[9] & 0x80) != 0;
                colours = localColours ? 2 << (hold[9] & 7) : globalColours;
                coloursRead = 0;
                state = localColours ? State::LocalColours : State::CodeSize;
            }
            break;
        case State::CodeSize:
            startCodes(byte);
            state = State::DataSize;
            count = 0;
            break;
        case State::DataSize:
            expect = byte;
            if (expect == 0) {
                return {PictureData::Whole, std::move(m_painted), {}};
            }
            state = State::Data;
            break;
        case State::Data:
            ++count;
            if (m_decoding) {
                addData(byte);
            }
            if (count == expect) {
                count = 0;
                state = State::DataSize;
            }
            break;
        case State::ExtensionLabel:
            state = byte == 0xF9 ? State::Control : byte == 0xFF ? State::Application : State::SkipSize;
            count = 0;
            break;
        case State::Control:
            if (count < 5) {
                hold[count] = byte;
            }
            if (++count == hold[0] + 1) {
                m_transparent = (hold[1] & 1) != 0 ? hold[4] : -1;
                count = 0;
                state = State::SkipSize;
            }
            break;
        case State::Application:
            if (count < 11) {
                hold[count] = byte;
            }
            if (++count == hold[0] + 1) {
                state = std::memcmp(hold.data() + 1, "NETSCAPE", 8) == 0 ? State::LoopSize : State::SkipSize;
                count = 0;
            }
            break;
        case State::LoopSize:
            expect = byte;
            count = 0;
            state = expect != 0 ? State::Loop : State::Introducer;
            break;
        case State::Loop:
            if (count < 3) {
                hold[count] = byte;
            }
            if (++count == expect) {
                state = State::SkipSize;
            }
            break;
        case State::SkipSize:
            expect = byte;
            count = 0;
            state = expect != 0 ? State::Skip : State::Introducer;
            break;
        case State::Skip:
            if (++count == expect) {
                state = State::SkipSize;
            }
            break;
        }
    }
}

// The screen the reader makes for the first picture (the picture's own
// extent where the screen states none), and where the picture lies on it;
// false when the screen has more pixels than the reader may make.
bool GifWalk::startPicture(const quint8* descriptor)
{
    const int left = descriptor[1] | descriptor[2] << 8;
    const int top = descriptor[3] | descriptor[4] << 8;
    const int width = descriptor[5] | descriptor[6] << 8;
    const int height = descriptor[7] | descriptor[8] << 8;
    if (m_screenWidth / 10 > std::max(width, 16384)) {
        m_screenWidth = -1;
    }
    if (m_screenHeight / 10 > std::max(height, 16384)) {
        m_screenHeight = -1;
    }
    if (m_screenWidth <= 0) {
        m_screenWidth = left + width;
    }
    if (m_screenHeight <= 0) {
        m_screenHeight = top + height;
    }
    if (qint64(m_screenWidth) * m_screenHeight > m_maxPixels) {
        return false;
    }
    m_painted = PaintedPixels(QSize(m_screenWidth, m_screenHeight));
    m_left = left;
    m_top = top;
    m_width = width;
    m_right = std::max(0, std::min(left + width, m_screenWidth) - 1);
    m_bottom = std::max(0, std::min(top + height, m_screenHeight) - 1);
    m_pass = (descriptor[9] & 0x40) != 0 ? 1 : 0;
    m_x = left;
    m_y = top;
    m_outside = left >= m_screenWidth || top >= m_screenHeight;
    return true;
}

void GifWalk::startCodes(int codeSize)
{
    // A larger code size stops the reader before any pixel.
    m_decoding = codeSize <= maxCodeBits && !m_painted.everyPixel();
    m_firstCodeSize = codeSize + 1;
    m_codeSize = m_firstCodeSize;
    m_clear = 1 << codeSize;
    m_end = m_clear + 1;
    m_growAt = 2 * m_clear;
    m_nextCode = m_clear + 2;
}

void GifWalk::addData(quint8 byte)
{
    if (m_bitCount != codesEnded) {
        if (m_bitCount < 0 || m_bitCount > 31) {
            m_decoding = false;
            return;
        }
        m_bits |= int(byte) << m_bitCount;
        m_bitCount += 8;
    }
    while (m_bitCount >= m_codeSize && m_decoding) {
        int code = m_bits & ((1 << m_codeSize) - 1);
        m_bitCount -= m_codeSize;
        m_bits >>= m_codeSize;
        if (code == m_clear) {
            if (!m_needFirst) {
                m_codeSize = m_firstCodeSize;
                m_growAt = 2 * m_clear;
                m_nextCode = m_clear + 2;
            }
            m_needFirst = true;
        } else if (code == m_end) {
            m_bitCount = codesEnded;
        } else if (m_needFirst) {
            m_previous = code;
            m_needFirst = false;
            addPixels(1);
        } else {
            // The string's length, by its chain of prefixes; a chain the
            // reader finds broken (a code not yet made, one that is its own
            // prefix, one longer than its stack) ends its decoding there.
            const int read = code;
            qint64 length = 0;
            if (code >= m_nextCode) {
                ++length;
                code = m_previous;
            }
            while (code >= m_clear + 2) {
                if (code >= m_nextCode || code == m_prefix[std::size_t(code)] || ++length >= 8192) {
                    m_decoding = false;
                    return;
                }
                code = m_prefix[std::size_t(code)];
            }
            ++length;
            if (m_nextCode < (1 << maxCodeBits)) {
                m_prefix[std::size_t(m_nextCode)] = qint16(m_previous);
                if (++m_nextCode >= m_growAt && m_growAt < (1 << maxCodeBits)) {
                    m_growAt *= 2;
                    ++m_codeSize;
                }
            }
            m_previous = read;
            addPixels(length);
        }
    }
}

// `count` pixels placed as the reader places them: along the row from the
// picture's left edge, painted while inside the screen, the next row once
// the picture's width is done.
void GifWalk::addPixels(qint64 count)
{
    while (count > 0 && m_decoding) {
        const qint64 take = std::min(count, std::max<qint64>(m_left + m_width - m_x, 1));
        if (!m_outside && m_y < m_screenHeight) {
            m_painted.paint(m_y, m_x, std::min(take, m_screenWidth - m_x));
        }
        m_x += take;
        count -= take;
        if (m_x >= m_screenWidth) {
            m_outside = true;
        }
        if (m_x >= m_left + m_width) {
            m_x = m_left;
            m_outside = m_left >= m_screenWidth || m_y >= m_screenHeight;
            nextRow();
            // Once a row starts outside the screen the reader paints no
            // more: the rest of the codes need no decoding.
            m_decoding = !(m_left >= m_screenWidth || m_y >= m_screenHeight);
        }
    }
}

void GifWalk::nextRow()
{
    if (m_outside) {
        return;
    }
    // The rows a pass's row is copied over, and how far the pass steps.
    const auto copyDown = [this](int rows) {
        if (m_transparent < 0) {
            for (qint64 row = 1; row <= std::min<qint64>(rows, m_bottom - m_y); ++row) {
                m_painted.paint(m_y + row, m_left, m_right - m_left + 1);
            }
        }
    };
    switch (m_pass) {
    case 0:
        ++m_y;
        break;
    case 1:
        copyDown(7);
        m_y += 8;
        if (m_y > m_bottom) {
            m_pass = 2;
            m_y = m_top + 4;
            if (m_y > m_bottom) {  // a picture of fewer than 5 rows
                m_pass = 2;
                m_y = m_top + 2;
                if (m_y > m_bottom) {
                    m_pass = 0;
                    m_y = m_top + 1;
                }
            }
        }
        break;
    case 2:
        copyDown(3);
        m_y += 8;
        if (m_y > m_bottom) {
            m_pass = 3;
            m_y = m_top + 2;
            if (m_y > m_bottom) {
                m_y = m_top + 1;
            }
        }
        break;
    case 3:
        copyDown(1);
        m_y += 4;
        if (m_y > m_bottom) {
            m_pass = 4;
            m_y = m_top + 1;
        }
        break;
    default:
        m_y += 2;
        break;
    }
    if (m_y >= m_screenHeight) {
        m_outside = true;
    }
}

}  // namespace

PictureJudgement judgeGif(FileBytes& file, qint64 maxPixels)
{
    return GifWalk(file, maxPixels).run();
}

}  // namespace corvane::report
