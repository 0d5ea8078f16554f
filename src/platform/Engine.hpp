#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioDevice.hpp"
#include "platform/Display.hpp"
#include "platform/Files.hpp"
#include "platform/FrameTime.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Listeners.hpp"
#include "platform/Log.hpp"
#include "platform/Routines.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/EventSystem.hpp"

namespace tempo {

class ReferenceMap;

// One running game: its object trees, clock, input, log, tweens and routines. The host (the
// window or the headless runner) feeds input and calls RunFrame once per frame; everything else
// happens inside. An instance, not a global: every test builds its own.
//
// A frame: the audio device's clock, input, Start of new components, pointer events to the user
// interface, Start of the components those events created, Update, tweens and sequences,
// routines, then end of frame (deferred destruction, screen replacement). Drawing is the host's,
// after the frame.
class Engine {
 public:
  using ScreenBuilder = std::function<void(Engine&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Display& display() { return display_; }
  const Display& display() const { return display_; }
  Tweens& tweens() { return tweens_; }
  Routines& routines() { return routines_; }
  EventSystem& eventSystem() { return eventSystem_; }
  const EventSystem& eventSystem() const { return eventSystem_; }
  const FrameTime& time() const { return time_; }
  // The sound output; silent until the host sets one. Set it before the first screen: sources
  // keep the channels of the device they first played on.
  AudioDevice& audio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioDevice> device);
  // Where the game keeps its files between runs; set by the host at start-up.
  const DataDirectory& dataDirectory() const { return dataDirectory_; }
  void SetDataDirectory(DataDirectory directory) { dataDirectory_ = std::move(directory); }

  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // --- screens
  void RegisterScreen(std::string name, ScreenBuilder build);
  bool HasScreen(std::string_view name) const;
  // Replaces the current screen at the end of this frame; an unknown name is an error, logged.
  void LoadScreen(std::string_view name);
  // Builds the first screen at once, before any frame. Returns false for an unknown name.
  bool StartWithScreen(std::string_view name);
  const std::string& screenName() const { return screenName_; }
  // Runs `build` with the lifecycle held: the objects it creates are not woken. Used to check a
  // screen definition by building it into an engine that never runs a frame.
  void BuildWithoutWaking(const std::function<void(Engine&)>& build);
  // Raised with the screen's name each time a screen is built, before its objects wake.
  Listeners<std::string_view>& screenLoads() { return screenLoads_; }

  // --- objects
  // A new object under parent, or a root of the current screen.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A copy of the template with its components and children, placed last under parent. The
  // references that the copied components list in their BindFields (and the targets of the
  // calls bound to their events) that lead into the template's tree lead into the copy's;
  // those that lead elsewhere stay. Handlers added by code are not copied.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Destroys the object with its children at the end of the frame. Until then they stay in the
  // tree, read IsDestroyRequested, and neither start nor update.
  void Destroy(GameObject& object);
  // Puts the object after its siblings: it is drawn over them and takes the pointer first.
  void SetAsLastSibling(GameObject& object);
  // Moves a root object into the set kept across screen changes.
  void KeepAcrossScreens(GameObject& object);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& kept() const { return kept_; }
  // The first object, kept ones first, then the screen's in tree order, that `matches`.
  GameObject* FindObject(const std::function<bool(const GameObject&)>& matches) const;
  GameObject* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent() const;

  // --- running
  void RunFrame(float deltaTime);
  // Asks the host to stop after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Runs every OnApplicationQuit once; the host calls it when the application ends.
  void RunQuitHandlers();

  // --- called by GameObject and Component
  void OnAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool nowActiveInHierarchy);
  void OnEnabledChanged(Component& component);

 private:
  bool IsLive() const { return buildDepth_ == 0; }
  void Wake(const std::vector<Component*>& components);
  void WakeSubtree(GameObject& root);
  void CollectSubtreeComponents(GameObject& root, std::vector<Component*>& out) const;
  void CollectFrameComponents();
  void StartCollected();
  void StartNewComponents();
  void UpdateComponents();
  void EndOfFrame();
  void FlushDestroyed();
  void DestroyNow(std::vector<std::unique_ptr<GameObject>> doomed);
  // Destroys the screen's objects (and the kept ones too), with what their teardown creates.
  void TearDown(bool keptToo);
  void ReplaceScreen(const std::string& name);
  void BuildScreen(const std::string& name);
  std::vector<std::unique_ptr<GameObject>>* SiblingsOf(GameObject& object);
  std::unique_ptr<GameObject> CloneTree(const GameObject& original, ReferenceMap& copies);

  Log log_;
  std::unique_ptr<AudioDevice> audio_;  // before the objects, whose sources close channels on it
  DataDirectory dataDirectory_;
  Display display_;
  Input input_{display_};
  Tweens tweens_;
  Routines routines_;
  EventSystem eventSystem_;
  FrameTime time_;
  int targetFrameRate_ = kFrameRate;
  bool quitRequested_ = false;
  bool quitHandlersRan_ = false;

  std::map<std::string, ScreenBuilder, std::less<>> screens_;
  Listeners<std::string_view> screenLoads_;
  std::string screenName_;
  std::string pendingScreen_;
  bool screenPending_ = false;
  int buildDepth_ = 0;
  bool startsPending_ = false;  // a component was woken or enabled that has not started yet

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> kept_;
  std::vector<Handle<GameObject>> pendingDestroy_;
  void CollectFrameSubtree(GameObject& root);
  bool IsCollectedActive(const Component& c) const;
  std::vector<Component*> frameComponents_;  // reused every frame so that a frame allocates nothing
  // Counts the changes to the tree: objects made, copied, moved, destroyed, switched on or off,
  // components attached. While it holds the value it had when frameComponents_ was collected,
  // the list is what a new collection would give (so it is kept), and every collected
  // component's object is still active (so the frame's loops need not walk up its parents).
  std::uint64_t treeChanges_ = 1;
  std::uint64_t collectedAtChange_ = 0;
};

template <class T>
T* Engine::FindComponent() const {
  const GameObject* found =
      FindObject([](const GameObject& o) { return o.GetComponent<T>() != nullptr; });
  return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace tempo
