/** @file CMovieEntity.cpp The frame queue of decoded pictures, the clock that picks the picture, and its conversion into the texture. */
#include "Engine/CMovieEntity.h"

#include "Engine/Audio/AudioStream.h"
#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/DrawnQuad.h"
#include "Engine/EntityManager.h"
#include "Engine/Paths.h"

#include "PathResolver.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <cmath>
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
    while (static_cast<int>(frames.size()) < maxFrames && !endOfFile)
        if (!QueueNext())
            endOfFile = 1;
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

bool CMovieEntity::QueueNext()
{
    if (!frames.empty() && !frames.back().copied) {
        Frame& last = frames.back();
        MoviePicture held;
        if (decoder->DecodedPicture(held)) {
            MovieDecoder::CopyPicture(held, last.samples, last.copy);
            last.copied = true;
        }
    }
    if (!decoder->Decode())
        return false;
    Frame frame;
    if (!spare.empty()) {
        frame = std::move(spare.back());
        spare.pop_back();
    }
    frame.copied = false;
    frame.number = nextNumber++;
    frames.push_back(std::move(frame));
    return true;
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
    // clock keeps the movie on time instead of stretching it. Whatever they changed is
    // found against the picture in the texture when the next one is shown.
    while (!frames.empty() && frames.front().number < n - 1) {
        if (frames.size() > 1) {
            Drop();
            continue;
        }
        // The only one queued: the next picture takes its place in the decoder, and the file's
        // last picture is shown late rather than not at all.
        if (endOfFile || !decoder->Decode()) {
            endOfFile = 1;
            break;
        }
        frames.front().copied = false;
        frames.front().number = nextNumber++;
    }
    if (!frames.empty() && n >= frames.front().number) {
        Upload(frames.front());
        Drop();
    }
    FillQueue();
}

void CMovieEntity::Drop()
{
    // Copies of pictures go round rather than being made anew for every frame.
    if (frames.front().copied && spare.size() < static_cast<size_t>(maxFrames))
        spare.push_back(std::move(frames.front()));
    frames.pop_front();
}

void CMovieEntity::Upload(const Frame& frame)
{
    HGE* hge = engine ? engine->hge : nullptr;
    if (!hge || !texture || !decoder)
        return;
    MoviePicture decoded;
    if (!frame.copied && !decoder->DecodedPicture(decoded))
        return;
    const MoviePicture& picture = frame.copied ? frame.copy : decoded;
    // Only the blocks that differ from the picture in the texture are converted, straight into
    // it: the renderer then redraws only where they show.
    decoder->TakeChanges(picture);
    const bool written = decoder->ForChangedRuns(
        [&](int x0, int y0, int x1, int y1) { return ConvertToTexture(picture, x0, y0, x1, y1); });
    if (!written) {
        // The texture holds some mix of pictures: the next one goes in whole.
        decoder->ForgetTaken();
        return;
    }
    ++uploads;
    shownFrame = frame.number;
}

bool CMovieEntity::ConvertToTexture(const MoviePicture& picture, int x0, int y0, int x1, int y1)
{
    HGE* hge = engine->hge;
    DWORD* pixels = hge->Texture_Lock(texture, false, x0, y0, x1 - x0, y1 - y0);
    if (!pixels) {
        GetLog().Warning("Theora: Can't lock texture");
        return false;
    }
    decoder->Convert(picture, pixels, hge->Texture_GetWidth(texture), x0, y0, x1, y1);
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
