/*
 * Ties one job toggle to a worker's set of job flags. A click writes the changed flags to the
 * bound property, and the icon is redrawn from the property's subscription, so it also follows
 * changes made elsewhere.
 */
#include "game/ui/lumberjacks/detail/JobToggleButton.h"

#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/styles/JobIconsList.h"

namespace UI::Windows::Lumberjacks::Detail {

using Gameplay::Systems::Jobs::JobType;

JobType JobToggleButton::Toggled(JobType flags, JobType kind) {
    // With flags 3, kind 1 gives 2; with flags 2, it gives 3.
    return Gameplay::Systems::Jobs::HasFlag(flags, kind) ? JobType(int(flags) & ~int(kind)) : (flags | kind);
}

void JobToggleButton::Init(Engine::Rx::ReactiveProperty<JobType>& variable) {
    // Without this, a click after a rebind would flip the former worker's job too.
    _disposable.Clear();
    if (_jobIcon && _icons) _jobIcon->SpriteId = _icons->GetIcon(_jobType);
    variable.Subscribe([this](const JobType& flags) { ReloadIcon(flags); }).AddTo(_disposable);
    if (_button) {
        // Only the address is kept, so the property must outlive the subscription or Clear must
        // run first.
        auto* v = &variable;
        _button->OnClick()
            .Subscribe([this, v](const Engine::Rx::Unit&) { v->SetValue(Toggled(v->Value(), _jobType)); })
            .AddTo(_disposable);
    }
}

void JobToggleButton::ReloadIcon(JobType flags) {
    if (_disabledJobIcon) _disabledJobIcon->SetEnabled(!Gameplay::Systems::Jobs::HasFlag(flags, _jobType));
}

}  // namespace UI::Windows::Lumberjacks::Detail
