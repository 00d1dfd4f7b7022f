/*
 * Builds push streams by nesting subscribe functions: an operator returns a new stream whose
 * function subscribes to the source with an observer that filters, maps, counts or queues items
 * before passing them on. Items and completion travel down as direct calls, while the returned
 * Disposable lets the subscriber end the chain from below. Operators that need memory allocate it
 * inside the subscribe function, so two subscribers to one stream do not share counts or buffers.
 * BatchFrame and DelayFrame hold items until a Scheduler step releases them. The counters and
 * flags are plain values without locks, so calls on one subscription must not overlap across
 * threads.
 */
#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Scheduler.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Rx {

// All values are equal, so DistinctUntilChanged on a stream of units passes the first item and
// drops the rest.
struct Unit {
    bool operator==(const Unit&) const { return true; }
};

// Either callback may be empty, and the matching call then does nothing. The struct does not block
// items that arrive after completion; operators that depend on that, such as Take and
// CombineLatest, keep their own flag.
template <typename T>
struct Observer {
    std::function<void(const T&)> OnNext;
    std::function<void()> OnCompleted;

    void Next(const T& v) const {
        if (OnNext) OnNext(v);
    }
    void Completed() const {
        if (OnCompleted) OnCompleted();
    }
};

// A cold stream: each Subscribe runs the source's subscribe function.
template <typename T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFn = std::function<Disposable(Observer<T>)>;

    Observable() = default;  // never emits, never completes
    // The function sits behind a shared_ptr, so copying a stream copies one pointer. Operators
    // rely on this when they capture their source by value.
    explicit Observable(SubscribeFn fn) : _fn(std::make_shared<SubscribeFn>(std::move(fn))) {}

    Disposable Subscribe(Observer<T> observer) const {
        // A default-constructed stream has no function to run. The caller still gets a Disposable,
        // so it need not treat this case apart.
        if (!_fn) return Disposable([] {});
        return (*_fn)(std::move(observer));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return Subscribe(Observer<T>{std::move(onNext), nullptr});
    }
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }

    Observable<T> Where(std::function<bool(const T&)> predicate) const;
    template <typename F>
    auto Select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>>;
    Observable<Unit> AsUnitObservable() const;
    Observable<std::pair<T, T>> Pairwise() const;
    Observable<T> StartWith(T value) const;
    Observable<T> DistinctUntilChanged() const;
    Observable<T> Take(int count) const;
    Observable<T> Skip(int count) const;
    Observable<T> Merge(Observable<T> other) const;
    // Collects the items of a frame and delivers them once, at the end of that frame of
    // `scheduler` (nothing once it is gone).
    Observable<std::vector<T>> BatchFrame(Scheduler& scheduler) const;
    // Delivers each item `frames` frames of `scheduler` later.
    Observable<T> DelayFrame(Scheduler& scheduler, int frames) const;

private:
    std::shared_ptr<SubscribeFn> _fn;
};

// A stream that delivers one value and completes.
template <typename T>
Observable<T> Return(T value) {
    return Observable<T>([value](Observer<T> o) {
        o.Next(value);
        o.Completed();
        return Disposable([] {});
    });
}

template <typename T>
Observable<T> Empty() {
    return Observable<T>([](Observer<T> o) {
        o.Completed();
        return Disposable([] {});
    });
}

namespace Detail {
// Upstream subscription of an operator that may end itself while still subscribing.
struct OperatorLink {
    // Stays default-constructed until Attach stores the real subscription, which is only possible
    // once the source's Subscribe has returned.
    Disposable Upstream;
    bool Done = false;
    // Done is set before disposing, so an item or completion that arrives during Dispose already
    // finds the operator closed.
    void Finish() {
        Done = true;
        Upstream.Dispose();
    }
};
inline Disposable Attach(const std::shared_ptr<OperatorLink>& link, Disposable upstream) {
    link->Upstream = upstream;
    // A source that delivers inside Subscribe can make the operator finish before its subscription
    // is known. Return(5).Take(1) does so: Finish runs while Upstream is still default, so the
    // real subscription has to be disposed here.
    if (link->Done) upstream.Dispose();
    return Disposable([link] { link->Finish(); });
}
}  // namespace Detail

template <typename T>
Observable<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const {
    // Copies the stream instead of capturing this. In a chain such as s.Where(p).Select(f) the
    // intermediate streams are temporaries that are gone by the time someone subscribes.
    auto src = *this;
    return Observable<T>([src, predicate](Observer<T> o) {
        return src.Subscribe(Observer<T>{[o, predicate](const T& v) {
                                             if (predicate(v)) o.Next(v);
                                         },
                                         o.OnCompleted});
    });
}

// f is copied into each subscription and called through a const capture, so it must be copyable
// and callable as const; a mutable lambda does not compile here.
template <typename T>
template <typename F>
auto Observable<T>::Select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>> {
    using R = std::decay_t<std::invoke_result_t<F, const T&>>;
    auto src = *this;
    return Observable<R>([src, f](Observer<R> o) {
        return src.Subscribe(Observer<T>{[o, f](const T& v) { o.Next(f(v)); }, o.OnCompleted});
    });
}

template <typename T>
Observable<Unit> Observable<T>::AsUnitObservable() const {
    return Select([](const T&) { return Unit{}; });
}

// Items 1, 2, 3 give (1, 2) and (2, 3). A source with a single item gives no pair, only its
// completion.
template <typename T>
Observable<std::pair<T, T>> Observable<T>::Pairwise() const {
    auto src = *this;
    return Observable<std::pair<T, T>>([src](Observer<std::pair<T, T>> o) {
        auto prev = std::make_shared<std::optional<T>>();
        return src.Subscribe(Observer<T>{[o, prev](const T& v) {
                                             // The first item has no predecessor, so it is stored
                                             // and nothing is delivered.
                                             if (!*prev) {
                                                 *prev = v;
                                                 return;
                                             }
                                             // Move on before delivering: the observer may emit again.
                                             std::pair<T, T> pair{std::move(**prev), v};
                                             **prev = v;
                                             o.Next(pair);
                                         },
                                         o.OnCompleted});
    });
}

template <typename T>
Observable<T> Observable<T>::StartWith(T value) const {
    auto src = *this;
    return Observable<T>([src, value](Observer<T> o) {
        // Delivered before the source is subscribed, so the value also precedes items that the
        // source emits during Subscribe.
        o.Next(value);
        return src.Subscribe(o);
    });
}

template <typename T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    auto src = *this;
    return Observable<T>([src](Observer<T> o) {
        auto last = std::make_shared<std::optional<T>>();
        return src.Subscribe(Observer<T>{[o, last](const T& v) {
                                             // The optional is empty until the first item, so that
                                             // one passes whatever its value. Only neighbours are
                                             // compared: 1, 1, 2, 1 gives 1, 2, 1. Storing the
                                             // item before delivering it means an observer that
                                             // emits again is compared with the newest value.
                                             if (*last && **last == v) return;
                                             *last = v;
                                             o.Next(v);
                                         },
                                         o.OnCompleted});
    });
}

template <typename T>
Observable<T> Observable<T>::Take(int count) const {
    auto src = *this;
    return Observable<T>([src, count](Observer<T> o) {
        auto link = std::make_shared<Detail::OperatorLink>();
        // With nothing to take the source is not subscribed at all, so its side effects do not
        // run.
        if (count <= 0) {
            o.Completed();
            link->Done = true;
            return Disposable([] {});
        }
        auto left = std::make_shared<int>(count);
        auto up = src.Subscribe(Observer<T>{[o, left, link](const T& v) {
                                                if (link->Done) return;
                                                // Count before delivering: the observer may emit again.
                                                const bool last = --*left == 0;
                                                // Closes the operator before the last delivery. With
                                                // count 1, an item the observer triggers from inside
                                                // Next meets Done and is dropped, so no more than
                                                // count items get through. Completion still follows
                                                // the last item.
                                                if (last) link->Finish();
                                                o.Next(v);
                                                if (last) o.Completed();
                                            },
                                            [o, link] {
                                                // After the last item Take has already completed the
                                                // observer, so a source that then completes as well
                                                // must not do it again.
                                                if (link->Done) return;
                                                link->Done = true;
                                                o.Completed();
                                            }});
        return Detail::Attach(link, up);
    });
}

template <typename T>
Observable<T> Observable<T>::Skip(int count) const {
    auto src = *this;
    return Observable<T>([src, count](Observer<T> o) {
        auto left = std::make_shared<int>(count);
        return src.Subscribe(Observer<T>{[o, left](const T& v) {
                                             // A count of zero or less fails this test at once, so
                                             // every item passes.
                                             if (*left > 0) {
                                                 --*left;
                                                 return;
                                             }
                                             o.Next(v);
                                         },
                                         o.OnCompleted});
    });
}

template <typename T>
Observable<T> Observable<T>::Merge(Observable<T> other) const {
    auto a = *this;
    return Observable<T>([a, other](Observer<T> o) {
        // Both observers share this count, and completion goes out when the second source ends. If
        // one source never completes, neither does the merged stream.
        auto open = std::make_shared<int>(2);
        auto done = [o, open] {
            if (--*open == 0) o.Completed();
        };
        // This source is subscribed first, so whatever it emits during Subscribe comes before the
        // items of the other.
        auto da = a.Subscribe(Observer<T>{o.OnNext, done});
        auto db = other.Subscribe(Observer<T>{o.OnNext, done});
        return Disposable([da, db]() mutable {
            da.Dispose();
            db.Dispose();
        });
    });
}

template <typename T>
Observable<T> Merge(const std::vector<Observable<T>>& sources) {
    return Observable<T>([sources](Observer<T> o) {
        // The count starts at the full size before any source is subscribed. With three sources of
        // which the first completes during Subscribe, it drops to 2 instead of reaching zero
        // early.
        auto open = std::make_shared<size_t>(sources.size());
        std::vector<Disposable> subs;
        // With no sources there is no callback to count down, so completion has to be sent here.
        if (sources.empty()) o.Completed();
        for (const auto& s : sources)
            subs.push_back(s.Subscribe(Observer<T>{o.OnNext, [o, open] {
                                                       if (--*open == 0) o.Completed();
                                                   }}));
        return Disposable([subs]() mutable {
            for (auto& d : subs) d.Dispose();
        });
    });
}

// Emits f(a, b) with the latest of each once both have delivered, on every later item.
// Completes when both sources have completed, or when one completes without a value.
template <typename A, typename B, typename F>
auto CombineLatest(Observable<A> a, Observable<B> b, F f)
    -> Observable<std::decay_t<std::invoke_result_t<F, const A&, const B&>>> {
    using R = std::decay_t<std::invoke_result_t<F, const A&, const B&>>;
    return Observable<R>([a, b, f](Observer<R> o) {
        struct Latest {
            Observer<R> Out;
            F Fn;
            std::optional<A> A_;
            std::optional<B> B_;
            bool DoneA = false, DoneB = false, Completed = false;

            void Emit() {
                // One source may still be subscribed after completion, for instance when the other
                // ended without a value. The flag drops its later items.
                if (!Completed && A_ && B_) Out.Next(Fn(*A_, *B_));
            }
            void Complete() {
                if (Completed) return;
                // A source that ended without a value can never supply its half of the pair, so
                // waiting for the other is pointless. With Return(1) and Return(2), a's completion
                // changes nothing since it has a value; b then emits f(1, 2), and its completion
                // ends the stream.
                if ((DoneA && DoneB) || (DoneA && !A_) || (DoneB && !B_)) {
                    Completed = true;
                    Out.Completed();
                }
            }
        };
        // Built by aggregate initialization because F may be a lambda, which need not be
        // default-constructible.
        auto latest = std::make_shared<Latest>(Latest{std::move(o), f, {}, {}});
        auto da = a.Subscribe(Observer<A>{[latest](const A& v) {
                                              latest->A_ = v;
                                              latest->Emit();
                                          },
                                          [latest] {
                                              latest->DoneA = true;
                                              latest->Complete();
                                          }});
        auto db = b.Subscribe(Observer<B>{[latest](const B& v) {
                                              latest->B_ = v;
                                              latest->Emit();
                                          },
                                          [latest] {
                                              latest->DoneB = true;
                                              latest->Complete();
                                          }});
        return Disposable([da, db]() mutable {
            da.Dispose();
            db.Dispose();
        });
    });
}

template <typename T>
Observable<std::vector<T>> Observable<T>::BatchFrame(Scheduler& scheduler) const {
    auto src = *this;
    return Observable<std::vector<T>>([src, weak = scheduler.WeakHandle()](Observer<std::vector<T>> o) {
        // Two buffers swap at each delivery, so a steady stream reuses their storage.
        struct Batch {
            Observer<std::vector<T>> Out;
            std::vector<T> Items, Delivering;
            std::weak_ptr<Scheduler> Sched;  // the one the pending flush waits on
            bool Scheduled = false, Alive = true, Completed = false;

            void Flush() {
                // Cleared before delivering, so an item that the observer adds from inside Next
                // schedules a flush of its own.
                Scheduled = false;
                // Disposing does not withdraw the scheduled action; it still runs at the end of
                // the frame and stops here.
                if (!Alive) return;
                // Delivering was cleared after the previous flush, so Items comes back empty with
                // its old capacity. The observer gets a reference to a buffer that is cleared
                // right after the call and must copy what it wants to keep.
                Items.swap(Delivering);
                Out.Next(Delivering);  // may add items: they go to the next frame's batch
                Delivering.clear();
                // Alive is tested again because the observer may have disposed the subscription
                // during Next.
                if (Completed && Alive) {
                    Alive = false;
                    Out.Completed();
                }
            }
        };
        auto batch = std::make_shared<Batch>();
        batch->Out = std::move(o);
        auto up = src.Subscribe(Observer<T>{[batch, weak](const T& v) {
                                                if (!batch->Alive || batch->Completed) return;
                                                // A flush waiting on a destroyed scheduler will
                                                // never run. The lock below then fails too, and the
                                                // item is dropped instead of piling up in Items.
                                                if (!batch->Scheduled || batch->Sched.expired()) {
                                                    auto s = weak.lock();
                                                    if (!s) return;  // no frame end to wait for
                                                    batch->Scheduled = true;
                                                    batch->Sched = s->WeakHandle();
                                                    Batch* raw = batch.get();
                                                    // The action captures only a raw pointer. Passing
                                                    // batch as the second argument keeps the object
                                                    // alive until the flush has run, even if the
                                                    // subscriber drops everything else first.
                                                    s->ScheduleEndOfFrame([raw] { raw->Flush(); }, batch);
                                                }
                                                batch->Items.push_back(v);
                                            },
                                            [batch] {
                                                if (!batch->Alive || batch->Completed) return;
                                                batch->Completed = true;
                                                if (batch->Scheduled) return;  // the flush completes
                                                batch->Alive = false;
                                                batch->Out.Completed();
                                            }});
        return Disposable([up, batch]() mutable {
            // Cleared before the upstream is disposed, so items that still arrive during Dispose
            // are ignored.
            batch->Alive = false;
            up.Dispose();
        });
    });
}

template <typename T>
Observable<T> Observable<T>::DelayFrame(Scheduler& scheduler, int frames) const {
    auto src = *this;
    // At least one frame, so an item added while draining is due in a later frame and cannot
    // extend the running loop.
    const uint64_t delay = uint64_t(frames < 1 ? 1 : frames);
    return Observable<T>([src, delay, weak = scheduler.WeakHandle()](Observer<T> o) {
        // One queue per subscription, drained by one frame timer. The timer keeps running
        // through short pauses, so steady or bursty traffic allocates nothing per item.
        struct Queue : std::enable_shared_from_this<Queue> {
            Observer<T> Out;
            std::vector<std::pair<uint64_t, T>> Items;  // due frame, item; due never decreases
            // Index of the next item to deliver. Entries before it are already moved out and stay
            // in the vector until the drain loop ends.
            size_t Head = 0;
            std::weak_ptr<Scheduler> Sched;
            Scheduler::TimerId Timer = 0;
            int IdleTicks = 0;
            bool Alive = true, Completed = false;

            void Drain(Scheduler& s) {
                const uint64_t now = s.Frame();
                bool delivered = false;
                while (Alive && Head < Items.size() && Items[Head].first <= now) {
                    // The item is moved out and Head advanced before the call, because the
                    // observer may add items and so reallocate the vector. No reference into Items
                    // may be held across Next.
                    T v = std::move(Items[Head].second);
                    ++Head;
                    delivered = true;
                    Out.Next(v);  // may add items (due later) or dispose
                }
                // Delivered entries are removed once, after the loop. With five items of which two
                // were due, the other three move to the front; when all were due, clear keeps the
                // storage for the next burst.
                if (Head == Items.size()) {
                    Items.clear();
                    Head = 0;
                } else if (Head > 0) {
                    Items.erase(Items.begin(), Items.begin() + std::ptrdiff_t(Head));
                    Head = 0;
                }
                if (!Alive) return;
                // Also catches a source that completes from inside Next: Items still holds the
                // entry being delivered, so the completion callback leaves the job to this branch.
                // The timer is stopped and Alive cleared before the observer is told.
                if (Completed && Items.empty()) {
                    Stop();
                    Alive = false;
                    Out.Completed();
                    return;
                }
                // Counts ticks in a row with nothing delivered and nothing waiting. If the last
                // item goes out in frame 100, frame 101 makes it 1 and frame 160 makes it 60,
                // which stops the timer. A later item starts a new one.
                IdleTicks = delivered || !Items.empty() ? 0 : IdleTicks + 1;
                if (IdleTicks >= 60) Stop();  // a second of nothing at 60 frames a second
            }
            void Stop() {
                // Zero means no timer, which is unambiguous because the scheduler never hands out
                // id 0. If the scheduler is gone its timers went with it, and only the id is left
                // to forget.
                if (Timer == 0) return;
                if (auto s = Sched.lock()) s->Cancel(Timer);
                Timer = 0;
            }
        };
        auto q = std::make_shared<Queue>();
        q->Out = std::move(o);
        auto up = src.Subscribe(Observer<T>{[q, delay, weak](const T& v) {
                                                if (!q->Alive || q->Completed) return;
                                                std::shared_ptr<Scheduler> s = q->Sched.lock();
                                                // Covers the first item, the first one after an idle
                                                // stop, and a scheduler that has been destroyed. In
                                                // the last case the lock below fails and the item is
                                                // dropped.
                                                if (q->Timer == 0 || !s) {
                                                    s = weak.lock();
                                                    if (!s) return;
                                                    Scheduler* current = s.get();
                                                    q->Sched = s;
                                                    // The scheduler holds the queue while the timer lives,
                                                    // so the action's two plain pointers (stored without a
                                                    // heap block) stay good; a drain holds it too.
                                                    Queue* raw = q.get();
                                                    // Ticks from the next frame on, once per frame.
                                                    // Passing q makes the timer hold the queue until it
                                                    // is cancelled.
                                                    q->Timer = current->ScheduleFrames(
                                                        1,
                                                        [raw, current] {
                                                            // Drain may call Stop, which cancels this timer and
                                                            // releases its hold on the queue. The local
                                                            // reference keeps the queue alive until Drain
                                                            // returns.
                                                            auto keep = raw->shared_from_this();
                                                            keep->Drain(*current);
                                                        },
                                                        1, q);
                                                }
                                                // An item that arrives in frame 10 with a delay of 3
                                                // is due in frame 13. The ticks of frames 11 and 12
                                                // leave it in place.
                                                q->Items.emplace_back(s->Frame() + delay, v);
                                                q->IdleTicks = 0;
                                            },
                                            [q] {
                                                if (!q->Alive || q->Completed) return;
                                                q->Completed = true;
                                                if (!q->Items.empty()) return;  // the drain completes
                                                q->Stop();
                                                q->Alive = false;
                                                q->Out.Completed();
                                            }});
        return Disposable([up, q]() mutable {
            // Order matters: with Alive cleared first, late items are ignored and a drain in
            // progress ends its loop, and with the upstream gone before Stop, nothing can start
            // the timer again.
            q->Alive = false;
            up.Dispose();
            q->Stop();
        });
    });
}

// Timer and interval streams on `scheduler`; a subscription made after it is gone gets
// nothing. The item is the tick count from 0.
Observable<long> Timer(Scheduler& scheduler, double dueSeconds, TimeKind kind = TimeKind::Game);
// The third argument picks the overload: Timer(s, 2.0, 0.5) has a period, while Timer(s, 2.0,
// TimeKind::Real) selects the one above, without a period.
Observable<long> Timer(Scheduler& scheduler, double dueSeconds, double periodSeconds, TimeKind kind = TimeKind::Game);
Observable<long> Interval(Scheduler& scheduler, double periodSeconds, TimeKind kind = TimeKind::Game);
Observable<long> TimerFrame(Scheduler& scheduler, int frames);
// One item per frame, delivered at the timer step.
Observable<long> EveryFrame(Scheduler& scheduler);

}  // namespace Engine::Rx
