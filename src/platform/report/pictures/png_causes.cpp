#include "platform/report/pictures/png_causes.h"

#include <optional>
#include <utility>

namespace corvane::report {

namespace {

struct Cause {
    const char* words;  // the library's words, as its sources write them
    const char* cause;  // in Chinese: %1, where there is one, is the chunk
};

// The causes of messages about a chunk, which the library gives after the
// chunk's name; the zlib stream's own words come so too, about the chunk
// that holds the stream (the image data, a colour profile).
constexpr Cause chunkCauses[] = {
    {"CRC error", "%1的校验和不符"},
    {"incorrect data check", "%1的压缩数据校验不符"},
    {"ADLER32 checksum mismatch", "%1的压缩数据校验不符"},
    {"incorrect header check", "%1的压缩数据开头有误"},
    {"unknown compression method", "%1的压缩方法未知"},
    {"invalid window size", "%1的压缩窗口大小无效"},
    {"invalid window size (libpng)", "%1的压缩窗口大小无效"},
    {"invalid block type", "%1的压缩数据中有无效的块类型"},
    {"invalid stored block lengths", "%1的压缩数据中未压缩块的长度不符"},
    {"invalid code lengths set", "%1的压缩数据中的编码表无效"},
    {"invalid literal/lengths set", "%1的压缩数据中的编码表无效"},
    {"invalid distances set", "%1的压缩数据中的编码表无效"},
    {"invalid bit length repeat", "%1的压缩数据中的编码表无效"},
    {"too many length or distance symbols", "%1的压缩数据中的编码表无效"},
    {"invalid code -- missing end-of-block", "%1的压缩数据中的编码表缺少块结束码"},
    {"invalid literal/length code", "%1的压缩数据中有无效的编码"},
    {"invalid distance code", "%1的压缩数据中有无效的编码"},
    {"invalid distance too far back", "%1的压缩数据引用了数据开头之前的内容"},
    {"need dictionary", "%1的压缩数据需要预设字典，PNG中不能有"},
    {"missing LZ dictionary", "%1的压缩数据需要预设字典，PNG中不能有"},
    {"unexpected end of LZ stream", "%1的压缩数据提前结束"},
    {"Extra compressed data", "%1的压缩数据结束之后还有多余的数据"},
    {"extra compressed data", "%1的压缩数据结束之后还有多余的数据"},
    {"Too much image data", "%1解压出的数据多于图像的大小"},
    {"Not enough image data", "%1解压出的数据少于图像的大小"},
    {"missing IHDR", "%1出现在文件头（IHDR）之前"},
    {"out of place", "%1的位置不对"},
    {"duplicate", "%1重复出现"},
    {"invalid", "%1无效"},
    {"invalid length", "%1的长度无效"},
    {"bad length", "%1的长度无效"},
    {"invalid chunk type", "%1的名称无效"},
    {"unhandled critical chunk", "%1是不认识的关键数据块"},
    {"chunk data is too large", "%1的数据过大"},
    {"insufficient memory to read chunk", "内存不足，无法读取%1"},
    {"unknown chunk exceeds memory limits", "%1超出了内存的限制"},
};

// The causes of messages the library gives without a chunk's name.
constexpr Cause fileCauses[] = {
    {"Not a PNG file", "不是PNG文件"},
    {"PNG file corrupted by ASCII conversion", "文件曾被当作文本传输，其中的换行符被转换了"},
    {"Read Error", "读取文件失败"},
    {"PNG unsigned integer out of range", "文件中的数值超出了PNG所能有的范围"},
    {"Invalid IHDR data", "文件头（IHDR）的数据无效"},
    {"Image width is zero in IHDR", "文件头（IHDR）中图片的宽度为0"},
    {"Image height is zero in IHDR", "文件头（IHDR）中图片的高度为0"},
    {"Invalid image width in IHDR", "文件头（IHDR）中图片的宽度超出了PNG所能有的范围"},
    {"Invalid image height in IHDR", "文件头（IHDR）中图片的高度超出了PNG所能有的范围"},
    {"Image width is too large for this architecture", "文件头（IHDR）中图片的宽度过大"},
    {"Image height is too large for this architecture", "文件头（IHDR）中图片的高度过大"},
    {"Image width exceeds user limit in IHDR", "文件头（IHDR）中图片的宽度超出了程序能处理的大小"},
    {"Image height exceeds user limit in IHDR", "文件头（IHDR）中图片的高度超出了程序能处理的大小"},
    {"Invalid bit depth in IHDR", "文件头（IHDR）中的位深度无效"},
    {"Invalid color type in IHDR", "文件头（IHDR）中的颜色类型无效"},
    {"Invalid color type/bit depth combination in IHDR", "文件头（IHDR）中的颜色类型与位深度不相配"},
    {"Unknown interlace method in IHDR", "文件头（IHDR）中的隔行方式未知"},
    {"Unknown compression method in IHDR", "文件头（IHDR）中的压缩方法未知"},
    {"Unknown filter method in IHDR", "文件头（IHDR）中的过滤方法未知"},
    {"Invalid filter method in IHDR", "文件头（IHDR）中的过滤方法未知"},
    {"MNG features are not allowed in a PNG datastream", "文件头（IHDR）中的过滤方法只有MNG文件能用"},
    {"Missing IHDR before IDAT", "图像数据（IDAT）之前没有文件头（IHDR）"},
    {"Missing PLTE before IDAT", "图像数据（IDAT）之前没有调色板（PLTE）"},
    {"bad adaptive filter value", "图像数据（IDAT）中有一行的过滤类型无效"},
    {"Not enough image data", "图像数据（IDAT）解压出的数据少于图像的大小"},
    {"Not enough compressed data", "图像数据（IDAT）的压缩数据不够"},
    {"Too much image data", "图像数据（IDAT）解压出的数据多于图像的大小"},
    {"Extra compressed data", "图像数据（IDAT）的压缩数据结束之后还有多余的数据"},
    {"Extra compressed data in IDAT", "图像数据（IDAT）的压缩数据结束之后还有多余的数据"},
    {"Extra compression data in IDAT", "图像数据（IDAT）的压缩数据结束之后还有多余的数据"},
    {"Truncated compressed data in IDAT", "图像数据（IDAT）的压缩数据提前结束"},
    {"Decompression error in IDAT", "图像数据（IDAT）解压出错"},
    {"Row has too many bytes to allocate in memory", "图片的一行过长，内存无法容纳"},
    {"Out of memory", "内存不足"},
    {"Out of Memory", "内存不足"},
};

std::optional<QString> causeIn(const auto& causes, QByteArrayView words)
{
    for (const Cause& known : causes) {
        if (words == QByteArrayView(known.words)) {
            return QString::fromUtf8(known.cause);
        }
    }
    return std::nullopt;
}

// The chunk a message names at its start, as the library writes it (four
// letters, any other byte as its value in brackets: "[00]AT"), and the rest
// of the message; nothing when it names none.
std::optional<std::pair<QByteArrayView, QByteArrayView>> splitAtChunk(QByteArrayView words)
{
    qsizetype at = 0;
    for (int byte = 0; byte < 4; ++byte) {
        const char letter = at < words.size() ? words[at] : '\0';
        if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) {
            at += 1;
        } else if (at + 3 < words.size() && words[at] == '[' && words[at + 3] == ']') {
            at += 4;
        } else {
            return std::nullopt;
        }
    }
    if (!words.sliced(at).startsWith(": ")) {
        return std::nullopt;
    }
    return std::pair{words.first(at), words.sliced(at + 2)};
}

// The chunk in the agent's words, its name kept.
QString chunkWords(QByteArrayView name)
{
    const QString kept = QString::fromLatin1(name);
    constexpr std::pair<const char*, const char*> named[] = {
        {"IHDR", "文件头"}, {"PLTE", "调色板"}, {"IDAT", "图像数据"}, {"IEND", "文件结尾标记"}, {"tRNS", "透明度数据"},
    };
    for (const auto& [chunk, words] : named) {
        if (name == QByteArrayView(chunk)) {
            return QStringLiteral("%1（%2）").arg(QString::fromUtf8(words), kept);
        }
    }
    return QStringLiteral("数据块%1").arg(kept);
}

}  // namespace

QString pngCause(QByteArrayView libraryWords)
{
    const auto split = splitAtChunk(libraryWords);
    if (split) {
        if (const auto cause = causeIn(chunkCauses, split->second)) {
            return cause->arg(chunkWords(split->first));
        }
    }
    // Some words name their chunk themselves ("Missing IHDR before IDAT").
    if (const auto cause = causeIn(fileCauses, split ? split->second : libraryWords)) {
        return *cause;
    }
    return QStringLiteral("PNG解码出错（%1）").arg(QString::fromLatin1(libraryWords));
}

}  // namespace corvane::report
