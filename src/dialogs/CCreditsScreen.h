/** @file CCreditsScreen.h The credits rolling upwards in a clipped window until closed. */
#pragma once

#include "dialogs/CDialogScreen.h"

#include <string>
#include <utility>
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

    // One line of the roll: a name alone in the middle, or two facing each other across it.
    struct Names {
        Names(std::string one, std::string two = {}) : left(std::move(one)), right(std::move(two)) {}
        std::string left, right;
    };
    struct Section {
        const char* caption;
        std::vector<Names> lines;
        // The lines are string-table keys: words, unlike names, are translated.
        bool keyed = false;
    };
    static const std::vector<Section>& Sections();

    float offset = kStartOffset;
};

}  // namespace TarnFramework
