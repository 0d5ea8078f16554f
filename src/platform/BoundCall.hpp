#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"

namespace tempo {

// What an operation that a layout may call takes: nothing, or one value of these kinds.
enum class ArgumentKind { None, Bool, Int, Float, Text };

std::string_view ArgumentKindName(ArgumentKind kind);

// The value handed to an operation. The text is a view of a string that outlives the call, so
// making an argument allocates nothing.
struct CallArgument {
  ArgumentKind kind = ArgumentKind::None;
  bool flag = false;
  int whole = 0;
  float number = 0;
  const std::string* text = nullptr;

  static CallArgument Of(bool value) { return {ArgumentKind::Bool, value, 0, 0, nullptr}; }
  static CallArgument Of(int value) { return {ArgumentKind::Int, false, value, 0, nullptr}; }
  static CallArgument Of(float value) { return {ArgumentKind::Float, false, 0, value, nullptr}; }
  static CallArgument Of(const std::string& value) {
    return {ArgumentKind::Text, false, 0, 0, &value};
  }
};

// A fixed argument as a screen file writes it, kept with the call.
struct FixedArgument {
  ArgumentKind kind = ArgumentKind::None;
  bool flag = false;
  int whole = 0;
  float number = 0;
  std::string text;

  CallArgument View() const { return {kind, flag, whole, number, &text}; }
};

// One operation that a component type offers to layouts.
struct ComponentOperation {
  std::string name;
  ArgumentKind parameter = ArgumentKind::None;
  std::function<void(Component&, const CallArgument&)> call;
};

template <class V>
constexpr ArgumentKind ArgumentKindOf() {
  if constexpr (std::is_same_v<V, bool>) return ArgumentKind::Bool;
  if constexpr (std::is_same_v<V, int>) return ArgumentKind::Int;
  if constexpr (std::is_same_v<V, float>) return ArgumentKind::Float;
  if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>)
    return ArgumentKind::Text;
  return ArgumentKind::None;
}

// Collects the operations of one component type, which lists them in one plain function
// beside its field list:
//
//   static void BindOperations(tempo::OperationBinder& b) {
//     b.Operation("Open", &OptionWindow::Open);            // void Open(const std::string& code)
//     b.Operation("Close", &OptionWindow::Close);          // void Close()
//   }
//
// An operation takes nothing or one bool, int, float or text (std::string, by value or const
// reference, or std::string_view); what it returns is ignored.
class OperationBinder {
 public:
  template <class T, class R>
  void Operation(std::string name, R (T::*operation)()) {
    Add(std::move(name), ArgumentKind::None,
        [operation](Component& c, const CallArgument&) { (static_cast<T&>(c).*operation)(); });
  }

  template <class T, class R, class A>
  void Operation(std::string name, R (T::*operation)(A)) {
    using Value = std::remove_cvref_t<A>;
    constexpr ArgumentKind kind = ArgumentKindOf<Value>();
    static_assert(kind != ArgumentKind::None, "an operation takes a bool, int, float or text");
    Add(std::move(name), kind, [operation](Component& c, const CallArgument& a) {
      (static_cast<T&>(c).*operation)(ValueOf<Value>(a));
    });
  }

  std::vector<std::shared_ptr<const ComponentOperation>> Take() { return std::move(operations_); }

 private:
  template <class V>
  static decltype(auto) ValueOf(const CallArgument& a) {
    if constexpr (std::is_same_v<V, bool>) return a.flag;
    if constexpr (std::is_same_v<V, int>) return a.whole;
    if constexpr (std::is_same_v<V, float>) return a.number;
    if constexpr (std::is_same_v<V, std::string>) return static_cast<const std::string&>(*a.text);
    if constexpr (std::is_same_v<V, std::string_view>) return std::string_view(*a.text);
  }
  void Add(std::string name, ArgumentKind kind,
           std::function<void(Component&, const CallArgument&)> call) {
    operations_.push_back(std::make_shared<const ComponentOperation>(
        ComponentOperation{std::move(name), kind, std::move(call)}));
  }

  std::vector<std::shared_ptr<const ComponentOperation>> operations_;
};

// A call that a screen file binds to a control's event: an operation of a component on an
// object, with a fixed argument, or with the event's own value when the operation takes a value
// of its kind and the file gives none. A call whose target is gone by then is dropped.
class BoundCall {
 public:
  BoundCall(Handle<Component> target, std::shared_ptr<const ComponentOperation> operation,
            FixedArgument fixed, bool takesEventValue)
      : target_(std::move(target)),
        operation_(std::move(operation)),
        fixed_(std::move(fixed)),
        takesEventValue_(takesEventValue) {}

  template <class... Args>
  void Invoke(const Args&... eventValues) const {
    Component* target = target_.Get();
    if (!target) return;
    if constexpr (sizeof...(Args) == 1 && requires { CallArgument::Of(eventValues...); }) {
      if (takesEventValue_) return operation_->call(*target, CallArgument::Of(eventValues...));
    }
    operation_->call(*target, fixed_.View());
  }

  const Handle<Component>& target() const { return target_; }
  // Points the call at another component (the same one in a copied object).
  void Retarget(Handle<Component> target) { target_ = std::move(target); }
  const ComponentOperation& operation() const { return *operation_; }

 private:
  Handle<Component> target_;
  std::shared_ptr<const ComponentOperation> operation_;
  FixedArgument fixed_;
  bool takesEventValue_;
};

}  // namespace tempo
