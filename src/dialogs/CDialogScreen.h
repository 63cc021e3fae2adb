/** @file CDialogScreen.h A modal window on the screen stack: its pictures, its buttons, its sounds and its close. */
#pragma once

#include "Engine/CButtonListener.h"
#include "Engine/EntityHandle.h"
#include "Engine/CScreenEntity.h"

#include <cstdint>
#include <string>

class hgeFont;

namespace Brannok {
class CSpriteEntity;
}

namespace TarnFramework {

class CButtonEntityEx;

class CDialogScreen : public Brannok::CScreenEntity, public Brannok::CButtonListener {
public:
    static constexpr int kEnterKey = 13;
    static constexpr int kEscapeKey = 27;
    static constexpr float kButtonDepth = 10;
    static constexpr float kTextDepth = 5;

    CDialogScreen(const std::string& screenName, Brannok::CScreenListener* screenListener);

    void Update(float dt) override;
    void OnAdded() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnEnter(const std::string& button) override;

    // Fades out and leaves the screen stack; a second call does nothing.
    void CloseDialog();

    // Hands a new window to the entity manager at the layer; the window is deleted when there is none.
    static Brannok::CEntity* Open(Brannok::CEntity* screen, float atLayer);

    // The string table's text, or the key itself when the table lacks it, so nothing is ever null.
    static std::string Text(const std::string& key);

protected:
    // Presses are taken only while the window is settled.
    bool Accepting() const { return !IsFading() && !dead && IsTop(); }
    // No other window lies over this one.
    bool IsTop() const;
    void PlayPress() const;
    Brannok::CSpriteEntity* AddSprite(const std::string& sprite, float px, float py, float spriteDepth);
    CButtonEntityEx* AddButton(const std::string& buttonName, const std::string& sprite, float px, float py,
                               int shortcut, const std::string& captionKey = {});
    hgeFont* Font(const std::string& fontName) const;
    // A string-table text drawn in the window's current alpha.
    void DrawLabel(const std::string& fontName, const std::string& text, float px, float py, int align,
                   float scale = 1.0f, uint32_t colour = 0xFFFFFFFF);
    void DrawBoxed(const std::string& fontName, const std::string& text, float px, float py, float w, float h,
                   int align, float scale = 1.0f, uint32_t colour = 0xFFFFFFFF);
    uint32_t WithAlpha(uint32_t colour) const;

    // A window whose only way out answers to Enter is closed by Escape too: that button is pressed.
    Brannok::Handle<CButtonEntityEx> escapeButton;
};

}  // namespace TarnFramework
