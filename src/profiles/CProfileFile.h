/** @file CProfileFile.h The profile format, version 18: a player to bytes and back. */
#pragma once

#include "profiles/SPlayerInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TarnFramework {

class CProfileFile {
public:
    static constexpr int32_t kVersion = 18;
    // A profile without a field in progress, checksum included.
    static constexpr size_t kBaseSize = 608;

    // The whole file, checksum included.
    static std::vector<uint8_t> Encode(const SPlayerInfo& player, bool current);

    enum class Status { Ok, BadChecksum, OldVersion, Corrupted };
    struct Decoded {
        Status status = Status::Corrupted;
        std::shared_ptr<SPlayerInfo> player;
        bool current = false;
    };
    static Decoded Decode(const std::vector<uint8_t>& bytes);

    // A name that can safely become a file name in the save folder.
    static bool IsValidName(const std::string& name);
};

}  // namespace TarnFramework
