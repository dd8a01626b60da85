#pragma once
// The search's link to the interface over the command channel: the protocol's
// words for a readiness question and a ponder hit, and its answer.

#include "platform/line_channel.h"
#include "search/interface_link.h"

namespace tarnwick {

class ChannelLink final : public InterfaceLink {
  public:
    explicit ChannelLink(platform::LineChannel& channel) : channel_(channel) {}

    bool inputPending() override { return channel_.inputPending(); }
    Waiting firstWaiting() override;
    void answerReadiness() override;
    void takePonderHit() override { channel_.removeLine(0); }
    bool inputEnded() override { return channel_.inputEnded(); }
    void writeLine(std::string_view text) override { channel_.writeLine(text); }

  private:
    platform::LineChannel& channel_;
};

}  // namespace tarnwick
