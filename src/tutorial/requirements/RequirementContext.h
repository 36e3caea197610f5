#pragma once
// What a requirement reads the game through. The tutorial binds its steps' requirements with the
// owning step and itself; the missions bind theirs without either. None of it is owned.

namespace bh {

class BuildManager;
class EnemyManager;
class ResourceManager;
class TaskManager;
class TutorialManager;
class TutorialStep;

struct RequirementContext {
    TutorialStep* step = nullptr;               // the step whose lists hold the requirement; none for missions
    const TutorialManager* tutorial = nullptr;  // its clock and rotation count; none for missions
    BuildManager* build = nullptr;              // the current station and the piece being placed
    TaskManager* tasks = nullptr;               // the job totals
    ResourceManager* resources = nullptr;       // the station-wide stock
    EnemyManager* enemies = nullptr;            // the wave schedule
};

}  // namespace bh
