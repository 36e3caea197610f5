/*
 * Shows the queue's next three shapes in three holders, each with a child that render draws into;
 * holder 2 shows the next shape. On QUEUE_NEXT, setPositions moves every holder one slot forward,
 * and the front holder goes to the back while fading out. When the front holder's move ends,
 * handleTweenComplete snaps all holders back to their home slots and redraws them from the queue,
 * so the redraw takes over from the motion. Each holder's y is doubled because the whole preview
 * is squashed to half height.
 */
#include "gui/BlockQueuePreview.h"

#include <string>
#include <utility>

#include "core/BuildEvent.h"
#include "core/Settings.h"
#include "gui/GUIContext.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"
#include "renderers/GridRenderer.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Room.h"

namespace bh {

BlockQueuePreview::BlockQueuePreview(GUIContext& context, BuildManager& build) : GUIBase(context), _build(build) {
    if (Settings::SCREEN_SMALL) {
        // On small screens the front slot sits differently and the whole preview moves left.
        positions = {pf::Point{94, 30}, pf::Point{49, 50}, pf::Point{105, 66}};
        setX(-10);
    } else {
        positions = {pf::Point{94, 30}, pf::Point{49, 50}, pf::Point{80, 86}};
    }
    for (std::size_t k = 0; k < _blocksParent.size(); ++k) {
        _blocksParent[k] = std::make_unique<Renderable>();
        _blocksParent[k]->setName("holder" + std::to_string(k));
        _blocksChild[k] = std::make_unique<Renderable>();
        _blocksChild[k]->setName("piece");
        addChild(*_blocksParent[k]);
        _blocksParent[k]->addChild(*_blocksChild[k]);
    }
    setPositions(true, nullptr);
    setScaleY(0.5);
    // Both listeners share one key, so the destructor removes exactly these two.
    const pf::ListenerKey key(this);
    _build.addEventListener(
        BuildEvent::QUEUE_NEXT, [this](pf::Event& e) { handleQueueChange(&e); }, 0, key);
    _build.addEventListener(
        BuildEvent::QUEUE_RESET, [this](pf::Event& e) { handleQueueReset(&e); }, 0, key);
}

BlockQueuePreview::~BlockQueuePreview() {
    const pf::ListenerKey key(this);
    _build.removeEventListener(BuildEvent::QUEUE_NEXT, key);
    _build.removeEventListener(BuildEvent::QUEUE_RESET, key);
    // Any tweens still running on the holders are stopped with the preview.
    for (const auto& holder : _blocksParent) context_.tweens.stop(holder.get());
}

void BlockQueuePreview::setPositions(bool instant, std::function<void()> onComplete) {
    for (std::size_t k = 0; k < _blocksParent.size(); ++k) {
        Renderable& holder = *_blocksParent[k];
        // Gives the slot for holder k. With _offset 0 each holder sits in its own slot. With
        // _offset 1, holder 0 goes to slot 1, holder 1 to slot 2, and the front holder 2 wraps to
        // slot 0.
        const std::size_t p = (static_cast<std::size_t>(_offset) + k + 3) % 3;
        const pf::Point pos = positions[p];
        if (instant) {
            holder.setX(pos.x);
            holder.setY(2 * pos.y);
            holder.setScaleX(scales[p]);
            holder.setScaleY(scales[p]);
            holder.setRotation(rotations[p]);
            continue;
        }
        // Holder 2 starts last, at 0.4 s, and every move lasts 1 s, so its completion marks the
        // end of the advance.
        const bool front = k == 2;
        pf::Tween& tween = pf::DisplayTweens::to(context_.tweens, holder, ADVANCE_SECONDS,
                                                 {{"x", pos.x},
                                                  {"y", 2 * pos.y},
                                                  {"scaleX", scales[p]},
                                                  {"scaleY", scales[p]},
                                                  {"rotation", rotations[p]},
                                                  {"alpha", front ? 0.0 : 1.0}})
                               .delay(ADVANCE_STAGGER * static_cast<double>(k))
                               .ease(pf::Ease::QuadInOut);
        if (front && onComplete) tween.onComplete(std::move(onComplete));
    }
}

void BlockQueuePreview::render() {
    const std::vector<int>& shapes = _build.queue.shapes;
    for (std::size_t k = 0; k < _blocksChild.size(); ++k) {
        // Child k shows queue entry 2 - k, so the front holder gets the next shape in the
        // brightest grey. Children without an entry stay cleared.
        const std::size_t j = 2 - k;
        Renderable& child = *_blocksChild[k];
        child.renderer.clearGraphics();
        if (j >= shapes.size()) continue;
        // A piece made afresh each time: world objects do not outlive their game, and the preview
        // lives as long as the program.
        const Room* shape = _build.queue.getRoomShape(shapes[j]);
        // An unbuilt piece: the grid renderer draws each cell as a frame open toward its linked
        // neighbours, so the piece shows as one outline.
        GridRenderer::render(child, *shape, false, false, static_cast<int>(colors[j]), true);
        // Shifts the drawing so the shape's average centre sits on the holder's origin, at 45
        // units per cell.
        child.setX(-CELL_SIDE * (shape->offsetX + shape->avgCenterX));
        child.setY(-CELL_SIDE * (shape->offsetY + shape->avgCenterY));
    }
}

void BlockQueuePreview::handleQueueChange(pf::Event*) {
    _offset = 1;
    // The offset stays at 1 until the snap-back sets it to 0.
    setPositions(false, [this] { handleTweenComplete(); });
}

// A reset skips the motion and goes straight to the redrawn resting stack.
void BlockQueuePreview::handleQueueReset(pf::Event*) { handleTweenComplete(); }

void BlockQueuePreview::handleTweenComplete() {
    // A reset during an advance: the advance's moves must not carry the holders off their slots.
    for (const auto& holder : _blocksParent) context_.tweens.stop(holder.get());
    _offset = 0;
    render();
    setPositions(true, nullptr);
    // The front holder faded out during the advance, so it is shown again; the back holder fades
    // in as the new piece.
    _blocksParent[2]->setVisible(true);
    _blocksParent[2]->setAlpha(1);
    _blocksParent[0]->setAlpha(0);
    pf::DisplayTweens::to(context_.tweens, *_blocksParent[0], FADE_IN_SECONDS, {{"alpha", 1}}).ease(pf::Ease::QuadIn);
}

}  // namespace bh
