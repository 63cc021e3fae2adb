// Ogg Vorbis encoding of generated sound through libvorbisenc.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Writes one or two channels (same length) as an Ogg Vorbis file. The stream serial number
// comes from the file name, so equal input gives equal bytes. Throws std::runtime_error.
void WriteOggVorbis(const std::string& path, const std::vector<const std::vector<float>*>& channels,
                    int sampleRate, float quality);

}  // namespace assetgen
