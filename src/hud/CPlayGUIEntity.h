/** @file CPlayGUIEntity.h A pictured widget of the play screens that reports pointer entry, exit, press and release by name. */
#pragma once

#include "match3/CGUIEntityEx.h"

#include <string>

namespace Brannok {
class CButtonListener;
}

namespace TarnFramework {

class CPlayGUIEntity : public CGUIEntityEx {
public:
    CPlayGUIEntity(const std::string& entityName, Brannok::CButtonListener* entityListener,
                   const std::string& spriteName = {});

    void Render() override;
    void OnHover(bool entered) override;
    void OnLeftButton(bool down) override;

    Brannok::CButtonListener* listener;
    std::string sprite;
};

}  // namespace TarnFramework
