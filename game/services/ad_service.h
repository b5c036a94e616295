// The ad SDK as the game uses it: spot registration, full-screen and inline spots, and the
// visibility of inline views. Called from the main thread only; nothing waits for an ad.
#pragma once

#include <string>

class AdService {
 public:
  enum AdType { Banner = 1, Rectangle = 3 };  // 320x50 and 300x250
  enum AlignPosition { AlignCenter = 1 };
  enum ValignPosition { ValignBottom = 0 };

  virtual ~AdService() = default;
  virtual void registerSpotFullScreen(const std::string& publisherId, const std::string& mediaId,
                                      const std::string& spotId) = 0;
  virtual void registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                                  const std::string& spotId) = 0;
  virtual void show(const std::string& spotId) = 0;
  // Shows an inline spot; returns its view id (never 0).
  virtual int show(const std::string& spotId, int adType, int align, int valign, bool visible) = 0;
  // A view id that was never returned (0 included) has no effect.
  virtual void setVisibility(int viewId, bool visible) = 0;

  // The service the host installed; a silent one until then.
  static AdService& shared();
  static void setShared(AdService* service);
};
