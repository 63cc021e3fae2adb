/** @file CTopPanel.h The HUD's top bar: score, the three resource counters with tooltips, and the level title. */
#pragma once

#include "Engine/CButtonListener.h"
#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

#include <array>
#include <string>

namespace Brannok {
class CTextEntity;
class CSpriteEntity;
}

namespace TarnFramework {

class CHoverGUIEntity;

class CTopPanel : public Brannok::CEntity, public Brannok::CButtonListener {
public:
    static constexpr const char* kPanelSprite = "PanelTop";
    static constexpr const char* kOverlaySprite = "PanelTopTransp";
    static constexpr float kSlideTime = 0.5f;

    CTopPanel();
    ~CTopPanel() override;

    void Update(float dt) override;
    void Render() override;
    void OnAdded() override;

    void OnEnter(const std::string& zone) override;
    void OnLeave(const std::string& zone) override;

    // Texts already looked up; an empty subtitle puts the title lower.
    void SetCaption(const std::string& title, const std::string& subtitle);
    const std::string& GetTitle() const { return title; }
    const std::string& GetSubtitle() const { return subtitle; }
    // The counters compare themselves with the temp data at the next update.
    void RequestRefresh() { refreshNeeded = true; }
    // Whoever changes a resource asks every panel on screen.
    static void RefreshAll();
    const std::string& GetCounterText(int index) const;
    float PanelWidth() const { return width; }
    float PanelHeight() const { return height; }

    std::array<Brannok::Handle<Brannok::CTextEntity>, 3> counters;
    std::array<Brannok::Handle<CHoverGUIEntity>, 3> zones;
    Brannok::Handle<Brannok::CTextEntity> tooltip;
    bool refreshNeeded = true;

private:
    void RefreshCounters();
    void Slide();

    std::string title, subtitle;
    float width = 800, height = 60;
    bool built = false;
};

}  // namespace TarnFramework
