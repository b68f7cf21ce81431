#pragma once

#include <QByteArrayView>
#include <QString>

namespace corvane::report {

// Why the PNG library refused a picture (or warned of damage), in the words
// an agent reads. The library gives only its words, no codes; a chunk's
// message starts with the chunk's name ("IDAT: incorrect data check"), which
// the cause keeps ("图像数据（IDAT）的压缩数据校验不符"). Words with no cause
// of ours are said as a failed decoding followed by the library's own words,
// so that nothing it said is lost.
QString pngCause(QByteArrayView libraryWords);

}  // namespace corvane::report
