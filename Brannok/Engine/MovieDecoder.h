/** @file MovieDecoder.h The Ogg Theora side of a movie: finds the video stream and hands out its pictures as packed YCbCr. */
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace Brannok {

struct MovieDecoderState;

class MovieDecoder {
public:
    static constexpr int kChunkSize = 8192;
    // Larger pictures than any texture we make are taken for a damaged header,
    // before the codec allocates planes for them.
    static constexpr int kMaxPictureSide = 2048;

    MovieDecoder();
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // Reads up to the end of the Theora headers. False, with the reason, when
    // there is no playable Theora stream.
    bool Open(std::unique_ptr<std::istream> source, std::string& why);

    // The next picture, one 32-bit value per pixel with Y, Cb, Cr in bits
    // 16-23, 8-15 and 0-7, rows top first. False once the stream is exhausted.
    bool NextPicture(std::vector<uint32_t>& packed);
    // The next picture already in opaque ARGB (the integer BT.601 form), straight
    // from the decoder's planes: what a texture takes, converted whole.
    bool NextArgbPicture(std::vector<uint32_t>& argb);
    // The same into a buffer that already holds this decoder's picture number `held` (-1 for none):
    // only the blocks whose samples changed since then are converted. `held` becomes the new
    // picture's number.
    bool NextArgbPicture(std::vector<uint32_t>& argb, int& held);

    // Blocks of kBlock x kBlock pixels, rows top first, BlockColumns() to a row: 1 where
    // the last ARGB picture differs from the one before it (all of them for the first).
    static constexpr int kBlock = 16;
    const std::vector<uint8_t>& ChangedBlocks() const { return changedBlocks; }
    int BlockColumns() const { return (pictureWidth + kBlock - 1) / kBlock; }
    int BlockRows() const { return (pictureHeight + kBlock - 1) / kBlock; }

    bool IsEndOfFile() const { return endOfFile; }
    int GetPictureWidth() const { return pictureWidth; }
    int GetPictureHeight() const { return pictureHeight; }
    uint32_t GetFpsNumerator() const { return fpsNumerator; }
    uint32_t GetFpsDenominator() const { return fpsDenominator; }

private:
    bool ReadChunk();
    bool NextPage();
    bool ReadHeaders(std::string& why);
    bool DecodeNext();
    void Pack(std::vector<uint32_t>& packed) const;
    void ToArgb(std::vector<uint32_t>& argb, int& held);

    std::vector<uint8_t> changedBlocks;
    std::vector<int> changedAt;            // per block, the number of the last picture that changed it
    int pictureNumber = -1;                // the last ARGB picture's
    std::vector<unsigned char> kept[3];    // the last picture's samples, the picture's rows
    bool haveKept = false;

    std::unique_ptr<std::istream> file;
    std::unique_ptr<MovieDecoderState> state;
    bool endOfFile = false;
    int pictureWidth = 0;
    int pictureHeight = 0;
    uint32_t fpsNumerator = 0;
    uint32_t fpsDenominator = 1;
};

// Turns one packed pixel into opaque ARGB (the integer BT.601 form).
uint32_t PackedToArgb(uint32_t packed);

}  // namespace Brannok
