/*
 * Steps a whole runtime frame by frame and checks the rules that components, objects, scenes, the
 * object pool, transforms and tweens keep. Probe components write their callbacks to a journal,
 * which the tests compare with the expected order. Activation and destruction call back at once,
 * while asynchronous scene loads and unloads wait for the next Step, so where a test steps is part
 * of what it checks. Two tests at the end also run many frames to check allocations and game time.
 */
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
// Records its life cycle calls into a shared journal.
class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string name, bool update = false)
        : _journal(journal), _name(std::move(name)) {
        // These flags opt a component into the per-frame calls, so a probe made without update
        // journals neither of them, although it overrides both.
        _usesUpdate = update;
        _usesLateUpdate = update;
    }
    int Updates = 0;

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        ++Updates;
        Log("Update");
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) { _journal.push_back(_name + "." + what); }
    std::vector<std::string>& _journal;
    std::string _name;
};

struct RuntimeFixture : ::testing::Test {
    std::vector<std::string> journal;  // outlives the runtime, whose shutdown still logs
    Runtime rt;
    // Registers a builder that adds nothing, then loads the scene synchronously, so it is ready
    // without a Step and the test fills it itself.
    Scene& MakeScene(const std::string& name = "Test") {
        rt.Scenes().Register(name, [](Scene&) {});
        return *rt.Scenes().LoadScene(name);
    }
};
}  // namespace

TEST_F(RuntimeFixture, LifeCycleRunsInFrameOrder) {
    Scene& scene = MakeScene();
    GameObject& go = scene.CreateObject("a");
    auto& p = go.AddComponent<Probe>(journal, "a", true);
    // Both calls come from inside AddComponent, before any frame has run. Start waits for the
    // first Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    rt.Step(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    go.SetActive(false);
    rt.Step(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable"}));
    EXPECT_EQ(p.Updates, 1);
    journal.clear();
    go.SetActive(true);
    rt.Destroy(go);
    // Destroying an enabled object disables it first, and all of these calls arrive without
    // another Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(RuntimeFixture, InactiveObjectDefersAwakeAndChildrenFollowParent) {
    Scene& scene = MakeScene();
    GameObject& parent = scene.CreateObject("p");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("c", &parent.GetTransform());
    // The component exists from here on but gets no callbacks while an ancestor is inactive. The
    // child's own flag was never turned off, so activating the parent is enough to wake it.
    child.AddComponent<Probe>(journal, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

// The flag is cached: every change above an object must reach it, and only the objects below.
TEST_F(RuntimeFixture, ActiveInHierarchyFollowsAncestorsThroughSetActiveAndReparenting) {
    Scene& scene = MakeScene();
    GameObject& root = scene.CreateObject("root");
    GameObject& mid = scene.CreateObject("mid", &root.GetTransform());
    GameObject& leaf = scene.CreateObject("leaf", &mid.GetTransform());
    GameObject& other = scene.CreateObject("other");
    auto& probe = leaf.AddComponent<Probe>(journal, "leaf", true);
    rt.Step(1.0 / 60);

    root.SetActive(false);
    EXPECT_FALSE(mid.IsActiveInHierarchy());
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    mid.SetActive(false);
    // An object is active only if its own flag and those of all its ancestors are on. The leaf
    // therefore needs mid back as well as root.
    root.SetActive(true);  // mid's own flag still holds the leaf off
    EXPECT_TRUE(root.IsActiveInHierarchy());
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
    mid.SetActive(true);
    EXPECT_TRUE(leaf.IsActiveInHierarchy());

    // Moving under an inactive object turns the subtree off, and out from under it on again.
    other.SetActive(false);
    mid.GetTransform().SetParent(&other.GetTransform());
    EXPECT_FALSE(mid.IsActiveInHierarchy());
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
    EXPECT_TRUE(root.IsActiveInHierarchy());
    // Taken as a baseline, so the checks below show that the probe misses the frame under the
    // inactive parent and gets exactly one update in the frame after it leaves.
    const int updates = probe.Updates;
    rt.Step(1.0 / 60);
    EXPECT_EQ(probe.Updates, updates);
    // With no parent, mid becomes a root of its own. Destroying the old root further down
    // therefore no longer reaches mid or the leaf.
    mid.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(leaf.IsActiveInHierarchy());
    rt.Step(1.0 / 60);
    EXPECT_EQ(probe.Updates, updates + 1);

    // A child created under an inactive parent, and one orphaned by its parent's destruction.
    GameObject& late = scene.CreateObject("late", &other.GetTransform());
    EXPECT_FALSE(late.IsActiveInHierarchy());
    other.SetActive(true);
    EXPECT_TRUE(late.IsActiveInHierarchy());
    rt.Destroy(root);
    // Reading a destroyed object works here only because its memory is kept until the end of a
    // frame, and no Step follows.
    EXPECT_FALSE(root.IsActiveInHierarchy());
}

TEST_F(RuntimeFixture, ReferencesReadEmptyAfterDestroyAndChildrenGoWithParent) {
    Scene& scene = MakeScene();
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = scene.CreateObject("c", &parent.GetTransform());
    auto& probe = child.AddComponent<Probe>(journal, "c");
    Ref<GameObject> childRef(child);
    Ref<Probe> probeRef(probe);
    // Only the parent is destroyed by name. The child and its component go with it, and both
    // references read empty at once, before the memory is released.
    rt.Destroy(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_TRUE(scene.Objects().empty());
    rt.Step(1.0 / 60);  // memory goes at the end of the frame; nothing may touch it
}

TEST_F(RuntimeFixture, DestroyDuringUpdateIsSafe) {
    Scene& scene = MakeScene();
    struct Killer : Component {
        Killer(GameObject* victim) : Victim(victim) { _usesUpdate = true; }
        GameObject* Victim;
        void Update() override {
            if (Victim) GetRuntime().Destroy(*Victim);
            // Cleared so that the second frame does not destroy the same object again through a
            // pointer to freed memory.
            Victim = nullptr;
        }
    };
    // The killer updates first and removes the victim before its turn in the same frame.
    GameObject& killer = scene.CreateObject("k");
    // Added with no victim because the killer has to be created first to update first. The pointer
    // is filled in once the victim exists.
    auto& k = killer.AddComponent<Killer>(nullptr);
    GameObject& victim = scene.CreateObject("v");
    victim.AddComponent<Probe>(journal, "v", true);
    k.Victim = &victim;
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    int updates = 0;
    for (auto& j : journal) updates += j == "v.Update";
    EXPECT_EQ(updates, 0);
    // OnDestroy being the last entry also shows that no LateUpdate reached the victim in the frame
    // that destroyed it.
    EXPECT_EQ(journal.back(), "v.OnDestroy");
}

TEST_F(RuntimeFixture, UpdateTurnsOffAndOnAndStaysSoAcrossDisable) {
    Scene& scene = MakeScene();
    struct Sleeper : Component {
        Sleeper() { _usesUpdate = true; }
        int Updates = 0;
        Sleeper* Other = nullptr;  // turned on from inside this one's Update
        void Turn(bool on) { SetUsesUpdate(on); }
        void Update() override {
            ++Updates;
            if (Other) Other->Turn(true);
        }
    };
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    auto& sa = a.AddComponent<Sleeper>();
    auto& sb = b.AddComponent<Sleeper>();
    // Turning updates off before the first frame must not hold back Start, which is checked
    // separately below.
    sb.Turn(false);
    rt.Step(1.0 / 60);
    EXPECT_EQ(sa.Updates, 1);
    EXPECT_EQ(sb.Updates, 0) << "turned off before its first frame";
    EXPECT_TRUE(sb.HasStarted()) << "Start does not wait for Update";

    // Off through a disable and enable: it stays off; on while disabled: on once enabled.
    b.SetActive(false);
    b.SetActive(true);
    rt.Step(1.0 / 60);
    EXPECT_EQ(sb.Updates, 0);
    b.SetActive(false);
    // Requested while the object is disabled, so it only takes effect when b is activated again.
    // The frame in between must still give no update.
    sb.Turn(true);
    sb.Turn(true);  // twice: still one update a frame
    rt.Step(1.0 / 60);
    EXPECT_EQ(sb.Updates, 0);
    b.SetActive(true);
    rt.Step(1.0 / 60);
    EXPECT_EQ(sb.Updates, 1);

    // Off and on again within one frame, from another's Update: one update a frame.
    sb.Turn(false);
    sa.Other = &sb;
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    // The count goes from 1 to 2 over two frames. In the first, sa turns sb on too late for it to
    // update in that frame. In the second, turning it on again changes nothing and it updates
    // once.
    EXPECT_EQ(sb.Updates, 2);
    // Six steps so far, one update in each.
    EXPECT_EQ(sa.Updates, 6);
    rt.Destroy(b);
    // Must be cleared before the next Step, or sa's Update would call into the destroyed
    // component.
    sa.Other = nullptr;
    rt.Step(1.0 / 60);
    EXPECT_EQ(sa.Updates, 7);
}

TEST_F(RuntimeFixture, ScenesLoadAdditivelyInOrderAndUnload) {
    std::vector<std::string> built;
    rt.Scenes().Register("A", [&](Scene& s) { built.push_back(s.Name()); s.CreateObject("a"); });
    rt.Scenes().Register("B", [&](Scene& s) { built.push_back(s.Name()); });
    auto opA = rt.Scenes().LoadSceneAsync("A");
    auto opB = rt.Scenes().LoadSceneAsync("B");
    // Both loads are only queued at this point. The next Step builds the two scenes together, in
    // the order they were requested.
    EXPECT_FALSE(opA->IsDone());
    rt.Step(1.0 / 60);
    EXPECT_TRUE(opA->IsDone() && opB->IsDone());
    EXPECT_EQ(built, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(rt.Scenes().LoadedScenes().size(), 2u);
    // An unregistered name does not throw or hang: the operation finishes in the next Step and
    // reports failure through Succeeded.
    auto missing = rt.Scenes().LoadSceneAsync("Nope");
    auto unload = rt.Scenes().UnloadSceneAsync("A");
    rt.Step(1.0 / 60);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_TRUE(unload->Succeeded());
    EXPECT_EQ(rt.Scenes().GetSceneByName("A"), nullptr);
    EXPECT_EQ(rt.Scenes().ActiveScene(), rt.Scenes().GetSceneByName("B"));
}

TEST_F(RuntimeFixture, KeepAcrossLoadsSurvivesUnloadAndFindByType) {
    Scene& scene = MakeScene();
    GameObject& keep = scene.CreateObject("keep");
    keep.AddComponent<Probe>(journal, "keep");
    // Moves the object out of its scene, so unloading that scene leaves it alone. The search by
    // type covers where it goes as well.
    rt.Scenes().DontDestroyOnLoad(keep);
    GameObject& gone = scene.CreateObject("gone");
    gone.AddComponent<Probe>(journal, "gone");
    EXPECT_EQ(rt.Scenes().FindObjectsOfType<Probe>().size(), 2u);
    rt.Scenes().UnloadSceneAsync(&scene);
    rt.Step(1.0 / 60);
    auto found = rt.Scenes().FindObjectsOfType<Probe>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetGameObject().Name(), "keep");
    // The scene that holds kept objects is not listed among the loaded ones, so the list is empty
    // although an object survives.
    EXPECT_TRUE(rt.Scenes().LoadedScenes().empty());
}

TEST_F(RuntimeFixture, ObjectPoolReusesReleasedInstances) {
    int built = 0;
    // The builder runs only when the pool has to make a new instance, so the counter tells
    // building from reuse.
    Prefab prefab{"Marker", [&](GameObject& o) {
                      ++built;
                      o.AddComponent<Probe>(journal, "m");
                  }};
    GameObject& a = rt.Pool().Take(prefab, Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
    EXPECT_TRUE(a.IsActiveInHierarchy());
    EXPECT_EQ(a.GetTransform().Position(), Vector3(1, 2, 3));
    rt.Pool().Release(a);
    EXPECT_FALSE(a.IsActiveInHierarchy());
    GameObject& b = rt.Pool().Take(prefab, nullptr);
    // The same address comes back and the builder is not run again. The next Take finds nothing
    // free and builds the second instance.
    EXPECT_EQ(&a, &b);
    rt.Pool().Take(prefab, nullptr);
    EXPECT_EQ(built, 2);
    rt.Pool().ReleaseAll();
    EXPECT_EQ(rt.Pool().ActiveCount(), 0u);
    EXPECT_EQ(rt.Pool().FreeCount("Marker"), 2u);
}

TEST_F(RuntimeFixture, ObjectPoolTakesTheOldestFreeInstanceAndForgetsDestroyedOnes) {
    // A prefab may have no builder, in which case its instances are bare objects.
    Prefab logs{"Log", nullptr};
    Prefab chips{"Chip", nullptr};
    rt.Pool().Prewarm(logs, 3);
    GameObject& a = rt.Pool().Take(logs, nullptr);
    GameObject& b = rt.Pool().Take(logs, nullptr);
    GameObject& c = rt.Pool().Take(logs, nullptr);
    GameObject& chip = rt.Pool().Take(chips, nullptr);
    EXPECT_EQ(rt.Pool().FreeCount("Log"), 0u);
    rt.Pool().Release(c);
    rt.Pool().Release(a);
    rt.Pool().Release(a);  // twice is once
    EXPECT_EQ(rt.Pool().FreeCount("Log"), 2u);
    // Instance a comes out before c although c was released first, so free instances are not
    // handed out in the order they came back.
    EXPECT_EQ(&rt.Pool().Take(logs, nullptr), &a);
    EXPECT_EQ(&rt.Pool().Take(logs, nullptr), &c);
    EXPECT_TRUE(rt.Pool().IsPooled(chip));

    // Taken into a scene that unloads: destroyed with it, and never handed out again.
    Scene& scene = MakeScene();
    rt.Pool().Release(b);
    // With a and c both taken, b is the only free log and must be the one returned. Parenting it
    // to the holder makes it part of the scene that is about to unload.
    GameObject& inScene = rt.Pool().Take(logs, &scene.CreateObject("holder").GetTransform());
    EXPECT_EQ(&inScene, &b);
    Ref<GameObject> gone(inScene);
    rt.Scenes().UnloadSceneAsync(&scene);
    rt.Step(1.0 / 60);
    EXPECT_FALSE(gone);
    // The logs that survive, a and c, are both still taken, so this one has to be newly built.
    GameObject& fresh = rt.Pool().Take(logs, nullptr);
    EXPECT_TRUE(fresh.IsActiveInHierarchy());
    EXPECT_TRUE(rt.Pool().IsPooled(fresh));
    rt.Pool().ReleaseAll();
    EXPECT_EQ(rt.Pool().ActiveCount(), 0u);
    // These are a, c and the fresh one. The destroyed b no longer counts.
    EXPECT_EQ(rt.Pool().FreeCount("Log"), 3u);
    EXPECT_EQ(rt.Pool().FreeCount("Chip"), 1u);
    GameObject& stranger = rt.Scenes().KeepAcrossLoadsScene().CreateObject("stranger");
    EXPECT_FALSE(rt.Pool().IsPooled(stranger));
    rt.Pool().Release(stranger);  // not ours: left alone
    EXPECT_TRUE(stranger.IsActiveInHierarchy());
}

TEST(Transform, WorldAndLocalPoses) {
    Runtime rt;
    GameObject& parent = rt.CreateObject("p");
    GameObject& child = rt.CreateObject("c", nullptr, &parent.GetTransform());
    parent.GetTransform().SetPosition(Vector3(10, 0, 0));
    parent.GetTransform().SetEulerAngles(Vector3(0, 90, 0));
    child.GetTransform().SetLocalPosition(Vector3(0, 0, 1));
    Vector3 p = child.GetTransform().Position();
    // A yaw of 90 degrees turns the child's local (0, 0, 1) into world (1, 0, 0), and the parent's
    // x of 10 makes it 11.
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // The second argument keeps the world pose, so x stays 11 without the parent. Otherwise the
    // local position (0, 0, 1) would become the world position.
    child.GetTransform().SetParent(nullptr, true);
    EXPECT_NEAR(child.GetTransform().Position().x, 11, 1e-5);
    child.GetTransform().SetPosition(Vector3(0, 0, 0));
    child.GetTransform().LookAt(Vector3(5, 0, 0));
    Vector3 f = child.GetTransform().Forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(child.GetTransform().EulerAngles().y, 90, 1e-3);
}

TEST(Transform, SiblingOrderMovesOneChildAndKeepsTheOthersInOrder) {
    Runtime rt;
    GameObject& parent = rt.CreateObject("p");
    std::vector<GameObject*> kids;
    for (const char* name : {"a", "b", "c", "d"}) kids.push_back(&rt.CreateObject(name, nullptr, &parent.GetTransform()));
    auto order = [&parent] {
        std::string out;
        for (Transform* t : parent.GetTransform().Children()) out += t->GetGameObject().Name();
        return out;
    };
    // The kids vector keeps creation order whatever happens to the siblings, so kids[1] is b and
    // kids[3] is d throughout.
    kids[1]->GetTransform().SetAsLastSibling();
    EXPECT_EQ(order(), "acdb");
    EXPECT_EQ(kids[1]->GetTransform().SiblingIndex(), 3);
    kids[1]->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(order(), "bacd");
    kids[3]->GetTransform().SetSiblingIndex(-5);  // clamped
    EXPECT_EQ(order(), "dbac");
    // Indices past either end are clamped, so -5 above meant 0 and 99 means the last place, 3.
    kids[3]->GetTransform().SetSiblingIndex(99);
    EXPECT_EQ(order(), "bacd");
    parent.GetTransform().SetAsLastSibling();  // a root: nothing to move
    EXPECT_EQ(parent.GetTransform().SiblingIndex(), 0);
}

#include "engine/reactive/Observable.h"
#include "engine/routines/Routine.h"
#include "engine/reactive/AllocationCounter.h"

TEST(RuntimeFrames, SteadyFramesAllocateNothing) {
    struct Busy : Component {
        Busy() { _usesUpdate = _usesLateUpdate = true; }
        int N = 0;
        void Update() override { ++N; }
        void LateUpdate() override { ++N; }
    };
    // Declared before the runtime so that it is destroyed after it, since the probes keep a
    // reference to it.
    std::vector<std::string> journal;
    Runtime rt;
    rt.Scenes().Register("S", [&](Scene& s) {
        for (int i = 0; i < 50; ++i) {
            GameObject& o = s.CreateObject("o");
            o.AddComponent<Busy>();
            // These probes do not use updates, so they write nothing during the measured frames. A
            // growing journal would allocate and spoil the count.
            if (i % 10 == 0) o.AddComponent<Probe>(journal, "p");
        }
        GameObject& r = s.CreateObject("routines");
        auto& host = r.AddComponent<Busy>();
        // The lambda must not capture: it is a temporary that is gone after this statement, while
        // the coroutine goes on, and captures live in the lambda object rather than in the
        // coroutine's frame.
        host.StartRoutine([]() -> Routine {
            for (;;) {
                co_await NextFrame{};
                co_await WaitForSeconds{0.25};
            }
        }());
    });
    rt.Scenes().LoadScene("S");
    int ticks = 0;
    Rx::Interval(rt.GetScheduler(), 0.5).Subscribe([&](const long&) { ++ticks; }).AddTo(rt.Scenes().ActiveScene()->Objects()[0]->Disposables());
    // Two seconds of game time, enough for the half-second interval and the routine's
    // quarter-second wait to repeat several times before counting begins.
    for (int i = 0; i < 120; ++i) rt.Step(1.0 / 60);  // warm up
    Engine::Testing::AllocationGuard guard;
    for (int i = 0; i < 600; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(guard.Count(), 0u);
    // The warm-up alone gives about four ticks, so passing ten proves that the interval kept
    // firing while allocations were counted.
    EXPECT_GT(ticks, 10);
}

#include "engine/tween/TweenManager.h"

TEST(RuntimeFrames, TweensRunOnGameTimeAndStopWithTheirObject) {
    Runtime rt;
    GameObject& a = rt.CreateObject("a");
    GameObject& b = rt.CreateObject("b");
    // Linear easing makes the distance follow time, so 0.5 s of a 1 s move to x = 6 is x = 3.
    rt.Tweens().DoMove(a.GetTransform(), Vector3(6, 0, 0), 1.0).SetEase(Ease::Linear);
    auto tb = rt.Tweens().DoMove(b.GetTransform(), Vector3(6, 0, 0), 1.0);
    rt.GetTime().TimeScale = 2;
    for (int i = 0; i < 15; ++i) rt.Step(1.0 / 60);  // 0.5 s of game time
    EXPECT_NEAR(a.GetTransform().Position().x, 3.0f, 1e-3);
    rt.Destroy(b);
    for (int i = 0; i < 60; ++i) rt.Step(1.0 / 60);
    EXPECT_FALSE(tb.IsActive());
    // The 60 further frames add 2 s of game time, well past the end of the move, so the tween must
    // stop at its target without overshooting.
    EXPECT_NEAR(a.GetTransform().Position().x, 6.0f, 1e-4);
}

TEST_F(RuntimeFixture, TheScenesGenerationRisesWithEveryChangeOfWhatTheyHoldAndOnlyThen) {
    auto& scenes = rt.Scenes();
    // Runs one change and requires a higher generation afterwards. It does not ask for exactly one
    // more, since one change may raise it several times.
    auto rises = [&](const char* what, auto&& change) {
        uint64_t before = scenes.Generation();
        change();
        EXPECT_GT(scenes.Generation(), before) << what;
    };
    Scene* scene = nullptr;
    rises("a scene loads", [&] { scene = &MakeScene(); });
    GameObject* obj = nullptr;
    rises("an object is made", [&] { obj = &scene->CreateObject("o"); });
    Probe* probe = nullptr;
    rises("a component is added", [&] { probe = &obj->AddComponent<Probe>(journal, "p"); });
    rises("a component is destroyed", [&] { rt.Destroy(*probe); });
    rises("an object moves to the keep-across-loads scene", [&] { scenes.DontDestroyOnLoad(*obj); });
    rises("an object is destroyed", [&] { rt.Destroy(*obj); });
    GameObject& inactive = scene->CreateObject("still");
    // Read after the object is created, because creating it raises the generation too. The Step
    // that follows also releases the objects destroyed above, which must not count as a second
    // change.
    uint64_t steady = scenes.Generation();
    rt.Step(1.0 / 60);
    inactive.SetActive(false);
    inactive.SetActive(true);
    EXPECT_EQ(scenes.Generation(), steady) << "frames and switching objects on and off change nothing held";
    // The unload only happens in the Step, so the Step has to be inside the measured change.
    rises("a scene unloads", [&] { scenes.UnloadSceneAsync(scene); rt.Step(1.0 / 60); });
}
