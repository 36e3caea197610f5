#pragma once
// The player folder and headless platform the fuzz targets that open the save store share: one
// platform for the process, its folder in memory where the system offers it (every save forces its
// files to the disk).

#include <filesystem>

#include "platform/headless/HeadlessPlatform.h"

namespace fuzz {

std::filesystem::path playerFolder();
// Made on first use; it creates the folder.
pf::HeadlessPlatform& storePlatform();
// The folder emptied (made again) for the next input.
void emptyPlayerFolder();

}  // namespace fuzz
