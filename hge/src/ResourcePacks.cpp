/** @file ResourcePacks.cpp Reading files out of attached zip archives. */
#include "ResourcePacks.h"

#include "PathResolver.h"

#include <strings.h>
#include <unzip.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// That is 256 MiB; both the packed and the unpacked size are held to it before anything is
// allocated.
constexpr uint32_t kMaxPackedFile = 256u << 20;  // a damaged header must not make us allocate gigabytes

// Every leading "./" is dropped after normalizing, so "./gfx\a.png" and "gfx/a.png" give the same
// key; letter case is left to the comparison in Load.
std::string Canonical(const std::string& name)
{
    std::string n = PathResolver::Normalize(name);
    while (n.rfind("./", 0) == 0)
        n.erase(0, 2);
    return n;
}

// The classic zip encryption. Debian's minizip is built without it, so packs are decrypted here.
class ZipCipher {
public:
    // The three keys start from fixed values and are stirred by each password byte in order.
    explicit ZipCipher(const std::string& password)
    {
        for (char c : password)
            Update(static_cast<uint8_t>(c));
    }
    // Each plain byte is fed back into the keys, so an entry must be decrypted in order from its
    // first byte, header included.
    uint8_t Decrypt(uint8_t c)
    {
        uint32_t t = (k2 & 0xFFFF) | 2;
        uint8_t plain = c ^ static_cast<uint8_t>((t * (t ^ 1)) >> 8);
        Update(plain);
        return plain;
    }

private:
    // One step of a table-driven CRC-32, using zlib's table.
    static uint32_t Crc(uint32_t crc, uint8_t b) { return crcTable[(crc ^ b) & 0xFF] ^ (crc >> 8); }
    void Update(uint8_t c)
    {
        k0 = Crc(k0, c);
        k1 = (k1 + (k0 & 0xFF)) * 134775813u + 1;
        k2 = Crc(k2, static_cast<uint8_t>(k1 >> 24));
    }
    // Shared by every cipher; get_crc_table hands out zlib's own table.
    inline static const z_crc_t* crcTable = get_crc_table();
    uint32_t k0 = 0x12345678u, k1 = 0x23456789u, k2 = 0x34567890u;
};

constexpr size_t kCipherHeader = 12;

// Negative window bits mean raw deflate with no zlib header, as zip entries store it. Success
// needs both the end of the stream and exactly length bytes written, so data that ends early or
// runs past length fails.
bool Inflate(const std::vector<uint8_t>& packed, void* out, uint32_t length)
{
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return false;
    zs.next_in = const_cast<Bytef*>(packed.data());
    zs.avail_in = static_cast<uInt>(packed.size());
    zs.next_out = static_cast<Bytef*>(out);
    zs.avail_out = length;
    int r = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    return r == Z_STREAM_END && zs.avail_out == 0;
}

// Reads the current entry of an encrypted pack; false on a wrong password or damaged data.
bool ReadEncrypted(unzFile zip, const unz_file_info& info, const std::string& password, void* out)
{
    int method = 0, level = 0;
    // The last argument asks minizip for the raw entry: the bytes read are still encrypted and,
    // when deflated, still compressed, and method tells which.
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK)
        return false;
    std::vector<uint8_t> raw(info.compressed_size);
    int read = raw.empty() ? 0 : unzReadCurrentFile(zip, raw.data(), static_cast<unsigned>(raw.size()));
    unzCloseCurrentFile(zip);
    // A short read fails, as does an entry too small to hold the 12-byte header that begins every
    // encrypted entry.
    if (read != static_cast<int>(raw.size()) || raw.size() < kCipherHeader)
        return false;

    ZipCipher cipher(password);
    for (uint8_t& b : raw)
        b = cipher.Decrypt(b);
    // The header's last byte repeats part of the checksum (or of the time, for streamed entries).
    uint8_t check = (info.flag & 8) ? static_cast<uint8_t>(info.dosDate >> 8) : static_cast<uint8_t>(info.crc >> 24);
    // This byte is the only password check before the data itself; a wrong password that passes it
    // still fails the CRC at the end.
    if (raw[kCipherHeader - 1] != check)
        return false;
    raw.erase(raw.begin(), raw.begin() + kCipherHeader);

    const uint32_t length = static_cast<uint32_t>(info.uncompressed_size);
    if (method == 0) {
        if (raw.size() != length)
            return false;
        std::memcpy(out, raw.data(), length);
    } else if (method != Z_DEFLATED || !Inflate(raw, out, length)) {
        return false;
    }
    // The CRC over the output is the last check for stored and deflated entries alike.
    return crc32(0L, static_cast<const Bytef*>(out), length) == info.crc;
}

bool ReadPlain(unzFile zip, uint32_t length, void* out)
{
    // Here minizip reads and inflates the entry itself.
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    int read = unzReadCurrentFile(zip, out, length);
    int closed = unzCloseCurrentFile(zip);  // checks the checksum
    return read == static_cast<int>(length) && closed == UNZ_OK;
}

}  // namespace

bool ResourcePacks::Attach(const std::string& path, const std::string& password)
{
    unzFile zip = unzOpen(path.c_str());
    if (!zip)
        return false;
    // Inserting at the front makes the newest pack the first searched; the same path attached
    // twice stays open twice.
    packs.insert(packs.begin(), Pack{path, password, zip});
    return true;
}

void ResourcePacks::Remove(const std::string& path)
{
    // Only the first pack with an exactly equal path is closed, which is the newest attached under
    // it.
    for (auto it = packs.begin(); it != packs.end(); ++it) {
        if (it->path == path) {
            unzClose(it->zip);
            packs.erase(it);
            return;
        }
    }
}

void ResourcePacks::RemoveAll()
{
    for (Pack& p : packs)
        unzClose(p.zip);
    packs.clear();
}

// Packs are searched newest first and entries in archive order; the first name match decides, so a
// failed read there returns Failed without trying older packs.
ResourcePacks::Result ResourcePacks::Load(const std::string& name, void** data, uint32_t* size)
{
    const std::string wanted = Canonical(name);
    for (Pack& pack : packs) {
        if (unzGoToFirstFile(pack.zip) != UNZ_OK)
            continue;
        do {
            char entryName[1024];
            unz_file_info info;
            // An entry whose header cannot be read ends the search of this pack only; the loop
            // goes on to the next one.
            if (unzGetCurrentFileInfo(pack.zip, &info, entryName, sizeof(entryName), nullptr, 0, nullptr, 0) !=
                UNZ_OK)
                break;
            if (strcasecmp(Canonical(entryName).c_str(), wanted.c_str()) != 0)
                continue;

            if (info.uncompressed_size > kMaxPackedFile || info.compressed_size > kMaxPackedFile)
                return Result::Failed;
            uint32_t length = static_cast<uint32_t>(info.uncompressed_size);
            // An empty entry still gets one byte, so a null result from malloc always means the
            // allocation failed.
            void* block = std::malloc(length ? length : 1);
            // Bit 0 of the entry's flags marks it encrypted; those are decrypted here with the
            // pack's password, the rest read by minizip directly.
            bool ok = block && ((info.flag & 1) ? ReadEncrypted(pack.zip, info, pack.password, block)
                                                : ReadPlain(pack.zip, length, block));
            if (!ok) {
                std::free(block);
                return Result::Failed;
            }
            *data = block;
            *size = length;
            return Result::Loaded;
        } while (unzGoToNextFile(pack.zip) == UNZ_OK);
    }
    return Result::NotFound;
}
