#pragma once
// The base of every interface panel and widget: four visibility states, and one way to appear and
// disappear, a tween of the panel's own display properties towards its shown or hidden values.
// Subclasses choose those values (a fade, a slide or both) and lay themselves out in handleResize.
// A panel counts as showing or hidden only once its tween has completed.

#include <string>
#include <utility>
#include <vector>

#include "renderers/Renderable.h"

namespace bh {

struct GUIContext;

class GUIBase : public Renderable {
public:
    static constexpr int SHOWTRANSITION = 0;
    static constexpr int HIDETRANSITION = 1;
    static constexpr int SHOWING = 2;
    static constexpr int HIDDEN = 3;
    // An instant show or hide still ends through its tween's completion, one frame later.
    static constexpr double INSTANT_DURATION = 0.01;

    using Values = std::vector<std::pair<std::string, double>>;

    explicit GUIBase(GUIContext& context);
    ~GUIBase() override;

    int state = HIDDEN;
    double durationShow = 1.0;
    double durationHide = 1.0;

    bool get_inTransition() const { return state == SHOWTRANSITION || state == HIDETRANSITION; }
    bool get_isHidden() const { return state == HIDDEN; }
    bool get_isShowing() const { return state == SHOWING; }

    virtual Values getShowValues() const { return {{"alpha", 1}}; }
    virtual Values getHideValues() const { return {{"alpha", 0}}; }
    virtual void handleShowComplete();
    virtual void handleHideComplete();
    virtual void show(bool instant = false);
    virtual void hide(bool instant = false);
    // Re-applies the present state at once; subclasses lay out first, then call this.
    virtual void handleResize();

    // The shell's resize walk reaches every panel through this.
    void onStageResize() override { handleResize(); }

protected:
    GUIContext& context_;
};

}  // namespace bh
