/*
 * Turns a message code of the JPEG library, with the integer parameters the library gave it, into
 * a sentence in Chinese for the reader that names what is wrong with the file. The cases are
 * grouped by where the trouble lies: damage in the compressed data, the file's marker structure,
 * the frame header, the scans and their tables, and memory. At most the first four parameters are
 * read. A code without its own case falls back to the library's own formatted words, so any code
 * still yields text.
 */
#include "platform/report/pictures/jpeg_causes.h"

#include <cstdio>

// After cstdio: the library's headers need FILE.
#include <jpeglib.h>
// After jpeglib.h: jerror.h needs the library's version.
#include <jerror.h>

namespace corvane::report {

namespace {

// A byte as the format's documents write markers and table numbers: 0xD9.
QString hexByte(int value)
{
    // Masking to the low byte and padding to two digits keeps every result one byte wide: 217
    // gives "0xD9", 0x1D9 also gives "0xD9", and -1 gives "0xFF". Only the digits are upper-cased,
    // so the prefix stays "0x".
    return QStringLiteral("0x") + QStringLiteral("%1").arg(unsigned(value) & 0xFFu, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString jpegCause(int code, std::span<const int, 8> parameters, const QString& libraryWords)
{
    // These two parameters are read once because most texts take at most two. Which one holds a
    // marker and which one holds a count or number differs by code, as the cases below show.
    const int first = parameters[0];
    const int second = parameters[1];
    switch (code) {
    // Damage inside the compressed data, which the library reads on past
    // with pixels of its own making (the decoder refuses the picture).
    case JWRN_JPEG_EOF:
        return QStringLiteral("文件在图像结束之前就结束了");
    case JWRN_HIT_MARKER:
        return QStringLiteral("扫描数据提前结束");
    case JWRN_HUFF_BAD_CODE:
        return QStringLiteral("扫描数据中有无效的哈夫曼编码");
    case JWRN_ARITH_BAD_CODE:
        return QStringLiteral("扫描数据中有无效的算术编码");
    case JWRN_MUST_RESYNC:
        // The marker actually found comes from the first parameter and the expected restart number
        // from the second. The text therefore names the expected RSTn before the marker that was
        // met.
        return QStringLiteral("应为复位标记RST%1处却是标记%2").arg(second).arg(hexByte(first));
    case JWRN_NOT_SEQUENTIAL:
        return QStringLiteral("扫描头（SOS）的参数不是顺序式JPEG所能有的");
    case JWRN_BOGUS_PROGRESSION:
        return QStringLiteral("渐进式扫描的先后次序有误（颜色分量%1的系数%2）").arg(first).arg(second);
    case JWRN_EXTRANEOUS_DATA:
        // The order is the reverse of the parameters: the marker is the second parameter and the
        // byte count is the first. The count is cast to unsigned so it prints without a sign.
        return QStringLiteral("标记%1之前有%2字节多余的数据").arg(hexByte(second)).arg(unsigned(first));
    // The file's structure: markers missing, repeated, out of order or unknown.
    case JERR_NO_SOI:
        return QStringLiteral("不是JPEG文件（开头两个字节为%1 %2）").arg(hexByte(first), hexByte(second));
    case JERR_SOI_DUPLICATE:
        return QStringLiteral("图像开始标记（SOI）出现了两次");
    case JERR_SOF_DUPLICATE:
        return QStringLiteral("帧头（SOF）出现了两次");
    case JERR_SOS_NO_SOF:
        return QStringLiteral("扫描头（SOS）出现在帧头（SOF）之前");
    case JERR_SOF_NO_SOS:
        return QStringLiteral("帧头（SOF）之后没有扫描头（SOS），文件中没有图像数据");
    case JERR_NO_IMAGE:
        return QStringLiteral("文件中没有图像");
    case JERR_EMPTY_IMAGE:
        return QStringLiteral("帧头（SOF）中图像的宽度、高度或颜色分量数为0");
    case JERR_UNKNOWN_MARKER:
        return QStringLiteral("遇到不认识的标记%1").arg(hexByte(first));
    case JERR_BAD_LENGTH:
        return QStringLiteral("标记段的长度有误");
    case JERR_INPUT_EMPTY:
        return QStringLiteral("文件是空的");
    case JERR_INPUT_EOF:
        return QStringLiteral("文件在图像结束之前就结束了");
    case JERR_FILE_READ:
        return QStringLiteral("读取文件失败");
    // The frame header: what the picture claims to be.
    case JERR_SOF_UNSUPPORTED:
        return QStringLiteral("不支持这种JPEG编码方式（帧头标记%1）").arg(hexByte(first));
    case JERR_BAD_PRECISION:
        return QStringLiteral("不支持%1位的采样精度").arg(first);
    case JERR_COMPONENT_COUNT:
        return QStringLiteral("颜色分量过多：%1个，最多%2个").arg(first).arg(second);
    case JERR_BAD_SAMPLING:
        return QStringLiteral("帧头（SOF）中的采样因子无效");
    case JERR_FRACT_SAMPLE_NOTIMPL:
        return QStringLiteral("颜色分量的采样因子之比不是整数倍");
    case JERR_BAD_MCU_SIZE:
        return QStringLiteral("采样因子过大，交错扫描容纳不下");
    case JERR_BAD_J_COLORSPACE:
        return QStringLiteral("颜色空间与颜色分量的个数不符");
    case JERR_CONVERSION_NOTIMPL:
        return QStringLiteral("文件的颜色分量无法换算成屏幕的颜色");
    case JERR_IMAGE_TOO_BIG:
        return QStringLiteral("图片的宽度或高度超过了%1像素").arg(unsigned(first));
    case JERR_WIDTH_OVERFLOW:
        return QStringLiteral("图片过宽");
    // The scans and the tables they use.
    case JERR_BAD_COMPONENT_ID:
        return QStringLiteral("扫描头（SOS）中的颜色分量%1在帧头（SOF）中没有").arg(first);
    case JERR_BAD_PROGRESSION:
        // This is the only text that uses four parameters. They fill the Ss, Se, Ah and Al labels
        // in the order the parameters hold them.
        return QStringLiteral("渐进式扫描的参数无效（Ss=%1，Se=%2，Ah=%3，Al=%4）")
            .arg(first)
            .arg(second)
            .arg(parameters[2])
            .arg(parameters[3]);
    case JERR_BAD_HUFF_TABLE:
        return QStringLiteral("哈夫曼表的定义无效");
    case JERR_DHT_INDEX:
        return QStringLiteral("哈夫曼表的编号%1无效").arg(first);
    case JERR_DQT_INDEX:
        return QStringLiteral("量化表的编号%1无效").arg(first);
    case JERR_DAC_INDEX:
        return QStringLiteral("算术编码表的编号%1无效").arg(first);
    case JERR_DAC_VALUE:
        return QStringLiteral("算术编码表的值%1无效").arg(hexByte(first));
    case JERR_NO_HUFF_TABLE:
        return QStringLiteral("扫描用到的哈夫曼表%1没有定义").arg(first);
    case JERR_NO_QUANT_TABLE:
        return QStringLiteral("颜色分量用到的量化表%1没有定义").arg(first);
    case JERR_NO_ARITH_TABLE:
        return QStringLiteral("扫描用到的算术编码表%1没有定义").arg(first);
    case JERR_BAD_DCT_COEF:
        return QStringLiteral("DCT系数超出范围");
    case JERR_ARITH_NOTIMPL:
        return QStringLiteral("不支持算术编码");
    case JERR_NOTIMPL:
    // Both codes share one text, since to the reader either one means the file uses something the
    // library cannot decode.
    case JERR_NOT_COMPILED:
        return QStringLiteral("文件用到了JPEG库不支持的功能");
    // What decoding it would take.
    case JERR_OUT_OF_MEMORY:
        return QStringLiteral("内存不足");
    case JERR_NO_BACKING_STORE:
        return QStringLiteral("解码所需的内存超出了程序的限制");
    default:
        // Any code not listed above reaches this branch. The library's own message goes inside the
        // brackets, so the cause is still shown even without a text of its own.
        return QStringLiteral("JPEG解码出错（%1）").arg(libraryWords);
    }
}

}  // namespace corvane::report
