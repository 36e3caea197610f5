/*
 * Shows three resource totals along the bottom-right of the stage. The constructor subscribes to
 * the resource manager's change event, and the destructor unsubscribes by the same key.
 * handleResize rebuilds the fields and icons for the current screen size, and handleChange
 * rewrites the numbers and realigns them. Changes that arrive before the first layout are ignored.
 */
#include "gui/ResourceView.h"

#include <string>

#include "core/Settings.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "platform/Event.h"
#include "world/grid/ResourceManager.h"

namespace bh {

ResourceView::ResourceView(GUIContext& context, ResourceManager& resources) : GUIBase(context), _resources(resources) {
    _resources.addEventListener(
        ResourceManager::CHANGE, [this](pf::Event& e) { handleChange(&e); }, 0, pf::ListenerKey(this));
}

ResourceView::~ResourceView() { _resources.removeEventListener(ResourceManager::CHANGE, pf::ListenerKey(this)); }

// The panel slides vertically: shown, its origin sits SHOWN_OFFSET above the stage's bottom;
// hidden, it sits on the bottom itself.
GUIBase::Values ResourceView::getShowValues() const { return {{"y", Settings::STAGE_H - SHOWN_OFFSET}}; }

GUIBase::Values ResourceView::getHideValues() const { return {{"y", Settings::STAGE_H}}; }

void ResourceView::handleResize() {
    GUIBase::handleResize();
    setX(Settings::STAGE_W);
    // Earlier fields and icons go first, so a repeated resize never stacks a second set.
    while (!_fields.empty()) {
        removeChild(*_fields.back());
        _fields.pop_back();
    }
    renderer.clearGraphics();
    const char* names[] = {"energy", "material", "food"};
    for (std::size_t i = 0; i < COLORS.size(); ++i) {
        const double k = static_cast<double>(i);
        std::unique_ptr<RTextField> field;
        if (Settings::SCREEN_SMALL) {
            field = FontSettings::getDefaultTextField(context_.fonts, 17, COLORS[i], FIELD_W);
            // Small screens lay the three out side by side from -180, left of the right edge the
            // panel sits on; larger screens stack them ROW_SPACING apart.
            field->setX(COL_SPACING * k - 180);
            field->setY(3);
            renderer.drawFrame(TEXTURE[i], field->x() + 55, field->y() + 11, 0);
        } else {
            field = FontSettings::getDefaultTextField(context_.fonts, 20, COLORS[i], FIELD_W);
            field->setX(FIELD_X);
            field->setY(ROW_SPACING * k);
            renderer.drawFrame(TEXTURE[i], field->x() + 66, field->y() + 12, 0);
        }
        field->setName(names[i]);
        FontSettings::setAlign(*field, pf::TextAlign::Right);
        field->set_text("");
        addChild(*field);
        _fields.push_back(std::move(field));
    }
    // The fields are created empty, so the totals are filled in at once.
    handleChange(nullptr);
}

void ResourceView::handleChange(pf::Event*) {
    if (_fields.size() != COLORS.size()) return;  // not laid out yet
    const int totals[] = {_resources.energy, _resources.material, _resources.food};
    for (std::size_t i = 0; i < _fields.size(); ++i) {
        RTextField& field = *_fields[i];
        field.set_text(std::to_string(totals[i]) + " ");
        // Right-aligned: every number ends where its box ends, however wide it is.
        if (Settings::SCREEN_SMALL) {
            // Example: a 30-wide number in the first column ends at -145 and starts at -175.
            field.setX(COL_SPACING * static_cast<double>(i) - 145 - field.get_textWidth());
        } else {
            field.setX(FIELD_X + FIELD_W - field.get_textWidth());
        }
    }
}

}  // namespace bh
