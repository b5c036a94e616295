// Records every call into the ad service, in order, as one line each.
#pragma once

#include <string>
#include <vector>

#include "game/services/ad_service.h"

namespace test_support {

// Passes itself to AdService::setShared on construction and null on destruction. The previous
// service is not put back, so lifetimes of two recorders must not overlap.
class AdRecorder : public AdService {
 public:
  AdRecorder() { AdService::setShared(this); }
  ~AdRecorder() override { AdService::setShared(nullptr); }

  void registerSpotFullScreen(const std::string& p, const std::string& m, const std::string& s) override {
    calls_.push_back("registerSpotFullScreen " + p + " " + m + " " + s);
  }
  void registerSpotInline(const std::string& p, const std::string& m, const std::string& s) override {
    calls_.push_back("registerSpotInline " + p + " " + m + " " + s);
  }
  void show(const std::string& spotId) override { calls_.push_back("show " + spotId); }
  // Ids start at 1 and rise by one per call. The id ends the recorded line, as in "show a type=1
  // align=0 valign=2 visible=1 -> 1", so a later setVisibility line can be matched to its view.
  int show(const std::string& spotId, int type, int align, int valign, bool visible) override {
    const int id = nextId_++;
    calls_.push_back("show " + spotId + " type=" + std::to_string(type) + " align=" + std::to_string(align) +
                     " valign=" + std::to_string(valign) + " visible=" + (visible ? "1" : "0") + " -> " +
                     std::to_string(id));
    return id;
  }
  void setVisibility(int viewId, bool visible) override {
    calls_.push_back("setVisibility " + std::to_string(viewId) + " " + (visible ? "1" : "0"));
  }

  const std::vector<std::string>& calls() const { return calls_; }
  // Leaves nextId_ alone, so view ids stay unique across a clear.
  void clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
  int nextId_ = 1;
};

}  // namespace test_support
