// Build-time tool: writes one face of a font collection (.ttc) as a font file of its own (.ttf).
//
//   kest-extract-font-face COLLECTION OUTPUT [FACE]
//
// The host hands the add-in a single face: registering a collection reads every face's character map in turn,
// one for each face, at every start. The face's tables are copied unchanged, in their order; only their
// directory is written anew with the offsets they have in the new file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t read32(const Bytes& bytes, std::size_t at)
{
    if (at + 4 > bytes.size())
        throw std::runtime_error("truncated font file");
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           std::uint32_t(bytes[at + 3]);
}

std::uint16_t read16(const Bytes& bytes, std::size_t at)
{
    if (at + 2 > bytes.size())
        throw std::runtime_error("truncated font file");
    return std::uint16_t(bytes[at] << 8 | bytes[at + 1]);
}

void write32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

Bytes extractFace(const Bytes& collection, std::uint32_t face)
{
    if (collection.size() < 12 || read32(collection, 0) != 0x74746366)  // "ttcf"
        throw std::runtime_error("not a font collection");
    const std::uint32_t faces = read32(collection, 8);
    if (face >= faces)
        throw std::runtime_error("no such face in the collection");
    const std::size_t directory = read32(collection, 12 + 4 * face);
    const std::uint16_t tables = read16(collection, directory + 4);
    const std::size_t directorySize = 12 + 16 * std::size_t(tables);
    if (directory + directorySize > collection.size())
        throw std::runtime_error("truncated font file");

    Bytes font(collection.begin() + static_cast<std::ptrdiff_t>(directory),
               collection.begin() + static_cast<std::ptrdiff_t>(directory + directorySize));
    for (std::uint16_t table = 0; table < tables; ++table) {
        const std::size_t record = 12 + 16 * std::size_t(table);
        const std::size_t offset = read32(font, record + 8);
        const std::size_t length = read32(font, record + 12);
        if (offset + length > collection.size())
            throw std::runtime_error("a table lies outside the font file");
        write32(font, record + 8, static_cast<std::uint32_t>(font.size()));
        font.insert(font.end(), collection.begin() + static_cast<std::ptrdiff_t>(offset),
                    collection.begin() + static_cast<std::ptrdiff_t>(offset + length));
        font.resize((font.size() + 3) & ~std::size_t(3), 0);  // tables start on four-byte boundaries
    }
    return font;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s COLLECTION OUTPUT [FACE]\n", argv[0]);
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const Bytes collection{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Bytes font = extractFace(collection, argc == 4 ? static_cast<std::uint32_t>(std::atoi(argv[3])) : 0);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
