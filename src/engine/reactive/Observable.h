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

struct Unit {
    bool operator==(const Unit&) const { return true; }
};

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
    explicit Observable(SubscribeFn fn) : _fn(std::make_shared<SubscribeFn>(std::move(fn))) {}

    Disposable Subscribe(Observer<T> observer) const {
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
    // Collects the items of a frame and delivers them once, at the end of that frame.
    Observable<std::vector<T>> BatchFrame() const;
    // Delivers each item `frames` frames later.
    Observable<T> DelayFrame(int frames) const;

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
    Disposable Upstream;
    bool Done = false;
    void Finish() {
        Done = true;
        Upstream.Dispose();
    }
};
inline Disposable Attach(const std::shared_ptr<OperatorLink>& link, Disposable upstream) {
    link->Upstream = upstream;
    if (link->Done) upstream.Dispose();
    return Disposable([link] { link->Finish(); });
}
}  // namespace Detail

template <typename T>
Observable<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const {
    auto src = *this;
    return Observable<T>([src, predicate](Observer<T> o) {
        return src.Subscribe(Observer<T>{[o, predicate](const T& v) {
                                             if (predicate(v)) o.Next(v);
                                         },
                                         o.OnCompleted});
    });
}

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

template <typename T>
Observable<std::pair<T, T>> Observable<T>::Pairwise() const {
    auto src = *this;
    return Observable<std::pair<T, T>>([src](Observer<std::pair<T, T>> o) {
        auto prev = std::make_shared<std::optional<T>>();
        return src.Subscribe(Observer<T>{[o, prev](const T& v) {
                                             if (*prev) o.Next({**prev, v});
                                             *prev = v;
                                         },
                                         o.OnCompleted});
    });
}

template <typename T>
Observable<T> Observable<T>::StartWith(T value) const {
    auto src = *this;
    return Observable<T>([src, value](Observer<T> o) {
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
        if (count <= 0) {
            o.Completed();
            link->Done = true;
            return Disposable([] {});
        }
        auto left = std::make_shared<int>(count);
        auto up = src.Subscribe(Observer<T>{[o, left, link](const T& v) {
                                                if (link->Done) return;
                                                o.Next(v);
                                                if (--*left == 0) {
                                                    link->Finish();
                                                    o.Completed();
                                                }
                                            },
                                            [o, link] {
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
        auto open = std::make_shared<int>(2);
        auto done = [o, open] {
            if (--*open == 0) o.Completed();
        };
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
        auto open = std::make_shared<size_t>(sources.size());
        std::vector<Disposable> subs;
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
template <typename A, typename B, typename F>
auto CombineLatest(Observable<A> a, Observable<B> b, F f)
    -> Observable<std::decay_t<std::invoke_result_t<F, const A&, const B&>>> {
    using R = std::decay_t<std::invoke_result_t<F, const A&, const B&>>;
    return Observable<R>([a, b, f](Observer<R> o) {
        struct Latest {
            std::optional<A> A_;
            std::optional<B> B_;
        };
        auto latest = std::make_shared<Latest>();
        auto emit = [o, f, latest] {
            if (latest->A_ && latest->B_) o.Next(f(*latest->A_, *latest->B_));
        };
        auto da = a.Subscribe([latest, emit](const A& v) {
            latest->A_ = v;
            emit();
        });
        auto db = b.Subscribe([latest, emit](const B& v) {
            latest->B_ = v;
            emit();
        });
        return Disposable([da, db]() mutable {
            da.Dispose();
            db.Dispose();
        });
    });
}

template <typename T>
Observable<std::vector<T>> Observable<T>::BatchFrame() const {
    auto src = *this;
    return Observable<std::vector<T>>([src](Observer<std::vector<T>> o) {
        struct Batch {
            std::vector<T> Items;
            bool Scheduled = false;
            bool Alive = true;
        };
        auto batch = std::make_shared<Batch>();
        auto up = src.Subscribe(Observer<T>{[o, batch](const T& v) {
                                                batch->Items.push_back(v);
                                                if (batch->Scheduled) return;
                                                batch->Scheduled = true;
                                                if (auto* s = Scheduler::Current())
                                                    s->ScheduleEndOfFrame([o, batch] {
                                                        batch->Scheduled = false;
                                                        if (!batch->Alive) return;
                                                        std::vector<T> items;
                                                        items.swap(batch->Items);
                                                        o.Next(items);
                                                    });
                                            },
                                            o.OnCompleted});
        return Disposable([up, batch]() mutable {
            batch->Alive = false;
            up.Dispose();
        });
    });
}

template <typename T>
Observable<T> Observable<T>::DelayFrame(int frames) const {
    auto src = *this;
    return Observable<T>([src, frames](Observer<T> o) {
        struct Pending {
            std::vector<Scheduler::TimerId> Ids;
        };
        auto pending = std::make_shared<Pending>();
        auto up = src.Subscribe(Observer<T>{[o, frames, pending](const T& v) {
                                                auto* s = Scheduler::Current();
                                                if (!s) return;
                                                pending->Ids.push_back(s->ScheduleFrames(frames, [o, v] { o.Next(v); }));
                                            },
                                            o.OnCompleted});
        return Disposable([up, pending]() mutable {
            up.Dispose();
            if (auto* s = Scheduler::Current())
                for (auto id : pending->Ids) s->Cancel(id);
        });
    });
}

// Timer and interval streams on the current scheduler. The item is the tick count from 0.
Observable<long> Timer(double dueSeconds, TimeKind kind = TimeKind::Game);
Observable<long> Timer(double dueSeconds, double periodSeconds, TimeKind kind = TimeKind::Game);
Observable<long> Interval(double periodSeconds, TimeKind kind = TimeKind::Game);
Observable<long> TimerFrame(int frames);
// One item per frame, delivered at the timer step.
Observable<long> EveryFrame();

}  // namespace Engine::Rx
