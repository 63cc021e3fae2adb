/** @file CEntity.h The shape shared by every scene object: a relative transform, flags, a name and fourteen virtual slots. */
#pragma once

#include "Engine/CCountBase.h"

#include <string>
#include <vector>

namespace Brannok {

class CEngine;
class EntityManager;

class CEntity : public CCountBase {
public:
    CEntity();
    explicit CEntity(Uncounted);

    // Slots 0-13, in this order: every entity class keeps them first.
    ~CEntity() override;
    virtual void Update(float dt);
    virtual void Render();
    virtual bool IsAlive();
    virtual void Hide();
    virtual void Show();
    virtual void Pause();
    virtual void Resume();
    virtual void OnActivate();
    virtual void OnDeactivate();
    virtual void OnAdded();
    virtual void OnAttached();
    virtual void OnMoved();
    virtual void OnScaled();

    void SetParent(CEntity* newParent);
    void RemoveFromParent();
    void Kill();
    void SetDepth(float value);
    void SetLayer(float value);
    std::string GetFullName() const;
    void UpdateRegistration();

    void SetX(float value);
    void SetY(float value);
    void SetPosition(float newX, float newY);
    void SetAbsX(float value);
    void SetAbsY(float value);
    void SetAngle(float value);
    void SetAlpha(float value);
    void SetScaleX(float value);
    void SetScaleY(float value);
    void SetScale(float value);
    void SetVisible(bool value);

    float GetAbsX() const;
    float GetAbsY() const;
    float GetAbsAngle() const;
    float GetAbsAlpha() const;
    float GetAbsScaleX() const;
    float GetAbsScaleY() const;
    float GetAbsDepth() const;
    float GetEffectiveLayer() const;

    bool IsHiddenInChain() const;
    bool IsPausedInChain() const;
    bool IsDrawable() const;
    bool IsUpdatable() const;

    // The manager reaches through the engine; null before start-up or after shut-down.
    EntityManager* GetManager() const;

    float x = 0, y = 0;
    float depth = 0;
    float layer = 0;
    float angle = 0;
    std::string name;
    float alpha = 1.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    unsigned char dead = 0;
    unsigned char hidden = 0;
    unsigned char paused = 0;
    unsigned char visible = 1;
    unsigned char active = 1;
    unsigned char registered = 0;
    CEngine* engine = nullptr;
    std::vector<CEntity*> children;
    CEntity* parent = nullptr;
    // Set by the manager at the start of the entity's first update: nothing is
    // drawn before the frame in which it is first updated.
    unsigned char adopted = 0;

private:
    struct AbsTransform {
        float x, y, angle, alpha, scaleX, scaleY, depth;
    };
    AbsTransform GetAbsTransform() const;
    bool IsAncestorOf(const CEntity* other) const;
};

}  // namespace Brannok
