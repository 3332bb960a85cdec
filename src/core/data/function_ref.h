// FunctionRef: a non-owning reference to something callable, for callbacks on hot paths.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace avistrel {

template <typename Signature>
class FunctionRef;

// Unlike std::function it never allocates and never copies the callable: it only points at it,
// so the callable must outlive every call made through the reference. An empty reference tests
// false and must not be called.
template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
  public:
    FunctionRef() = default;

    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
        FunctionRef(F&& f)  // NOLINT(google-explicit-constructor): used like a function parameter
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* o, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }
    explicit operator bool() const { return call_ != nullptr; }

  private:
    void* object_ = nullptr;
    R (*call_)(void*, Args...) = nullptr;
};

}  // namespace avistrel
