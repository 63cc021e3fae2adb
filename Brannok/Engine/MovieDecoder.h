/** @file MovieDecoder.h The Ogg Theora side of a movie: finds the video stream and hands out its pictures as planes, packed YCbCr or ARGB. */
#pragma once

#include <algorithm>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace Brannok {

struct MovieDecoderState;

// One plane of samples, rows `stride` bytes apart.
struct MoviePlane {
    const unsigned char* data = nullptr;
    int width = 0, height = 0, stride = 0;
};

// A decoded picture's Y, Cb and Cr planes, laid out as the stream's frame (the picture
// lies inside at the stream's offset).
struct MoviePicture {
    MoviePlane planes[3];
};

// Converts pixels x0..x1, y0..y1 (ends exclusive) of the width x height picture lying at
// (picX, picY) in the planes to opaque ARGB, rows `pitch` apart from `out` for (x0, y0).
void ConvertPicture(const MoviePicture& picture, int picX, int picY, int width, int height, uint32_t* out,
                    int pitch, int x0, int y0, int x1, int y1);
// Where the processor has 256-bit lanes the conversion uses them unless told not to. For tests.
void AllowWideLanes(bool allow);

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
    // The next picture in opaque ARGB (the integer BT.601 form) into a buffer that holds the last
    // one this gave, as a texture would: only the changed blocks are converted. A buffer of
    // another size is written whole.
    bool NextArgbPicture(std::vector<uint32_t>& argb);

    // The next picture, left in the decoder's planes until the next call. False at the end.
    bool Decode();
    // Where the decoded picture's samples lie; false when the decoder has none to give.
    bool DecodedPicture(MoviePicture& picture);
    // A copy of the picture's planes that outlives the next Decode.
    static void CopyPicture(const MoviePicture& from, std::vector<unsigned char>& samples, MoviePicture& to);

    // Blocks of kBlock x kBlock pixels, rows top first, BlockColumns() to a row: 1 where the
    // picture's samples differ from those of the picture taken last (all of them the first
    // time, or after ForgetTaken). The picture becomes the one taken.
    static constexpr int kBlock = 16;
    const std::vector<uint8_t>& TakeChanges(const MoviePicture& picture);
    // What was taken last never arrived where it was going: the next picture is taken whole.
    void ForgetTaken() { haveKept = false; }
    const std::vector<uint8_t>& ChangedBlocks() const { return changedBlocks; }
    int BlockColumns() const { return (pictureWidth + kBlock - 1) / kBlock; }
    int BlockRows() const { return (pictureHeight + kBlock - 1) / kBlock; }
    // Hands each run of changed blocks along a row to write(x0, y0, x1, y1) as picture pixels
    // (ends exclusive), row after row. False as soon as write refuses one.
    template <class Write>
    bool ForChangedRuns(Write write) const
    {
        const int columns = BlockColumns();
        for (int row = 0; row < BlockRows(); ++row) {
            const uint8_t* changed = changedBlocks.data() + static_cast<size_t>(row) * columns;
            for (int column = 0; column < columns;) {
                if (!changed[column]) {
                    ++column;
                    continue;
                }
                int end = column + 1;
                while (end < columns && changed[end])
                    ++end;
                const int y0 = row * kBlock;
                if (!write(column * kBlock, y0, std::min(pictureWidth, end * kBlock), std::min(pictureHeight, y0 + kBlock)))
                    return false;
                column = end;
            }
        }
        return true;
    }
    // The picture's pixels x0..x1, y0..y1 (ends exclusive) in opaque ARGB, rows `pitch` apart from
    // `out`, which takes pixel (x0, y0).
    void Convert(const MoviePicture& picture, uint32_t* out, int pitch, int x0, int y0, int x1, int y1) const;

    bool IsEndOfFile() const { return endOfFile; }
    int GetPictureWidth() const { return pictureWidth; }
    int GetPictureHeight() const { return pictureHeight; }
    uint32_t GetFpsNumerator() const { return fpsNumerator; }
    uint32_t GetFpsDenominator() const { return fpsDenominator; }

private:
    bool ReadChunk();
    bool NextPage();
    bool ReadHeaders(std::string& why);
    void Pack(std::vector<uint32_t>& packed);

    std::vector<uint8_t> changedBlocks;
    std::vector<unsigned char> kept[3];    // the samples of the picture taken last, the picture's rows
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
