#pragma once
// The ending, played when a mission completion finishes a whole mission level for the first time.
// Over a dark background a star field speeds up, a thin hexagonal ring fades in and folds into a
// small split monolith, a white band opens and floods the screen, the monolith fades out of a
// monolith-shaped window in the white, the window widens until the white is gone and "the end."
// fades in. The timeline runs 35 seconds from the end of the panel's fade-in (the stars settle until
// 39.4 s); the last picture stays until the player goes back to the menu, which hides it and starts
// the music again.
//
// Every show starts the scene afresh; a resize while it plays starts it again from the beginning.

#include <array>
#include <memory>

#include "gui/GUIBase.h"
#include "gui/RTextField.h"
#include "gui/ending/HexagonMonolith.h"
#include "renderers/StarfieldRenderer.h"

namespace bh {

class EndingCinematic : public GUIBase {
public:
    static constexpr std::uint32_t BACKGROUND = 0x0E1117;
    static constexpr std::uint32_t TEXT_COLOR = 0xD1DADD;
    // The timeline, in seconds: ring fades in, folds, (gap), band opens, (gap), band widens, monolith
    // fades, window widens, text fades in.
    static constexpr std::array<double, 9> steps = {3, 15, 1, 1, 1, 1, 4, 6, 3};

    explicit EndingCinematic(GUIContext& context);
    ~EndingCinematic() override;

    // The length of step `index` (0 outside the list); cumulative: when it starts, the sum of the
    // steps before it.
    static double step(int index, bool cumulative = false);

    void show(bool instant = false) override;
    void handleShowComplete() override;
    void handleHideComplete() override;
    void handleResize() override;
    // The white screen with the window takes over from the white band.
    void startWhiteHex();
    // Stops the last run's animation and puts every part back at its start.
    void reset();

    RTextField& text() const { return *_text; }
    Renderable& white() const { return *_white; }
    HexagonMonolith& whitehex() const { return *_whitehex; }
    HexagonMonolith& hex() const { return *_hex; }
    StarfieldRenderer& stars() const { return *_stars; }

private:
    void stopAnimations();
    void startTimeline();

    // Shown since the last hide: only the way back from a shown ending starts the music again, not
    // the instant hides of one never shown (when it is made, and at every resize while hidden).
    bool shown_ = false;

    std::unique_ptr<StarfieldRenderer> _stars;
    std::unique_ptr<Renderable> _white;
    std::unique_ptr<HexagonMonolith> _whitehex;
    std::unique_ptr<HexagonMonolith> _hex;
    std::unique_ptr<RTextField> _text;
};

}  // namespace bh
