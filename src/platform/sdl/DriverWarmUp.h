#pragma once
// Software OpenGL drivers compile machine code for each combination of drawing state (blending,
// texture filtering, texture sizes that are or are not powers of two) the first time it is drawn:
// up to tens of milliseconds each, which would all fall into the first frame showing the game. The
// warm-up draws each combination the game uses once, invisibly (transparent or without area), one
// a frame while the window settles.

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace pf {

class DriverWarmUp {
public:
    explicit DriverWarmUp(SDL_Renderer* renderer);
    ~DriverWarmUp();
    DriverWarmUp(const DriverWarmUp&) = delete;
    DriverWarmUp& operator=(const DriverWarmUp&) = delete;

    // Queues the next combination's invisible draw, if any is left.
    void step();
    bool done() const { return next_ >= steps_.size(); }

private:
    struct Step {
        SDL_Texture* texture = nullptr;  // null: an untextured fill
        bool blend = true;
        bool smooth = false;
    };

    SDL_Renderer* renderer_;
    std::vector<SDL_Texture*> textures_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

}  // namespace pf
