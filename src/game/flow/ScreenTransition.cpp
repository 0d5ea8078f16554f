/*
 * Puts the game in Fading on entry and, on leaving, queues the fade and the load as one sequence.
 */
#include "game/flow/ScreenTransition.hpp"

#include "game/flow/GameOrganizer.hpp"
#include "platform/Engine.hpp"

void ScreenTransition::Enter(OverlayUI& overlay) {
  GameOrganizer::gameMode = GameMode::Fading;
  overlay.FadeOut(0, FadeMode::black);
}

void ScreenTransition::SceneChange(tempo::Component& owner, OverlayUI& overlay,
                                   std::string sceneName, float fadeSeconds, float waitSeconds) {
  tempo::Sequence sequence;
  // The callback only starts the fade, so the wait runs alongside it: with 1 and 1 the load comes
  // after about 1 s, not 2.
  sequence
      .AppendCallback([fade = tempo::Handle<OverlayUI>(&overlay), fadeSeconds] {
        // The overlay may be gone by the time this step runs.
        if (OverlayUI* o = fade.Get()) o->FadeOut(fadeSeconds, FadeMode::black);
      })
      .AppendInterval(waitSeconds)
      .AppendCallback(
          [&engine = owner.engine(), name = std::move(sceneName)] { engine.LoadScreen(name); });
  owner.engine().tweens().Play(owner, std::move(sequence));
}
