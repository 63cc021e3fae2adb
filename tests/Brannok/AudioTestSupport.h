/** @file AudioTestSupport.h Tiny Ogg files made on the spot, an in-memory mixer to hear them, and tone meters. */
#pragma once

#include "EngineTestSupport.h"

#include "Engine/AudioManager.h"

#include <memory>
#include <string>
#include <vector>

class HGE;

namespace Brannok {
class OpenALDevice;
}

namespace AudioTest {

constexpr int kRate = 44100;

// A sine tone as an Ogg Vorbis file, every channel the same.
std::vector<unsigned char> EncodeTone(double frequency, double seconds, float amplitude, int channels = 2);

// Mean square root of one channel of interleaved stereo, over frames [from, to).
double Rms(const std::vector<float>& stereo, size_t from, size_t to);
// Amplitude of one frequency in the left channel over frames [from, to); the
// window should hold whole periods of every tone in the mix.
double ToneLevel(const std::vector<float>& stereo, double frequency, size_t from, size_t to);
size_t Frames(double seconds);

// A scratch folder with a fresh "Log.html" and a manager playing into an
// in-memory mixer; frames are run by hand, the mix is read back.
class AudioFixture : public EngineTest::ScratchTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the bytes into the scratch folder and returns the full path.
    std::string WriteAsset(const std::string& name, const std::vector<unsigned char>& bytes);
    // One frame: the manager's update, then `dt` seconds of mixing appended to `mix`.
    void Frame(float dt);
    void Run(double seconds, float dt = 0.02f);
    // Mixing without any update, as while the game loop is stalled.
    void RenderOnly(double seconds);
    std::vector<std::string> LogRows() const;

    std::unique_ptr<Brannok::AudioManager> manager;
    Brannok::OpenALDevice* mixer = nullptr;
    std::vector<float> mix;

private:
    HGE* system = nullptr;
};

}  // namespace AudioTest
