/** @file CMovieEntity.cpp The frame queue of converted pictures, the clock that picks the picture, and its upload. */
#include "Engine/CMovieEntity.h"

#include "Engine/Audio/AudioStream.h"
#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/DrawnQuad.h"
#include "Engine/EntityManager.h"
#include "Engine/MovieDecoder.h"
#include "Engine/Paths.h"

#include "PathResolver.h"
#include "hgeQuadSprite.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace Brannok {

CMovieEntity::CMovieEntity() = default;

CMovieEntity::~CMovieEntity() { Close(false); }

CMovieEntity* CMovieEntity::CreateMovieEntity()
{
    auto* movie = new CMovieEntity();
    if (EntityManager* manager = movie->GetManager())
        manager->AddEntity(movie);
    return movie;
}

void CMovieEntity::PlayMovie(const std::string& video, const std::string& soundTrack)
{
    if (playing)
        return;
    runs = 0;
    Start(video, soundTrack);
}

bool CMovieEntity::Start(const std::string& video, const std::string& soundTrack)
{
    videoFile = video;
    audioFile = soundTrack;
    auto file = std::make_unique<std::ifstream>(PathResolver::Resolve(Paths::InGameFolder(video)), std::ios::binary);
    if (!*file) {
        GetLog().Warning("Can't open movie file: " + video);
        Close(false);
        return false;
    }
    auto made = std::make_unique<MovieDecoder>();
    std::string why;
    if (!made->Open(std::move(file), why)) {
        GetLog().Warning(why + video);
        Close(false);
        return false;
    }
    decoder = std::move(made);
    // The kept buffers hold pictures of the last decoder, whose numbers mean nothing to this one.
    for (Frame& kept : spare)
        kept.picture = -1;
    if (!MakeTexture(decoder->GetPictureWidth(), decoder->GetPictureHeight())) {
        GetLog().Warning("Theora: Can't create texture for movie file: " + video);
        Close(false);
        return false;
    }
    frames.clear();
    nextNumber = 0;
    endOfFile = 0;
    time = 0;
    lastFrame = -1;
    playing = 1;
    sampleRate = 1;
    ++runs;
    audio.reset();
    if (!soundTrack.empty() && engine && engine->audio) {
        audio = engine->audio->OpenSoundFile(soundTrack, sampleRate);
        if (audio)
            audio->Play();
    }
    FillQueue();
    return playing != 0;
}

bool CMovieEntity::MakeTexture(int width, int height)
{
    // A repeat keeps the texture it had, so the loop does not flash an empty picture.
    if (texture && sprite && width == textureWidth && height == textureHeight)
        return true;
    HGE* hge = engine ? engine->hge : nullptr;
    if (!hge)
        return false;
    delete sprite;
    sprite = nullptr;
    if (texture)
        hge->Texture_Free(texture);
    texture = hge->Texture_Create(width, height);
    if (!texture)
        return false;
    textureWidth = width;
    textureHeight = height;
    textureBlank = true;
    sprite = new hgeQuadSprite(texture, 0, 0, static_cast<float>(width), static_cast<float>(height));
    sprite->SetHotSpot(width / 2.0f, height / 2.0f);
    return true;
}

void CMovieEntity::Close(bool keepTexture)
{
    audio.reset();
    decoder.reset();
    frames.clear();
    playing = 0;
    if (keepTexture)
        return;
    spare.clear();
    delete sprite;
    sprite = nullptr;
    if (texture && engine && engine->hge)
        engine->hge->Texture_Free(texture);
    texture = 0;
    textureWidth = textureHeight = 0;
}

void CMovieEntity::StopMovie()
{
    if (playing)
        Close(false);
}

void CMovieEntity::FillQueue()
{
    if (filling || !decoder)
        return;
    filling = true;
    while (static_cast<int>(frames.size()) < maxFrames && !endOfFile) {
        Frame frame;
        if (!spare.empty()) {
            frame = std::move(spare.back());
            spare.pop_back();
        }
        if (!decoder->NextArgbPicture(frame.pixels, frame.picture)) {
            endOfFile = 1;
            break;
        }
        frame.changed = decoder->ChangedBlocks();
        frame.number = nextNumber++;
        frames.push_back(std::move(frame));
    }
    filling = false;
    if (!endOfFile || !frames.empty())
        return;
    // A file without a single picture would restart forever.
    if (repeat && nextNumber > 0) {
        Close(true);
        Start(videoFile, audioFile);
    } else {
        Close(false);
    }
}

void CMovieEntity::Update(float dt)
{
    CEntity::Update(dt);
    if (!playing || !decoder)
        return;
    time += dt * speed;
    if (audio && speed == 1.0f) {
        const long played = audio->GetSamplePosition();
        const float heard = played >= 0 ? static_cast<float>(static_cast<double>(played) / sampleRate) : 0.0f;
        if (heard - time > kAudioLead)
            time = heard;
    }
    const double slot = std::floor(static_cast<double>(time) * decoder->GetFpsNumerator() /
                                   decoder->GetFpsDenominator());
    // Beyond any real movie's length the slot stops growing rather than overflow.
    const int n = slot > 1e9 ? 1000000000 : static_cast<int>(slot);
    if (n == 0 || n == lastFrame)
        return;
    lastFrame = n;
    // Pictures already late are passed over unseen, so a slow game or a jump of the
    // clock keeps the movie on time instead of stretching it.
    while (!frames.empty() && frames.front().number < n - 1) {
        if (frames.size() == 1) {
            FillQueue();
            if (frames.size() == 1)
                break;
        }
        Drop(false);
    }
    if (!frames.empty() && n >= frames.front().number) {
        Upload(frames.front());
        Drop(true);
    }
    FillQueue();
}

void CMovieEntity::Drop(bool seen)
{
    const std::vector<uint8_t>& changed = frames.front().changed;
    if (!seen && !textureBlank) {
        if (unseenChanges.size() != changed.size())
            textureBlank = true;
        else
            for (size_t i = 0; i < changed.size(); ++i)
                unseenChanges[i] |= changed[i];
    }
    // The picture buffers go round rather than being made anew for every frame.
    if (spare.size() < static_cast<size_t>(maxFrames))
        spare.push_back(std::move(frames.front()));
    frames.pop_front();
}

void CMovieEntity::Upload(const Frame& frame)
{
    HGE* hge = engine ? engine->hge : nullptr;
    if (!hge || !texture || !decoder)
        return;
    // Only the blocks that changed since the picture in the texture are written: the
    // renderer then redraws only where they show.
    const int block = MovieDecoder::kBlock;
    const int columns = decoder->BlockColumns(), rows = decoder->BlockRows();
    const size_t blocks = static_cast<size_t>(columns) * rows;
    bool copied = true;
    if (textureBlank || frame.changed.size() != blocks || unseenChanges.size() != blocks) {
        copied = CopyToTexture(frame, 0, 0, textureWidth, textureHeight);
    } else {
        for (int row = 0; row < rows && copied; ++row) {
            const size_t first = static_cast<size_t>(row) * columns;
            for (int column = 0; column < columns && copied;) {
                auto changed = [&](int c) { return frame.changed[first + c] || unseenChanges[first + c]; };
                if (!changed(column)) {
                    ++column;
                    continue;
                }
                int end = column + 1;
                while (end < columns && changed(end))
                    ++end;
                const int x = column * block, y = row * block;
                copied = CopyToTexture(frame, x, y, std::min(textureWidth, end * block) - x,
                                       std::min(textureHeight, y + block) - y);
                column = end;
            }
        }
    }
    // After a failed lock the texture holds some mix of pictures: the next one goes in whole.
    textureBlank = !copied;
    unseenChanges.assign(blocks, 0);
    if (!copied)
        return;
    ++uploads;
    shownFrame = frame.number;
}

bool CMovieEntity::CopyToTexture(const Frame& frame, int x, int y, int width, int height)
{
    HGE* hge = engine->hge;
    DWORD* pixels = hge->Texture_Lock(texture, false, x, y, width, height);
    if (!pixels) {
        GetLog().Warning("Theora: Can't lock texture");
        return false;
    }
    const int pitch = hge->Texture_GetWidth(texture);
    for (int row = 0; row < height; ++row)
        std::memcpy(pixels + static_cast<size_t>(row) * pitch,
                    frame.pixels.data() + static_cast<size_t>(y + row) * textureWidth + x,
                    sizeof(DWORD) * static_cast<size_t>(width));
    hge->Texture_Unlock(texture);
    return true;
}

void CMovieEntity::Pause()
{
    CEntity::Pause();
    if (audio)
        audio->Pause();
}

void CMovieEntity::Resume()
{
    CEntity::Resume();
    if (audio && playing)
        audio->Play();
}

void CMovieEntity::Render()
{
    if (sprite && playing)
        DrawInColour(*sprite, 0xFFFFFFFF, *this, true);
}

}  // namespace Brannok
