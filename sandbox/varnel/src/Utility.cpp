#include <kest/Utility.h>

#include "PickersState.h"
#include "SandboxState.h"
#include "ToolsState.h"

#include <kest/ToolDefinition.h>

#include <QByteArray>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kest {

void Utility::refreshStatus()
{
    ++sandbox::detail::state().calls.refreshStatus;
    // A tool may be destroyed by another's refresh; each is asked only while it still exists.
    const std::vector<ToolDefinition*> tools = ToolDefinitionManager::get()->toolDefinitions();
    for (ToolDefinition* tool : tools) {
        const auto& live = ToolDefinitionManager::get()->toolDefinitions();
        // Compares the address only, so a destroyed tool is not touched. A tool registered during
        // the pass is not in the copy and has to wait for the next refresh.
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
// compressed, which any PNG reader reads back as they were without setting up a compressor for each, and read
// back here without setting up a reader.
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

// The colours of the picture, each pixel's index among them (as the pixels hold them, premultiplied or not);
// false past 256 colours.
bool paletteOf(const QImage& image, std::vector<QRgb>& palette, std::vector<std::uint8_t>& indices)
{
    // Open addressing over twice the most colours a palette holds.
    std::array<std::int16_t, 512> table;
    table.fill(-1);
    indices.resize(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    std::uint8_t* index = indices.data();
    QRgb last = 0;
    std::uint8_t lastIndex = 0;
    bool any = false;
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb colour = row[x];
            if (!any || colour != last) {
                // A few colours are looked through; more, by their slot.
                int found = -1;
                std::size_t slot = (colour * 2654435761u) >> 23;
                if (palette.size() <= 8) {
                    const auto at = std::find(palette.begin(), palette.end(), colour);
                    if (at != palette.end())
                        found = static_cast<int>(at - palette.begin());
                    else
                        while (table[slot] >= 0)
                            slot = (slot + 1) & 511;
                } else {
                    while (table[slot] >= 0 && palette[static_cast<std::size_t>(table[slot])] != colour)
                        slot = (slot + 1) & 511;
                    found = table[slot];
                }
                if (found < 0) {
                    if (palette.size() == 256)
                        return false;
                    found = static_cast<int>(palette.size());
                    table[slot] = static_cast<std::int16_t>(found);
                    palette.push_back(colour);
                }
                last = colour;
                lastIndex = static_cast<std::uint8_t>(found);
                any = true;
            }
            *index++ = lastIndex;
        }
    }
    return true;
}

std::uint32_t adlerOf(const std::uint8_t* bytes, std::size_t size, std::uint32_t adler = 1)
{
    // Reduced once every 5552 bytes, the most that cannot overflow 32 bits.
    std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        const std::size_t run = std::min<std::size_t>(size, 5552);
        for (std::size_t i = 0; i < run; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
        bytes += run;
        size -= run;
    }
    return (b << 16) | a;
}

// Writes a PNG into a buffer of its final size, chunk by chunk.
class PngWriter {
public:
    explicit PngWriter(std::size_t size) : m_png(static_cast<int>(size), Qt::Uninitialized)
    {
        m_out = reinterpret_cast<std::uint8_t*>(m_png.data());
        put("\x89PNG\r\n\x1a\n", 8);
    }
    void begin(const char* type, std::size_t length)
    {
        putBigEndian(static_cast<std::uint32_t>(length));
        m_chunk = m_out;
        put(type, 4);
    }
    void end() { putBigEndian(crcOf(m_chunk, static_cast<std::size_t>(m_out - m_chunk))); }
    void put(const void* bytes, std::size_t size)
    {
        std::memcpy(m_out, bytes, size);
        m_out += size;
    }
    void putByte(std::uint8_t byte) { *m_out++ = byte; }
    void putBigEndian(std::uint32_t value)
    {
        const std::uint8_t big[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                     static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
        put(big, 4);
    }
    std::uint8_t* at() const { return m_out; }
    void skip(std::size_t size) { m_out += size; }
    QByteArray finish()
    {
        Q_ASSERT(m_out == reinterpret_cast<std::uint8_t*>(m_png.data()) + m_png.size());
        return std::move(m_png);
    }

private:
    QByteArray m_png;
    std::uint8_t* m_out = nullptr;
    std::uint8_t* m_chunk = nullptr;
};

// The picture's rows, each after its filter byte (none), in stored zlib blocks of at most 65535 bytes. A
// picture of at most 256 colours (item images mostly are: a drawing in a few inks on a clear ground) goes as a
// palette packed at 1, 2, 4 or 8 bits a pixel, a tenth of its size in RGBA or less; any other as 8-bit RGBA.
QByteArray storedPng(const QImage& source)
{
    // A pixmap's pixels are mostly premultiplied already: they are read as they are, and only the colours
    // written are taken back out of it.
    const bool premultiplied = source.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage image = premultiplied || source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> indices;
    const bool paletted = paletteOf(image, palette, indices);
    if (!paletted)
        palette.clear();
    if (premultiplied) {
        for (QRgb& colour : palette)
            colour = qUnpremultiply(colour);
    }
    const std::size_t colours = palette.size();
    const std::uint8_t depth = !paletted ? 8 : colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    const bool opaque =
        std::all_of(palette.begin(), palette.end(), [](QRgb colour) { return qAlpha(colour) == 255; });
    const std::size_t rowBytes = paletted ? (static_cast<std::size_t>(width) * depth + 7) / 8 : static_cast<std::size_t>(width) * 4;
    const std::size_t rawSize = (rowBytes + 1) * static_cast<std::size_t>(height);
    const std::size_t blocks = (rawSize + 65534) / 65535;
    const std::size_t streamSize = 2 + blocks * 5 + rawSize + 4;
    const std::size_t size = 8 + (12 + 13) + (paletted ? 12 + 3 * colours + (opaque ? 0 : 12 + colours) : 0) +
                             (12 + streamSize) + 12;

    PngWriter png(size);
    png.begin("IHDR", 13);
    png.putBigEndian(static_cast<std::uint32_t>(width));
    png.putBigEndian(static_cast<std::uint32_t>(height));
    const std::uint8_t format[5] = {depth, static_cast<std::uint8_t>(paletted ? 3 : 6), 0, 0, 0};
    png.put(format, 5);  // deflate, no filter, no interlace
    png.end();
    if (paletted) {
        png.begin("PLTE", 3 * colours);
        for (const QRgb colour : palette) {
            const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(qRed(colour)), static_cast<std::uint8_t>(qGreen(colour)),
                                         static_cast<std::uint8_t>(qBlue(colour))};
            png.put(rgb, 3);
        }
        png.end();
        if (!opaque) {
            png.begin("tRNS", colours);
            for (const QRgb colour : palette)
                png.putByte(static_cast<std::uint8_t>(qAlpha(colour)));
            png.end();
        }
    }
    png.begin("IDAT", streamSize);
    png.putByte(0x78);
    png.putByte(0x01);
    std::uint32_t adler = 1;
    std::size_t rawLeft = rawSize;
    std::size_t blockLeft = 0;
    std::uint8_t* blockStart = nullptr;
    const auto closeBlock = [&] {
        if (blockStart)
            adler = adlerOf(blockStart, static_cast<std::size_t>(png.at() - blockStart), adler);
    };
    const std::uint8_t* index = indices.data();
    // Each row is made here, then written into the blocks, piecewise where it crosses a block's end.
    std::vector<std::uint8_t> rowBuffer(1 + rowBytes);
    std::uint8_t* const row = rowBuffer.data();
    for (int y = 0; y < height; ++y) {
        std::size_t filled = 0;
        row[filled++] = 0;
        if (paletted) {
            if (depth == 8) {
                std::memcpy(row + 1, index, static_cast<std::size_t>(width));
                index += width;
            } else {
                std::memset(row + 1, 0, rowBytes);
                int shift = 8 - depth;
                std::uint8_t* out = row + 1;
                for (int x = 0; x < width; ++x) {
                    *out |= static_cast<std::uint8_t>(*index++ << shift);
                    shift -= depth;
                    if (shift < 0) {
                        shift = 8 - depth;
                        ++out;
                    }
                }
            }
        } else {
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            std::uint8_t* out = row + 1;
            for (int x = 0; x < width; ++x) {
                const QRgb colour = premultiplied ? qUnpremultiply(pixels[x]) : pixels[x];
                *out++ = static_cast<std::uint8_t>(qRed(colour));
                *out++ = static_cast<std::uint8_t>(qGreen(colour));
                *out++ = static_cast<std::uint8_t>(qBlue(colour));
                *out++ = static_cast<std::uint8_t>(qAlpha(colour));
            }
        }
        filled += rowBytes;
        for (std::size_t done = 0; done < filled;) {
            if (blockLeft == 0) {
                closeBlock();
                blockLeft = std::min<std::size_t>(65535, rawLeft);
                rawLeft -= blockLeft;
                const std::uint8_t header[5] = {static_cast<std::uint8_t>(rawLeft == 0 ? 1 : 0),
                                                static_cast<std::uint8_t>(blockLeft & 0xFF),
                                                static_cast<std::uint8_t>(blockLeft >> 8),
                                                static_cast<std::uint8_t>(~blockLeft & 0xFF),
                                                static_cast<std::uint8_t>((~blockLeft >> 8) & 0xFF)};
                png.put(header, 5);
                blockStart = png.at();
            }
            const std::size_t run = std::min(filled - done, blockLeft);
            png.put(row + done, run);
            done += run;
            blockLeft -= run;
        }
    }
    closeBlock();
    png.putBigEndian(adler);
    png.end();
    png.begin("IEND", 0);
    png.end();
    return png.finish();
}

std::uint32_t bigEndianAt(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// The rows of a zlib stream made of stored blocks only; false for any other stream or a wrong checksum.
bool storedRowsOf(const QByteArray& stream, QByteArray& raw)
{
    const auto* in = reinterpret_cast<const std::uint8_t*>(stream.constData());
    const std::size_t size = static_cast<std::size_t>(stream.size());
    if (size < 2 + 5 + 4 || (in[0] & 0x0F) != 8 || (in[0] << 8 | in[1]) % 31 != 0 || (in[1] & 0x20) != 0)
        return false;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > size || (in[at] & 0x06) != 0)
            return false;
        last = (in[at] & 1) != 0;
        const std::size_t length = static_cast<std::size_t>(in[at + 1] | in[at + 2] << 8);
        if ((length ^ static_cast<std::size_t>(in[at + 3] | in[at + 4] << 8)) != 0xFFFF || at + 5 + length > size)
            return false;
        raw.append(reinterpret_cast<const char*>(in + at + 5), static_cast<int>(length));
        at += 5 + length;
    }
    if (at + 4 != size)
        return false;
    return adlerOf(reinterpret_cast<const std::uint8_t*>(raw.constData()), static_cast<std::size_t>(raw.size())) ==
           bigEndianAt(in + at);
}

// The PNGs written above (stored blocks, rows without filters, no interlace; a palette at 1 to 8 bits or 8-bit
// RGBA) are read back here directly, every checksum checked; false for any other, which Qt's reader then reads.
bool readStoredPng(const QByteArray& png, QImage& image)
{
    const auto* in = reinterpret_cast<const std::uint8_t*>(png.constData());
    const std::size_t size = static_cast<std::size_t>(png.size());
    if (size < 8 || !std::equal(in, in + 8, reinterpret_cast<const std::uint8_t*>("\x89PNG\r\n\x1a\n")))
        return false;
    std::uint32_t width = 0, height = 0;
    std::uint8_t depth = 0, colourType = 0;
    std::vector<QRgb> palette;
    QByteArray stream;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        if (at + 12 > size)
            return false;
        const std::size_t length = bigEndianAt(in + at);
        if (length > size - at - 12)
            return false;
        const std::uint8_t* type = in + at + 4;
        const std::uint8_t* data = type + 4;
        if (crcOf(type, length + 4) != bigEndianAt(data + length))
            return false;
        const auto is = [type](const char* name) { return std::equal(type, type + 4, reinterpret_cast<const std::uint8_t*>(name)); };
        if (is("IHDR")) {
            if (length != 13 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return false;
            width = bigEndianAt(data);
            height = bigEndianAt(data + 4);
            depth = data[8];
            colourType = data[9];
            const bool known = (colourType == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                               (colourType == 6 && depth == 8);
            if (!known || width == 0 || height == 0 || width > 16384 || height > 16384)
                return false;
        } else if (is("PLTE")) {
            if (length % 3 != 0 || length / 3 > 256)
                return false;
            for (std::size_t i = 0; i < length; i += 3)
                palette.push_back(qRgb(data[i], data[i + 1], data[i + 2]));
        } else if (is("tRNS")) {
            if (colourType != 3 || length > palette.size())
                return false;
            for (std::size_t i = 0; i < length; ++i)
                palette[i] = qRgba(qRed(palette[i]), qGreen(palette[i]), qBlue(palette[i]), data[i]);
        } else if (is("IDAT")) {
            stream.append(reinterpret_cast<const char*>(data), static_cast<int>(length));
        } else if (is("IEND")) {
            ended = true;
        } else if ((type[0] & 0x20) == 0) {
            return false;  // a critical chunk not known here
        }
        at += 12 + length;
    }
    if (width == 0 || (colourType == 3 && palette.empty()))
        return false;
    QByteArray raw;
    if (!storedRowsOf(stream, raw))
        return false;
    const std::size_t rowBytes = colourType == 3 ? (width * depth + 7) / 8 : width * 4;
    if (static_cast<std::size_t>(raw.size()) != (rowBytes + 1) * height)
        return false;
    const auto* rows = reinterpret_cast<const std::uint8_t*>(raw.constData());
    for (std::uint32_t y = 0; y < height; ++y) {
        if (rows[y * (rowBytes + 1)] != 0)
            return false;
    }
    if (colourType == 3) {
        const bool opaque = std::all_of(palette.begin(), palette.end(), [](QRgb colour) { return qAlpha(colour) == 255; });
        for (QRgb& colour : palette)
            colour = qPremultiply(colour);
        image = QImage(static_cast<int>(width), static_cast<int>(height),
                       opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        const int perByte = 8 / depth;
        const std::uint8_t mask = static_cast<std::uint8_t>((1u << depth) - 1);
        for (std::uint32_t y = 0; y < height; ++y) {
            const std::uint8_t* row = rows + y * (rowBytes + 1) + 1;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
            for (std::uint32_t x = 0; x < width; ++x) {
                const std::size_t index = depth == 8 ? row[x]
                                                     : (row[x / perByte] >> (8 - depth * (x % perByte + 1))) & mask;
                if (index >= palette.size())
                    return false;
                out[x] = palette[index];
            }
        }
        return true;
    }
    image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = rows + y * (rowBytes + 1) + 1;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < width; ++x, row += 4)
            out[x] = qRgba(row[0], row[1], row[2], row[3]);
    }
    return true;
}

constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Straight into the wide text: the images are made by the hundred.
std::wstring base64Of(const QByteArray& bytes)
{
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    std::wstring text((size + 2) / 3 * 4, L'=');
    wchar_t* out = &text[0];
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t group = static_cast<std::uint32_t>(in[i]) << 16 | static_cast<std::uint32_t>(in[i + 1]) << 8 | in[i + 2];
        *out++ = static_cast<wchar_t>(kBase64Digits[group >> 18]);
        *out++ = static_cast<wchar_t>(kBase64Digits[(group >> 12) & 63]);
        *out++ = static_cast<wchar_t>(kBase64Digits[(group >> 6) & 63]);
        *out++ = static_cast<wchar_t>(kBase64Digits[group & 63]);
    }
    if (i < size) {
        const std::uint32_t group = static_cast<std::uint32_t>(in[i]) << 16 |
                                    (i + 1 < size ? static_cast<std::uint32_t>(in[i + 1]) << 8 : 0u);
        *out++ = static_cast<wchar_t>(kBase64Digits[group >> 18]);
        *out++ = static_cast<wchar_t>(kBase64Digits[(group >> 12) & 63]);
        if (i + 1 < size)
            *out = static_cast<wchar_t>(kBase64Digits[(group >> 6) & 63]);
    }
    return text;
}

// The bytes of a base-64 text; false for anything else (a character outside the alphabet, a bad length).
bool bytesOf(const std::wstring& text, QByteArray& bytes)
{
    static const std::array<std::int8_t, 128> s_values = [] {
        std::array<std::int8_t, 128> values{};
        values.fill(-1);
        for (int digit = 0; digit < 64; ++digit)
            values[static_cast<std::size_t>(kBase64Digits[digit])] = static_cast<std::int8_t>(digit);
        return values;
    }();
    std::size_t size = text.size();
    if (size % 4 != 0)
        return false;
    std::size_t padding = 0;
    while (padding < 2 && size > 0 && text[size - 1] == L'=') {
        --size;
        ++padding;
    }
    bytes.resize(static_cast<int>(text.size() / 4 * 3 - padding));
    auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
    std::uint32_t group = 0;
    int held = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const wchar_t c = text[i];
        const int value = c >= 0 && c < 128 ? s_values[static_cast<std::size_t>(c)] : -1;
        if (value < 0)
            return false;
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (++held == 4) {
            *out++ = static_cast<std::uint8_t>(group >> 16);
            *out++ = static_cast<std::uint8_t>(group >> 8);
            *out++ = static_cast<std::uint8_t>(group);
            group = 0;
            held = 0;
        }
    }
    if (held == 3) {
        *out++ = static_cast<std::uint8_t>(group >> 10);
        *out++ = static_cast<std::uint8_t>(group >> 2);
    } else if (held == 2) {
        *out++ = static_cast<std::uint8_t>(group >> 4);
    } else if (held == 1) {
        return false;
    }
    return true;
}

} // namespace

std::wstring Utility::convertPixmapToWString(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return {};
    return base64Of(storedPng(pixmap.toImage()));
}

QPixmap Utility::convertWStringToPixmap(const std::wstring& image)
{
    QPixmap pixmap;
    QByteArray bytes;
    if (image.empty() || !bytesOf(image, bytes))
        return pixmap;
    QImage picture;
    if (readStoredPng(bytes, picture))
        return QPixmap::fromImage(std::move(picture));
    pixmap.loadFromData(bytes, "PNG");
    return pixmap;
}

int Utility::addApplicationCustomizeFont(const std::wstring& path)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromStdWString(path));
    sandbox::detail::pickersState().customizeFonts.push({path, id});
    return id;
}

} // namespace kest
