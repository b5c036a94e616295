/*
 * Defines addSounds and addMusic as no-ops that leave the list untouched.
 */
#include "tools/assetgen/assets.h"
namespace assetgen {
void addSounds(AssetList&) {}
void addMusic(AssetList&) {}
}
