/** @file EntityManagerTest.cpp Update and draw order, adoption, purge, registration and the screen stack, run frame by frame. */
#include "EngineTestSupport.h"

#include "Engine/CCountBase.h"
#include "Engine/EntityHandle.h"
#include "Engine/EntityManager.h"

#include <cmath>

using namespace EngineTest;
using Brannok::CEntity;

namespace {

class EntityTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        StartEngine();
        // A fatal failure inside SetUp keeps the test body from running, and every Add and Frame
        // below needs the started engine's entity manager.
        ASSERT_TRUE(started);
    }

    // Layer, depth and parent are set before AddEntity, so the probe enters the manager already
    // placed; it stays pending until the next frame, as the first test shows.
    ProbeEntity* Add(const std::string& entityName, float layer = 0, float depth = 0, CEntity* parent = nullptr)
    {
        auto* entity = new ProbeEntity(entityName, &journal);
        entity->SetLayer(layer);
        entity->SetDepth(depth);
        entity->SetParent(parent);
        Entities().AddEntity(entity);
        return entity;
    }

    // Clearing the journal before the step makes the returned list hold only this frame's "U" and
    // "R" entries, in the order they happened.
    std::vector<std::string> Frame(float dt = 0.01f)
    {
        journal.clear();
        Step(dt);
        return journal;
    }

    // One journal shared by all probes of a test, written through the pointer each ProbeEntity
    // keeps, so updates and draws of different entities interleave in true order.
    std::vector<std::string> journal;
};

// Adds a child the first time it is updated.
class SpawningEntity : public ProbeEntity {
public:
    using ProbeEntity::ProbeEntity;
    // Runs while the manager is updating: it queues the child through the manager and at once
    // looks it up by its full name "spawner.child", a lookup the test expects to miss.
    void Update(float dt) override
    {
        ProbeEntity::Update(dt);
        // After the first update child is non-null, so exactly one child is made however many
        // frames run.
        if (!child) {
            child = new ProbeEntity("child", journal);
            child->SetParent(this);
            GetManager()->AddEntity(child);
            foundInSameFrame = GetManager()->Find("spawner.child") != nullptr;
        }
    }
    ProbeEntity* child = nullptr;
    // Starts true, so the test's EXPECT_FALSE passes only if the lookup ran and missed.
    bool foundInSameFrame = true;
};

// On its way out looks itself up and kills a neighbour, as some game destructors do.
class NosyEntity : public ProbeEntity {
public:
    NosyEntity(const std::string& entityName, CEntity* victimEntity, bool* sawItself)
        : ProbeEntity(entityName, nullptr), victim(victimEntity), sawSelf(sawItself)
    {
    }
    // Runs while the manager purges it: the test expects Find on its own name to miss already and
    // KillEntity on another entity still to mark that entity dead.
    ~NosyEntity() override
    {
        *sawSelf = GetManager()->Find(name) != nullptr;
        GetManager()->KillEntity(victim);
    }
    CEntity* victim;
    bool* sawSelf;
};

// Reads another entity through a handle while it is being deleted.
class WatchingEntity : public ProbeEntity {
public:
    WatchingEntity(const std::string& entityName, Brannok::Handle<CEntity> watchedEntity, bool* sawWatched)
        : ProbeEntity(entityName, nullptr), watched(watchedEntity), saw(sawWatched)
    {
    }
    // Records whether the handle still resolves at the moment this destructor runs; the tests
    // expect it not to, both in a purge and at shut-down.
    ~WatchingEntity() override { *saw = watched.Get() != nullptr; }
    Brannok::Handle<CEntity> watched;
    bool* saw;
};

// A screen probe that journals OnActivate and OnDeactivate, so stack changes can be checked in
// order alongside updates.
class RecordingScreen : public ProbeEntity {
public:
    using ProbeEntity::ProbeEntity;
    void OnActivate() override { journal->push_back("activate " + name); }
    void OnDeactivate() override { journal->push_back("deactivate " + name); }
};

}  // namespace

TEST_F(EntityTest, UpdatesInCreationOrderAndDrawsByLayerThenDepth)
{
    struct Case {
        const char* name;
        float layer, depth;
    };
    // Equal keys (c, d) keep their registration order; b and e show that the
    // layer outranks any depth.
    const Case cases[] = {{"a", 2, 0}, {"b", 1, 100}, {"c", 2, -1}, {"d", 2, -1}, {"e", 3, -50}};
    for (const Case& c : cases)
        Add(c.name, c.layer, c.depth);

    // Frame 2 traced: b draws first (layer 1); then layer 2 by depth, c and d at -1 in
    // registration order and a at 0; e last, its layer 3 outranking its depth -50. Updates keep
    // creation order.
    EXPECT_EQ(Frame(), std::vector<std::string>{}) << "pending entities are neither updated nor drawn";
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U a", "U b", "U c", "U d", "U e", "R b", "R c", "R d", "R a", "R e"}));
    // A moved depth re-sorts; equal keys stay put from frame to frame.
    Entities().Find("a")->SetDepth(-5);
    // With depth -5, a now sorts ahead of c and d inside layer 2, while the update order stays as
    // it was.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U a", "U b", "U c", "U d", "U e", "R b", "R a", "R c", "R d", "R e"}));
}

TEST_F(EntityTest, EntityAddedDuringAnUpdateWaitsForTheNextFrame)
{
    auto* spawner = new SpawningEntity("spawner", &journal);
    Entities().AddEntity(spawner);
    // This first frame only takes in the pending spawner; nothing is updated or drawn yet.
    Frame();

    // The child is queued during the spawner's first update, so this frame shows only the spawner;
    // the child joins both lists one frame later.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U spawner", "R spawner"}));
    EXPECT_FALSE(spawner->foundInSameFrame);
    EXPECT_EQ(Entities().Find("spawner.child"), spawner->child) << "found once its frame is over";
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U spawner", "U child", "R spawner", "R child"}));
}

TEST_F(EntityTest, ChildWithoutLayerSortsAtItsAncestorsLayer)
{
    auto* screen = Add("screen", 50, 0);
    // The child has layer 0 and depth -1000 yet draws above front49 (layer 49): with no layer of
    // its own it sorts at its parent's 50, and its low depth puts it before the screen there.
    Add("child", 0, -1000, screen);
    Add("front49", 49, 1000);
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U screen", "U child", "U front49", "R front49", "R child", "R screen"}));
    EXPECT_FLOAT_EQ(Entities().Find("screen.child")->GetEffectiveLayer(), 50);
}

TEST_F(EntityTest, HidingAParentUnregistersTheSubtreeAndShowingRestoresOnlyTheUnhidden)
{
    auto* parent = Add("p", 1);
    auto* shown = Add("shown", 0, 1, parent);
    auto* hiddenChild = Add("hidden", 0, 2, parent);
    Add("grandchild", 0, 1, shown);
    Frame();
    Frame();
    // All four are registered for drawing: p, shown, hidden and grandchild.
    ASSERT_EQ(Entities().GetRenderList().size(), 4u);

    // Hiding the child first marks it hidden in its own right; hiding the parent afterwards drops
    // the whole subtree from the render list.
    hiddenChild->Hide();
    parent->Hide();
    EXPECT_TRUE(Entities().GetRenderList().empty());
    EXPECT_FALSE(shown->registered);

    // Showing the parent brings back shown and grandchild but not hidden, which was hidden on its
    // own; updates still reach all four.
    parent->Show();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U p", "U shown", "U hidden", "U grandchild", "R p", "R shown",
                                                 "R grandchild"}));
    EXPECT_FALSE(hiddenChild->registered);
}

TEST_F(EntityTest, PausedParentStopsUpdatesOfItsSubtreeButNotTheDrawing)
{
    auto* parent = Add("p", 1);
    Add("c", 0, 1, parent);
    Add("other", 1, 2);
    Frame();
    // Pausing p stops the updates of p and its child c, while both are still drawn.
    parent->Pause();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U other", "R p", "R c", "R other"}));
    parent->Resume();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U p", "U c", "U other", "R p", "R c", "R other"}));
}

TEST_F(EntityTest, KillingAParentPurgesTheWholeSubtreeAtTheNextUpdate)
{
    // Live-object count before any entity exists; after the purge only the survivor should remain
    // above it.
    const int before = Brannok::CCountBase::GetLiveCount();
    auto* parent = Add("p", 1);
    Add("c", 0, 0, parent);
    auto* survivor = Add("s", 1);
    Frame();
    Frame();
    // Kill only marks; the purge in the next frame removes p together with its child c.
    parent->Kill();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U s", "R s"}));
    EXPECT_EQ(Entities().GetEntities(), std::vector<CEntity*>{survivor});
    EXPECT_EQ(Entities().GetRenderList(), std::vector<CEntity*>{survivor});
    // before + 1 means only s still counts, so p and c were destroyed and not just unlisted.
    EXPECT_EQ(Brannok::CCountBase::GetLiveCount(), before + 1);
}

TEST_F(EntityTest, PurgedEntityIsGoneFromTheListsBeforeItsDestructorRuns)
{
    auto* victim = Add("victim", 1);
    bool sawItself = true;
    auto* nosy = new NosyEntity("nosy", victim, &sawItself);
    Entities().AddEntity(nosy);
    Frame();
    nosy->Kill();
    // The purge destroys nosy, whose destructor kills the victim; the victim is only marked dead
    // here and goes in the frame after.
    Frame();
    EXPECT_FALSE(sawItself);
    EXPECT_TRUE(victim->dead) << "KillEntity from a destructor still works";
    // The next frame's purge removes the victim, leaving the manager with no entities.
    Frame();
    EXPECT_TRUE(Entities().GetEntities().empty());
}

TEST_F(EntityTest, HandleFollowsTheEntityUntilItIsFreedAndNeverItsSuccessor)
{
    // Create builds the entity in place and queues it like AddEntity, handing back a reference.
    ProbeEntity& made = Entities().Create<ProbeEntity>("made", &journal);
    EXPECT_EQ(Entities().GetPendingCount(), 1u) << "queued like AddEntity";
    Brannok::Handle<ProbeEntity> handle = &made;
    // A base-typed handle made from the derived one resolves to the same object.
    Brannok::Handle<CEntity> asBase = handle;
    EXPECT_EQ(handle.Get(), &made);
    EXPECT_EQ(asBase.Get(), &made);
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U made", "R made"}));

    made.Kill();
    // Between Kill and the purge, Get still returns the object while GetLive treats the dead
    // entity as absent.
    EXPECT_EQ(handle.Get(), &made) << "killed but not freed yet";
    EXPECT_EQ(handle.GetLive(), nullptr);
    Frame();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(asBase);

    // The freed id's slot is lent to the next entity; the old handle must not reach it.
    ProbeEntity& next = Entities().Create<ProbeEntity>("next", &journal);
    // The new entity gets the freed slot, yet the old handle still yields null, so the handle
    // tells the two apart by more than the slot.
    EXPECT_EQ(Brannok::Handle<ProbeEntity>(&next).Id().slot, handle.Id().slot);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(Brannok::Handle<ProbeEntity>(&next).Get(), &next);

    // Never added to the manager, so deleting it falls to whoever made it.
    Brannok::Handle<ProbeEntity> neverAdded = new ProbeEntity("stray", nullptr);
    delete neverAdded.Get();
    EXPECT_EQ(neverAdded.Get(), nullptr) << "an entity deleted by its maker empties its handles too";
}

TEST_F(EntityTest, HandlesAreEmptyInTheDestructorsOfAPurgeAndOfTheShutDown)
{
    // Both die in one purge, the watched one first; at shut-down the watcher goes first.
    bool sawInPurge = true;
    auto* first = Add("first");
    auto* watcher = new WatchingEntity("watcher", first, &sawInPurge);
    Entities().AddEntity(watcher);
    Frame();
    first->Kill();
    watcher->Kill();
    // This purge frees first before the watcher's destructor runs, so the watcher must find its
    // handle already empty.
    Frame();
    EXPECT_FALSE(sawInPurge);

    bool sawAtShutDown = true;
    Entities().AddEntity(new WatchingEntity("early", nullptr, &sawAtShutDown));
    auto* late = Add("late");
    Frame();
    auto* early = static_cast<WatchingEntity*>(Entities().Find("early"));
    ASSERT_NE(early, nullptr);
    // early was added before late and is destroyed first at shut-down, yet the test expects its
    // handle to late to be empty by then.
    early->watched = late;
    StopEngine();
    EXPECT_FALSE(sawAtShutDown) << "a neighbour later in the list is not read half-way through the shut-down";
}

TEST_F(EntityTest, FindAndKillByNameUseFullNames)
{
    auto* parent = Add("menu", 1);
    auto* button = Add("ok", 0, 0, parent);
    Frame();
    // Lookup takes the dotted full name, parent then child; the bare child name and the empty
    // string both find nothing.
    EXPECT_EQ(Entities().Find("menu.ok"), button);
    EXPECT_EQ(Entities().Find("ok"), nullptr);
    EXPECT_EQ(Entities().Find(""), nullptr);
    // Only the named entity is marked dead; its parent stays alive.
    Entities().KillByName("menu.ok");
    EXPECT_TRUE(button->dead);
    EXPECT_FALSE(parent->dead);
    Entities().KillByName("nobody");  // nothing to do, nothing breaks
}

TEST_F(EntityTest, KillingTheTopScreenActivatesTheOneBelowAtTheNextUpdate)
{
    auto* lower = new RecordingScreen("lower", &journal);
    auto* upper = new RecordingScreen("upper", &journal);
    Entities().AddEntity(lower);
    Entities().AddEntity(upper);
    Frame();
    journal.clear();
    // Pushing lower activates it; pushing upper deactivates lower first and then activates upper.
    Entities().PushScreen(lower);
    Entities().PushScreen(upper);
    Entities().PushScreen(upper);  // a second push of the same screen is ignored
    EXPECT_EQ(journal, (std::vector<std::string>{"activate lower", "deactivate lower", "activate upper"}));
    EXPECT_EQ(Entities().GetScreens().size(), 2u);

    // Kill leaves the stack untouched; the next frame's purge pops upper and reactivates lower
    // before any update is journaled.
    upper->Kill();
    EXPECT_EQ(Entities().GetTopScreen(), upper) << "nothing happens before the purge";
    auto frame = Frame();
    EXPECT_EQ(frame.front(), "activate lower");
    EXPECT_EQ(Entities().GetScreens(), std::vector<CEntity*>{lower});
}

TEST_F(EntityTest, RemovingScreensFromTopAndMiddle)
{
    auto* a = new RecordingScreen("a", &journal);
    auto* b = new RecordingScreen("b", &journal);
    auto* c = new RecordingScreen("c", &journal);
    // Each screen is added and pushed in turn, so c ends on top.
    for (auto* s : {a, b, c}) {
        Entities().AddEntity(s);
        Entities().PushScreen(s);
    }
    journal.clear();
    // Removing a middle screen only deactivates it; the top is not touched.
    Entities().RemoveScreen(b);
    EXPECT_EQ(journal, std::vector<std::string>{"deactivate b"}) << "the middle goes quietly";
    journal.clear();
    // Removing the top deactivates it and activates the new top, a.
    Entities().RemoveScreen(c);
    EXPECT_EQ(journal, (std::vector<std::string>{"deactivate c", "activate a"}));
    journal.clear();
    Entities().RemoveScreen(c);
    EXPECT_TRUE(journal.empty()) << "a screen not on the stack is left alone";
}

TEST_F(EntityTest, ReparentingARegisteredEntityResortsIt)
{
    auto* back = Add("back", 1);
    auto* front = Add("front", 5);
    auto* mover = Add("mover", 0, 1, back);
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U back", "U front", "U mover", "R back", "R mover", "R front"}));
    // Under front, mover takes front's layer 5, so it now draws after front (its depth 1 against
    // front's 0) instead of after back.
    mover->SetParent(front);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U back", "U front", "U mover", "R back", "R front", "R mover"}));
    // front would become a child of its own child mover; SetParent refuses and front keeps a null
    // parent.
    front->SetParent(mover);  // would make a loop: refused
    EXPECT_EQ(front->parent, nullptr);
}

TEST_F(EntityTest, NeverAddedChildIsNotDrawnThroughItsParent)
{
    auto* parent = Add("p", 1);
    Frame();
    Frame();
    // A stack object never handed to the manager; its parent link alone must not put it in the
    // draw list.
    ProbeEntity loose("loose", &journal);
    loose.SetParent(parent);
    EXPECT_FALSE(loose.registered);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"U p", "R p"}));
}

// Plain CEntity objects without any manager, checking how absolute values compose from parent to
// child.
TEST(EntityTransform, AbsoluteValuesComposeAlongTheChain)
{
    CEntity root;
    root.x = 100;
    root.y = 50;
    root.angle = static_cast<float>(M_PI / 2);
    root.scaleX = 2;
    root.scaleY = 3;
    root.alpha = 0.5f;
    root.depth = 1;
    CEntity child;
    child.SetParent(&root);
    child.x = 10;
    child.y = 1;
    child.alpha = 0.5f;
    child.depth = 2;
    child.angle = 0.25f;

    // x = 100 + 10*2*cos - 1*3*sin, y = 50 + 10*2*sin + 1*3*cos, with a quarter turn.
    EXPECT_NEAR(child.GetAbsX(), 97, 1e-4);
    // With cos 0 and sin 1 the formula gives x = 100 + 0 - 3 = 97 and y = 50 + 20 + 0 = 70.
    EXPECT_NEAR(child.GetAbsY(), 70, 1e-4);
    // Alpha multiplies (0.5 x 0.5 = 0.25), depth adds (1 + 2 = 3) and angle adds; the child's own
    // scale Y leaves the parent's 3.
    EXPECT_FLOAT_EQ(child.GetAbsAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(child.GetAbsDepth(), 3);
    EXPECT_FLOAT_EQ(child.GetAbsAngle(), static_cast<float>(M_PI / 2) + 0.25f);
    EXPECT_FLOAT_EQ(child.GetAbsScaleY(), 3);

    child.SetAbsX(120);  // (120 - 100) / the parent's own scale
    EXPECT_FLOAT_EQ(child.x, 10);
    // An alpha of 7 is clamped down to 1.
    child.SetAlpha(7);
    EXPECT_FLOAT_EQ(child.alpha, 1);
}
