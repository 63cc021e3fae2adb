/** @file CGameObject.cpp Making a minigame picture from the resource script and drawing it in its parent's frame. */
#include "minigames/CGameObject.h"

#include "entities/CParticleSystemEntity.h"
#include "manager/ErrorReport.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/RenderColour.h"
#include "ResourceManager.h"
#include "hgeFrameAnimation.h"

namespace TarnFramework {

namespace {

// Null while no engine is running; each caller here checks before use, so an object built without
// an engine simply stays without a picture.
ResourceManager* Resources()
{
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    return running ? running->resources : nullptr;
}

// A still picture may be declared as a sprite: it becomes an animation of one frame.
std::unique_ptr<hgeFrameAnimation> CopyAnimation(ResourceManager& resources, const std::string& name)
{
    // A found animation is copied rather than shared, so each object plays, tints and retextures
    // its own frames without touching the resource script's instance or other objects made from
    // the same name.
    if (hgeFrameAnimation* source = resources.GetAnimation(name.c_str()))
        return std::make_unique<hgeFrameAnimation>(*source);
    hgeQuadSprite* sprite = resources.GetSprite(name.c_str());
    if (!sprite)
        return nullptr;
    float u = 0, v = 0, w = 0, h = 0, hotX = 0, hotY = 0;
    sprite->GetTextureRect(&u, &v, &w, &h);
    sprite->GetHotSpot(&hotX, &hotY);
    // One frame over the sprite's texture rectangle; the hot spot and blend mode are carried over
    // so the still draws where and how the sprite would.
    auto still = std::make_unique<hgeFrameAnimation>(sprite->GetTexture(), 1, 1.0f, u, v, w, h);
    still->SetHotSpot(hotX, hotY);
    still->SetBlendMode(sprite->GetBlendMode());
    return still;
}

}  // namespace

CGameObject::CGameObject(const std::string& objectName, const std::string& animation, float newX, float newY,
                         float newDepth, float rotation, float newScaleX, float newScaleY)
    : animationName(animation)
{
    name = objectName;
    x = newX;
    y = newY;
    depth = newDepth;
    angle = rotation;
    scaleX = newScaleX;
    scaleY = newScaleY;
    if (ResourceManager* resources = Resources())
        this->animation = CopyAnimation(*resources, animation);
    // Reported only when resources exist: with no engine a missing picture is expected and not a
    // script error.
    if (!this->animation && Resources())
        ReportError("Minigame object without a picture", "animation", animation);
    // Only an animation with a positive speed is started; one with speed 0 is left unplayed.
    if (this->animation && this->animation->GetSpeed() > 0)
        this->animation->Play();
}

CGameObject::~CGameObject() = default;

void CGameObject::Update(float dt)
{
    CEntity::Update(dt);
    if (animation)
        animation->Update(dt);
}

const CRenderClipper* CGameObject::ActiveClipper() const
{
    // Walks up while the chain is made of CGameObjects, and the first with clipping enabled wins;
    // a non-object ancestor ends the search. For example, a child without a clip under a clipping
    // parent under a screen returns the parent.
    for (const CEntity* e = this; e; e = e->parent) {
        auto* object = dynamic_cast<const CGameObject*>(e);
        if (!object)
            break;
        if (object->clipEnabled)
            return object;
    }
    return nullptr;
}

void CGameObject::Render()
{
    if (!animation || dead || IsHiddenInChain())
        return;
    const float drawnAlpha = GetAbsAlpha();
    // The absolute alpha already includes the parents' fades; at or below kInvisibleAlpha (0.01)
    // nothing is drawn and no clip is set.
    if (drawnAlpha <= kInvisibleAlpha)
        return;
    HGE* hge = PlayHelpers::System();
    const CRenderClipper* clipper = ActiveClipper();
    // The clip is set only around this draw and reset after it, so the rectangle does not carry
    // over to later drawing.
    if (hge && clipper)
        clipper->ApplyClip(*hge);
    animation->SetColour(Brannok::FadeColour(tint, drawnAlpha));
    animation->DrawTransformed(GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX(), GetAbsScaleY());
    if (hge && clipper)
        ResetClip(*hge);
}

void CGameObject::SetTexture(const std::string& textureName)
{
    ResourceManager* resources = Resources();
    if (!animation || !resources)
        return;
    if (HTEXTURE texture = resources->GetTexture(textureName.c_str())) {
        float u = 0, v = 0, w = 0, h = 0;
        // The rectangle is saved and set again so the new texture is sampled at the same rectangle
        // as the old one.
        animation->GetTextureRect(&u, &v, &w, &h);
        animation->SetTexture(texture);
        animation->SetTextureRect(u, v, w, h);
    } else {
        ReportError("Minigame texture missing", "texture", textureName);
    }
}

float CGameObject::FrameWidth() const { return animation ? animation->GetWidth() : 0; }
float CGameObject::FrameHeight() const { return animation ? animation->GetHeight() : 0; }

CParticleSystemEntity* CGameObject::AttachParticles(const std::string& spriteName, const std::string& file)
{
    // A null from MakeParticleEntity is passed straight through; otherwise the system is parented
    // to this object, so it follows its moves, before Adopt takes it.
    CParticleSystemEntity* particles = MakeParticleEntity(spriteName, file);
    if (!particles)
        return nullptr;
    particles->SetParent(this);
    return PlayHelpers::Adopt(particles);
}

}  // namespace TarnFramework
