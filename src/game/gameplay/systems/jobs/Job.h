#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/gameplay/systems/jobs/JobType.h"

#include <memory>
#include <vector>

namespace Gameplay::Systems::Jobs {

// One piece of work offered in the sub-level. Jobs are shared by reference: the board, the
// job lists and the worker holding it all point at the same object and remove it by identity.
class Job {
public:
    Job() = default;
    Job(JobType type, Engine::Vector2 position, float height, Engine::Ref<Engine::Component> target = {})
        : Type(type), Position(position), Height(height), Target(std::move(target)) {}
    // A job at a world point: its x and z become the ground position, its y the height.
    Job(JobType type, const Engine::Vector3& worldPoint, Engine::Ref<Engine::Component> target = {})
        : Job(type, GroundOf(worldPoint), worldPoint.y, std::move(target)) {}
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    JobType Type = JobType::Invalid;
    Engine::Vector2 Position{0, 0};  // world x and z
    float Height = 0;                // world y
    bool IsStarted = false;
    float Progress = 0;
    // The tree, trunk, log or waiting worker the job is about; empty once it is destroyed.
    Engine::Ref<Engine::Component> Target;

    bool IsValid() const { return Type != JobType::Invalid; }

    // `job` made anew as (type, worldPoint, target), reusing the object when nobody else holds
    // it any more (a pooled tree part's job from its last life): no allocation then.
    static void Renew(std::shared_ptr<Job>& job, JobType type, const Engine::Vector3& worldPoint,
                      Engine::Ref<Engine::Component> target) {
        if (!job || job.use_count() != 1) {
            job = std::make_shared<Job>(type, worldPoint, std::move(target));
            return;
        }
        job->Type = type;
        job->Position = GroundOf(worldPoint);
        job->Height = worldPoint.y;
        job->IsStarted = false;
        job->Progress = 0;
        job->Target = std::move(target);
    }
    // The point a worker walks to.
    Engine::Vector3 WorldPosition() const { return {Position.x, Height, Position.y}; }
    static Engine::Vector2 GroundOf(const Engine::Vector3& world) { return {world.x, world.z}; }
};

using JobPtr = std::shared_ptr<Job>;
using JobList = std::vector<JobPtr>;

}  // namespace Gameplay::Systems::Jobs
