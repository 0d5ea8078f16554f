#include "platform/Engine.hpp"

#include <algorithm>
#include <iterator>

#include "platform/ReferenceMap.hpp"
#include "platform/screens/FieldBinder.hpp"

namespace tempo {

Engine::Engine() : audio_(std::make_unique<SilentAudioDevice>()) {}

// Everything goes while the engine is still whole, so OnDestroy may use it.
Engine::~Engine() {
  TearDown(true);
  tweens_.Clear();
  routines_.Clear();
}

void Engine::SetAudio(std::unique_ptr<AudioDevice> device) {
  audio_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

// ---------------------------------------------------------------------------------------------
// Screens

void Engine::RegisterScreen(std::string name, ScreenBuilder build) {
  screens_[std::move(name)] = std::move(build);
}

bool Engine::HasScreen(std::string_view name) const {
  return screens_.find(name) != screens_.end();
}

void Engine::LoadScreen(std::string_view name) {
  if (!HasScreen(name)) {
    log_.Error("no screen named \"" + std::string(name) + "\"; staying on \"" + screenName_ + "\"");
    return;
  }
  pendingScreen_ = name;
  screenPending_ = true;
}

bool Engine::StartWithScreen(std::string_view name) {
  if (!HasScreen(name)) {
    log_.Error("no screen named \"" + std::string(name) + "\"");
    return false;
  }
  ReplaceScreen(std::string(name));
  return true;
}

void Engine::BuildWithoutWaking(const std::function<void(Engine&)>& build) {
  struct Hold {
    int& depth;
    explicit Hold(int& d) : depth(++d) {}
    ~Hold() { --depth; }
  } hold(buildDepth_);
  build(*this);
}

void Engine::ReplaceScreen(const std::string& name) {
  TearDown(false);
  // What the old screen's components left pending goes with them, unrun.
  tweens_.DropOrphans();
  routines_.DropOrphans();
  BuildScreen(name);
}

void Engine::BuildScreen(const std::string& name) {
  screenName_ = name;
  ++buildDepth_;
  screens_.find(name)->second(*this);
  --buildDepth_;
  screenLoads_.Invoke(name);
  // Objects the builder kept across screens are part of this screen's creation too; the ones
  // kept earlier are awake and enabled already, so Wake passes over them.
  std::vector<Component*> components;
  for (const auto* list : {&kept_, &roots_}) {
    for (const auto& root : *list) CollectSubtreeComponents(*root, components);
  }
  Wake(components);
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& created = *object;
  object->parent_ = parent;
  // Made under an object that goes: it goes with it. Made under one whose OnDisable or
  // OnDestroy is running, it is never woken.
  object->destroyRequested_ = parent && parent->destroyRequested_;
  object->dying_ = parent && parent->dying_;
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  ++treeChanges_;
  return created;
}

std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& original, ReferenceMap& copies) {
  auto copy = std::make_unique<GameObject>(*this, original.name_);
  copies.Add(original, *copy);
  copy->tag_ = original.tag_;
  copy->activeSelf_ = original.activeSelf_;
  for (const auto& component : original.components_)
    copies.Add(*component, copy->AttachComponent(component->Clone()));
  for (const auto& child : original.children_) {
    auto childCopy = CloneTree(*child, copies);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

namespace {
void RetargetReferences(GameObject& copy, const ReferenceMap& copies) {
  FieldBinder retarget(copies);
  for (const auto& component : copy.components()) component->BindFields(retarget);
  for (const auto& child : copy.children()) RetargetReferences(*child, copies);
}
}  // namespace

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
  ++buildDepth_;
  ReferenceMap copies;
  auto copy = CloneTree(original, copies);
  RetargetReferences(*copy, copies);
  --buildDepth_;
  copy->parent_ = parent;
  GameObject& placed = *copy;
  (parent ? parent->children_ : roots_).push_back(std::move(copy));
  ++treeChanges_;
  if (IsLive() && placed.activeInHierarchy()) WakeSubtree(placed);
  return placed;
}

// The children are marked too, so that the frame's loops can tell at a glance that they go.
void Engine::Destroy(GameObject& object) {
  if (object.destroyRequested_) return;
  ++treeChanges_;
  pendingDestroy_.push_back(object.handle());
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyRequested_ = true;
    for (const auto& child : o->children_) stack.push_back(child.get());
  }
}

void Engine::SetAsLastSibling(GameObject& object) {
  auto* siblings = SiblingsOf(object);
  if (!siblings) return;
  auto it = std::find_if(siblings->begin(), siblings->end(),
                         [&](const auto& o) { return o.get() == &object; });
  if (it == siblings->end()) return;
  // A rotation keeps the vector's storage: a loop over the siblings under way stays valid.
  std::rotate(it, std::next(it), siblings->end());
  ++treeChanges_;
}

void Engine::KeepAcrossScreens(GameObject& object) {
  if (object.parent_) {
    log_.Warning("only a root object can be kept across screens: " + object.name());
    return;
  }
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
  if (it == roots_.end()) return;  // kept already
  kept_.push_back(std::move(*it));
  roots_.erase(it);
  ++treeChanges_;
}

GameObject* Engine::FindObject(const std::function<bool(const GameObject&)>& matches) const {
  std::vector<GameObject*> stack;
  for (const auto* list : {&kept_, &roots_}) {
    for (auto it = list->rbegin(); it != list->rend(); ++it) stack.push_back(it->get());
  }
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    if (matches(*object)) return object;
    for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  return FindObject(
      [tag](const GameObject& o) { return o.tag() == tag && !o.IsDestroyRequested(); });
}

std::vector<std::unique_ptr<GameObject>>* Engine::SiblingsOf(GameObject& object) {
  if (object.parent_) return &object.parent_->children_;
  for (auto* list : {&roots_, &kept_}) {
    if (std::any_of(list->begin(), list->end(), [&](const auto& o) { return o.get() == &object; }))
      return list;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::CollectSubtreeComponents(GameObject& root, std::vector<Component*>& out) const {
  if (!root.activeSelf_ || root.dying_) return;
  for (const auto& c : root.components_) out.push_back(c.get());
  for (const auto& child : root.children_) CollectSubtreeComponents(*child, out);
}

// What the frame's start and update loops act on: the components that have yet to start or
// that update.
void Engine::CollectFrameSubtree(GameObject& root) {
  if (!root.activeSelf_ || root.dying_) return;
  for (const auto& c : root.components_) {
    if (!c->started_ || !(c->kinds_ & component_kind::kWithoutUpdate))
      frameComponents_.push_back(c.get());
  }
  for (const auto& child : root.children_) CollectFrameSubtree(*child);
}

// Creation and enabling, in execution order, then tree order. A step may switch later objects
// off, so each one is checked again just before it runs.
void Engine::Wake(const std::vector<Component*>& components) {
  std::vector<Component*> ordered = components;
  std::stable_sort(ordered.begin(), ordered.end(), [](const Component* a, const Component* b) {
    return a->executionOrder_ < b->executionOrder_;
  });
  for (Component* c : ordered) {
    GameObject& object = *c->object_;
    if (object.dying_ || !object.activeInHierarchy()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->enabledCalled_ && !object.dying_ && object.activeInHierarchy()) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
    if (!c->started_) startsPending_ = true;
  }
}

void Engine::WakeSubtree(GameObject& root) {
  std::vector<Component*> components;
  CollectSubtreeComponents(root, components);
  Wake(components);
}

void Engine::OnAttached(Component& component) {
  ++treeChanges_;
  if (!IsLive()) return;
  if (component.object_->activeInHierarchy()) Wake({&component});
}

void Engine::OnActiveChanged(GameObject& object, bool nowActiveInHierarchy) {
  ++treeChanges_;
  if (!IsLive() || object.dying_) return;
  if (nowActiveInHierarchy) return WakeSubtree(object);
  std::vector<Component*> components;
  // The object itself is now off, so collect as if it were on.
  object.activeSelf_ = true;
  CollectSubtreeComponents(object, components);
  object.activeSelf_ = false;
  for (Component* c : components) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
}

void Engine::OnEnabledChanged(Component& component) {
  if (!IsLive() || !component.object_->activeInHierarchy()) return;
  if (component.enabled_) return Wake({&component});
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    component.OnDisable();
  }
}

namespace {
void CollectAll(GameObject& root, std::vector<Component*>& out) {
  for (const auto& c : root.components()) out.push_back(c.get());
  for (const auto& child : root.children()) CollectAll(*child, out);
}
}  // namespace

void Engine::CollectFrameComponents() {
  if (collectedAtChange_ == treeChanges_) return;
  frameComponents_.clear();
  collectedAtChange_ = treeChanges_;
  for (const auto* list : {&kept_, &roots_}) {
    for (const auto& root : *list) CollectFrameSubtree(*root);
  }
}

// IsActiveAndEnabled of a component of frameComponents_.
bool Engine::IsCollectedActive(const Component& c) const {
  return c.enabled_ && (treeChanges_ == collectedAtChange_ || c.object_->activeInHierarchy());
}

// Nothing that is going at the end of the frame starts or updates any more.
void Engine::StartCollected() {
  for (Component* c : frameComponents_) {
    if (!c->started_ && c->awoken_ && IsCollectedActive(*c) && !c->object_->IsDestroyRequested()) {
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::StartNewComponents() {
  if (!startsPending_) return;
  startsPending_ = false;
  CollectFrameComponents();
  StartCollected();
}

// Those created since the frame's first starts (by pointer events) start here.
void Engine::UpdateComponents() {
  CollectFrameComponents();
  StartCollected();
  for (Component* c : frameComponents_) {
    if (c->kinds_ & component_kind::kWithoutUpdate) continue;
    if (c->started_ && IsCollectedActive(*c) && !c->object_->IsDestroyRequested()) c->Update();
  }
}

void Engine::RunFrame(float deltaTime) {
  time_.deltaTime = deltaTime;
  time_.time += deltaTime;
  ++time_.frameCount;
  // First, so that a sound started in the last frame has played for this frame's duration by
  // the time any update asks whether it still plays.
  audio_->AdvanceFrame(deltaTime);
  routines_.BeginFrame();
  input_.BeginFrame(deltaTime);
  // Before the pointer events, so that no control is clicked before its Start.
  StartNewComponents();
  // Before any Update, so that the frame's updates see what its clicks did.
  eventSystem_.Process(*this);
  UpdateComponents();
  tweens_.Update(deltaTime);
  routines_.ResumeAll();
  EndOfFrame();
}

// Destruction and screen changes come last in the frame, so that nothing that ran earlier in
// the frame finds an object gone under it.
void Engine::EndOfFrame() {
  FlushDestroyed();
  if (screenPending_) {
    screenPending_ = false;
    ReplaceScreen(pendingScreen_);
  }
}

void Engine::FlushDestroyed() {
  while (!pendingDestroy_.empty()) {
    std::vector<Handle<GameObject>> requests;
    requests.swap(pendingDestroy_);
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (const auto& request : requests) {
      GameObject* object = request.Get();
      if (!object) continue;
      bool ancestorGoes = false;
      for (GameObject* p = object->parent_; p; p = p->parent_) ancestorGoes |= p->destroyRequested_;
      if (ancestorGoes) continue;  // goes with its ancestor
      auto* siblings = SiblingsOf(*object);
      if (!siblings) continue;
      auto it = std::find_if(siblings->begin(), siblings->end(),
                             [&](const auto& o) { return o.get() == object; });
      doomed.push_back(std::move(*it));
      siblings->erase(it);
    }
    DestroyNow(std::move(doomed));
  }
}

void Engine::DestroyNow(std::vector<std::unique_ptr<GameObject>> doomed) {
  ++treeChanges_;
  std::vector<Component*> components;
  for (const auto& root : doomed) {
    std::vector<GameObject*> stack{root.get()};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->dying_ = true;
      for (const auto& child : o->children_) stack.push_back(child.get());
    }
    CollectAll(*root, components);
  }
  for (Component* c : components) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  for (Component* c : components) {
    if (c->awoken_) c->OnDestroy();
  }
  doomed.clear();
}

// What the teardown's own steps create (an OnDestroy that leaves something behind) belongs to
// the going screen too and goes the same way, with its own OnDisable and OnDestroy. After a few
// rounds new objects are no longer woken, so that a step that always creates cannot hold the
// teardown forever.
void Engine::TearDown(bool keptToo) {
  constexpr int kWakingRounds = 8;
  bool holding = false;
  for (int round = 0;; ++round) {
    std::vector<std::unique_ptr<GameObject>> doomed = std::move(roots_);
    roots_.clear();
    ++treeChanges_;
    if (keptToo) {
      for (auto& object : kept_) doomed.push_back(std::move(object));
      kept_.clear();
    }
    if (doomed.empty()) break;
    if (round == kWakingRounds) {
      log_.Error("objects keep being made while the screen is torn down; the last are not woken");
      ++buildDepth_;
      holding = true;
    }
    DestroyNow(std::move(doomed));
  }
  if (holding) --buildDepth_;
}

void Engine::RunQuitHandlers() {
  if (quitHandlersRan_) return;
  quitHandlersRan_ = true;
  std::vector<Component*> components;
  for (const auto* list : {&kept_, &roots_}) {
    for (const auto& root : *list) CollectAll(*root, components);
  }
  for (Component* c : components) {
    if (c->awoken_) c->OnApplicationQuit();
  }
}

}  // namespace tempo
