#include "platform/report/pictures/bmp_row_sink.h"

#include <algorithm>
#include <new>
#include <utility>

namespace corvane::report {

bool RowSink::start(QSize size, const PictureBox& box, bool alpha, bool fromTheTop)
{
    const QSize decoded = decodedSize(size, box);
    m_natural = decoded == size;
    m_picture = QImage(decoded, !alpha           ? QImage::Format_RGB32
                                : m_natural      ? QImage::Format_ARGB32
                                                 : QImage::Format_ARGB32_Premultiplied);
    if (m_picture.isNull()) {
        return false;
    }
    m_mayBeClear = alpha;
    if (m_natural) {
        return true;
    }
    try {
        m_part.resize(size_t(std::min(size.width(), partColumns)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The shares of a row's columns kept (a few bytes a column) while a
    // row is no more than a part; a longer one's worked out as they come.
    return m_averager.start(size, m_picture, alpha,
                            fromTheTop ? BoxAverager::RowOrder::TopDown : BoxAverager::RowOrder::BottomUp,
                            size.width() <= partColumns ? BoxAverager::Columns::Kept
                                                        : BoxAverager::Columns::AsTheyCome,
                            shownPart(size, box));
}

QImage RowSink::finish()
{
    if (!m_natural) {
        m_averager.finish();
    }
    if (m_mayBeClear && m_opaque) {
        m_picture.reinterpretAsFormat(QImage::Format_RGB32);
    }
    return std::move(m_picture);
}

}  // namespace corvane::report
