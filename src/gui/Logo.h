#pragma once
// The title artwork over the menu: it fades in from transparent, with its sound on the first
// animated show only.

#include "gui/GUIBase.h"

namespace bh {

class Logo : public GUIBase {
public:
    static constexpr int SECOND_WORD_X = 269;

    explicit Logo(GUIContext& context);

    bool _firstShow = true;

    void show(bool instant = false) override;
    // 300 units left of and 92.5 above the stage's centre.
    void handleResize() override;
};

}  // namespace bh
