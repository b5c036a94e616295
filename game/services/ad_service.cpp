/*
 * Keeps one process-wide pointer to the ad service and falls back to a do-nothing object while
 * that pointer is null.
 */
#include "game/services/ad_service.h"

namespace {

class NoAds : public AdService {
 public:
  void registerSpotFullScreen(const std::string&, const std::string&, const std::string&) override {}
  void registerSpotInline(const std::string&, const std::string&, const std::string&) override {}
  void show(const std::string&) override {}
  // Counting up before returning makes the first id 1, so 0 is never handed out.
  int show(const std::string&, int, int, int, bool) override { return ++lastId_; }
  void setVisibility(int, bool) override {}

 private:
  int lastId_ = 0;
};

AdService* gService = nullptr;

}  // namespace

AdService& AdService::shared() {
  static NoAds none;
  return gService ? *gService : none;
}

void AdService::setShared(AdService* service) { gService = service; }
