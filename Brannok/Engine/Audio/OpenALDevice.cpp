/** @file OpenALDevice.cpp Opening OpenAL Soft, on the sound card or as a loopback mixer, and making its streams. */
#include "Engine/Audio/OpenALDevice.h"

#include "Engine/Audio/DeferredSound.h"
#include "Engine/Audio/OggDecoder.h"
#include "Engine/Audio/OpenALSound.h"
#include "Engine/Audio/OpenALStream.h"
#include "Engine/Audio/OpenALSupport.h"
#include "Engine/CLog.h"

#include <vector>

namespace Brannok {

namespace {

// An effect longer than this is a damaged or mistaken file; its start still plays.
constexpr size_t kMaxEffectSeconds = 120;

// The header keeps the handles as void*; these two functions turn them back into OpenAL types.
ALCdevice* AsDevice(void* handle)
{
    return static_cast<ALCdevice*>(handle);
}
ALCcontext* AsContext(void* handle)
{
    return static_cast<ALCcontext*>(handle);
}

// These are the three entry points of ALC_SOFT_loopback; all three stay null when the extension is
// absent.
struct LoopbackFunctions {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT formatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

LoopbackFunctions& Loopback()
{
    // This is a function-local static, so the lookup runs once, on the first call.
    static LoopbackFunctions functions = [] {
        LoopbackFunctions found;
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return found;
        found.open =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        found.formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        found.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        return found;
    }();
    return functions;
}

// A context made current, or the device closed again with the reason.
ALCcontext* StartContext(ALCdevice* device, const ALCint* attributes, std::string& error)
{
    ALCcontext* context = alcCreateContext(device, attributes);
    // A context that exists but cannot be made current is destroyed here, and the device is closed
    // either way, so callers only return.
    if (!context || !alcMakeContextCurrent(context)) {
        error = "the OpenAL context could not be created";
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return context;
}

}  // namespace

// The device takes over both handles; the destructor releases them.
OpenALDevice::OpenALDevice(void* deviceHandle, void* contextHandle, bool isLoopback)
    : device(deviceHandle), context(contextHandle), loopback(isLoopback)
{
}

std::unique_ptr<OpenALDevice> OpenALDevice::OpenDefault(std::string& error)
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no OpenAL output device could be opened";
        return nullptr;
    }
    ALCcontext* context = StartContext(device, nullptr, error);
    if (!context)
        return nullptr;
    // The name is read only for the log line.
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    GetLog().Info(std::string("Audio output: ") + (name ? name : "unnamed device"));
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(device, context, false));
}

std::unique_ptr<OpenALDevice> OpenALDevice::OpenLoopback(int rate, std::string& error)
{
    const LoopbackFunctions& functions = Loopback();
    // All three entry points are required; Render later calls `render` without checking it.
    if (!functions.open || !functions.formatSupported || !functions.render) {
        error = "OpenAL has no loopback device";
        return nullptr;
    }
    ALCdevice* device = functions.open(nullptr);
    if (!device) {
        error = "the OpenAL loopback device could not be opened";
        return nullptr;
    }
    // The float stereo format is checked at the requested rate before a context is made; the
    // device is closed again when it is refused.
    if (!functions.formatSupported(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        error = "the loopback device cannot mix float stereo";
        return nullptr;
    }
    // No head-related filtering and no limiter: what is mixed is what the sources say.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    // The attribute list above is a run of key and value pairs that ends with 0.
    ALCcontext* context = StartContext(device, attributes, error);
    if (!context)
        return nullptr;
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(device, context, true));
}

// The context is made not current first if it is current, and it is destroyed before the device is
// closed, because OpenAL refuses to close a device that still has a context.
OpenALDevice::~OpenALDevice()
{
    if (alcGetCurrentContext() == AsContext(context))
        alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context));
    alcCloseDevice(AsDevice(device));
}

std::unique_ptr<AudioStream> OpenALDevice::CreateStream(std::unique_ptr<OggDecoder> source, bool streamed,
                                                        std::string& error)
{
    if (!source) {
        error = "no audio data";
        return nullptr;
    }
    // Buffers and sources are made in the current context, so this device's context is made
    // current before any of them are made.
    alcMakeContextCurrent(AsContext(context));
    if (streamed)
        return OpenALStream::Create(std::move(source), error);
    // A file without a single sample is refused now, as a damaged file should be; the rest of its
    // samples wait for the first Play.
    std::vector<int16_t> first(static_cast<size_t>(source->GetChannels()));
    // Exactly one frame is read and then the decoder is rewound: an empty, damaged or unseekable
    // file is refused here, while the decoder stays at its start for the later full read.
    if (source->Read(first.data(), 1) == 0 || !source->Rewind()) {
        error = source->Failed() ? source->GetFailure() : "the file holds no sound";
        return nullptr;
    }
    // std::function needs a copyable callable, so the decoder moves into a shared_ptr; the lambda
    // also keeps `this`, so the device has to outlive the sounds it hands out.
    std::shared_ptr<OggDecoder> waiting(std::move(source));
    return std::make_unique<DeferredSound>([this, waiting](std::string& why) { return MakeEffect(*waiting, why); });
}

std::unique_ptr<AudioStream> OpenALDevice::MakeEffect(OggDecoder& source, std::string& error)
{
    alcMakeContextCurrent(AsContext(context));
    bool truncated = false;
    // At 44100 Hz the cap is 120 times 44100, which is 5292000 frames.
    const size_t maxFrames = kMaxEffectSeconds * static_cast<size_t>(source.GetRate());
    const std::vector<int16_t> samples = source.ReadAll(maxFrames, truncated);
    // The file passed the one-frame check in CreateStream, yet it can still come up empty when the
    // data is damaged.
    if (samples.empty()) {
        error = source.Failed() ? source.GetFailure() : "the file holds no sound";
        return nullptr;
    }
    // A cut effect and a damaged one are only warned about; whatever samples were read still
    // become a sound.
    if (truncated)
        GetLog().Warning("A sound effect is longer than " + std::to_string(kMaxEffectSeconds) +
                         " seconds; only its start is kept.");
    else if (source.Failed())
        GetLog().Warning("A sound effect is damaged and ends early: " + source.GetFailure() + ".");
    return OpenALSound::Create(samples, source.GetChannels(), source.GetRate(), error);
}

// Only a loopback device can render; the default device returns false without mixing anything.
bool OpenALDevice::Render(float* out, size_t frames)
{
    if (!loopback)
        return false;
    Loopback().render(AsDevice(device), out, static_cast<ALCsizei>(frames));
    return true;
}

}  // namespace Brannok
