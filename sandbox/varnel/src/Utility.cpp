#include <kest/Utility.h>

#include "PickersState.h"
#include "SandboxState.h"
#include "ToolsState.h"

#include <kest/ToolDefinition.h>

#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace kest {

void Utility::refreshStatus()
{
    ++sandbox::detail::state().calls.refreshStatus;
    // A tool may be destroyed by another's refresh; each is asked only while it still exists.
    const std::vector<ToolDefinition*> tools = ToolDefinitionManager::get()->toolDefinitions();
    for (ToolDefinition* tool : tools) {
        const auto& live = ToolDefinitionManager::get()->toolDefinitions();
        if (std::find(live.begin(), live.end(), tool) != live.end())
            tool->onRefreshStatus();
    }
}

void Utility::setExecutingCommand(const std::wstring& commandId, bool executing, const olta::UniqueString* location)
{
    sandbox::detail::keep(sandbox::detail::toolsState().executingMarks,
                          sandbox::ExecutingMark{commandId, executing, location});
}

namespace {

// Item images are small and made by the hundred: they are written as PNGs whose pixels are stored, not
// compressed, which any PNG reader reads back as they were without setting up a compressor for each.
// CRC-32 tables for eight bytes at a time: table[0] is the byte-wise table.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
const CrcTables& crcTables()
{
    static const CrcTables s_tables = [] {
        CrcTables tables{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            tables[0][n] = c;
        }
        for (std::size_t k = 1; k < 8; ++k) {
            for (std::size_t n = 0; n < 256; ++n)
                tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFF];
        }
        return tables;
    }();
    return s_tables;
}

std::uint32_t crcOf(const std::uint8_t* bytes, std::size_t size)
{
    const CrcTables& t = crcTables();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (; size >= 8; bytes += 8, size -= 8) {
        const std::uint32_t one = (static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                   static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24) ^
                                  crc;
        crc = t[7][one & 0xFF] ^ t[6][(one >> 8) & 0xFF] ^ t[5][(one >> 16) & 0xFF] ^ t[4][one >> 24] ^
              t[3][bytes[4]] ^ t[2][bytes[5]] ^ t[1][bytes[6]] ^ t[0][bytes[7]];
    }
    for (; size > 0; ++bytes, --size)
        crc = t[0][(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void appendBigEndian(QByteArray& bytes, std::uint32_t value)
{
    bytes.append(static_cast<char>(value >> 24));
    bytes.append(static_cast<char>(value >> 16));
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value));
}

void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const int start = png.size();
    png.append(type, 4);
    png.append(data);
    appendBigEndian(png, crcOf(reinterpret_cast<const std::uint8_t*>(png.constData()) + start,
                               static_cast<std::size_t>(png.size() - start)));
}

QByteArray storedPng(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    const int rowBytes = image.width() * 4;
    QByteArray raw;
    raw.reserve((rowBytes + 1) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        raw.append('\0');  // no filter
        raw.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    QByteArray stream;
    stream.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    stream.append('\x78');
    stream.append('\x01');
    int offset = 0;
    do {
        const int length = std::min(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        stream.append(static_cast<char>(last ? 1 : 0));
        stream.append(static_cast<char>(length & 0xFF));
        stream.append(static_cast<char>(length >> 8));
        stream.append(static_cast<char>(~length & 0xFF));
        stream.append(static_cast<char>((~length >> 8) & 0xFF));
        stream.append(raw.constData() + offset, length);
        offset += length;
    } while (offset < raw.size());
    // Adler-32, reduced once every 5552 bytes (the most that cannot overflow 32 bits).
    std::uint32_t a = 1, b = 0;
    const auto* byte = reinterpret_cast<const std::uint8_t*>(raw.constData());
    for (int left = raw.size(); left > 0;) {
        const int run = std::min(left, 5552);
        for (int i = 0; i < run; ++i) {
            a += *byte++;
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
        left -= run;
    }
    appendBigEndian(stream, (b << 16) | a);

    QByteArray header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width()));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height()));
    header.append("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", stream);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace

std::wstring Utility::convertPixmapToWString(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return {};
    const QByteArray text = storedPng(pixmap.toImage()).toBase64();
    return std::wstring(text.constData(), text.constData() + text.size());
}

QPixmap Utility::convertWStringToPixmap(const std::wstring& image)
{
    QPixmap pixmap;
    if (!image.empty())
        pixmap.loadFromData(QByteArray::fromBase64(QString::fromStdWString(image).toLatin1()), "PNG");
    return pixmap;
}

int Utility::addApplicationCustomizeFont(const std::wstring& path)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromStdWString(path));
    sandbox::detail::pickersState().customizeFonts.push({path, id});
    return id;
}

} // namespace kest
