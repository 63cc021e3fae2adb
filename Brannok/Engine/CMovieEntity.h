/** @file CMovieEntity.h An Ogg Theora movie played into a texture and drawn like a sprite, once or forever. */
#pragma once

#include "Engine/CEntity.h"

#include "hge.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class hgeQuadSprite;

namespace Brannok {

class AudioStream;
class MovieDecoder;

class CMovieEntity : public CEntity {
public:
    // Pictures are decoded in the frame that needs the next one, so one waiting picture is enough
    // and a second covers a slot skipped by a slow frame; more would only hold memory.
    static constexpr int kDefaultMaxFrames = 2;
    // The picture jumps to the sound only when the sound is this far ahead; it never waits for it.
    static constexpr float kAudioLead = 0.05f;

    struct Frame {
        std::vector<uint32_t> pixels;  // opaque ARGB, converted as decoded, picture-wide rows
        std::vector<uint8_t> changed;  // the decoder's blocks that differ from the picture before
        int number = 0;
        int picture = -1;  // the decoder's number for the picture the pixels hold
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
    void Upload(const Frame& frame);
    bool CopyToTexture(const Frame& frame, int x, int y, int width, int height);
    // A picture passed over unseen leaves its changes for the next one uploaded.
    void Drop(bool seen);
    bool MakeTexture(int width, int height);

    std::unique_ptr<MovieDecoder> decoder;
    std::vector<Frame> spare;
    std::vector<uint8_t> unseenChanges;
    bool textureBlank = true;  // nothing uploaded into it yet: the next picture goes in whole
    int textureWidth = 0, textureHeight = 0;
    int nextNumber = 0;
    int uploads = 0;
    int shownFrame = -1;
    int runs = 0;
    bool filling = false;
};

}  // namespace Brannok
