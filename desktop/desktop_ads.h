// Stand-in ads for the desktop: labelled placeholders where the SDK would draw. A 320x50 banner
// at the bottom centre, a 300x250 rectangle, and a full-screen spot that closes on a tap or after
// 2 seconds.
#pragma once

#include <map>
#include <set>
#include <string>

#include "game/services/ad_service.h"

namespace engine {
class Node;
}

class DesktopAds : public AdService {
 public:
  DesktopAds();
  void registerSpotFullScreen(const std::string& publisherId, const std::string& mediaId,
                              const std::string& spotId) override;
  void registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                          const std::string& spotId) override;
  void show(const std::string& spotId) override;
  int show(const std::string& spotId, int adType, int align, int valign, bool visible) override;
  void setVisibility(int viewId, bool visible) override;

 private:
  void closeFullScreen();
  // The overlay is made on first use: by then the view exists.
  engine::Node* layer();

  engine::Node* layer_ = nullptr;  // the director's overlay, once made
  engine::Node* fullScreen_ = nullptr;
  std::set<std::string> fullScreenSpots_, inlineSpots_;
  std::map<int, engine::Node*> views_;
  int nextViewId_ = 1;
};
