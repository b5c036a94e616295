/*
 * Creates the shared state on first use and fills its stage tables from the constant rows. The
 * instance pointer is set first, the outer vectors are sized next, and buildCatalogue runs last,
 * because its static builders write into those vectors through the pointer.
 */
#include "game/core/common_item.h"

#include <cstdio>

#include "build_settings.h"
#include "engine/scene/director.h"
#include "game/core/stage_data.h"

CommonItem* CommonItem::instance = nullptr;

CommonItem* CommonItem::sharedCommonItem() {
  if (instance) return instance;
  // Recorded before the catalogue is built: the builders reach the instance through it.
  instance = new CommonItem();
  CommonItem* c = instance;
  c->packageId = build_settings::kPackageId;
  // "&amp;" stands in the address as written, entity and all.
  c->reviewUrl = std::string(build_settings::kStoreUrl) + "/store/apps/details?id=" + c->packageId + "&amp;hl=ja";
  c->otherAppsUrl =
      std::string(build_settings::kStoreUrl) + "/store/apps/developer?id=" + build_settings::kDeveloperId + "&amp;hl=ja";
  c->stagePanels.resize(stage_data::kStages);
  c->stageHints.resize(stage_data::kStages);
  c->buildCatalogue();
  return c;
}

void CommonItem::buildCatalogue() {
  for (int i = 0; i < stage_data::kStages; ++i) {
    const stage_data::StageRow& row = stage_data::kRows[i];
    makePanel(row.panelCount, i, row.panels);
    // The last stage's row has no hints, so its slot stays an empty vector.
    if (i != stage_data::kStages - 1) makeHint(row.hintCount, i, row.hints);
    makeNeko(i, row.neko);
  }
}

namespace {
// Splits a flat list into pairs: count 2 with 3, 7, 4, 7 gives {3, 7} and {4, 7}. cells must hold
// twice count integers; with count 0 it is never read and may be null.
void fillCells(std::vector<std::vector<int>>& slot, int count, const int* cells) {
  slot.resize(count);
  for (int i = 0; i < count; ++i) {
    slot[i].clear();
    slot[i].push_back(cells[2 * i]);
    slot[i].push_back(cells[2 * i + 1]);
  }
}
}  // namespace

void CommonItem::makePanel(int count, int stageIndex, const int* cells) {
  fillCells(instance->stagePanels[stageIndex], count, cells);
}

void CommonItem::makeHint(int count, int stageIndex, const int* cells) {
  fillCells(instance->stageHints[stageIndex], count, cells);
}

void CommonItem::makeNeko(int stageIndex, const int* counts) {
  // The bound has to match stage_data::kKinds and the second dimension of stageNeko.
  for (int k = 0; k < 22; ++k) instance->stageNeko[stageIndex][k] = counts[k];
}

std::string CommonItem::digitString(int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  std::string text = buffer;
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), '0');
  return text;
}

double CommonItem::getSec() { return engine::Director::get()->clock().now(); }
