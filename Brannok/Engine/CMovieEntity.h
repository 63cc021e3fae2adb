/** @file CMovieEntity.h An Ogg Theora movie played into a texture and drawn like a sprite, once or forever. */
#pragma once

#include "Engine/CEntity.h"

#include "Engine/MovieDecoder.h"

#include "hge.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class hgeQuadSprite;

namespace Brannok {

class AudioStream;

class CMovieEntity : public CEntity {
public:
    // Pictures are decoded in the frame that needs the next one, so one waiting picture is enough,
    // and it stays in the decoder's planes: each picture more would be a copy of them.
    static constexpr int kDefaultMaxFrames = 1;
    // The picture jumps to the sound only when the sound is this far ahead; it never waits for it.
    static constexpr float kAudioLead = 0.05f;

    struct Frame {
        int number = 0;
        // The picture stays in the decoder's planes while it is the newest queued; it is copied
        // out when a later one is decoded.
        bool copied = false;
        std::vector<unsigned char> samples;
        MoviePicture copy;  // into samples, which a move keeps and a copy would not

        Frame() = default;
        Frame(Frame&&) = default;
        Frame& operator=(Frame&&) = default;
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
    };

    CMovieEntity();
    ~CMovieEntity() override;

    // Made and handed to the entity manager.
    static CMovieEntity* CreateMovieEntity();

    void Update(float dt) override;
    void Render() override;
    // The sound track holds its place while paused.
    void Pause() override;
    void Resume() override;

    // Does nothing while a movie plays. A missing or unplayable file leaves a
    // warning in the log and the entity stopped. The audio file (an Ogg Vorbis
    // sound track, may be empty) leads the picture when it runs ahead.
    void PlayMovie(const std::string& video, const std::string& soundTrack = std::string());
    void StopMovie();
    bool IsPlaying() const { return playing != 0; }
    void SetRepeat(bool value) { repeat = value ? 1 : 0; }
    void SetMaxFrames(int value) { maxFrames = value < 1 ? 1 : value; }

    // What tests and the benchmark look at.
    int GetUploadCount() const { return uploads; }
    int GetShownFrame() const { return shownFrame; }
    int GetRunCount() const { return runs; }
    int GetQueuedFrames() const { return static_cast<int>(frames.size()); }

    hgeQuadSprite* sprite = nullptr;
    HTEXTURE texture = 0;
    std::unique_ptr<AudioStream> audio;
    int chunkSize = 8192;
    unsigned char endOfFile = 0;
    int sampleRate = 1;
    unsigned char playing = 0;
    unsigned char repeat = 0;
    std::string videoFile, audioFile;
    std::deque<Frame> frames;
    int maxFrames = kDefaultMaxFrames;
    float time = 0;
    int lastFrame = -1;
    // Played faster or slower than recorded; away from 1 the picture no longer follows the sound.
    float speed = 1.0f;

private:
    bool Start(const std::string& video, const std::string& soundTrack);
    void Close(bool keepTexture);
    void FillQueue();
    // Decodes the next picture into the queue; false at the end of the file.
    bool QueueNext();
    void Upload(const Frame& frame);
    bool ConvertToTexture(const MoviePicture& picture, int x0, int y0, int x1, int y1);
    void Drop();
    bool MakeTexture(int width, int height);

    std::unique_ptr<MovieDecoder> decoder;
    std::vector<Frame> spare;
    int textureWidth = 0, textureHeight = 0;
    int nextNumber = 0;
    int uploads = 0;
    int shownFrame = -1;
    int runs = 0;
    bool filling = false;
};

}  // namespace Brannok
