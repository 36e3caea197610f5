/*
 * Shows one column per task type along the bottom of the screen, each with its name and the
 * minions on that task, and reassigns minions by drag or click. The task manager's change event
 * redraws the columns from its task records and slides the names of unavailable tasks away. A
 * press records its start column and time and subscribes to the stage's move and release events.
 * Moves update the highlighted column and the description, and the release calls assignTask, which
 * picks a minion from the source column through getMinion and gives it the target's task.
 * ITEM_SIZE and MARGIN_R are static and shared with getSwipeX; handleResize rewrites them.
 */
#include "gui/TaskPicker.h"

#include <algorithm>
#include <cmath>

#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "renderers/ItemRenderer.h"
#include "world/actors/Minion.h"
#include "world/tasks/TaskManager.h"

namespace bh {

namespace {

constexpr int kInitialItemSize = 140;  // before the first layout
constexpr double kBandTop = 38;
constexpr double kBandHeight = 112;
constexpr double kTabHeight = 38;
constexpr double kHighlightTop = 37;
constexpr double kHighlightBottom = 112;
constexpr double kHighlightSlant = 75;
constexpr int kMinionsFirstRowY = 75;
constexpr int kMinPerRow = 3;

// Registers resetLayout under this name, along with a check that both layout statics still hold
// their initial values.
const ServiceRegistration kRegistration({
    .name = "TaskPicker",
    .reset = &TaskPicker::resetLayout,
    .atStart =
        [] { return TaskPicker::MARGIN_R == TaskPicker::MARGIN_R_NORMAL && TaskPicker::ITEM_SIZE == kInitialItemSize; },
});

// Callers check for negative indices before converting.
std::size_t at(int index) { return static_cast<std::size_t>(index); }

}  // namespace

int TaskPicker::MARGIN_R = TaskPicker::MARGIN_R_NORMAL;
int TaskPicker::ITEM_SIZE = kInitialItemSize;

// Restores the values from before the first layout, the same ones atStart checks for.
void TaskPicker::resetLayout() {
    MARGIN_R = MARGIN_R_NORMAL;
    ITEM_SIZE = kInitialItemSize;
}

TaskPicker::TaskPicker(GUIContext& context, TaskManager& tasks) : GUIBase(context), _tasks(tasks) {
    const pf::ListenerKey key(this);
    _tasks.addEventListener(
        TaskManager::CHANGE, [this](pf::Event& e) { handleChange(&e); }, 0, key);
    // One column per task type in kTaskTypes order; render and handleChange draw column i from
    // record i of the task manager.
    for (const TaskType type : kTaskTypes) {
        auto column = std::make_unique<Renderable>();
        column->setName(Settings::getTaskName(type));
        column->setY(0);
        auto name = FontSettings::getDefaultTextField(context_.fonts, 20, Settings::getTaskColor(type), 150);
        name->setName("name");
        name->setY(Y_VISIBLE);
        name->set_text(Settings::getTaskName(type) + " ");
        column->addChild(*name);
        column->setButtonMode(true);
        // The name takes no presses of its own; the picker's MouseDown handler finds the column
        // from the pointer's x.
        column->setMouseChildren(false);
        addChild(*column);
        names_.push_back(std::move(name));
        _options.push_back(std::move(column));
    }
    _description = FontSettings::getDefaultTextField(context_.fonts, 20, 0x000000, 850);
    _description->setName("description");
    _description->setX(22);
    _description->setY(-20);
    _description->setMouseEnabled(false);
    addChild(*_description);
    addEventListener(
        pf::EventType::MouseDown, [this](pf::Event& e) { handleMouseDown(&e); }, 0, key);
}

TaskPicker::~TaskPicker() {
    removeStageListeners();
    _tasks.removeEventListener(TaskManager::CHANGE, pf::ListenerKey(this));
    for (const auto& name : names_) context_.tweens.stop(name.get());
}

GUIBase::Values TaskPicker::getShowValues() const {
    return {{"y", Settings::STAGE_H - (Settings::SCREEN_SMALL ? 97 : 112)}};
}

GUIBase::Values TaskPicker::getHideValues() const { return {{"y", Settings::STAGE_H}}; }

void TaskPicker::handleResize() {
    const int w = Settings::STAGE_W;
    const int n = kTaskTypeCount;
    // Small screens spread the columns over the whole width plus 5 and switch to the small right
    // margin; other screens keep MARGIN_R and leave 35 more beside it.
    if (Settings::SCREEN_SMALL) {
        ITEM_SIZE = (w + 5) / n;
        MARGIN_R = MARGIN_R_SMALL;
    } else {
        ITEM_SIZE = (w - MARGIN_R - 35) / n;
    }
    renderer.clearGraphics();
    renderer.drawFilledRect(0x000000, 0.6, 0, kBandTop, w, kBandHeight);
    // Tab above the band's right end: its top edge is MARGIN_R - kTabHeight wide and its bottom
    // edge MARGIN_R wide, so its left side slants.
    const double tab[] = {static_cast<double>(w - MARGIN_R) + kTabHeight,
                          0,
                          static_cast<double>(w),
                          0,
                          static_cast<double>(w - MARGIN_R),
                          kTabHeight,
                          static_cast<double>(w),
                          kTabHeight};
    renderer.drawPolygon(0x000000, 0.6, tab);
    // Column i starts at MARGIN_L + i * ITEM_SIZE, the same spans that getTaskIndex tests and
    // getSwipeX returns.
    for (std::size_t i = 0; i < _options.size(); ++i) _options[i]->setX(ITEM_SIZE * static_cast<double>(i) + MARGIN_L);
    setClickBox(0, 0, w, Settings::GUI_BOTTOM_HEIGHT);
    render();
    GUIBase::handleResize();
}

const std::vector<TaskRecord>* TaskPicker::records() const {
    const auto& tasks = _tasks.tasks();
    // A pointer into the manager's current records, or null when it holds none; every reader
    // checks for null.
    return tasks ? &*tasks : nullptr;
}

void TaskPicker::render() {
    // Minions per row follow the column width, with at least 3; the initial 140 gives (140 - 45) /
    // 10 = 9.
    const int perRow = std::max((ITEM_SIZE - 45) / 10, kMinPerRow);
    const std::vector<TaskRecord>* tasks = records();
    for (std::size_t i = 0; i < _options.size(); ++i) {
        Renderable& column = *_options[i];
        column.renderer.clearGraphics();
        if (tasks == nullptr || i >= tasks->size()) continue;
        const TaskRecord& record = (*tasks)[i];
        const int index = static_cast<int>(i);
        // The press's start column and the column under the pointer are highlighted, brighter when
        // their task is available.
        if (index == _dragStart || index == _dragLast) {
            const double w = ITEM_SIZE;
            const double shape[] = {0,
                                    kHighlightTop,
                                    w,
                                    kHighlightTop,
                                    -kHighlightSlant,
                                    kHighlightBottom,
                                    w - kHighlightSlant,
                                    kHighlightBottom};
            column.renderer.drawPolygon(Settings::getTaskColor(record.task), record.available ? 0.3 : 0.1, shape);
        }
        int k = 0;
        // Inactive minions are placed first, then the active ones, with k counting on through both
        // lists.
        for (const auto* list : {&record.inactive, &record.active}) {
            for (const Minion* minion : *list) {
                const int row = k / perRow;
                const int place = k % perRow;
                // Each further row sits MINION_SPACING_Y lower and the same amount further left,
                // following the highlight's slant; with 9 per row, the 11th minion (k = 10) lands
                // in row 1, place 1.
                ItemRenderer::renderMinion(column, *minion, MINION_SPACING_X * place - MINION_SPACING_Y * row - 5,
                                           kMinionsFirstRowY + MINION_SPACING_Y * row, false);
                ++k;
            }
        }
    }
}

void TaskPicker::handleChange(pf::Event*) {
    render();
    const std::vector<TaskRecord>* tasks = records();
    if (tasks == nullptr) return;
    for (std::size_t i = 0; i < names_.size() && i < tasks->size(); ++i) {
        RTextField& name = *names_[i];
        const double wanted = (*tasks)[i].available ? Y_VISIBLE : Y_HIDDEN;
        // A name already at its target y is not tweened again.
        if (name.y() == wanted) continue;
        // x follows the y move: 0 when visible and Y_VISIBLE - Y_HIDDEN when hidden, so the name
        // slides along a slant.
        pf::DisplayTweens::to(context_.tweens, name, NAME_SLIDE_SECONDS, {{"y", wanted}, {"x", Y_VISIBLE - wanted}})
            .ease(pf::Ease::QuadOut);
    }
}

int TaskPicker::getTaskIndex(double x) {
    // Left of the first column counts as column 0; a point exactly on a boundary or right of the
    // last column gives -1.
    if (x < MARGIN_L) return 0;
    for (int i = 0; i < kTaskTypeCount; ++i) {
        if (MARGIN_L + i * ITEM_SIZE < x && x < MARGIN_L + (i + 1) * ITEM_SIZE) return i;
    }
    return -1;
}

Minion* TaskPicker::getMinion(int index) const {
    const std::vector<TaskRecord>* tasks = records();
    if (tasks == nullptr || index < 0 || at(index) >= tasks->size()) return nullptr;
    const TaskRecord& record = (*tasks)[at(index)];
    // The records are a count of up to two seconds ago: a minion that died since is not handed out.
    auto alive = [](const Minion* m) { return m != nullptr && m->isAlive(); };
    // An alive inactive minion comes first; failing that, the first alive active one that is free
    // (unarmed for weapons, otherwise carrying nothing), then the last alive active one, then
    // null.
    const auto firstInactive = std::find_if(record.inactive.begin(), record.inactive.end(), alive);
    if (firstInactive != record.inactive.end()) return *firstInactive;
    const bool weapons = record.task == TaskType::weapons;
    Minion* last = nullptr;
    for (Minion* minion : record.active) {
        if (!alive(minion)) continue;
        const bool free = weapons ? !minion->armed : minion->carrying == Resource::empty;
        if (free) return minion;
        last = minion;
    }
    return last;
}

void TaskPicker::assignTask(int source, int target) {
    // Dropping outside any column, or back on the source, cancels.
    if (target == -1 || source == -1 || target == source) {
        context_.sound(Sfx::minion_task_cancel);
        return;
    }
    // Set before the target checks below, so a later click reuses this source even when this
    // assignment fails.
    _lastSource = source;
    const std::vector<TaskRecord>* tasks = records();
    if (tasks == nullptr || at(target) >= tasks->size()) {
        context_.sound(Sfx::minion_task_cancel);
        return;
    }
    const TaskRecord& targetRecord = (*tasks)[at(target)];
    const TaskType targetType = targetRecord.task;
    // No minion can be assigned to the idle column.
    if (targetType == TaskType::idle) {
        context_.sound(Sfx::minion_task_cancel);
        return;
    }
    Minion* minion = getMinion(source);
    if (!targetRecord.available || minion == nullptr) {
        context_.sound(Sfx::minion_task_cancel);
        return;
    }
    minion->setTask(_tasks.getTaskInstance(targetType, *minion));
    _tasks.update();
    context_.sound(Sfx::minion_task_assign);
}

int TaskPicker::pointerColumn() const {
    if (listeningStage_ == nullptr) return -1;
    // A pointer above the stage's top edge counts as no column.
    if (listeningStage_->mouseY() / Settings::SCREEN_SCALING < 0) return -1;
    return getTaskIndex(listeningStage_->mouseX() / Settings::SCREEN_SCALING);
}

void TaskPicker::handleMouseDown(pf::Event*) {
    pf::Stage* stage = this->stage();
    if (stage == nullptr) return;
    // The same handlers again change nothing (a release lost outside the window leaves them).
    const pf::ListenerKey key(this);
    stage->addEventListener(
        pf::EventType::MouseUp, [this](pf::Event& e) { handleMouseUp(&e); }, 0, key);
    stage->addEventListener(
        pf::EventType::MouseMove, [this](pf::Event& e) { handleMouseMove(&e); }, 0, key);
    listeningStage_ = stage;
    // Press time, used on release to tell a click from a drag.
    _mouseDown = context_.tweens.clock().ms();
    _dragStart = getTaskIndex(stage->mouseX() / Settings::SCREEN_SCALING);
    // A column with no minion to hand out cancels the drag at once; the stage listeners stay until
    // release, so the highlight still follows the pointer.
    if (getMinion(_dragStart) == nullptr) {
        context_.sound(Sfx::minion_task_cancel);
        _dragStart = -1;
    }
    _dragLast = _dragStart;
    updateDescription();
    render();
}

void TaskPicker::handleMouseMove(pf::Event*) {
    const int column = pointerColumn();
    // Sound and redraw happen only when the pointer changes column, including a move to -1.
    if (column == _dragLast) return;
    context_.sound(Sfx::minion_task_toggle);
    _dragLast = column;
    updateDescription();
    render();
}

void TaskPicker::handleMouseUp(pf::Event*) {
    // Read before removeStageListeners, which clears the stage that pointerColumn reads.
    const int column = pointerColumn();
    removeStageListeners();
    if (_dragStart != -1 && column != -1) {
        // A release in the press's own column within CLICK_MS is a click, and it moves a minion
        // from the last source column into this one: after dragging from column 2 to 4, a click on
        // 4 moves another minion from 2.
        const bool click = context_.tweens.clock().ms() - _mouseDown < CLICK_MS && column == _dragStart;
        assignTask(click ? _lastSource : _dragStart, column);
    }
    _dragStart = -1;
    _dragLast = -1;
    updateDescription();
    render();
}

void TaskPicker::removeStageListeners() {
    if (listeningStage_ == nullptr) return;
    listeningStage_->removeEventListener(pf::EventType::MouseUp, pf::ListenerKey(this));
    listeningStage_->removeEventListener(pf::EventType::MouseMove, pf::ListenerKey(this));
    listeningStage_ = nullptr;
}

void TaskPicker::updateDescription() {
    // Emptied first, so that having no column under the pointer leaves no text.
    _description->set_text("");
    const std::vector<TaskRecord>* tasks = records();
    if (_dragLast == -1 || tasks == nullptr || at(_dragLast) >= tasks->size()) return;
    const TaskRecord& record = (*tasks)[at(_dragLast)];
    if (record.available) {
        _description->set_defaultTextFormat(
            FontSettings::getDefaultTextFormat(20, Settings::getTaskColor(record.task)));
        _description->set_text(Settings::getTaskDescription(record.task));
    } else {
        _description->set_defaultTextFormat(FontSettings::getDefaultTextFormat(20, UNAVAILABLE_COLOR));
        _description->set_text("(task currently unavailable)");
    }
}

double TaskPicker::getSwipeX(TaskType type) {
    const auto found = std::find(kTaskTypes.begin(), kTaskTypes.end(), type);
    // The left edge of the type's column; a type missing from kTaskTypes gives the position just
    // past the last column.
    return static_cast<double>(ITEM_SIZE) * static_cast<double>(found - kTaskTypes.begin()) + MARGIN_L;
}

double TaskPicker::getSwipeY() { return Settings::STAGE_H - (Settings::SCREEN_SMALL ? 42.0 : 57.0); }

}  // namespace bh
