/*
 * Packed 0xRRGGBB constants with no alpha byte, the layout that rgb() in Colour.h unpacks, so each
 * name gives one opaque colour or, through rgb's alpha argument, a translucent one.
 */
#pragma once
// The game's colours that the sprite art shares with the vector drawing.

#include <cstdint>

namespace bh::assetgen::palette {

// Every value must fit in 24 bits, because rgb() ignores anything above bit 23.
constexpr std::uint32_t kBackground = 0x0E1117;
constexpr std::uint32_t kOutline = 0xD1DADD;
constexpr std::uint32_t kMaterial = 0x914266;
constexpr std::uint32_t kEnergy = 0x59C2B5;
constexpr std::uint32_t kRawfood = 0x7FED1E;
constexpr std::uint32_t kFood = 0xEDA81E;
constexpr std::uint32_t kEnemy = 0xD11C1C;
constexpr std::uint32_t kLaser = 0x94C9F5;
constexpr std::uint32_t kResearch = 0x327098;
constexpr std::uint32_t kMonolithLit = 0x3F4144;
constexpr std::uint32_t kMonolithMid = 0x2C2E32;
constexpr std::uint32_t kMonolithDark = 0x121315;
constexpr std::uint32_t kDamage = 0xD32525;
constexpr std::uint32_t kBuilderHead = 0xD6B24D;
constexpr std::uint32_t kEye = 0x1A1E26;
constexpr std::uint32_t kSteel = 0x9FB0BC;

// Room colours, used for the logo.
constexpr std::uint32_t kWeaponRoom = 0x2C76B4;
constexpr std::uint32_t kReactorRoom = 0x4EA9A0;
constexpr std::uint32_t kGardenRoom = 0x7CA82E;
constexpr std::uint32_t kBarrackRoom = 0xD36B25;

}  // namespace bh::assetgen::palette
