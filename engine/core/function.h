// A move-only callable with inline storage, used for every engine callback (events, routines,
// tweens). Callables that fit the inline buffer never touch the heap, so starting routines and
// subscribing in steady play allocates nothing; larger ones fall back to the heap.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// Left undefined, so only the R(Args...) form below can be used. Inline is the buffer size in
// bytes.
template <class Sig, std::size_t Inline = 48>
class Function;

// A callable that a Function of type Fn, returning R from Args, can hold (and is not a Function).
template <class F, class Fn, class R, class... Args>
concept FunctionTarget =
    !std::is_same_v<std::decay_t<F>, Fn> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>;

template <class R, class... Args, std::size_t Inline>
class Function<R(Args...), Inline> {
  public:
    Function() = default;
    Function(std::nullptr_t) {}

    template <FunctionTarget<Function, R, Args...> F>
    Function(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (f == nullptr) return;
        }
        if constexpr (sizeof(D) <= Inline && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            ops_ = &InlineOps<D>::ops;
        } else {
            *reinterpret_cast<D**>(buf_) = new D(std::forward<F>(f));
            ops_ = &HeapOps<D>::ops;
        }
    }

    Function(Function&& o) noexcept { MoveFrom(o); }
    Function& operator=(Function&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;
    ~Function() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }

    R operator()(Args... args) const {
        return ops_->call(const_cast<unsigned char*>(buf_), std::forward<Args>(args)...);
    }

    void Reset() {
        if (ops_) {
            ops_->destroy(buf_);
            ops_ = nullptr;
        }
    }

  private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* dst, void* src);
        void (*destroy)(void*);
    };
    template <class D>
    struct InlineOps {
        static R Call(void* p, Args&&... a) {
            return (*static_cast<D*>(p))(std::forward<Args>(a)...);
        }
        static void Move(void* dst, void* src) {
            ::new (dst) D(std::move(*static_cast<D*>(src)));
            static_cast<D*>(src)->~D();
        }
        static void Destroy(void* p) { static_cast<D*>(p)->~D(); }
        static constexpr Ops ops{&Call, &Move, &Destroy};
    };
    template <class D>
    struct HeapOps {
        static R Call(void* p, Args&&... a) {
            return (**static_cast<D**>(p))(std::forward<Args>(a)...);
        }
        static void Move(void* dst, void* src) { *static_cast<D**>(dst) = *static_cast<D**>(src); }
        static void Destroy(void* p) { delete *static_cast<D**>(p); }
        static constexpr Ops ops{&Call, &Move, &Destroy};
    };

    void MoveFrom(Function& o) {
        if (o.ops_) {
            o.ops_->move(buf_, o.buf_);
            ops_ = o.ops_;
            o.ops_ = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char buf_[Inline < sizeof(void*) ? sizeof(void*) : Inline];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
