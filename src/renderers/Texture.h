/*
 * Holds the sprite names that renderers look up in the atlas. Each string must equal a sheet file
 * name minus its four-character extension, which is how TextureManager keys its table.
 */
#pragma once

namespace bh {

// The atlas names the renderers draw by.
class Texture {
public:
    // No instances: the class only groups the constants below.
    Texture() = delete;

    // The same strings key kMetrics in TextureManager.cpp; a spelling that differs there leaves
    // the sprite with no metrics, and one that differs from the sheet makes find return nullptr.
    static constexpr const char* ENEMY_SCOUT = "enemy-scout";
    static constexpr const char* ENEMY_SCOUT_SHADOW = "enemy-scout-shadow";
    static constexpr const char* ENEMY_PYRAMID = "enemy-pyramid";
    static constexpr const char* ENEMY_PYRAMID_SHADOW = "enemy-pyramid-shadow";
    static constexpr const char* ENEMY_EXPLOSION = "enemy-explosion";
    static constexpr const char* ENEMY_OFFSCREEN = "enemy-offscreen";
    static constexpr const char* ENEMY_TRAILS = "enemy-trails";
    // This constant's text differs from its constant name.
    static constexpr const char* EXPLOSION = "explosion-tiny";
    static constexpr const char* MINION_EXPLOSION = "minion-explosion";
    static constexpr const char* MINIONS = "minions";
    static constexpr const char* INSTABUILDER = "instabuilder";
    static constexpr const char* RADIO_PING = "radio-ping";
    static constexpr const char* RESOURCE_MATERIAL = "resource-material";
    static constexpr const char* RESOURCE_ENERGY = "resource-energy";
    static constexpr const char* RESOURCE_FOOD = "resource-food";
    static constexpr const char* RESOURCE_RAWFOOD = "resource-rawfood";
    static constexpr const char* RESOURCE_VARIOUS = "resource-various";
    static constexpr const char* MONOLITH = "monolith";
    static constexpr const char* MONOLITH_FADE = "monolith-fade";
    static constexpr const char* SPAWN_MATERIAL = "spawn-material";
    static constexpr const char* SPAWN_ENERGY = "spawn-energy";
    static constexpr const char* SPAWN_FOOD = "spawn-food";
    static constexpr const char* SPAWN_RAWFOOD = "spawn-rawfood";
    static constexpr const char* SPAWN_MINION = "spawn-minion";
};

}  // namespace bh
