/*
 * Exercises the reactive streams: subjects and properties that push values, operators that reshape
 * them, disposables that end subscriptions and a bus that routes messages by type. A typical test
 * attaches recorders or appending lambdas, emits a few values and compares what arrived in exact
 * order. Dropping the handle that Subscribe returns doesn't end the subscription, which is why
 * many tests ignore it. Several tests act from inside a handler, emitting, disposing, completing
 * or destroying the source while an item is being delivered. The last group counts allocations
 * with a guard, after a warm-up emission where streams are involved.
 */
#include "engine/reactive/AllocationCounter.h"
#include "engine/reactive/MessageBus.h"
#include "engine/reactive/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine::Rx;
using Engine::Testing::AllocationGuard;

namespace {

// Records what a stream delivered; `Completions` counts completion calls.
template <typename T>
struct Recorder {
    std::vector<T> Items;
    int Completions = 0;

    // The observer captures this recorder by pointer, so the recorder must stay where it is while
    // values can still arrive. One recorder may serve several subscriptions; their items and
    // completions then add up.
    Observer<T> Make() {
        return Observer<T>{[this](const T& v) { Items.push_back(v); }, [this] { ++Completions; }};
    }
};

// --- Subjects -----------------------------------------------------------------------------

TEST(Subject, DeliversInSubscriptionOrderAndStopsAfterCompletion) {
    Subject<int> s;
    std::vector<std::string> log;
    auto a = s.Subscribe([&](const int& v) { log.push_back("a" + std::to_string(v)); });
    auto b = s.Subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); });
    // Subscribing through the observable view joins the same list as subscribing directly, so c
    // comes after a and b.
    auto c = s.AsObservable().Subscribe([&](const int& v) { log.push_back("c" + std::to_string(v)); });
    s.OnNext(1);
    b.Dispose();
    s.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_EQ(s.ObserverCount(), 2u);

    Recorder<int> late;
    s.OnCompleted();
    s.OnNext(3);
    // A subscriber that arrives after completion gets the completion call at once and isn't kept,
    // so the observer count stays at zero.
    s.AsObservable().Subscribe(late.Make());
    // Still the five entries from before completion: the 3 was dropped.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_TRUE(late.Items.empty());
    EXPECT_EQ(late.Completions, 1);
    EXPECT_FALSE(s.HasObservers());
}

// What each of three observers (0, 1, 2) receives of items 1 and 2 when observer 1,
// while handling item 1, does something to the subject.
struct ReentryCase {
    // Becomes part of the generated test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* Name;
    // Runs once, inside observer 1's handler. It gets the subject, the handles of the three
    // observers and the received lists, so a case can add a fourth observer that writes to got[3].
    std::function<void(Subject<int>&, std::vector<Disposable>&, std::vector<std::vector<int>>&)> Act;
    std::vector<std::vector<int>> Expected;  // per observer; a fourth entry is a late joiner
};

class SubjectReentry : public testing::TestWithParam<ReentryCase> {};

TEST_P(SubjectReentry, IsSafeAndFollowsTheRules) {
    const auto& param = GetParam();
    Subject<int> s;
    std::vector<std::vector<int>> got(4);
    std::vector<Disposable> subs(3);
    // Limits the action to the first item. Without it the nested emission case would call itself
    // without end.
    bool acted = false;
    for (int i = 0; i < 3; ++i)
        subs[i] = s.Subscribe([&, i](const int& v) {
            got[i].push_back(v);
            if (i == 1 && !acted) {
                // Set before the action runs, because a nested emission comes back into this same
                // handler while the action is still under way.
                acted = true;
                param.Act(s, subs, got);
            }
        });
    s.OnNext(1);
    // The second item shows whether the action had a lasting effect, beyond the item during which
    // it happened.
    s.OnNext(2);
    EXPECT_EQ(got, param.Expected);
}

// In the nested case, observer 1 emits 9 while handling 1. The 9 passes through all three
// observers before the 1 goes on to observer 2, which therefore sees 9, 1, 2 while the others see
// 1, 9, 2. In the completion case observer 2 gets nothing, because completing also stops the item
// that is still on its way.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubjectReentry,
    testing::Values(
        ReentryCase{"SubscribeMissesRunningItem",
                    [](Subject<int>& s, std::vector<Disposable>& subs, std::vector<std::vector<int>>& got) {
                        // By now all three handles are stored, since emission starts after the
                        // subscribing loop, so appending here puts the new one at index 3.
                        subs.push_back(s.Subscribe([&got](const int& v) { got[3].push_back(v); }));
                    },
                    {{1, 2}, {1, 2}, {1, 2}, {2}}},
        ReentryCase{"DisposeSelf", [](Subject<int>&, std::vector<Disposable>& subs,
                                      std::vector<std::vector<int>>&) { subs[1].Dispose(); },
                    {{1, 2}, {1}, {1, 2}, {}}},
        ReentryCase{"DisposeNotYetReached", [](Subject<int>&, std::vector<Disposable>& subs,
                                               std::vector<std::vector<int>>&) { subs[2].Dispose(); },
                    {{1, 2}, {1, 2}, {}, {}}},
        ReentryCase{"DisposeAlreadyReached", [](Subject<int>&, std::vector<Disposable>& subs,
                                                std::vector<std::vector<int>>&) { subs[0].Dispose(); },
                    {{1}, {1, 2}, {1, 2}, {}}},
        ReentryCase{"NestedEmissionReachesEveryone",
                    [](Subject<int>& s, std::vector<Disposable>&, std::vector<std::vector<int>>&) { s.OnNext(9); },
                    {{1, 9, 2}, {1, 9, 2}, {9, 1, 2}, {}}},
        ReentryCase{"CompleteStopsTheRest",
                    [](Subject<int>& s, std::vector<Disposable>&, std::vector<std::vector<int>>&) { s.OnCompleted(); },
                    {{1}, {1}, {}, {}}}),
    [](const testing::TestParamInfo<ReentryCase>& info) { return std::string(info.param.Name); });

// Each subject kind, destroyed by an observer in the middle of an emission: later
// observers still get the item and nothing reads freed memory (checked under ASan).
TEST(Subject, DestroyedWhileEmittingDoesNotCrash) {
    std::vector<std::string> got;
    auto record = [&](const std::string& v) { got.push_back(v); };
    // Too long for a string's inline buffer in the usual libraries, so a reference into a
    // destroyed subject would point at freed heap memory that ASan can report.
    const std::string item = "a value long enough to live on the heap";

    {
        auto s = std::make_unique<Subject<std::string>>();
        s->Subscribe([&](const std::string&) { s.reset(); });
        s->Subscribe(record);
        s->OnNext(item);
    }
    EXPECT_EQ(got, std::vector<std::string>{item});
    {
        auto s = std::make_unique<BehaviorSubject<std::string>>();
        s->Subscribe([&](const std::string& v) {
            // This subject hands its current value to a new subscriber. Without the check, that
            // first empty string would destroy the subject inside Subscribe, and the next line
            // would use a null pointer.
            if (!v.empty()) s.reset();
        });
        s->Subscribe(record);
        // Drops the item from the block above and the starting value that the recording observer
        // was just given.
        got.clear();
        s->OnNext(item);
    }
    EXPECT_EQ(got, std::vector<std::string>{item});
    {
        auto s = std::make_unique<ReplaySubject<std::string>>();
        s->Subscribe([&](const std::string&) { s.reset(); });
        s->Subscribe(record);
        got.clear();
        s->OnNext(item);
    }
    EXPECT_EQ(got, std::vector<std::string>{item});
    {
        auto p = std::make_unique<ReactiveProperty<std::string>>();
        p->Subscribe([&](const std::string& v) {
            // The property delivers its starting value on subscription too, so the same check
            // keeps it alive until the real item.
            if (!v.empty()) p.reset();
        });
        p->Subscribe(record);
        got.clear();
        p->SetValue(item);
    }
    EXPECT_EQ(got, std::vector<std::string>{item});
}

TEST(BehaviorSubject, HandsLatestValueToNewSubscribers) {
    BehaviorSubject<int> s(5);
    Recorder<int> a, b;
    s.Subscribe(a.Make());
    s.OnNext(6);
    s.AsObservable().Subscribe(b.Make());
    EXPECT_EQ(a.Items, (std::vector<int>{5, 6}));
    EXPECT_EQ(b.Items, (std::vector<int>{6}));
    EXPECT_EQ(s.Value(), 6);

    s.OnCompleted();
    Recorder<int> late;
    // After completion the latest value is no longer handed out; a late subscriber gets the
    // completion alone. ReplaySubject differs here.
    s.Subscribe(late.Make());
    EXPECT_TRUE(late.Items.empty());
    EXPECT_EQ(late.Completions, 1);
    EXPECT_EQ(a.Completions, 1);
}

// A subscriber that answers the first value by emitting again must see its own answer.
TEST(BehaviorSubject, SubscriberThatEmitsOnFirstValueSeesItsAnswer) {
    ReactiveProperty<int> p(15);
    std::vector<int> seen;
    // The handler runs for 15 while Subscribe is still in progress. Its SetValue(10) can reach it
    // only if the observer is already registered at that moment. The 10 doesn't pass the
    // condition, so the exchange ends there.
    p.Subscribe([&](const int& v) {
        seen.push_back(v);
        if (v > 10) p.SetValue(10);  // clamp
    });
    EXPECT_EQ(p.Value(), 10);
    EXPECT_EQ(seen, (std::vector<int>{15, 10}));
}

TEST(ReplaySubject, ReplaysLastValueIfAny) {
    ReplaySubject<int> s;
    Recorder<int> before, after, done;
    s.Subscribe(before.Make());
    // Unlike a BehaviorSubject, this one starts without a value, so the first subscriber gets
    // nothing on joining.
    EXPECT_FALSE(s.HasValue());
    EXPECT_TRUE(before.Items.empty());
    s.OnNext(1);
    s.OnNext(2);
    s.AsObservable().Subscribe(after.Make());
    s.OnCompleted();
    // Joining after completion still yields the last value, followed by the completion.
    s.Subscribe(done.Make());
    EXPECT_EQ(before.Items, (std::vector<int>{1, 2}));
    EXPECT_EQ(after.Items, (std::vector<int>{2}));
    EXPECT_EQ(done.Items, (std::vector<int>{2}));
    EXPECT_EQ(done.Completions, 1);
}

// --- ReactiveProperty ---------------------------------------------------------------------

TEST(ReactiveProperty, PublishesChangesOnly) {
    ReactiveProperty<int> p(1);
    Recorder<int> r;
    p.Subscribe(r.Make());
    p.SetValue(1);
    p.SetValue(2);
    p.SetValue(2);
    p.SetValueAndForceNotify(2);
    p.SetValue(3);
    // The 1 comes from subscribing. Setting 1 again and the second plain 2 are swallowed as equal;
    // the repeated 2 in the list is the forced one.
    EXPECT_EQ(r.Items, (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(p.Value(), 3);
}

TEST(ReactiveProperty, ReadOnlyViewFollowsAndOutlivesTheProperty) {
    auto p = std::make_unique<ReactiveProperty<std::string>>("a");
    ReadOnlyReactiveProperty<std::string> view = p->AsReadOnly();
    Recorder<std::string> r;
    view.Subscribe(r.Make());
    // The chain is built on the view and subscribed while the value is "a", so its first size is
    // 1.
    auto chained = view.AsObservable().Select([](const std::string& s) { return s.size(); });
    std::vector<size_t> sizes;
    chained.Subscribe([&](const size_t& n) { sizes.push_back(n); });
    p->SetValue("bb");
    EXPECT_EQ(view.Value(), "bb");
    p.reset();
    // The view keeps the last value alive by itself and doesn't refer back to the destroyed
    // property.
    EXPECT_EQ(view.Value(), "bb");
    EXPECT_EQ(r.Items, (std::vector<std::string>{"a", "bb"}));
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2}));

    // A view made without a property is usable and reads as a value-initialised int.
    ReadOnlyReactiveProperty<int> empty;
    EXPECT_EQ(empty.Value(), 0);
}

// A copy is a new property with the same value, not a second handle on the first one.
TEST(ReactiveProperty, CopiesAreIndependent) {
    ReactiveProperty<int> a(1);
    Recorder<int> r;
    a.Subscribe(r.Make());
    // Copying takes the value but not the subscribers, so setting b to 2 doesn't reach the
    // recorder.
    ReactiveProperty<int> b = a;
    b.SetValue(2);
    EXPECT_EQ(a.Value(), 1);
    ReactiveProperty<int> c(0);
    c = b;
    // Assignment acts like setting the value: a keeps its own subscribers and tells them about the
    // change from 1 to 2.
    a = c;
    EXPECT_EQ(a.Value(), 2);
    EXPECT_EQ(r.Items, (std::vector<int>{1, 2}));
    ReactiveProperty<int> moved = std::move(c);
    EXPECT_EQ(moved.Value(), 2);
}

// --- Operators ----------------------------------------------------------------------------

TEST(Operators, WhereSelectSkipDistinct) {
    Subject<int> s;
    std::vector<std::string> got;
    s.AsObservable()
        .Where([](const int& v) { return v % 2 == 0; })
        .Select([](const int& v) { return std::to_string(v * 10); })
        .Subscribe([&](const std::string& v) { got.push_back(v); });
    Recorder<int> skip, distinct;
    // Counts items whatever their value: the leading 1 and the first 2 are dropped.
    s.AsObservable().Skip(2).Subscribe(skip.Make());
    // Compares with the previous item alone, not with everything seen, so the final 2 gets through
    // after the 4s.
    s.AsObservable().DistinctUntilChanged().Subscribe(distinct.Make());
    for (int v : {1, 2, 2, 3, 4, 4, 2}) s.OnNext(v);
    s.OnCompleted();
    EXPECT_EQ(got, (std::vector<std::string>{"20", "20", "40", "40", "20"}));
    EXPECT_EQ(skip.Items, (std::vector<int>{2, 3, 4, 4, 2}));
    EXPECT_EQ(distinct.Items, (std::vector<int>{1, 2, 3, 4, 2}));
    EXPECT_EQ(skip.Completions, 1);
    EXPECT_EQ(distinct.Completions, 1);
}

TEST(Operators, PairwiseAndStartWith) {
    Subject<int> s;
    Recorder<std::pair<int, int>> pairs;
    Recorder<int> started;
    auto stream = s.AsObservable().StartWith(0);
    // A pair needs two items, so the leading 0 is what allows the first emission to produce {0,
    // 1}. The stream is subscribed twice, and each subscription gets its own 0.
    stream.Pairwise().Subscribe(pairs.Make());
    stream.Subscribe(started.Make());
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(pairs.Items, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(started.Items, (std::vector<int>{0, 1, 2}));
}

// Per-subscription state: a second subscription starts fresh.
TEST(Operators, StatefulOperatorsKeepStatePerSubscription) {
    Subject<int> s;
    auto pairs = s.AsObservable().Pairwise();
    auto taken = s.AsObservable().Take(2);
    Recorder<std::pair<int, int>> p1, p2;
    Recorder<int> t1, t2;
    pairs.Subscribe(p1.Make());
    taken.Subscribe(t1.Make());
    s.OnNext(1);
    s.OnNext(2);
    // Joins after 1 and 2 have gone by. Its first item, 3, has no partner yet, so its first pair
    // is {3, 4}, while the earlier subscription also has {1, 2} and {2, 3}.
    pairs.Subscribe(p2.Make());
    taken.Subscribe(t2.Make());
    s.OnNext(3);
    s.OnNext(4);
    EXPECT_EQ(p2.Items, (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_EQ(t1.Items, (std::vector<int>{1, 2}));
    EXPECT_EQ(t2.Items, (std::vector<int>{3, 4}));
    EXPECT_EQ(p1.Items.size(), 3u);
}

// Re-entrant emission: an observer that emits into the source from inside its handler.
TEST(Operators, ReentrantEmissionKeepsPairwiseAndTakeCorrect) {
    Subject<int> s;
    Recorder<std::pair<int, int>> pairs;
    Recorder<int> taken;
    bool again = true;
    auto reemit = [&](const int&) {
        // The exchange returns the old flag and clears it in one step, so the nested 2 is emitted
        // a single time.
        if (std::exchange(again, false)) s.OnNext(2);
    };
    s.AsObservable().Pairwise().Subscribe(pairs.Make());
    // Pairwise is subscribed first and has stored 0 by the time this observer gets it and emits 2.
    // Take must count the 0 before passing it on; otherwise the nested 2 would slip through a
    // limit of one.
    s.AsObservable().Take(1).Subscribe(Observer<int>{[&](const int& v) {
                                                         taken.Items.push_back(v);
                                                         reemit(v);
                                                     },
                                                     [&] { ++taken.Completions; }});
    s.OnNext(0);
    s.OnNext(1);
    EXPECT_EQ(taken.Items, (std::vector<int>{0}));
    EXPECT_EQ(taken.Completions, 1);
    // Pairs follow the order items reached Pairwise: 0, then the nested 2, then 1.
    EXPECT_EQ(pairs.Items, (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}}));
}

TEST(Operators, TakeCompletesAndLetsGoOfTheSource) {
    Subject<int> s;
    Recorder<int> r, none;
    s.AsObservable().Take(2).Subscribe(r.Make());
    s.AsObservable().Take(0).Subscribe(none.Make());
    // Take(0) completes on subscribing and leaves no observer on the source, so the one counted
    // here belongs to Take(2).
    EXPECT_EQ(s.ObserverCount(), 1u);
    s.OnNext(1);
    s.OnNext(2);
    s.OnNext(3);
    EXPECT_EQ(r.Items, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.Completions, 1);
    EXPECT_EQ(none.Completions, 1);
    EXPECT_EQ(s.ObserverCount(), 0u);

    // A source that delivers while being subscribed.
    BehaviorSubject<int> b(7);
    Recorder<int> first;
    // The 7 arrives during the Subscribe call itself, so Take reaches its limit before that call
    // has returned. The source must still end up with no observer.
    b.AsObservable().Take(1).Subscribe(first.Make());
    b.OnNext(8);
    EXPECT_EQ(first.Items, (std::vector<int>{7}));
    EXPECT_EQ(b.ObserverCount(), 0u);
    Return(4).Take(1).Subscribe(first.Make());
    EXPECT_EQ(first.Items, (std::vector<int>{7, 4}));
    // The recorder is shared by both streams, so this is one completion from each.
    EXPECT_EQ(first.Completions, 2);
}

TEST(Operators, MergeEndsWhenAllSourcesEnd) {
    Subject<int> a, b;
    Recorder<int> two, many, none;
    auto d = a.AsObservable().Merge(b.AsObservable()).Subscribe(two.Make());
    // Return delivers while being subscribed, so the 100 comes ahead of everything from the
    // subjects. Its immediate completion must not end the merged stream while a and b are open.
    Merge<int>({a.AsObservable(), Return(100), b.AsObservable()}).Subscribe(many.Make());
    // With no sources there is nothing to wait for, so the stream completes at once.
    Merge<int>({}).Subscribe(none.Make());
    a.OnNext(1);
    b.OnNext(2);
    a.OnCompleted();
    // One source has ended, but the other can still deliver, and its 3 is expected below.
    EXPECT_EQ(two.Completions, 0);
    b.OnNext(3);
    b.OnCompleted();
    EXPECT_EQ(two.Items, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(two.Completions, 1);
    EXPECT_EQ(many.Items, (std::vector<int>{100, 1, 2, 3}));
    EXPECT_EQ(many.Completions, 1);
    EXPECT_EQ(none.Completions, 1);

    Subject<int> c, e;
    Recorder<int> cut;
    auto sub = c.AsObservable().Merge(e.AsObservable()).Subscribe(cut.Make());
    // A single handle has to release both sources, as the observer checks below confirm.
    sub.Dispose();
    c.OnNext(1);
    EXPECT_TRUE(cut.Items.empty());
    EXPECT_FALSE(c.HasObservers() || e.HasObservers());
}

TEST(Operators, CombineLatestWaitsForBothAndEndsWithThem) {
    Subject<int> a;
    BehaviorSubject<std::string> b("x");
    Recorder<std::string> r;
    auto d = CombineLatest(a.AsObservable(), b.AsObservable(),
                           [](const int& n, const std::string& s) { return s + std::to_string(n); })
                 .Subscribe(r.Make());
    // The first value from a completes the pair with the "x" that b already held, giving "x1".
    // Until then nothing was emitted.
    a.OnNext(1);
    b.OnNext("y");
    a.OnNext(2);
    a.OnCompleted();
    // Although a has ended, its last value 2 stays in use, so this yields "z2".
    b.OnNext("z");
    EXPECT_EQ(r.Items, (std::vector<std::string>{"x1", "y1", "y2", "z2"}));
    EXPECT_EQ(r.Completions, 0);
    b.OnCompleted();
    EXPECT_EQ(r.Completions, 1);

    // A source that ends without a value means nothing can ever be combined.
    Subject<int> c, e;
    Recorder<int> never;
    CombineLatest(c.AsObservable(), e.AsObservable(), [](const int& x, const int& y) { return x + y; })
        .Subscribe(never.Make());
    // Since c never had a value, the result completes now, although e is still open.
    c.OnCompleted();
    EXPECT_EQ(never.Completions, 1);

    d.Dispose();
    EXPECT_FALSE(b.ObserverCount() > 0);
}

TEST(Operators, ReturnEmptyAndDefaultObservable) {
    Recorder<int> r, e, n;
    Return(3).Subscribe(r.Make());
    Empty<int>().Subscribe(e.Make());
    // A default observable neither emits nor completes, whereas Empty completes straight away.
    Observable<int>().Subscribe(n.Make());
    EXPECT_EQ(r.Items, (std::vector<int>{3}));
    EXPECT_EQ(r.Completions, 1);
    EXPECT_TRUE(e.Items.empty());
    EXPECT_EQ(e.Completions, 1);
    EXPECT_EQ(n.Completions, 0);
    std::vector<Unit> units;
    // Replaces the value with a Unit, so what remains is the fact that something was emitted.
    Return(std::string("s")).AsUnitObservable().Subscribe([&](const Unit& u) { units.push_back(u); });
    EXPECT_EQ(units.size(), 1u);
}

// --- Disposables --------------------------------------------------------------------------

TEST(Disposable, RunsOnceAndCopiesShareIt) {
    int runs = 0;
    Disposable d([&] { ++runs; });
    Disposable copy = d;
    EXPECT_FALSE(copy.IsDisposed());
    // Both handles refer to one action and one disposed state: disposing the copy marks the
    // original too, and the second Dispose finds nothing left to run.
    copy.Dispose();
    d.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(d.IsDisposed());
    Disposable empty;
    EXPECT_FALSE(bool(empty));
    empty.Dispose();  // no-op
}

TEST(Disposable, ActionThatDropsTheLastOtherHandleIsSafe) {
    auto holder = std::make_unique<Disposable>();
    int runs = 0;
    *holder = Disposable([&] {
        ++runs;
        holder.reset();  // destroys the handle whose Dispose is running
    });
    // The action releases the last handle while it is still running, so Dispose has to keep the
    // shared state alive until the action returns.
    holder->Dispose();
    EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposable, ClearKeepsItUsableDisposeDoesNot) {
    std::vector<int> ended;
    CompositeDisposable bag;
    Disposable([&] { ended.push_back(1); }).AddTo(bag);
    bag.Add(Disposable([&] { ended.push_back(2); }));
    EXPECT_EQ(bag.Count(), 2u);
    // Ends the contents in the order they were added and leaves the bag open, as the next Add
    // shows.
    bag.Clear();
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
    bag.Add(Disposable([&] { ended.push_back(3); }));
    EXPECT_EQ(bag.Count(), 1u);
    bag.Dispose();
    EXPECT_TRUE(bag.IsDisposed());
    bag.Add(Disposable([&] { ended.push_back(4); }));  // ends at once
    EXPECT_EQ(ended, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(bag.Count(), 0u);

    // Destruction ends what is left; a disposal that adds to the bag is ended too.
    {
        CompositeDisposable scoped;
        CompositeDisposable* self = &scoped;
        // The destructor runs this action, which adds to the bag while it is being emptied. That
        // late entry must be ended as well, or 6 would be missing. Capturing self by value gives
        // the action its own copy of the pointer.
        scoped.Add(Disposable([&, self] {
            ended.push_back(5);
            self->Add(Disposable([&] { ended.push_back(6); }));
        }));
    }
    EXPECT_EQ(ended, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(CompositeDisposable, EndsSubscriptions) {
    Subject<int> s;
    Recorder<int> r;
    {
        CompositeDisposable bag;
        s.Subscribe(r.Make()).AddTo(bag);
        // Ending the chained subscription must also release the observer that Where placed on the
        // source, which the final HasObservers check covers.
        s.AsObservable().Where([](const int&) { return true; }).Subscribe(r.Make()).AddTo(bag);
        s.OnNext(1);
    }
    s.OnNext(2);
    EXPECT_EQ(r.Items, (std::vector<int>{1, 1}));
    EXPECT_FALSE(s.HasObservers());
}

// --- MessageBus ---------------------------------------------------------------------------

struct Chopped {
    int Tree = 0;
};
// Shares no base type with Chopped; the C++ type alone decides who receives a message.
struct Sold {
    double Money = 0;
};

TEST(MessageBus, RoutesByMessageType) {
    MessageBus bus;
    bus.Publish(Chopped{1});  // nobody listens: dropped
    std::vector<int> chopped;
    std::vector<double> sold;
    auto d = bus.Receive<Chopped>().Subscribe([&](const Chopped& m) { chopped.push_back(m.Tree); });
    bus.Receive<Sold>().Where([](const Sold& m) { return m.Money > 0; }).Subscribe([&](const Sold& m) {
        sold.push_back(m.Money);
    });
    bus.Publish(Chopped{2});
    // This reaches the subscription's stream, but the Where filter drops it.
    bus.Publish(Sold{0});
    bus.Publish(Sold{5});
    d.Dispose();
    bus.Publish(Chopped{3});
    // Message 1 was published before anyone subscribed and isn't replayed; 3 came after the handle
    // was disposed.
    EXPECT_EQ(chopped, (std::vector<int>{2}));
    EXPECT_EQ(sold, (std::vector<double>{5}));
}

TEST(MessageBus, ClearDuringPublishIsSafe) {
    MessageBus bus;
    int calls = 0;
    bus.Receive<Chopped>().Subscribe([&](const Chopped&) {
        ++calls;
        // Clears the bus while message 1 is on its way. The second receiver still gets that
        // message, but message 2 reaches neither, which makes two calls in total.
        bus.Clear();
    });
    bus.Receive<Chopped>().Subscribe([&](const Chopped&) { ++calls; });
    bus.Publish(Chopped{1});
    bus.Publish(Chopped{2});
    EXPECT_EQ(calls, 2);
}

// --- Allocation ---------------------------------------------------------------------------

TEST(Allocation, GuardCountsOnlyWhileAlive) {
    auto before = std::make_unique<int>(1);
    std::vector<int> v;
    size_t innerCount = 0, innerBytes = 0, outerCount = 0;
    {
        AllocationGuard outer;
        // Counted by the outer guard alone, since the inner one doesn't exist yet.
        v.reserve(16);
        {
            AllocationGuard inner;
            auto p = std::make_unique<int>(2);
            auto arr = std::make_unique<int[]>(4);
            // Copied to a local because the guard is gone by the time the checks run.
            innerCount = inner.Count();
            innerBytes = inner.Bytes();
        }
        outerCount = outer.Count();
    }
    EXPECT_EQ(innerCount, 2u);  // an array new counts once
    // One int plus an array of four; a lower bound, as an allocation may ask for more than its
    // elements need.
    EXPECT_GE(innerBytes, sizeof(int) * 5);
    // The reserve plus the two allocations made under the inner guard: nested allocations count
    // for both.
    EXPECT_EQ(outerCount, 3u);
}

TEST(Allocation, EmissionAllocatesNothing) {
    Subject<int> subject;
    long sum = 0;
    std::vector<Disposable> subs;
    for (int i = 0; i < 10; ++i) subs.push_back(subject.Subscribe([&](const int& v) { sum += v; }));

    BehaviorSubject<int> behavior(0);
    auto chain = behavior.AsObservable()
                     .Where([](const int& v) { return v % 2 == 0; })
                     .Select([](const int& v) { return v * 3; })
                     .DistinctUntilChanged()
                     .Subscribe([&](const int& v) { sum += v; });

    ReactiveProperty<int> property(0);
    property.Subscribe([&](const int& v) { sum += v; });

    MessageBus bus;
    bus.Receive<Chopped>().Subscribe([&](const Chopped& m) { sum += m.Tree; });

    // One round through each kind of stream, so a single guard covers them together.
    auto frame = [&](int i) {
        subject.OnNext(i);
        behavior.OnNext(i);
        property.SetValue(i);
        bus.Publish(Chopped{i});
        bus.Publish(Sold{double(i)});  // no receivers
    };
    // Everything is subscribed and has emitted once before counting starts, so one-time setup
    // isn't charged to the steady state.
    frame(1);  // warm up
    AllocationGuard guard;
    for (int i = 2; i < 100; ++i) frame(i);
    EXPECT_EQ(guard.Count(), 0u);
    // Confirms that observers really ran; a stream that delivered nothing would pass the
    // allocation check too.
    EXPECT_GT(sum, 0);
}

// Observers that come and go during emissions: the bookkeeping reuses its storage.
TEST(Allocation, DisposingDuringEmissionAllocatesNothing) {
    Subject<int> s;
    std::vector<Disposable> subs;
    for (int i = 0; i < 8; ++i) subs.push_back(s.Subscribe([&, i](const int& v) {
        // Observer i ends itself on receiving the value i, so the list changes in the middle of
        // that emission.
        if (v == i) subs[i].Dispose();
    }));
    // Matches no observer, so this warm-up emission removes nobody before the guard starts.
    s.OnNext(-1);
    AllocationGuard guard;
    // Each round removes one observer while the others are still being served; after eight rounds
    // none is left.
    for (int i = 0; i < 8; ++i) s.OnNext(i);
    EXPECT_EQ(guard.Count(), 0u);
    EXPECT_FALSE(s.HasObservers());
}

}  // namespace
