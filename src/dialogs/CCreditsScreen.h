/** @file CCreditsScreen.h The credits rolling upwards in a clipped window until closed. */
#pragma once

#include "dialogs/CDialogScreen.h"

#include <string>
#include <vector>

namespace TarnFramework {

class CCreditsScreen : public CDialogScreen {
public:
    static constexpr const char* kName = "CreditsScreen";
    static constexpr float kStartOffset = 520;
    static constexpr float kEndOffset = -2300;
    static constexpr float kSpeed = 60;

    explicit CCreditsScreen(Brannok::CScreenListener* closeListener = nullptr);

    void Update(float dt) override;
    void Render() override;
    void OnPress(const std::string& button) override;

    struct Section {
        const char* caption;
        std::vector<std::string> lines;  // one or two names each, already paired
    };
    static const std::vector<Section>& Sections();

    float offset = kStartOffset;
};

}  // namespace TarnFramework
