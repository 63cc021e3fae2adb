/** @file CToolsPanel.h The panel at the right edge that shows the tools the player owns and lends them to the board. */
#pragma once

#include "match3/panels/CToolListener.h"

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"
#include "hgeVector.h"

#include <string>
#include <vector>

namespace Brannok {
class CAnimationEffector;
}

namespace TarnFramework {

class CMatch3Field;
class CToolEntity;

class CToolsPanel : public Brannok::CEntity, public CToolListener {
public:
    // The picture "PanelTools" is drawn this size; the panel slides in by its width.
    static constexpr float kWidth = 110.0f;
    static constexpr float kSlideTime = 1.1f;
    static constexpr float kToolX = 10.0f;
    static constexpr float kToolStep = 72.0f;
    static constexpr float kFirstToolY = -100.0f;
    static constexpr float kBackDepth = -3.0f;

    explicit CToolsPanel(CMatch3Field* owner);

    // Its picture, its tools, and the slide in; the panel must be the field's child already.
    void Build();
    void Update(float dt) override;

    // Offers a tool of tools.xml by name: the player owns it from now on, with no part yet.
    void AddTool(const std::string& toolName);
    // One more part of an owned tool; a complete tool stays complete.
    void UpgradeTool(int toolId);
    // The tool is used up and leaves the panel.
    void Consume(int toolId);
    void ConsumeByTarget(const std::string& targetName);
    // Screen position of that tool; the point stays as it was when the panel lacks the tool.
    bool GetToolPosition(int toolId, hgeVector& point) const;
    int FindByName(const std::string& toolName) const;
    CToolEntity* FindById(int toolId) const;
    CToolEntity* SelectedTool() const;
    bool AnyComplete() const;
    void Reload();
    bool IsSlidIn() const { return slidIn; }
    // The tools shown now, for the current call.
    std::vector<CToolEntity*> Tools() const;

    void OnToolPressed(const std::string& toolName) override;
    bool MayUseTools() override;

private:
    void MakeTools();
    static std::string Entry(const std::string& toolName, int count);

    Brannok::Handle<CMatch3Field> field;
    Brannok::Handle<Brannok::CAnimationEffector> slide;
    bool slidIn = false;
    std::vector<Brannok::Handle<CToolEntity>> tools;
};

}  // namespace TarnFramework
