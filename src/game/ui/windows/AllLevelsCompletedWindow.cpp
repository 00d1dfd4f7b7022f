/*
 * Scales the particles and publishes the event in Start, once per instance, while Init replays the
 * celebration each time it is called.
 */
#include "game/ui/windows/AllLevelsCompletedWindow.h"

#include "game/analytics/AnalyticsEvent.h"
#include "game/gameplay/ui/ParticleEffect.h"

namespace UI::Windows {

void AllLevelsCompletedWindow::Start() {
    Window::Start();
    ScaleToInterface(_particles);
    if (_allLevelsCompletedEvent) _allLevelsCompletedEvent->Publish();
}

void AllLevelsCompletedWindow::Init() {
    if (_particles) _particles->Play(nullptr, Engine::Vector3(0));
}

}  // namespace UI::Windows
